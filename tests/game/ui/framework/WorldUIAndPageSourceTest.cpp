/*
 * Checks elements that mark points in the world, and the page source that makes pages from
 * templates. Templates are stood in for by small code objects reached through two global hooks,
 * one for looking up an address and one for instantiating, so the tests can count loads and
 * instances. The manager opens an element on a target, and harness steps then place it: at the
 * world point itself, or at the camera's view of that point when it hangs under a screen canvas.
 * Many cases change one input after the element has settled and expect the right place within a
 * single step.
 */
#include "UIFixture.h"

#include "game/ui/framework/WorldUIElement.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>

using namespace uitest;

namespace {

// A template stand-in: instantiating it makes a marker (or a page) in code.
struct CodeTemplate : engine::Object {
    // Decides which component the instantiator adds: a page with its canvas group, or a world
    // marker.
    bool page = false;
};

// Writes its hooks to the shared log, so tests can count how often an element finished opening or
// closing.
struct Marker : WorldUIElement {
    void OnOpenAfter() override { note("Marker.OnOpenAfter"); }
    void OnCloseAfter() override { note("Marker.OnCloseAfter"); }
};

struct PageFromTemplate : TestPage {};

// Installs both template hooks for its lifetime and records their use. It owns the templates, and
// byAddress points into them. Tests declare it after the UIFixture, so it is destroyed first,
// while the harness world still exists.
struct TemplateWorld {
    std::vector<std::unique_ptr<CodeTemplate>> templates;
    std::map<std::string, CodeTemplate*> byAddress;
    std::vector<std::string> lookups;
    int made = 0;

    TemplateWorld() {
        UITemplateInstantiator() = [this](engine::Object& tmpl, engine::Transform* parent) {
            // Counts real instantiations, so a test can tell a pooled or kept instance from a new
            // one.
            ++made;
            auto* go = engine::world().createUiObject(tmpl.name, parent);
            if (static_cast<CodeTemplate&>(tmpl).page) {
                go->addComponent<engine::CanvasGroup>();
                go->addComponent<PageFromTemplate>()->LayerName = "Normal";
            } else {
                go->addComponent<Marker>();
            }
            return go;
        };
        GameAssetsLoader::AssetLookup() = [this](const std::string& address) -> engine::Ref<engine::Object> {
            // Recorded before the search, so addresses that are not found show up as well.
            lookups.push_back(address);
            auto it = byAddress.find(address);
            return it == byAddress.end() ? engine::Ref<engine::Object>() : engine::Ref<engine::Object>(it->second);
        };
    }
    ~TemplateWorld() {
        // Both hooks capture this object, so they must not outlive it.
        UITemplateInstantiator() = nullptr;
        GameAssetsLoader::AssetLookup() = nullptr;
    }
    void add(const std::string& address, bool page) {
        // Each template is allocated on its own, so the pointers in byAddress stay valid when the
        // vector grows.
        templates.push_back(std::make_unique<CodeTemplate>());
        templates.back()->name = address;
        templates.back()->page = page;
        byAddress[address] = templates.back().get();
    }
};

TEST(WorldUI, PoolsReuseInstancesAndPlaceOrFollowTheTarget) {
    UIFixture f;
    TemplateWorld t;
    t.add("WorldUI_ActorEmoji", false);
    auto* target = engine::world().createObject("Actor");
    target->transform().setPosition({1, 2, 3});
    // The two elements differ only in the follow flag: the first tracks the target, the second
    // keeps the point it was opened at. Both add the offset (0, 1, 0).
    auto* a = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, true, {0, 1, 0});
    auto* b = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, false, {0, 1, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(t.made, 2);
    EXPECT_EQ(t.lookups, (std::vector<std::string>{"WorldUI_ActorEmoji"}));   // one template load per kind
    target->transform().setPosition({5, 5, 5});
    f.h.step();
    // The target's new position (5, 5, 5) plus the offset gives (5, 6, 5), while the other element
    // stays at (1, 2, 3) plus the offset.
    EXPECT_EQ(a->transform().position(), engine::vec3(5, 6, 5));   // follows
    EXPECT_EQ(b->transform().position(), engine::vec3(1, 3, 3));   // stays where it was placed

    f.ui->CloseWorldUI(a, false);
    f.ui->CloseWorldUI(a, false);   // a second close despawns nothing more
    f.ui->CloseWorldUI(b, false);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Marker.OnCloseAfter"), 2);
    auto* c = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, true, {});
    auto* d = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, true, {});
    // Both new elements come from the pool, so no third instance is made. The order in which the
    // pool hands them out is left open.
    EXPECT_EQ(t.made, 2);
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
    EXPECT_TRUE(c->gameObject().activeSelf());
}

// An emoji template, a scene camera 10 units back seeing 10 units up, and an actor at (1, 2, 0).
struct CameraScene {
    // Declared first because the members below create objects in the world, which needs the
    // fixture's harness. Members are initialised in the order of declaration.
    UIFixture f;
    TemplateWorld t;
    engine::GameObject* camGo = engine::world().createObject("Cam");
    engine::Camera* cam = camGo->addComponent<engine::Camera>();
    engine::GameObject* target = engine::world().createObject("Actor");
    CameraScene() {
        t.add("WorldUI_ActorEmoji", false);
        cam->orthographicSize = 10;
        camGo->transform().setPosition({0, 0, -10});
        // The manager asks this provider for the scene camera, which elements on a screen canvas
        // need to find their screen point.
        f.ui->MainCameraProvider = [c = cam] { return c; };
        target->transform().setPosition({1, 2, 0});
    }
};

// On the screen-space canvas an element stands where the scene camera sees its point, following the target or
// keeping a placed point as the camera moves.
TEST(WorldUI, OverTheScreenElementsStandWhereTheCameraSeesTheirPoint) {
    CameraScene scene;
    auto& f = scene.f;
    auto* camGo = scene.camGo;
    auto* cam = scene.cam;
    auto* target = scene.target;
    auto* follower = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, true, {0, 1, 0});
    auto* placed = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, false, {0, 1, 0});
    ASSERT_TRUE(follower && placed);
    // The game's world canvas draws over the screen (the fixture opens elements without one).
    auto* canvasGo = engine::world().createUiObject("WorldUIRoot");
    canvasGo->addComponent<engine::Canvas>();
    for (auto* e : {follower, placed}) {
        e->transform().setParent(&canvasGo->transform(), false);
        // Places the element at once after its move to the canvas, without waiting for a frame.
        e->UpdatePosition();
    }
    auto onScreen = [&](engine::vec3 world) {
        const engine::vec3 s = cam->worldToScreenPoint(world);
        // The depth from the camera is dropped, since an element on the canvas lies at z = 0.
        return engine::vec3(s.x, s.y, 0);
    };
    EXPECT_EQ(follower->transform().position(), onScreen({1, 3, 0}));
    EXPECT_EQ(placed->transform().position(), onScreen({1, 3, 0}));
    // Target and camera move in the same frame. The follower's point becomes (4, 4, 0) plus the
    // offset, (4, 5, 0), while the placed one keeps (1, 3, 0) and only its view changes.
    target->transform().setPosition({4, 4, 0});
    camGo->transform().setPosition({2, 0, -10});
    f.h.step();
    EXPECT_EQ(follower->transform().position(), onScreen({4, 5, 0}));
    EXPECT_EQ(placed->transform().position(), onScreen({1, 3, 0})) << "the placed point, seen from the moved camera";
    // Rules out that the raw world point was written to the transform without going through the
    // camera.
    EXPECT_NE(placed->transform().position(), engine::vec3(1, 3, 0));
}

// An element keeps the screen point it worked out while its point and the camera stay as they are; a zoom, a new
// screen size or a move off the screen's canvas places it anew in the same frame.
TEST(IdleFrame, AWorldElementIsPlacedAnewWhenTheCameraZoomsTheScreenChangesOrItLeavesItsCanvas) {
    CameraScene scene;
    auto& f = scene.f;
    auto* cam = scene.cam;
    auto* target = scene.target;
    // Opened without following, at the actor's (1, 2, 0) plus the offset. Its world point
    // therefore stays (1, 3, 0) throughout the test, and only the view of it changes.
    auto* placed = f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, false, {0, 1, 0});
    ASSERT_TRUE(placed);
    auto* canvasGo = engine::world().createUiObject("WorldUIRoot");
    canvasGo->addComponent<engine::Canvas>();
    placed->transform().setParent(&canvasGo->transform(), false);
    auto onScreen = [&] {
        const engine::vec3 s = cam->worldToScreenPoint({1, 3, 0});
        return engine::vec3(s.x, s.y, 0);
    };
    // Two frames let the element settle on a kept point, so that the later changes have to break
    // that state.
    f.h.step(2);
    const engine::vec3 before = placed->transform().position();
    EXPECT_EQ(before, onScreen());

    // A zoom moves no transform, so the element cannot notice it from the camera's position alone.
    cam->orthographicSize = 5;
    f.h.step();
    EXPECT_EQ(placed->transform().position(), onScreen());
    // Without this check an element and an expectation that both failed to change would pass.
    EXPECT_NE(placed->transform().position(), before);

    const engine::vec3 zoomed = placed->transform().position();
    engine::ui::setScreenSize({800, 600});
    f.h.step();
    EXPECT_EQ(placed->transform().position(), onScreen());
    EXPECT_NE(placed->transform().position(), zoomed);

    auto* plain = engine::world().createObject("Plain");
    // The new parent has no canvas above it, so the element switches from screen points back to
    // world points.
    placed->transform().setParent(&plain->transform(), false);
    f.h.step();
    EXPECT_EQ(placed->transform().position(), engine::vec3(1, 3, 0)) << "off the canvas it takes the point itself";
}

// An element that keeps its screen point is placed anew, in the same frame, when a rect it hangs under or its own
// rect is moved, resized or re-anchored by anyone else, through a setter or a field. (The canvas itself is refit
// to the screen every frame, so the rect between stands in for it.)
TEST(IdleFrame, AKeptWorldElementIsPlacedAnewWhenItsRectsChange) {
    struct Case {
        const char* what;
        // Receives the rect between canvas and element and the element's own rect, and changes one
        // of them. Direct field writes are included because they do not go through a setter that
        // could announce the change.
        std::function<void(engine::RectTransform& holder, engine::RectTransform& own)> change;
    } cases[] = {
        {"holder moved", [](auto& h, auto&) { h.setLocalPosition({30, 40, 0}); }},
        {"holder field moved", [](auto& h, auto&) { h.anchoredPosition += engine::vec2(7, 0); }},
        {"holder scaled", [](auto& h, auto&) { h.setLocalScale({2, 2, 1}); }},
        {"holder turned", [](auto& h, auto&) { h.setLocalRotation(engine::quat(0, 0, 0, 1)); }},   // half a turn: exact
        {"holder resized", [](auto& h, auto&) { h.sizeDelta = {300, 500}; }},
        {"holder pivot", [](auto& h, auto&) { h.pivot = {0, 1}; }},
        {"holder anchors", [](auto& h, auto&) { h.anchorMin = {0.25f, 0}; }},
        {"own field moved", [](auto&, auto& o) { o.anchoredPosition = {-5, 9}; }},
        {"own anchors", [](auto&, auto& o) { o.anchorMin = o.anchorMax = {1, 1}; }},
        {"own setter", [](auto&, auto& o) { o.setLocalPosition({1, 1, 0}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps one change from affecting the next.
        CameraScene scene;
        auto* placed = scene.f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &scene.target->transform(), false, false, {0, 1, 0});
        ASSERT_TRUE(placed);
        auto* canvasGo = engine::world().createUiObject("WorldUIRoot");
        canvasGo->addComponent<engine::Canvas>();
        auto* holder = engine::world().createUiObject("Holder", &canvasGo->transform());
        placed->transform().setParent(&holder->transform(), false);
        auto* own = placed->gameObject().rectTransform();
        ASSERT_TRUE(own);
        own->anchorMin = own->anchorMax = {0, 0};   // so the holder's size moves it
        // Neither the camera nor the world point changes in this test, so one expected point
        // serves before and after. Whatever is done to the rects has to be made up for by placing
        // the element again.
        const engine::vec3 s = scene.cam->worldToScreenPoint({1, 3, 0});
        const engine::vec3 onScreen(s.x, s.y, 0);
        scene.f.h.step(2);
        // Makes sure the element was right before the change, so a failure below can be put down
        // to the change.
        ASSERT_EQ(placed->transform().position(), onScreen);
        c.change(*holder->rectTransform(), *own);
        scene.f.h.step();
        EXPECT_EQ(placed->transform().position(), onScreen);
    }
}

// A plain transform between an element and its canvas is no rect: its move is seen by its stamp alone, and the
// element is placed anew in the same frame.
TEST(IdleFrame, AKeptWorldElementIsPlacedAnewWhenAPlainHolderMoves) {
    CameraScene scene;
    auto* placed = scene.f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &scene.target->transform(), false, false, {0, 1, 0});
    ASSERT_TRUE(placed);
    auto* canvasGo = engine::world().createUiObject("WorldUIRoot");
    canvasGo->addComponent<engine::Canvas>();
    // Made with createObject and not createUiObject, so the holder has a plain transform without
    // rect fields to compare.
    auto* holder = engine::world().createObject("Holder", &canvasGo->transform());
    placed->transform().setParent(&holder->transform(), false);
    const engine::vec3 s = scene.cam->worldToScreenPoint({1, 3, 0});
    const engine::vec3 onScreen(s.x, s.y, 0);
    scene.f.h.step(2);
    ASSERT_EQ(placed->transform().position(), onScreen);
    // The second move checks that the element noted the holder's state when it was placed after
    // the first one, and can still see a later change.
    for (const engine::vec3 at : {engine::vec3(30, 40, 0), engine::vec3(-8, 2, 0)}) {
        holder->transform().setLocalPosition(at);
        scene.f.h.step();
        EXPECT_EQ(placed->transform().position(), onScreen);
    }
}

// A follower keeps its target's point while nothing under it changes; a move up the target's parents, a new
// parent, a new offset or a new target places it anew in the same frame.
TEST(IdleFrame, AFollowerIsPlacedAnewWhenItsTargetsPointChanges) {
    struct Case {
        const char* what;
        // Makes one change and returns the world point, offset included, where the follower should
        // then be.
        std::function<engine::vec3(WorldUIElement& e, engine::GameObject& target, engine::GameObject& holder)> change;
    } cases[] = {
        {"holder moved", [](auto&, auto&, auto& h) { h.transform().setPosition({3, 0, 0}); return engine::vec3(4, 3, 0); }},
        {"target reparented", [](auto&, auto& t, auto&) {
             auto* other = engine::world().createObject("Other");
             other->transform().setPosition({0, 5, 0});
             // Passing false keeps the local position, so the target's (1, 2, 0) now counts from
             // (0, 5, 0). That gives (1, 7, 0), and (1, 8, 0) with the offset.
             t.transform().setParent(&other->transform(), false);
             return engine::vec3(1, 8, 0);
         }},
        {"offset", [](auto& e, auto&, auto&) { e.offset = {0, 2, 0}; return engine::vec3(1, 4, 0); }},
        {"new target", [](auto& e, auto&, auto&) {
             auto* other = engine::world().createObject("Other");
             other->transform().setPosition({-2, 0, 0});
             // Only the reference is swapped and the old target stays where it was, so the
             // follower has to notice the new target itself.
             e.transFollowTarget = engine::Ref<engine::Transform>(&other->transform());
             return engine::vec3(-2, 1, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CameraScene scene;
        auto* holder = engine::world().createObject("Holder");
        // Passing true keeps the target's world position, so the starting point is still (1, 3, 0)
        // with the offset.
        scene.target->transform().setParent(&holder->transform(), true);
        auto* follower = scene.f.ui->OpenWorldUI(WorldUIId::ActorEmoji, &scene.target->transform(), false, true, {0, 1, 0});
        ASSERT_TRUE(follower);
        auto* canvasGo = engine::world().createUiObject("WorldUIRoot");
        canvasGo->addComponent<engine::Canvas>();
        follower->transform().setParent(&canvasGo->transform(), false);
        auto onScreen = [&](engine::vec3 world) {
            const engine::vec3 s = scene.cam->worldToScreenPoint(world);
            return engine::vec3(s.x, s.y, 0);
        };
        scene.f.h.step(2);
        ASSERT_EQ(follower->transform().position(), onScreen({1, 3, 0}));
        const engine::vec3 now = c.change(*follower, *scene.target, *holder);
        scene.f.h.step();
        EXPECT_EQ(follower->transform().position(), onScreen(now));
    }
}

TEST(WorldUI, ScaleFollowsTheCameraSizeByHardness) {
    struct Case {
        float size, hardness, expected;
    };
    // The full factor is size / 18, and hardness blends from 1 towards it: size 36 gives 2 at
    // hardness 1, 1.5 at 0.5 and no change at 0. Hardness 3 gives the same as 1, so it is capped.
    // Size 9 shrinks the element to 0.5.
    for (auto c : {Case{36, 1, 2}, Case{36, 0.5f, 1.5f}, Case{36, 3, 2}, Case{18, 1, 1}, Case{36, 0, 1}, Case{9, 1, 0.5f}}) {
        float rate = 18.f / c.size;
        EXPECT_FLOAT_EQ(WorldUIElement::ScaleFor({1, 1, 1}, rate, c.hardness).x, c.expected)
            << "size " << c.size << " hardness " << c.hardness;
    }
    UIFixture f;
    TemplateWorld t;
    t.add("WorldUI_DevZoneInComeFloating", false);
    auto* camGo = engine::world().createObject("Cam");
    auto* cam = camGo->addComponent<engine::Camera>();
    cam->orthographicSize = 36;
    f.ui->MainCameraProvider = [cam] { return cam; };
    auto* m = f.ui->OpenWorldUI(WorldUIId::DevZoneInComeFloating, &camGo->transform(), false, false, {});
    // Switched on after the open, so it is the following step that applies the scale: 36 / 18 = 2.
    m->IsScaleWithCamera = true;
    f.h.step();
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 2);
}

TEST(WorldUI, CloseDuringOpenSkipsOpenAfterAndDespawnsOnce) {
    UIFixture f;
    TemplateWorld t;
    t.add("WorldUI_TextBubble", false);
    // An element can be opened without a target.
    auto* m = f.ui->OpenWorldUI(WorldUIId::TextBubble, nullptr, false, false, {});
    EXPECT_EQ(f.log, (std::vector<std::string>{"Marker.OnOpenAfter"}));   // no animation: at once
    f.log.clear();
    auto anim = std::make_unique<ManualAnim>();
    auto* manual = anim.get();
    // Closing returns the instance to the pool. The animation is put on it there, and the next
    // open hands out the same instance, now with an open animation.
    f.ui->CloseWorldUI(m, false);
    m->inAnimController = std::move(anim);
    auto* again = f.ui->OpenWorldUI(WorldUIId::TextBubble, nullptr, true, false, {});
    ASSERT_EQ(again, m);
    // The open animation is still running here. Finishing it afterwards must not bring back the
    // open flow, so OnOpenAfter stays at zero and the object stays inactive.
    f.ui->CloseWorldUI(m, false);
    manual->finishOpen();
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Marker.OnOpenAfter"), 0);
    EXPECT_FALSE(m->gameObject().activeSelf());
}

TEST(PageSource, MakesEachPageOnceFromItsTemplateAddress) {
    UIFixture f;
    TemplateWorld t;
    t.add("UIPages_PetWikiPage", true);
    UIPreloadManager source;
    source.Init(nullptr, f.root);
    UIPage* page = nullptr;
    // TryGetPage only reports pages that already exist. For one not made yet it returns false and
    // sets the pointer to null, and it loads nothing.
    EXPECT_FALSE(source.TryGetPage(UIPageId::PetWikiPage, page));
    EXPECT_EQ(page, nullptr);

    // A second manager next to the fixture's own, since that one takes its pages from the code
    // source and not from templates.
    UIManager ui;
    ui.Init(f.root, nullptr, nullptr, &source);
    auto* opened = ui.OpenPage(UIPageId::PetWikiPage, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ID, UIPageId::PetWikiPage);
    ui.ClosePage(UIPageId::PetWikiPage, false);
    EXPECT_EQ(ui.OpenPage(UIPageId::PetWikiPage, false), opened);
    // Two opens with a close between them cost one instantiation and one lookup.
    EXPECT_EQ(t.made, 1);
    EXPECT_EQ(t.lookups, (std::vector<std::string>{"UIPages_PetWikiPage"}));

    engine::LogCapture log;
    // A page without a template gives null and an error in the log, not an exception. The lookup
    // still shows which address was tried.
    EXPECT_EQ(ui.OpenPage(UIPageId::CardCollectionCardPackPage2, false), nullptr);   // no such template
    EXPECT_EQ(t.lookups.back(), "UIPages_CardCollectionCardPackPage2");
    EXPECT_GT(log.count(engine::LogLevel::Error), 0);
    // The address is the prefix "WorldUI_" followed by the name of the id; pages use "UIPages_" in
    // the same way.
    EXPECT_EQ(GameAssetsLoader::GetWorldUIResAddress(WorldUIId::DevZoneApartmentStarLevelBubble),
              "WorldUI_DevZoneApartmentStarLevelBubble");
}

} // namespace
