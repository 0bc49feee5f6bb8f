/*
 * Sets up a UI root, a page source and a page manager, and gives tests a second canvas to put
 * their targets on. Screen wires these together: it installs the layer config, points the source
 * at the root, then initialises the manager with that source. Pages made by the source carry their
 * parts mostly switched off, so a test can see what the guide turned on. Taps go through
 * Screen::tapAt, which steps the engine, and a PointerProbe on a target tells which pointer events
 * reached it.
 */
#pragma once
// The guide's pages made in code under a real page manager on a 1080 x 1920 screen: the mask, the click
// areas and the finger hint's overlay come from the page source as the game's templates lay them out.
#include "game/framework/routines/CoroutineDriver.h"
#include "game/tutorial/TutorialButton.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/weakguide/WeakGuidePage.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace presentationtest {

using namespace AppLogic;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Anchors and pivot all sit at the zero corner, so r is read directly as an offset from the
// parent's corner plus a size: {10, 20, 100, 50} covers x 10 to 110 and y 20 to 70 inside the
// parent.
inline engine::GameObject* ui(const std::string& name, engine::Transform* parent, engine::Rect r = {0, 0, 100, 100},
                              bool active = true) {
    auto* g = engine::world().createUiObject(name, parent);
    auto* rt = g->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    g->setActive(active);
    return g;
}

// For parts that must cover their whole parent, whatever its size, where ui() would give them a
// fixed rectangle.
inline engine::GameObject* stretched(const std::string& name, engine::Transform* parent) {
    auto* g = engine::world().createUiObject(name, parent);
    g->rectTransform()->stretch();
    return g;
}

template <class T> engine::Ref<T> ref(T* t) { return engine::Ref<T>(t); }

// Builds each page on its first request; the page's object stays inactive until its fields are set, so its
// creation hook sees them.
class PageSource final : public Nerith::LightWeightUI::IUIPreloadTool {
public:
    // Must be set before the first page is built, because each page root is created under it;
    // Screen does so ahead of the manager's Init.
    engine::Transform* parent = nullptr;
    // Written as the last step of a build, so an id that has no builder leaves no entry.
    // TryGetPage also tests the pointer, so an entry whose ref yields null counts as not made.
    std::map<UIPageId, engine::Ref<UIPage>> made;

    bool TryGetPage(UIPageId id, UIPage*& page) override {
        auto it = made.find(id);
        page = it == made.end() ? nullptr : it->second.get();
        return page != nullptr;
    }
    // Builds without looking in the map itself: a second call for the same id would make another
    // page and replace the entry, so TryGetPage has to be asked first. Ids other than the three
    // handled here give null.
    UIPage* HandlePreloadNotFinish(UIPageId id) override {
        auto* root = engine::world().createUiObject(std::string(Nerith::LightWeightUI::UIPageIdName(id)), parent);
        root->setActive(false);
        root->rectTransform()->stretch();
        root->addComponent<engine::Canvas>();
        root->addComponent<engine::GraphicRaycaster>();
        root->addComponent<engine::CanvasGroup>();
        UIPage* page = nullptr;
        if (id == UIPageId::Tutorial_Mask) page = mask(*root);
        else if (id == UIPageId::Tutorial_Input) page = input(*root);
        else if (id == UIPageId::WeakGuidePage) page = weak(*root);
        else return nullptr;
        // The name has to match an entry of Screen's LayerSetting, where Top stands at 300 and
        // Normal at 100.
        page->LayerName = "Top";
        page->InitPage(id);
        made[id] = engine::Ref<UIPage>(page);
        return page;
    }

    static Tutorial_Mask* mask(engine::GameObject& root) {
        auto* m = root.addComponent<Tutorial_Mask>();
        auto* maskUi = stretched("MaskUi", &root.transform());
        m->MaskUi = ref(maskUi);
        for (int i = 0; i < 2; ++i) {
            auto* hole = ui("MaskArea" + std::to_string(i), &maskUi->transform(), {0, 0, 50, 50}, false);
            m->_guideAreas.push_back(ref(hole->addComponent<TutorialMaskArea>()));
        }
        // The template is also the first entry of the area list, so both refs name one object and
        // a change made through either shows in both.
        m->MaskAreaAsset = m->_guideAreas[0];
        auto* bubble = ui("BubbleRoot", &root.transform(), {0, 0, 50, 50}, false);
        bubble->addComponent<engine::CanvasGroup>();
        m->BubbleRoot = ref(bubble->rectTransform());
        // Takes the page's fields by reference and fills them: side("Left", ...) makes BubbleLeft
        // with a child TextLeft. Only the label is switched off; its text child stays on, so
        // activating the label is enough to bring up both.
        auto side = [&](const char* name, engine::Ref<engine::GameObject>& label, engine::Ref<engine::Text>& text) {
            auto* l = ui(std::string("Bubble") + name, &bubble->transform(), {0, 0, 200, 60}, false);
            auto* t = ui(std::string("Text") + name, &l->transform());
            label = ref(l);
            text = ref(t->addComponent<engine::Text>());
        };
        side("Left", m->BubbleLeft, m->TextLeft);
        side("TopLeft", m->BubbleTopLeft, m->TextTopLeft);
        side("DownLeft", m->BubbleDownLeft, m->TextDownLeft);
        side("Right", m->BubbleRight, m->TextRight);
        side("TopRight", m->BubbleTopRight, m->TextTopRight);
        side("DownRight", m->BubbleDownRight, m->TextDownRight);
        side("Top", m->BubbleTop, m->TextTop);
        side("Down", m->BubbleDown, m->TextDown);
        return m;
    }

    static TutorialButton* area(engine::Transform& parent) {
        auto* a = ui("TutorialClickArea", &parent, {0, 0, 100, 100}, false);
        // Almost clear but not fully: the image is there to give the raycaster a graphic to hit,
        // not to be seen.
        a->addComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
        auto* fingerRoot = ui("FingerRoot", &a->transform(), {0, 0, 10, 10}, false);
        auto* halo = ui("Halo", &a->transform(), {0, 0, 10, 10}, false);
        auto* outline = ui("Outline", &a->transform(), {0, 0, 40, 20}, false);
        // The area is still inactive here, so the refs below are filled in before it is first
        // switched on.
        auto* b = a->addComponent<TutorialButton>();
        b->FingerUi_Root = ref(fingerRoot);
        b->FingerUi_Effect = ref(halo);
        b->FingerUiBlueOutline_Effect = ref(outline->rectTransform());
        // The four directions hang under the finger root and start off like the root itself, so
        // one shows only when both it and the root are active. Halo and outline are children of
        // the area instead and do not depend on the root.
        b->FingerUi_Up = ref(ui("Up", &fingerRoot->transform(), {}, false));
        b->FingerUi_Down = ref(ui("Down", &fingerRoot->transform(), {}, false));
        b->FingerUi_Left = ref(ui("Left", &fingerRoot->transform(), {}, false));
        b->FingerUi_Right = ref(ui("Right", &fingerRoot->transform(), {}, false));
        return b;
    }

    static Tutorial_Input* input(engine::GameObject& root) {
        auto* p = root.addComponent<Tutorial_Input>();
        p->ButtonAsset = ref(area(root.transform()));
        // The list starts with the template itself, not with a copy of it.
        p->_buttons.push_back(p->ButtonAsset);
        return p;
    }

    static WeakGuidePage* weak(engine::GameObject& root) {
        auto* p = root.addComponent<WeakGuidePage>();
        auto* bg = stretched("BgCloseBtn", &root.transform());
        // Fully transparent, yet still needed as the graphic that belongs to the button.
        bg->addComponent<engine::Image>()->color = {0, 0, 0, 0};
        p->BgCloseBtn = ref(bg->addComponent<engine::Button>());
        // Parent of the finger, circle and open layers, so switching this one object off hides
        // them all.
        auto* copied = ui("CopiedBtn", &root.transform(), {0, 0, 10, 10}, false);
        copied->addComponent<engine::Image>()->color = {0, 0, 0, 0};
        p->CopiedBtn = ref(copied->addComponent<engine::Button>());
        p->FingerLayer_1 = ref(ui("FingerLayer_1", &copied->transform(), {}, false));
        p->FingerLayer_2 = ref(ui("FingerLayer_2", &copied->transform(), {}, false));
        p->LightCircleLayer = ref(ui("LightCircleLayer", &copied->transform(), {}, false));
        p->OpenLayer = ref(ui("OpenLayer", &copied->transform(), {}, false));
        return p;
    }
};

struct Screen {
    // Empty when the caller passes its own harness. Declared before h, because h may bind to the
    // object held here, and destroyed after the members below that need a running engine.
    std::unique_ptr<engine::Harness> own;
    engine::Harness& h;
    Nerith::LightWeightUI::UIConfig config;
    PageSource source;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> manager;
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;   // where a test puts its targets

    // On the given harness (one engine at a time), or on its own.
    explicit Screen(engine::Harness* external = nullptr)
        : own(external ? nullptr : std::make_unique<engine::Harness>()), h(external ? *external : *own) {
        engine::screen().setResolution(1080, 1920, true);
        config.LayerSetting = {{"Normal", 100, true}, {"Top", 300, true}};
        // Registers the address of a member, so the pointer is valid only while this Screen lives;
        // the destructor takes it back. Done before the manager is created, so the layers are in
        // place when Init runs.
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        root = engine::world().createUiObject("UIRoot");
        root->rectTransform()->sizeDelta = {1080, 1920};
        root->addComponent<engine::Canvas>();
        source.parent = &root->transform();
        manager = std::make_unique<Nerith::LightWeightUI::UIManager>();
        manager->Init(root->getComponent<engine::Canvas>(), nullptr, nullptr, &source);
        // A root of its own with its own canvas and raycaster, apart from the guide's pages. It is
        // as large as the screen and starts at the zero corner, so a ui() target of {490, 910,
        // 100, 100} has its centre at 540, 960, the middle of Content.
        content = engine::world().createUiObject("Content");
        content->rectTransform()->anchorMin = content->rectTransform()->anchorMax = {0, 0};
        content->rectTransform()->pivot = {0, 0};
        content->rectTransform()->sizeDelta = {1080, 1920};
        content->addComponent<engine::Canvas>();
        content->addComponent<engine::GraphicRaycaster>();
    }
    ~Screen() {
        // The manager goes first, while the config, source and harness it was given still exist;
        // the registered config pointer is cleared before the member behind it dies.
        manager.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }
    // Null when the page is of another type than P as well as when the manager has none, so check
    // the result before use.
    template <class P> P* page(UIPageId id) { return dynamic_cast<P*>(manager->GetPage(id)); }
    // The callback steps the engine only. A TutorialManager running on the same harness gets no
    // Update from it; that needs Tutorial::frame.
    engine::ui::TapResult tapAt(engine::vec2 p) {
        return engine::ui::tapScreen(p, [this] { h.step(); });
    }
};

// Counts the pointer events a target receives.
struct PointerProbe : engine::Behaviour,
                      engine::PointerDownHandler,
                      engine::PointerUpHandler,
                      engine::PointerClickHandler,
                      engine::PointerExitHandler {
    // Kept apart so that a full tap (down 1, up 1, click 1) can be told from a press that never
    // became a click (down 1, up 1, click 0).
    int down = 0, up = 0, click = 0, exit = 0;
    void onPointerDown(engine::PointerEventData&) override { ++down; }
    void onPointerUp(engine::PointerEventData&) override { ++up; }
    void onPointerClick(engine::PointerEventData&) override { ++click; }
    void onPointerExit(engine::PointerEventData&) override { ++exit; }
};

} // namespace presentationtest
