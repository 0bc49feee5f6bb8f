/*
 * Connects the tutorial and weak guide managers to the rest of the game for as long as an
 * AppTutorialWiring exists. Its constructor gives TutorialManager two pointers: a Neighbours
 * object that answers questions about the UI, sim, camera and actors, and the node services
 * object. It also fills callback slots used by the build page, the ad buttons and the tutorial's
 * click areas, and forwards zone upgrades from the event bus. The destructor ends the subscription
 * before it empties the shared slots and clears the manager's pointers, since those point into
 * Impl.
 */
#include "game/app/AppTutorialWiring.h"

#include "game/app/AppTutorialNodeServices.h"

#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelSystem.h"
#include "game/platform/AnalyticsManager.h"
#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "cfg/rows/DevZoneInfo.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include "game/tenant/TenantManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/home/HomeManager.h"
#include "game/hud/MainPage.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/tutorial/TutorialPages.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <algorithm>

namespace NxGame::GameApp {

namespace {

using Room = AppLogic::ITutorialNeighbours::Room;
using Nerith::LightWeightUI::UIPageId;

// Takes the sim by reference, so the caller must already have checked that it is ready. In a room
// without a tenant the && stops early and IsTenantSpawning is not asked.
Room roomOf(const AppLogic::DevZoneModel &zone, const AppLogic::SimManager &sim) {
    Room r;
    r.Id = zone.Id();
    r.HasTenant = zone.IsSignTalent();
    r.TenantSpawning = r.HasTenant && sim.IsTenantSpawning(zone.SignTenantId());
    r.HasPet = zone.HasPet();
    r.InTrouble = zone.IsInTroubleState();
    return r;
}

// Stores nothing but the App and looks managers up on each call, so it can be built before the sim
// is ready. Until then sim questions answer 0, false, nullopt or an empty list.
class Neighbours final : public AppLogic::ITutorialNeighbours {
public:
    explicit Neighbours(App &app) : app_(app) {}

    int CurrentUIState() const override { return static_cast<int>(UIStateMachine::GetCurrentState()); }
    // Reads the active state id straight from the machine, where CurrentUIState goes through
    // GetCurrentState. Gives 0 when there is no machine or no active state.
    int ExactUIState() const override {
        auto *m = UIStateMachine::Machine();
        return m && m->hasActiveState() ? static_cast<int>(m->activeStateId()) : 0;
    }

    int GlobalPlayerLevel() const override { return app_.AccountManager()->GlobalPlayerLevel; }
    std::int64_t Currency(cfg::Hearthold::GameCurrencyType type) const override {
        return app_.AccountManager()->GetCurrencyLong(type);
    }

    int TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    int TargetCountryId() const override { return sim() ? sim()->TargetCountryId() : 0; }
    bool IsUpgradeAniming() const override { return app_.ApartmentStarLevelManager()->IsUpgradeAniming; }
    bool HasAnyTrouble() const override { return sim() && sim()->CheckHasAnyTrouble(); }
    float SurplusElectricity() const override { return sim() ? static_cast<float>(sim()->SurplusElectricityCache()) : 0; }
    bool HasEnteredLevel(int levelId) const override {
        if (!sim())
            return false;
        const auto &entered = sim()->EnteredLevels();
        return std::find(entered.begin(), entered.end(), levelId) != entered.end();
    }
    bool AnyZoneHasPet() const override { return sim() && !sim()->DevZoneModelListHasPet().empty(); }
    std::optional<Room> DevZone(int id) const override {
        auto *zone = sim() ? sim()->GetDevZoneModelById(id) : nullptr;
        if (!zone)
            return std::nullopt;
        return roomOf(*zone, *sim());
    }
    std::vector<Room> Rooms() const override { return sim() ? rooms(sim()->DevZoneRoomModelList()) : std::vector<Room>{}; }
    std::vector<Room> TenantRooms() const override {
        return sim() ? rooms(sim()->GetAllHaveTenantDevZoneList()) : std::vector<Room>{};
    }
    bool HasAnyTenantSigned() const override { return app_.TenantManager()->HasAnyTenantSigned(); }
    int AreaState(int levelId) const override { return static_cast<int>(app_.LevelSystem()->GetAreaState(levelId)); }
    bool IsLevelUnlocked(int levelId) const override { return app_.LevelSystem()->IsLevelUnlocked(levelId); }

    bool IsPageOpen(Nerith::LightWeightUI::UIPageId id) const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->IsPageOpen(id);
    }
    // Talks to UIManager directly, as does TryClosePage; OpenStatePage and CloseStatePage further
    // down go through UIStateMachine instead.
    bool TryOpenPage(Nerith::LightWeightUI::UIPageId id) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->TryOpenPage(id, true, false);
    }
    bool TryClosePage(Nerith::LightWeightUI::UIPageId id) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->TryClosePage(id, true);
    }
    // Sets a plain flag on each of the sim's cameras, not a count, so calls do not nest: after two
    // disabling calls a single enabling one restores input.
    void DisableGameInput(bool disable) override {
        if (!sim())
            return;
        for (auto *camera : sim()->AllCameras)
            if (camera)
                camera->isDisableInput = disable;
    }

    // Returns the same offset and size pair that FocusCamera and SetCamera take, so a view read
    // here can be handed back later to restore it.
    std::optional<CameraView> MainCamera() const override {
        auto *camera = sim() ? sim()->MainCamera : nullptr;
        if (!camera)
            return std::nullopt;
        return CameraView{camera->FinalOffset(), camera->Size()};
    }
    // Gliding is inferred from the camera's move lock, so this is true whenever DisableMoves() is,
    // whatever set the lock.
    bool IsCameraGliding() const override {
        auto *camera = sim() ? sim()->MainCamera : nullptr;
        return camera && camera->DisableMoves();
    }
    void FocusCamera(glm::vec3 offset, float size, float duration) override {
        if (auto *camera = sim() ? sim()->MainCamera : nullptr) {
            // A negative duration keeps the camera's current tween time. With 0.5 the field
            // becomes 0.5 and is not put back here, so a following call with -1 still glides with
            // 0.5. It is set before the focus call so that the glide can use it.
            if (duration >= 0) camera->focusTweenDuration = duration;
            camera->FocusCameraOnPosition(offset, size);
        }
    }
    void SetCamera(glm::vec3 offset, float size) override {
        if (auto *camera = sim() ? sim()->MainCamera : nullptr) {
            camera->DirectSet(offset, size);
        }
    }
    // An aiId without a table row, or a missing ActorManager, gives an empty handle and spawns
    // nothing. The AI row is attached after the spawn because that needs the new actor's handle.
    AppLogic::ActorHandle SpawnActor(int aiId, glm::vec3 position, glm::quat rotation) override {
        const auto *row = cfg::TableManager::Tables().TbAi().GetOrDefault(aiId);
        auto *actors = app_.ActorManager();
        if (!row || !actors)
            return {};
        AppLogic::ActorHandle h = actors->Spawn(*row, position, rotation);
        h.SetAiInfo(row);
        return h;
    }
    AppLogic::ActorHandle LatestCreatedActor() const override {
        auto *actors = app_.ActorManager();
        return actors ? actors->GetLatestCreatedActor() : AppLogic::ActorHandle{};
    }
    void DespawnActor(AppLogic::ActorHandle h) override {
        if (auto *actors = app_.ActorManager())
            actors->Despawn(h);
    }
    void MoveActor(AppLogic::ActorHandle h, glm::vec3 to, const std::string &moveAnim,
                   const std::string &idleAnim) override {
        if (auto *actor = find(h))
            actor->MoveTo(to, moveAnim, idleAnim);
    }
    void SetActorRotation(AppLogic::ActorHandle h, glm::quat rotation) override { h.SetRotation(rotation); }
    void SetActorPosition(AppLogic::ActorHandle h, glm::vec3 position) override { h.SetPosition(position); }
    bool IsActorMoveComplete(AppLogic::ActorHandle h) const override {
        auto *actor = find(h);
        // An actor that cannot be found counts as having arrived, so a step waiting for its move
        // does not hang after the actor is despawned.
        return !actor || actor->IsMoveComplete();
    }
    int ActorNavState(AppLogic::ActorHandle h) const override { return static_cast<int>(h.GetActorNavState()); }
    float ActorAnimSpeed(AppLogic::ActorHandle h) const override {
        auto *actor = find(h);
        return actor ? actor->GetPlayAnimSpeed() : 0;
    }
    void SetActorAnimSpeed(AppLogic::ActorHandle h, float speed) override {
        if (auto *actor = find(h))
            actor->SetPlayAnimSpeed(speed);
    }

    void OnShuShuGuide(const std::string &step) override { AppLogic::AnalyticsManager::OnShuShuGuide(step); }

    AppLogic::ITutorialDialogPage *OpenDialogPage() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!ui)
            return nullptr;
        // Reuses the dialog if it is already open, so consecutive dialog steps share one page.
        // Null comes back when there is no UIManager, or when the page is not a Tutorial_Dialog.
        auto *page = ui->IsPageOpen(UIPageId::Tutorial_Dialog) ? ui->GetPage(UIPageId::Tutorial_Dialog)
                                                                : ui->OpenPage(UIPageId::Tutorial_Dialog, true, false);
        return dynamic_cast<AppLogic::Tutorial_Dialog *>(page);
    }
    void CloseDialogPage() override {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->TryClosePage(UIPageId::Tutorial_Dialog, true);
    }
    void OpenStatePage(UIPageId id) override { UIStateMachine::OpenPage(id, true); }
    void CloseStatePage(UIPageId id) override { UIStateMachine::ClosePage(id, true); }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    // Separate ifs, not an else chain: the state is read again after each close, so when leaving
    // the build page lands in the operate state, that page is closed in the same call. Reordering
    // the tests could leave such a page open.
    void ExitDevZoneStates() override {
        if (UIStateMachine::IsInUIState(UIStateId::UI_DevZoneBuildPage))
            UIStateMachine::ClosePage(UIPageId::DevZoneBuildPage, true);
        if (UIStateMachine::IsInUIState(UIStateId::UI_DevZoneOperatePage))
            UIStateMachine::ClosePage(UIPageId::DevZoneOperatePage, true);
        if (UIStateMachine::IsInUIState(UIStateId::UI_TenantRenewContractPage))
            UIStateMachine::ClosePage(UIPageId::TenantRenewContractPage, true);
    }
    // The lock is tested first, so SetDisableMoves(false) is sent only when moves are really
    // disabled.
    void ReleaseCameraMoves() override {
        if (auto *camera = sim() ? sim()->MainCamera : nullptr; camera && camera->DisableMoves())
            camera->SetDisableMoves(false);
    }
    bool SelectDevZone(int devZoneId, int facilityId) override {
        return sim() && sim()->SelectDevZone(devZoneId, facilityId);
    }
    bool SelectHomeZone(int zoneId, int facilityId) override {
        auto *home = app_.HomeManager();
        if (!home)
            return false;
        home->SelectDevZone(zoneId, facilityId);
        // True means only that a HomeManager was there to take the call. SelectDevZone above, in
        // contrast, returns the sim's own answer.
        return true;
    }
    // Type 0 unlocks the tenant handbook, 1 the extra cash and 2 the extra experience. Any other
    // number changes nothing and returns false, as do 1 and 2 without a feature manager.
    bool UnlockSystem(int type) override {
        auto *features = app_.GameAdditionalFeatureManager();
        switch (type) {
        case 0:
            app_.TenantManager()->UnlockHandBook();
            return true;
        case 1:
            if (!features)
                return false;
            features->UnlockExtraCash();
            // The controller is fetched after the unlock and may be null. The result is true
            // either way, since the unlock itself was requested; type 2 follows the same order.
            if (auto *c = features->ExtraCashController())
                c->SetReady();
            return true;
        case 2:
            if (!features)
                return false;
            features->UnlockExtraExp();
            if (auto *c = features->ExtraExpController())
                c->SetReady();
            return true;
        default:
            return false;
        }
    }
    bool RefreshMainPageFeatures() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *main = ui && ui->IsPageOpen(UIPageId::MainPage) ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage))
                                                              : nullptr;
        if (!main)
            return false;
        main->RefreshAdditionalFeatureState();
        return true;
    }

private:
    // Turns a handle into an actor for this one call. The pointer is not kept, since the actor may
    // be despawned between calls.
    AppLogic::Actor *find(AppLogic::ActorHandle h) const {
        auto *actors = app_.ActorManager();
        return actors ? actors->Find(h) : nullptr;
    }
    AppLogic::SimManager *sim() const {
        auto *s = app_.SimManager();
        return s && s->isInit ? s : nullptr;
    }
    // Null entries are skipped, so the result can be shorter than the input: three zones with one
    // null give two rooms. sim() is dereferenced unchecked because both callers test it first.
    std::vector<Room> rooms(const std::vector<AppLogic::DevZoneModel *> &zones) const {
        std::vector<Room> out;
        for (auto *z : zones)
            if (z)
                out.push_back(roomOf(*z, *sim()));
        return out;
    }
    App &app_;
};

} // namespace

// Lives on the heap behind impl_, so the addresses of neighbours and the node services stay fixed
// while TutorialManager holds them.
struct AppTutorialWiring::Impl {
    explicit Impl(App &app) : neighbours(app), nodeServices(MakeTutorialNodeServices(app)) {}
    Neighbours neighbours;
    std::unique_ptr<AppLogic::TutorialNodeServices> nodeServices;
    Nerith::Framework::SubscriptionToken upgrades;
};

// TutorialManager must already exist, as it is used at once without a null check, and the
// callbacks below keep its raw pointer and a reference to the App.
AppTutorialWiring::AppTutorialWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *tutorial = app.TutorialManager();
    tutorial->SetNeighbours(&impl_->neighbours);
    tutorial->SetNodeServices(impl_->nodeServices.get());
    AppLogic::BuildPagesServices::BuildBtnWeakGuide = [] {
        // The manager is looked up when the button guide is requested, not captured here, so the
        // slot does nothing while there is no WeakGuideManager.
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartBuildPageBuildBtnWeakGuide(false);
    };
    // Installed only if the WeakGuideManager exists by now; one created later would not get this
    // lookup.
    if (auto *weak = app.WeakGuideManager())
        weak->TaskPurposeOf = [&app](int questId) -> std::optional<int> {
            const auto *slots = app.TaskManager() ? app.TaskManager()->CurrLevelTasks() : nullptr;
            if (!slots)
                return std::nullopt;
            // Searches the current level's task lists in turn and returns the first task with this
            // quest id, its purpose as an int. No task data and no match both give nullopt.
            for (const auto &[index, list] : *slots)
                for (const auto &t : list)
                    if (t && t->Id() == questId)
                        return static_cast<int>(t->Purpose);
            return std::nullopt;
        };
    // The token is kept in Impl so that the destructor can end the subscription. An event without
    // a zone model is ignored, because the guide is told the zone's type.
    impl_->upgrades = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::DevZoneUpgradeEvent>(
        [tutorial](const AppLogic::DevZoneUpgradeEvent &e) {
            if (e.DevZoneModel)
                tutorial->OnDevZoneUpgradeForGuide(static_cast<int>(e.DevZoneModel->Info.Type));
        });
    // The accessor returns a reference to a shared function slot, so assigning to its result
    // installs the callback. MainCamera() below works the same way.
    AppLogic::AdEventBtnCtrlBasic::IsGuideRunning() = [tutorial](const std::string &id) {
        return tutorial->IsGuideRunning(id);
    };
    // Holes and click areas over world-space elements project through the level's camera.
    AppLogic::TutorialUtility::MainCamera() = [&app] { return app.MainCamera.get(); };
}

// This body runs before impl_ is destroyed, so the objects TutorialManager points to are still
// alive while its pointers are cleared.
AppTutorialWiring::~AppTutorialWiring() {
    impl_->upgrades.Dispose();
    AppLogic::BuildPagesServices::BuildBtnWeakGuide = {};
    AppLogic::AdEventBtnCtrlBasic::IsGuideRunning() = {};
    AppLogic::TutorialUtility::MainCamera() = {};
    // The App is fetched again through its instance because the wiring keeps no reference to it.
    // If the App or its TutorialManager is already gone, there are no pointers left to clear.
    if (auto *app = App::Instance())
        if (auto *t = app->TutorialManager()) {
            t->SetNeighbours(nullptr);
            t->SetNodeServices(nullptr);
        }
}

} // namespace NxGame::GameApp
