/*
 * Checks two kinds of widget: items that switch a button or image between a light and a dark look,
 * and a button that keeps firing while held. The look tests call the setters and read the sprite,
 * colour and interactable flag at once, while the hold test feeds touches through the input driver
 * and records the time of each callback.
 */
#include "WidgetFixture.h"

#include "engine/input/Input.h"
#include "game/ui/widgets/ButtonItems.h"

using namespace engine;
using NxGame::UI::ActiveButtonItem;
using NxGame::UI::ActiveImageItem;
using NxGame::UI::HoldButton;

namespace widgettest {
namespace {

using ButtonWidgets = WidgetTest;

TEST_F(ButtonWidgets, ActiveButtonAppliesTheFirstStateAlwaysAndRepeatsNever) {
    GameObject* g = box("Buy");
    auto* img = g->addComponent<Image>();
    Sprite light, dark;
    img->sprite = &light;
    auto* button = g->addComponent<Button>();
    auto* label = text("Label", g);
    // The item is added after the image and button because it picks both up from its own object,
    // and it starts with the image's current sprite as its dark one.
    auto* item = g->addComponent<ActiveButtonItem>();
    EXPECT_EQ(item->btn.get(), button) << "takes its own button and image";
    EXPECT_EQ(item->spriteDark.get(), &light);
    item->spriteDark = &dark;
    item->colorTexts = {label};

    item->SetButtonActive(false);   // equals the default state, applied all the same
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(img->sprite.get(), &dark);
    EXPECT_FLOAT_EQ(label->color.r, 0.9137255f);
    EXPECT_FLOAT_EQ(label->color.b, 0.9882353f);

    // White serves as a probe: had the second call applied the state again, red would be back at
    // 0.9137255.
    label->color = Color::white();
    item->SetButtonActive(false);
    EXPECT_FLOAT_EQ(label->color.r, 1) << "a second equal call applies nothing";

    item->SetButtonActive(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(img->sprite.get(), &light);

    auto* icon = box("Icon")->addComponent<Image>();
    icon->sprite = &light;
    auto* imageItem = icon->gameObject().addComponent<ActiveImageItem>();
    imageItem->spriteDark = &dark;
    imageItem->SetImageActive(false);
    EXPECT_EQ(icon->sprite.get(), &dark);
}

TEST_F(ButtonWidgets, HoldFiresAtThePressAndEveryFrameAfterHalfASecond) {
    GameObject* g = box("Hold");
    g->addComponent<Image>();
    auto* hold = g->addComponent<HoldButton>();
    std::vector<double> fired;
    hold->MethodCallBack.addListener([&fired] { fired.push_back(time().time); });
    h.step();
    inputSystem().testDriver()->touchDown(0, ui::screenCenter(*g));
    h.step();
    // The first callback ran in the frame just stepped, so this time is the reference for the
    // half-second delay.
    const double pressed = time().time;
    ASSERT_EQ(fired.size(), 1u);
    h.stepFor(1.0);
    inputSystem().testDriver()->touchUp(0);
    h.step();
    const std::size_t afterRelease = fired.size();
    h.stepFor(0.5);
    EXPECT_EQ(fired.size(), afterRelease) << "nothing once released";
    // Entry 0 is the call made at the press itself, so the delay is checked from entry 1 on.
    for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_GT(fired[i] - pressed, 0.5);
    // From 0.5 s to 1 s, one call per frame at 60 frames a second.
    EXPECT_NEAR(static_cast<double>(fired.size() - 1), 30, 2);
}

} // namespace
} // namespace widgettest
