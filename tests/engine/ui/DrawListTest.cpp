// Canvas draw lists as the Recording back end keeps them: what is drawn, in which order, clipped and
// faded as the hierarchy says, and rebuilt only for a canvas that changed.
#include "UiFixture.h"

#include "engine/core/App.h"
#include "engine/render/Render.h"
#include "engine/ui/DrawLists.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>

namespace uitest {
namespace {

struct DrawListTest : UiTest {
    Image* image(const std::string& name, GameObject* parent, vec2 pos, vec2 size, Color c = Color::white()) {
        auto* img = box(name, parent, pos, size)->addComponent<Image>();
        img->color = c;
        return img;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (auto* i : h.lastRender().items()) out.push_back(i->path);
        return out;
    }
};

TEST_F(DrawListTest, CanvasesDrawBySortingOrderAndChildrenOverTheirParents) {
    GameObject* top = canvas("Top", 5);
    GameObject* low = canvas("Low", 1);
    image("Over", top, {0, 0}, {100, 100}, {1, 0, 0, 1});
    GameObject* panel = &image("Panel", low, {-100, 200}, {300, 200}, {0, 0, 1, 1})->gameObject();
    image("Badge", panel, {10, 0}, {50, 40});
    h.step();
    const auto& frame = h.lastRender();
    ASSERT_EQ(frame.canvases.size(), 2u);
    EXPECT_EQ(frame.canvases[0]->canvasPath, "Low");
    EXPECT_EQ(frame.canvases[1]->canvasPath, "Top");
    EXPECT_EQ(paths(), (std::vector<std::string>{"Low/Panel", "Low/Panel/Badge", "Top/Over"}));
    const auto* p = frame.find("Panel");
    ASSERT_NE(p, nullptr);
    // Centred at (540 - 100, 960 + 200) on the 1080 x 1920 screen.
    EXPECT_FLOAT_EQ(p->rect.x, 290);
    EXPECT_FLOAT_EQ(p->rect.y, 1060);
    EXPECT_FLOAT_EQ(p->rect.width, 300);
    EXPECT_FLOAT_EQ(p->rect.height, 200);
    EXPECT_EQ(p->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(frame.screenSize, vec2(1080, 1920));
}

TEST_F(DrawListTest, AMaskClipsItsCellsAndDropsThoseOutsideIt) {
    GameObject* cv = canvas("C");
    GameObject* viewport = box("Viewport", cv, {0, 0}, {400, 200});
    viewport->addComponent<RectMask2D>();
    GameObject* content = box("Content", viewport, {0, 0}, {400, 600});
    // Cells 150 high from the content's top (y 300 in the viewport's space), down past the mask.
    for (int i = 0; i < 4; ++i) image("Cell" + std::to_string(i), content, {0, 225.f - 150.f * i}, {400, 150});
    h.step();
    const auto& frame = h.lastRender();
    // The viewport spans y 860..1060: cell 0 (1110..1260) lies above it, 3 (660..810) below.
    EXPECT_EQ(frame.find("Cell0"), nullptr);
    EXPECT_EQ(frame.find("Cell3"), nullptr);
    for (const char* name : {"Cell1", "Cell2"}) {
        const auto* cell = frame.find(name);
        ASSERT_NE(cell, nullptr) << name;
        EXPECT_TRUE(cell->clipped);
        EXPECT_FLOAT_EQ(cell->clip.x, 340);
        EXPECT_FLOAT_EQ(cell->clip.y, 860);
        EXPECT_FLOAT_EQ(cell->clip.width, 400);
        EXPECT_FLOAT_EQ(cell->clip.height, 200);
    }
}

TEST_F(DrawListTest, GroupAlphaFadesAndAtZeroOrHiddenNothingDraws) {
    GameObject* cv = canvas("C");
    GameObject* page = box("Page", cv, {0, 0}, {500, 500});
    auto* group = page->addComponent<CanvasGroup>();
    image("Bg", page, {0, 0}, {500, 500}, {1, 1, 1, 0.8f});
    group->alpha = 0.5f;
    h.step();
    ASSERT_NE(h.lastRender().find("Bg"), nullptr);
    EXPECT_FLOAT_EQ(h.lastRender().find("Bg")->color.a, 0.4f);
    group->alpha = 0;
    h.step();
    EXPECT_TRUE(h.lastRender().items().empty());
    group->alpha = 1;
    page->setActive(false);
    h.step();
    EXPECT_TRUE(h.lastRender().items().empty());
    page->setActive(true);
    h.step();
    EXPECT_NE(h.lastRender().find("Page/Bg"), nullptr);
}

// Graphics share their groups: each one's alpha is the product of its own chain, so a fade reaches exactly the
// graphics under that group, a group that ignores its parents stops the chain, and groups added later count.
TEST_F(DrawListTest, EachGraphicTakesTheAlphaOfItsOwnChainOfGroups) {
    GameObject* cv = canvas("C");
    GameObject* page = box("Page", cv, {0, 0}, {600, 600});
    auto* outer = page->addComponent<CanvasGroup>();
    GameObject* left = box("Left", page, {-150, 0}, {300, 600});
    auto* inner = left->addComponent<CanvasGroup>();
    GameObject* right = box("Right", page, {150, 0}, {300, 600});
    auto* apart = right->addComponent<CanvasGroup>();
    apart->ignoreParentGroups = true;
    image("A", left, {0, 100}, {100, 100});
    image("B", left, {0, -100}, {100, 100});
    image("C", right, {0, 0}, {100, 100});
    image("D", page, {0, 250}, {100, 100});
    GameObject* late = box("Late", page, {0, -250}, {100, 100});
    image("E", late, {0, 0}, {100, 100});
    h.step();
    auto alphas = [&] {
        std::string out;
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            const auto* item = h.lastRender().find(n);
            out += item ? std::to_string(item->color.a).substr(0, 5) + " " : "- ";
        }
        return out;
    };
    ASSERT_EQ(alphas(), "1.000 1.000 1.000 1.000 1.000 ");
    const std::vector<std::tuple<const char*, std::function<void()>, std::string>> changes = {
        {"the inner group", [&] { inner->alpha = 0.5f; }, "0.500 0.500 1.000 1.000 1.000 "},
        {"the outer group", [&] { outer->alpha = 0.5f; }, "0.250 0.250 1.000 0.500 0.500 "},
        {"the group apart", [&] { apart->alpha = 0.25f; }, "0.250 0.250 0.250 0.500 0.500 "},
        {"a group added below the outer one", [&] { late->addComponent<CanvasGroup>()->alpha = 0.5f; }, "0.250 0.250 0.250 0.500 0.250 "},
        {"the inner group back", [&] { inner->alpha = 1; }, "0.500 0.500 0.250 0.500 0.250 "},
    };
    for (const auto& [what, change, expected] : changes) {
        SCOPED_TRACE(what);
        change();
        h.step();
        EXPECT_EQ(alphas(), expected);
    }
}

TEST_F(DrawListTest, AnUnchangedFrameReusesEveryListAndAChangeRebuildsOnlyItsCanvas) {
    GameObject* a = canvas("A", 0);
    GameObject* b = canvas("B", 1);
    Image* ia = image("ImgA", a, {0, 0}, {100, 100});
    image("ImgB", b, {0, 0}, {100, 100});
    auto* label = box("Label", b, {0, 300}, {400, 80})->addComponent<Text>();
    label->text = "Rent due";
    h.step();
    auto before = h.lastRender().canvases;
    int builds = ui::drawListBuilds();
    h.step(3);
    EXPECT_EQ(ui::drawListBuilds(), builds);
    EXPECT_EQ(h.lastRender().canvases, before);

    ia->color = {0, 1, 0, 1};
    h.step();
    EXPECT_EQ(ui::drawListBuilds(), builds + 1);
    EXPECT_NE(h.lastRender().canvases[0], before[0]);
    EXPECT_EQ(h.lastRender().canvases[1], before[1]);

    label->text = "Rent paid";
    h.step();
    EXPECT_EQ(ui::drawListBuilds(), builds + 2);
    EXPECT_NE(h.lastRender().canvases[1], before[1]);
    ia->rectTransform()->anchoredPosition = {10, 0};
    h.step();
    EXPECT_EQ(h.lastRender().find("ImgA")->rect.x, 500);
}

// Everything a list shows, in order: two frames draw the same iff these are equal.
std::string shown(const render::RecordedFrame& frame) {
    std::ostringstream o;
    for (const auto& list : frame.canvases) {
        o << list->canvasPath << " @" << list->sortingOrder << "\n";
        for (const auto& i : list->items) {
            o << "  " << i.path << " " << i.rect.x << "," << i.rect.y << " " << i.rect.width << "x" << i.rect.height << " rgba "
              << i.color.r << "," << i.color.g << "," << i.color.b << "," << i.color.a << " sprite " << i.sprite.get() << " fill "
              << i.fillAmount << " type " << i.imageType << "/" << i.fillMethod << " texture " << i.texture.get() << " uv "
              << i.uv.x << "," << i.uv.y << " " << i.uv.width << "x" << i.uv.height;
            if (i.clipped) o << " clip " << i.clip.x << "," << i.clip.y << " " << i.clip.width << "x" << i.clip.height;
            if (i.kind == render::ItemKind::Text) o << " text '" << i.text.text << "' " << i.text.glyphs.size();
            o << "\n";
        }
    }
    return o.str();
}

// A scroll list in a fading, clipping page, a masked badge, a cutout with a hole, and a second canvas.
struct DrawListChangeTest : DrawListTest {
    GameObject* page;
    CanvasGroup* group;
    RectMask2D* clip;
    ScrollRect* scroll;
    GameObject* content;
    std::vector<Image*> cells;
    Text* label;
    Mask* badgeMask;
    Image* badgeIcon;
    GameObject* hole;
    GameObject* other;
    Sprite coin;
    std::unique_ptr<Sprite> doomed = std::make_unique<Sprite>();
    RawImage* picture;
    Texture2D photo, poster;
    // Hides a text's first letter: a mesh made again with no field of the text written.
    struct HideFirst : MeshModifier {
        void modifyMesh(Text&, TextInfo& info) override {
            if (!info.characters.empty()) info.characters[0].visible = false;
        }
    } hideFirst;
    DrawListChangeTest() {
        GameObject* cv = canvas("C");
        other = canvas("Other", 1);
        image("Backdrop", other, {0, 0}, {200, 200});
        picture = box("Picture", other, {0, 300}, {200, 100})->addComponent<RawImage>();
        picture->texture = &photo;
        page = &image("Page", cv, {0, 0}, {600, 800})->gameObject();
        group = page->addComponent<CanvasGroup>();
        clip = page->addComponent<RectMask2D>();
        scroll = page->addComponent<ScrollRect>();
        scroll->horizontal = false;
        content = box("Content", page, {0, 0}, {600, 1600});
        scroll->content = content->rectTransform();
        scroll->viewport = page->rectTransform();
        for (int i = 0; i < 6; ++i) {
            cells.push_back(image("Cell" + std::to_string(i), content, {0, 700.f - 250.f * i}, {600, 200}));
            image("Icon", &cells.back()->gameObject(), {-200, 0}, {100, 100});
        }
        cells[3]->sprite = doomed.get();
        auto* stretched = image("Shade", &cells[3]->gameObject(), {0, 0}, {0, 0});
        stretched->rectTransform()->stretch();
        label = box("Label", &cells[3]->gameObject(), {100, 0}, {300, 80})->addComponent<Text>();
        label->text = "Rent 120";
        GameObject* badge = &image("Badge", cv, {0, 700}, {200, 100})->gameObject();
        badgeMask = badge->addComponent<Mask>();
        badgeIcon = image("BadgeIcon", badge, {60, 0}, {200, 100});
        GameObject* shade = box("Cutout", cv, {0, -700}, {400, 200});
        shade->addComponent<CutoutMask>();
        hole = box("Hole", shade, {0, 0}, {100, 100});
        h.step(2);
    }
};

TEST_F(DrawListChangeTest, EveryChangeToWhatAListShowsRedrawsItAndAListAtRestDoesNot) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"move a cell", [&] { cells[2]->rectTransform()->anchoredPosition.x += 30; }},
        {"scroll the list", [&] { scroll->setVerticalNormalizedPosition(0.3f); }},
        {"resize a stretched child's parent", [&] { cells[3]->rectTransform()->sizeDelta = {500, 150}; }},
        {"move the anchors", [&] { cells[3]->rectTransform()->anchorMin = {0, 0.5f}; }},
        {"move the pivot", [&] { cells[3]->rectTransform()->pivot = {0, 0.5f}; }},
        {"scale a cell", [&] { cells[2]->transform().setLocalScale({0.5f, 0.5f, 1}); }},
        {"rotate a cell", [&] { cells[4]->transform().setLocalEulerAngles({0, 0, 90}); }},
        {"recolour", [&] { cells[3]->color = {1, 0, 0, 1}; }},
        {"tint", [&] { cells[3]->tintColor = {0.5f, 0.5f, 0.5f, 1}; }},
        {"change a sprite", [&] { cells[2]->sprite = &coin; }},
        {"fill an image", [&] { cells[2]->setFillAmount(0.25f); }},
        {"make an image filled", [&] { cells[2]->type = ImageType::Filled; }},
        {"fill it another way", [&] { cells[2]->fillMethod = FillMethod::Horizontal; }},
        {"fill two images at once", [&] {
             cells[2]->setFillAmount(0.5f);
             cells[3]->setFillAmount(0.5f);
         }},
        {"let its sprite die", [&] { doomed.reset(); }},
        {"swap a picture's texture", [&] { picture->texture = &poster; }},
        {"scroll a picture's uv", [&] { picture->uvRect.x = 0.25f; }},
        {"retext", [&] { label->text = "Rent 150"; }},
        {"remake a text's mesh unwritten", [&] {
             label->addMeshModifier(&hideFirst);
             label->forceMeshUpdate();
         }},
        {"re-parent", [&] { cells[5]->transform().setParent(&cells[0]->transform(), false); }},
        {"hide a cell", [&] { cells[4]->gameObject().setActive(false); }},
        {"show it again", [&] { cells[4]->gameObject().setActive(true); }},
        {"turn a cell's image off", [&] { cells[3]->setEnabled(false); }},
        {"turn it on again", [&] { cells[3]->setEnabled(true); }},
        {"pad the clip", [&] { clip->padding = {0, 100, 0, 100}; }},
        {"turn the clip off", [&] { clip->setEnabled(false); }},
        {"fade the group", [&] { group->alpha = 0.5f; }},
        {"turn the group off", [&] { group->setEnabled(false); }},
        {"hide the mask's graphic", [&] { badgeMask->showMaskGraphic = false; }},
        {"move the masked icon", [&] { badgeIcon->rectTransform()->anchoredPosition = {-60, 0}; }},
        {"turn the mask off", [&] { badgeMask->setEnabled(false); }},
        {"move a cutout's hole", [&] { hole->rectTransform()->anchoredPosition = {100, 0}; }},
        {"re-sort a canvas", [&] { other->getComponent<Canvas>()->sortingOrder = -1; }},
        {"resize the screen", [&] { ui::setScreenSize({720, 1280}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const std::string before = shown(h.lastRender());
        const std::uint64_t version = ui::drawListsVersion();
        change();
        h.step();
        const std::string after = shown(h.lastRender());
        EXPECT_NE(after, before);
        EXPECT_NE(ui::drawListsVersion(), version);
        // Read afresh (a hierarchy change finds every graphic's facts again): nothing was left stale.
        int builds = ui::drawListBuilds();
        world().destroyImmediate(world().createObject("Nudge"));
        h.step();
        EXPECT_EQ(shown(h.lastRender()), after);
        EXPECT_EQ(ui::drawListBuilds(), builds);
        // At rest: the same lists, none built.
        const auto lists = h.lastRender().canvases;
        const std::uint64_t resting = ui::drawListsVersion();
        h.step(3);
        EXPECT_EQ(ui::drawListBuilds(), builds);
        EXPECT_EQ(ui::drawListsVersion(), resting);
        EXPECT_EQ(h.lastRender().canvases, lists);
    }
}

// Every field of every item, floats as bits: a list updated item by item must read as a rebuilt one.
std::string exact(const render::DrawItem& i) {
    std::ostringstream o;
    auto bits = [&](const auto& v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t k = 0; k < sizeof v; ++k) o << static_cast<int>(b[k]) << '.';
        o << ' ';
    };
    {
        o << static_cast<int>(i.kind) << ' ' << i.path << ' ' << i.sprite.get() << ' ' << i.texture.get() << ' ' << i.imageType
          << ' ' << i.fillMethod << ' ' << i.fillOrigin << ' ' << i.fillClockwise << ' ' << i.clipped << ' ';
        bits(i.rect), bits(i.color), bits(i.uv), bits(i.border), bits(i.fillAmount), bits(i.clip);
        o << i.text.text << ' ' << i.text.font << ' ' << i.text.alignment << ' ' << i.text.richText << ' ';
        bits(i.text.size), bits(i.text.color);
        for (const auto& g : i.text.glyphs) {
            o << static_cast<std::uint32_t>(g.code) << g.bold << g.italic << ' ';
            bits(g.rect), bits(g.angle), bits(g.size), bits(g.color);
        }
        o << "\n";
    }
    return o.str();
}
std::string exact(const render::CanvasDrawList& list) {
    std::string out = list.canvasPath + " @" + std::to_string(list.sortingOrder) + "\n";
    for (const auto& i : list.items) out += exact(i);
    return out;
}

// The canvas's list (the first, or the at-th) rebuilt whole, as exact() reads it: the canvas sorts elsewhere for
// a frame and back.
std::string rebuiltWhole(Harness& h, Canvas& cv, std::size_t at = 0) {
    const int order = cv.sortingOrder;
    cv.sortingOrder = order + 7;
    h.step();
    cv.sortingOrder = order;
    h.step();
    return exact(*h.lastRender().canvases[at]);
}

// A long list whose items change one or two at a time: each update keeps the other items where they lie
// and comes out as a full rebuild of the same canvas does.
TEST_F(DrawListChangeTest, AnUpdatedListReadsAsARebuiltOne) {
    Canvas* cv = page->transform().parent()->gameObject().getComponent<Canvas>();
    auto* second = box("Second", &cells[1]->gameObject(), {100, 0}, {300, 80})->addComponent<Text>();
    second->text = "Rent 80";
    h.step();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"recolour one cell", [&] { cells[4]->color = {0, 1, 0, 1}; }},
        {"retext one label", [&] { label->text = "Rent 999"; }},
        {"hide one cell by its alpha", [&] { cells[2]->color = {1, 1, 1, 0}; }},
        {"show it again", [&] { cells[2]->color = {1, 1, 1, 1}; }},
        {"fill one cell", [&] { cells[1]->setFillAmount(0.5f); }},
        {"rename a cell and recolour another", [&] {
             cells[1]->gameObject().name = "Renamed";
             cells[3]->color = {0, 0, 1, 1};
         }},
        {"rename the page and fill a cell", [&] {
             page->name = "Sheet";
             cells[1]->setFillAmount(0.75f);
         }},
        {"turn a label half round and retext another", [&] {
             second->transform().setLocalEulerAngles({0, 0, 180});
             label->text = "Rent 1";
         }},
        {"move a cutout's hole", [&] { hole->rectTransform()->anchoredPosition = {-100, 0}; }},
        {"change a sprite", [&] { cells[3]->sprite = &coin; }},
        // Hierarchy changes: what each graphic was seen with is carried over and compared again.
        {"clip a cell's children", [&] { cells[3]->gameObject().addComponent<RectMask2D>()->padding = {0, 0, 300, 0}; }},
        {"hide the badge behind its mask", [&] { badgeMask->showMaskGraphic = false; }},
        {"take the mask off", [&] { world().destroyImmediate(badgeMask); }},
        {"destroy a cell", [&] { world().destroyImmediate(&cells[2]->gameObject()); }},
        {"make a cell", [&] { image("New", content, {0, 0}, {100, 100}, {1, 0, 0, 1}); }},
    };
    // The list of the change before is held too while this change's copy is made: a copy goes only into a
    // list no one holds.
    std::vector<std::shared_ptr<const render::CanvasDrawList>> before;
    std::string beforeText;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const int builds = ui::drawListBuilds();
        const auto kept = h.lastRender().canvases;   // held, so this update makes a copy
        const std::string keptText = exact(*kept[0]);
        change();
        h.step();
        EXPECT_EQ(exact(*kept[0]), keptText);   // a held list is never changed under its holder
        if (!before.empty()) EXPECT_EQ(exact(*before[0]), beforeText);
        before = kept, beforeText = keptText;
        ASSERT_EQ(h.lastRender().canvases[0]->canvasPath, "C");
        EXPECT_EQ(ui::drawListBuilds(), builds + 1);
        const render::CanvasDrawList& now = *h.lastRender().canvases[0];
        const std::string updated = exact(now);
        EXPECT_NE(updated, keptText);
        // An item that keeps its number from the held list reads as it did there, and a change takes one
        // at least: a presenter skips the items whose numbers it has seen.
        ASSERT_EQ(now.made.size(), now.items.size());
        std::size_t renumbered = now.items.size() != kept[0]->items.size();
        for (std::size_t i = 0; i < std::min(now.items.size(), kept[0]->items.size()); ++i) {
            if (!now.sameItem(*kept[0], i)) ++renumbered;
            else EXPECT_EQ(exact(now.items[i]), exact(kept[0]->items[i])) << i;
        }
        EXPECT_GT(renumbered, 0u);
        EXPECT_EQ(rebuiltWhole(h, *cv), updated);
    }
    // Nothing else holds the list: the next update is made where it lies, and still reads as a rebuild.
    const render::CanvasDrawList* shown = h.lastRender().canvases[0].get();
    const std::uint64_t version = ui::drawListsVersion();
    cells[4]->color = {1, 0, 1, 1};
    h.step();
    EXPECT_EQ(h.lastRender().canvases[0].get(), shown);
    EXPECT_NE(ui::drawListsVersion(), version);
    const std::string updated = exact(*h.lastRender().canvases[0]);
    EXPECT_EQ(rebuiltWhole(h, *cv), updated);
}

// Each frame's list held until the next is made, as a window holds the frame it shows: each copy goes into
// the list let go of before and takes from it only the items made since, and the last still reads as a
// rebuilt one.
TEST_F(DrawListChangeTest, ListsHeldInTurnStillReadAsARebuiltOne) {
    Canvas* cv = page->transform().parent()->gameObject().getComponent<Canvas>();
    const std::vector<std::function<void()>> changes = {
        [&] { cells[4]->color = {0, 1, 0, 1}; },   [&] { label->text = "Rent 7"; },
        [&] { cells[1]->setFillAmount(0.5f); },    [&] { cells[3]->color = {0, 0, 1, 1}; },
        [&] { cells[2]->color = {1, 1, 1, 0}; },   [&] { label->text = "Rent 70"; },
        [&] { cells[0]->color = {1, 0, 0, 1}; },
    };
    std::shared_ptr<const render::CanvasDrawList> shown;
    for (const auto& change : changes) {
        shown = h.lastRender().canvases[0];
        change();
        h.step();
        EXPECT_NE(h.lastRender().canvases[0], shown);
    }
    shown.reset();
    const std::string updated = exact(*h.lastRender().canvases[0]);
    EXPECT_EQ(rebuiltWhole(h, *cv), updated);
}

// A graphic made on the canvas drawn first moves the second canvas's graphics to later places in the draw
// order while its list stands: its next update finds them where they are now.
TEST_F(DrawListChangeTest, AnUpdateAfterTheDrawOrderMovedFindsItsGraphicsAtTheirNewPlaces) {
    auto* backdrop = other->transform().child(0)->gameObject().getComponent<Image>();
    for (int i = 0; i < 3; ++i) image("Stamp" + std::to_string(i), other, {0, 50.f * i}, {40, 40});
    h.step();
    const auto otherList = h.lastRender().canvases[1];
    image("New", content, {0, 0}, {100, 100}, {1, 0, 0, 1});
    h.step();
    ASSERT_EQ(h.lastRender().canvases[1], otherList);   // the order moved, but nothing it draws
    backdrop->color = {0, 0, 1, 1};
    h.step();
    ASSERT_EQ(h.lastRender().canvases[1]->canvasPath, "Other");
    const std::string updated = exact(*h.lastRender().canvases[1]);
    EXPECT_EQ(h.lastRender().find("Backdrop")->color.b, 1);
    EXPECT_EQ(h.lastRender().find("Backdrop")->color.r, 0);
    EXPECT_EQ(rebuiltWhole(h, *other->getComponent<Canvas>(), 1), updated);
}

// Items kept through several updates learn a rename of any object above them in the frame it happens, or in
// the next update when the rename alone changed nothing drawn.
TEST_F(DrawListChangeTest, ARenameAboveKeptItemsShowsInTheirPathsTheSameFrame) {
    Canvas* cv = page->transform().parent()->gameObject().getComponent<Canvas>();
    const std::vector<std::pair<GameObject*, std::string>> renames = {
        {content, "Kontent"},   // as long as before: read by its letters
        {content, "Rows"},
        {page, "Sheet"},
        {&cells[3]->gameObject(), "Row3"},   // above a stretched child, an icon and a label
        {&cells[3]->gameObject(), "Cell3"},  // and back
    };
    int shade = 0;
    auto recolour = [&] { cells[1]->color = {1, 0.1f * static_cast<float>(++shade % 9), 1, 1}; };
    for (bool apart : {false, true})
        for (const auto& [object, name] : renames) {
            SCOPED_TRACE(name + (apart ? " apart" : ""));
            for (int i = 0; i < 2; ++i) {
                recolour();
                h.step();
            }
            const int builds = ui::drawListBuilds();
            object->name = name;
            if (apart) h.step(2);   // kept: the names are in no signature
            recolour();
            h.step();
            EXPECT_EQ(ui::drawListBuilds(), builds + 1);
            const std::string updated = exact(*h.lastRender().canvases[0]);
            EXPECT_NE(updated.find("/" + name + "/"), std::string::npos);
            EXPECT_EQ(rebuiltWhole(h, *cv), updated);
        }
    // The canvas itself: the list's path, and every item's.
    cv->gameObject().name = "Sheets";
    recolour();
    h.step();
    EXPECT_EQ(h.lastRender().canvases[0]->canvasPath, "Sheets");
    EXPECT_EQ(rebuiltWhole(h, *cv), exact(*h.lastRender().canvases[0]));
}

// Sliced images kept by list updates take their root canvas's new reference pixels per unit in the frame
// their list is next updated, through a nested canvas too.
TEST_F(DrawListTest, AScalersPixelsPerUnitMovesTheBordersOfKeptImages) {
    GameObject* root = canvas("C");
    auto* scaler = root->addComponent<CanvasScaler>();
    Sprite frame;
    frame.border = {10, 20, 10, 20};
    GameObject* inner = box("Inner", root, {0, -200}, {400, 300});
    inner->addComponent<Canvas>();
    std::vector<Image*> framed = {image("Plain", box("Panel", root, {0, 200}, {400, 300}), {0, 0}, {200, 100}),
                                  image("Nested", inner, {0, 0}, {200, 100})};
    for (Image* img : framed) {
        img->sprite = &frame;
        img->type = ImageType::Sliced;
    }
    Image* other = image("Other", root, {300, 0}, {50, 50});
    int shade = 0;
    auto recolour = [&] { other->color = {1, 0.1f * static_cast<float>(++shade % 9), 1, 1}; };
    h.step();
    for (float ppu : {200.f, 50.f, 100.f}) {
        SCOPED_TRACE(ppu);
        recolour();
        h.step();
        const vec4 before = h.lastRender().find("Nested")->border;
        const int builds = ui::drawListBuilds();
        scaler->referencePixelsPerUnit = ppu;
        recolour();
        h.step();
        EXPECT_EQ(ui::drawListBuilds(), builds + 1);
        const std::string updated = exact(*h.lastRender().canvases[0]);
        for (const char* name : {"Plain", "Nested"}) EXPECT_NE(h.lastRender().find(name)->border, before) << name;
        EXPECT_EQ(rebuiltWhole(h, *root->getComponent<Canvas>()), updated);
    }
}

// A text changed by another text's mesh listener after the layout step checked it still draws its new
// string that frame.
TEST_F(DrawListTest, ATextChangedByAMeshListenerDrawsItsNewStringTheSameFrame) {
    // On canvases of their own: a change to the second does not rebuild the first's list anyway.
    auto* first = box("First", canvas("A"), {0, 100}, {400, 80})->addComponent<Text>();
    auto* second = box("Second", canvas("B"), {0, -100}, {400, 80})->addComponent<Text>();
    first->text = "Rent 120";
    second->text = "Due";
    h.step();
    second->meshChanged.add([first](Text&) { first->text = "Rent 150"; });
    second->text = "Paid";
    h.step();
    ASSERT_NE(h.lastRender().find("First"), nullptr);
    EXPECT_EQ(h.lastRender().find("First")->text.text, "Rent 150");
    EXPECT_EQ(h.lastRender().find("Second")->text.text, "Paid");
}

TEST_F(DrawListTest, TextDrawsItsVisibleCharactersInsideItsRect) {
    GameObject* cv = canvas("C");
    auto* label = box("Label", cv, {0, 0}, {600, 100})->addComponent<Text>();
    label->text = "Hi <color=#FF0000>you</color>";
    label->fontSize = 40;
    label->color = {1, 1, 1, 1};
    h.step();
    const auto* item = h.lastRender().find("Label");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->kind, render::ItemKind::Text);
    EXPECT_EQ(item->text.text, label->text);
    EXPECT_FLOAT_EQ(item->text.size, 40);
    ASSERT_EQ(item->text.glyphs.size(), 5u);   // the space draws nothing
    EXPECT_EQ(item->text.glyphs[0].code, U'H');
    EXPECT_EQ(item->text.glyphs[2].color, (Color{1, 0, 0, 1}));
    for (auto& g : item->text.glyphs) {
        EXPECT_GE(g.rect.x, item->rect.x);
        EXPECT_LE(g.rect.x + g.rect.width, item->rect.x + item->rect.width);
        EXPECT_FLOAT_EQ(g.rect.y + g.rect.height, item->rect.y + item->rect.height);   // top-left alignment
    }
    EXPECT_LT(item->text.glyphs[0].rect.x, item->text.glyphs[1].rect.x);
}

// A text turned with its parent keeps its line: the glyphs turn with it and follow one another along the
// turned line, in reading order, each the size it has unturned.
TEST_F(DrawListTest, ATurnedTextsGlyphsTurnWithItAndFollowItsLine) {
    GameObject* cv = canvas("C");
    GameObject* slot = box("Slot", cv, {0, 0}, {120, 560});
    auto* label = box("Label", slot, {0, 160}, {200, 40})->addComponent<Text>();
    label->text = "3,000";
    label->fontSize = 24;
    label->alignment = TextAlign::Center;
    h.step();
    const auto upright = h.lastRender().find("Label")->text.glyphs;
    ASSERT_EQ(upright.size(), 5u);
    for (float turn : {90.f, 180.f, -45.f, 120.f}) {
        slot->transform().setLocalEulerAngles({0, 0, turn});
        h.step();
        const auto* item = h.lastRender().find("Label");
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->text.glyphs.size(), upright.size());
        const float a = glm::radians(turn);
        const vec2 along{std::cos(a), std::sin(a)};
        for (std::size_t i = 0; i < upright.size(); ++i) {
            const auto& g = item->text.glyphs[i];
            EXPECT_NEAR(std::remainder(g.angle - turn, 360.f), 0, 0.01f) << turn;
            EXPECT_NEAR(g.rect.width, upright[i].rect.width, 0.01f) << turn;
            EXPECT_NEAR(g.rect.height, upright[i].rect.height, 0.01f) << turn;
            if (i > 0) {   // the next glyph lies further along the turned line, not beside it
                const vec2 step = g.rect.center() - item->text.glyphs[i - 1].rect.center();
                EXPECT_GT(glm::dot(step, along), 0) << turn << " " << i;
                EXPECT_NEAR(glm::dot(step, vec2(-along.y, along.x)), 0, 0.01f) << turn << " " << i;
            }
        }
    }
}

// A button's transition tints its graphic: the authored colour, alpha included, is multiplied, never replaced.
TEST_F(DrawListTest, AButtonsTintMultipliesItsGraphicsOwnColour) {
    GameObject* cv = canvas("C");
    Button* green = button("Green", cv, {0, 0});
    green->targetGraphic->color = {0.2f, 0.8f, 0.3f, 0.5f};
    Button* hit = button("HitArea", cv, {0, 300});
    hit->targetGraphic->color = {1, 1, 1, 0.01f};
    Button* off = button("Off", cv, {0, -300});
    off->targetGraphic->color = {0.2f, 0.8f, 0.3f, 1};
    off->colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
    off->setInteractable(false);
    h.step();
    const auto* g = h.lastRender().find("Green");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->color, (Color{0.2f, 0.8f, 0.3f, 0.5f}));
    ASSERT_NE(h.lastRender().find("HitArea"), nullptr);
    EXPECT_FLOAT_EQ(h.lastRender().find("HitArea")->color.a, 0.01f);
    const auto* o = h.lastRender().find("Off");
    EXPECT_FLOAT_EQ(o->color.r, 0.1f);
    EXPECT_FLOAT_EQ(o->color.g, 0.4f);
    EXPECT_FLOAT_EQ(o->color.a, 0.5f);
    // Interactable again: the authored colour is back, untouched by the disabled tint.
    off->setInteractable(true);
    h.step();
    EXPECT_EQ(h.lastRender().find("Off")->color, (Color{0.2f, 0.8f, 0.3f, 1}));
    EXPECT_EQ(off->targetGraphic->color, (Color{0.2f, 0.8f, 0.3f, 1}));
}

TEST_F(DrawListTest, TheRenderIntervalSkipsFramesAndTheirLists) {
    Image* img = image("Img", canvas("C"), {0, 0}, {100, 100});
    app::renderFrameInterval = 2;
    h.step(4);
    int rendered = render::renderSystem().framesRendered();
    EXPECT_EQ(h.lastRender().frameCount % 2, 0);
    img->color = {1, 0, 0, 1};
    h.step();   // an odd frame: neither built nor rendered
    EXPECT_EQ(render::renderSystem().framesRendered(), rendered);
    EXPECT_EQ(h.lastRender().find("Img")->color, Color::white());
    h.step();
    EXPECT_EQ(h.lastRender().find("Img")->color, (Color{1, 0, 0, 1}));
}

// A frame whose rects were not written places no node; each of these moves a rect without its own write
// being seen in the frame that draws it, and must still show.
TEST_F(DrawListTest, AMoveShowsThoughNoWriteToItsRectIsSeen) {
    GameObject* holder = world().createObject("Holder");
    GameObject* cv = canvas("C");
    cv->getComponent<Canvas>()->renderMode = RenderMode::World;
    cv->transform().setParent(&holder->transform(), false);
    Image* img = image("Img", cv, {0, 0}, {100, 100});
    std::vector<marks::Marked<int>> others(marks::Writes::cap + 1);
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"move the plain object over the canvas", [&] { holder->transform().setLocalPosition({40, 0, 0}); }},
        {"move a rect on a frame that builds nothing",
         [&] {
             app::renderFrameInterval = 2;
             // Up to a rendered frame: the next one builds nothing.
             for (const int rendered = render::renderSystem().framesRendered(); render::renderSystem().framesRendered() == rendered;)
                 h.step();
             img->rectTransform()->anchoredPosition.x += 30;
             h.step();
             app::renderFrameInterval = 1;
         }},
        {"move a rect while the list of writes is full",
         [&] {
             // A reader that takes nothing holds every write: the list fills, and the move's note is lost.
             marks::Reader slow;
             for (auto& o : others) ++o;
             h.step();
             img->rectTransform()->anchoredPosition.x += 30;
         }},
    };
    h.step(2);
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        h.step(2);
        const float x = h.lastRender().find("Img")->rect.x;
        move();
        h.step();
        EXPECT_NE(h.lastRender().find("Img")->rect.x, x);
    }
}

TEST_F(DrawListTest, WithTheBackEndOffNothingIsBuilt) {
    render::renderSystem().setBackend(render::Backend::Off);
    image("Img", canvas("C"), {0, 0}, {100, 100});
    h.step(2);
    EXPECT_EQ(ui::drawListBuilds(), 0);
    EXPECT_TRUE(h.lastRender().canvases.empty());
}

} // namespace
} // namespace uitest
