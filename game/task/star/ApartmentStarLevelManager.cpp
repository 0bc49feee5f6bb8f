/*
 * Keeps the star models of the apartments and turns player events, page actions and level changes
 * into calls on them. Load rebuilds models from the save and Init then adds the apartments the
 * save lacked, so Load has to run first. Player level, tenant level and signing events lead to a
 * sweep that unlocks and recounts star tasks, while claims and upgrades run inside a record
 * transaction and publish an event. The rules for stars and tasks sit in the models; rewards,
 * level entry and zone lookups go through the neighbours interface.
 */
#include "game/task/star/ApartmentStarLevelManager.h"

#include "cfg/Tables.h"
#include "cfg/TbApartmentStarLevelConfig.h"
#include "cfg/TbApartmentStarLevelData.h"
#include "cfg/rows/ApartmentStarLevelData.h"
#include "cfg/rows/ApartmentStarLevelInfo.h"
#include "cfg/rows/StarLevelTask.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/task/TaskTypes.h"
#include "game/task/star/ApartmentStarLevelModel.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/task/star/StarLevelNeighbours.h"

#include <algorithm>
#include <array>

namespace AppLogic {

using Nerith::Framework::EventBus;
namespace Rec = Nerith::Framework::RecordHelper;
using Rec::ETransactionName;
using Rec::RecordTransaction;
using cfg::Hearthold::StarLevelTaskType;
using Progress = ApartmentStarLevelTaskProgressType;

namespace {

// The manager constructed last. The destructor clears it only while it still points to the object
// being destroyed, so an older manager going away does not drop a newer one.
ApartmentStarLevelManager *g_instance = nullptr;
// Neighbours() falls back to this object, so it can return a reference even before SetNeighbours
// is called.
IStarLevelNeighbours g_noNeighbours;

// The index is the star level, so the order must run from zero stars to five.
constexpr std::array<const char *, 6> kBadges = {
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/零星徽章.png",
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/一星徽章.png",
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/二星徽章.png",
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/三星徽章.png",
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/四星徽章.png",
    "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/五星徽章.png",
};

} // namespace

// The handlers capture the manager's this pointer, so their tokens belong to the manager. _subs is
// its last declared member and is therefore destroyed before the models that the handlers touch.
struct ApartmentStarLevelManager::Subs {
    std::vector<Nerith::Framework::ScopedSubscription> tokens;
};

StarLevelTables StarLevelTables::FromGame() {
    const auto &t = cfg::TableManager::Tables();
    StarLevelTables out;
    // Null rows are dropped here because Load and buildModels read each row's Id without a check.
    for (const auto &row : t.TbApartmentStarLevelData().DataList())
        if (row)
            out.Rows.push_back(row);
    out.UnlockLevel = t.TbApartmentStarLevelConfig().UnlockLevel();
    return out;
}

ApartmentStarLevelManager::ApartmentStarLevelManager()
    : _entry3DPath("Assets/Diduzodiz/Prefabs/Addressable/GameCoreAsset/ApartmentStarLevelEntry3D.prefab") {
    g_instance = this;
}

ApartmentStarLevelManager::~ApartmentStarLevelManager() {
    if (g_instance == this)
        g_instance = nullptr;
}

ApartmentStarLevelManager *ApartmentStarLevelManager::Instance() { return g_instance; }

// Models built earlier keep the shared row they were created with; only later lookups see the new
// tables.
void ApartmentStarLevelManager::SetTables(StarLevelTables tables) {
    _tables = std::make_unique<StarLevelTables>(std::move(tables));
}

// The game's tables are read on first use rather than in the constructor, which leaves room for
// SetTables to come first. The member is mutable because const queries such as IsUnlock can
// trigger this fill.
const StarLevelTables &ApartmentStarLevelManager::tables() const {
    if (!_tables)
        _tables = std::make_unique<StarLevelTables>(StarLevelTables::FromGame());
    return *_tables;
}

// Call this before Load or Init: a model is handed its neighbours when it is constructed, so a
// later change reaches the manager's own calls but not the existing models. The pointer is not
// owned and must stay valid while it is set.
void ApartmentStarLevelManager::SetNeighbours(IStarLevelNeighbours *neighbours) { _neighbours = neighbours; }

IStarLevelNeighbours &ApartmentStarLevelManager::Neighbours() const {
    return _neighbours ? *_neighbours : g_noNeighbours;
}

// ---- The record -----------------------------------------------------------------------------------------

void ApartmentStarLevelManager::Load(const Rec::GameRecord &record) {
    const auto &r = record.ApartmentStarLevelRecord;
    // A record without a version leaves the current models as they are; Init then fills in
    // whatever is missing.
    if (r.Version == Rec::ApartmentStarLevelRecordVersion::NoVersion)
        return;
    _apartmentStarLevelModelMap.clear();
    _hasMap = true;
    if (!r.ApartmentStarLevelModelRecords)
        return;
    const auto &rows = tables().Rows;
    for (const auto &m : *r.ApartmentStarLevelModelRecords) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &x) { return x->Id == m.Id; });
        // A saved apartment without a table row gets no model, so its progress is absent from the
        // next Save.
        if (row == rows.end()) {
            engine::logWarning("[ApartmentStarLevel]存档公寓无配置: " + std::to_string(m.Id));
            continue;
        }
        // The first entry for an id wins and later ones are ignored, which keeps ids unique in the
        // list.
        if (GetApartmentStarLevelModelById(m.Id)) {
            engine::logWarning("[ApartmentStarLevel]存档公寓重复: " + std::to_string(m.Id));
            continue;
        }
        _apartmentStarLevelModelMap.push_back(std::make_unique<ApartmentStarLevelModel>(*row, m, Neighbours()));
    }
}

void ApartmentStarLevelManager::Save(Rec::GameRecord &record) {
    auto &r = record.ApartmentStarLevelRecord;
    // Starting from an empty record keeps old entries from lingering. The version is set and the
    // list created even with no models, so Load sees a valid but empty save.
    r = Rec::ApartmentStarLevelRecord{};
    r.Version = Rec::ApartmentStarLevelRecordVersion::Init;
    auto &list = r.ApartmentStarLevelModelRecords.emplace();
    for (const auto &m : _apartmentStarLevelModelMap)
        list.push_back(m->ToRecord());
}

// ---- Life cycle -----------------------------------------------------------------------------------------

void ApartmentStarLevelManager::buildModels() {
    _hasMap = true;
    // Models restored by Load stay untouched and only rows without one start afresh. With rows 1,
    // 2, 3 and a save holding only 2, the models end up in the order 2, 1, 3.
    for (const auto &row : tables().Rows)
        if (!GetApartmentStarLevelModelById(row->Id))
            _apartmentStarLevelModelMap.push_back(std::make_unique<ApartmentStarLevelModel>(row, Neighbours()));
}

void ApartmentStarLevelManager::Init() {
    buildModels();
    // A repeated Init replaces the earlier token set instead of keeping both.
    _subs = std::make_unique<Subs>();
    auto &bus = EventBus::Global();
    _subs->tokens.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { onPlayerLevelChange(); }));
    _subs->tokens.push_back(bus.Subscribe<TaskTenantLevelChangeEvent>(
        [this](const TaskTenantLevelChangeEvent &) { CheckStarLevelTaskLockState(); }));
    _subs->tokens.push_back(bus.Subscribe<TaskDifferentTenantSignEvent>(
        [this](const TaskDifferentTenantSignEvent &) { CheckStarLevelTaskLockState(); }));
}

// CanUpgradeStar is not written to the save, so it is worked out here for the restored and the new
// models alike. Nothing is recounted and no event is published.
void ApartmentStarLevelManager::InitDelay() {
    for (auto &m : _apartmentStarLevelModelMap) {
        m->CheckTaskLockState();
        m->CheckCanUpgradeStar();
    }
}

void ApartmentStarLevelManager::onPlayerLevelChange() {
    CheckStarLevelTaskLockState();
    // The sign is in place only between OnLevelEnter and OnLevelExit, so at other times there is
    // nothing to show or hide.
    if (_hasEntry3D)
        Neighbours().SetStarSignVisible(IsUnlock());
}

void ApartmentStarLevelManager::OnLevelEnter() {
    auto &game = Neighbours();
    // Drops an animation flag left from the previous level. An upgrade that travels to this level
    // raises it again in upgradeNow.
    IsUpgradeAniming = false;
    _hasArtControl = game.HasArtControl();
    game.PlaceStarSign(_entry3DPath, IsUnlock());
    _hasEntry3D = true;
    game.RefreshTopInfoPage();
    // A building without a star record yet shows its first look.
    if (_hasArtControl) {
        const auto *m = GetApartmentStarLevelModelById(game.TargetLevelId());
        game.UpdateArt(m ? m->CurrStarLevel : 0);
    }
}

void ApartmentStarLevelManager::OnLevelExit() {
    _hasArtControl = false;
    // The flag is cleared below, so a second exit in a row does not ask for the removal again.
    if (_hasEntry3D)
        Neighbours().RemoveStarSign();
    _hasEntry3D = false;
}

void ApartmentStarLevelManager::ResetOnDayPass() {
    for (auto &m : _apartmentStarLevelModelMap)
        m->DailyRewardClaimed = false;
    // The same event as for a claim, published once for all apartments after every flag is reset.
    EventBus::Global().Publish(ApartmentStarDailyClaimRewardEvent{});
}

// ---- Queries --------------------------------------------------------------------------------------------

bool ApartmentStarLevelManager::IsUnlock() const {
    return Neighbours().GlobalPlayerLevel() >= tables().UnlockLevel;
}

// The manager keeps ownership. The pointer becomes invalid when Load clears the models, so look
// the model up again rather than storing it.
ApartmentStarLevelModel *ApartmentStarLevelManager::GetApartmentStarLevelModelById(std::int32_t id) const {
    for (const auto &m : _apartmentStarLevelModelMap)
        if (m->Id == id)
            return m.get();
    return nullptr;
}

std::vector<ApartmentStarLevelModel *> ApartmentStarLevelManager::GetAllApartmentStarLevelModel() const {
    std::vector<ApartmentStarLevelModel *> out;
    for (const auto &m : _apartmentStarLevelModelMap)
        out.push_back(m.get());
    return out;
}

// No value means the apartment has no model, which is different from a model at star 0.
std::optional<int> ApartmentStarLevelManager::GetCurrStarLevel(std::int32_t id) const {
    const auto *m = GetApartmentStarLevelModelById(id);
    return m ? std::optional<int>(m->CurrStarLevel) : std::nullopt;
}

// Recomputes and stores CanUpgradeStar, which is why it is not const; the red point check only
// reads the stored flag.
bool ApartmentStarLevelManager::CheckApartmentCanUpgrade(std::int32_t apartmentId) {
    auto *m = GetApartmentStarLevelModelById(apartmentId);
    return m && m->CheckCanUpgradeStar();
}

bool ApartmentStarLevelManager::CheckApartmentCanUpgradeOrClaimReward(std::int32_t apartmentId) const {
    const auto *m = GetApartmentStarLevelModelById(apartmentId);
    if (!m)
        return false;
    // At star 0 an unclaimed daily reward does not light the red point.
    if (!m->DailyRewardClaimed && m->CurrStarLevel > 0)
        return true;
    for (const auto &t : m->CurrentTasks)
        if (t->CurrentProgressType == Progress::Completed)
            return true;
    return m->CanUpgradeStar;
}

std::string ApartmentStarLevelManager::GetTargetStarLevelApartmentIconPath(std::int32_t starLevel) {
    // Clamping keeps the index within the array: -1 gives the zero star badge and 7 the five star
    // badge.
    return kBadges[static_cast<std::size_t>(std::clamp(starLevel, 0, static_cast<int>(kBadges.size()) - 1))];
}

// ---- Daily and upgrade rewards --------------------------------------------------------------------------

bool ApartmentStarLevelManager::TryClaimApartmentDailyReward(std::int32_t apartmentId) {
    auto *m = GetApartmentStarLevelModelById(apartmentId);
    if (!m)
        return false;
    // The transaction stays open over the grant, the claimed flag and the event.
    RecordTransaction transaction(ETransactionName::ApartmentStarLevelDailyRewardClaim);
    const bool claimed = m->TryClaimDailyReward();
    if (claimed)
        EventBus::Global().Publish(ApartmentStarDailyClaimRewardEvent{});
    return claimed;
}

void ApartmentStarLevelManager::TryApplyUpgradeReward(std::int32_t id) {
    if (!GetApartmentStarLevelModelById(id))
        return;
    // Raised before the trip so the flag also covers the wait for the other level; the failure
    // callback lowers it again.
    IsUpgradeAniming = true;
    if (id == Neighbours().TargetLevelId()) {
        upgradeNow(id);
        return;
    }
    // Another apartment rises wholly once its level has been entered; a refused or failed entry changes nothing.
    Neighbours().EntryLevel(
        id, [this, id] { upgradeNow(id); }, [this] { IsUpgradeAniming = false; });
}

void ApartmentStarLevelManager::upgradeNow(std::int32_t id) {
    // Looked up by id once more, since this can run from a level entry callback, after the models
    // may have been reloaded.
    auto *m = GetApartmentStarLevelModelById(id);
    if (!m)
        return;
    IsUpgradeAniming = true;
    {
        // The inner block closes the transaction before the unlock conditions are refreshed. The
        // star must rise first, because ApplyUpgradeReward reads CurrStarLevelInfo: going from 2
        // to 3 grants the reward of the row for 3.
        RecordTransaction transaction(ETransactionName::ApartmentStarLevelUpgrade);
        m->UpgradeStarLevel();
        ApplyUpgradeReward(*m);
        EventBus::Global().Publish(ApartmentStarUpgradeEvent{});
    }
    Neighbours().UpdateAllSimObjectUnlockCondition();
}

void ApartmentStarLevelManager::ApplyUpgradeReward(ApartmentStarLevelModel &model) {
    IsUpgradeAniming = true;
    // Without a current row the grant is still called with an empty list, so the callback that
    // lowers the flag is passed on either way.
    static const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> none;
    Neighbours().GrantStarRewards(model.CurrStarLevelInfo ? model.CurrStarLevelInfo->StarLevelReward : none,
                                  [this] { IsUpgradeAniming = false; });
}

// ---- Star tasks -----------------------------------------------------------------------------------------

void ApartmentStarLevelManager::CheckStarLevelTaskLockState() {
    if (!IsUnlock())
        return;
    for (auto &m : _apartmentStarLevelModelMap) {
        // Unlocking comes first because counting skips locked tasks; in the reverse order a newly
        // opened task would stay uncounted until the next sweep.
        m->CheckTaskLockState();
        m->UpdateTaskCount();
    }
    EventBus::Global().Publish(ApartmentStarLevelTaskUpdateEvent{});
}

// Recounts one apartment only: no unlocking, no player level gate and no event.
void ApartmentStarLevelManager::UpdateApartmentModelTaskCount(std::int32_t apartmentId) {
    if (auto *m = GetApartmentStarLevelModelById(apartmentId))
        m->UpdateTaskCount();
}

void ApartmentStarLevelManager::TryClaimTaskReward(std::int32_t apartmentId, std::int32_t taskIndex) {
    auto *m = GetApartmentStarLevelModelById(apartmentId);
    if (!m)
        return;
    RecordTransaction transaction(ETransactionName::ApartmentStarLevelTaskRewardClaim);
    // The index is a position in CurrentTasks. One out of range claims nothing, yet the upgrade
    // check and the event still follow.
    if (taskIndex >= 0 && taskIndex < static_cast<std::int32_t>(m->CurrentTasks.size()))
        m->CurrentTasks[static_cast<std::size_t>(taskIndex)]->TryClaimTaskReward();
    // Claiming the last open task is what makes the upgrade possible, so the flag is refreshed
    // before listeners hear of the claim.
    CheckApartmentCanUpgrade(apartmentId);
    EventBus::Global().Publish(ApartmentStarTaskClaimRewardEvent{});
}

void ApartmentStarLevelManager::TaskGoTo(const ApartmentStarLevelTaskModel &task) {
    auto &game = Neighbours();
    game.BackToMainPage();
    // Each handled type returns from its own case, so the error log is reached only by a type
    // without one, such as the -1 of a task with no target.
    switch (task.Type()) {
    case StarLevelTaskType::PlayerLevel:
    case StarLevelTaskType::CumulativeSignTenant:
    case StarLevelTaskType::Tenantfavorability: return;
    case StarLevelTaskType::UnlockLevelCount: game.OpenWorldMapBehindClouds(); return;
    case StarLevelTaskType::UnlockTargetRoom: {
        // A zone missing from the country leaves the player on the main page.
        const auto zone = game.CountryZone(task.P(0));
        if (!zone)
            return;
        JumpToDevZonePage(zone->Id, zone->LevelId);
        game.AddFromTaskPageRecord(zone->Id);
        return;
    }
    case StarLevelTaskType::RoomLevelTarget: {
        const auto zones = game.LevelZones(task.BelongApartmentId);
        const StarZone *best = nullptr;
        if (zones)
            for (const auto &z : *zones) {
                // Looks for the room closest to the target from below. For a target of 3 and rooms
                // at 1 (90), 2 (40), 2 (70) and 3 (0), integer part first and percentage part in
                // brackets, it picks 2 (70). On a full tie the earlier room stays.
                if (!z.IsRoomType || z.FameIntegerPart >= task.P(1))
                    continue;
                if (!best || z.FameIntegerPart > best->FameIntegerPart ||
                    (z.FameIntegerPart == best->FameIntegerPart && z.FamePercentagePart > best->FamePercentagePart))
                    best = &z;
            }
        // With no room below the target the player stays on the main page.
        if (!best)
            return;
        const auto zone = game.CountryZone(best->Id);
        if (!zone)
            return;
        JumpToDevZonePage(zone->Id, zone->LevelId);
        game.AddFromTaskPageRecord(zone->Id);
        return;
    }
    }
    engine::logError("[ApartmentStarLevel]未知任务类型: " + std::to_string(static_cast<int>(task.Type())));
}

// A zone of the level on screen is selected at once; for another level the selection waits in the
// success callback of the entry, and a failed entry selects nothing.
void ApartmentStarLevelManager::JumpToDevZonePage(std::int32_t zoneId, std::int32_t zoneLevelId) {
    auto &game = Neighbours();
    const std::int32_t onScreen = game.TargetLevelId();
    if (zoneLevelId == onScreen) {
        game.SelectZone(zoneId, true);
        return;
    }
    game.OnMapSwitch(onScreen, zoneLevelId);
    game.EntryLevel(
        zoneLevelId,
        [this, zoneId] {
            // Tested on arrival rather than at the jump, so a guide that began in the meantime is
            // not disturbed by the selection.
            if (!Neighbours().IsGuideRunning())
                Neighbours().SelectZone(zoneId, false);
        },
        {});
}

std::string ApartmentStarLevelManager::StatusLine() const {
    const std::int32_t level = Neighbours().TargetLevelId();
    const auto *m = GetApartmentStarLevelModelById(level);
    if (!m)
        return "star: apartment " + std::to_string(level) + " has no star";
    // The tasks counted are those towards the next star, so two claimed out of three read "2/3".
    // An apartment loaded at its last star has no tasks and reads "0/0".
    const auto claimed = std::count_if(m->CurrentTasks.begin(), m->CurrentTasks.end(),
                                       [](const auto &t) { return t->CurrentProgressType == Progress::Claimed; });
    return "star: apartment " + std::to_string(level) + " star " + std::to_string(m->CurrStarLevel) +
           ", tasks claimed " + std::to_string(claimed) + "/" + std::to_string(m->CurrentTasks.size()) +
           ", upgrading " + (IsUpgradeAniming ? "yes" : "no");
}

} // namespace AppLogic
