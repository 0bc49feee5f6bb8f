#include "engine/anim/scene/AnimationStep.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine::animstep {
namespace {
struct Entry {
    Ref<Behaviour> owner;
    Animated* animated;
};

class Step {
public:
    Step() {
        hook_ = Engine::current().addSystem(FramePoint::Animation, "animation", [this] { run(); });
    }
    std::vector<Entry> entries;

private:
    void run() {
        auto& t = engine::time();
        auto snapshot = entries;
        for (auto& e : snapshot) {
            Behaviour* b = e.owner.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            world().call(*b, "animation step", [&] { e.animated->animationStep(t.deltaTime, t.unscaledDeltaTime); });
        }
        std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    }
    StepHandle hook_;
};
} // namespace

void add(Behaviour& b, Animated& a) {
    auto& s = service<Step>();
    for (auto& e : s.entries)
        if (e.owner.get() == &b) return;
    s.entries.push_back({Ref<Behaviour>(&b), &a});
}

void remove(Behaviour& b) {
    if (!Engine::exists()) return;
    auto& s = service<Step>();
    std::erase_if(s.entries, [&](const Entry& e) { return e.owner.get() == &b || !e.owner; });
}

} // namespace engine::animstep
