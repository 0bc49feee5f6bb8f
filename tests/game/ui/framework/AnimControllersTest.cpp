/*
 * Runs the open and close animations of a page object through its kinds of controller: none,
 * timeline, animator and clip player. The tests follow one path: set the kind and what it plays,
 * call InitAnimController, start OpenAnim or CloseAnim, then step the harness and ask the returned
 * task whether it is done. The kind has to be set before InitAnimController; only the case without
 * an animation goes without that call. Assets are held by the test in unique pointers, while the
 * components just refer to them.
 */
#include "game/ui/framework/UIAnimControllers.h"

#include "game/framework/anim/SimpleAnimation.h"

#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/Animator.h"
#include "engine/anim/scene/Director.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Nerith::LightWeightUI;
using namespace engine;

namespace {

struct AnimatedObject : UIObject {};

TEST(AnimControllers, NoneOpensAtOnceAndTimelinesWaitTheirDurationInUnscaledTime) {
    Harness h;
    auto* go = world().createObject("Page");
    auto* director = go->addComponent<Director>();
    auto asset = std::make_unique<TimelineAsset>();
    asset->duration = 1;
    // A marker shown only near the timeline's end tells which frame the page was left at.
    auto* marker = world().createObject("Marker", &go->transform());
    // The marker's clip starts at 0.9 and runs for 0.2, past the timeline's duration of 1, so the
    // marker is on at the last frame and off at the first.
    asset->tracks.push_back({"activation", "marker", {{0.9, 0.2, "", {}}}});
    director->bindings["marker"] = Ref<Object>(marker);
    director->asset = Ref<TimelineAsset>(asset.get());
    auto* ui = go->addComponent<AnimatedObject>();
    EXPECT_TRUE(ui->OpenAnim({}, "").isDone());   // kind None: nothing to wait for

    ui->OpenAnimType = ui->CloseAnimType = UIAnimControllType::Timeline;
    // One director serves both directions, so the marker shows at which end of the same timeline
    // the page was left.
    ui->InTimelineDirector = ui->OutTimelineDirector = Ref<Director>(director);
    ui->InitAnimController();
    // With game time stopped, the open can finish only if it counts unscaled time: 0.9 s is short
    // of the duration of 1, and 0.9 + 0.2 is past it.
    h.engine().time().timeScale = 0;
    auto open = ui->OpenAnim({}, "");
    h.stepFor(0.9);
    EXPECT_FALSE(open.isDone());
    h.stepFor(0.2);
    EXPECT_TRUE(open.isDone());
    EXPECT_TRUE(marker->activeSelf());   // left at the open timeline's last frame

    CancellationSource cancel;
    auto close = ui->CloseAnim(cancel.token(), "");
    h.stepFor(0.3);
    cancel.cancel();
    // The cancel is followed by one frame, in which the close can end and put the timeline back.
    h.step();
    EXPECT_TRUE(close.isDone());
    EXPECT_EQ(close.status(), TaskStatus::Cancelled);
    EXPECT_FALSE(marker->activeSelf());   // a cancelled close rests at its first frame
    EXPECT_FALSE(director->isPlaying());
}

TEST(AnimControllers, AnimatorOpenEndsWhenTheOpenStateIsLeft) {
    Harness h;
    // The controller below names its state behaviours by string, so they are registered before it
    // is used.
    RegisterPageStateBehaviours();
    auto controller = std::make_unique<AnimatorController>();
    controller->states = {{"Idle", "", 1, {}}, {"Opening", "", 1, {"PageOpenState"}}, {"Closing", "", 1, {"PageCloseState"}}};
    // Opening and Closing can be entered from any state by their triggers. The ways back to Idle
    // name no trigger, so the animator leaves Opening by itself, and that exit is what ends the
    // open task.
    controller->transitions = {{"*", "Opening", "Open", "", std::nullopt}, {"*", "Closing", "Close", "", std::nullopt},
                               {"Opening", "Idle", "", "", 0.f}, {"Closing", "Idle", "", "", 0.f}};
    controller->defaultState = "Idle";
    auto* go = world().createObject("Page");
    auto* animator = go->addComponent<Animator>();
    animator->controller = Ref<AnimatorController>(controller.get());
    auto* ui = go->addComponent<AnimatedObject>();
    ui->OpenAnimType = UIAnimControllType::Animator;
    ui->InitAnimController();
    // Lets the animator settle in Idle before the open is asked for.
    h.step();
    auto open = ui->OpenAnim({}, "");
    EXPECT_FALSE(open.isDone());
    h.step(3);
    EXPECT_TRUE(open.isDone());
    EXPECT_EQ(open.status(), TaskStatus::Succeeded);
}

TEST(AnimControllers, ClipPlayerOpensWithTheDefaultClipName) {
    Harness h;
    auto clip = std::make_unique<AnimationClip>();
    clip->length = 0.5f;
    auto* go = world().createObject("Page");
    auto* player = go->addComponent<Nerith::Framework::SimpleAnimation>();
    Nerith::Framework::AnimationClipInfo info;
    // OpenAnim below is given an empty name, so the clip is found by the default name, and this
    // has to match it.
    info.PlayName = "OpenPage";
    info.Clip = Ref<AnimationClip>(clip.get());
    player->Clips.push_back(info);
    auto* ui = go->addComponent<AnimatedObject>();
    ui->OpenAnimType = UIAnimControllType::SimpleAnimation;
    ui->InitAnimController();
    auto open = ui->OpenAnim({}, "");
    EXPECT_FALSE(open.isDone());
    // Just past the clip's length of 0.5 s.
    h.stepFor(0.6);
    EXPECT_TRUE(open.isDone());
}

} // namespace
