/*
 * Registers the engine, page and widget types, points asset lookup at a loader that parses page
 * templates from JSON on disk, and starts a page manager under a new root canvas. Tests then open
 * a page by its id, let a frame pass and look at the live widgets. The lookup hook and the config
 * override are global, so the destructor clears both before the fixture's members go away.
 */
#pragma once
// The settings and account pages made from their real templates under a page manager, on the built data.
#include "game/platform/settings/AccountPage.h"
#include "game/platform/settings/SettingPage.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIFrameworkTypes.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"
#include "game/ui/widgets/ButtonEffect.h"

#include "engine/anim/scene/AnimTypes.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

extern "C" void hh_game_platform_settings_register();

namespace settingstest {

using namespace Nerith::LightWeightUI;

struct PageFixture {
    engine::Harness h;
    UIConfig config;
    // Keyed by the full address and owning each template, so the raw pointers given out by load()
    // stay valid as long as the fixture lives.
    std::map<std::string, std::unique_ptr<engine::TemplateAsset>> templates;
    UIPreloadManager source;
    UIManager ui;
    engine::Canvas *root = nullptr;

    PageFixture() {
        auto &reg = engine::data::TypeRegistry::instance();
        engine::scene::registerTypes(reg);
        engine::ui::registerTypes(reg);
        engine::anim::registerTypes(reg);
        RegisterUIFrameworkTypes(reg);
        Nerith::Framework::RegisterWidgetTypes(reg);
        hh_game_platform_settings_register();
        Nerith::Framework::GameAssetHelper::Init(); // the buttons' click sound
        config.LayerSetting = {{"Normal", 100, true}, {"Popup", 200, true}};
        UIConfig::SetInstanceForTests(&config);
        // The hook captures this fixture, so it must not outlive it.
        GameAssetsLoader::AssetLookup() = [this](const std::string &address) {
            return engine::Ref<engine::Object>(load(address));
        };
        root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
        source.Init(nullptr, root);
        ui.Init(root, nullptr, nullptr, &source);
    }
    ~PageFixture() {
        GameAssetsLoader::AssetLookup() = nullptr;
        UIConfig::SetInstanceForTests(nullptr);
    }

    engine::TemplateAsset *load(const std::string &address) {
        // Indexing creates an empty slot. A missing file leaves it empty, so a later request for
        // the same address looks on disk again.
        auto &slot = templates[address];
        if (slot)
            return slot.get();
        // Drops everything through the first underscore, so "UI_SettingPage" reads
        // SettingPage.json. Without an underscore, npos + 1 wraps to 0 and the whole address is
        // the file name.
        const std::string name = address.substr(address.find('_') + 1);
        std::ifstream in(std::string(HH_SOURCE_DIR) + "/content/packages/assets/Assets/UI/Pages/" + name + ".json");
        if (!in)
            return nullptr;
        std::stringstream ss;
        ss << in.rdbuf();
        slot = std::make_unique<engine::TemplateAsset>();
        slot->name = address;
        slot->document = engine::data::Json::parse(ss.str());
        return slot.get();
    }

    template <class P> P *open(UIPageId id) {
        // The cast gives null when the page is of another type, so a wrong P shows up as a null
        // result.
        auto *p = dynamic_cast<P *>(ui.OpenPage(id, false));
        h.step();
        return p;
    }
    // The back key as the page manager walks it.
    void back() {
        engine::inputSystem().testDriver()->keyPress(engine::Key::Escape);
        h.step();
        ui.Tick();
    }
};

} // namespace settingstest
