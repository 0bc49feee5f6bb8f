/*
 * Gives tests a working UIManager whose pages come from factories they register by page id.
 * PageTest writes a temporary data folder, starts the harness on it, sets up the layers and hands
 * its FactoryPageSource to the manager. When a page is opened, the manager can ask that source for
 * a living page or have one made. Teardown runs in the opposite order and removes the folder.
 */
#pragma once
// A page manager over the game's layers with pages made in code by the test, and a data folder holding the
// settings assets the widgets read.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace widgettest {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

inline std::filesystem::path writeDataFolder(const std::map<std::string, std::string>& settings) {
    // The process id keeps test processes running at the same time apart, and the counter does the
    // same for folders within one process.
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("hh_widgets_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir / "Resources/GameConfigs");
    std::ofstream(dir / "Resources/BuildRuntimeConfig.json")
        << R"({"format":"engine.settings/1","type":"BuildRuntimeConfig","fields":{"_sdkTarget":"None","_gameBranch":"Default"}})";
    auto all = settings;
    // emplace does nothing when the key is present, so a test's own CurrencyGainEffectConfig wins
    // over this empty default.
    all.emplace("CurrencyGainEffectConfig", "{}");
    // The fields text is pasted in as it stands and must be a valid JSON value. Each stream is a
    // temporary that closes at the end of its statement, so the files are complete when the folder
    // is returned.
    for (const auto& [type, fields] : all)
        std::ofstream(dir / "Resources/GameConfigs" / (type + ".json"))
            << R"({"format":"engine.settings/1","type":")" << type << R"(","fields":)" << fields << "}";
    return dir;
}

// Makes each page with the factory the test gave for its id.
class FactoryPageSource : public Nerith::LightWeightUI::IUIPreloadTool {
public:
    using Factory = std::function<UIPage*(engine::Transform* parent)>;
    std::map<UIPageId, Factory> factories;
    std::map<UIPageId, engine::Ref<UIPage>> made;
    engine::Transform* parent = nullptr;

    bool TryGetPage(UIPageId id, UIPage*& page) override {
        auto it = made.find(id);
        // A made page may have been destroyed since, which leaves its Ref empty. That counts as
        // not found, so a new one can be made.
        page = it == made.end() ? nullptr : it->second.get();
        return page != nullptr;
    }
    UIPage* HandlePreloadNotFinish(UIPageId id) override {
        // Factories are looked up at the moment a page is needed, so a test may add them after the
        // manager has been initialised. A factory must return a page, since InitPage is called on
        // it at once; an id without a factory gives null.
        auto it = factories.find(id);
        if (it == factories.end()) return nullptr;
        UIPage* page = it->second(parent);
        page->InitPage(id);
        made[id] = page;
        return page;
    }
};

struct PageTest : ::testing::Test {
    std::filesystem::path data;
    std::unique_ptr<engine::Harness> harness;
    Nerith::LightWeightUI::UIConfig config;
    FactoryPageSource source;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> ui;
    engine::Canvas* root = nullptr;

    explicit PageTest(const std::map<std::string, std::string>& settings = {}) : data(writeDataFolder(settings)) {
        harness = std::make_unique<engine::Harness>(engine::HarnessConfig{data});
        engine::ui::setScreenSize({1080, 1920});
        engine::EventSystem::current();
        // Layers are found by name. The particle layer's name has to match the one the currency
        // fly tests look up, and "Popup" and "Top" are names that pages here are given.
        config.LayerSetting = {{"Normal", 100, true}, {"Popup", 200, true}, {"UI粒子特效", 250, false}, {"Top", 300, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        auto* rootGo = engine::world().createUiObject("UIRoot");
        root = rootGo->addComponent<engine::Canvas>();
        rootGo->addComponent<engine::GraphicRaycaster>();
        source.parent = &rootGo->transform();
        ui = std::make_unique<Nerith::LightWeightUI::UIManager>();
        ui->Init(root, nullptr, nullptr, &source);
    }
    ~PageTest() override {
        // The manager goes first, while the world and the config it uses still exist. The config
        // pointer is cleared next because config is a member and is about to go.
        ui.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
        harness.reset();
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw, which would end the
        // process from inside a destructor.
        std::filesystem::remove_all(data, ec);
    }
    engine::Harness& h() { return *harness; }

    // A UI object under parent at a path of names ("bg/@title" makes bg, then @title under it).
    static engine::GameObject* path(engine::GameObject* parent, const std::string& p, engine::vec2 size = {200, 100}) {
        engine::GameObject* at = parent;
        std::size_t start = 0;
        while (start <= p.size()) {
            const std::size_t slash = p.find('/', start);
            const std::string name = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // An object that already has this name is reused and keeps its size, so "bg/@title"
            // followed by "bg/@icon" gives one bg with two children. The size applies to newly
            // made objects only.
            engine::Transform* found = at->transform().find(name);
            if (found) {
                at = &found->gameObject();
            } else {
                at = engine::world().createUiObject(name, &at->transform());
                at->rectTransform()->sizeDelta = size;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // A page object of type P with a canvas group, built inactive so a test adds its widgets first.
    template <class P> static P* makePage(engine::Transform* parent, const std::string& name) {
        auto* go = engine::world().createUiObject(name, parent);
        go->setActive(false);
        go->rectTransform()->anchorMin = {0, 0};
        go->rectTransform()->anchorMax = {1, 1};
        go->addComponent<engine::CanvasGroup>();
        auto* p = go->addComponent<P>();
        p->LayerName = "Popup";
        return p;
    }
};

} // namespace widgettest
