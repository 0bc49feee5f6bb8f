/*
 * Runs tweens and sequences: a manager lists the top-level cores and moves them once per pass,
 * while Tween and Sequence handles change them from outside. A visit calls goTo with a new
 * position, and goTo handles delay, start, render and completion; a sequence's render calls goTo
 * on its children in turn. Callbacks may kill, add or wake tweens at nearly any point, so killed
 * is tested again after calls, and list entries are removed only when no update is running. Two
 * counters shared by the file, s_unlisted and s_woken, tell the manager when its cached lists are
 * out of date.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace detail {
namespace {
// Frame deltas come from an integer-nanosecond clock; a tween this close to its end is at its end.
constexpr double kEndSnap = 1e-5;
// Counts tweens that left the managers' lists (killed, or taken into a sequence): while it stands still
// there is nothing to prune.
std::uint64_t s_unlisted = 0;
// Counts what may set a paused, finished or backwards-finished tween moving again (played, rewound, made
// unfinished, retimed): while it stands still the managers' lists of moving tweens hold.
std::uint64_t s_woken = 0;
} // namespace

// A custom curve wins over the named ease, which is why setting a named ease clears the curve.
float TweenCore::easeInside(float t) const { return easeCurve ? easeCurve->evaluate(t) : evaluate(ease, t); }

// Splits time after the delay into a loop index and a time within that loop. With duration 2 and 3
// loops, 5 gives loop 2 at 1, while 6 gives loop 2 at 2: the very end belongs to the last loop,
// not to a fourth one. A zero duration is settled first, as it can't be divided by.
void TweenCore::locateLater(double a, int& loop, double& inLoop) const {
    int n = std::max(loops, 1);
    if (duration <= 0) {
        loop = infinite() ? 0 : n - 1;
        inLoop = 0;
        return;
    }
    if (!infinite() && a >= static_cast<double>(duration) * n) {
        loop = n - 1;
        inLoop = duration;
        return;
    }
    loop = static_cast<int>(std::floor(a / duration));
    inLoop = a - static_cast<double>(loop) * duration;
}

// Moves the tween to a position that counts the delay as well. The own flag lets this tween's
// callbacks fire, and inner does the same for what a sequence holds.
void TweenCore::goTo(double to, bool own, bool inner) {
    if (killed) [[unlikely]]
        return;
    double from = position;
    double sp = span();
    to = std::clamp(to, 0.0, sp);
    // Forward moves snap to any loop end just ahead, not just the last: with duration 1 and no
    // delay, 0.999995 becomes 1. Otherwise rounding could leave a loop's end for one more frame.
    if (to > from && to > delay && duration > 0) {
        double boundary = delay + std::ceil((to - delay) / duration) * static_cast<double>(duration);
        if (boundary > to && boundary - to < kEndSnap && boundary <= sp) to = boundary;
    }
    position = to;
    // Leaving the end clears the flag, so reaching it again completes again.
    if (to < sp && complete) [[unlikely]] {
        complete = false;
        if (!nested) ++s_woken;   // a sequence's child is never listed on its own
    }
    if (to < delay) {
        // Moving back into the delay renders time 0 once, or the values would stay where the last
        // render left them.
        if (started && from > delay) render(from - delay, 0, own, inner);
        return;
    }
    // Runs on first reaching the end of the delay, before any render. The callback may kill the
    // tween, so nothing is rendered after that.
    if (!started) [[unlikely]] {
        started = true;
        startup();
        if (own && onStart) onStart();
        if (killed) return;
    }
    render(std::max(0.0, from - delay), to - delay, own, inner);
    if (killed) [[unlikely]]
        return;
    // The flag is set before the callback, which therefore sees a completed tween, and it keeps a
    // second move to the end from firing again.
    if (!infinite() && to >= sp && !complete) [[unlikely]] {
        complete = true;
        if (own && onComplete) onComplete();
    }
}

// Returns to the start without callbacks, then plays silently up to the wanted position. Clearing
// held makes the next visit write even when no time passes.
void TweenCore::rewindTo(double to) {
    if (killed) return;
    held = false;
    if (started) {
        rewindChildren();
        resetValues();
    }
    position = 0;
    if (complete && !nested) ++s_woken;
    complete = false;
    if (to > 0) goTo(to, false, false);
}

// Jumps to the end. The tween's own callbacks fire either way; the argument affects just those
// inside a sequence. An endless tween has no end, so nothing happens.
void TweenCore::finish(bool innerCallbacks) {
    if (killed || infinite()) return;
    goTo(span(), true, innerCallbacks);
}

// The flag goes up first, so a kill from within onKill returns at once. The core stays in the
// manager's list until the next prune.
void TweenCore::kill() {
    if (killed) return;
    killed = true;
    ++s_unlisted;
    playing = false;
    killChildren();
    if (onKill) onKill();
}

void SequenceCore::add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    double end = at + (tween ? tween->span() : 0);
    // Inserts after items with the same time, so items that start together run in the order they
    // were added.
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double v, const Item& i) { return v < i.at; });
    items.insert(pos, Item{at, std::move(tween), std::move(callback)});
    endTime = std::max(endTime, end);
    duration = static_cast<float>(endTime);
}

void SequenceCore::shift(double by) {
    for (auto& i : items) i.at += by;
    // Moves with the items, so a later join still lines up with the same tween.
    lastStart += by;
    endTime += by;
    duration = static_cast<float>(endTime);
}

void SequenceCore::render(double a0, double a1, bool own, bool inner) {
    double d = duration;
    int stepEnds = 0;
    // A sequence without length runs its items once, at time 0, until complete is set. Starting
    // from -1 lets callbacks placed at 0 pass drive's strict lower bound.
    if (d <= 0) {
        if (a1 >= a0 && !complete) {
            drive(passStart ? -1 : 0, 0, inner);
            passStart = false;
            stepEnds = 1;
        }
    } else if (a1 >= a0) {
        // Cuts the move at loop ends. With duration 2 and four restarting loops, 1.5 to 4.5 drives
        // 1.5 to 2, then a whole loop, then 0 to 0.5, with onStepComplete and a rewind of the
        // children at each of the two crossings.
        double pos = a0;
        for (;;) {
            int k;
            double u;
            locate(pos, k, u);
            double loopStart = k * d, loopEnd = loopStart + d;
            double target = std::min(a1, loopEnd);
            driveLoop(k, u, target - loopStart, inner);
            if (killed) return;
            if (target < loopEnd || pos >= loopEnd) break;
            if (!infinite() && k + 1 >= std::max(loops, 1)) {
                stepEnds = 1;   // the last loop's end follows onUpdate
                break;
            }
            if (own && onStepComplete) onStepComplete();
            if (killed) return;
            // A yoyo loop runs back from where the children stand, so they must not be rewound.
            if (loopType != LoopType::Yoyo) rewindChildren();
            pos = loopEnd;
            if (pos >= a1) break;
        }
    } else {
        int k0, k1;
        double u0, u1;
        locate(a0, k0, u0);
        locate(a1, k1, u1);
        if (k0 == k1) {
            driveLoop(k1, u0, u1, inner);
        } else {
            // Across loops backwards: rebuild from the start without callbacks.
            rewindChildren();
            render(0, a1, false, false);
        }
    }
    if (killed) return;
    // Fires once per render, however many loops were crossed.
    if (own && onUpdate) onUpdate();
    for (int i = 0; own && i < stepEnds && onStepComplete && !killed; ++i) onStepComplete();
}

// Odd yoyo loops are mirrored: with duration 2, going from 0.5 to 1 drives the items from 1.5 down
// to 1. On the first forward pass after a rewind the start is -1, so callbacks at time 0 fire.
void SequenceCore::driveLoop(int loop, double u0, double u1, bool inner) {
    bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    if (!back) {
        double s0 = passStart ? -1 : u0;
        passStart = false;
        drive(s0, u1, inner);
    } else {
        drive(duration - u0, duration - u1, inner);
    }
}

// Moves the items from s0 to s1 in sequence time. The start is excluded and the end included, so a
// callback at 1 fires for 0.5 to 1 but not again for 1 to 1.5; going backwards, 1.5 to 1 fires it
// and 1 to 0.5 does not. The loops test killed because a callback may end the sequence.
void SequenceCore::drive(double s0, double s1, bool inner) {
    if (s1 >= s0) {
        for (std::size_t i = 0; i < items.size() && !killed; ++i) {
            auto& it = items[i];
            if (it.tween) {
                auto& c = *it.tween;
                if (s1 < it.at) continue;
                double lt = std::min(s1 - it.at, c.span());
                // A child already in place is skipped unless it has yet to start or complete: at
                // local time 0 its position already matches, but goTo must still run startup.
                if (c.started && lt == c.position && (c.complete || lt < c.span())) continue;
                c.goTo(lt, inner, inner);
            } else if (it.callback && inner && s0 < it.at && it.at <= s1) {
                // Called through a copy, so the function lives on even if the call changes the
                // items.
                auto cb = it.callback;
                cb();
            }
        }
    } else {
        // Last to first, so where children write the same value the earlier one has the final
        // word. Items later than s0 were not reached and are left alone.
        for (std::size_t i = items.size(); i-- > 0 && !killed;) {
            auto& it = items[i];
            if (it.tween) {
                auto& c = *it.tween;
                if (s0 < it.at) continue;
                double lt = std::clamp(s1 - it.at, 0.0, c.span());
                if (lt == c.position) continue;
                c.goTo(lt, inner, inner);
            } else if (it.callback && inner && s1 <= it.at && it.at < s0) {
                auto cb = it.callback;
                cb();
            }
        }
    }
}

void SequenceCore::killChildren() {
    // Sets the flag directly instead of calling kill, so a child's onKill does not run. The
    // recursion reaches sequences within sequences.
    for (auto& i : items)
        if (i.tween) {
            i.tween->killed = true;   // quietly: they die with their sequence
            ++s_unlisted;
            i.tween->killChildren();
        }
}

void SequenceCore::rewindChildren() {
    // Backwards for the same reason as in drive: the earliest child restores its values last.
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].tween) items[i].tween->rewindTo(0);
    passStart = true;
}

// Per-engine list of the tweens that are not inside a sequence.
class TweenManager {
public:
    TweenManager() {
        auto& e = Engine::current();
        normal_ = e.addSystem(FramePoint::Tweens, "tweens", [this] {
            auto& t = engine::time();
            update(TweenTiming::Normal, t.deltaTime, t.unscaledDeltaTime, true);
        });
        late_ = e.addSystem(FramePoint::TweensLate, "tweens late", [this] {
            // Most frames list no late tween: the pass would visit every tween and move none.
            if (!lateListed_) {
                // The skipped pass still clears out dead tweens, unless an update is relying on
                // their indices.
                if (updating_ == 0) prune();
                return;
            }
            auto& t = engine::time();
            update(TweenTiming::Late, t.deltaTime, t.unscaledDeltaTime, true);
        });
    }

    void add(std::shared_ptr<TweenCore> core) {
        // Lets the frame passes leave a new tween alone until the next frame.
        core->createdFrame = engine::time().frameCount;
        if (core->timing == TweenTiming::Late) noteLate();
        tweens_.push_back(std::move(core));
        awakeStale_ = true;
    }

    // A tween took the late timing: the late pass runs until a pass finds none listed.
    void noteLate() {
        lateListed_ = true;
        ++lateNotes_;
    }

    // Moves the listed tweens of one timing. It may be entered again from a callback; the inner
    // call walks the whole list and leaves the awake list to the outermost one.
    void update(TweenTiming timing, float scaled, float unscaled, bool skipNew) {
        const int frame = engine::time().frameCount;
        // The tweens listed when the update begins, by index: the list is pruned only once the outermost
        // update ends, so a callback that kills or adds tweens moves no index, and each core stays owned.
        ++updating_;
        const std::uint64_t notes = lateNotes_;
        bool late = false;
        const std::size_t n = tweens_.size();
        std::size_t from = 0;
        if (updating_ == 1) {
            // The outermost update visits only the tweens that could move when last listed; the others would
            // be passed over. Once a call wakes one, the rest of the list is walked whole from there.
            if (awakeStale_ || awakeAt_ != s_woken) listAwake();
            const std::uint64_t woken = s_woken;
            std::size_t k = 0;
            for (; k < awake_.size() && s_woken == woken; ++k)
                visit(awake_[k], timing, scaled, unscaled, skipNew, frame, late);
            // If the visit to index 5 of an awake list 2, 5, 9 wakes a tween, the walk goes on
            // from 6 through everything listed. A woken tween at a lower index waits for the next
            // update, as it would in a plain walk.
            from = s_woken == woken ? n : awake_[k - 1] + 1;
            // A still tween of the late timing keeps the late pass going, as a visit to it would.
            for (std::size_t i : lateStill_) {
                if (i >= from) break;
                const TweenCore* c = tweens_[i].get();
                late = late || (!c->killed && !c->nested && c->timing == TweenTiming::Late);
            }
        }
        for (std::size_t i = from; i < n; ++i) visit(i, timing, scaled, unscaled, skipNew, frame, late);
        // Every listed tween was looked at; one that took the late timing since has noted it.
        if (timing != TweenTiming::Manual && lateNotes_ == notes) lateListed_ = late;
        if (--updating_ == 0) prune();
    }

    int killTarget(const Ref<Object>& target, bool complete) {
        int n = 0;
        // Walks a copy, since callbacks may add tweens and move the list's storage. Tweens inside
        // a sequence are passed over, and a match counts even if its callback throws.
        for (auto& c : std::vector(tweens_)) {
            if (c->killed || c->nested || c->target.control() != target.control()) continue;
            guarded(*c, [&] {
                if (complete) c->finish(false);
                c->kill();
            });
            ++n;
        }
        if (updating_ == 0) prune();
        return n;
    }

private:
    // Killed, nested, paused or finished: a visit passes it over until something wakes it.
    static bool still(const TweenCore& c) { return c.killed || c.nested || !c.playing || (c.complete && !c.backwards); }

    // The list may hold too much but must not miss a tween: one paused since is passed over by
    // visit, while code that sets a still tween moving has to raise s_woken. Indices are stored in
    // ascending order, which update relies on.
    void listAwake() {
        awake_.clear();
        lateStill_.clear();
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            const TweenCore& c = *tweens_[i];
            if (!still(c)) awake_.push_back(i);
            else if (!c.killed && !c.nested && c.timing == TweenTiming::Late) lateStill_.push_back(i);
        }
        awakeStale_ = false;
        awakeAt_ = s_woken;
    }

    [[gnu::always_inline]] void visit(std::size_t i, TweenTiming timing, float scaled, float unscaled, bool skipNew,
                                      int frame, bool& late) {
        TweenCore* c = tweens_[i].get();
        if (c->killed || c->nested) return;
        // Noted before the timing test, so a paused late tween, or one seen by the normal pass,
        // still keeps the late pass going.
        late = late || c->timing == TweenTiming::Late;
        if (c->timing != timing || !c->playing) return;
        if (c->complete && !c->backwards) return;
        if (skipNew && c->createdFrame == frame) return;
        guarded(*c, [&]() __attribute__((always_inline)) {
            if (c->target.assigned() && !c->target) [[unlikely]] {
                c->kill();   // target gone: die quietly
                return;
            }
            double dt = c->unscaled ? unscaled : scaled;
            if (c->backwards) [[unlikely]] {
                // Playing backwards fires no callbacks. At 0 the tween is paused rather than
                // killed, so it can be played again.
                c->goTo(std::max(0.0, c->position - dt), false, false);
                if (c->position <= 0) c->playing = false;
                return;
            }
            // No time to advance and the target as the last write left it: the write would repeat to no effect.
            if (dt == 0 && c->held && targetStamp(*c->target.get()) == c->heldStamp) return;
            c->goTo(c->position + dt, true, true);
            if (c->complete && c->autoKill) [[unlikely]]
                c->kill();
        });
    }

    // In line: the update makes one guarded call per tween, and what a throw costs is kept out of the loop.
    template <class F> [[gnu::always_inline]] static void guarded(TweenCore& c, F&& f) {
        // A throwing callback ends just its own tween; the walk goes on with the next.
        try {
            f();
        } catch (const std::exception& e) {
            thrown(c, e.what());
        } catch (...) {
            thrown(c, nullptr);
        }
    }
    [[gnu::cold, gnu::noinline]] static void thrown(TweenCore& c, const char* message) {
        if (message) log(LogLevel::Exception, std::string("tween callback threw: ") + message);
        else log(LogLevel::Exception, "tween callback threw a non-exception");
        killQuietly(c);
    }
    static void killQuietly(TweenCore& c) {
        // onKill may throw as well. It is the last step of kill, so the tween and its children are
        // already marked by then.
        try {
            c.kill();
        } catch (...) {
        }
    }
    // Must run outside updates, as erasing shifts the indices they hold; for the same reason the
    // awake list has to be rebuilt afterwards.
    void prune() {
        if (prunedAt_ == s_unlisted) return;
        prunedAt_ = s_unlisted;
        if (std::erase_if(tweens_, [](const auto& c) { return c->killed || c->nested; })) awakeStale_ = true;
    }

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    int updating_ = 0;   // updates under way (a callback may update by hand inside one)
    bool lateListed_ = false;   // a listed tween may have the late timing
    std::uint64_t lateNotes_ = 0;   // noteLate calls
    std::uint64_t prunedAt_ = 0;   // s_unlisted at the last prune
    // The indices of the tweens that were not still when last listed, and of the still ones of the late
    // timing; listed again before an outermost update once the list or s_woken has changed.
    std::vector<std::size_t> awake_, lateStill_;
    bool awakeStale_ = true;
    std::uint64_t awakeAt_ = 0;   // s_woken at the listing
    StepHandle normal_, late_;
};

} // namespace detail

// Handles.

std::shared_ptr<detail::TweenCore> Tween::live() const {
    // A killed tween counts as gone even while the manager still lists it, so calls on its handle
    // do nothing.
    auto c = core_.lock();
    return c && !c->killed ? c : nullptr;
}

bool Tween::isPlaying() const {
    auto c = live();
    return c && c->playing && (!c->complete || c->backwards);
}
bool Tween::isComplete() const {
    auto c = live();
    return c && c->complete;
}
float Tween::elapsed() const {
    auto c = live();
    return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.f;
}
float Tween::duration() const {
    auto c = live();
    return c ? c->duration : 0.f;
}
int Tween::completedLoops() const {
    auto c = live();
    // Without a duration there is nothing to divide by: the count is 0 until completion, then the
    // full number of loops. Otherwise duration 2, delay 1 and position 6 give 2.
    if (!c || c->duration <= 0) return c && c->complete ? std::max(c->loops, 1) : 0;
    return static_cast<int>(std::floor(std::max(0.0, c->position - c->delay) / c->duration));
}

// Common body of the setters, which do nothing on a dead tween. Clearing held makes the new
// setting show even on a frame with no time step. A comma outside parentheses in stmt would split
// the macro's argument.
#define HH_TWEEN_SET(stmt)                                                                                             \
    if (auto c = live()) {                                                                                             \
        c->held = false;                                                                                               \
        stmt;                                                                                                          \
    }                                                                                                                  \
    return *this

Tween& Tween::ease(Ease e) {
    HH_TWEEN_SET(c->ease = e; c->easeCurve.reset());
}
Tween& Tween::ease(const Curve& curve) { HH_TWEEN_SET(c->easeCurve = std::make_unique<Curve>(curve)); }
Tween& Tween::delay(float seconds) { HH_TWEEN_SET(c->delay = std::max(0.f, seconds)); }
Tween& Tween::loops(int n, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    HH_TWEEN_SET(c->loops = n < 0 ? -1 : std::max(n, 1); c->loopType = type);
}
Tween& Tween::timing(TweenTiming t, bool unscaled) {
    HH_TWEEN_SET(c->timing = t; c->unscaled = unscaled; ++detail::s_woken;
                 if (t == TweenTiming::Late) engine::service<detail::TweenManager>().noteLate());
}
Tween& Tween::unscaled(bool on) { HH_TWEEN_SET(c->unscaled = on); }
Tween& Tween::target(Ref<Object> object) { HH_TWEEN_SET(c->target = std::move(object)); }
Tween& Tween::autoKill(bool on) { HH_TWEEN_SET(c->autoKill = on); }
Tween& Tween::from() { HH_TWEEN_SET(c->makeFrom()); }
Tween& Tween::onStart(Fn f) { HH_TWEEN_SET(c->onStart = std::move(f)); }
Tween& Tween::onUpdate(Fn f) { HH_TWEEN_SET(c->onUpdate = std::move(f)); }
Tween& Tween::onStepComplete(Fn f) { HH_TWEEN_SET(c->onStepComplete = std::move(f)); }
Tween& Tween::onComplete(Fn f) { HH_TWEEN_SET(c->onComplete = std::move(f)); }
Tween& Tween::onKill(Fn f) { HH_TWEEN_SET(c->onKill = std::move(f)); }
#undef HH_TWEEN_SET

void Tween::play() {
    // A nested tween is moved by its sequence, so the playback calls ignore it. The direction is
    // kept: a backwards tween goes on backwards.
    if (auto c = live(); c && !c->nested) {
        c->playing = true;
        ++detail::s_woken;
    }
}
void Tween::pause() {
    // No wake is counted, as visit tests playing itself.
    if (auto c = live(); c && !c->nested) c->playing = false;
}
void Tween::playBackwards() {
    if (auto c = live(); c && !c->nested) {
        c->backwards = true;
        c->playing = true;
        ++detail::s_woken;
    }
}
void Tween::playForward() {
    if (auto c = live(); c && !c->nested) {
        c->backwards = false;
        c->playing = true;
        ++detail::s_woken;
    }
}
void Tween::restart(bool includeDelay) {
    auto c = live();
    if (!c || c->nested) return;
    c->rewindTo(0);
    // Skips the delay by moving the position alone; the next visit renders from there.
    if (!includeDelay) c->position = c->delay;
    c->backwards = false;
    c->playing = true;
    ++detail::s_woken;
}
void Tween::rewind() {
    auto c = live();
    if (!c || c->nested) return;
    c->rewindTo(0);
    c->playing = false;
}
void Tween::gotoTime(float seconds, bool andPlay) {
    auto c = live();
    if (!c || c->nested) return;
    double to = c->delay + std::max(0.f, seconds);
    // Forward is a silent jump; back means rewinding and playing up to the time again.
    if (to >= c->position) c->goTo(to, false, false);
    else c->rewindTo(to);
    c->playing = andPlay;
    if (andPlay) ++detail::s_woken;
    // A jump to the end fires onKill here, but not onComplete.
    if (c->complete && c->autoKill) c->kill();
}
void Tween::complete(bool withCallbacks) {
    auto c = live();
    if (!c || c->nested || c->infinite() || c->complete) return;
    // onComplete fires whatever the argument says; it decides about callbacks inside a sequence.
    c->finish(withCallbacks);
    if (c->complete && c->autoKill) c->kill();
}
void Tween::kill(bool complete) {
    auto c = live();
    if (!c || c->nested) return;
    if (complete) c->finish(false);
    c->kill();
}

std::shared_ptr<detail::SequenceCore> Sequence::seq() const {
    // The cast is unchecked, so a Sequence must be built on a SequenceCore, as tw::sequence does.
    return std::static_pointer_cast<detail::SequenceCore>(live());
}

// A sequence accepts items until it first starts. Callers ask before adopt, so a refused tween
// stays listed and plays by itself.
bool Sequence::canAdd(const char* what) const {
    auto s = seq();
    if (!s) return false;
    if (s->started) {
        log(LogLevel::Warning, std::string("sequence: ") + what + " ignored, the sequence already runs");
        return false;
    }
    return true;
}

std::shared_ptr<detail::TweenCore> Sequence::adopt(Tween& t) const {
    auto c = t.live();
    if (!c || c->nested || c == live()) {
        log(LogLevel::Warning, "sequence: a dead, nested or self tween cannot be added");
        return nullptr;
    }
    if (c->infinite()) c->loops = 1;   // an endless child would never let the sequence end
    // Takes the tween out of the manager's list at the next prune; the item the caller adds then
    // keeps it alive.
    c->nested = true;
    ++detail::s_unlisted;
    c->playing = true;
    return c;
}

Sequence& Sequence::append(Tween t) {
    if (!canAdd("append")) return *this;
    if (auto c = adopt(t)) {
        auto s = seq();
        s->lastStart = s->endTime;
        s->add(s->endTime, c, {});
    }
    return *this;
}
Sequence& Sequence::join(Tween t) {
    if (!canAdd("join")) return *this;
    if (auto c = adopt(t)) {
        auto s = seq();
        // Starts with the tween placed last: after appending lengths 1 and 2, a joined tween
        // starts at 1.
        s->add(s->lastStart, c, {});
    }
    return *this;
}
Sequence& Sequence::insert(float at, Tween t) {
    if (!canAdd("insert")) return *this;
    if (auto c = adopt(t)) {
        auto s = seq();
        s->lastStart = std::max(0.f, at);
        s->add(s->lastStart, c, {});
    }
    return *this;
}
Sequence& Sequence::prepend(Tween t) {
    if (!canAdd("prepend")) return *this;
    if (auto c = adopt(t)) {
        auto s = seq();
        // Makes room first: the items already there start later by the new tween's whole span,
        // delay included.
        s->shift(c->span());
        s->lastStart = 0;
        s->add(0, c, {});
    }
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    if (!canAdd("appendInterval")) return *this;
    auto s = seq();
    // A gap is no item, just a later end. lastStart stays, so a join after it still starts with
    // the last tween.
    s->endTime += std::max(0.f, seconds);
    s->duration = static_cast<float>(s->endTime);
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (!canAdd("prependInterval")) return *this;
    seq()->shift(std::max(0.f, seconds));
    return *this;
}
Sequence& Sequence::appendCallback(Fn f) {
    if (!canAdd("appendCallback")) return *this;
    auto s = seq();
    s->add(s->endTime, nullptr, std::move(f));
    return *this;
}
Sequence& Sequence::insertCallback(float at, Fn f) {
    if (!canAdd("insertCallback")) return *this;
    // A time past the end lengthens the sequence: a callback at 5 in a sequence of length 3 makes
    // it 5.
    seq()->add(std::max(0.f, at), nullptr, std::move(f));
    return *this;
}

namespace tw {
namespace detail {
void registerTween(const std::shared_ptr<engine::detail::TweenCore>& core) {
    engine::service<engine::detail::TweenManager>().add(core);
}
} // namespace detail

// A tween used as a timer: the function is its onComplete. Even with 0 seconds it waits for an
// update instead of running here.
Tween delayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto core = std::make_shared<engine::detail::ValueCore<float>>();
    core->duration = std::max(0.f, seconds);
    core->ease = Ease::Linear;
    core->unscaled = unscaled;
    core->onComplete = std::move(fn);
    detail::registerTween(core);
    return Tween(core);
}

Sequence sequence() {
    auto core = std::make_shared<engine::detail::SequenceCore>();
    core->ease = Ease::Linear;
    detail::registerTween(core);
    return Sequence(core);
}

int kill(Ref<Object> target, bool complete) {
    // Without this, an empty target would be compared with tweens that have no target either.
    if (!target.assigned()) return 0;
    return engine::service<engine::detail::TweenManager>().killTarget(target, complete);
}

void manualUpdate(float delta, float unscaledDelta) {
    // New tweens are not skipped, so one created this frame moves at once.
    engine::service<engine::detail::TweenManager>().update(TweenTiming::Manual, delta, unscaledDelta, false);
}

} // namespace tw
} // namespace engine
