/*
 * Checks the widgets, the rich text parser, text layout, canvas scaling and the text dump of a UI
 * tree. Widget tests add a listener that appends to a list, change the widget by code or by a tap,
 * and compare the whole list, so an extra or missing announcement fails as surely as a wrong
 * value. Setters named WithoutNotify must change the state and leave that list alone. Layout tests
 * compute the expected numbers from the screen size or the font's metrics.
 */
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace uitest {
namespace {

TEST_F(UiTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
    GameObject* cv = canvas("C");
    auto* group = box("Group", cv, {0, 0}, {10, 10})->addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres at -200, 0 and 200 with a width of 150 leave gaps of 50, so a tap on one toggle
        // cannot hit its neighbour.
        GameObject* g = box("T" + std::to_string(i), cv, {static_cast<float>(i * 200 - 200), 0}, {150, 100});
        g->addComponent<Image>();
        auto* tg = g->addComponent<Toggle>();
        tg->setGroup(group);
        // The index is captured by value, as the loop variable is gone when the listener runs.
        tg->onValueChanged.addListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(tg);
    }
    h.step();   // the group's start turns the first one on
    EXPECT_TRUE(t[0]->isOn());
    // Drops what the group's start announced, so the next comparison holds the tap alone.
    changes.clear();
    tapAt(ui::screenCenter(t[2]->gameObject()));
    // The toggle that was on goes off before the tapped one goes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(t[0]->isOn());
    tapAt(ui::screenCenter(t[2]->gameObject()));   // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    group->allowSwitchOff = true;
    tapAt(ui::screenCenter(t[2]->gameObject()));
    EXPECT_FALSE(group->anyTogglesOn());
    // Turning a toggle on quietly leaves "2-" from the last tap as the newest entry.
    t[1]->setIsOnWithoutNotify(true);
    EXPECT_EQ(changes.back(), "2-");
}

// The four announced values in turn: 20 is cut to 10, -3 to 0, 2.5 rounds to 2 and 3.5 to 4. The 7
// is set without notice, so it shows in value() but not in the list.
TEST_F(UiTest, SliderClampsRoundsHalfToEvenAndFollowsThePointer) {
    GameObject* cv = canvas("C");
    GameObject* g = box("S", cv, {0, 0}, {1000, 50});
    g->addComponent<Image>();
    auto* s = g->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s->setValue(20);
    s->setValue(-3);
    s->wholeNumbers = true;
    s->setValue(2.5f);
    s->setValue(3.5f);
    s->setValueWithoutNotify(7);
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 2, 4}));
    EXPECT_FLOAT_EQ(s->value(), 7);
    h.step();
    // A press at 30% of the width.
    tapAt(center() + vec2(-200, 0));
    // The slider spans screen x 40 to 1040. The press at 340 is 300 / 1000 = 0.3 of it, which is 3
    // on the range 0 to 10.
    EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(UiTest, NonInteractableButtonAndDisabledOneDoNotClick) {
    GameObject* cv = canvas("C");
    int clicks = 0;
    Button* b = button("B", cv);
    b->onClick.addListener([&] { ++clicks; });
    b->setInteractable(false);
    h.step();
    EXPECT_FALSE(tapAt(center()).clicked && clicks > 0);
    EXPECT_EQ(b->state(), SelectState::Disabled);
    // Interactable again but with the component disabled: the second way to refuse a tap, tried
    // apart from the first.
    b->setInteractable(true);
    b->setEnabled(false);
    tapAt(center());
    EXPECT_EQ(clicks, 0);
    b->setEnabled(true);
    tapAt(center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InputFieldAnnouncesChangesCutsAtItsLimitAndShowsItsPlaceholderWhenEmpty) {
    GameObject* cv = canvas("C");
    GameObject* g = box("In", cv, {0, 0}, {400, 80});
    auto* shown = box("Text", g, {0, 0}, {400, 80})->addComponent<Text>();
    auto* hint = box("Hint", g, {0, 0}, {400, 80})->addComponent<Text>();
    auto* f = g->addComponent<InputField>();
    f->textComponent = shown;
    f->placeholder = hint;
    std::vector<std::string> changes;
    f->onValueChanged.addListener([&](std::string t) { changes.push_back(t); });
    f->setText("ab");
    // Setting the same text again announces nothing, so "ab" is in the list once.
    f->setText("ab");
    // Quiet for listeners, yet the placeholder must still come back for the empty text.
    f->setTextWithoutNotify("");
    EXPECT_TRUE(hint->gameObject().activeSelf());
    f->characterLimit = 3;
    f->setText("h\xC3\xA9llo");   // "héllo": three units are "hél"
    // Listeners get the text after the cut. The é is two bytes in UTF-8, so a limit counted in
    // bytes would have left "hé".
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "h\xC3\xA9l"}));
    EXPECT_EQ(shown->text, "h\xC3\xA9l");
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST_F(UiTest, DropdownSelectsByIndexWithinItsOptionsAndAnnouncesOnlyRealChanges) {
    GameObject* g = box("Drop", canvas("C"), {0, 0}, {400, 80});
    auto* caption = box("Label", g, {0, 0}, {400, 80})->addComponent<Text>();
    auto* d = g->addComponent<Dropdown>();
    d->captionText = caption;
    std::vector<int> changes;
    d->onValueChanged.addListener([&](int v) { changes.push_back(v); });
    d->addOptions({"a", "b"});
    d->addOptions({"c"});
    // The first option is shown as soon as there are options, without a setValue.
    EXPECT_EQ(caption->text, "a");
    d->setValue(1);
    d->setValue(1);
    d->setValue(7);   // past the end: the last option
    d->setValueWithoutNotify(0);
    // Of the four calls two announce: the first 1, and the 7 cut to index 2. The repeated 1
    // changes nothing and the 0 is set quietly.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption->text, "a");
    d->setValue(2);
    d->clearOptions();   // back to the first slot, quietly
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text, "");
    d->addOptions({"x", "y"});
    d->setValue(1);
    // Setting 2 and then, after the refill, 1 adds two entries; clearing the options in between
    // adds none.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(caption->text, "y");
    // A tap steps to the next option and wraps; not while the dropdown is not interactable.
    g->addComponent<Image>();
    // With two options and index 1 chosen, the tap wraps to 0 and the next one goes back to 1.
    // These are the 0 and 1 that end the last list, and the tap on the dropdown that is not
    // interactable adds nothing.
    tap("C/Drop");
    EXPECT_EQ(caption->text, "x");
    tap("C/Drop");
    EXPECT_EQ(caption->text, "y");
    d->setInteractable(false);
    tap("C/Drop");
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 2, 1, 0, 1}));
}

// The parser gives one run for each shown character, so runs[0] to runs[3] are a, b, c and d. The
// unknown <u> tags and the unclosed "<b" come through letter by letter.
TEST(RichText, TagsChangeSizeAndColourAndUnknownOnesShowAsWritten) {
    auto runs = richtext::parse("a<size=20>b</size><color=#FF000080>c</color><color=red>d</color><u>e</u><b", true, 10, Color::white());
    std::string shown;
    for (auto& r : runs) shown += static_cast<char>(r.code);
    EXPECT_EQ(shown, "abcd<u>e</u><b");
    EXPECT_FLOAT_EQ(runs[0].size, 10);
    EXPECT_FLOAT_EQ(runs[1].size, 20);
    EXPECT_FLOAT_EQ(runs[2].color.r, 1);
    // The last two hex digits are alpha: 80 is 128, so 128 / 255 or about 0.502.
    EXPECT_NEAR(runs[2].color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(richtext::strip("<b>Gold</b> x<size=50%>2</size>"), "Gold x2");
    // Plain text shows every tag.
    EXPECT_EQ(richtext::parse("<b>x</b>", false, 10, Color::white()).size(), 8u);
}

// The width of an ASCII string in ems of the default font.
float ems(std::string_view s) {
    // Multiplied by a font size, the sum is a width in pixels.
    float w = 0;
    for (char c : s) w += defaultFontMetrics().advance(static_cast<char32_t>(c));
    return w;
}

TEST_F(UiTest, TextKeepsItsStringAndCountsLinesWithTheFontsMetrics) {
    GameObject* cv = canvas("C");
    GameObject* g = box("T", cv, {0, 0}, {100, 200});
    auto* t = g->addComponent<Text>();
    t->fontSize = 20;
    t->text = "<color=#00FF00>hello world</color> again";
    int changed = 0;
    t->meshChanged.add([&](Text&) { ++changed; });
    h.step();
    EXPECT_EQ(changed, 1);
    h.step();
    EXPECT_EQ(changed, 1);   // nothing changed, no new mesh
    // "hello " | "world " | "again": each break at the last space that fits 100 pixels.
    const TextInfo& info = t->textInfo();
    EXPECT_EQ(info.lineCount, 3);
    // Positions count shown characters and not tags: "hello " takes 0 to 5, so the second line
    // starts at 6.
    EXPECT_EQ(info.lines[1].firstChar, 6);
    // The space at the break does not count towards the line's width.
    EXPECT_NEAR(info.lines[1].width, ems("world") * 20, 1e-3);
    // Three words of five letters; spaces are not counted as visible.
    EXPECT_EQ(info.visibleCharacterCount, 15);
    EXPECT_EQ(t->text, "<color=#00FF00>hello world</color> again");
    t->maxVisibleCharacters = 4;
    // Asking for textInfo rebuilds the mesh at once, without a step, which is the second change
    // counted below.
    EXPECT_EQ(t->textInfo().visibleCharacterCount, 4);
    EXPECT_EQ(changed, 2);
    t->text = "中文";
    t->wrap = false;
    // Two characters of 1 em at size 20.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40);   // full-width characters: 1 em each
    t->autoSize = true;
    t->fontSizeMin = 10;
    t->fontSizeMax = 80;
    t->text = "abcd";   // the largest whole size whose width fits 100 (the height, 200, is no limit here)
    // The floor is there because whole sizes are tried; the result holds as long as it lies
    // between fontSizeMin and fontSizeMax.
    EXPECT_FLOAT_EQ(t->appliedFontSize(), std::floor(100 / ems("abcd")));
}

// A match of 0 takes the width's ratio to the reference, 1 the height's: 1440 x 1920 gives 1440 /
// 720 = 2 or 1920 / 1280 = 1.5. At 0.5 it is their geometric mean: for 1920 x 1080, sqrt(2.6667 *
// 0.84375) = 1.5.
TEST_F(UiTest, ScalerMatchesWidthOrHeightForPortraitAndLandscape) {
    struct Case {
        vec2 screen;
        float match;
        float factor;
    };
    GameObject* cv = canvas("C");
    auto* s = cv->addComponent<CanvasScaler>();
    s->mode = ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {720, 1280};
    for (Case c : {Case{{1080, 1920}, 0, 1.5f}, Case{{1080, 1920}, 1, 1.5f}, Case{{1440, 1920}, 0, 2.f},
                   Case{{1440, 1920}, 1, 1.5f}, Case{{1920, 1080}, 0.5f, std::sqrt((1920 / 720.f) * (1080 / 1280.f))}}) {
        s->matchWidthOrHeight = c.match;
        ui::setScreenSize(c.screen);
        // Read straight after the resize with no step between, so the factor has to be up to date
        // on request.
        EXPECT_NEAR(cv->getComponent<Canvas>()->scaleFactor(), c.factor, 1e-4f);
        // The rect is in canvas units: 1440 pixels at factor 2 are 720. The screen rect below
        // stays in pixels and covers the full screen in each case.
        Rect r = cv->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.screen.x / c.factor, 1e-2f);
        EXPECT_NEAR(r.height, c.screen.y / c.factor, 1e-2f);
        EXPECT_EQ(ui::screenRect(*cv->rectTransform()), (Rect{0, 0, c.screen.x, c.screen.y}));
    }
}

TEST_F(UiTest, RefittingCanvasesEveryFrameLeavesHasChangedAlone) {
    GameObject* cv = canvas("C");
    GameObject* b = box("B", cv, {0, 0}, {10, 10});
    h.step();
    b->transform().setHasChanged(false);
    h.step(2);
    EXPECT_FALSE(b->transform().hasChanged());
    ui::setScreenSize({720, 1280});
    // A real resize moves the canvas centre from (540, 960) to (360, 640) and the box with it, so
    // here the flag must be set.
    EXPECT_TRUE(b->transform().hasChanged());
}

TEST_F(UiTest, DumpListsNamesActiveRectsTextsAndInteractable) {
    GameObject* cv = canvas("Root");
    Button* b = button("Ok", cv, {0, 0}, {200, 100});
    GameObject* label = box("Label", &b->gameObject(), {0, 0}, {200, 100});
    label->addComponent<Text>()->text = "OK";
    b->setInteractable(false);
    box("Hidden", cv, {0, 0}, {10, 10})->setActive(false);
    // Rects are printed as left, bottom, width and height in pixels: the button centred at (540,
    // 960) starts at 540 - 100 = 440 and 960 - 50 = 910. Each level is indented by two spaces.
    EXPECT_EQ(ui::dump(*cv),
              "Root (0 0 1080 1920)\n"
              "  Ok (440 910 200 100) interactable=0\n"
              "    Label (440 910 200 100) \"OK\"\n"
              "  Hidden [inactive] (535 955 10 10)\n");
    EXPECT_TRUE(ui::visible(*label));
    // The text is found in the button's child, as the button has none itself.
    EXPECT_EQ(ui::textOf(b->gameObject()), "OK");
    EXPECT_FALSE(ui::visible(*ui::findPath("Root/Hidden")));
}

} // namespace
} // namespace uitest
