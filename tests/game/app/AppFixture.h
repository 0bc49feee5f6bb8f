/*
 * Puts an App and a UI canvas into a headless world and logs the calls the app reports, so that
 * tests can check their order and frames. The constructor installs the call observer and the UI
 * config before it creates the app, and the destructor takes both back. Both are shared beyond the
 * fixture, so only one fixture may live at a time. Tests drive the engine, then query the log;
 * pages the UI manager asks for are built on demand and remembered by id.
 */
#pragma once
// A scene root built in code on a headless engine, with every manager call it makes recorded by name and
// frame. Pages come from a code page source: MainPage and TopInfoPage are the real classes, every other
// page a plain test page.
#include "game/app/App.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <string>
#include <vector>

namespace apptest {

using namespace NxGame::GameApp;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using AppLogic::UI::MainPage;
using AppLogic::UI::TopInfoPage;

class PlainPage : public UIPage {
public:
    bool OnMobileNativeBackEvent() override { return true; }
};

class CodePages : public Nerith::LightWeightUI::IUIPreloadTool {
public:
    engine::Transform *parent = nullptr;
    std::map<UIPageId, UIPage *> made;
    // Sets page to null when the id has not been built yet, so the caller's pointer is never left
    // stale.
    bool TryGetPage(UIPageId id, UIPage *&page) override {
        auto it = made.find(id);
        page = it == made.end() ? nullptr : it->second;
        return page != nullptr;
    }
    UIPage *HandlePreloadNotFinish(UIPageId id) override {
        auto *go = engine::world().createUiObject(std::string(Nerith::LightWeightUI::UIPageIdName(id)), parent);
        go->addComponent<engine::CanvasGroup>();
        UIPage *page = nullptr;
        if (id == UIPageId::MainPage)
            page = go->addComponent<MainPage>();
        else if (id == UIPageId::TopInfoPage)
            page = go->addComponent<TopInfoPage>();
        else {
            page = go->addComponent<PlainPage>();
            // Must match a layer name in the fixture's config, and is set before InitPage runs.
            page->LayerName = "Normal";
        }
        page->InitPage(id);
        // Stored so that later lookups find this page; building the same id again would replace
        // the entry.
        made[id] = page;
        return page;
    }
};

struct Call {
    std::string name;
    int frame;
};

struct AppFixture {
    engine::Harness h;
    std::vector<Call> calls;
    Nerith::LightWeightUI::UIConfig config;
    CodePages pages;
    App *app = nullptr;

    explicit AppFixture(bool initUi = true) {
        // Set before the app exists, so calls made while it wakes are logged too. The lambda holds
        // this, so the fixture must stay where it was built.
        App::CallObserver() = [this](std::string_view c) {
            calls.push_back({std::string(c), engine::Engine::current().time().frameCount});
        };
        config.LayerSetting = {{"Normal", 100, true}, {"Top", 300, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        auto *uiRoot = engine::world().createUiObject("UIRoot");
        auto *canvas = uiRoot->addComponent<engine::Canvas>();
        pages.parent = &uiRoot->transform();
        app = engine::world().createObject("App")->addComponent<App>();
        // With initUi false the UI manager is left without a canvas and page source, and the test
        // has to do without pages or set them up itself.
        if (initUi)
            app->UIManager()->Init(canvas, nullptr, nullptr, &pages);
    }
    ~AppFixture() {
        App::CallObserver() = {};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto &c : calls)
            out.push_back(c.name);
        return out;
    }
    int count(const std::string &name) const {
        int n = 0;
        for (auto &c : calls)
            n += c.name == name;
        return n;
    }
    // Calls from the first one named `from` up to (not including) the next one named `to`.
    std::vector<std::string> between(const std::string &from, const std::string &to) const {
        std::vector<std::string> out;
        bool in = false;
        for (auto &c : calls) {
            if (c.name == from) {
                in = true;
                // The opening marker is left out, and so are repeats of it later on. If the
                // closing name never comes, the result runs to the end of the log.
                continue;
            }
            if (in && c.name == to)
                break;
            if (in)
                out.push_back(c.name);
        }
        return out;
    }
    int frameOf(const std::string &name) const {
        for (auto &c : calls)
            if (c.name == name)
                return c.frame;
        // Below any real frame number, so a test asking for a frame later than −1 fails when the
        // call never came.
        return -1;
    }
};

} // namespace apptest
