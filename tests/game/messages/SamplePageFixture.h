/*
 * Brings up real pages without a display: an address is turned into a JSON template file, a real
 * page manager opens it, and the message code reaches that manager through a recording front.
 * Constructing the fixture installs its own objects into several global hooks, and its destructor
 * removes them, so just one such fixture can be in use at a time. A test opens a page through the
 * manager or the message service, reads widgets by their path and presses buttons by calling their
 * handlers.
 */
#pragma once
// The game's own page templates from the sample content, opened by a real page manager on a headless engine.
// The message service's UI is a thin pass-through that also notes every page asked for, so a test sees
// requests for pages that have no sample template.
#include "game/framework/audio/AudioConfig.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/ToastPages.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIFrameworkTypes.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"

#include "engine/data/Json.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pagetest {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Both ways of opening end in OpenPlainPage and both ways of closing in ClosePage, so one place
// keeps the record and the rest only forwards.
class PassThroughUI final : public AppLogic::IMessageUI {
public:
    // Borrowed from SamplePages, which sets it once the manager is initialised; it must be set
    // before any page call, because the methods use it unchecked.
    UIManager *ui = nullptr;
    std::vector<UIPageId> asked; // every page asked for, in order
    bool IsInMainPage() const override { return true; }
    bool IsInGiftPage() const override { return true; }
    UIPage *OpenPage(UIPageId id, bool anim) override { return OpenPlainPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { ui->ClosePage(id, anim); }
    // Closes before it opens, so closing and reopening the same id gives a fresh opening. Just the
    // opened page is added to asked.
    UIPage *CloseAndOpenPage(UIPageId closeId, UIPageId openId, bool anim) override {
        ClosePage(closeId, anim);
        return OpenPage(openId, anim);
    }
    // The id is noted before the manager tries, so a request for a page without a template is
    // recorded even though nothing opens. The animation flag is dropped and pages open without
    // one.
    UIPage *OpenPlainPage(UIPageId id, bool) override {
        asked.push_back(id);
        return ui->OpenPage(id, false);
    }
    void ClosePlainPage(UIPageId id, bool anim) override { ClosePage(id, anim); }
    bool IsPageOpen(UIPageId id) const override { return ui->IsPageOpen(id); }
    // Checks first that the page is open, so a page that the manager may still hold after closing
    // is not handed out.
    UIPage *GetOpenPage(UIPageId id) const override { return ui->IsPageOpen(id) ? ui->GetPage(id) : nullptr; }
};

// Owns the page manager; the test's harness (on the build's data folder) must live longer.
struct SamplePages {
    // The global config instance points at this member, so the destructor has to reset it.
    Nerith::LightWeightUI::UIConfig config;
    // Owns the loaded templates under their full address; the lookup hands out references to these
    // objects.
    std::map<std::string, std::unique_ptr<engine::TemplateAsset>> templates;
    Nerith::LightWeightUI::UIPreloadManager source;
    std::unique_ptr<UIManager> ui;
    PassThroughUI pass;
    engine::Canvas *root = nullptr;

    SamplePages() {
        // The templates name their components by type, so the types are registered before the
        // first file is turned into objects.
        auto &reg = engine::data::TypeRegistry::instance();
        engine::scene::registerTypes(reg);
        engine::ui::registerTypes(reg);
        Nerith::LightWeightUI::RegisterUIFrameworkTypes(reg);
        AppLogic::RegisterMessageTypes(reg);
        // Sounds play silently: no clip is loaded from the asset bundles.
        Nerith::Framework::Audio::AudioConfig::SetClipResolver(
            [](const Nerith::Framework::AssetPathRef &) -> engine::AudioClip * { return nullptr; });
        engine::ui::setScreenSize({1080, 1920});
        // Set before the manager is initialised, as the layers are part of the config it works
        // from.
        config.LayerSetting = {{"Normal", 100, true}, {"Popup", 200, true}, {"Top", 300, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        auto *rootGo = engine::world().createUiObject("UIRoot");
        root = rootGo->addComponent<engine::Canvas>();
        rootGo->addComponent<engine::GraphicRaycaster>();
        // Captures this fixture, so the hook has to be cleared before templates is destroyed.
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = [this](const std::string &address) {
            return engine::Ref<engine::Object>(Template(address));
        };
        // The source is ready before the manager receives it, and the message service gets the
        // front last, when everything behind it works.
        source.Init(nullptr, root);
        ui = std::make_unique<UIManager>();
        ui->Init(root, nullptr, nullptr, &source);
        pass.ui = ui.get();
        AppLogic::MessageNeighbours::UI() = &pass;
    }
    // The message service loses its UI first, so nothing can ask for pages during the teardown.
    // The manager is destroyed while the lookup and the config are still in place, and these are
    // cleared afterwards.
    ~SamplePages() {
        AppLogic::MessageNeighbours::UI() = nullptr;
        ui.reset();
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }

    // "UIPages_X" is the sample file Assets/UI/Pages/X.json; null when there is none.
    engine::TemplateAsset *Template(const std::string &address) {
        const std::string prefix = "UIPages_";
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        if (address.rfind(prefix, 0) != 0) return nullptr;
        // The entry is created even if the file turns out to be missing. It then stays null, so
        // the next request looks for the file again, while a loaded template is returned from the
        // map.
        auto &slot = templates[address];
        if (slot) return slot.get();
        const std::filesystem::path file = std::filesystem::path(HH_SOURCE_DIR) /
                                           "content/packages/assets/Assets/UI/Pages" /
                                           (address.substr(prefix.size()) + ".json");
        std::ifstream in(file);
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        slot = std::make_unique<engine::TemplateAsset>();
        slot->name = address;
        slot->document = engine::data::Json::parse(text.str());
        return slot.get();
    }

    // Null both for a closed page and for an open one of another class.
    template <class P> P *Page(UIPageId id) { return ui->IsPageOpen(id) ? dynamic_cast<P *>(ui->GetPage(id)) : nullptr; }
    bool IsOpen(UIPageId id) const { return ui->IsPageOpen(id); }
    // Counts repeated and unsuccessful requests too. Pages opened directly on ui do not pass
    // through the front and are not counted.
    int Asked(UIPageId id) const {
        int n = 0;
        for (auto a : pass.asked) n += a == id;
        return n;
    }
    // The widget at a path below the page.
    template <class T> static T *At(UIPage &page, const std::string &path) {
        // A wrong path and an object without the wanted component both give null.
        auto *t = page.transform().find(path);
        return t ? t->gameObject().getComponent<T>() : nullptr;
    }
    // The ASSERT leaves only this function, so after a wrong path the calling test goes on with a
    // failure recorded.
    static void Click(UIPage &page, const std::string &path) {
        auto *button = At<engine::Button>(page, path);
        ASSERT_NE(button, nullptr) << path;
        // Runs the handlers directly, with no pointer event or raycast, so the button is not
        // tested for being reachable on the screen.
        button->onClick.invoke();
    }
};

} // namespace pagetest
