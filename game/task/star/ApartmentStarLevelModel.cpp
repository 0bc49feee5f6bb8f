/*
 * Holds the star state of one apartment and the tasks that lead to its next star. A task moves one
 * way, from Locked through InProgress and Completed to Claimed, with its count pulled from the
 * neighbours interface. Once all tasks are claimed the apartment can rise, which shifts the next
 * table row into the current one and builds a new set of tasks. Stars, task states, counts and the
 * daily flag go into the save; table rows, progress fractions and CanUpgradeStar are derived
 * again.
 */
#include "game/task/star/ApartmentStarLevelModel.h"

#include "cfg/rows/ApartmentStarLevelData.h"
#include "cfg/rows/ApartmentStarLevelInfo.h"
#include "cfg/rows/StarLevelTask.h"
#include "cfg/rows/StartLevelTaskTargetInfo.h"
#include "game/task/star/StarLevelNeighbours.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

namespace Rec = Nerith::Framework::RecordHelper;
using cfg::Hearthold::StarLevelTaskType;
using Progress = ApartmentStarLevelTaskProgressType;

const char *StarTaskProgressName(Progress type) {
    switch (type) {
    case Progress::Locked: return "Locked";
    case Progress::InProgress: return "InProgress";
    case Progress::Completed: return "Completed";
    case Progress::Claimed: return "Claimed";
    }
    // Reached only by a value outside the four states, such as one cast from a number.
    return "?";
}

// ---- A star task ----------------------------------------------------------------------------------------

ApartmentStarLevelTaskModel::ApartmentStarLevelTaskModel(std::shared_ptr<cfg::Hearthold::StarLevelTask> data,
                                                         std::int32_t taskIndex, std::int32_t apartmentId,
                                                         IStarLevelNeighbours &game)
    : TaskIndex(taskIndex), BelongApartmentId(apartmentId), Data(std::move(data)), game_(game) {}

// A task without a target yields -1, which matches none of the cases here: its count stays as it
// was, it never completes by counting and its target count is -1.
StarLevelTaskType ApartmentStarLevelTaskModel::Type() const {
    return Data && Data->StartLevelTaskTarget ? Data->StartLevelTaskTarget->StarLevelTaskType
                                              : static_cast<StarLevelTaskType>(-1);
}

// A missing target or a short parameter list reads as 0, so callers can index without checking.
std::int32_t ApartmentStarLevelTaskModel::P(std::size_t i) const {
    if (!Data || !Data->StartLevelTaskTarget)
        return 0;
    const auto &p = Data->StartLevelTaskTarget->Parameter;
    return i < p.size() ? p[i] : 0;
}

// Opens a locked task once its apartment has a level record. Other states are left alone, so
// repeated calls cannot set progress back.
void ApartmentStarLevelTaskModel::CheckTaskLockState() {
    if (CurrentProgressType == Progress::Locked && game_.HasLevelRecord(BelongApartmentId))
        CurrentProgressType = Progress::InProgress;
}

// The meaning of the parameters depends on the type. P(0) is the amount to reach, except for
// UnlockTargetRoom, where it is the zone id; P(1) is the level that a tenant or room must have.
std::int32_t ApartmentStarLevelTaskModel::count() const {
    switch (Type()) {
    case StarLevelTaskType::PlayerLevel: return game_.GlobalPlayerLevel();
    case StarLevelTaskType::CumulativeSignTenant: return game_.DifferentTenantRecruitedCount(BelongApartmentId);
    case StarLevelTaskType::Tenantfavorability: return game_.LevelReachedTenantCount(BelongApartmentId, P(1));
    case StarLevelTaskType::UnlockLevelCount: return game_.LevelRecordCount();
    case StarLevelTaskType::UnlockTargetRoom: {
        const auto zone = game_.CountryZone(P(0));
        return zone && zone->IsBuilt ? 1 : 0;
    }
    case StarLevelTaskType::RoomLevelTarget: {
        const auto zones = game_.LevelZones(BelongApartmentId);
        if (!zones)
            return 0;
        // With parameters 2 and 3 and rooms whose integer parts are 3, 2 and 4, the count is 2,
        // which meets the target of 2.
        return static_cast<std::int32_t>(std::count_if(zones->begin(), zones->end(), [&](const StarZone &z) {
            return z.IsRoomType && z.FameIntegerPart >= P(1);
        }));
    }
    }
    return CurrCount;
}

void ApartmentStarLevelTaskModel::UpgradeCount() {
    switch (CurrentProgressType) {
    case Progress::Completed:
    // A finished task is not counted again, so a later drop in the count cannot undo it. The
    // fraction is set because it is not saved and would otherwise be wrong after loading.
    case Progress::Claimed: CurrentProgressValue = 1; return;
    case Progress::InProgress:
        CurrCount = count();
        if (CheckIsCompleted())
            CurrentProgressType = Progress::Completed;
        return;
    case Progress::Locked: return;
    }
}

// Besides answering, this refreshes CurrentProgressValue from CurrCount, so the count has to be
// updated first.
bool ApartmentStarLevelTaskModel::CheckIsCompleted() {
    switch (Type()) {
    case StarLevelTaskType::PlayerLevel:
    case StarLevelTaskType::CumulativeSignTenant:
    case StarLevelTaskType::Tenantfavorability:
    case StarLevelTaskType::UnlockLevelCount:
    case StarLevelTaskType::RoomLevelTarget: {
        const float v = static_cast<float>(CurrCount) / static_cast<float>(P(0));
        // A count of 3 towards 4 gives 0.75, and 6 towards 4 is capped at 1. A count and target of
        // 0 divide to NaN, which the clamp would not remove, so it becomes 0 although the task
        // counts as complete.
        CurrentProgressValue = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
        return CurrCount >= P(0);
    }
    case StarLevelTaskType::UnlockTargetRoom:
        CurrentProgressValue = static_cast<float>(std::clamp(CurrCount, 0, 1));
        return CurrCount > 0;
    }
    return false;
}

std::int32_t ApartmentStarLevelTaskModel::GetTargetCount() const {
    switch (Type()) {
    case StarLevelTaskType::PlayerLevel:
    case StarLevelTaskType::CumulativeSignTenant:
    case StarLevelTaskType::Tenantfavorability:
    case StarLevelTaskType::UnlockLevelCount:
    case StarLevelTaskType::RoomLevelTarget: return P(0);
    // P(0) is a zone id for this type, so the target is a plain 1: built or not.
    case StarLevelTaskType::UnlockTargetRoom: return 1;
    }
    return -1;
}

// Only a completed task pays out, and the move to Claimed stops a second payment. A task with no
// reward configured can still be claimed, since an upgrade needs every task claimed.
bool ApartmentStarLevelTaskModel::TryClaimTaskReward() {
    if (CurrentProgressType != Progress::Completed)
        return false;
    if (Data && Data->Reward)
        game_.GrantTaskReward(*Data->Reward);
    CurrentProgressType = Progress::Claimed;
    return true;
}

Rec::ApartmentStarLevelTaskModelRecord ApartmentStarLevelTaskModel::ToRecord() const {
    return Rec::ApartmentStarLevelTaskModelRecord(std::nullopt, CurrentProgressType, CurrCount);
}

// ---- An apartment ---------------------------------------------------------------------------------------

ApartmentStarLevelModel::ApartmentStarLevelModel(std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> data,
                                                 IStarLevelNeighbours &game)
    : Id(data->Id), Data(std::move(data)), game_(game) {
    const auto &list = Data->ApartmentStarLevelInfoList;
    // A table with no star above 0 leaves nothing to climb to, so the apartment counts as finished
    // from the start.
    IsMaxLevel = list.empty() || list.back()->StarLevel < 1;
    CurrStarLevelInfo = list.empty() ? nullptr : list.front();
    NextStarLevelInfo = info(1);
    // A new apartment works on the tasks of star 1, with no saved progress to apply.
    makeTasks(nullptr);
}

ApartmentStarLevelModel::ApartmentStarLevelModel(std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> data,
                                                 const Rec::ApartmentStarLevelModelRecord &record,
                                                 IStarLevelNeighbours &game)
    : Id(data->Id), CurrStarLevel(record.CurrStarLevel), DailyRewardClaimed(record.DailyRewardClaimed),
      Data(std::move(data)), game_(game) {
    // An apartment saved at its last star returns early below, without a next row and without
    // tasks.
    IsMaxLevel = CurrStarLevel >= maxStar();
    CurrStarLevelInfo = info(CurrStarLevel);
    if (IsMaxLevel)
        return;
    NextStarLevelInfo = info(CurrStarLevel + 1);
    makeTasks(&record);
}

// Matches the star value rather than the position in the list, so a gap in the table gives null.
std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo> ApartmentStarLevelModel::info(std::int32_t star) const {
    for (const auto &i : Data->ApartmentStarLevelInfoList)
        if (i && i->StarLevel == star)
            return i;
    return nullptr;
}

// Takes the last row as the highest star, so the table must list stars in ascending order.
std::int32_t ApartmentStarLevelModel::maxStar() const {
    const auto &list = Data->ApartmentStarLevelInfoList;
    return list.empty() || !list.back() ? 0 : list.back()->StarLevel;
}

void ApartmentStarLevelModel::makeTasks(const Rec::ApartmentStarLevelModelRecord *record) {
    CurrentTasks.clear();
    // The tasks belong to the row of the star being worked towards; without such a row the list
    // stays empty.
    if (!NextStarLevelInfo)
        return;
    const auto &stored = record && record->TaskModelRecords ? *record->TaskModelRecords
                                                             : std::vector<Rec::ApartmentStarLevelTaskModelRecord>{};
    const auto &tasks = NextStarLevelInfo->Task;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto t = std::make_unique<ApartmentStarLevelTaskModel>(tasks[i], static_cast<std::int32_t>(i), Id, game_);
        // Saved progress is matched by position, not by any task id, so reordering the tasks in
        // the table would hand progress to the wrong task. With two saved entries and three tasks
        // the third starts fresh; surplus entries are ignored.
        if (i < stored.size()) {
            t->CurrentProgressType = stored[i].CurrentProgressType;
            t->CurrCount = stored[i].CurrCount;
        }
        CurrentTasks.push_back(std::move(t));
    }
}

Rec::ApartmentStarLevelModelRecord ApartmentStarLevelModel::ToRecord() const {
    std::vector<Rec::ApartmentStarLevelTaskModelRecord> tasks;
    for (const auto &t : CurrentTasks)
        tasks.push_back(t->ToRecord());
    return Rec::ApartmentStarLevelModelRecord(std::nullopt, Id, CurrStarLevel, std::move(tasks), DailyRewardClaimed);
}

bool ApartmentStarLevelModel::TryClaimDailyReward() {
    if (DailyRewardClaimed)
        return false;
    if (CurrStarLevelInfo && CurrStarLevelInfo->DailyReward)
        game_.GrantDailyReward(*CurrStarLevelInfo->DailyReward);
    // Set even when the current star has no daily reward, so the claim succeeds once until the
    // manager resets the flag for a new day.
    DailyRewardClaimed = true;
    return true;
}

void ApartmentStarLevelModel::UpgradeStarLevel() {
    CurrStarLevel += 1;
    IsMaxLevel = CurrStarLevel >= maxStar();
    if (IsMaxLevel)
        CurrStarLevel = maxStar();
    // Must happen before NextStarLevelInfo is replaced. With a top star of 5, rising from 3 to 4
    // makes the row for 4 current and the row for 5 next.
    CurrStarLevelInfo = NextStarLevelInfo;
    if (IsMaxLevel) {
        NextStarLevelInfo = nullptr; // the claimed tasks stay until the next start
    } else {
        NextStarLevelInfo = info(CurrStarLevel + 1);
        makeTasks(nullptr);
        // Lets the new tasks open at once if the apartment has a level record; their counts follow
        // with the next UpdateTaskCount.
        CheckTaskLockState();
    }
    game_.RefreshDevZones();
    // Runs after the task list is settled, so the flag reflects the new star rather than the one
    // just completed.
    CheckCanUpgradeStar();
}

bool ApartmentStarLevelModel::CheckCanUpgradeStar() {
    // The top star check is needed because the claimed tasks stay in the list after the last
    // upgrade. An empty list passes the test, so a next star without tasks is open at once.
    CanUpgradeStar = !IsMaxLevel && std::all_of(CurrentTasks.begin(), CurrentTasks.end(), [](const auto &t) {
                         return t->CurrentProgressType == Progress::Claimed;
                     });
    return CanUpgradeStar;
}

void ApartmentStarLevelModel::CheckTaskLockState() {
    for (auto &t : CurrentTasks)
        t->CheckTaskLockState();
}

void ApartmentStarLevelModel::UpdateTaskCount() {
    for (auto &t : CurrentTasks)
        t->UpgradeCount();
}

} // namespace AppLogic
