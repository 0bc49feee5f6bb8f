#pragma once
// Tweens: handles over per-engine tween state. Every call on a dead tween (killed, or completed with
// auto-kill) does nothing. Normal tweens advance at FramePoint::Tweens, Late ones at TweensLate, by the
// scaled or the unscaled delta; Manual ones only through tw::manualUpdate. A tween first advances in the
// frame after it was made and reads its start value then, unless from() set it at once.
//   tw::to<float>([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f).ease(Ease::OutCubic).onComplete(done);
#include "engine/anim/TweenCore.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Tween {
public:
    using Fn = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

    bool isActive() const { return static_cast<bool>(live()); }
    // Lets routines and tasks await a tween: done once it completes or dies.
    bool isDone() const { return !isActive() || isComplete(); }
    bool isPlaying() const;
    bool isComplete() const;
    float elapsed() const;    // delay excluded, all loops
    float duration() const;   // one loop
    int completedLoops() const;

    Tween& ease(Ease e);
    Tween& ease(const Curve& curve);
    Tween& delay(float seconds);
    Tween& loops(int n, LoopType type = LoopType::Restart);   // -1: forever
    Tween& timing(TweenTiming t, bool unscaled = false);
    Tween& unscaled(bool on = true);
    Tween& target(Ref<Object> object);
    Tween& autoKill(bool on);
    // Goes from the given end value to the current one; sets the given value at once.
    Tween& from();
    Tween& onStart(Fn f);
    Tween& onUpdate(Fn f);
    Tween& onStepComplete(Fn f);
    Tween& onComplete(Fn f);
    Tween& onKill(Fn f);

    void play();
    void pause();
    // Plays towards the start (where it pauses, callbacks of the way back not fired) or the end again.
    void playBackwards();
    void playForward();
    void restart(bool includeDelay = true);
    void rewind();
    void gotoTime(float seconds, bool andPlay = false);
    // Jumps to the end and calls onComplete (then onKill with auto-kill); nothing on endless loops.
    // withCallbacks also fires a sequence's inner callbacks on the way.
    void complete(bool withCallbacks = false);
    // complete = true: complete() first. Either way onKill runs.
    void kill(bool complete = false);

    explicit operator bool() const { return isActive(); }
    friend bool operator==(const Tween& a, const Tween& b) { return a.live() == b.live(); }

    std::shared_ptr<detail::TweenCore> live() const;

protected:
    std::weak_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core) {}

    // Positions are fixed when added: append at the current end, join at the start of the last appended
    // or inserted, insert at an absolute time, prepend before everything. A tween added here belongs to
    // the sequence from then on; a sequence that already runs takes nothing more.
    Sequence& append(Tween t);
    Sequence& join(Tween t);
    Sequence& insert(float at, Tween t);
    Sequence& prepend(Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Fn f);
    Sequence& insertCallback(float at, Fn f);

private:
    std::shared_ptr<detail::SequenceCore> seq() const;
    bool canAdd(const char* what) const;
    std::shared_ptr<detail::TweenCore> adopt(Tween& t) const;
};

namespace tw {

namespace detail {
void registerTween(const std::shared_ptr<engine::detail::TweenCore>& core);
}

template <class T> Tween to(std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
    auto core = std::make_shared<engine::detail::ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = seconds;
    detail::registerTween(core);
    return Tween(core);
}

// A tween with nothing outside to write into: it holds its own value, read with tw::value.
template <class T> Tween to(T start, T end, float seconds) {
    auto core = std::make_shared<engine::detail::ValueCore<T>>();
    core->start = core->value = start;
    core->fromSet = true;   // starts where it was told, not at a value read later
    core->end = end;
    core->duration = seconds;
    detail::registerTween(core);
    return Tween(core);
}

// The value a tween made by tw::to drives now; empty when the tween is dead or drives another type.
template <class T> std::optional<T> value(const Tween& t) {
    auto core = std::dynamic_pointer_cast<engine::detail::ValueCore<T>>(t.live());
    if (!core) return std::nullopt;
    return core->value;
}

// A tween of that duration with the function as onComplete.
Tween delayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
Sequence sequence();
// Kills every running tween of the target; returns how many.
int kill(Ref<Object> target, bool complete = false);
// Advances the Manual tweens.
void manualUpdate(float delta, float unscaledDelta);

} // namespace tw
} // namespace engine
