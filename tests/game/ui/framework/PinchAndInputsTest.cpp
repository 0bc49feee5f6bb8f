/*
 * Checks how a pinch becomes a map scale, first in the scale component and then in the input
 * component that measures the fingers. PinchScale is driven by hand: its limits are refreshed, a
 * factor is set and the scale is applied. UIInputs is driven through the test input driver, where
 * touches are queued and a harness step turns them into its static state. That state is shared,
 * and the tap flags last for one frame, so a probe component reads them during the frame.
 */
#include "game/ui/framework/PinchScale.h"
#include "game/ui/framework/UIInputs.h"

#include "engine/core/Screen.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

using AppLogic::UI::UIInputs;
using Nerith::Ugui::PinchScale;
using namespace engine;

namespace {

// A 2000 by 3000 map under a canvas on a 1080 by 1920 screen. The harness member is built before
// the constructor body runs, and the body already needs the world and the screen.
struct MapFixture {
    Harness h;
    Canvas* canvas = nullptr;
    GameObject* map = nullptr;
    MapFixture() {
        screen().setResolution(1080, 1920, true);
        auto* root = world().createUiObject("UIRoot");
        canvas = root->addComponent<Canvas>();
        map = world().createUiObject("Map", &root->transform());
        map->rectTransform()->sizeDelta = {2000, 3000};
    }
    TestInputDriver& in() { return *inputSystem().testDriver(); }
};

TEST(PinchScaleTest, LimitsKeepTheMapCoveringTheScreen) {
    MapFixture f;
    auto* pinch = f.map->addComponent<PinchScale>();
    // With a range of 0 to 0.5 the lower limit is the covering scale itself, 0.64, and the upper
    // one is 0.64 times 1.5, which is 0.96.
    pinch->scaleRange = {0, 0.5f};
    pinch->UpdateScaleInfo();
    EXPECT_FLOAT_EQ(pinch->FinalMinScale, 0.64f);   // 1920 / 3000 beats 1080 / 2000
    EXPECT_FLOAT_EQ(pinch->FinalMaxScale, 0.96f);
    EXPECT_TRUE(f.h.log().contains("原地图尺寸 (2000.00, 3000.00) UICanvas缩放1 屏幕大小1080 1920  限制最小缩放0.64 最大缩放0.96"));

    // A 1.1 pinch with sensitivity 2 multiplies the scale by 1.21, then the limits apply.
    struct Case {
        float start, factor;
        engine::vec2 range;
        float expected;
    };
    // A range end of -1 leaves that side unlimited. So 0.8 x 1.21 stays 0.968 in the first row but
    // is cut to 0.96 in the second, 0.5 x 0.81 = 0.405 is raised to 0.64, and 0.1 x 0.81 = 0.081
    // passes below the covering scale.
    for (auto c : {Case{0.8f, 1.1f, {-1, -1}, 0.968f}, Case{0.8f, 1.1f, {0, 0.5f}, 0.96f}, Case{0.5f, 0.9f, {0, -1}, 0.64f},
                   Case{0.1f, 0.9f, {-1, -1}, 0.081f}}) {
        pinch->scaleRange = c.range;
        // The final limits are worked out from scaleRange here, so this runs after each change of
        // the range and before the scale is refreshed.
        pinch->UpdateScaleInfo();
        pinch->sensitivity = 2;
        f.map->transform().setLocalScale({c.start, c.start, 1});
        pinch->SetPinchScale(c.factor);
        pinch->RefreshScale();
        EXPECT_NEAR(f.map->transform().localScale().x, c.expected, 1e-4) << c.start << " x " << c.factor;
    }
    // Without a pinch and without the wheel nothing changes.
    pinch->SetPinchScale(1);
    f.map->transform().setLocalScale({0.7f, 0.7f, 1});
    pinch->RefreshScale();
    EXPECT_FLOAT_EQ(f.map->transform().localScale().x, 0.7f);
}

TEST(UIInputsTest, TwoFingerSpreadGivesAScaleAboveOneAroundTheirCentre) {
    MapFixture f;
    auto* go = world().createObject("Inputs");
    go->addComponent<UIInputs>();
    f.in().touchDown(1, {400, 1000});
    f.in().touchDown(2, {600, 1000});
    f.h.step();
    float product = 1;
    for (int i = 1; i <= 5; ++i) {
        // The fingers start 200 apart and each round adds 40, giving 240, 280 and so on up to 400.
        // The factors are 240/200, 280/240 and so on, each relative to the frame before, while the
        // centre stays at x = 500.
        f.in().touchMove(1, {400.f - 20 * i, 1000});
        f.in().touchMove(2, {600.f + 20 * i, 1000});
        f.h.step();
        EXPECT_GT(UIInputs::pinchScale, 1);
        product *= UIInputs::pinchScale;
        EXPECT_FLOAT_EQ(UIInputs::screenPointTwoFingersCenter.x, 500);
        EXPECT_FLOAT_EQ(UIInputs::screenPointAnyFingerCountCenter.y, 1000);
    }
    EXPECT_NEAR(product, 400.f / 200.f, 1e-4);   // the spreads multiply up to the distance ratio
    EXPECT_TRUE(UIInputs::IsTranslating());
    f.in().touchUp(1);
    f.in().touchUp(2);
    f.h.step();
    EXPECT_FLOAT_EQ(UIInputs::pinchScale, 1);
}

TEST(UIInputsTest, TapFlagsLiveOneFrameAndARightButtonReleaseHidesTheTap) {
    MapFixture f;
    auto* go = world().createObject("Inputs");
    go->addComponent<UIInputs>();
    f.in().touchDown(1, {100, 100});
    f.h.step();
    f.in().touchUp(1);
    f.h.step();
    // The flags are cleared in the late phase of the frame they were raised in; read them through a step.
    bool tapSeen = false;
    // Latches the tap flag from inside the frame, since it is already cleared when step returns.
    struct Probe : Behaviour {
        bool* seen;
        void update() override { *seen = *seen || UIInputs::IsTap(); }
    };
    auto* probe = world().createObject("Probe")->addComponent<Probe>();
    // Set before the next step, because update writes through this pointer.
    probe->seen = &tapSeen;
    f.in().touchDown(1, {100, 100});
    f.h.step();
    f.in().touchUp(1);
    f.h.step();
    EXPECT_TRUE(tapSeen);
    EXPECT_FALSE(UIInputs::isFingerTap);   // gone after the frame

    tapSeen = false;
    f.in().mouseButton(1, true);
    f.h.step();
    f.in().touchDown(1, {100, 100});
    f.h.step();
    // The right button went down in an earlier frame and comes up in the same frame as the finger,
    // so the tap that this touch would otherwise give is not reported.
    f.in().mouseButton(1, false);
    f.in().touchUp(1);
    f.h.step();
    EXPECT_FALSE(tapSeen);
}

} // namespace
