// What an unchanged frame skips, and that it still notices every change: layouts rebuild when their
// inputs change, the pointer raycasts after it or the hierarchy moved, and the UI's registries follow
// enable, disable and destroy.
#include "UiFixture.h"

#include "engine/anim/scene/AnimationClip.h"
#include "engine/core/Screen.h"
#include "engine/data/Context.h"
#include "engine/data/Json.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace uitest {
namespace {

struct FrameCostTest : UiTest {
    GameObject* cv = canvas("C");
};

// Where the layout put each child of a panel.
std::vector<std::pair<vec2, vec2>> placement(GameObject* panel) {
    std::vector<std::pair<vec2, vec2>> out;
    for (Transform* c : panel->transform().children()) {
        auto* rt = c->gameObject().rectTransform();
        out.emplace_back(rt->anchoredPosition, rt->sizeDelta);
    }
    return out;
}

TEST_F(FrameCostTest, LayoutRebuildsOnceAfterEachChangeOfItsInputsAndNotWhenIdle) {
    GameObject* panel = box("Panel", cv, {0, 0}, {400, 600});
    auto* group = panel->addComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    GameObject* a = box("A", panel, {0, 0}, {100, 50});
    auto* aSize = a->addComponent<LayoutElement>();
    aSize->preferredHeight = 50;
    GameObject* b = box("B", panel, {0, 0}, {100, 50});
    auto* label = b->addComponent<Text>();
    label->text = "one line";
    label->fontSize = 20;
    box("C", panel, {0, 0}, {100, 50})->addComponent<LayoutElement>()->preferredHeight = 30;
    GameObject* nested = box("Nested", panel, {0, 0}, {100, 50});
    auto* nestedGroup = nested->addComponent<VerticalLayoutGroup>();
    box("Deep", nested, {0, 0}, {100, 50})->addComponent<LayoutElement>()->preferredHeight = 90;
    GameObject* outer = box("Outer", cv, {0, 0}, {400, 100});
    outer->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    outer->addComponent<VerticalLayoutGroup>();
    GameObject* inner = box("Inner", outer, {0, 0}, {400, 100});
    auto* innerSize = inner->addComponent<LayoutElement>();
    innerSize->preferredHeight = 100;
    Sprite coin;
    coin.rect = {0, 0, 64, 32};
    auto gem = std::make_unique<Sprite>();
    gem->rect = {0, 0, 32, 32};
    auto* icon = box("Icon", panel, {0, 0}, {50, 50})->addComponent<Image>();
    auto* grid = box("Grid", cv, {0, 0}, {300, 300})->addComponent<GridLayoutGroup>();
    box("Cell", &grid->gameObject(), {0, 0}, {10, 10});
    auto* fitter = outer->getComponent<ContentSizeFitter>();
    auto font = std::make_unique<Font>();
    // A clip of one curve on A, held at one value, as the animation step samples it.
    auto clipWrites = [&](const char* property, float value) {
        AnimationClip clip;
        clip.curves.push_back({"", "RectTransform", property, {}});
        clip.curves.back().curve.keys = {{0, value, 0, 0}};
        clip.sample(*a, 0);
    };
    auto fromData = [](Object* o, const char* type, data::Json j) {
        auto& t = *data::TypeRegistry::instance().find(type);
        data::ReadContext ctx;
        ctx.readFields(t, t.fromObject(o), j);
        ctx.finish();
    };
    // More marked writes than the list keeps: the ones after them are lost.
    std::vector<marks::Marked<int>> filler(marks::Writes::cap);
    h.step(2);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"a layout element's size", [&] { aSize->preferredHeight = 80; }},
        {"its smallest width", [&] { aSize->minWidth = 30; }},
        {"its smallest height", [&] { aSize->minHeight = 60; }},
        {"its flexible height", [&] { aSize->flexibleHeight = 2; }},
        {"its priority", [&] { aSize->layoutPriority = 3; }},
        {"its ignoring the layout", [&] { aSize->ignoreLayout = true; }},
        {"its taking part again", [&] { aSize->ignoreLayout = false; }},
        {"a child's pivot", [&] { a->rectTransform()->pivot = {0, 1}; }},
        {"a child's anchors pulled apart", [&] { a->rectTransform()->anchorMax = {1, 1}; }},
        {"a child's text", [&] { label->text = "two\nlines"; }},
        {"a child's text given a font", [&] { label->font = font.get(); }},
        // Its handle stays as it was: only what it names has gone.
        {"that font gone", [&] { font.reset(); }},
        {"a child's rect written by game code", [&] { a->rectTransform()->sizeDelta = {5, 5}; }},
        {"the group's spacing", [&] { group->spacing = 12; }},
        {"the group's padding", [&] { group->padding.top = 9; }},
        {"a child added", [&] { box("D", panel, {0, 0}, {10, 10})->addComponent<LayoutElement>()->preferredHeight = 40; }},
        {"a child's layout element disabled", [&] { aSize->setEnabled(false); }},
        {"a child deactivated", [&] { a->setActive(false); }},
        {"the child activated again", [&] { a->setActive(true); }},
        {"a child moved to the front", [&] { b->transform().setSiblingIndex(0); }},
        {"a child given a text", [&] { box("E", panel, {0, 0}, {100, 10})->addComponent<Text>()->text = "x"; }},
        {"a child's own group turned off", [&] { nestedGroup->setEnabled(false); }},
        {"a child moved out of the panel", [&] { nested->transform().setParent(&cv->transform(), false); }},
        {"a child destroyed", [&] { world().destroy(b); }},
        {"the panel resized", [&] { panel->rectTransform()->sizeDelta = {300, 600}; }},
        {"a nested element, seen by the fitter", [&] { innerSize->preferredHeight = 250; }},
        {"a child's image given a sprite", [&] { icon->sprite = &coin; }},
        {"that sprite resized in place", [&] { coin.rect = {0, 0, 64, 48}; }},
        {"a child's image given another sprite", [&] { icon->sprite = gem.get(); }},
        // The image keeps its handle: only what it names has gone.
        {"that sprite gone", [&] { gem.reset(); }},
        {"a child's position written by game code", [&] { a->rectTransform()->anchoredPosition = {7, 7}; }},
        {"a child's position channel", [&] { a->rectTransform()->anchoredPosition.y += 3; }},
        {"a child's position by a clip", [&] { clipWrites("anchoredPosition.x", 12); }},
        {"a layout element's size from data", [&] { fromData(innerSize, "LayoutElement", {{"minHeight", 65}}); }},
        {"the group's padding from data", [&] { fromData(group, "VerticalLayoutGroup", {{"padding", {{"left", 4}}}}); }},
        {"the group's alignment", [&] { group->childAlignment = TextAnchor::MiddleCenter; }},
        {"the group's child control", [&] { group->childControlWidth = false; }},
        {"an element's size written once the writes were lost",
         [&] {
             for (auto& f : filler) f += 1;
             innerSize->flexibleHeight = 3;
         }},
        {"a grid's spacing channel", [&] { grid->spacing.x = 6; }},
        {"the fitter's other axis", [&] { fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"a grid's cells", [&] { grid->cellSize = {40, 60}; }},
        {"a grid's constraint", [&] { grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        int before = ui::system().layoutRebuilds;
        c.apply();
        h.step();
        EXPECT_EQ(ui::system().layoutRebuilds, before + 1);
        // The frame's rebuild left nothing for a fresh one to change.
        auto framed = placement(panel);
        float outerHeight = outer->rectTransform()->sizeDelta.y;
        layout::forceRebuildImmediate(*cv->rectTransform());
        EXPECT_EQ(placement(panel), framed);
        EXPECT_FLOAT_EQ(outer->rectTransform()->sizeDelta.y, outerHeight);
        h.step(3);
        EXPECT_EQ(ui::system().layoutRebuilds, before + 1) << "rebuilt again with nothing changed";
    }
    EXPECT_FLOAT_EQ(outer->rectTransform()->sizeDelta.y, 250);
}

struct IdleFrame : FrameCostTest {};

// A hierarchy change that no layout reads lays nothing out again; a layout under a canvas switched off is
// laid out the frame the canvas comes on, whether or not its own inputs changed meanwhile.
TEST_F(IdleFrame, AHierarchyChangeLaysOutOnlyTheLayoutsThatReadIt) {
    GameObject* panel = box("Panel", cv, {0, 0}, {400, 600});
    panel->addComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    auto* aSize = box("A", panel, {0, 0}, {100, 50})->addComponent<LayoutElement>();
    aSize->preferredHeight = 70;
    GameObject* aside = box("Aside", cv, {300, 0}, {50, 50});
    auto* asideImage = aside->addComponent<Image>();
    h.step(2);
    const auto laid = placement(panel);
    const int before = ui::system().layoutRebuilds;
    const std::function<void()> unread[] = {
        [&] { asideImage->setEnabled(false); },
        [&] { aside->setActive(false); },
        [&] { box("Marker", cv, {0, 0}, {20, 20})->addComponent<Text>()->text = "+5"; },
        [&] { world().destroy(aside); },
    };
    for (const auto& change : unread) {
        change();
        h.step();
        EXPECT_EQ(ui::system().layoutRebuilds, before);
        EXPECT_EQ(placement(panel), laid);
    }

    // An icon's native size (its preferred size) reads the root canvas's scaler: a scaler added to the canvas,
    // or the list moved whole under another, changes no input of the list's own, yet lays it out again.
    {
        GameObject* plain = canvas("Plain");
        GameObject* dense = canvas("Dense");
        dense->addComponent<CanvasScaler>()->referencePixelsPerUnit = 50;
        Sprite coin;
        coin.rect = {0, 0, 64, 32};
        GameObject* list = box("Icons", plain, {0, 0}, {400, 600});
        auto* icons = list->addComponent<VerticalLayoutGroup>();
        icons->childForceExpandHeight = false;
        icons->childControlHeight = true;
        RectTransform* icon = box("Icon", list, {0, 0}, {50, 50})->rectTransform();
        icon->gameObject().addComponent<Image>()->sprite = &coin;
        h.step(2);
        EXPECT_FLOAT_EQ(icon->sizeDelta.y, 32);
        const std::pair<std::function<void()>, float> moves[] = {
            // Not live while activation is held, so no tree version moves; the native size reads it all the same.
            {[&] {
                 world().holdActivation(true);
                 plain->addComponent<CanvasScaler>()->referencePixelsPerUnit = 200;
                 world().holdActivation(false);
             },
             64},
            {[&] { list->transform().setParent(&dense->transform(), false); }, 16},
        };
        for (const auto& [move, height] : moves) {
            const int was = ui::system().layoutRebuilds;
            move();
            h.step();
            EXPECT_EQ(ui::system().layoutRebuilds, was + 1);
            EXPECT_FLOAT_EQ(icon->sizeDelta.y, height);
        }
        world().destroy(list);
        h.step();
    }

    for (bool changedMeanwhile : {false, true}) {
        SCOPED_TRACE(changedMeanwhile ? "inputs changed while off" : "inputs unchanged");
        GameObject* off = canvas(changedMeanwhile ? "Off2" : "Off1");
        auto* offCanvas = off->getComponent<Canvas>();
        offCanvas->setEnabled(false);
        GameObject* list = box("List", off, {0, 0}, {400, 600});
        list->addComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        auto* first = box("First", list, {0, 0}, {100, 50})->addComponent<LayoutElement>();
        first->preferredHeight = 40;
        box("Second", list, {0, 0}, {100, 50})->addComponent<LayoutElement>()->preferredHeight = 60;
        h.step(2);
        const auto unlaid = placement(list);
        if (changedMeanwhile) {
            // The other canvas lays out in the same frame: the list off the live canvases must not keep
            // what it read then.
            first->preferredHeight = 45;
            aSize->preferredHeight += 5;
            h.step();
            EXPECT_EQ(placement(list), unlaid) << "laid out with no live canvas over it";
        }
        const int was = ui::system().layoutRebuilds;
        offCanvas->setEnabled(true);
        h.step();
        EXPECT_EQ(ui::system().layoutRebuilds, was + 1);
        EXPECT_NE(placement(list), unlaid);
        const auto framed = placement(list);
        layout::forceRebuildImmediate(*off->rectTransform());
        EXPECT_EQ(placement(list), framed);
    }
}

// A laid-out list whose canvas goes off lays out again the frame the canvas comes back on, though neither its
// inputs nor anything else under a live canvas changed in between.
TEST_F(IdleFrame, ALayoutWhoseCanvasWentOffAndOnLaysOutAgain) {
    GameObject* panel = box("Panel", cv, {0, 0}, {400, 600});
    panel->addComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    box("A", panel, {0, 0}, {100, 50})->addComponent<LayoutElement>()->preferredHeight = 70;
    auto* canvasOfPanel = cv->getComponent<Canvas>();
    h.step(2);
    canvasOfPanel->setEnabled(false);
    h.step(2);
    const int was = ui::system().layoutRebuilds;
    canvasOfPanel->setEnabled(true);
    h.step();
    EXPECT_EQ(ui::system().layoutRebuilds, was + 1);
}

// A layout's own rect stretched over its parent changes size with the parent, though none of its fields does;
// its children stretched in turn change with it.
TEST_F(IdleFrame, ALayoutFollowsItsOwnSizeSetFromAbove) {
    GameObject* holder = box("Holder", cv, {0, 0}, {400, 600});
    GameObject* panel = box("Panel", holder, {0, 0}, {0, 0});
    panel->rectTransform()->stretch();
    auto* group = panel->addComponent<HorizontalLayoutGroup>();
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::MiddleRight;
    GameObject* bar = box("Bar", panel, {0, 0}, {0, 0});
    bar->rectTransform()->anchorMin = {0, 0};
    bar->rectTransform()->anchorMax = {0, 1};
    bar->rectTransform()->sizeDelta = {50, -20};
    h.step(2);
    const std::function<void()> changes[] = {
        [&] { holder->rectTransform()->sizeDelta = {500, 600}; },
        [&] { holder->rectTransform()->sizeDelta = {500, 700}; },
        [&] { ui::setScreenSize({1440, 1920}), holder->rectTransform()->anchorMin = {0, 0}; },
    };
    for (const auto& change : changes) {
        const int before = ui::system().layoutRebuilds;
        const auto was = placement(panel);
        change();
        h.step();
        EXPECT_EQ(ui::system().layoutRebuilds, before + 1);
        const auto framed = placement(panel);
        EXPECT_NE(framed, was);
        layout::forceRebuildImmediate(*cv->rectTransform());
        EXPECT_EQ(placement(panel), framed);
    }
}

// Group flags and canvas sorting are read only after a write changed one of them: each way of writing them,
// in code or from data, and each of them, shows in the frame it happens.
TEST_F(IdleFrame, GroupFlagsAndSortingFollowEachWayTheyAreWritten) {
    GameObject* panel = box("Panel", cv, {0, 0}, {600, 600});
    auto* outer = panel->addComponent<CanvasGroup>();
    GameObject* inside = box("Inside", panel, {0, 0}, {600, 600});
    auto* inner = inside->addComponent<CanvasGroup>();
    Button* ok = button("Ok", inside);
    auto* image = ok->gameObject().getComponent<Image>();
    auto& groupType = *data::TypeRegistry::instance().find("CanvasGroup");
    auto fromData = [&](CanvasGroup* g, const char* field, bool value) {
        data::ReadContext ctx;
        ctx.readFields(groupType, groupType.fromObject(g), data::Json{{field, value}});
        ctx.finish();
    };
    h.step(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool disabled;
    };
    const Case cases[] = {
        {"the outer group off", [&] { outer->interactable = false; }, true},
        {"the inner group ignoring its parents", [&] { inner->ignoreParentGroups = true; }, false},
        {"that read from data", [&] { fromData(inner, "ignoreParentGroups", false); }, true},
        {"the outer group on, from data", [&] { fromData(outer, "interactable", true); }, false},
        {"the inner group off, from data", [&] { fromData(inner, "interactable", false); }, true},
        {"the inner group on", [&] { inner->interactable = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        h.step();
        EXPECT_EQ(image->tintColor, c.disabled ? ok->colors.disabled : ok->colors.normal);
    }
    // A flag no selectable reads still moves the groups' count the frame it changes.
    for (bool blocks : {false, true}) {
        const std::uint64_t before = ui::refreshGroups();
        h.step();
        EXPECT_EQ(ui::refreshGroups(), before);
        inner->blocksRaycasts = blocks;
        EXPECT_NE(ui::refreshGroups(), before);
    }

    // The pointer at rest over two canvases' buttons sees the one on top as the sorting changes.
    GameObject* top = canvas("Top", 1);
    Button* upper = button("Upper", top);
    GameObject* nested = box("Nested", cv, {0, 0}, {600, 600});
    auto* nestedCanvas = nested->addComponent<Canvas>();
    nested->addComponent<GraphicRaycaster>();
    nestedCanvas->sortingOrder = -5;
    Button* deep = button("Deep", nested);
    auto& canvasType = *data::TypeRegistry::instance().find("Canvas");
    inputSystem().testDriver()->mouseMove(center());
    h.step();
    auto under = [] { return EventSystem::current().pointer(-1)->currentRaycast.gameObject; };
    EXPECT_EQ(under(), &upper->gameObject());
    const std::pair<std::function<void()>, GameObject*> sorts[] = {
        {[&] { cv->getComponent<Canvas>()->sortingOrder = 2; }, &deep->gameObject()},
        {[&] { nestedCanvas->overrideSorting = true; }, &ok->gameObject()},
        {[&] { top->getComponent<Canvas>()->sortingOrder = 3; }, &upper->gameObject()},
        {[&] {
             data::ReadContext ctx;
             ctx.readFields(canvasType, canvasType.fromObject(nestedCanvas), data::Json{{"sortingOrder", 9}});
             ctx.finish();
         },
         &deep->gameObject()},
        {[&] { nestedCanvas->overrideSorting = false; }, &upper->gameObject()},
    };
    for (const auto& [sort, expected] : sorts) {
        sort();
        h.step();
        EXPECT_EQ(under(), expected);
    }
}

// Each input of a text, its rect's size whichever way it is set among them, recomputes its mesh in the frame
// it changes, once, to what a forced recompute gives; nothing recomputes it while idle.
TEST_F(IdleFrame, ATextFollowsEachOfItsInputsInTheFrameItChanges) {
    GameObject* frame = box("Frame", cv, {0, 0}, {600, 200});
    GameObject* label = box("Label", frame, {0, 0}, {300, 100});
    auto* text = label->addComponent<Text>();
    text->text = "Rent due at noon";
    text->fontSize = 30;
    RectTransform* rt = label->rectTransform();
    RectTransform* parent = frame->rectTransform();
    RectTransform* wide = box("Wide", cv, {0, 0}, {900, 300})->rectTransform();
    auto font = std::make_unique<Font>();
    h.step(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the string", [&] { text->text = "Rent due at one"; }},
        {"one letter of it, in place", [&] { text->text[0] = 'r'; }},
        {"a string too long to keep inline", [&] { text->text = "Rent due at noon, and the water bill with it"; }},
        {"one letter of that, in place", [&] { text->text[5] = 'D'; }},
        {"rich text off", [&] { text->richText = false; }},
        {"the font size", [&] { text->fontSize = 24; }},
        {"auto size on", [&] { text->autoSize = true; }},
        {"the smallest auto size", [&] { text->fontSizeMin = 26; }},
        {"the largest auto size", [&] { text->fontSizeMax = 28; }},
        {"wrapping off", [&] { text->wrap = false; }},
        {"the visible count", [&] { text->maxVisibleCharacters = 4; }},
        {"the alignment", [&] { text->alignment = TextAlign::Center; }},
        {"the colour", [&] { text->color = {1, 0, 0, 1}; }},
        {"a font", [&] { text->font = font.get(); }},
        // Its handle stays as it was: only what it names has changed.
        {"that font gone", [&] { font.reset(); }},
        {"its own size, anchors meeting", [&] { rt->sizeDelta = {200, 100}; }},
        {"its pivot", [&] { rt->pivot = {0, 1}; }},
        {"its anchors pulled apart", [&] { rt->anchorMax = {0.8f, 0.5f}; }},
        {"the parent resized, anchors apart", [&] { parent->sizeDelta = {700, 200}; }},
        {"moved under a wider parent, anchors apart", [&] { rt->setParent(wide, false); }},
        {"that parent's anchors pulled apart too", [&] { wide->anchorMin = {0, 0}, wide->anchorMax = {1, 1}; }},
        {"the screen resized, anchors apart up to the canvas", [&] { ui::setScreenSize({1440, 1920}); }},
        {"its anchors meeting again", [&] { rt->anchorMin = rt->anchorMax; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::uint64_t before = text->meshVersion();
        c.apply();
        // The layout step's own check sees it: the draw lists re-read only the texts whose nodes moved.
        EXPECT_FALSE(layout::rebuildAll());
        EXPECT_EQ(text->meshVersion(), before + 1);
        h.step();
        EXPECT_EQ(text->meshVersion(), before + 1);
        std::vector<std::pair<vec2, bool>> framed;
        for (auto& ch : text->textInfo().characters) framed.emplace_back(ch.bottomLeft, ch.visible);
        const vec2 size = text->textInfo().size;
        text->forceMeshUpdate();
        std::vector<std::pair<vec2, bool>> fresh;
        for (auto& ch : text->textInfo().characters) fresh.emplace_back(ch.bottomLeft, ch.visible);
        EXPECT_EQ(framed, fresh);
        EXPECT_EQ(text->textInfo().size, size);
        const std::uint64_t settled = text->meshVersion();
        h.step(3);
        EXPECT_EQ(text->meshVersion(), settled) << "recomputed with nothing changed";
    }
    // Fields the mesh does not read, lying beside those it does, recompute nothing.
    const std::uint64_t settled = text->meshVersion();
    text->tintColor = {0.5f, 0.5f, 0.5f, 1};
    text->overflow = true;
    rt->anchoredPosition += vec2(5, 0);
    h.step(2);
    EXPECT_EQ(text->meshVersion(), settled);
}

// A short label with its anchors meeting, the common case, whose check takes a path of its own: each input
// still recomputes it in the frame it changes.
TEST_F(IdleFrame, AShortLabelFollowsEachOfItsInputs) {
    RectTransform* rt = box("Label", cv, {0, 0}, {300, 100})->rectTransform();
    auto* text = rt->gameObject().addComponent<Text>();
    text->text = "Rent 120";
    auto font = std::make_unique<Font>();
    h.step(2);
    const std::function<void()> changes[] = {
        [&] { text->text[5] = '3'; },
        [&] { text->color = {0, 1, 0, 1}; },
        [&] { text->fontSize = 20; },
        [&] { text->wrap = false; },
        [&] { text->font = font.get(); },
        [&] { font.reset(); },
        [&] { rt->sizeDelta = {200, 100}; },
        [&] { rt->sizeDelta.y = 60; },
        [&] { rt->pivot = {0, 1}; },
        [&] { rt->anchorMin = {0.4f, 0.5f}; },
        [&] { rt->anchorMin = rt->anchorMax; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        const std::uint64_t before = text->meshVersion();
        changes[i]();
        EXPECT_FALSE(layout::rebuildAll());
        EXPECT_EQ(text->meshVersion(), before + 1);
        h.step(2);
        EXPECT_EQ(text->meshVersion(), before + 1);
    }
}

// The check compares only the texts written since it last looked, so every way of writing what a mesh
// reads must reach it: a channel, a compound write, a letter in place, the data, an animation clip, a rect
// above it, a parent moved. A write elsewhere, or one that changes nothing, recomputes nothing.
TEST_F(IdleFrame, ATextFollowsEveryWayItsInputsAreWritten) {
    GameObject* outer = box("Outer", cv, {0, 0}, {800, 400});
    GameObject* frame = box("Frame", outer, {0, 0}, {600, 200});
    GameObject* label = box("Label", frame, {0, 0}, {300, 100});
    auto* text = label->addComponent<Text>();
    text->text = "Rent due";
    RectTransform* rt = label->rectTransform();
    RectTransform* frameRect = frame->rectTransform();
    RectTransform* outerRect = outer->rectTransform();
    RectTransform* other = box("Other", cv, {0, 0}, {500, 500})->rectTransform();
    auto* bystander = box("Bystander", cv, {0, 0}, {100, 100})->addComponent<Text>();
    // A clip of one curve, held at one value, as the animation step samples it.
    auto clipWrites = [&](const char* component, const char* property, float value) {
        AnimationClip clip;
        clip.curves.push_back({"", component, property, {}});
        clip.curves.back().curve.keys = {{0, value, 0, 0}};
        clip.sample(*label, 0);
    };
    auto& textType = *data::TypeRegistry::instance().find("Text");
    auto fromData = [&](data::Json j) {
        data::ReadContext ctx;
        ctx.readFields(textType, textType.fromObject(text), j);
        ctx.finish();
    };
    h.step(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool recomputes;
    };
    const Case cases[] = {
        {"one colour channel", [&] { text->color.a = 0.5f; }, true},
        {"a compound write to a channel", [&] { text->color.g *= 0.5f; }, true},
        {"one size channel", [&] { rt->sizeDelta.x = 250; }, true},
        {"a compound write to the size", [&] { rt->sizeDelta += vec2(10, 0); }, true},
        {"a size channel by index", [&] { rt->sizeDelta[1] = 90; }, true},
        {"a compound write to the font size", [&] { text->fontSize += 2; }, true},
        {"an append", [&] { text->text += "!"; }, true},
        {"a letter in place", [&] { text->text[0] = 'r'; }, true},
        {"the same letter again", [&] { text->text[0] = 'r'; }, false},
        {"the font size from data", [&] { fromData({{"fontSize", 20}}); }, true},
        {"the string and colour from data", [&] { fromData({{"text", "Rent paid"}, {"color", {0, 1, 0, 1}}}); }, true},
        {"the same from data again", [&] { fromData({{"text", "Rent paid"}, {"color", {0, 1, 0, 1}}}); }, false},
        {"a clip's colour channel", [&] { clipWrites("Text", "color.b", 0.25f); }, true},
        {"a clip's size channel", [&] { clipWrites("RectTransform", "sizeDelta.y", 80); }, true},
        {"its anchors pulled apart", [&] { rt->anchorMin = {0.2f, 0.5f}; }, true},
        {"the parent resized by a channel", [&] { frameRect->sizeDelta.x = 650; }, true},
        // Read by the check, but the mesh does not follow it.
        {"the parent's pivot", [&] { frameRect->pivot.y = 0; }, false},
        {"the parent's anchors apart", [&] { frameRect->anchorMax = {0.9f, 0.5f}; }, true},
        {"the grandparent resized", [&] { outerRect->sizeDelta = {900, 400}; }, true},
        {"the parent moved under another rect", [&] { frameRect->setParent(other, false); }, true},
        {"the old grandparent resized", [&] { outerRect->sizeDelta = {700, 400}; }, false},
        {"the new grandparent resized", [&] { other->sizeDelta.x = 450; }, true},
        {"another text's string", [&] { bystander->text = "Water"; }, false},
        {"another rect's size", [&] { outerRect->sizeDelta.y = 300; }, false},
        {"the parent's position", [&] { frameRect->anchoredPosition = {30, 0}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::uint64_t before = text->meshVersion();
        c.apply();
        layout::rebuildAll();
        EXPECT_EQ(text->meshVersion(), before + (c.recomputes ? 1 : 0));
        text->forceMeshUpdate();
        const std::uint64_t settled = text->meshVersion();
        h.step(2);
        EXPECT_EQ(text->meshVersion(), settled) << "recomputed with nothing changed";
    }
}

// A mesh's listener may write other texts: one after it in the registry is seen in the same frame, one
// before it in the next, as a frame that compared every text would see them.
TEST_F(IdleFrame, TextsWrittenByAMeshListenerAreSeen) {
    auto* before = box("Before", cv, {0, 0}, {300, 100})->addComponent<Text>();
    auto* source = box("Source", cv, {0, 0}, {300, 100})->addComponent<Text>();
    auto* after = box("After", cv, {0, 0}, {300, 100})->addComponent<Text>();
    h.step(2);
    source->meshChanged.add([&](Text& t) {
        before->text = t.text + " before";
        after->text = t.text + " after";
    });
    source->text = "Rent";
    const std::uint64_t b = before->meshVersion(), a = after->meshVersion();
    layout::rebuildAll();
    EXPECT_EQ(after->meshVersion(), a + 1);
    EXPECT_EQ(before->meshVersion(), b);
    layout::rebuildAll();
    EXPECT_EQ(before->meshVersion(), b + 1);
    EXPECT_EQ(before->text, "Rent before");
    EXPECT_EQ(after->text, "Rent after");
}

// The check resolves a text's rects again only for the hierarchy changes that can reach them: under a live
// canvas every move there, and for a text under none, or under a canvas switched off, any change at all.
// Each text here reads its parent's size (anchors apart), so a new parent of another size recomputes it.
TEST_F(IdleFrame, ATextFollowsItsRectsMovingUnderACanvasOrOutsideOne) {
    auto labelIn = [&](GameObject* parent, const char* name) {
        RectTransform* rt = box(name, parent, {0, 0}, {0, 0})->rectTransform();
        rt->anchorMin = {0, 0}, rt->anchorMax = {1, 1};
        auto* t = rt->gameObject().addComponent<Text>();
        t->text = "Rent due";
        return t;
    };
    GameObject* frame = box("Frame", cv, {0, 0}, {600, 200});
    GameObject* wide = box("Wide", cv, {0, 0}, {900, 300});
    Text* inCanvas = labelIn(frame, "InCanvas");
    // Rects at the top of the scene, under no canvas.
    GameObject* loose = world().createUiObject("Loose");
    loose->rectTransform()->sizeDelta = {500, 120};
    GameObject* looseWide = world().createUiObject("LooseWide");
    looseWide->rectTransform()->sizeDelta = {800, 240};
    // Its size follows its parent's.
    GameObject* looseFrame = box("LooseFrame", loose, {0, 0}, {-100, -20});
    looseFrame->rectTransform()->anchorMin = {0, 0}, looseFrame->rectTransform()->anchorMax = {1, 1};
    Text* outside = labelIn(looseFrame, "Outside");
    // A canvas whose component is off: its texts stay live, but it is not one of the live canvases.
    GameObject* off = canvas("Off");
    GameObject* offFrame = box("OffFrame", off, {0, 0}, {300, 90});
    GameObject* offWide = box("OffWide", off, {0, 0}, {700, 210});
    Text* underOff = labelIn(offFrame, "UnderOff");
    off->getComponent<Canvas>()->setEnabled(false);
    GameObject* elsewhere = world().createObject("Elsewhere");
    h.step(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
        Text* recomputed;   // null: none
    };
    auto rect = [](Text* t) { return t->gameObject().rectTransform(); };
    const Case cases[] = {
        {"a plain object elsewhere moved", [&] { elsewhere->transform().setParent(&loose->transform(), false); }, nullptr},
        {"a text under no canvas given another parent", [&] { rect(outside)->setParent(&looseWide->transform(), false); }, outside},
        {"then given back its first parent", [&] { rect(outside)->setParent(&looseFrame->transform(), false); }, outside},
        {"the rect above it moved under another", [&] { looseFrame->transform().setParent(&looseWide->transform(), false); }, outside},
        // From here on only a canvas switched off leaves texts under no live canvas.
        {"the text under no canvas switched off", [&] { outside->setEnabled(false); }, nullptr},
        {"a text under a canvas switched off given another parent", [&] { rect(underOff)->setParent(&offWide->transform(), false); }, underOff},
        {"a text moved out of its canvas", [&] { rect(inCanvas)->setParent(&loose->transform(), false); }, inCanvas},
        {"then moved again outside", [&] { rect(inCanvas)->setParent(&looseWide->transform(), false); }, inCanvas},
        {"then moved back into the canvas", [&] { rect(inCanvas)->setParent(&wide->transform(), false); }, inCanvas},
        {"its canvas switched off", [&] { cv->getComponent<Canvas>()->setEnabled(false); }, nullptr},
        {"then its parent moved", [&] { rect(inCanvas)->setParent(&frame->transform(), false); }, inCanvas},
        {"its canvas on again", [&] { cv->getComponent<Canvas>()->setEnabled(true); }, nullptr},
        {"then its parent moved", [&] { rect(inCanvas)->setParent(&wide->transform(), false); }, inCanvas},
    };
    Text* texts[] = {inCanvas, outside, underOff};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::uint64_t before[3];
        for (int i = 0; i < 3; ++i) before[i] = texts[i]->meshVersion();
        c.apply();
        layout::rebuildAll();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i]->meshVersion(), before[i] + (texts[i] == c.recomputed ? 1 : 0))
                << texts[i]->gameObject().name;
        // Each mesh as a forced recompute gives it.
        for (Text* t : texts) {
            auto corners = [t] {
                std::vector<vec2> out;
                for (auto& ch : t->textInfo().characters) out.push_back(ch.bottomLeft);
                return out;
            };
            const std::vector<vec2> framed = corners();
            t->forceMeshUpdate();
            EXPECT_EQ(corners(), framed) << t->gameObject().name;
        }
        h.step(2);
    }
}

// After texts come, go or move, a write to a rect above a text still reaches that text's check in the
// frame of the write, whatever place in the registry the text has now.
TEST_F(IdleFrame, AWriteAboveATextReachesItAfterTextsCameWentOrMoved) {
    // A label that fills its frame, so the frame's size is its rect's.
    auto framed = [&](const char* name, GameObject* parent) {
        GameObject* frame = box(name, parent, {0, 0}, {400, 100});
        RectTransform* rt = box("Label", frame, {0, 0}, {0, 0})->rectTransform();
        rt->anchorMin = {0, 0}, rt->anchorMax = {1, 1};
        auto* t = rt->gameObject().addComponent<Text>();
        t->text = "Rent due on the first";
        return t;
    };
    Text* a = framed("A", cv);
    Text* b = framed("B", cv);
    Text* c = framed("C", cv);
    GameObject* wide = box("Wide", cv, {0, 0}, {700, 100});
    Text* d = nullptr;
    h.step(2);
    auto frameOf = [](Text* t) { return t->gameObject().transform().parent()->gameObject().rectTransform(); };
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<Text*()> written;   // the text whose rect above is written after the change settled
    };
    const Case cases[] = {
        {"an earlier text left", [&] { b->setEnabled(false); }, [&] { return c; }},
        {"a text joined", [&] { d = framed("D", cv); }, [&] { return d; }},
        {"the text that left came back", [&] { b->setEnabled(true); }, [&] { return b; }},
        {"a text moved under another rect", [&] { a->gameObject().transform().setParent(&wide->transform(), false); },
         [&] { return a; }},
        {"an earlier text's object destroyed", [&] { world().destroyImmediate(&c->gameObject()); }, [&] { return d; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        h.step(2);
        Text* t = k.written();
        const std::uint64_t before = t->meshVersion();
        RectTransform* above = frameOf(t);
        above->sizeDelta = vec2(above->sizeDelta) + vec2(-150, 0);
        layout::rebuildAll();
        EXPECT_EQ(t->meshVersion(), before + 1);
        const float width = t->textInfo().size.x;
        t->forceMeshUpdate();
        EXPECT_EQ(t->textInfo().size.x, width);
    }
}

// Counts the raycasts that reach its object.
struct CountingFilter : Behaviour, RaycastFilter {
    mutable int tests = 0;
    bool isRaycastLocationValid(vec2, const Object*) const override {
        ++tests;
        return true;
    }
};

struct Hover : Behaviour, PointerEnterHandler {
    int enters = 0;
    void onPointerEnter(PointerEventData&) override { ++enters; }
};

TEST_F(FrameCostTest, PointerRaycastsOnlyAfterItOrTheHierarchyMoved) {
    Button* lower = button("Lower", cv);
    auto* filter = lower->gameObject().addComponent<CountingFilter>();
    auto* lowerHover = lower->gameObject().addComponent<Hover>();
    GameObject* top = canvas("Top", 1);
    Button* upper = button("Upper", top);
    auto* d = inputSystem().testDriver();
    d->mouseMove(center());
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, &upper->gameObject());

    // The top button hides the lower one, so the filter is not reached until it is gone.
    GameObject* other = box("Elsewhere", cv, {400, 800}, {10, 10});
    other->addComponent<Image>();
    h.step(3);
    EXPECT_EQ(filter->tests, 0);
    world().destroy(&upper->gameObject());
    h.step();
    EXPECT_EQ(filter->tests, 1);
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, &lower->gameObject());
    EXPECT_EQ(lowerHover->enters, 1);

    h.step(5);
    EXPECT_EQ(filter->tests, 1) << "raycast with the pointer at rest";
    d->mouseMove(center() + vec2(3, 0));
    h.step();
    EXPECT_EQ(filter->tests, 2);
    other->setActive(false);
    h.step(2);
    EXPECT_EQ(filter->tests, 3);
    EXPECT_EQ(lowerHover->enters, 1);
    // A change of sorting alone, no hierarchy change: the draw order follows it.
    GameObject* cover = canvas("Cover", -1);
    button("Cover button", cover);
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, &lower->gameObject());
    cover->getComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(EventSystem::current().raycast(center()).gameObject->name, "Cover button");
}

TEST_F(FrameCostTest, RegistriesFollowEnableDisableAndDestroy) {
    Button* lower = button("Lower", cv);
    GameObject* topCanvas = canvas("Top", 1);
    Button* upper = button("Upper", topCanvas);
    auto hit = [&] { return EventSystem::current().raycast(center()).gameObject; };
    EXPECT_EQ(hit(), &upper->gameObject());
    auto* topCanvasC = topCanvas->getComponent<Canvas>();
    topCanvasC->setEnabled(false);
    EXPECT_EQ(hit(), &lower->gameObject());

    // A disabled canvas is not fitted to a new screen; enabled again, it is.
    ui::setScreenSize({720, 1280});
    EXPECT_EQ(cv->rectTransform()->rect().size(), vec2(720, 1280));
    EXPECT_EQ(topCanvas->rectTransform()->rect().size(), vec2(1080, 1920));
    topCanvasC->setEnabled(true);
    EXPECT_EQ(topCanvas->rectTransform()->rect().size(), vec2(720, 1280));
    ui::setScreenSize({1080, 1920});

    // Texts update their mesh only while live.
    auto* t = box("Label", cv, {0, 0}, {300, 50})->addComponent<Text>();
    int meshes = 0;
    t->meshChanged.add([&](Text&) { ++meshes; });
    t->text = "a";
    h.step();
    EXPECT_EQ(meshes, 1);
    t->setEnabled(false);
    t->text = "b";
    h.step();
    EXPECT_EQ(meshes, 1);
    t->setEnabled(true);
    h.step();
    EXPECT_EQ(meshes, 2);
    t->gameObject().setActive(false);
    t->text = "c";
    h.step();
    EXPECT_EQ(meshes, 2);
    t->gameObject().setActive(true);
    h.step();
    EXPECT_EQ(meshes, 3);

    // Destroyed: gone from every list (the frames below would read freed memory otherwise).
    world().destroy(&t->gameObject());
    world().destroy(topCanvas);
    h.step(2);
    EXPECT_EQ(hit(), &lower->gameObject());
    EXPECT_EQ(std::count(ui::system().texts.begin(), ui::system().texts.end(), t), 0);
    EXPECT_EQ(ui::system().canvases.size(), 1u);
}

struct Plain : Behaviour {
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

// The draw order is sorted again for the changes that reach a canvas's subtree, and those show in the
// next read of it, in the same frame; changes elsewhere in the scene (sounds, markers) leave it alone.
TEST_F(IdleFrame, TheDrawOrderResortsForChangesUnderACanvasAndOnlyThose) {
    auto* a = box("A", cv, {0, 0}, {100, 100})->addComponent<Image>();
    auto* b = box("B", cv, {0, 0}, {100, 100})->addComponent<Image>();
    GameObject* prop = world().createObject("Prop");
    GameObject* shelf = world().createObject("Shelf");
    GameObject* part = world().createObject("Part", &prop->transform());
    auto* sound = part->addComponent<Plain>();
    h.step();
    auto order = [] { return ui::drawOrder(); };
    ASSERT_EQ(order(), (std::vector<Graphic*>{a, b}));
    const int built = ui::system().drawOrderBuilds;

    part->setActive(false);
    part->setActive(true);
    sound->setEnabled(false);
    part->transform().setParent(&shelf->transform());
    world().createObject("Marker", &shelf->transform())->transform().setSiblingIndex(0);
    world().destroy(prop);
    h.step(2);
    EXPECT_EQ(order(), (std::vector<Graphic*>{a, b}));
    EXPECT_EQ(ui::system().drawOrderBuilds, built) << "sorted again for changes outside every canvas";

    b->transform().setSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<Graphic*>{b, a}));
    a->setEnabled(false);
    EXPECT_EQ(order(), (std::vector<Graphic*>{b}));
    a->setEnabled(true);
    b->gameObject().setActive(false);
    EXPECT_EQ(order(), (std::vector<Graphic*>{a}));
    b->gameObject().setActive(true);
    // Moved in from outside every canvas, and out again.
    GameObject* loose = world().createUiObject("Loose");
    auto* l = loose->addComponent<Image>();
    EXPECT_EQ(order(), (std::vector<Graphic*>{b, a}));
    loose->transform().setParent(&cv->transform());
    EXPECT_EQ(order(), (std::vector<Graphic*>{b, a, l}));
    loose->transform().setParent(nullptr);
    EXPECT_EQ(order(), (std::vector<Graphic*>{b, a}));
    // A canvas under a plain object: moving the object moves the canvas among its equals.
    GameObject* holder = world().createObject("Holder");
    GameObject* other = world().createUiObject("Other", &holder->transform());
    other->addComponent<Canvas>();
    auto* o = box("O", other, {0, 0}, {100, 100})->addComponent<Image>();
    EXPECT_EQ(order(), (std::vector<Graphic*>{b, a, o}));
    holder->transform().setSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<Graphic*>{o, b, a}));
}

// After a change the draw order walks again only the canvases it reached, and holds what a whole walk
// finds; a pooled subtree that draws, hits and clips nothing moves in and out of a canvas with no new order.
TEST_F(IdleFrame, TheDrawOrderAfterAChangeIsTheOneAWholeWalkFinds) {
    GameObject* side = canvas("Side", 1);
    GameObject* nested = box("Nested", cv, {0, 0}, {100, 100});
    auto* nc = nested->addComponent<Canvas>();
    nc->overrideSorting = true;
    nc->sortingOrder = 2;
    box("A", cv, {0, 0}, {100, 100})->addComponent<Image>();
    GameObject* row = box("Row", cv, {0, 0}, {100, 100});
    auto* r1 = box("R1", row, {0, 0}, {50, 50})->addComponent<Image>();
    box("R2", row, {0, 0}, {50, 50})->addComponent<Image>();
    box("N1", nested, {0, 0}, {50, 50})->addComponent<Image>();
    GameObject* s1 = box("S1", side, {0, 0}, {50, 50});
    s1->addComponent<Image>();
    GameObject* pool = world().createObject("Pool");
    GameObject* popup = world().createUiObject("Popup", &pool->transform());
    box("Label", popup, {0, 0}, {10, 10})->addComponent<Text>()->text = "+5";
    GameObject* spark = world().createUiObject("Spark", &pool->transform());
    world().createObject("Bit", &spark->transform());
    h.step();
    auto whole = [] {
        ui::treeChanged();
        return ui::drawOrder();
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"a graphic turned off", [&] { r1->setEnabled(false); }},
        {"and on", [&] { r1->setEnabled(true); }},
        {"its row turned off", [&] { row->setActive(false); }},
        {"and on", [&] { row->setActive(true); }},
        // Its graphics stay live while the hold lasts, but the walk skips an object that is off.
        {"the row turned off while activation is held, and a graphic on the other canvas", [&] {
             world().holdActivation(true);
             row->setActive(false);
             s1->getComponent<Image>()->setEnabled(false);
         }},
        {"both on again, the hold let go", [&] {
             row->setActive(true);
             s1->getComponent<Image>()->setEnabled(true);
             world().holdActivation(false);
         }},
        {"a graphic moved to another canvas", [&] { r1->transform().setParent(&side->transform()); }},
        {"into the nested canvas", [&] { r1->transform().setParent(&nested->transform()); }},
        {"back to its row", [&] { r1->transform().setParent(&row->transform()); }},
        {"the row put first", [&] { row->transform().setSiblingIndex(0); }},
        {"the popup taken from the pool", [&] { popup->transform().setParent(&row->transform()); }},
        {"and given back", [&] { popup->transform().setParent(&pool->transform()); }},
        {"a graphic added", [&] { box("S2", side, {0, 0}, {10, 10})->addComponent<Image>(); }},
        {"a graphic's object destroyed", [&] { world().destroy(s1); }},
        {"a group and a mask added", [&] {
             row->addComponent<CanvasGroup>();
             row->addComponent<RectMask2D>();
         }},
        {"the nested canvas turned off", [&] { nc->setEnabled(false); }},
        {"and on", [&] { nc->setEnabled(true); }},
        {"the nested canvas moved to the other one", [&] { nested->transform().setParent(&side->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        const std::vector<Graphic*> found = ui::drawOrder();
        EXPECT_EQ(found, whole());
        h.step();
        EXPECT_EQ(ui::drawOrder(), whole());
    }

    const std::vector<Graphic*> before = ui::drawOrder();
    const int built = ui::system().drawOrderBuilds;
    spark->transform().setParent(&row->transform());
    spark->setActive(false);
    spark->setActive(true);
    h.step();
    spark->transform().setParent(&pool->transform());
    h.step();
    EXPECT_EQ(ui::system().drawOrderBuilds, built) << "a new order for a subtree that draws nothing";
    EXPECT_EQ(ui::drawOrder(), before);
    EXPECT_EQ(whole(), before);
}

// A plain rect moved in under a cutout is a hole in it: the pointer at rest sees what lies below at once.
TEST_F(IdleFrame, APlainRectMovedUnderACutoutOpensAHoleUnderAPointerAtRest) {
    Button* b = button("B", cv);
    GameObject* cover = box("Cover", cv, {0, 0}, {1080, 1920});
    cover->addComponent<CutoutMask>();
    GameObject* hole = world().createUiObject("Hole");
    hole->rectTransform()->sizeDelta = {300, 300};
    inputSystem().testDriver()->mouseMove(center());
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, cover);
    hole->transform().setParent(&cover->transform(), false);
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, &b->gameObject());
}

// A press looks at what lies under it now, though nothing in the tree moved since the last look (a panel
// slid there); a pointer at rest sees a hole open in a cutout over it.
TEST_F(IdleFrame, APressAndAPointerAtRestSeeWhatIsUnderThemNow) {
    Button* a = button("A", cv);
    Button* b = button("B", cv, {0, 400});
    EXPECT_EQ(tapAt(center()).clickedObject, &a->gameObject());
    a->gameObject().rectTransform()->anchoredPosition = {0, -400};
    b->gameObject().rectTransform()->anchoredPosition = {0, 0};
    EXPECT_EQ(tapAt(center()).clickedObject, &b->gameObject());

    GameObject* cover = box("Cover", cv, {0, 0}, {1080, 1920});
    cover->addComponent<CutoutMask>();
    GameObject* hole = box("Hole", cover, {0, 0}, {300, 300});
    hole->setActive(false);
    inputSystem().testDriver()->mouseMove(center());
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, cover);
    hole->setActive(true);
    h.step();
    EXPECT_EQ(EventSystem::current().pointer(-1)->currentRaycast.gameObject, &b->gameObject());
}

// The groups are read once a frame, after the updates: a group switched in an update shows on its buttons
// in that frame.
TEST_F(IdleFrame, AGroupSwitchedInAnUpdateTintsItsButtonsInThatFrame) {
    GameObject* panel = box("Panel", cv, {0, 0}, {600, 600});
    auto* group = panel->addComponent<CanvasGroup>();
    Button* ok = button("Ok", panel);
    auto* image = ok->gameObject().getComponent<Image>();
    auto* sw = world().createObject("Switch")->addComponent<Plain>();
    h.step(2);
    EXPECT_EQ(image->tintColor, ok->colors.normal);
    sw->onUpdate = [&] { group->interactable = false; };
    h.step();
    EXPECT_EQ(image->tintColor, ok->colors.disabled);
    sw->onUpdate = [&] { group->interactable = true; };
    h.step();
    EXPECT_EQ(image->tintColor, ok->colors.normal);
}

// A move changes the groups over whatever lies under the moved object: each button tints for the groups
// over it now in the frame it moved, whichever object of its chain moved and whatever else moved with it.
TEST_F(IdleFrame, AButtonMovedUnderOrOutOfAGroupTintsInThatFrame) {
    GameObject* locked = box("Locked", cv, {0, 0}, {600, 600});
    locked->addComponent<CanvasGroup>()->interactable = false;
    GameObject* open = box("Open", cv, {0, 0}, {600, 600});
    GameObject* row = box("Row", open, {0, 0}, {600, 100});
    Button* ok = button("Ok", row);
    Button* other = button("Other", open);
    auto* image = ok->gameObject().getComponent<Image>();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(box("Marker", open, {0, 0}, {10, 10}));
    h.step(2);
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool disabled;
    };
    const Case cases[] = {
        {"the button moved under the group", [&] { ok->transform().setParent(&locked->transform(), false); }, true},
        {"moved back", [&] { ok->transform().setParent(&row->transform(), false); }, false},
        {"its row moved under the group", [&] { row->transform().setParent(&locked->transform(), false); }, true},
        {"the row made a scene root", [&] { row->transform().setParent(nullptr, false); }, false},
        {"the row back under the group, among many moves",
         [&] {
             for (GameObject* m : crowd) m->transform().setParent(&locked->transform(), false);
             row->transform().setParent(&locked->transform(), false);
         },
         true},
        {"another button moved, the row out after it",
         [&] {
             other->transform().setParent(&locked->transform(), false);
             row->transform().setParent(&open->transform(), false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        h.step();
        EXPECT_EQ(image->tintColor, c.disabled ? ok->colors.disabled : ok->colors.normal);
    }
    EXPECT_EQ(other->gameObject().getComponent<Image>()->tintColor, other->colors.disabled);
}

// Root canvases are fitted to the screen each frame something they depend on changed: the screen (set in
// place, as a window resize does), their scaler and its fields, and which canvases are roots.
TEST_F(IdleFrame, ARootCanvasRefitsWhenTheScreenItsScalerOrItsRootChanges) {
    RectTransform* rt = cv->rectTransform();
    auto size = [](GameObject* g) { return g->rectTransform()->rect().size(); };
    screen().width = 720;
    screen().height = 1280;
    h.step();
    EXPECT_EQ(size(cv), vec2(720, 1280));
    auto* scaler = cv->addComponent<CanvasScaler>();
    scaler->constantScaleFactor = 2;
    h.step();
    EXPECT_EQ(size(cv), vec2(360, 640));
    scaler->mode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {180, 320};
    h.step();
    EXPECT_EQ(size(cv), vec2(180, 320));
    scaler->referenceResolution = {720, 1280};
    h.step();
    EXPECT_EQ(size(cv), vec2(720, 1280));
    EXPECT_EQ(rt->localScale(), vec3(1));
    // Anything on the root's own rect, by a setter or written in place between frames, is fitted back in the
    // next frame.
    void (*const writes[])(RectTransform&) = {
        [](RectTransform& r) { r.sizeDelta = {1, 1}; },
        [](RectTransform& r) { r.anchoredPosition = {5, 5}; },
        [](RectTransform& r) { r.anchorMin = {0, 0}; },
        [](RectTransform& r) { r.anchorMax = {1, 1}; },
        [](RectTransform& r) { r.pivot = {0, 1}; },
        [](RectTransform& r) { r.setLocalScale(vec3(3)); },
        [](RectTransform& r) { r.setLocalRotation(quat(0, 0, 0, 1)); },
        [](RectTransform& r) { r.setLocalPosition(vec3(360, 640, 7)); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(i);
        writes[i](*rt);
        h.step();
        EXPECT_EQ(size(cv), vec2(720, 1280));
        EXPECT_EQ(rt->anchoredPosition, vec2(360, 640));
        EXPECT_EQ(rt->anchorMin, vec2(0.5f));
        EXPECT_EQ(rt->anchorMax, vec2(0.5f));
        EXPECT_EQ(rt->pivot, vec2(0.5f));
        EXPECT_EQ(rt->localScale(), vec3(1));
        EXPECT_EQ(rt->localRotation(), quat(1, 0, 0, 0));
        EXPECT_EQ(rt->localPosition(), vec3(360, 640, 0));
    }

    GameObject* inner = box("Inner", cv, {0, 0}, {100, 100});
    inner->addComponent<Canvas>();
    h.step();
    EXPECT_EQ(size(inner), vec2(100, 100));
    cv->getComponent<Canvas>()->setEnabled(false);
    h.step();
    EXPECT_EQ(size(inner), vec2(720, 1280));
}

// After frames with nothing to fit, a write to a root's scaler or canvas alone fits it in that frame: each
// scaler field, and a root back from world space, written meanwhile though nothing else about it moved; so
// does the screen's size or dpi set in place.
TEST_F(IdleFrame, ARootCanvasRefitsInTheFrameItsScalerOrCanvasIsWrittenAfterIdleFrames) {
    screen().width = 720;
    screen().height = 1280;
    auto* scaler = cv->addComponent<CanvasScaler>();
    scaler->mode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    auto* c = cv->getComponent<Canvas>();
    RectTransform* rt = cv->rectTransform();
    h.step(3);
    ASSERT_EQ(rt->rect().size(), vec2(720, 1280));
    struct Case {
        const char* write;
        std::function<void()> apply;
        vec2 size;
    };
    const Case cases[] = {
        {"reference resolution", [&] { scaler->referenceResolution = {360, 1280}; }, {360, 640}},
        {"match", [&] { scaler->matchWidthOrHeight = 1; }, {720, 1280}},
        {"constant factor, unread in this mode", [&] { scaler->constantScaleFactor = 4; }, {720, 1280}},
        {"mode", [&] { scaler->mode = ScaleMode::ConstantPixelSize; }, {180, 320}},
        {"constant factor", [&] { scaler->constantScaleFactor = 2; }, {360, 640}},
        {"to world space, the rect written", [&] { c->renderMode = RenderMode::World, rt->sizeDelta = {10, 10}; }, {10, 10}},
        {"back from world space", [&] { c->renderMode = RenderMode::ScreenOverlay; }, {360, 640}},
        // The screen is no marked write: the idle test compares it itself.
        {"the screen resized in place, as a window is", [&] { screen().width = 1440; }, {720, 640}},
        {"to physical size", [&] { screen().dpi = 384, scaler->mode = ScaleMode::ConstantPhysicalSize; }, {360, 320}},
        {"the dpi alone, read in physical size", [&] { screen().dpi = 96; }, {1440, 1280}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.write);
        k.apply();
        h.step();
        EXPECT_EQ(rt->rect().size(), k.size);
        h.step(2);
        EXPECT_EQ(rt->rect().size(), k.size);
    }
}

// OffsetFilter's filter lies after its behaviour in the object: the cached answer carries the offset.
struct OffsetFilter : Behaviour, RaycastFilter {
    bool isRaycastLocationValid(vec2, const Object*) const override { return true; }
};

// A root under a plain object keeps its place on the screen however that object moves: a plain transform's
// move is no marked write, so idle frames must not take the root as held.
TEST_F(IdleFrame, ARootCanvasUnderAPlainObjectStaysOnTheScreenAfterIdleFrames) {
    screen().width = 720;
    screen().height = 1280;
    GameObject* holder = world().createObject("Holder");
    GameObject* root = canvas("Held");
    root->transform().setParent(&holder->transform(), false);
    h.step(3);
    ASSERT_EQ(root->transform().position(), vec3(360, 640, 0));
    holder->transform().setPosition({50, -20, 3});
    h.step();
    EXPECT_EQ(root->transform().position(), vec3(360, 640, 0));
}

TEST_F(FrameCostTest, ComponentCastAnswersAsDynamicCastForEveryTypeAskedTwice) {
    GameObject* g = world().createUiObject("G");
    std::vector<Component*> comps{g->addComponent<Image>(), g->addComponent<OffsetFilter>(), g->addComponent<CutoutMask>(),
                                  g->addComponent<Canvas>(), g->addComponent<Plain>()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : comps) {
            EXPECT_EQ(componentCast<Graphic>(c), dynamic_cast<Graphic*>(c));
            EXPECT_EQ(componentCast<RaycastFilter>(c), dynamic_cast<RaycastFilter*>(c));
            EXPECT_EQ(componentCast<Canvas>(c), dynamic_cast<Canvas*>(c));
            EXPECT_EQ(componentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
        }
    EXPECT_EQ(g->getComponent<RaycastFilter>(), static_cast<RaycastFilter*>(static_cast<OffsetFilter*>(comps[1])));
}

} // namespace
} // namespace uitest
