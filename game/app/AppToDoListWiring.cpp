/*
 * Feeds the to-do list with snapshots of the sim's zones and rooms, and carries its jumps, camera
 * moves, pointing hand and strolling secretary back into the scene. Bus subscriptions tell the
 * manager what kind of thing changed but pass on no event data, so the current state comes from
 * the adapter's queries. The adapter also keeps state between calls: the open hand, the
 * secretary's handle and the cached root of the walk points. It is set on the manager before the
 * settings and the subscriptions, and on destruction the subscriptions go first.
 */
#include "game/app/AppToDoListWiring.h"

#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorManager.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/level/LevelSystem.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/WorldUIElement.h"
#include "game/ui/framework/WorldUIId.h"

#include <vector>

namespace NxGame::GameApp {

namespace {

using AppLogic::ToDoRoomStatus;
using AppLogic::ToDoZone;

// Translates the sim's room status into the to-do list's own enum. A status without a case here
// reads as Other, so a new one that the list should react to needs its own line.
ToDoRoomStatus statusOf(AppLogic::DevZoneRoomStatus s) {
    using S = AppLogic::DevZoneRoomStatus;
    switch (s) {
    case S::TenantCanUpgrade: return ToDoRoomStatus::TenantCanUpgrade;
    case S::LeaseExpired: return ToDoRoomStatus::LeaseExpired;
    case S::NoTenant: return ToDoRoomStatus::NoTenant;
    case S::RoomGradeNotReached: return ToDoRoomStatus::RoomGradeNotReached;
    case S::GarbageCleaning: return ToDoRoomStatus::GarbageCleaning;
    case S::NoPetProtest: return ToDoRoomStatus::NoPetProtest;
    case S::PetSick: return ToDoRoomStatus::PetSick;
    case S::RoomReqMoodProtest: return ToDoRoomStatus::RoomReqMoodProtest;
    default: return ToDoRoomStatus::Other;
    }
}

// The account, star level and tenant managers are used without null checks and must exist by the
// time the list asks. A missing sim, actor manager or UI manager is tolerated: queries come back
// empty and actions do nothing.
class LiveToDoListNeighbours final : public AppLogic::IToDoListNeighbours {
public:
    explicit LiveToDoListNeighbours(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override { return app_.AccountManager()->GlobalPlayerLevel; }
    std::int32_t OpenLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().ToDoListOpenLevel();
    }
    std::int32_t MainPageCloseLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().ToDoListMainPageCloseLevel();
    }
    std::vector<ToDoZone> Zones() const override {
        std::vector<ToDoZone> out;
        if (auto *s = sim())
            for (const auto *z : s->DevZoneModelList())
                if (z)
                    out.push_back(zoneOf(*z));
        return out;
    }
    // Builds the same snapshots as Zones(), but from the sim's list of rooms.
    std::vector<ToDoZone> Rooms() const override {
        std::vector<ToDoZone> out;
        if (auto *s = sim())
            for (const auto *z : s->DevZoneRoomModelList())
                if (z)
                    out.push_back(zoneOf(*z));
        return out;
    }
    std::optional<std::int32_t> ApartmentStarLevel(std::int32_t levelId) const override {
        return app_.ApartmentStarLevelManager()->GetCurrStarLevel(levelId);
    }
    std::int32_t FingerCount(std::int32_t kind) const override {
        const auto &dic = app_.AccountManager()->ToDoListFingerCountDic;
        const auto *count = dic.find(kind);
        // A kind with no entry counts as 0, and a negative stored value is raised to 0: a stored
        // -2 reads as 0. SetFingerCount writes its value as given, so the lower bound holds for
        // reads only.
        return count ? std::max(0, *count) : 0;
    }
    void SetFingerCount(std::int32_t kind, std::int32_t count) override {
        app_.AccountManager()->ToDoListFingerCountDic[kind] = count;
    }
    std::string Text(const std::string &key, const std::string &arg) const override {
        return Nerith::Framework::UiUtility::GetText(key, arg);
    }
    std::string Name(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }

    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    void CloseToDoListPage() override { UIStateMachine::ClosePage(Nerith::LightWeightUI::UIPageId::ToDoListPage, true); }
    void OpenToDoListPage() override { UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::ToDoListPage, true); }
    void PlayClick() override {
        Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
    }
    void SelectZone(std::int32_t zoneId) override {
        if (auto *s = sim())
            s->SelectDevZoneWithId(zoneId, -1, false, UIStateId::UI_Dummy, false);
    }
    void FocusCamera(std::int32_t zoneId, std::int32_t size) override {
        auto *anchor = anchorOf(zoneId);
        // anchorOf returns null without a sim, so a non-null anchor means sim() can be used here;
        // only the camera needs its own check.
        if (anchor && sim()->MainCamera)
            sim()->MainCamera->FocusCameraOnPosition(anchor->position(), static_cast<float>(size));
    }
    // With open set, a hand is opened at the zone. Without it, the present hand is just moved
    // there, and one is opened only if none exists. A zone without an anchor leaves the hand as it
    // was.
    void ShowHand(std::int32_t zoneId, bool open) override {
        auto *anchor = anchorOf(zoneId);
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (!anchor || !ui)
            return;
        const auto *config = Nerith::Framework::ToDoListConfig::Instance();
        // Without a config the hand sits exactly on the anchor.
        const engine::vec3 shift = config ? config->HandShift : engine::vec3{};
        if (open || !hand_)
            hand_ = ui->OpenWorldUI(Nerith::LightWeightUI::WorldUIId::ToDoListHand, anchor, true, false, shift);
        else if (auto *t = handTransform())
            t->setPosition(anchor->position() + shift);
    }
    void CloseHand() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        if (ui && hand_)
            ui->CloseWorldUI(hand_, true);
        // Cleared even when there is no UI manager to close it, so a later ShowHand opens a new
        // hand instead of moving one through an old pointer.
        hand_ = nullptr;
    }
    float UnscaledDeltaTime() const override { return engine::time().unscaledDeltaTime; }

    std::int32_t SecretaryWalkPointCount() const override {
        // Counted without working out where each point is.
        const engine::GameObject *root = walkPointsRoot();
        // Counts the children of the same root that walkPoints() lists, so an index from 0 to
        // count - 1 fits that list as long as the scene doesn't change in between.
        return root ? static_cast<std::int32_t>(root->transform().children().size()) : 0;
    }
    bool SecretaryValid() const override {
        auto *actors = app_.ActorManager();
        // The secretary is kept as a handle and looked up on each use, so no actor pointer is held
        // between calls.
        return actors && actors->Find(secretary_);
    }
    // Needs a config, a matching AI row, an actor manager and a point within the list. If one is
    // missing nothing is spawned and secretary_ keeps its value, so SecretaryValid() tells the
    // caller how things stand.
    void SpawnSecretary(std::int32_t point) override {
        const auto points = walkPoints();
        const auto *config = Nerith::Framework::ToDoListConfig::Instance();
        const auto *row = config ? cfg::TableManager::Tables().TbAi().GetOrDefault(config->Level1SecretaryID) : nullptr;
        auto *actors = app_.ActorManager();
        // glm takes w first, so this quaternion is the identity: the secretary starts unrotated.
        if (row && actors && point >= 0 && point < static_cast<std::int32_t>(points.size()))
            secretary_ = actors->Spawn(*row, points[static_cast<std::size_t>(point)], glm::quat(1, 0, 0, 0));
    }
    // The points are read again for the move, so it aims at where the point is now; an index
    // outside the list or a vanished actor makes it a no-op.
    void MoveSecretary(std::int32_t point) override {
        const auto points = walkPoints();
        auto *actors = app_.ActorManager();
        auto *actor = actors ? actors->Find(secretary_) : nullptr;
        if (actor && point >= 0 && point < static_cast<std::int32_t>(points.size()))
            actor->MoveTo(points[static_cast<std::size_t>(point)], {}, {});
    }
    void DespawnSecretary() override {
        if (auto *actors = app_.ActorManager())
            actors->Despawn(secretary_);
        // Reset even without an actor manager, so the old handle is not used again.
        secretary_ = {};
    }
    // The + 1 brings b into reach of an integer range that leaves out its upper end: for 0 and 3
    // the call is range(0, 4). b must stay below the largest int32, or the addition overflows.
    std::int32_t RandomRange(std::int32_t a, std::int32_t b) override { return engine::random::range(a, b + 1); }

private:
    ToDoZone zoneOf(const AppLogic::DevZoneModel &z) const {
        ToDoZone t;
        t.Id = z.Id();
        t.NameIdt = z.NameIdt();
        // A negative id means no tenant; 0 is looked up like other ids. If there is no tenant or
        // no model for it, the name keeps its default.
        if (z.SignTenantId() >= 0)
            if (auto *tenant = app_.TenantManager()->GetTenantModelById(z.SignTenantId()))
                t.TenantNameIdt = tenant->TalentName;
        t.IsBuilt = z.IsBuilt();
        // Taken from the state field, while IsBuilt comes from the model's own method, so don't
        // treat one flag as the opposite of the other.
        t.IsUnbuilt = z.CurrentState == Nerith::Framework::RecordHelper::DevZoneState::Unbuilt;
        t.IsClerksRoom = z.Info.Type == cfg::Hearthold::DevZoneType::ClerksRoom;
        t.Status = statusOf(z.CurDevZoneRoomStatus);
        // An outage counts only while IsTroubleMaintains is unset; once that is set, the zone no
        // longer reads as cut off.
        t.PowerCut = z.CurrentTroubleType == AppLogic::TroubleType::PowerOutage && !z.IsTroubleMaintains;
        t.HasGarbage = z.CurGarbageSubType() != AppLogic::GarbageSubType::NoGarbage;
        t.MeetNextLevelUnlockCondition = z.MeetNextLevelUnlockCondition();
        const auto cost = z.GetFirstUpgradeCost();
        // A zone without a first upgrade cost gives false here.
        t.FirstCostInDiamonds = cost && cost->Type == cfg::Hearthold::GameCurrencyType::Diamond;
        // Only the first unlock condition of the first level row is looked at. If it asks for star
        // 3 on level 2, the fields become 2 and 3; if it is of another type, or a star condition
        // stands further back, they keep their defaults.
        const auto &levels = z.UpgradeInfo.LevelData;
        if (!levels.empty() && levels.front() && !levels.front()->UnlockConditions.empty())
            if (const auto *star = dynamic_cast<const cfg::Hearthold::Condition_ApartmentStarLevel *>(
                    levels.front()->UnlockConditions.front().get())) {
                t.StarConditionLevelId = star->LevelId;
                t.StarConditionStar = star->StarLevel;
            }
        // Relies on IsClerksRoom having been set above. Other zones keep the default contract
        // count, although the capacity below is copied for them too.
        if (auto *s = sim(); s && t.IsClerksRoom)
            t.ContractNum = s->GetContractNum(z.Id());
        t.ContractCapacity = z.TotalContractCapacity;
        return t;
    }
    // Null covers a missing sim, a zone without a map entry and an entry without a controller, so
    // callers need a single check.
    engine::Transform *anchorOf(std::int32_t zoneId) const {
        auto *s = sim();
        if (!s)
            return nullptr;
        auto it = s->DevZoneControllerMap().find(zoneId);
        return it == s->DevZoneControllerMap().end() || !it->second ? nullptr : it->second->DevZoneTransform();
    }
    // The root of the walk points, on level number 1 only; null when there are none.
    engine::GameObject *walkPointsRoot() const {
        auto *s = sim();
        auto *levels = app_.LevelSystem();
        // Level ids and level numbers are different things, so number 1 is translated to its id
        // before the comparison.
        if (!s || !levels || s->TargetLevelId() != levels->GetLevelIdByNumber(1))
            return nullptr;
        auto *root = walkRoot();
        return root && root->activeInHierarchy() ? root : nullptr;
    }
    // An index into this list is the child's place under the root, so reordering the children in
    // the scene changes which point an index means.
    std::vector<engine::vec3> walkPoints() const {
        std::vector<engine::vec3> out;
        if (auto *root = walkPointsRoot())
            for (auto *child : root->transform().children())
                out.push_back(child->position());
        return out;
    }
    // The root found by name. A search by name walks every object and each walk of the secretary asks twice, so
    // a found root is kept while it lives, keeps its name and stays active (the search finds active objects
    // only); none found is searched for again only once the world's hierarchy has moved.
    engine::GameObject *walkRoot() const {
        // The name is the only link to the scene object and has to match it character for
        // character.
        static constexpr std::string_view kName = "策划-关卡1秘书闲逛点位";
        engine::World &w = engine::world();
        engine::GameObject *root = walkRoot_.get();
        const bool kept = root && root->name == kName && root->activeInHierarchy();
        // Searches again if the world is another one, if the kept root is renamed, inactive or
        // destroyed (assigned, yet get() returns null), or if nothing was found and the hierarchy
        // has changed since. Say a search at version 40 finds nothing: further calls return null
        // without searching until the version is 41.
        if (&w != walkRootWorld_ || (!kept && (root || walkRoot_.assigned() || w.structureVersion() != walkRootAt_))) {
            root = w.find(kName);
            walkRoot_ = root;
            // World and version are recorded after a failed search too; without that, a scene
            // lacking the root would be searched on each call.
            walkRootWorld_ = &w;
            walkRootAt_ = w.structureVersion();
        }
        return root;
    }
    engine::Transform *handTransform() const { return hand_ ? &hand_->transform() : nullptr; }
    // Read during the level entry too, before the sim counts as started.
    AppLogic::SimManager *sim() const { return app_.SimManager(); }
    App &app_;
    // Set by ShowHand and cleared by CloseHand; null means that no hand is open.
    Nerith::LightWeightUI::WorldUIElement *hand_ = nullptr;
    AppLogic::ActorHandle secretary_{};
    // Mutable because const queries such as SecretaryWalkPointCount fill this cache. The world
    // pointer is only compared, never followed, so it may outlast its world.
    mutable engine::Ref<engine::GameObject> walkRoot_;
    mutable const engine::World *walkRootWorld_ = nullptr;
    mutable std::uint64_t walkRootAt_ = 0;
};

} // namespace

// The to-do list manager holds a raw pointer to neighbours, so the Impl has to stay alive until
// the destructor has unhooked it. subs is declared last and so is destroyed first.
struct AppToDoListWiring::Impl {
    explicit Impl(App &app) : neighbours(app) {}
    LiveToDoListNeighbours neighbours;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
};

AppToDoListWiring::AppToDoListWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    auto *todo = app.ToDoListManager();
    todo->SetNeighbours(&impl_->neighbours);
    // Without a config SetSettings is not called, and the manager goes on with the settings it
    // has.
    if (const auto *config = Nerith::Framework::ToDoListConfig::Instance())
        todo->SetSettings(AppLogic::ToDoListManager::Settings{config->HandExistTime, config->HandExistMaxTimes,
                                                              config->JumpCameraSize});
    auto &bus = Nerith::Framework::EventBus::Global();
    auto &subs = impl_->subs;
    subs.emplace_back(bus.Subscribe<AppLogic::GlobalPlayerLevelChangeEvent>(
        [todo](const auto &) { todo->OnGlobalPlayerLevelChange(); }));
    subs.emplace_back(bus.Subscribe<AppLogic::DevZoneStatusChanged>([todo](const auto &) { todo->OnRoomsChanged(); }));
    // The generic parameter lets one handler serve four event types; the events differ, but the
    // manager's reaction is the same.
    const auto zones = [todo](const auto &) { todo->OnZonesChanged(); };
    subs.emplace_back(bus.Subscribe<AppLogic::ToDoListDevZoneUpdateEvent>(zones));
    subs.emplace_back(bus.Subscribe<AppLogic::ApartmentStarUpgradeEvent>(zones));
    subs.emplace_back(bus.Subscribe<AppLogic::RoomReqProtestEvent>(zones));
    subs.emplace_back(bus.Subscribe<AppLogic::RoomReqProtestTroubleFinishEvent>(zones));
    // Facility and zone upgrades are both handled as a change of grade, apart from the zone events
    // above.
    const auto grade = [todo](const auto &) { todo->OnGradeChanged(); };
    subs.emplace_back(bus.Subscribe<AppLogic::FacilityUpgradeEvent>(grade));
    subs.emplace_back(bus.Subscribe<AppLogic::DevZoneUpgradeEvent>(grade));
    subs.emplace_back(
        bus.Subscribe<AppLogic::OnContractNumChangedEvent>([todo](const auto &) { todo->OnContractsChanged(); }));
}

AppToDoListWiring::~AppToDoListWiring() {
    // Ends the events before the neighbours are taken away, so no handler runs on a manager that
    // has already lost them.
    impl_->subs.clear();
    if (auto *app = App::Instance())
        if (auto *t = app->ToDoListManager())
            t->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
