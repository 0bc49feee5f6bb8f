// Canvas draw lists as the Recording back end keeps them: what is drawn, in which order, clipped and
// faded as the hierarchy says, and rebuilt only for a canvas that changed.
#include "UiFixture.h"

#include "engine/core/App.h"
#include "engine/render/Render.h"
#include "engine/ui/DrawLists.h"
#include "engine/ui/Text.h"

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

TEST_F(DrawListTest, WithTheBackEndOffNothingIsBuilt) {
    render::renderSystem().setBackend(render::Backend::Off);
    image("Img", canvas("C"), {0, 0}, {100, 100});
    h.step(2);
    EXPECT_EQ(ui::drawListBuilds(), 0);
    EXPECT_TRUE(h.lastRender().canvases.empty());
}

} // namespace
} // namespace uitest
