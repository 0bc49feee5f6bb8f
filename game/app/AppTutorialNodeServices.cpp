/*
 * Carries out what the tutorial's nodes ask of the building, its troubles, pets, rewards, feature
 * pages and street cars. NodeServices keeps no game data of its own beyond the last level-map
 * scroll: a call looks its target up afresh in the sim, the UI or the vehicle manager, acts on it
 * and reports what it found. Calls about a zone's state or troubles go through sim() and zone(),
 * which give null until the sim has initialised, so early calls come back empty or do nothing.
 * Calls on a page that must already be open use openPage, and other code gets its instance from
 * MakeTutorialNodeServices.
 */
#include "game/app/AppTutorialNodeServices.h"

#include "cfg/Tables.h"
#include "cfg/TbActorTextBubble.h"
#include "cfg/rows/GameItem.h"
#include "cfg/rows/DevZoneInfo.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GameItemUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/MainPage.h"
#include "game/hud/SystemUnlockOverlay.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/messages/ActorTextBubble.h"
#include "game/messages/GameMessageManager.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetTroublePages.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/book/TenantStoryPages.h"
#include "game/ui/framework/UIManager.h"
#include "game/view/traffic/Vehicle.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/sim/SimZoneMarkers.h"

namespace NxGame::GameApp {

namespace {

using AppLogic::ActorHandle;
using AppLogic::DevZoneModel;
using AppLogic::TutorialNodeServices;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;
using Zone = TutorialNodeServices::Zone;

// Opens nothing: it finds a page that is already open and returns it as P. A null result covers
// three cases alike: no UIManager yet, the page is closed, or the page under this id is not a P.
template <class P> P *openPage(UIPageId id) {
    auto *ui = UIManager::Instance();
    return ui && ui->IsPageOpen(id) ? dynamic_cast<P *>(ui->GetPage(id)) : nullptr;
}

class NodeServices final : public TutorialNodeServices {
public:
    explicit NodeServices(App &app) : app_(app) {}

    // --- Rooms.
    int ClickAllContractPanels() override { return AppLogic::ContractGainProgressWorldPanel::ClickAll(); }
    // An id the sim does not know and a sim that is not ready both give nullopt, so the caller
    // cannot tell the two apart.
    std::optional<Zone> DevZone(int id) const override {
        auto *z = zone(id);
        if (!z) return std::nullopt;
        return zoneOf(*z);
    }
    std::vector<Zone> RoomZones() const override { return sim() ? zones(sim()->DevZoneRoomModelList()) : std::vector<Zone>{}; }
    std::vector<Zone> TenantZones() const override {
        return sim() ? zones(sim()->GetAllHaveTenantDevZoneList()) : std::vector<Zone>{};
    }
    bool HasAnyTenantSigned() const override { return app_.TenantManager()->HasAnyTenantSigned(); }
    // False means only that the zone was not found. With the main page closed the camera still
    // focuses, with a null focus rectangle, and the result is true.
    bool FocusCameraAtDevZone(int id, float viewMultiple) override {
        auto *z = zone(id);
        if (!z) return false;
        auto *main = openPage<AppLogic::UI::MainPage>(UIPageId::MainPage);
        sim()->FocusCameraAtSimObject(z, main ? main->_rectCameraFocusArea() : nullptr, viewMultiple);
        return true;
    }

    // --- Troubles.
    void StartPowerOutage(int zoneId, int troubleId) override {
        // sim() is dereferenced unchecked here and in the trouble calls below because zone()
        // returns a non-null zone only when sim() is ready.
        if (auto *z = zone(zoneId)) sim()->AdjustDevZoneTroubleType(*z, troubleId, 0, AppLogic::TroubleType::PowerOutage);
    }
    void ApplyTroubleMaintains(int zoneId) override {
        if (auto *z = zone(zoneId)) z->ApplyTroubleMaintains();
    }
    void ApplyRoomGarbageTrouble(int zoneId) override {
        if (auto *z = zone(zoneId)) sim()->ApplyRoomGarbageTrouble(*z);
    }
    void ApplyPetSickTrouble(int zoneId) override {
        if (auto *z = zone(zoneId)) sim()->ApplyPetSickTrouble(*z);
    }
    void ApplyNoPetProtestTrouble(int zoneId) override {
        if (auto *z = zone(zoneId)) sim()->ApplyNoPetProtestTrouble(*z);
    }
    // PowerOutage listens for the general zone trouble event, and any other kind falls through to
    // the garbage event. The handler drops the event's data, so fn runs for whichever zone raised
    // it. fn is copied into the subscription, and the returned token is the caller's handle for
    // ending it.
    Nerith::Framework::SubscriptionToken OnTroubleFinish(TroubleEnd kind, std::function<void()> fn) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        if (kind == TroubleEnd::PowerOutage)
            return bus.Subscribe<AppLogic::DevZoneTroubleFinishEvent>(
                [fn](const AppLogic::DevZoneTroubleFinishEvent &) { fn(); });
        return bus.Subscribe<AppLogic::RoomGarbageTroubleFinishEvent>(
            [fn](const AppLogic::RoomGarbageTroubleFinishEvent &) { fn(); });
    }
    ActorHandle ManagerActor() const override { return sim() ? sim()->Staff().GetManagerActor() : ActorHandle{}; }
    // An invalid handle gives nullopt, so a caller cannot mistake a missing actor for one standing
    // at some default position.
    std::optional<glm::vec3> ActorPosition(ActorHandle h) const override {
        if (!h.IsValid()) return std::nullopt;
        return h.Position();
    }

    // --- Actors.
    void PlayAnim(ActorHandle h, const std::string &anim, float speed, bool loop) override {
        h.PlayAnim(anim, speed, loop, 0, false);
    }
    void EnableAnimEffect(ActorHandle h, const std::string &effect, glm::vec3 offset, glm::quat rotation,
                          glm::vec3 scale) override {
        h.EnableAnimEffect(effect, offset, rotation, scale);
    }
    void DisableAnimEffect(ActorHandle h, const std::string &effect) override { h.DisableAnimEffect(effect); }
    void SetHideSceneProxy(ActorHandle h, bool hide) override { h.SetHideSceneProxy(hide); }
    // Lets a node test a bubble id against the table before showing it; GetOrDefault yields null
    // for an id without a row.
    bool HasTextBubble(const std::string &id) const override {
        return cfg::TableManager::Tables().TbActorTextBubble().GetOrDefault(id) != nullptr;
    }
    void ShowActorBubble(ActorHandle h, const std::string &id, float showTime, float scale) override {
        if (auto *bubbles = app_.ActorBubbleManager())
            bubbles->TryShowActorBubble(h, id, showTime, AppLogic::ActorBubbleTriggerType::TutorialTrigger, scale);
    }
    void CloseActorBubble(ActorHandle h) override {
        if (auto *bubbles = app_.ActorBubbleManager()) bubbles->TryCloseActorBubble(h);
    }
    // The clip name comes in as text and must parse to a known audio clip. One that does not parse
    // logs a warning and plays nothing, so a wrong name in the data does not stop the guide.
    void PlaySound(const std::string &clip) override {
        namespace Audio = Nerith::Framework::Audio;
        if (auto name = Audio::ParseAudioClipName(clip))
            Audio::AudioManager::PlaySound(*name);
        else
            engine::log(engine::LogLevel::Warning, "引导音效不存在: " + clip);
    }

    // --- Pages of the building.
    bool TenantMoodAnim() override {
        // The result tells whether the page was open to receive the call, not whether the
        // animation ran. The other bool calls on open pages in this class follow the same rule.
        auto *page = openPage<AppLogic::DevZoneOperatePage>(UIPageId::DevZoneOperatePage);
        if (page) page->TutorialMoodAnim();
        return page != nullptr;
    }
    bool ShowDevZoneOperateWeakGuidance() override {
        auto *page = openPage<AppLogic::DevZoneOperatePage>(UIPageId::DevZoneOperatePage);
        if (page) page->ShowWeakGuidance();
        return page != nullptr;
    }
    // nullopt stands for a closed page, while an open page passes on whatever id it reports for
    // its selected cell.
    std::optional<std::string> SelectedFacilityCellId() const override {
        auto *page = openPage<AppLogic::DevZoneOperatePage>(UIPageId::DevZoneOperatePage);
        if (!page) return std::nullopt;
        return page->GetCurrSelectedCellTutorialUIId();
    }

    // --- Pets.
    bool PetHandbookOpenFirstDetail() override {
        auto *page = openPage<AppLogic::Pet::PetHandbookPage>(UIPageId::PetHandbookPage);
        if (page) page->TutorialOpenFirstModelPetDetailPage();
        return page != nullptr;
    }
    bool PetSelectSignFirst() override {
        // Looks under the PetSelectPage id but casts to PetHandbookPage, so it works only while
        // the page registered there is of that class. For another class the cast gives null and
        // the result is false.
        auto *page = openPage<AppLogic::Pet::PetHandbookPage>(UIPageId::PetSelectPage);
        if (page) page->TutorialSignFirstModel();
        return page != nullptr;
    }
    void OpenPetSickPage(int zoneId) override {
        // Unlike the openPage calls, this opens the page itself through UIStateMachine. The zone
        // id is handed over afterwards, so the page has no zone from here while it is opening.
        if (auto *page = dynamic_cast<AppLogic::Pet::DevZonePetSickPage *>(UIStateMachine::OpenPage(UIPageId::DevZonePetSickPage, true)))
            page->SetData(zoneId);
    }
    void OpenNoPetProtestPage(int zoneId) override {
        if (auto *page = dynamic_cast<AppLogic::Pet::DevZoneNoPetProtestPage *>(
                UIStateMachine::OpenPage(UIPageId::DevZoneNoPetProtestPage, true)))
            page->SetData(zoneId);
    }
    bool PetSickPageAddKits(int count) override {
        auto *page = openPage<AppLogic::Pet::DevZonePetSickPage>(UIPageId::DevZonePetSickPage);
        if (page) page->TutorialAddCurrency(count);
        return page != nullptr;
    }
    void PetGuideEnd() override {
        if (auto *pets = app_.PetManager()) pets->TutorialShowDevZoneOperateAndPetDevZonePage();
    }
    // Returns the camera's count of move locks, not a flag, and 0 when there is no ready sim or
    // camera.
    int CameraMoveLocks() const override {
        auto *camera = sim() ? sim()->MainCamera : nullptr;
        return camera ? camera->DisableMovesCount() : 0;
    }
    void ReleaseCameraMove() override {
        // Makes one SetDisableMoves(false) call and does not loop on the count, so a caller that
        // needs it at zero should read CameraMoveLocks again.
        if (auto *camera = sim() ? sim()->MainCamera : nullptr) camera->SetDisableMoves(false);
    }

    // --- Rewards.
    void AddCurrency(cfg::Hearthold::GameCurrencyType type, std::int64_t num) override {
        AppLogic::GameCurrencyUtility::Add({type, num}, std::nullopt, AppLogic::RoundNumbersType::Round, true, false);
    }
    void OnCashGet(const std::string &source, std::int64_t num) override { AppLogic::AnalyticsManager::OnCashGet(source, num); }
    void OnGemGet(const std::string &source, std::int64_t num) override {
        AppLogic::AnalyticsManager::OnGemGet(source, num, nullptr);
    }
    std::vector<AppLogic::TenantExpProcess> AddItem(cfg::Hearthold::GameItem &item) override {
        // References to other tables are resolved on the caller's own item before it is added, so
        // the item passed in is changed by this call.
        item.ResolveRef(cfg::TableManager::Tables());
        auto result = AppLogic::GameItemUtility::Add(item, {}, true, false);
        // Add returns a variant. Only the tenant experience steps are handed back, moved out of
        // the local result; any other outcome becomes an empty list, which here means there are no
        // steps to show, not that adding failed.
        if (auto *steps = std::get_if<std::vector<AppLogic::TenantExpProcess>>(&result)) return std::move(*steps);
        return {};
    }
    void OpenMultiRewards(const std::vector<ShownCurrency> &shown,
                          const std::vector<std::shared_ptr<const cfg::Hearthold::GameItem>> &items,
                          const std::vector<AppLogic::TenantExpProcess> &tenantExp) override {
        // Builds display data only and makes no Add call. The amounts shown are therefore the
        // caller's responsibility to match with what AddCurrency and AddItem granted.
        AppLogic::RewardsDisplayData data;
        for (const auto &c : shown) data.RewardCurrencies.emplace_back(c.Type, c.Num);
        data.RewardItems = items;
        data.applyTenantExpAdRewards = tenantExp;
        AppLogic::GameMessageManager::OpenMultiRewardsDialogPage(data, {});
    }

    // --- Pages and features.
    void OpenStory(int storyId) override {
        // The input-blocking page is closed before the story page opens, so it does not stay up
        // over the story. This happens even if the story page then fails to open.
        if (auto *ui = UIManager::Instance()) ui->ClosePage(UIPageId::Tutorial_DisableUIInput, true);
        if (auto *page = dynamic_cast<AppLogic::TenantStoryPage *>(UIStateMachine::OpenPage(UIPageId::TenantStoryPage, true)))
            page->SetData(storyId);
    }
    void OpenSystemUnlockPage(int iconType) override {
        // The icon type arrives as a plain int and is cast without a range check, so the number
        // must match a SystemUnlockIconType value.
        if (auto *page = dynamic_cast<AppLogic::UI::TutorialMainPage_CommonSystemUnlock *>(
                UIStateMachine::OpenPage(UIPageId::TutorialMainPage_CommonSystemUnlock, true)))
            page->SetData(static_cast<AppLogic::UI::SystemUnlockIconType>(iconType));
    }
    bool MainPageSetAllEntries(bool show) override {
        auto *main = openPage<AppLogic::UI::MainPage>(UIPageId::MainPage);
        if (main) main->SetEntryShowState(show);
        return main != nullptr;
    }
    bool MainPageOnlyShow(const std::vector<int> &entries) override {
        auto *main = openPage<AppLogic::UI::MainPage>(UIPageId::MainPage);
        if (!main) return false;
        // Entry numbers are cast one by one to the page's enum, in the order given and without a
        // range check. An empty list is passed on as it is.
        std::vector<AppLogic::UI::TutorialMainPageShowEntryType> types;
        for (int e : entries) types.push_back(static_cast<AppLogic::UI::TutorialMainPageShowEntryType>(e));
        main->OnlyShowSomeEntry(types);
        return true;
    }
    bool LevelMapHomeButton(bool show) override {
        auto *map = openPage<AppLogic::UI::LevelSystemPage>(UIPageId::LevelSystemPage);
        if (map) map->TutorialControlHomeCarBtn(show);
        return map != nullptr;
    }
    bool LevelMapDragable(bool dragable) override {
        auto *map = openPage<AppLogic::UI::LevelSystemPage>(UIPageId::LevelSystemPage);
        if (map) map->SetDragAndScaleEnabled(dragable, true);
        return map != nullptr;
    }
    // Three answers: NoMap when the map page is closed, NoArea when no area on it has this level,
    // Started when the scroll is under way. For levelId 3 on a map with areas 1, 2 and 4, the loop
    // ends without a match and gives NoArea.
    MapScroll ScrollLevelMap(int levelId, float duration) override {
        auto *map = openPage<AppLogic::UI::LevelSystemPage>(UIPageId::LevelSystemPage);
        if (!map) return MapScroll::NoMap;
        for (auto *area : map->LevelAreas())
            if (area && area->_levelId == levelId) {
                // The task is kept so that IsLevelMapScrolling can poll it. It is replaced only on
                // a match, so NoMap and NoArea leave an earlier scroll's task in place.
                scroll_ = map->FocusOnTarget(engine::Ref<engine::RectTransform>(area->gameObject().rectTransform()), duration);
                return MapScroll::Started;
            }
        return MapScroll::NoArea;
    }
    bool IsLevelMapScrolling() const override { return !scroll_.isDone(); }
    void StartLevelUnlockPriceOff() override { app_.LevelSystem()->StartUnlockLevelPriceOff(); }
    void SetInvestmentProductionMultiple(float multiple) override { app_.LevelSystem()->SetProductionMultiple(multiple); }
    void SpawnBattlePassStar(int devZoneId) override {
        if (auto *pass = app_.BattlePassManager()) pass->TutorialTrySpawnStar(devZoneId);
    }
    bool SetExclamationMark(bool open) override {
        // The marker is found by its scene object name, so renaming that object makes this return
        // false.
        auto *mark = engine::world().find("新手引导/感叹号位置");
        if (!mark || mark->transform().childCount() == 0) return false;
        // The first child is switched, not the marker, so the marker's own active state is left
        // alone. The childCount test above keeps child(0) within range.
        mark->transform().child(0)->gameObject().setActive(open);
        return true;
    }
    void SetSecretaryHidden(bool hide) override {
        engine::world().forEachObject([hide](engine::GameObject &g) {
            if (g.tag != "SecretaryActor") return;
            // Only the mesh renderers are switched, so the secretary's object stays active while
            // it is invisible. Objects are matched by tag, so any number of them with this tag
            // change together.
            for (auto *r : g.getComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(!hide);
        });
    }

    // --- Cars: the street's cars from the vehicle manager, named by their instance ids.
    std::optional<int> FirstVehicle() const override {
        // Hands out an instance id instead of a pointer. The later vehicle calls look the car up
        // again by that id, so a car that has left the manager reads as not moving and without a
        // position.
        const auto *cars = AppLogic::VehicleManager::Instance;
        const auto *car = cars ? cars->FirstCar() : nullptr;
        return car ? std::optional<int>(car->instanceId()) : std::nullopt;
    }
    bool IsVehicleMoving(int vehicle) const override {
        const auto *car = CarById(vehicle);
        return car && car->IsVehicleMoving;
    }
    std::optional<glm::vec3> VehiclePosition(int vehicle) const override {
        const auto *car = CarById(vehicle);
        return car ? std::optional<glm::vec3>(car->transform().position()) : std::nullopt;
    }
    void ShowVehicleBubble(int vehicle, const std::string &id, float showTime) override {
        const auto *car = CarById(vehicle);
        const auto *row = cfg::TableManager::Tables().TbActorTextBubble().GetOrDefault(id);
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!car || !row || !ui) return;
        // CarById returns a const car, but the bubble needs a mutable transform to follow, hence
        // the cast. The car, the table row and the UI are checked first, so no bubble is opened
        // that could not be filled.
        auto &target = const_cast<AppLogic::Vehicle *>(car)->transform();
        if (auto *bubble = dynamic_cast<AppLogic::TextBubble *>(
                ui->OpenWorldUI(Nerith::LightWeightUI::WorldUIId::TextBubble, &target, true, true, {0, 0, 0})))
            bubble->Init(&target, *row, showTime);
    }

private:
    // A SimManager that exists but has not finished initialising counts as absent, which keeps
    // half-loaded zones from reaching the nodes.
    AppLogic::SimManager *sim() const {
        auto *s = app_.SimManager();
        return s && s->isInit ? s : nullptr;
    }
    DevZoneModel *zone(int id) const { return sim() ? sim()->GetDevZoneModelById(id) : nullptr; }
    // Copies a zone into a plain snapshot that does not follow later changes. It dereferences
    // sim() unchecked, so call it only with a zone that came from a ready sim.
    Zone zoneOf(const DevZoneModel &z) const {
        Zone out;
        out.Id = z.Id();
        out.HasTenant = z.IsSignTalent();
        // The && skips the spawning query for an empty room: without a tenant, HasTenant is false
        // and TenantSpawning is false with no call to the sim.
        out.TenantSpawning = out.HasTenant && sim()->IsTenantSpawning(z.SignTenantId());
        out.HasPet = z.HasPet();
        out.InTrouble = z.IsInTroubleState();
        // Either sign is enough: a room whose status is PowerOutage counts even when its current
        // trouble type is something else.
        out.PowerOutage = z.CurDevZoneRoomStatus == AppLogic::DevZoneRoomStatus::PowerOutage ||
                          z.CurrentTroubleType == AppLogic::TroubleType::PowerOutage;
        out.Garbage = z.CurrentTroubleType == AppLogic::TroubleType::Garbage;
        out.SignTenantId = z.SignTenantId();
        for (auto id : z.Info.TroubleIds) out.TroubleIds.push_back(id);
        // TenantActor is set only when the zone holds an actor handle; otherwise it keeps Zone's
        // default.
        if (z.ActorHandle) out.TenantActor = ActorHandle(z.ActorHandle->first, z.ActorHandle->second);
        return out;
    }
    std::vector<Zone> zones(const std::vector<DevZoneModel *> &list) const {
        std::vector<Zone> out;
        for (auto *z : list)
            if (z) out.push_back(zoneOf(*z));
        return out;
    }
    static const AppLogic::Vehicle *CarById(int id) {
        const auto *cars = AppLogic::VehicleManager::Instance;
        return cars ? cars->CarByInstanceId(id) : nullptr;
    }
    // Held by reference and not owned, so the App must outlive this object.
    App &app_;
    engine::Task<void> scroll_;
};

} // namespace

std::unique_ptr<TutorialNodeServices> MakeTutorialNodeServices(App &app) { return std::make_unique<NodeServices>(app); }

} // namespace NxGame::GameApp
