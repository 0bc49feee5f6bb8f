#pragma once
// The state behind a Tween handle. Only tween kinds (value tweens, sequences) use this directly.
#include "engine/anim/Curve.h"
#include "engine/anim/Ease.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

enum class TweenTiming { Normal, Late, Manual };
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// The change stamp of a stamped tween's target, given by the layer that makes such tweens.
inline std::uint64_t (*targetStamp)(const Object&) = nullptr;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // What the managers' passes read of every listed tween comes first, in the object's first cache line.
    bool playing = true;
    bool started = false;    // start values read
    bool complete = false;
    bool killed = false;
    bool nested = false;     // owned by a sequence
    bool backwards = false;  // plays towards its start, where it pauses
    bool unscaled = false;
    bool autoKill = true;
    TweenTiming timing = TweenTiming::Normal;
    int createdFrame = 0;
    double position = 0;     // delay included
    Ref<Object> target;

    // What every advance reads next, in the second line: the timing, the ease and onUpdate. The callbacks
    // of a tween's ends come after it, read only at those ends.
    float duration = 0;   // one loop
    float delay = 0;
    int loops = 1;        // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    // Its setter compares before it writes, and its target stamps every change of what it writes (the
    // transform shortcuts in local space): after a write, an advance by no time that finds the target's stamp
    // where the write left it would write the same value again to no effect.
    bool stamped = false;
    bool held = false;   // the last write repeats; heldStamp is the target's stamp after it
    std::unique_ptr<Curve> easeCurve;   // held apart, so the line above keeps room for onUpdate
    std::function<void()> onUpdate;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    std::uint64_t heldStamp = 0;

    bool infinite() const { return loops < 0; }
    // delay + all loops; infinity when looping forever
    double span() const {
        if (infinite()) return std::numeric_limits<double>::infinity();
        return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
    }
    // In line, the ends: a tween at rest at its start or end asks no curve.
    float easeAt(float t) const {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return easeInside(t);
    }

    // Moves the clock to `to` and applies what lies between. `own` fires this tween's callbacks,
    // `inner` those of a sequence's children and callbacks.
    void goTo(double to, bool own, bool inner);
    // Back to the start: children rewound, values at their start, complete cleared.
    void rewindTo(double to);
    // Jumps to the end, as complete() does.
    void finish(bool innerCallbacks);
    void kill();

    virtual void makeFrom() {}
    virtual bool isSequence() const { return false; }
    virtual void killChildren() {}

protected:
    virtual void startup() {}
    // Applies the active time `a1` (delay excluded), coming from `a0`.
    virtual void render(double a0, double a1, bool own, bool inner) = 0;
    virtual void rewindChildren() {}
    virtual void resetValues() {}
    // Loop index and in-loop time of an active time, loop ends belonging to the next loop except the last.
    void locate(double a, int& loop, double& inLoop) const {
        // Inside the first loop, where most tweens spend their time: a / duration stays below 1 for any a below
        // duration, so the division would give loop 0 and the time itself.
        if (a >= 0 && a < duration) [[likely]] {
            loop = 0;
            inLoop = a;
            return;
        }
        locateLater(a, loop, inLoop);
    }
    void locateLater(double a, int& loop, double& inLoop) const;
    // After a write: an advance by no time repeats it, with no onUpdate to call and no loop end to pass.
    void hold() {
        held = false;
        if (!stamped || onUpdate || duration <= 0) return;
        if (const Object* o = target.get()) {
            heldStamp = targetStamp(*o);
            held = true;
        }
    }
    float easeInside(float t) const;
    bool alive() const { return !killed; }
};

template <class T> T lerpValue(const T& a, const T& b, float t) { return a + (b - a) * t; }

template <class T> class ValueCore final : public TweenCore {
public:
    // The setter and the values an advance writes share a line; the getter runs only at the start.
    std::function<void(T)> set;
    T start{}, end{};
    // The tween's own copy of what it drives: the only one when it has no getter and setter.
    T value{};
    bool fromSet = false;
    std::function<T()> get;

    void makeFrom() override {
        T current = read();
        start = end;
        end = current;
        fromSet = true;
        write(start);
    }

protected:
    T read() const { return get ? get() : value; }
    void write(const T& v) {
        value = v;
        if (set) set(v);
    }
    void startup() override {
        if (!fromSet) start = read();
    }
    void resetValues() override { write(start); }
    void render(double a0, double a1, bool own, bool) override {
        int k;
        double u;
        locate(a1, k, u);
        float t = duration > 0 ? static_cast<float>(u / duration) : 1.f;
        bool back = loopType == LoopType::Yoyo && (k % 2 == 1);
        float e = easeAt(back ? 1 - t : t);
        T v = e >= 1 ? end : e <= 0 ? start : lerpValue(start, end, e);
        if (loopType == LoopType::Incremental && k > 0) [[unlikely]]
            v = v + (end - start) * static_cast<float>(k);
        write(v);
        hold();
        if (own && onUpdate && alive()) onUpdate();
        if (!own || a1 < a0) return;
        if (duration <= 0) [[unlikely]] {
            if (!complete && onStepComplete && alive()) onStepComplete();
            return;
        }
        if (a1 == a0) return;
        int crossed = static_cast<int>(std::floor(a1 / duration) - std::floor(a0 / duration));
        if (crossed > 0) [[unlikely]]
            for (int i = 0; i < crossed && onStepComplete && alive(); ++i) onStepComplete();
    }
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;   // or a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;   // by start time, ties in insertion order
    double lastStart = 0;
    double endTime = 0;        // intervals count too
    bool passStart = true;     // the next forward drive begins a pass: callbacks at 0 fire

    bool isSequence() const override { return true; }
    void killChildren() override;
    void add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void shift(double by);

protected:
    void render(double a0, double a1, bool own, bool inner) override;
    void rewindChildren() override;

private:
    void driveLoop(int loop, double u0, double u1, bool inner);
    void drive(double s0, double s1, bool inner);
};

} // namespace detail
} // namespace engine
