/*
 * Keeps the star state as public fields that the star page, the daily reward page and the script
 * lines read directly. An apartment model owns the task models of its list, and each of those
 * stores its own state, count and fill value. An apartment model is built from table data alone or
 * from data plus a saved record. Both model types keep a reference to the neighbours given at
 * construction, so that object must outlive them.
 */
#pragma once
// One apartment's star: its current and next star entries, the tasks of the next star and the daily reward.
#include "cfg/Enums.h"
#include "record/TaskRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cfg::Hearthold {
class ApartmentStarLevelData;
class ApartmentStarLevelInfo;
class StarLevelTask;
} // namespace cfg::Hearthold

namespace AppLogic {

class IStarLevelNeighbours;
using ApartmentStarLevelTaskProgressType = Nerith::Framework::RecordHelper::ApartmentStarLevelTaskProgressType;
const char *StarTaskProgressName(ApartmentStarLevelTaskProgressType type);

class ApartmentStarLevelTaskModel {
public:
    ApartmentStarLevelTaskModel(std::shared_ptr<cfg::Hearthold::StarLevelTask> data, std::int32_t taskIndex,
                                std::int32_t apartmentId, IStarLevelNeighbours &game);

    std::int32_t TaskIndex = 0;
    std::int32_t BelongApartmentId = 0;
    ApartmentStarLevelTaskProgressType CurrentProgressType = ApartmentStarLevelTaskProgressType::Locked;
    std::int32_t CurrCount = 0;
    // Goes unchanged into the fill amount of the task cell's bar, beside the
    // CurrCount/GetTargetCount() text.
    float CurrentProgressValue = 0;
    std::shared_ptr<cfg::Hearthold::StarLevelTask> Data;

    cfg::Hearthold::StarLevelTaskType Type() const;
    // Argument i of the task. The task texts read P(0) and P(1) for Tenantfavorability and
    // RoomLevelTarget, and P(0) alone for the other types.
    std::int32_t P(std::size_t i) const;
    void CheckTaskLockState();
    void UpgradeCount();
    bool CheckIsCompleted();
    std::int32_t GetTargetCount() const;
    bool TryClaimTaskReward();
    void SetTaskProgressType(ApartmentStarLevelTaskProgressType type) { CurrentProgressType = type; }
    Nerith::Framework::RecordHelper::ApartmentStarLevelTaskModelRecord ToRecord() const;

private:
    std::int32_t count() const;
    IStarLevelNeighbours &game_;
};

class ApartmentStarLevelModel {
public:
    ApartmentStarLevelModel(std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> data, IStarLevelNeighbours &game);
    ApartmentStarLevelModel(std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> data,
                            const Nerith::Framework::RecordHelper::ApartmentStarLevelModelRecord &record,
                            IStarLevelNeighbours &game);

    std::int32_t Id = 0;
    std::int32_t CurrStarLevel = 0;
    bool IsMaxLevel = false;
    bool DailyRewardClaimed = false;
    bool CanUpgradeStar = false;
    std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo> CurrStarLevelInfo;
    std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo> NextStarLevelInfo;
    // Held by unique_ptr, so a task keeps its address when the vector grows. Task cells store raw
    // pointers to these entries and need SetData again once the list is rebuilt.
    std::vector<std::unique_ptr<ApartmentStarLevelTaskModel>> CurrentTasks;
    std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> Data;

    Nerith::Framework::RecordHelper::ApartmentStarLevelModelRecord ToRecord() const;
    bool TryClaimDailyReward();
    void UpgradeStarLevel();
    bool CheckCanUpgradeStar();
    void CheckTaskLockState();
    void UpdateTaskCount();

private:
    std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo> info(std::int32_t star) const;
    std::int32_t maxStar() const;
    void makeTasks(const Nerith::Framework::RecordHelper::ApartmentStarLevelModelRecord *record);
    IStarLevelNeighbours &game_;
};

} // namespace AppLogic
