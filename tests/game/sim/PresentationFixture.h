#pragma once
// Zone models on the model fixture with a sim, its camera, a recording set of focus pages and neighbours,
// and a page manager whose world bubbles are made in code by their template address.
#include "tests/game/sim/SimModelFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimSceneComponents.h"
#include "game/sim/SimWorldElements.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <map>
#include <string>
#include <vector>

namespace simtest {

using Kind = DevZoneFocusPageKind;

// Keeps the last data it was handed so a test can read it back. The zone is borrowed: it stays
// null until SetData and must outlive any later read through RefDevZoneModel.
struct FakeFocusPage final : DevZoneFocusPage {
    DevZoneFocusPageKind kind = DevZoneFocusPageKind::Operate;
    bool open = false, backInitCamera = false, lastNeedCameraFocus = false;
    DevZoneModel *zone = nullptr;
    std::vector<int> selectedFacilities;
    int guidance = 0;
    DevZoneFocusPageKind Kind() const override { return kind; }
    DevZoneModel *RefDevZoneModel() const override { return zone; }
    void SetData(DevZoneModel &z, bool needCameraFocus) override {
        zone = &z;
        lastNeedCameraFocus = needCameraFocus;
    }
    void SetBackInitCamera(bool b) override { backInitCamera = b; }
    // Accepts any id and keeps repeats, so the list shows both the order and the number of the
    // selections.
    bool TrySelectTargetFacility(int id) override {
        selectedFacilities.push_back(id);
        return true;
    }
    void ForceEnableUpgradeClickGuidance() override { ++guidance; }
};

// Pages open on request (unless refused) and the state machine is in a focus state while one is open.
struct FakePresentation final : SimPresentationNeighbours {
    // A std::map keeps its elements in place when others are added, so page pointers handed out
    // earlier stay valid.
    std::map<DevZoneFocusPageKind, FakeFocusPage> pages;
    std::vector<std::string> calls;
    std::set<DevZoneFocusPageKind> refuse;
    bool guideRunning = false, topBarOpen = false;
    int state = 1, playerLevel = 0;
    std::vector<float> ranges; // handed out in order; empty: the lower bound
    int nextSource = 0;
    std::vector<std::unique_ptr<engine::AudioSource>> sources;

    FakePresentation() {
        // The default kind is Operate; without this loop the Build and RenewContract pages would
        // report the wrong kind.
        for (Kind k : {Kind::Build, Kind::Operate, Kind::RenewContract}) pages[k].kind = k;
    }
    bool IsInBuildPage() const override {
        for (auto &[k, p] : pages)
            if (p.open) return true;
        return false;
    }
    // Opening or closing a page leaves this number alone; a test sets it. Only IsInBuildPage
    // follows the open flags.
    int GetCurrentState() const override { return state; }
    std::string StateName(int s) const override { return "state" + std::to_string(s); }
    DevZoneFocusPage *OpenFocusPage(Kind k, int assignState, bool needAnim) override {
        calls.push_back(std::string("open ") + DevZoneFocusPageKindName(k) + " from " + std::to_string(assignState) +
                        (needAnim ? " animated" : ""));
        // The check comes after the log line, so a refused request still shows up in the calls,
        // while the page's open flag stays untouched and the requester gets null.
        if (refuse.count(k)) return nullptr;
        pages[k].open = true;
        return &pages[k];
    }
    DevZoneFocusPage *GetOpenFocusPage(Kind k) const override {
        // Uses find because operator[] could insert and does not compile in a const method. The
        // const_cast is needed since the interface returns a mutable page from a const query.
        auto it = pages.find(k);
        return it != pages.end() && it->second.open ? const_cast<FakeFocusPage *>(&it->second) : nullptr;
    }
    void TryCloseFocusPage(Kind k, bool) override {
        // Logs only when a page really closes, so a second close leaves no line. CloseFocusPage
        // below logs on every call, open or not.
        if (pages[k].open) calls.push_back(std::string("close ") + DevZoneFocusPageKindName(k));
        pages[k].open = false;
    }
    void CloseFocusPage(int pageId, bool needAnim) override {
        calls.push_back("close page " + std::to_string(pageId) + (needAnim ? " animated" : ""));
        // The page id is the integer value of the kind, so the cast back finds the same entry that
        // OpenFocusPage marked.
        pages[static_cast<Kind>(pageId)].open = false;
    }
    // Closes the first page but only records the target: the target's open flag does not change
    // here.
    bool CloseAndOpenPage(int pageId, int target) override {
        calls.push_back("close " + std::to_string(pageId) + " and open " + std::to_string(target));
        pages[static_cast<Kind>(pageId)].open = false;
        return true;
    }
    engine::RectTransform *mask = nullptr;
    engine::RectTransform *TopBarCameraFocusMask() const override { return mask; }
    bool IsTopBarOpen() const override { return topBarOpen; }
    void OpenTopBar(bool needAnim) override {
        calls.push_back(std::string("top bar") + (needAnim ? " animated" : ""));
        topBarOpen = true;
    }
    bool IsGuideRunning() const override { return guideRunning; }
    void RegisterTutorialAnchor(engine::GameObject &anchor, const std::string &id) override {
        calls.push_back("anchor " + id + " on " + anchor.name);
    }
    void PigBankOnDevZoneSelect() override { calls.push_back("pig bank select"); }
    void PigBankOnDevZoneUnSelect() override { calls.push_back("pig bank unselect"); }
    void CheckIsFromTaskPage(DevZoneModel *zone) override {
        // A null zone is logged as "task check 0", so a test can tell that the call came without a
        // zone.
        calls.push_back("task check " + std::to_string(zone ? zone->Id() : 0));
    }
    void TrySpawnStar(DevZone &zone) override { calls.push_back("star " + std::to_string(zone.DevZoneId)); }
    int GlobalPlayerLevel() const override { return playerLevel; }
    void OpenShopAtCategory(int categoryId) override { calls.push_back("shop " + std::to_string(categoryId)); }
    void OnShopEnter(const std::string &source) override { calls.push_back("shop enter " + source); }
    engine::AudioSource *PlayLoopSound(const std::string &clip) override {
        calls.push_back("play " + clip);
        // Each call makes a new object, named Sound0, Sound1 and so on, so a later "stop" line
        // tells which of several loops was ended.
        auto *go = engine::world().createObject("Sound" + std::to_string(nextSource++));
        return go->addComponent<engine::AudioSource>();
    }
    void StopSound(engine::AudioSource &source, float fade) override {
        // The cast drops the fraction: a fade of 1.5 is logged as "fade 1" and 0.5 as "fade 0".
        calls.push_back("stop " + source.gameObject().name + " fade " + std::to_string(static_cast<int>(fade)));
    }
    std::vector<std::pair<float, float>> rangeAsks;
    float Range(float min, float max) override {
        rangeAsks.emplace_back(min, max);
        if (ranges.empty()) return min;
        const float v = ranges.front();
        ranges.erase(ranges.begin());
        return v;
    }
    // Hands over the log and leaves it empty, so each check sees just the calls made since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// World bubbles made in code: the template's name is its address, and instantiating it adds the element
// component of that kind.
struct CodeWorldTemplates {
    // Owns the template objects; byAddress holds plain pointers into them. The unique_ptr keeps
    // each object's address fixed while the vector grows.
    std::vector<std::unique_ptr<engine::Object>> templates;
    std::map<std::string, engine::Object *> byAddress;
    std::map<std::string, int> made;

    CodeWorldTemplates() {
        using namespace Nerith::LightWeightUI;
        // A new bubble kind needs an entry here and a matching branch in the instantiator; with
        // the entry alone, the made object would carry no element component.
        for (const char *kind : {"DevZoneUpgradeTime", "DevZoneFrameCondition", "DevZoneSpecialTypeBuff",
                                 "DevZoneInComeFloating", "DevZoneApartmentStarLevelBubble"}) {
            templates.push_back(std::make_unique<engine::Object>());
            templates.back()->name = std::string("WorldUI_") + kind;
            byAddress[templates.back()->name] = templates.back().get();
        }
        // Both hooks capture this, so the object must stay where it was built for as long as they
        // are installed.
        UITemplateInstantiator() = [this](engine::Object &tmpl, engine::Transform *parent) {
            ++made[tmpl.name];
            auto *go = engine::world().createUiObject(tmpl.name, parent);
            // Cuts off the 8 characters of "WorldUI_": "WorldUI_DevZoneUpgradeTime" becomes
            // "DevZoneUpgradeTime". Changing the prefix means changing this number too.
            const std::string kind = tmpl.name.substr(8);
            if (kind == "DevZoneUpgradeTime") go->addComponent<DevZoneUpgradeTime>();
            if (kind == "DevZoneFrameCondition") go->addComponent<DevZoneFrameCondition>();
            if (kind == "DevZoneSpecialTypeBuff") go->addComponent<DevZoneSpecialTypeBuff>();
            if (kind == "DevZoneInComeFloating") go->addComponent<DevZoneInComeFloating>();
            if (kind == "DevZoneApartmentStarLevelBubble") go->addComponent<DevZoneApartmentStarLevelBubble>();
            return go;
        };
        GameAssetsLoader::AssetLookup() = [this](const std::string &address) -> engine::Ref<engine::Object> {
            auto it = byAddress.find(address);
            // An unknown address gives an empty reference instead of failing.
            return it == byAddress.end() ? engine::Ref<engine::Object>() : engine::Ref<engine::Object>(it->second);
        };
    }
    ~CodeWorldTemplates() {
        // The hooks are global and outlive this object; left in place they would call into freed
        // memory.
        Nerith::LightWeightUI::UITemplateInstantiator() = nullptr;
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
    }
};

// Preload source that has nothing ready: a request fails with a null page, and the fallback for an
// unfinished preload is null as well.
struct NoPages final : Nerith::LightWeightUI::IUIPreloadTool {
    bool TryGetPage(Nerith::LightWeightUI::UIPageId, Nerith::LightWeightUI::UIPage *&page) override {
        page = nullptr;
        return false;
    }
    Nerith::LightWeightUI::UIPage *HandlePreloadNotFinish(Nerith::LightWeightUI::UIPageId) override { return nullptr; }
};

// Members are destroyed in reverse order of declaration, so the sim goes before the presentation
// it points to, and the config, the page source and the templates go last. Keep that order when
// adding members.
class PresentationTest : public SimModelTest {
public:
    PresentationTest() {
        config.LayerSetting = {{"Normal", 100, true}};
        // The config is filled and installed before the UI manager is created and initialised.
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&config);
        auto *rootGo = engine::world().createUiObject("UIRoot");
        auto *root = rootGo->addComponent<engine::Canvas>();
        auto *worldGo = engine::world().createUiObject("WorldUIRoot");
        auto *worldCanvas = worldGo->addComponent<engine::Canvas>();
        ui = std::make_unique<Nerith::LightWeightUI::UIManager>();
        ui->Init(root, worldCanvas, nullptr, &pages);
        sim.SetPresentationNeighbours(&presentation);
        AppLogic::SimManager::Instance = &sim;
        auto *camGo = engine::world().createObject("SimMainCamera");
        camera = camGo->addComponent<SimMainCamera>();
        camera->SetDisableMoves(false);
        sim.MainCamera = camera;
    }
    ~PresentationTest() override {
        // This body runs before any member is destroyed: the global pointer is cleared while the
        // sim still exists, and the UI manager is torn down while its config, page source and
        // template hooks are still there.
        AppLogic::SimManager::Instance = nullptr;
        ui.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
    }

    // A zone object "DevZone_<id>" with a star drop point, its content "区域位置" holding one of each art
    // control and a focus box of the given size around the zone's origin.
    DevZone &ZoneObject(int id, engine::vec3 boxSize = {4, 2, 4}) {
        auto *go = engine::world().createObject("DevZone_" + std::to_string(id));
        auto *star = engine::world().createObject("StarDrop", &go->transform());
        (void)star;
        auto *content = engine::world().createObject("区域位置", &go->transform());
        content->addComponent<ArtControlUpgradable>();
        // One mark per set the controller drives, so a test reads what shows.
        auto mark = [&](const char *name) {
            // Marks are children of the content with distinct names, so a test can find each one
            // and check whether it is active.
            return engine::Ref<engine::GameObject>(engine::world().createObject(name, &content->transform()));
        };
        auto *state = content->addComponent<ArtControlDevZoneState>();
        state->BuiltArts = {mark("Built")};
        state->CanBuildArts = {mark("CanBuild")};
        state->CanUpgradeArts = {mark("CanUpgrade")};
        state->NotCanUpgradeAndPreviewNotReachArts = {mark("NotReach")};
        content->addComponent<ArtControlDevZoneTenantState>()->NoTenantArts = {mark("NoTenant")};
        content->addComponent<GamePlayControlEnableWhenBuilt>();
        auto *meter = content->addComponent<ArtControlElectricMeterNox>();
        meter->NormalArts = {mark("MeterNormal")};
        meter->BadArts = {mark("MeterBad")};
        content->addComponent<ArtControlDevZoneGarbageState>();
        auto *box = engine::world().createObject("FocusBox", &content->transform())->addComponent<SimMainCameraFocusBox>();
        box->UsePreset = false;
        box->CustomSize = boxSize;
        // Added last, so the star point, the art controls and the focus box already exist when the
        // component arrives. The id is set only afterwards, so anything that runs inside
        // addComponent does not see it yet.
        auto *zone = go->addComponent<DevZone>();
        zone->DevZoneId = id;
        return *zone;
    }

    Nerith::LightWeightUI::UIConfig config;
    NoPages pages;
    CodeWorldTemplates worldTemplates;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> ui;
    FakePresentation presentation;
    AppLogic::SimManager sim;
    SimMainCamera *camera = nullptr;
};

} // namespace simtest
