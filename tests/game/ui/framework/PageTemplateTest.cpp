/*
 * Builds a page from a JSON template held in memory and opens it through a real page manager, to
 * check that what the data says reaches the live page. The document goes through the asset lookup
 * hook to a UIPreloadManager, which serves as the page source for a UIManager local to the test.
 * The page's layer, tag and child widget are then read back. A close and a second open show that
 * the instance is kept.
 */
#include "UIFixture.h"

#include "game/ui/framework/UIFrameworkTypes.h"

#include "engine/scene/SceneIO.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

struct TemplatePage : UIPage {
    int inits = 0;
    // Counts initialisations on top of the base work, so the test can tell a reused page from one
    // made again.
    void InitPage(UIPageId id) override {
        UIPage::InitPage(id);
        ++inits;
    }
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<TemplatePage>& d) { d.base<UIPage>(); }
};

// A page authored as a template file: its layer, sounds and widgets come from the data.
TEST(PageTemplate, APageTemplateInstantiatesOnceAndOpensOnItsAuthoredLayer) {
    UIFixture f;
    auto& reg = engine::data::TypeRegistry::instance();
    engine::scene::registerTypes(reg);
    engine::ui::registerTypes(reg);
    RegisterUIFrameworkTypes(reg);
    // The document names its component types as strings, so this page type is registered under the
    // same name, "TemplatePage", before the template is opened.
    reg.add<TemplatePage>("TemplatePage");

    engine::TemplateAsset tmpl;
    tmpl.name = "UIPages_InfoTipsPage";
    tmpl.document = engine::data::Json::parse(R"({
      "format": "engine.template/1",
      "objects": [{
        "id": 1, "name": "InfoTipsPage", "active": true,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        "components": [
          {"id": 2, "type": "CanvasGroup", "fields": {}},
          {"id": 3, "type": "TemplatePage", "fields": {"LayerName": "Popup", "OpenAnimType": "None", "IsPlayCloseSound": true,
                                                       "PageTags": ["MainPage"]}}
        ],
        "children": [{"id": 4, "name": "@_btnOk", "active": true, "components": [{"id": 5, "type": "Button", "fields": {}}]}]
      }]})");
    // This hook is global and captures tmpl by reference, so it is cleared at the end of the test,
    // before tmpl goes out of scope.
    GameAssetsLoader::AssetLookup() = [&](const std::string& address) {
        return address == "UIPages_InfoTipsPage" ? engine::Ref<engine::Object>(&tmpl) : engine::Ref<engine::Object>();
    };
    UIPreloadManager source;
    source.Init(nullptr, f.root);
    UIManager ui;
    ui.Init(f.root, nullptr, nullptr, &source);

    auto* page = dynamic_cast<TemplatePage*>(ui.OpenPage(UIPageId::InfoTipsPage, false));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LayerName, "Popup");
    EXPECT_TRUE(page->HasTag(UIPageTag::MainPage));
    EXPECT_NE(page->transform().find("@_btnOk"), nullptr);
    // LayerName alone would only prove that the field was read; the parent proves that the page
    // was really put under the Popup layer.
    EXPECT_EQ(&page->transform().parent()->gameObject(), &ui.GetLayerByName("Popup")->gameObject());
    ui.ClosePage(UIPageId::InfoTipsPage, false);
    // The same pointer and a single initialisation after a close and a reopen show that closing
    // keeps the page.
    EXPECT_EQ(ui.OpenPage(UIPageId::InfoTipsPage, false), page);
    EXPECT_EQ(page->inits, 1);
    GameAssetsLoader::AssetLookup() = nullptr;
}

} // namespace
