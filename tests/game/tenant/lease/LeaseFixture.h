/*
 * Lets a lease test press a button on a real page and then read, line by line, what the page asked
 * of the rest of the game. A press runs the page's own handler, which calls the installed
 * LeasePageServices. The fake behind it logs the call and, for opening and closing, mostly passes
 * it on to the real page manager. Tenants, wallet and clock live in the shared world, so a test
 * can change them and see the page react. The order of setup matters: the world comes first, then
 * the page manager, then the fake, which needs pointers to both before it is installed.
 */
#pragma once
// The lease pages from their sample templates on a real page manager, over the tenant tests' small world
// (hand-built tables, a fake room, a fake wallet), with a recording fake of the pages' neighbours.
#include "tests/game/tenant/TenantFixture.h"

#include "cfg/rows/TenantSystemConfig.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIFrameworkTypes.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace leasetest {

using namespace tenant_test;
using AppLogic::LeasePageServices;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Stands in for the listing page, which is built beside these pages.
class ListingStandIn final : public UIPage {
public:
    // This override is all the class adds; it exists so that the listing call has a UIPage to hand
    // back without loading a template.
    bool OnMobileNativeBackEvent() override { return true; }
};

// Owns the page manager over the sample templates; the world's harness must live longer.
struct SamplePages {
    Nerith::LightWeightUI::UIConfig config;
    // Parsed templates by full address. They are held by pointer, so the raw pointers given out by
    // Template stay valid while the map grows, and they must outlive the manager that builds pages
    // from them.
    std::map<std::string, std::unique_ptr<engine::TemplateAsset>> templates;
    Nerith::LightWeightUI::UIPreloadManager source;
    // Held by pointer so that it can be created after the types and hooks are set up, and
    // destroyed before they are taken down.
    std::unique_ptr<UIManager> ui;
    engine::Canvas *root = nullptr;

    // Types are registered before anything is built from a template, and the config and the asset
    // lookup are in place before the manager starts. The preload source is initialised ahead of
    // the manager, which receives it in Init.
    SamplePages() {
        auto &reg = engine::data::TypeRegistry::instance();
        engine::scene::registerTypes(reg);
        engine::ui::registerTypes(reg);
        Nerith::LightWeightUI::RegisterUIFrameworkTypes(reg);
        // Each clip resolves to null, so no audio asset is needed. The sounds the tests check come
        // through the fake's PlaySound instead.
        Nerith::Framework::Audio::AudioConfig::SetClipResolver(
            [](const Nerith::Framework::AssetPathRef &) -> engine::AudioClip * { return nullptr; });
        engine::ui::setScreenSize({1080, 1920});
        config.LayerSetting = {{"Normal", 100, true}, {"Popup", 200, true}, {"Top", 300, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        auto *rootGo = engine::world().createUiObject("UIRoot");
        root = rootGo->addComponent<engine::Canvas>();
        rootGo->addComponent<engine::GraphicRaycaster>();
        // This global hook captures this object, which is why the destructor has to clear it.
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = [this](const std::string &address) {
            return engine::Ref<engine::Object>(Template(address));
        };
        source.Init(nullptr, root);
        ui = std::make_unique<UIManager>();
        ui->Init(root, nullptr, nullptr, &source);
    }
    ~SamplePages() {
        // The manager goes first, while the lookup and the config it may still use exist. Then
        // both globals are cleared, as they would otherwise point into a destroyed object.
        ui.reset();
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }
    // Turns a page address into its template file: "UIPages_TenantUnSignPage" loses the prefix and
    // becomes TenantUnSignPage.json in the pages folder. An address without the prefix, or one
    // with no file, gives null.
    engine::TemplateAsset *Template(const std::string &address) {
        const std::string prefix = "UIPages_";
        if (address.rfind(prefix, 0) != 0) return nullptr;
        // Looking up the address creates an empty slot. If the file cannot be opened the slot
        // stays empty, so a later call tries the file again and does not take the miss for a
        // cached template.
        auto &slot = templates[address];
        if (slot) return slot.get();
        const auto file = std::filesystem::path(HH_SOURCE_DIR) / "content/packages/assets/Assets/UI/Pages" /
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
    // Null when the page is closed or is of another type, so tests can use the result to check
    // both at once.
    template <class P> P *Page(UIPageId id) { return ui->IsPageOpen(id) ? dynamic_cast<P *>(ui->GetPage(id)) : nullptr; }
    bool IsOpen(UIPageId id) const { return ui->IsPageOpen(id); }
    // Null both when the path leads nowhere and when the node lacks the component.
    template <class T> static T *At(UIPage &page, const std::string &path) {
        auto *t = page.transform().find(path);
        return t ? t->gameObject().getComponent<T>() : nullptr;
    }
    static engine::GameObject *Node(UIPage &page, const std::string &path) {
        auto *t = page.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Looks at the node's own active flag. A node that is active under a hidden parent still
    // counts as shown, and a missing node counts as hidden.
    static bool Shown(UIPage &page, const std::string &path) {
        auto *n = Node(page, path);
        return n && n->activeSelf();
    }
    // The marker for a missing text differs from an empty string, so a wrong path cannot pass for
    // a label that was left blank.
    static std::string TextAt(UIPage &page, const std::string &path) {
        auto *t = At<engine::Text>(page, path);
        return t ? t->text : std::string("<missing>");
    }
    // Invokes the button's event directly, with no pointer or raycast. That lets a test press a
    // button again after its page has closed and check that nothing happens twice.
    static void Click(UIPage &page, const std::string &path) {
        auto *button = At<engine::Button>(page, path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.invoke();
    }
};

// Every neighbour call is one line; sounds are kept apart.
struct FakeNeighbours final : LeasePageServices {
    // Both pointers are borrowed and must be set before a page calls in, since most methods use
    // them without a check. LeaseTest sets them before it installs the fake.
    TenantWorld *world = nullptr;
    SamplePages *pages = nullptr;
    std::vector<std::string> calls, sounds;
    bool spawning = false, adReady = true;
    std::int32_t level = 101;
    std::optional<AppLogic::LeasePoint3> starDrop;
    // What the pages want done after a level has loaded. It is kept here until the test runs it,
    // so the state before and after the load can be checked apart.
    std::vector<std::function<void()>> pendingLevelEntries;
    GameCurrencyNum solvePrice{GameCurrencyType::Diamond, 10};
    engine::GameObject *listingObject = nullptr;
    ListingStandIn *listing = nullptr;

    static std::string name(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }
    AppLogic::TenantManager *Tenants() const override { return &world->tm; }
    UIPage *OpenPage(UIPageId id) override {
        // The line is logged before the page opens, so calls made while opening come after it in
        // the log.
        calls.push_back("open " + name(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id) override {
        calls.push_back("close " + name(id));
        pages->ui->ClosePage(id, false);
    }
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override {
        calls.push_back("close " + name(from));
        pages->ui->ClosePage(from, false);
        if (to == UIPageId::TenantApplicationListPage) {
            calls.push_back("open " + name(to));
            // Created on first use and then reused. LeaseTest destroys the object, because it
            // lives in the global world.
            if (!listing) {
                listingObject = engine::world().createUiObject("ListingStandIn");
                listing = listingObject->addComponent<ListingStandIn>();
            }
            return listing;
        }
        return OpenPage(to);
    }
    void BackToMainPage() override { calls.push_back("back to main"); }
    // Closes through the same manager as ClosePage; the different log line is what lets a test
    // tell the two routes apart.
    void ClosePageDirect(UIPageId id) override {
        calls.push_back("close direct " + name(id));
        pages->ui->ClosePage(id, false);
    }
    void SetApplicationListData(UIPage &, AppLogic::ITenantZone &room) override {
        // Notes whether the room still has its tenant at the moment the listing receives it, so
        // "empty" proves that the contract ended first.
        calls.push_back("listing SetData " + std::to_string(room.Id()) + (room.SignedTenantModel() ? " signed" : " empty"));
    }
    void ShowOperateTenantTab() override { calls.push_back("tenant tab"); }
    bool IsTenantSpawning(const AppLogic::TenantModel &) const override { return spawning; }
    std::int32_t TargetLevelId() const override { return level; }
    void FocusCameraAtRoom(AppLogic::ITenantZone &room, engine::RectTransform *area) override {
        calls.push_back("focus " + std::to_string(room.Id()) + (area ? " area" : ""));
    }
    void SetCameraState() override { calls.push_back("camera state"); }
    void SetCameraInitState() override { calls.push_back("camera init"); }
    void CloseDevZoneFocusPage(UIPageId page, bool back) override {
        calls.push_back("close focus " + name(page) + (back ? " back" : ""));
    }
    std::optional<AppLogic::LeasePoint3> StarDropPosition(AppLogic::ITenantZone &) const override { return starDrop; }
    std::optional<AppLogic::LeasePoint2> WorldToViewport(AppLogic::LeasePoint3 p) const override {
        // A plain made-up projection that is easy to work out by hand: the point (5, 8) lands at
        // (0.5, 0.8).
        return AppLogic::LeasePoint2{p.x / 10, p.y / 10};
    }
    void SelectDevZoneWithId(std::int32_t id) override { calls.push_back("select " + std::to_string(id)); }
    void EntryLevel(std::int32_t id, std::function<void()> then) override {
        calls.push_back("enter level " + std::to_string(id));
        pendingLevelEntries.push_back(std::move(then));
    }
    void CompleteRoomReqProtestTrouble(AppLogic::ITenantZone &room) override {
        calls.push_back("protest end " + std::to_string(room.Id()));
    }
    bool CompleteRoomReqProtestTroubleWithCost(AppLogic::ITenantZone &room) override {
        // The price is checked before anything is taken. With 5 diamonds against a price of 10 it
        // logs "quick Diamond" and changes nothing; with 25 it takes 10, leaves 15 and ends the
        // protest.
        if (!world->account.CheckCurrency(solvePrice)) {
            calls.push_back("quick " + std::string(cfg::Hearthold::EnumName(solvePrice.Type)));
            return false;
        }
        world->account.CostCurrency(solvePrice);
        CompleteRoomReqProtestTrouble(room);
        return true;
    }
    GameCurrencyNum RoomReqProtestSolvePrice() const override { return solvePrice; }
    void TryCallAdEvent(AdEventId id, std::function<void()> onReward) override {
        calls.push_back("ad " + std::string(cfg::Hearthold::EnumName(id)));
        // The reward runs at once, inside the call. With adReady false the request is still logged
        // but the callback is dropped.
        if (adReady && onReward) onReward();
    }
    void OnReNewContract(const std::string &label, std::int32_t id) override {
        calls.push_back("report renew " + label + " " + std::to_string(id));
    }
    void OnTerminate(const std::string &label, std::int32_t id) override {
        calls.push_back("report terminate " + label + " " + std::to_string(id));
    }
    void OnTenantMax(const std::string &label) override { calls.push_back("report max " + label); }
    void AddHintToast(const std::string &key, std::int32_t id) override {
        calls.push_back("toast " + key + " " + std::to_string(id));
    }
    std::string Text(const std::string &key) const override {
        // Other keys come back unchanged, so tests compare keys and not translations. This one
        // needs a placeholder because the page fills in the tenant's name.
        if (key == "Protest_Popsup_Tips_01") return "{0} protests";
        return key;
    }
    void PlaySound(const std::string &clip) override { sounds.push_back(clip); }
    bool CheckCurrency(const GameCurrencyNum &c) const override { return world->account.CheckCurrency(c); }
    std::string FormatValue(const GameCurrencyNum &v) const override { return std::to_string(v.Num); }
    engine::Sprite *CurrencySprite(GameCurrencyType) const override { return nullptr; }
    // Drops the fraction: 199.9 becomes "199s".
    std::string FormatTimeLocalize(double s) const override { return std::to_string(static_cast<long long>(s)) + "s"; }

    // Matches by prefix, so a short one gathers several kinds of call: "report" covers renew,
    // terminate and max. Use has() where the whole line matters.
    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
    bool has(const std::string &line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    // Position of the first call with that prefix, -1 when none.
    int indexOf(const std::string &prefix) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// Tenant 7 (quality D, three levels, renewal 500 cash) in room 1001 of level 101, lease of 2 h signed now.
struct LeaseTest : ::testing::Test {
    // Members are destroyed in reverse order, so the fake goes first, then the pages, and the
    // world with its harness last, as SamplePages requires.
    TenantWorld w;
    SamplePages pages;
    FakeNeighbours fake;
    FakeZone *room = nullptr;

    LeaseTest() {
        fake.world = &w;
        fake.pages = &pages;
        LeasePageServices::Install(&fake);
        auto config = std::make_shared<cfg::Hearthold::TenantSystemConfig>();
        config->TenantUnSignFee = GameCurrencyNum(GameCurrencyType::Cash, 200);
        w.tables->SystemConfig = config;
        // This is the full fee. It is what the confirmation page shows as long as tenant 8 is not
        // signed, since that tenant's renewal buff does not count until then.
        w.tenant(7).ContinueSigningFee = GameCurrencyNum(GameCurrencyType::Cash, 1000);
        // Tenant 8 lives elsewhere and lowers renewals by 0, 30 and 100 percent at its three levels.
        w.tenant(8);
        w.buffs(8, {{buff(TenantBuffType::SignRenewCost, 0)}, {buff(TenantBuffType::SignRenewCost, 30)},
                    {buff(TenantBuffType::SignRenewCost, 100)}});
        room = &w.zone(1001);
        w.init();
        // Signing comes after init and uses the world's clock, so the lease has exactly 7200 s
        // left until a test moves w.now.
        w.sign(7, *room, w.now, 2);
        w.model(7).UpdateLevelInfo();
    }
    ~LeaseTest() override {
        // Done in the destructor body, while the world member still exists. The service is then
        // uninstalled before the fake it points to is destroyed.
        if (fake.listingObject) engine::world().destroyImmediate(fake.listingObject);
        LeasePageServices::Install(nullptr);
    }
    AppLogic::TenantModel &tenant() { return w.model(7); }
    // Switches on tenant 8's renewal buff by marking the archive as signed, with no room involved.
    // The level is an index from 0 to 2 into the three buff rows.
    void setRenewBuffLevel(int level) {
        w.archive(8).IsSigned = true;
        w.archive(8).Level = level;
        w.model(8).UpdateLevelInfo();
    }
    // Levels run from 0 to 2, with 2 as the top. The model works from derived values, so it has to
    // be refreshed after the archive changes.
    void setLevel(int level) {
        w.archive(7).Level = level;
        tenant().UpdateLevelInfo();
    }
    template <class P> P *Open(UIPageId id) {
        // Opens through the manager and not through the fake, so the test's own opening leaves no
        // line in the log.
        pages.ui->OpenPage(id, false);
        return pages.Page<P>(id);
    }
    void step(int frames = 1) { w.h.step(frames); }
};

} // namespace leasetest
