/*
 * Builds a panel from JSON, makes a copy of it and taps the close button of each. A reference
 * inside the data has to lead to the object in the same copy, while a listener added in code stays
 * with the button it was added to.
 */
#include "UiFixture.h"

#include "engine/scene/SceneIO.h"

namespace uitest {
namespace {

// A panel whose close button hides the panel through a call wired in data.
const char* kPanel = R"([{"id": 1, "name": "Panel", "rect": {"sizeDelta": [400, 400]},
  "components": [{"id": 2, "type": "Image"}],
  "children": [{"id": 3, "name": "Close", "rect": {"sizeDelta": [100, 100]},
    "components": [{"id": 4, "type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                   {"id": 5, "type": "Button", "fields": {"targetGraphic": {"$ref": 4},
                     "onClick": [{"target": {"$ref": 1}, "method": "SetActive", "arg": false}]}}]}]}])";

TEST_F(UiTest, WiredClickCallsItsTargetInTheCopyItBelongsTo) {
    GameObject* cv = canvas("C");
    data::ReadContext ctx;
    auto roots = scene::build(data::Json::parse(kPanel), ctx, &cv->transform(), nullptr);
    ASSERT_EQ(roots.size(), 1u);
    GameObject* panel = roots[0];
    auto* button = ui::findPath("C/Panel/Close")->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The reference to id 4 was resolved to the Image that sits beside the button.
    EXPECT_EQ(button->targetGraphic.get(), button->gameObject().getComponent<Image>());
    int codeClicks = 0;
    button->onClick.addListener([&] { ++codeClicks; });

    GameObject* copy = world().instantiate(*panel, &cv->transform());
    ASSERT_NE(copy, nullptr);
    copy->rectTransform()->anchoredPosition = {0, 600};   // apart from the original
    h.step();
    // Both panels have the same name and parent; [1] picks the second, counting from 0.
    tapAt(ui::screenCenter(*ui::findPath("C/Panel[1]/Close")));
    EXPECT_FALSE(copy->activeSelf());
    // Had the copied call kept its old target, this panel would be hidden instead.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(codeClicks, 0);   // code listeners are not copied
    EXPECT_TRUE(tap("C/Panel/Close").clicked);
    EXPECT_FALSE(panel->activeSelf());
    // One click on the original runs both the wired call and the code listener.
    EXPECT_EQ(codeClicks, 1);
}

} // namespace
} // namespace uitest
