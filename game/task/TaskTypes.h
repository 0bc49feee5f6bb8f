#pragma once
// The chapter tasks' small shared types: the phase, the events the task manager publishes, the events it
// hears of the features around it (forwarded by the composition root), the tables it reads and the per-level
// task archive with its safe box and tenant counters.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"
#include "record/TaskRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace cfg::Hearthold {
class LevelTaskData;
class TaskData;
} // namespace cfg::Hearthold

namespace AppLogic {

class TaskModelBase;

// The saved enum is the model's phase: NotOpen, InProgress, WaitingComplete (target met, not claimed),
// Complete (claimed).
using TaskPhase = Nerith::Framework::RecordHelper::TaskPhase;
const char *TaskPhaseName(TaskPhase phase);

// After every progress update of a task.
struct ChapterTaskProgressUpdateEvent : Nerith::Framework::IEvent {
    std::int32_t TaskId = 0;
};
// After every claim, inside the claim's transaction.
struct ChapterTaskCompleteEvent : Nerith::Framework::IEvent {
    TaskModelBase *TaskModel = nullptr;
};
struct TaskSafeStateChangeEvent : Nerith::Framework::IEvent {
    bool IsSafeJustUnlocked = false;
    std::int32_t CompletedTasksForSafe = 0;
    std::int64_t MoneyInSafe = 0;
};
struct SafeBoxCountChangeEvent : Nerith::Framework::IEvent {};
// A tenant level-up was counted (or would have been, on a level without an archive).
struct TaskTenantLevelChangeEvent : Nerith::Framework::IEvent {};
// A tenant signing was counted (or would have been).
struct TaskDifferentTenantSignEvent : Nerith::Framework::IEvent {};

// What the tasks hear of the features beside them; the composition root forwards the features' own events.
// An extra-cash offer was collected.
struct TaskExtraCashTriggerEvent : Nerith::Framework::IEvent {};
// A tenant signed into a room, after the task manager has counted it.
struct TaskSignTenantContractEvent : Nerith::Framework::IEvent {};
// A tenant's mood changed.
struct TaskTenantMoodChangeEvent : Nerith::Framework::IEvent {};

// The table data the task manager reads: the task rows, the switch, the safe box's settings and each
// level's extra-cash parameters.
struct TaskLevelParams {
    float ParamM = 0, ParamN = 0, ParamA1 = 0;
    std::int64_t DefaultCashInSafe = 0;
};
struct TaskTables {
    std::vector<std::shared_ptr<cfg::Hearthold::LevelTaskData>> Levels; // table order
    bool EnableTaskSystem = false;
    std::int32_t SafeBoxLevelRequired = 0;
    std::vector<float> KList, KNoAdList;
    std::map<std::int32_t, TaskLevelParams> LevelParams; // by level id
    // The game's tables.
    static TaskTables FromGame();
};

// One level's archive: its safe box and its tenant counters.
struct TaskSafeArchive {
    std::int32_t CompletedTasksForSafe = 0;
    std::int64_t MoneyInSafe = 0;
    std::vector<std::int64_t> MoneyInSafeNextInitList; // element 0: the cycle after the current one
    std::int64_t MoneyInSafeMax = 0;
    std::map<std::int32_t, std::int32_t> LevelReachedTenantCount;
    std::int32_t TotalRecruitedTenantCount = 0;
    std::vector<std::int32_t> DiffientTenantRecruitedList; // first-signing order
    float ParamM = 0, ParamN = 0, ParamA1 = 0;

    TaskSafeArchive() = default;
    explicit TaskSafeArchive(const Nerith::Framework::RecordHelper::TaskSafeRecord &record);
    Nerith::Framework::RecordHelper::TaskSafeRecord ToRecord() const;
};

} // namespace AppLogic
