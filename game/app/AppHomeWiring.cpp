/*
 * Gives the home feature its access to the rest of the game and carries events between them.
 * HomeManager's requests go through AppHomeNeighbours, which passes them to the account, sim,
 * level, guide, page, sound and analytics code, and often answers with a neutral value when the
 * needed manager is missing. The home's art is driven through a set of global hooks that reuse the
 * sim's art controls. The wiring also turns level events into HomeManager calls and republishes
 * the home's enter and exit events for the top bar.
 */
#include "game/app/AppHomeWiring.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "game/account/AccountManager.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeSceneObjects.h"
#include "game/home/pages/HomePages.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimSceneComponents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"

namespace NxGame::GameApp {

namespace {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::GameAssetHelper;
using Nerith::LightWeightUI::UIPageId;

// Looks the page up and doesn't open it, so null also covers a page that isn't there yet. Callers
// skip their work then, which means the page has to be opened before its data is set.
AppLogic::HomeOperatePage *operatePage() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? dynamic_cast<AppLogic::HomeOperatePage *>(ui->GetPage(UIPageId::HomeOperatePage)) : nullptr;
}
AppLogic::HomeCarPage *carPage() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? dynamic_cast<AppLogic::HomeCarPage *>(ui->GetPage(UIPageId::HomeCarPage)) : nullptr;
}

// Keeps no state of its own, so HomeManager always gets the present values. Enums such as the UI
// state and the sound clip cross this interface as plain integers and are cast back here.
class AppHomeNeighbours final : public AppLogic::HomeNeighbours {
public:
    explicit AppHomeNeighbours(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    std::int32_t HomeEntryUnlockLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().HomeEntryUnlockLevel;
    }
    std::int32_t CarEntryUnlockLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().CarEntryUnlockLevel;
    }
    bool CanPay(const cfg::Hearthold::GameCurrencyNum &c) const override {
        return AppLogic::GameCurrencyUtility::Check(c);
    }
    // Zero and negative amounts are dropped before they reach the currency code, here and in Add.
    // Without the test, a cost of -5 would be passed on as a payment.
    void Cost(const cfg::Hearthold::GameCurrencyNum &c) override {
        if (c.Num > 0)
            AppLogic::GameCurrencyUtility::Cost(c);
    }
    void Add(const cfg::Hearthold::GameCurrencyNum &c) override {
        if (c.Num > 0)
            AppLogic::GameCurrencyUtility::Add(c);
    }
    bool CheckConditions(const ConditionList &conditions, ConditionList *outFailed) const override {
        return AppLogic::ConditionUtility::Check(conditions, nullptr, outFailed);
    }
    // Only diamonds and cash have a quick page; for any other currency nothing opens.
    void OpenQuickPage(GameCurrencyType type, std::int64_t amount) override {
        if (type == GameCurrencyType::Diamond)
            AppLogic::GameMessageManager::OpenQuickDiamondPage(amount);
        else if (type == GameCurrencyType::Cash)
            AppLogic::GameMessageManager::OpenQuickCashPage(amount);
    }
    bool GuideRunning() const override {
        auto *t = app_.TutorialManager();
        return t && t->IsGuideRunning();
    }
    bool GuideRunning(const std::string &guide) const override {
        auto *t = app_.TutorialManager();
        return t && t->IsGuideRunning(guide);
    }
    // Without a tutorial manager every guide counts as completed, while GuideRunning answers
    // false. So a missing tutorial neither holds back what waits for a guide nor looks like one in
    // progress.
    bool GuideCompleted(const std::string &guide) const override {
        auto *t = app_.TutorialManager();
        return !t || t->IsGuideCompleted(guide);
    }
    // Takes the level's number, not its id, and translates it first, because the records are keyed
    // by id. Having a record at all is what counts as entered; its content isn't looked at.
    bool LevelEntered(std::int32_t levelNumber) const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim && sim->LevelRecordStates.count(LevelIdByNumber(levelNumber)) > 0;
    }
    // Without a level system the number itself serves as the id, so number 3 gives id 3.
    std::int32_t LevelIdByNumber(std::int32_t number) const override {
        auto *levels = app_.LevelSystem();
        return levels ? levels->GetLevelIdByNumber(number) : number;
    }
    std::string LevelName(std::int32_t levelId) const override {
        auto *levels = app_.LevelSystem();
        return levels ? levels->GetLevelName(levelId) : std::to_string(levelId);
    }
    // Null means either that the assets aren't ready or that the address has no template, so
    // callers must be able to go on without a car object.
    engine::GameObject *InstantiateCar(const std::string &address, engine::Transform *parent) override {
        if (!GameAssetHelper::IsInit())
            return nullptr;
        auto t = GameAssetHelper::FindAsset<engine::TemplateAsset>(address);
        return t ? engine::world().instantiate(*t, parent) : nullptr;
    }

    // Picks the analytics call by its exact name. The value is cut to a whole number, so 12.9 is
    // reported as 12, and the two car calls ignore the text. A name not listed here is only
    // logged, so a new report needs its own branch.
    void Report(std::string_view call, const std::string &text, double value) override {
        using A = AppLogic::AnalyticsManager;
        const auto n = static_cast<std::int64_t>(value);
        if (call == "OnCashConsume")
            A::OnCashConsume(text, n);
        else if (call == "OnGemConsume")
            A::OnGemConsume(text, n);
        else if (call == "OnCashGet")
            A::OnCashGet(text, n);
        else if (call == "OnGemGet")
            A::OnGemGet(text, n, nullptr);
        else if (call == "OnCarGet")
            A::OnCarGet(static_cast<int>(n));
        else if (call == "OnCarSell")
            A::OnCarSell(static_cast<int>(n));
        else
            engine::logWarning("HomeManager: no analytics call " + std::string(call));
    }
    void ReportHomeLevelUp(bool isArea, cfg::Hearthold::HomeDevZoneType zone,
                           std::optional<cfg::Hearthold::HomeFacilityType> facility, int level) override {
        AppLogic::AnalyticsManager::OnHomeLevelUp(isArea, zone, facility, level);
    }
    void PlaySound(std::int32_t clip) override {
        Nerith::Framework::Audio::AudioManager::PlaySound(static_cast<Nerith::Framework::Audio::AudioClipName>(clip));
    }
    void Toast(const std::string &text) override { AddHintToast(text, {}, std::nullopt); }

    // Runs over several frames, so callers must await the result before they touch the home's
    // objects. It gives false, with neither scene requested, when the assets aren't ready or the
    // package can't be loaded.
    engine::Task<bool> LoadHomeScenes() override {
        if (!GameAssetHelper::IsInit())
            co_return false;
        co_await engine::loop::nextFrame();
        auto *package = co_await GameAssetHelper::LoadPackage("HomeSystemScene");
        if (!package)
            co_return false;
        // Both scenes are loaded additively, which keeps the running scenes in place. They load
        // one after the other, the garage only once the home scene's load has finished.
        co_await GameAssetHelper::LoadSceneTask("SimLevel_MainCharacterHome",
                                                Nerith::Framework::LoadSceneMode::Additive);
        co_await GameAssetHelper::LoadSceneTask("Garage", Nerith::Framework::LoadSceneMode::Additive);
        co_return true;
    }

    void CloseAllBubbles() override {
        if (auto *b = app_.ActorBubbleManager())
            b->CloseAllBubbles();
    }
    // The result tells whether a page really came up. A failure is only logged, so the caller has
    // to act on false.
    bool OpenPage(UIPageId id, bool animated) override {
        const bool ok = UIStateMachine::OpenPage(id, animated) != nullptr;
        if (!ok)
            engine::logInfo("HomeManager: page " + std::to_string(static_cast<int>(id)) + " is not built yet");
        return ok;
    }
    // A page that isn't open is left alone, so the state machine isn't asked to close something
    // that was never shown.
    void ClosePage(UIPageId id, bool animated) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (ui && ui->IsPageOpen(id))
            UIStateMachine::ClosePage(id, animated);
    }
    bool IsPageOpen(UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->IsPageOpen(id);
    }
    std::int32_t CurrentUIState() const override {
        return static_cast<std::int32_t>(UIStateMachine::GetCurrentState());
    }
    // The state is a UIStateId as an integer, the same form CurrentUIState returns, so a value
    // read there can be handed back here.
    bool OpenPageAssignState(UIPageId id, std::int32_t state) override {
        return UIStateMachine::OpenPageAssignState(id, static_cast<UIStateId>(state), true) != nullptr;
    }
    // Both the page and the zone's model are needed. If either is missing the call does nothing
    // and the page keeps what it had.
    void SetOperatePageData(std::int32_t devZoneId) override {
        auto *page = operatePage();
        auto *zone = app_.HomeManager()->DevZoneModel(devZoneId);
        if (page && zone)
            page->SetData(*zone);
    }
    void SelectOperatePageFacility(std::int32_t facilityId) override {
        if (auto *page = operatePage())
            page->TrySelectTargetFacility(facilityId);
    }
    void SetCarPageData(std::int32_t facilityId) override {
        if (auto *page = carPage())
            page->SetData(facilityId);
    }
    // Fits the view to the focus box found under focusRoot, using the part of the screen that
    // viewArea leaves available. False means the camera wasn't moved, because the sim, its main
    // camera or a focus box is missing.
    bool FocusCamera(engine::GameObject &focusRoot, engine::RectTransform *viewArea, float viewMultiple) override {
        auto *sim = AppLogic::SimManager::Instance;
        AppLogic::SimMainCameraFocusBox *box = nullptr;
        // Only the first box found is used, so with several under one root the search order
        // decides.
        for (auto *b : focusRoot.getComponentsInChildren<AppLogic::SimMainCameraFocusBox>(false)) {
            box = b;
            break;
        }
        if (!sim || !sim->MainCamera || !box)
            return false;
        const engine::Rect space = sim->MainCamera->GetAvailableSpaceUpon(viewArea, nullptr);
        sim->MainCamera->FocusCameraOnBound_NoScale(box->Bounds(), space, viewMultiple, -1);
        return true;
    }
    // The reward item is built just for the dialog and carries only the car's id; its other fields
    // keep their defaults. onClose is moved on to the dialog.
    void ShowCarReward(std::int32_t carId, std::function<void()> onClose) override {
        AppLogic::RewardsDisplayData info;
        auto car = std::make_shared<cfg::Hearthold::GameItemHomeCar>();
        car->CarId = carId;
        info.RewardItems.push_back(car);
        AppLogic::GameMessageManager::OpenMultiRewardsDialogPage(info, std::move(onClose));
    }
    // Goes straight to the UI manager rather than through UIStateMachine, and does nothing if the
    // bar is already open.
    void OpenTopInfoPage() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (ui && !ui->IsPageOpen(UIPageId::TopInfoPage))
            ui->OpenPage(UIPageId::TopInfoPage, true, false);
    }
    void LevelSystemUIEnter() override {
        if (auto *levels = app_.LevelSystem())
            levels->LevelSystemUIEnter();
    }
    void FocusWorldMapOn(std::int32_t levelId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? ui->GetPage(UIPageId::LevelSystemPage) : nullptr;
        // A dynamic_cast of null gives null, so a missing UI manager, a missing page and a page of
        // another type all end here without a separate test.
        if (auto *map = dynamic_cast<AppLogic::UI::LevelSystemPage *>(page))
            map->FocusOnTarget(levelId);
    }
    // Checks that the named object exists and carries a SimMainCamera before the sim is told to
    // switch. On false the sim hasn't been touched and keeps its present camera.
    bool SetMainCamera(const std::string &sceneName, const std::string &maskName,
                       const std::string &layerName) override {
        auto *sim = AppLogic::SimManager::Instance;
        auto *object = engine::world().find(sceneName);
        if (!sim || !object || !object->getComponent<AppLogic::SimMainCamera>()) {
            engine::logWarning("HomeManager: no camera " + sceneName);
            return false;
        }
        sim->SetMainCamera(sceneName, maskName, layerName, true);
        return true;
    }
    // Acts on whichever camera is the sim's main one at that moment. A block and its release
    // should therefore fall on the same side of a SetMainCamera switch, or they may reach
    // different cameras.
    void BlockCameraMoves(bool block) override {
        auto *sim = AppLogic::SimManager::Instance;
        if (sim && sim->MainCamera)
            sim->MainCamera->SetDisableMoves(block);
    }
    // Reports the main camera's count of blocks, and 0 when there is no sim or camera.
    int CameraMoveBlocks() const override {
        auto *sim = AppLogic::SimManager::Instance;
        return sim && sim->MainCamera ? sim->MainCamera->DisableMovesCount() : 0;
    }

private:
    App &app_;
};

// The home's zones and spots reuse the building's art controls.
void installHomeArtHooks() {
    using namespace AppLogic;
    // The hooks are global and their lambdas capture nothing, so they depend neither on App nor on
    // this wiring and can stay installed after it is gone.
    auto &h = HomeArtHooks::Get();
    // Collects the objects that carry an upgradable art control, one entry for each control, so an
    // object with two of them would appear twice.
    h.levelArt = [](engine::GameObject &root) {
        std::vector<engine::GameObject *> out;
        for (auto *c : root.getComponentsInChildren<ArtControlUpgradable>(true))
            out.push_back(&c->gameObject());
        return out;
    };
    h.updateArt = [](engine::GameObject &root, int level, bool forceDisable) {
        for (auto *c : root.getComponentsInChildren<ArtControlUpgradable>(true))
            c->UpdateArt(level, forceDisable, 1);
    };
    h.updateState = [](engine::GameObject &root, int state, bool build, bool upgrade, bool notReach) {
        // The state arrives as an integer and must be a valid DevZoneState value, since the cast
        // doesn't check it.
        for (auto *c : root.getComponentsInChildren<ArtControlDevZoneState>(true))
            c->UpdateState(static_cast<DevZoneState>(state), build, upgrade, notReach);
    };
    h.playUpgrade = [](engine::GameObject &root) {
        for (auto *c : root.getComponentsInChildren<ArtControlUpgradeParticle>(true))
            c->Play();
    };
    h.playReachMax = [](engine::GameObject &root) {
        for (auto *c : root.getComponentsInChildren<ArtControlReachMaxLvParticle>(true))
            c->Play();
    };
}

} // namespace

struct AppHomeWiring::Impl {
    explicit Impl(App &a) : app(a), neighbours(a) {}
    App &app;
    AppHomeNeighbours neighbours;
    Nerith::Framework::SubscriptionToken entryToken, unlockToken, enterToken, exitToken;
};

// HomeManager must already exist, as it is used unchecked. Neighbours and art hooks are in place
// before the first subscription, so an event that reaches the home finds both ready.
AppHomeWiring::AppHomeWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *home = app.HomeManager();
    home->SetNeighbours(&impl_->neighbours);
    installHomeArtHooks();
    // The sim's level entry and the map's level unlock are features of their own: heard here.
    impl_->entryToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::EntryLevelPostEvent>(
        [home](const AppLogic::EntryLevelPostEvent &) { home->UpdateDate(); });
    impl_->unlockToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::LevelUnlockedEvent>(
        [home](const AppLogic::LevelUnlockedEvent &) { home->OnLevelUnlocked(); });
    // The top bar shows its home line while in the home.
    impl_->enterToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::HomeManager::HomeSysEnterEvent>(
        [](const AppLogic::HomeManager::HomeSysEnterEvent &) {
            // The home's own event and the one published here share a short name but are different
            // types. That is why this handler doesn't trigger itself, and why listeners to the
            // AppLogic event need this relay.
            Nerith::Framework::EventBus::Global().Publish(AppLogic::HomeSysEnterEvent{});
        });
    impl_->exitToken = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::HomeManager::HomeSysExitEvent>(
        [](const AppLogic::HomeManager::HomeSysExitEvent &) {
            Nerith::Framework::EventBus::Global().Publish(AppLogic::HomeSysExitEvent{});
        });
}

// The subscriptions end first, because two of the handlers hold a raw pointer to the home manager
// and would otherwise call it after its neighbours are taken away.
AppHomeWiring::~AppHomeWiring() {
    impl_->entryToken.Dispose();
    impl_->unlockToken.Dispose();
    impl_->enterToken.Dispose();
    impl_->exitToken.Dispose();
    // The manager may already be gone. If it is still there, its pointer must be cleared before
    // impl_ frees the neighbours.
    if (auto *home = impl_->app.HomeManager())
        home->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
