/*
 * Drives the scale and graying button effects by calling their event handlers directly, stepping a
 * test engine and reading the result from the button. The fixture builds a canvas with one 200 by
 * 100 button, and the effect is attached per test so that the starting scale can be chosen first.
 * CurrentState can be read straight after a handler, while a scale needs frames to arrive, which
 * is what settle is for. The graying test sends a real screen tap, since there the raycast
 * matters.
 */
#include "game/ui/widgets/ButtonEffect.h"

#include "engine/testing/Harness.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace Nerith::Framework;

namespace {

void expectScale(const Transform& t, float s) {
    EXPECT_NEAR(t.localScale().x, s, 1e-4);
    EXPECT_NEAR(t.localScale().y, s, 1e-4);
}

struct ButtonEffectTest : ::testing::Test {
    Harness h;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    ButtonEffect_Scale* effect = nullptr;
    PointerEventData left, right;

    ButtonEffectTest() {
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
        canvas = world().createUiObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<GraphicRaycaster>();
        GameObject* g = world().createUiObject("Button", &canvas->transform());
        g->rectTransform()->sizeDelta = {200, 100};
        g->addComponent<Image>();
        button = g->addComponent<Button>();
        right.button = PointerButton::Right;
    }
    // The scale has to be set before the component is added, because the effect takes the scale it
    // finds at creation as its base: 2 gives 1.9 pressed and 2.1 hovered.
    void addEffect(float originScale = 1) {
        button->transform().setLocalScale(vec3(originScale));
        effect = button->gameObject().addComponent<ButtonEffect_Scale>();
    }
    void settle() { h.step(10, 0.02); }   // longer than the 0.1 s transition
};

TEST_F(ButtonEffectTest, PressShrinksReleaseInsideHoversOutsideReturns) {
    addEffect(2);
    expectScale(button->transform(), 2);
    effect->OnPointerEnter(left);
    effect->OnPointerDown(left);
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Pressed);
    // Three steps make 0.06 s of the 0.1 s transition, so the scale must still be above its
    // target.
    h.step(3, 0.02);
    EXPECT_GT(button->transform().localScale().x, 1.9f);   // still on the way
    settle();
    expectScale(button->transform(), 1.9f);   // 0.95 of the scale at creation
    // The pointer entered earlier and has not left, so the release leads to Hover, 2 * 1.05 = 2.1,
    // and not to Normal.
    effect->OnPointerUp(left);
    settle();
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Hover);
    expectScale(button->transform(), 2.1f);
    effect->OnPointerExit(left);
    settle();
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Normal);
    expectScale(button->transform(), 2);
}

TEST_F(ButtonEffectTest, RunsOnUnscaledTimeAndIgnoresOtherButtons) {
    addEffect();
    // Scaled time stands still from here, so the shrink to 0.95 can finish only on unscaled time.
    h.engine().time().timeScale = 0;
    effect->OnPointerDown(right);
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Normal);
    effect->OnPointerDown(left);
    settle();
    expectScale(button->transform(), 0.95f);
}

TEST_F(ButtonEffectTest, DisabledStatesAndSelection) {
    addEffect();
    button->setInteractable(false);
    effect->OnPointerEnter(left);   // interactability is read at events
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Disabled);
    settle();
    expectScale(button->transform(), 1);
    button->setInteractable(true);

    // The enter event sent while the button was not interactable still marked the pointer as
    // inside, so this event yields Hover without a second enter.
    effect->OnSelect(nullptr);   // selection does not count by default
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Hover);
    effect->OnPointerExit(left);
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Normal);
    effect->IgnoreHasSelection = false;
    effect->OnSelect(nullptr);
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Selected);
    settle();
    expectScale(button->transform(), 1.1f);

    button->setEnabled(false);   // a disabled button component snaps back at once
    // No frame is stepped before the check, so a gradual return from 1.1 would fail it.
    effect->OnDeselect(nullptr);
    expectScale(button->transform(), 1);
}

TEST_F(ButtonEffectTest, ActionsFocusLossAndSharedConfig) {
    addEffect();
    int normal = 0, pressed = 0;
    effect->SetNormalAction([&] { ++normal; });
    effect->SetPointerEnterAction([&] { ++pressed; });
    // No enter event precedes this press, so the release ends in Normal and runs the normal
    // action.
    effect->OnPointerDown(left);
    effect->OnPointerUp(left);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(normal, 1);

    effect->OnPointerDown(left);
    h.engine().notifyFocus(false);
    h.step();
    effect->OnPointerEnter(left);   // the press was forgotten with the focus
    EXPECT_EQ(effect->CurrentState(), ButtonEffectState::Hover);

    ButtonEffect_ScaleConfigAsset shared;
    effect->UseConfig = true;
    // With UseConfig on, the scales come from the asset, whose default pressed scale is 0.8
    // instead of the effect's own 0.95.
    effect->ConfigAsset = &shared;
    EXPECT_NEAR(effect->PressedScale().x, 0.8f, 1e-6);
    effect->OnPointerDown(left);
    settle();
    expectScale(button->transform(), 0.8f);
}

TEST_F(ButtonEffectTest, WithoutAButtonCreationFails) {
    GameObject* plain = world().createUiObject("Plain", &canvas->transform());
    plain->addComponent<ButtonEffect_Scale>();
    plain->addComponent<ButtonEffect_Graying>();
    EXPECT_GE(h.log().count(LogLevel::Exception) + h.log().count(LogLevel::Error), 2);
    EXPECT_TRUE(h.log().contains("Target button is null"));
}

TEST_F(ButtonEffectTest, GrayingOverlayCoversTheButtonAndLetsTapsThrough) {
    // The label is there first so that the overlay has a sibling to come after; together they are
    // the two children counted at the end.
    world().createUiObject("Label", &button->transform());
    auto* gray = button->gameObject().addComponent<ButtonEffect_Graying>();
    Transform* maskTransform = button->transform().find(ButtonEffect_Graying::kMaskName);
    ASSERT_TRUE(maskTransform);
    GameObject* mask = &maskTransform->gameObject();
    EXPECT_FALSE(mask->activeSelf());

    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    gray->SetIsGrayed(true);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(mask->transform().siblingIndex(), button->transform().childCount() - 1);
    auto* img = mask->getComponent<Image>();
    // With raycasts off, the overlay is drawn on top without swallowing the tap sent below.
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_EQ(img->color, (Color{0, 0, 0, 0.38f}));
    EXPECT_EQ(mask->rectTransform()->rect().width, 200);
    auto tap = ui::tapScreen(ui::screenCenter(button->gameObject()), [&] { h.step(); });
    EXPECT_EQ(tap.hit, &button->gameObject());
    EXPECT_EQ(clicks, 1);

    gray->SetIsGrayed(false);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(button->transform().childCount(), 2);   // made once, then only switched
}

} // namespace
