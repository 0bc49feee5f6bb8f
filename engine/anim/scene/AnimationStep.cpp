#include "engine/anim/scene/AnimationStep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace engine::animstep {
namespace {
struct Entry {
    Ref<Behaviour> owner;
    Animated* animated;
    bool removed = false;   // taken out during a step: still visited by that step, erased after it
    bool idle = false;      // skipped until woken
};

class Step {
public:
    Step() {
        hook_ = Engine::current().addSystem(FramePoint::Animation, "animation", [this] { run(); });
    }
    std::vector<Entry> entries;
    int running = 0;   // steps under way: a frame stepped from inside a call runs one within another
    bool sweep = false;   // an entry was taken out during a step, or its owner found gone

private:
    // The entries listed when the step begins, in order, called directly: one virtual call each and the
    // exception guard, with the object's path looked up only when something throws. What a call adds waits
    // for the next frame; what it removes stays in the list until the step ends, so indices hold.
    void run() {
        auto& t = engine::time();
        const float dt = t.deltaTime, unscaled = t.unscaledDeltaTime;
        ++running;
        const std::size_t n = entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (entries[i].idle) continue;
            Behaviour* b = entries[i].owner.get();
            if (!b) {
                sweep = true;
                continue;
            }
            if (!b->isActiveAndEnabled()) continue;
            Animated* a = entries[i].animated;
            try {
                a->animationStep(dt, unscaled);
            } catch (const std::exception& e) {
                log(LogLevel::Exception, "animation step of '" + b->path() + "' threw: " + e.what());
            } catch (...) {
                log(LogLevel::Exception, "animation step of '" + b->path() + "' threw a non-exception");
            }
        }
        if (--running > 0 || !sweep) return;
        sweep = false;
        std::erase_if(entries, [](const Entry& e) { return e.removed || !e.owner; });
    }
    StepHandle hook_;
};
} // namespace

void add(Behaviour& b, Animated& a) {
    auto& s = service<Step>();
    for (auto& e : s.entries)
        if (!e.removed && e.owner.get() == &b) return;
    s.entries.push_back({Ref<Behaviour>(&b), &a});
}

void setIdle(Behaviour& b, bool idle) {
    if (!Engine::exists()) return;
    auto* s = Engine::current().findService<Step>();
    if (!s) return;
    for (auto& e : s->entries)
        if (!e.removed && e.owner.get() == &b) e.idle = idle;
}

void remove(Behaviour& b) {
    if (!Engine::exists()) return;
    auto& s = service<Step>();
    if (s.running > 0) {
        for (auto& e : s.entries)
            if (e.owner.get() == &b) e.removed = true;
        s.sweep = true;
        return;
    }
    std::erase_if(s.entries, [&](const Entry& e) { return e.owner.get() == &b || !e.owner; });
}

} // namespace engine::animstep
