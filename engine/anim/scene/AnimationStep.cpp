#include "engine/anim/scene/AnimationStep.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace engine::animstep {
namespace {
using StepCall = void (*)(Animated*, float, float);

void callStep(Animated* a, float dt, float unscaled) { a->animationStep(dt, unscaled); }

// The function a's vtable holds for animationStep, taken once as a is listed, so a visit reads the entry and
// not a's vtable. On the Itanium C++ ABI (g++ and clang) a pointer to a virtual member function holds its
// vtable offset, and the entry is called with the object's address first, as a virtual call does; where
// that is not known, a virtual call.
StepCall stepCall(const Animated& a) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__))
    void (Animated::*fn)(float, float) = &Animated::animationStep;
    static_assert(sizeof(fn) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &fn, sizeof words);
#if defined(__aarch64__) || defined(__arm__)
    if ((words[1] & 1) == 0) return &callStep;
    const std::uintptr_t offset = words[0];
#else
    if ((words[0] & 1) == 0 || words[1] != 0) return &callStep;
    const std::uintptr_t offset = words[0] - 1;
#endif
    const char* vtable;
    std::memcpy(&vtable, static_cast<const void*>(&a), sizeof vtable);
    StepCall entry;
    std::memcpy(&entry, vtable + offset, sizeof entry);
    return entry;
#else
    (void)a;
    return &callStep;
#endif
}

struct Entry {
    Ref<Behaviour> owner;
    Animated* animated;
    StepCall step;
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
    // The indices of the entries that were awake when last listed, so a step skips the idle ones without
    // reading them. Listed again before the next outermost step after any change to the entries.
    std::vector<std::size_t> awake;
    bool awakeStale = true;
    std::uint64_t wakes = 0;   // idle entries woken

private:
    // The entries listed when the step begins, in order, called directly: one virtual call each and the
    // exception guard, with the object's path looked up only when something throws. What a call adds waits
    // for the next frame; what it removes stays in the list until the step ends, so indices hold.
    void run() {
        auto& t = engine::time();
        const float dt = t.deltaTime, unscaled = t.unscaledDeltaTime;
        const std::size_t n = entries.size();
        std::size_t from = 0;
        if (running == 0) {
            if (awakeStale) {
                awake.clear();
                for (std::size_t i = 0; i < n; ++i)
                    if (!entries[i].idle) awake.push_back(i);
                awakeStale = false;
            }
            // The awake ones; once a call wakes an idle entry, the rest of the list is walked whole from there.
            ++running;
            const std::uint64_t woken = wakes;
            std::size_t k = 0;
            for (; k < awake.size() && wakes == woken; ++k) visit(awake[k], dt, unscaled);
            from = wakes == woken ? n : awake[k - 1] + 1;
            --running;
        }
        ++running;
        for (std::size_t i = from; i < n; ++i) visit(i, dt, unscaled);
        if (--running > 0 || !sweep) return;
        sweep = false;
        awakeStale = true;
        std::erase_if(entries, [](const Entry& e) { return e.removed || !e.owner; });
    }
    [[gnu::always_inline]] void visit(std::size_t i, float dt, float unscaled) {
        if (entries[i].idle) return;
        Behaviour* b = entries[i].owner.get();
        if (!b) {
            sweep = true;
            return;
        }
        if (!b->isActiveAndEnabled()) return;
        Animated* a = entries[i].animated;
        const StepCall step = entries[i].step;
        try {
            step(a, dt, unscaled);
        } catch (const std::exception& e) {
            log(LogLevel::Exception, "animation step of '" + b->path() + "' threw: " + e.what());
        } catch (...) {
            log(LogLevel::Exception, "animation step of '" + b->path() + "' threw a non-exception");
        }
    }
    StepHandle hook_;
};
} // namespace

void add(Behaviour& b, Animated& a) {
    auto& s = service<Step>();
    for (auto& e : s.entries)
        if (!e.removed && e.owner.get() == &b) return;
    s.entries.push_back({Ref<Behaviour>(&b), &a, stepCall(a)});
    s.awakeStale = true;
}

void setIdle(Behaviour& b, bool idle) {
    if (!Engine::exists()) return;
    auto* s = Engine::current().findService<Step>();
    if (!s) return;
    for (auto& e : s->entries)
        if (!e.removed && e.owner.get() == &b && e.idle != idle) {
            e.idle = idle;
            s->awakeStale = true;
            if (!idle) ++s->wakes;
        }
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
    s.awakeStale = true;
}

} // namespace engine::animstep
