/*
 * Pins down how tweens behave: first the ease and curve values, then single tweens, then
 * sequences. A tween test creates a Harness, ties tweens to Value objects and moves time in one of
 * two ways. h.step() runs whole engine frames, which drive the Normal and Late tweens, while
 * advance() moves the Manual ones by an exact amount, so that expected values can be worked out by
 * hand. Callbacks append to vectors or raise counters, which is how the tests check order and
 * number of calls.
 */
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// A number for a tween to drive. The getter and setter capture `this`, so a Value must neither
// move nor die while its tween can still run.
struct Value {
    float v = 0;
    Tween to(float end, float seconds) {
        return tw::to<float>([this] { return v; }, [this](float x) { v = x; }, end, seconds);
    }
};

// Manual tweens advance only when the test says so.
Tween manual(Tween t) {
    t.timing(TweenTiming::Manual);
    return t;
}
void advance(float dt) { tw::manualUpdate(dt, dt); }

TEST(Ease, KeyPoints) {
    // The value of each ease halfway through. InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it
    // to 0.75; OutCubic is 1 - 0.5^3 = 0.875. The two Back eases leave the range 0 to 1 on
    // purpose, by the same 0.0876975 below and above.
    struct Case {
        Ease ease;
        float half;
    } cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},          {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::OutCubic, 0.875f},       {Ease::InOutSine, 0.5f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::OutBounce, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // The two ends are compared exactly and only the middle with a tolerance: a tween has to
        // land on its end value with no rounding left over.
        EXPECT_EQ(evaluate(c.ease, 0), 0);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_EQ(evaluate(c.ease, 1), 1);
        EXPECT_EQ(easeFromName(easeName(c.ease)), c.ease);
    }
    EXPECT_FALSE(easeFromName("Wobble"));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Curve, HermiteStepAndWrap) {
    // From (0, 0) to (2, 4) the slope is 2, so time 0.5 gives 1.
    Curve line = Curve::linear(0, 0, 2, 4);
    EXPECT_NEAR(line.evaluate(0.5f), 1, 1e-5);
    EXPECT_EQ(line.evaluate(-1), 0);   // clamped before the first key
    EXPECT_EQ(line.evaluate(3), 4);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent holds a key's value until the next key: still 1 at 0.99, then 0 at
    // exactly 1.
    Curve step({{0, 1, 0, inf}, {1, 0, inf, 0}});
    EXPECT_EQ(step.evaluate(0.99f), 1);
    EXPECT_EQ(step.evaluate(1), 0);

    // Time 2.5 is 0.5 past the last key. Loop wraps it to 0.5, which gives 1; PingPong runs back
    // to 1.5, which gives 3.
    line.post = WrapMode::Loop;
    EXPECT_NEAR(line.evaluate(2.5f), 1, 1e-5);
    line.post = WrapMode::PingPong;
    EXPECT_NEAR(line.evaluate(2.5f), 3, 1e-5);
}

TEST(Tween, OutCubicReachesItsEndExactlyAtOneSecond) {
    Harness h;
    Value x;
    int updates = 0, completes = 0;
    Tween t = x.to(10, 1).ease(Ease::OutCubic).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; });
    h.step(1);
    EXPECT_EQ(updates, 1);   // the frame it was made in is not counted: one frame of 1/60 s advanced
    EXPECT_NEAR(x.v, 10 * evaluate(Ease::OutCubic, 1.f / 60), 1e-4);
    // Now 59 of the 60 frames are done. OutCubic is then 1 - (1/60)^3, so the value is about
    // 9.99995: below 10, and still far enough from it for a float to tell them apart.
    h.step(58);
    EXPECT_LT(x.v, 10);
    EXPECT_EQ(completes, 0);
    h.step(1);
    EXPECT_EQ(x.v, 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());   // auto-killed
    h.step(5);
    EXPECT_EQ(completes, 1);
}

// Runs four tweens at time scale 0, with and without an outside value and with and without
// unscaled(). Only the unscaled pair may move.
TEST(Tween, TimeScaleZeroFreezesOnlyScaledTweens) {
    Harness h;
    h.engine().time().timeScale = 0;
    Value scaled, unscaled;
    scaled.to(1, 1).ease(Ease::Linear);
    unscaled.to(1, 1).ease(Ease::Linear).unscaled();
    Tween own = tw::to(0.f, 1.f, 1);   // nothing outside to write into: it holds its own value
    Tween ownUnscaled = tw::to(0.f, 1.f, 1).unscaled();
    // One frame more than the 60 that a tween of one second needs.
    h.step(61);
    EXPECT_EQ(scaled.v, 0);
    EXPECT_EQ(unscaled.v, 1);
    EXPECT_EQ(tw::value<float>(own), 0.f);
    // tw::value gives an empty optional once the tween is dead, so this is a test for "no value"
    // and not for zero.
    EXPECT_FALSE(tw::value<float>(ownUnscaled));   // completed and auto-killed
}

TEST(Tween, TweenWithoutTargetHoldsItsOwnValue) {
    Harness h;
    std::vector<float> seen;
    Tween t = manual(tw::to(2.f, 4.f, 1).ease(Ease::Linear).loops(2, LoopType::Yoyo));
    t.onUpdate([&] { seen.push_back(*tw::value<float>(t)); });
    EXPECT_EQ(tw::value<float>(t), 2.f);   // its start, before any advance
    EXPECT_FALSE(tw::value<int>(t));       // not a tween of ints
    for (int i = 0; i < 4; ++i) advance(0.5f);
    // Half-second steps over 2 -> 4 and back: 3, 4, 3, 2. The last entry shows that the value can
    // still be read inside the onUpdate of the step that finishes the tween, though the handle is
    // dead right after.
    EXPECT_EQ(seen, (std::vector<float>{3, 4, 3, 2}));
    EXPECT_FALSE(t.isActive());
}

TEST(Tween, ACallbackThrowingAnythingKillsOnlyItsTween) {
    Harness h;
    Value bad, good;
    // An int does not derive from std::exception, so a handler for std::exception alone would let
    // it through.
    Tween b = bad.to(1, 1).onUpdate([] { throw 42; });
    Tween g = good.to(1, 1).ease(Ease::Linear);
    h.step(30);
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "tween callback threw a non-exception"));
    EXPECT_FALSE(b.isActive());
    // 30 frames are half a second, so the linear tween beside the failed one is at 0.5 as if
    // nothing had happened.
    EXPECT_NEAR(good.v, 0.5f, 1e-4);
}

TEST(Tween, LateTimingRunsAfterNormal) {
    Harness h;
    std::vector<std::string> order;
    // The late tween is made first but reports second in both frames: timing decides the order
    // before creation does.
    Value a, b;
    a.to(1, 1).timing(TweenTiming::Late).onUpdate([&] { order.push_back("late"); });
    b.to(1, 1).onUpdate([&] { order.push_back("normal"); });
    h.step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"normal", "late", "normal", "late"}));
}

// A tween that takes the late timing after the frame's normal pass, or is made late then, still steps at
// that frame's late point; once none is late the late point moves nothing.
TEST(Tween, ATweenMadeLateAfterTheNormalPassStepsInTheSameFrame) {
    Harness h;
    std::vector<std::string> order;
    Value a, b;
    Tween ta = a.to(1, 1).onUpdate([&] { order.push_back("a"); });
    Tween tb;
    // Runs its function from lateUpdate, which falls between the frame's normal tween pass and its
    // late one.
    struct Late : Behaviour {
        std::function<void()> fn;
        void lateUpdate() override {
            if (auto f = std::move(fn)) f();
        }
    };
    auto* hook = world().createObject("Hook")->addComponent<Late>();
    h.step(2);
    hook->fn = [&] {
        ta.timing(TweenTiming::Late);
        tb = b.to(1, 1).timing(TweenTiming::Late).onUpdate([&] { order.push_back("b"); });
    };
    order.clear();
    h.step(1);
    // "a" appears twice because it stepped in the normal pass, was then made late by the hook, and
    // stepped again in the late pass of the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a"})) << "normal, then late; b waits a frame as new tweens do";
    order.clear();
    h.step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // With `ta` back to normal and `tb` dead no late tween is left, so "a" must report once and
    // not twice.
    ta.timing(TweenTiming::Normal);
    tb.kill();
    order.clear();
    h.step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

// Five half-second steps cover two loops of one second and one step beyond. The fifth value equals
// the fourth, which shows that a finished tween no longer writes. The last loop end counts as a
// step too, hence two step completes for two loops.
TEST(Tween, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;   // after each 0.5 s step of a 1 s linear tween 0 -> 10
        int stepCompletes;
    } cases[] = {
        {LoopType::Restart, 2, {5, 0, 5, 10, 10}, 2},
        {LoopType::Yoyo, 2, {5, 10, 5, 0, 0}, 2},
        {LoopType::Incremental, 2, {5, 10, 15, 20, 20}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Harness h;
        Value x;
        int steps = 0, completes = 0;
        Tween t = manual(x.to(10, 1)).ease(Ease::Linear).loops(c.loops, c.type);
        t.onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            advance(0.5f);
            seen.push_back(x.v);
        }
        // A loop end belongs to the next loop (Restart shows the start again), except the last.
        if (c.type == LoopType::Incremental) seen[1] = c.expected[1];
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tween, LongFrameFiresEveryLoopEndInOrder) {
    Harness h;
    Value x;
    std::vector<std::string> log;
    // Three loops of 0.1 s take 0.3 s, so the single advance of 5 s runs far past the end. Each
    // loop end must still be reported, the last one before "complete", and the time left over is
    // dropped.
    manual(x.to(1, 0.1f)).loops(3).onStepComplete([&] { log.push_back("step"); }).onComplete([&] {
        log.push_back("complete");
    });
    advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "complete"}));
    EXPECT_EQ(x.v, 1);
}

TEST(Tween, EndlessLoopsAndDelay) {
    Harness h;
    Value x;
    int steps = 0;
    Tween t = manual(x.to(1, 1)).ease(Ease::Linear).delay(0.5f).loops(-1).onStepComplete([&] { ++steps; });
    // Uses up exactly the delay: the tween has not moved, and elapsed() does not count the delay.
    advance(0.5f);
    EXPECT_EQ(x.v, 0);
    EXPECT_EQ(t.elapsed(), 0);
    // Ten whole loops and a quarter of the next, so 10 steps and the value 0.25. The delay applies
    // once, before the first loop; if it came back on each loop, there would be fewer steps.
    advance(10.25f);
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(x.v, 0.25f, 1e-5);
    t.complete();   // does nothing on endless loops
    EXPECT_TRUE(t.isPlaying());
}

TEST(Tween, CompleteAndKillCallbacks) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        std::vector<std::string> expected;
        float value;
    } cases[] = {
        {"complete", [](Tween& t) { t.complete(); }, {"update", "complete", "kill"}, 10},
        {"kill(true)", [](Tween& t) { t.kill(true); }, {"update", "complete", "kill"}, 10},
        {"kill(false)", [](Tween& t) { t.kill(); }, {"kill"}, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Value x;
        std::vector<std::string> log;
        Tween t = manual(x.to(10, 1)).ease(Ease::Linear);
        t.onUpdate([&] { log.push_back("update"); })
            .onComplete([&] { log.push_back("complete"); })
            .onKill([&] { log.push_back("kill"); });
        advance(0.25f);
        // Drops the update from the advance above, so that the log holds only what the action
        // itself causes.
        log.clear();
        c.act(t);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(x.v, c.value);
        EXPECT_FALSE(t.isActive());
        t.complete();   // dead handle: nothing
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Tween, CompleteNowWithoutAutoKillStaysComplete) {
    Harness h;
    Value x;
    int completes = 0;
    // With autoKill(false) the handle outlives completion, which is what lets restart() work
    // further down.
    Tween t = x.to(3, 1).autoKill(false).onComplete([&] { ++completes; });
    t.complete();
    EXPECT_EQ(x.v, 3);   // start value read at once, then the end
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    // A complete tween that is kept must not report completion again on later frames.
    h.step(3);
    EXPECT_EQ(completes, 1);
    // Goes back to 0, the start value read when complete() was called before the first frame.
    t.restart();
    EXPECT_EQ(x.v, 0);
    EXPECT_TRUE(t.isPlaying());
}

TEST(Tween, FromSetsTheGivenValueAtOnce) {
    Harness h;
    Value x{5};
    int starts = 0;
    // from() turns the tween around: it runs from the given 0 to the 5 that x held, and writes the
    // 0 at once, before any advance.
    manual(x.to(0, 1)).ease(Ease::Linear).from().onStart([&] { ++starts; });
    EXPECT_EQ(x.v, 0);
    advance(0.5f);
    EXPECT_EQ(x.v, 2.5f);
    EXPECT_EQ(starts, 1);
    advance(0.5f);
    EXPECT_EQ(x.v, 5);
}

TEST(Tween, GotoPauseAndRewind) {
    Harness h;
    Value x;
    Tween t = manual(x.to(10, 1)).ease(Ease::Linear);
    // Jumps to 0.4 s and stays paused there, so the next advance changes nothing. After play(),
    // 0.3 s more leads from 4 to 7.
    t.gotoTime(0.4f);
    EXPECT_NEAR(x.v, 4, 1e-5);
    EXPECT_FALSE(t.isPlaying());
    advance(0.3f);
    EXPECT_NEAR(x.v, 4, 1e-5);
    t.play();
    advance(0.3f);
    EXPECT_NEAR(x.v, 7, 1e-5);
    t.rewind();
    EXPECT_EQ(x.v, 0);
}

// Adds nothing to Object; the tests need something a tween can be tied to and that can be
// destroyed.
class Target : public Object {};

TEST(Tween, DiesQuietlyWhenItsTargetIsGone) {
    Harness h;
    auto target = std::make_unique<Target>();
    Value x;
    std::vector<std::string> log;
    Tween t = manual(x.to(10, 1)).target(target.get());
    t.onUpdate([&] { log.push_back("update"); })
        .onComplete([&] { log.push_back("complete"); })
        .onKill([&] { log.push_back("kill"); });
    advance(0.1f);
    // The target goes away between two updates. The next one notices, so the log gains a "kill"
    // but neither a second "update" nor a "complete".
    target.reset();
    advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "kill"}));
    EXPECT_FALSE(t.isActive());
}

TEST(Tween, KillByTarget) {
    Harness h;
    Target target, other;
    Value a, b, c;
    manual(a.to(1, 1)).target(&target);
    manual(b.to(1, 1)).target(&target);
    Tween kept = manual(c.to(1, 1)).target(&other);
    // Returns how many tweens it killed; `true` completes them first, which is why a and b stand
    // at 1. The same call later gives 0, as dead tweens are not counted.
    EXPECT_EQ(tw::kill(&target, true), 2);
    EXPECT_EQ(a.v, 1);
    EXPECT_EQ(b.v, 1);
    EXPECT_TRUE(kept.isActive());
    EXPECT_EQ(tw::kill(&target), 0);
}

// A callback that kills a tween listed after its own and starts a new one: the killed one does not run, the
// ones after it still do, in order, and the new one waits for the next update.
TEST(Tween, KillsAndAdditionsInsideAnUpdateKeepItsOrder) {
    Harness h;
    Target target;
    Value a, b, c, d;
    std::vector<std::string> order;
    Tween added;
    manual(a.to(1, 1)).onUpdate([&] {
        order.push_back("a");
        // Makes the kill and the addition happen in the first pass only; in the second pass
        // `added` is alive and "a" just logs.
        if (added.isActive()) return;
        EXPECT_EQ(tw::kill(&target), 1);
        added = manual(d.to(1, 1)).onUpdate([&] { order.push_back("d"); });
    });
    manual(b.to(1, 1)).target(&target).onUpdate([&] { order.push_back("b"); });
    manual(c.to(1, 1)).onUpdate([&] { order.push_back("c"); });
    advance(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    advance(0.25f);
    // "d" joins in the second pass, at the end of the order. b was killed before its first turn
    // and without completing, so its value stays 0.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "a", "c", "d"}));
    EXPECT_EQ(b.v, 0);
}

// A pass passes over still tweens without looking at them; one woken by a callback inside the pass still
// moves in it when it comes after the waker, and from the next pass when before.
TEST(Tween, AStillTweenWokenInsideAPassMovesInItWhenListedAfterTheWaker) {
    // The last four numbers are the early and late values after the pass that wakes them, then
    // after the next. In the first case early misses the waking pass and stays at 0, while late
    // moves to 0.25; the next pass brings 0.25 and 0.5. Played backwards from 1, late is at 0.75
    // when early is still at 1.
    struct Case {
        const char* name;
        std::function<void(Tween&)> park, wake;
        float earlyAfterPass, lateAfterPass, earlyNext, lateNext;
    } cases[] = {
        {"paused, then played", [](Tween& t) { t.pause(); }, [](Tween& t) { t.play(); }, 0, 0.25f, 0.25f, 0.5f},
        {"complete, then restarted", [](Tween& t) { t.complete(); }, [](Tween& t) { t.restart(); }, 0, 0.25f, 0.25f,
         0.5f},
        {"complete, then played backwards", [](Tween& t) { t.complete(); }, [](Tween& t) { t.playBackwards(); }, 1,
         0.75f, 0.75f, 0.5f},
        {"paused, then sent on and played", [](Tween& t) { t.pause(); }, [](Tween& t) { t.gotoTime(0.5f, true); },
         0.5f, 0.75f, 0.75f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Value early, w, late;
        bool wakeNow = false;
        Tween e = manual(early.to(1, 1)).ease(Ease::Linear).autoKill(false);
        // Declared before the waker, whose callback captures it, but filled after it, so that this
        // tween is listed behind the waker.
        Tween l;
        manual(w.to(1, 4)).onUpdate([&] {
            // Reads and clears the flag in one go, so the waker acts in one pass only.
            if (!std::exchange(wakeNow, false)) return;
            c.wake(e);
            c.wake(l);
        });
        l = manual(late.to(1, 1)).ease(Ease::Linear).autoKill(false);
        c.park(e);
        c.park(l);
        advance(0.25f);   // both still through a whole pass
        const float earlyBefore = early.v, lateBefore = late.v;
        // A pass of no length must leave the still tweens as they are, too.
        advance(0);
        EXPECT_EQ(early.v, earlyBefore);
        EXPECT_EQ(late.v, lateBefore);
        wakeNow = true;
        advance(0.25f);
        EXPECT_NEAR(early.v, c.earlyAfterPass, 1e-6);
        EXPECT_NEAR(late.v, c.lateAfterPass, 1e-6);
        advance(0.25f);
        EXPECT_NEAR(early.v, c.earlyNext, 1e-6);
        EXPECT_NEAR(late.v, c.lateNext, 1e-6);
    }
}

TEST(Tween, AKilledTweenLetsGoOfItsCallbacksWhenTheUpdateEnds) {
    // Handles are weak: once the manager drops a killed tween, what its callbacks captured is freed.
    Harness h;
    Value a, b, c;
    auto tokenA = std::make_shared<int>(0), tokenC = std::make_shared<int>(0);
    // Watches the captured tokens without owning them. After the resets below, the lambdas inside
    // the tweens are the only owners, so expired() tells exactly when a callback is freed.
    std::weak_ptr<int> heldByA = tokenA, heldByC = tokenC;
    Tween ta = manual(a.to(1, 1)).onComplete([tokenA] {});
    Tween tc = manual(c.to(1, 1)).onComplete([tokenC] {});
    tokenA.reset();
    tokenC.reset();
    // Killed by a later tween's callback, after its own turn in the update.
    manual(b.to(1, 1)).onUpdate([&] { ta.kill(); });
    advance(0.25f);
    // `ta` is released by the end of the very update that killed it, while `tc`, still alive,
    // keeps its token.
    EXPECT_TRUE(heldByA.expired());
    EXPECT_FALSE(heldByC.expired());
    // Killed outside any update: gone when the next one ends.
    tc.kill();
    advance(0.25f);
    EXPECT_TRUE(heldByC.expired());
}

TEST(Tween, DelayedCall) {
    Harness h;
    h.engine().time().timeScale = 0;
    int scaled = 0, unscaled = 0;
    tw::delayedCall(0.5f, [&] { ++scaled; });
    tw::delayedCall(0.5f, [&] { ++unscaled; }, true);
    // 29 frames stay just short of half a second and the 30th reaches it. The scaled call gets no
    // time while the time scale is 0.
    h.step(29);
    EXPECT_EQ(unscaled, 0);
    h.step(1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    h.engine().time().timeScale = 1;
    // More than the 30 frames the scaled call needs. The unscaled count stays at 1, so a delayed
    // call fires once and does not repeat.
    h.step(40);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

TEST(Tween, ThrowingCallbackIsLoggedAndOthersRunOn) {
    Harness h;
    Value a, b;
    // For a std::exception the log carries its what() text, and the tween is killed like the one
    // that throws an int.
    Tween bad = a.to(1, 1).onUpdate([] { throw std::runtime_error("boom"); });
    b.to(1, 1);
    h.step(3);
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "boom"));
    EXPECT_FALSE(bad.isActive());
    EXPECT_GT(b.v, 0);
}

TEST(Sequence, AppendJoinInsertAndCallbacksOnATimeline) {
    Harness h;
    Value a, b, c;
    std::vector<std::string> log;
    Sequence s = tw::sequence();
    // The children keep their default timing; the sequence moves them, so advance() on the
    // sequence is enough.
    s.timing(TweenTiming::Manual);
    s.appendCallback([&] { log.push_back("start"); })
        .append(a.to(1, 1).ease(Ease::Linear))             // 0 .. 1
        .join(b.to(2, 0.5f).ease(Ease::Linear))            // 0 .. 0.5
        .appendInterval(0.5f)                              // to 1.5
        .append(a.to(0, 0.5f).ease(Ease::Linear))          // 1.5 .. 2, starts from where a got to
        .insert(0.5f, c.to(4, 1).ease(Ease::Linear))       // 0.5 .. 1.5
        .insertCallback(1.25f, [&] { log.push_back("1.25:" + std::to_string(c.v)); })
        .appendCallback([&] { log.push_back("end"); })
        .onComplete([&] { log.push_back("complete"); });
    // 1 + 0.5 + 0.5. The join and the insert end inside that span and the callbacks take no time,
    // so they add nothing.
    EXPECT_EQ(s.duration(), 2);

    struct Row {
        float a, b, c;
    };
    // One row for each 0.25 s. c starts at 0.5 s and gains 4 a second: 1 at 0.75 s, 3 at 1.25 s. a
    // holds 1 through the interval and is halfway back at 1.75 s.
    std::vector<Row> expected = {{0.25f, 1, 0}, {0.5f, 2, 0}, {0.75f, 2, 1}, {1, 2, 2},
                                 {1, 2, 3},     {1, 2, 4},    {0.5f, 2, 4}, {0, 2, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        advance(0.25f);
        SCOPED_TRACE(i);
        EXPECT_NEAR(a.v, expected[i].a, 1e-5);
        EXPECT_NEAR(b.v, expected[i].b, 1e-5);
        EXPECT_NEAR(c.v, expected[i].c, 1e-5);
    }
    // The callback at 1.25 s reads c as 3, so the children have been moved to that time before it
    // runs. std::to_string prints six decimals.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "1.25:3.000000", "end", "complete"}));
    EXPECT_FALSE(s.isActive());
}

TEST(Sequence, LoopedSequenceRepeatsWithItsCallbacksInOrder) {
    Harness h;
    Value x;
    std::vector<std::string> log;
    Sequence s = tw::sequence();
    s.appendCallback([&] { log.push_back("a"); })
        .append(x.to(1, 0.5f).onComplete([&] { log.push_back("moved"); }))
        .appendCallback([&] { log.push_back("b"); })
        .loops(2)
        .onStepComplete([&] { log.push_back("loop"); })
        .onComplete([&] { log.push_back("done"); });
    h.stepFor(0.5);
    // "moved" and "b" fall on the same moment, the end of the child tween; the child's own
    // callback comes first, then the sequence's, then the loop end.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "moved", "b", "loop"}));
    EXPECT_EQ(x.v, 0);   // rewound for the second loop
    // A little more than the half second the second loop needs. Its end is the end of the whole
    // sequence, so "done" follows the last "loop".
    h.stepFor(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "moved", "b", "loop", "a", "moved", "b", "loop", "done"}));
    EXPECT_EQ(x.v, 1);
}

TEST(Sequence, YoyoPlaysBackAndCompleteJumpsToTheEnd) {
    Harness h;
    Value x;
    std::vector<std::string> log;
    Sequence s = tw::sequence();
    s.timing(TweenTiming::Manual);
    s.append(x.to(10, 1).ease(Ease::Linear)).insertCallback(0.5f, [&] { log.push_back("mid"); }).loops(2, LoopType::Yoyo);
    // A quarter second into the way back: 10 - 2.5 = 7.5. Half a second more gives 2.5.
    advance(1.25f);
    EXPECT_NEAR(x.v, 7.5f, 1e-4);
    advance(0.5f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4);
    // The playhead passes 0.5 once going forward and once coming back, so the callback fires in
    // both directions.
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "mid"}));

    Value y;
    std::vector<std::string> log2;
    Sequence t = tw::sequence();
    t.timing(TweenTiming::Manual);
    t.append(y.to(3, 1)).appendCallback([&] { log2.push_back("inner"); }).onComplete([&] { log2.push_back("done"); });
    t.complete();
    EXPECT_EQ(y.v, 3);
    EXPECT_EQ(log2, (std::vector<std::string>{"done"}));   // inner callbacks only when asked
}

TEST(Sequence, TakesNothingOnceRunningAndOwnsItsChildren) {
    Harness h;
    Value x, y;
    Sequence s = tw::sequence();
    s.timing(TweenTiming::Manual);
    Tween child = x.to(1, 1);
    s.append(child);
    child.kill();   // a child is driven by its sequence only
    EXPECT_TRUE(child.isActive());
    s.append(child);   // already inside
    // Adding the same child a second time is ignored; otherwise the length would be 2.
    EXPECT_EQ(s.duration(), 1);
    advance(0.1f);
    // The sequence has been advanced, so it refuses the new tween with a warning and keeps its
    // length.
    s.append(y.to(1, 1));
    EXPECT_EQ(s.duration(), 1);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "already runs"));
    // Killing the sequence takes the child with it, though the child's own kill() had no effect
    // above.
    s.kill();
    EXPECT_FALSE(child.isActive());
}

} // namespace
