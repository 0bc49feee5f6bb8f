/*
 * Drives the clip player frame by frame through a test harness and checks the clip time, the pose
 * it gives the object and the end callbacks. The test clips move the object's x along with their
 * time, so a wrong sample shows up apart from a wrong count. The fixture fills the clip list while
 * the object is inactive, then activates it and records the names of ended clips in order. The
 * tests go through direction, wrapping, sequences, the two clocks, pausing and disabling, and the
 * last one checks automatic play on an object of its own.
 */
#include "game/framework/anim/SimpleAnimation.h"

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using Nerith::Framework::AnimationClipInfo;
using Nerith::Framework::SimpleAnimation;
using Wrap = SimpleAnimation::WrapMode;

namespace {

// x of the object follows the clip time: x == t.
std::unique_ptr<AnimationClip> timeClip(float length) {
    auto c = std::make_unique<AnimationClip>();
    c->length = length;
    // The line runs from (0, 0) to (length, length). x therefore tells which time was really
    // sampled, while CurrentClipTime tells what the player counted.
    c->curves.push_back({"", "Transform", "localPosition.x", Curve::linear(0, 0, length, length)});
    return c;
}

// Stores the bare pointer, so the caller must keep the clip alive. Null is allowed and stands for
// a broken entry.
AnimationClipInfo info(const char* name, AnimationClip* clip) {
    AnimationClipInfo i;
    i.PlayName = name;
    i.Clip = clip;
    return i;
}

// The harness comes first because members are built in order and the object is created in its
// world. The clips last 0.5, 1.0 and 0.2 s, which at the default 0.1 s a frame makes 5, 10 and 2
// frames.
struct SimpleAnimationTest : ::testing::Test {
    Harness h;
    std::unique_ptr<AnimationClip> open = timeClip(0.5f), idle = timeClip(1.0f), pop = timeClip(0.2f);
    GameObject* go = world().createObject("Panel");
    SimpleAnimation* anim = nullptr;
    std::vector<std::string> ended;

    void SetUp() override {
        go->setActive(false);   // fields are authored before awake
        anim = go->addComponent<SimpleAnimation>();
        anim->Clips = {info("Open", open.get()), info("Idle", idle.get()), info("Pop", pop.get())};
        go->setActive(true);
        anim->OnClipEnd += [this](const AnimationClipInfo& i) { ended.push_back(i.PlayName); };
    }
    float x() const { return go->transform().localPosition().x; }
    void frames(int n, double dt = 0.1) { h.step(n, dt); }
};

// Backward play starts at the clip's end: 0.5 falls to 0.3 in two frames, and four more carry it
// past 0. The last three frames would show a callback sent twice.
TEST_F(SimpleAnimationTest, BackwardOnceRunsDownAndEndsWithOneCallback) {
    anim->BackwardPlay("Open");
    EXPECT_FLOAT_EQ(anim->CurrentClipTime, 0.5f);
    frames(2);
    EXPECT_NEAR(anim->CurrentClipTime, 0.3f, 1e-5);
    EXPECT_NEAR(x(), 0.3f, 1e-5);
    frames(4);
    EXPECT_EQ(ended, std::vector<std::string>{"Open"});
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->CurrentClip);
    EXPECT_NEAR(x(), 0, 1e-5);   // the pose below 0 is the first frame's
    frames(3);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SimpleAnimationTest, TurnaroundKeepsTheTimeWithoutACallback) {
    anim->BackwardPlay("Open");
    frames(2);
    // The same clip turned round goes on from 0.3, so one frame gives 0.4; starting again would
    // give 0.1.
    anim->ForwardPlay("Open");
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(anim->CurrentForwardPlay);
    frames(1);
    EXPECT_NEAR(anim->CurrentClipTime, 0.4f, 1e-5);
}

TEST_F(SimpleAnimationTest, PlayingAnotherClipEndsTheCurrentOneFirst) {
    // A looping clip does not end by itself, so the end reported for Idle can come just from the
    // new play call.
    anim->ForwardPlay("Idle", Wrap::Loop);
    frames(1);
    // Starts as true, so the false below also proves that the handler ran.
    bool openStarted = true;
    anim->OnClipEnd += [&](const AnimationClipInfo&) { openStarted = anim->CurrentClip.has_value(); };
    anim->ForwardPlay("Open");
    EXPECT_EQ(ended, std::vector<std::string>{"Idle"});
    EXPECT_FALSE(openStarted);   // told before the new clip starts
    EXPECT_EQ(anim->CurrentClip->PlayName, "Open");
    EXPECT_EQ(anim->CurrentClipTime, 0);
}

TEST_F(SimpleAnimationTest, LoopAndPingPongWrap) {
    struct Case {
        Wrap wrap;
        bool forward;
        float from, want;
        bool wantForward;
    } cases[] = {
        {Wrap::Loop, true, 0.9f, 0, true},           // the overshoot is dropped
        {Wrap::Loop, false, 0.1f, 1, false},         // backwards jumps to the end
        {Wrap::PingPong, true, 0.9f, 0.8f, false},
        {Wrap::PingPong, false, 0.1f, 0.2f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        anim->Play("Idle", c.forward, c.wrap);
        // Set after Play, which puts the clip at its own starting time.
        anim->CurrentClipTime = c.from;
        frames(1, 0.3);
        EXPECT_NEAR(anim->CurrentClipTime, c.want, 1e-5);
        EXPECT_EQ(anim->CurrentForwardPlay, c.wantForward);
        EXPECT_TRUE(anim->IsPlaying());
        // False stops without the end callback, so the list is still empty after the loop and the
        // next row starts with no clip in play.
        anim->Stop(false);
    }
    EXPECT_TRUE(ended.empty());
}

TEST_F(SimpleAnimationTest, SequenceSkipsAMissingClipAndEnds) {
    bool done = false;
    anim->PlaySequence({"Pop", "Missing", "Open"}, [&] { done = true; });
    EXPECT_EQ(anim->CurrentClip->PlayName, "Pop");
    // The missing name does not break the chain: Open follows Pop within the ten frames allowed.
    // The final callback waits for the last clip, and the skipped name is not reported as ended.
    EXPECT_TRUE(h.stepUntil([&] { return anim->CurrentClip && anim->CurrentClip->PlayName == "Open"; }, 10, 0.1));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "PlaySequence：找不到动画片段 Missing"));
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.stepUntil([&] { return done; }, 20, 0.1));
    EXPECT_EQ(ended, (std::vector<std::string>{"Pop", "Open"}));
}

TEST_F(SimpleAnimationTest, SequenceEmptyReplacedAndStopped) {
    anim->PlaySequence({}, nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "PlaySequence：动画列表为空"));

    int firstEnds = 0, secondEnds = 0;
    // With no other handler left, whether OnClipEnd is empty shows if a sequence is still attached
    // to it.
    anim->OnClipEnd = nullptr;   // only the sequences' own handlers from here
    anim->PlaySequence({"Pop"}, [&] { ++firstEnds; });
    // Replaces a sequence whose clip is still playing. Its final callback must not run, though ten
    // frames, 1.0 s, are more than both clips need.
    anim->PlaySequence({"Open"}, [&] { ++secondEnds; });
    frames(10);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 1);

    // The loop keeps the sequence on its one step, so its handler is still attached when
    // StopSequence is called.
    anim->PlaySequence({"Idle"}, [&] { ++secondEnds; }, Wrap::Loop);
    EXPECT_TRUE(anim->OnClipEnd);
    anim->StopSequence();
    EXPECT_FALSE(anim->OnClipEnd);   // its step handler went with it
    EXPECT_TRUE(anim->IsPlaying());  // the clip in play goes on
}

TEST_F(SimpleAnimationTest, RealTimeRunsAtTimeScaleZeroScaledDoesNot) {
    h.engine().time().timeScale = 0;
    anim->ForwardPlay("Idle");
    frames(3);
    EXPECT_NEAR(anim->CurrentClipTime, 0.3f, 1e-5);
    // Switches the clock during play. Scaled time stands still at scale 0, so the clip time and
    // the play time both stay at 0.3.
    anim->UseRealTime = false;
    frames(3);
    EXPECT_NEAR(anim->CurrentClipTime, 0.3f, 1e-5);
    EXPECT_NEAR(anim->CurrentPlayTime, 0.3f, 1e-5);
}

// While a step would not move the clip the player waits; whatever makes it move again, by a field or by the
// clock, moves it on that very frame.
TEST_F(SimpleAnimationTest, AStandingClipMovesOnTheFrameItsStepDoes) {
    // Each case has one action that makes the frame's step zero and one that makes it move again.
    // The actions are plain function pointers, so their lambdas capture nothing and get the player
    // and harness as arguments.
    struct Case {
        const char* name;
        void (*stand)(SimpleAnimation&, Harness&);
        void (*move)(SimpleAnimation&, Harness&);
        float step;   // the clip time one frame adds once it moves
    };
    const Case cases[] = {
        {"speed", [](SimpleAnimation& a, Harness&) { a.Speed = 0; }, [](SimpleAnimation& a, Harness&) { a.Speed = 2; },
         0.2f},
        {"time scale", [](SimpleAnimation& a, Harness& h) { a.UseRealTime = false; h.engine().time().timeScale = 0; },
         [](SimpleAnimation&, Harness& h) { h.engine().time().timeScale = 1; }, 0.1f},
        {"real time",
         [](SimpleAnimation& a, Harness& h) { a.UseRealTime = false; h.engine().time().timeScale = 0; },
         [](SimpleAnimation& a, Harness&) { a.UseRealTime = true; }, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous case changed; the time scale belongs to the engine and would
        // otherwise stay at 0.
        anim->Speed = 1;
        anim->UseRealTime = true;
        h.engine().time().timeScale = 1;
        anim->ForwardPlay("Idle", Wrap::Loop);
        frames(2);
        c.stand(*anim, h);
        frames(3);
        const float held = anim->CurrentClipTime;
        EXPECT_NEAR(held, 0.2f, 1e-5);
        c.move(*anim, h);
        // One frame must already show the full step, 0.1 * 2 = 0.2 for the speed case. A player
        // that woke a frame late would still be at 0.2, the held time.
        frames(1);
        EXPECT_NEAR(anim->CurrentClipTime, held + c.step, 1e-5);
        EXPECT_NEAR(x(), held + c.step, 1e-5);
        anim->Stop(false);
    }
}

TEST_F(SimpleAnimationTest, DisablingStopsWithoutTheCallback) {
    anim->ForwardPlay("Idle");
    frames(2);
    // Deactivating drops the clip silently, so code that waits for OnClipEnd hears nothing in this
    // case.
    go->setActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->CurrentClip);
    EXPECT_TRUE(ended.empty());
    anim->ForwardPlay("Idle");   // ignored while inactive
    EXPECT_FALSE(anim->CurrentClip);
}

// The handler starts a clip while the player is still finishing the old one. Clearing the current
// clip after the callback would wipe out Idle, so the clearing has to come before it.
TEST_F(SimpleAnimationTest, AClipPlayedFromTheEndCallbackKeepsPlaying) {
    anim->OnClipEnd += [this](const AnimationClipInfo& i) {
        if (i.PlayName == "Pop") anim->ForwardPlay("Idle");
    };
    anim->ForwardPlay("Pop");
    frames(3);   // Pop (0.2 s) ends, Idle starts from its handler
    ASSERT_TRUE(anim->CurrentClip);
    EXPECT_EQ(anim->CurrentClip->PlayName, "Idle");
    EXPECT_TRUE(anim->IsPlaying());
    frames(2);
    // Idle began at 0 in the third frame, and two more frames bring it to 0.2.
    EXPECT_NEAR(anim->CurrentClipTime, 0.2f, 1e-5);
}

// An unknown name still reports its end at once, so a caller waiting for the callback is not left
// hanging. The clip in play is not touched.
TEST_F(SimpleAnimationTest, UnknownNameLogsAndEndsAtOnce) {
    anim->ForwardPlay("Idle");
    anim->ForwardPlay("Nope");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "播放动画失败，找不到动画片段，playName:Nope"));
    EXPECT_EQ(ended, std::vector<std::string>{"Nope"});
    EXPECT_EQ(anim->CurrentClip->PlayName, "Idle");
}

TEST_F(SimpleAnimationTest, PauseResumeAndSampling) {
    anim->ForwardPlay("Idle");
    frames(2);
    anim->Pause();
    frames(2);
    EXPECT_NEAR(anim->CurrentClipTime, 0.2f, 1e-5);
    anim->Resume();   // the routine takes its first step at once, on the last frame's time
    EXPECT_NEAR(anim->CurrentClipTime, 0.3f, 1e-5);
    frames(1);
    EXPECT_NEAR(anim->CurrentClipTime, 0.4f, 1e-5);

    // Sampling sets the pose of another clip, here x = 0.5, without making it the current one.
    anim->SampleAnimationLastFrame("Open");
    EXPECT_NEAR(x(), 0.5f, 1e-5);
    EXPECT_EQ(anim->CurrentClip->PlayName, "Idle");
    // Without an argument the name looked up is AutoPlay, which this fixture's list does not have.
    anim->SampleAnimationFirstFrame();
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "采样动画第一帧失败，找不到动画片段，playName:AutoPlay"));
    // An entry that is found but holds no clip gets a message of its own, different from the one
    // for a missing name.
    anim->Clips.push_back(info("Empty", nullptr));
    anim->SampleAnimationLastFrame("Empty");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "采样动画最后一帧失败，动画片段为空，playName:Empty"));
}

TEST(SimpleAnimationSetup, AutoPlayAndMissingClips) {
    Harness h;
    auto clip = timeClip(1);
    GameObject* go = world().createObject("Badge");
    go->setActive(false);
    auto* anim = go->addComponent<SimpleAnimation>();
    anim->Mode = SimpleAnimation::ControlMode::AutoPlay;
    anim->AutoPlayClip = clip.get();
    anim->Clips = {info("Broken", nullptr)};
    // Activation runs the setup: the null entry is logged under the object's name, and the
    // automatic clip still starts.
    go->setActive(true);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "SimpleAnimation 动画不对 Badge"));
    ASSERT_TRUE(anim->CurrentClip);
    EXPECT_EQ(anim->CurrentClip->PlayName, "AutoPlay");
    // The instance id in front keeps equal play names on different players apart.
    EXPECT_EQ(anim->CurrentClip->AnimationNameId, std::to_string(anim->instanceId()) + "AutoPlay");
    std::vector<Ref<AnimationClip>> clips;
    anim->GetAnimationClips(clips);
    // There is one clip object here but two entries come back, so the size is not the number of
    // different usable clips.
    EXPECT_EQ(clips.size(), 2u);
}

} // namespace
