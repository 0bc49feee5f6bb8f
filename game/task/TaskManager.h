#pragma once
// The chapter tasks of every level: each level has numbered slots, each slot an ordered list of tasks worked
// through one at a time. The manager builds the task models from the table and the save, opens a level's
// current tasks two seconds after its entry, re-evaluates them, switches their phases, pays a claim's reward
// (with the fixed extra after the double-reward ad), keeps one archive per level with the safe box and the
// tenant counters, answers the task pages and the main page, and is the task sub-record's handler.
#include "game/record/RecordManager.h"
#include "game/task/TaskTypes.h"

#include "engine/async/TaskOwner.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AppLogic {

class ITaskNeighbours;
class TaskModelBase;

struct TaskSystemModel {
    // level id -> slot index -> the slot's tasks, all in table order.
    using Slots = std::vector<std::pair<std::int32_t, std::vector<std::unique_ptr<TaskModelBase>>>>;
    std::vector<std::pair<std::int32_t, Slots>> TaskModels;
    const Slots *Level(std::int32_t levelId) const;
};

class TaskManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    TaskManager();
    ~TaskManager() override;
    TaskManager(const TaskManager &) = delete;
    TaskManager &operator=(const TaskManager &) = delete;

    static TaskManager *Instance();

    // The game's tables unless set; tests set their own before Load.
    void SetTables(TaskTables tables);
    void SetNeighbours(ITaskNeighbours *neighbours);
    ITaskNeighbours &Neighbours() const;

    void Init();
    void Tick();

    // The record handler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

    // The level side.
    void OnEnterLevel(std::int32_t targetLevelId);
    void CheckIsFromTaskPage(std::int32_t selectedDevZoneId);
    // The sim's zone and facility upgrades.
    void OnSimUpgrade() { UpdateCurrLevelTask(); }

    // Tasks.
    const TaskSystemModel *Model() const { return _model.get(); }
    const TaskSystemModel::Slots *CurrLevelTasks() const;
    TaskModelBase *GetTaskInSlot(std::int32_t slotId) const;
    void UpdateTaskProgress(TaskModelBase &taskModel);
    void UpdateCurrLevelTask();
    void SwitchTaskPhase(TaskModelBase &taskModel, TaskPhase targetPhase);
    void ActivateSpecifiedNumberOfTasks();
    bool TryCompleteTask(std::int32_t taskId, bool isExpandReward);
    bool HasAnyTaskCanClaimed() const;
    bool HasAnyTaskCanShowFinger() const;
    TaskModelBase *GetShowFingerTask() const;
    void AddFromTaskPageRecord(std::int32_t devZoneId);
    bool IsInited() const { return _isInited; }

    // The safe box of the level entered last.
    void UpDateCurrLevelTaskSafe(std::int32_t targetLevelId);
    void UpdateHistoryTaskSafe();
    void OnTaskCompleted();
    void OpenSafe();
    void RefreshSafeBoxCrash();
    std::int64_t GetDefaultMoneyInSafe();
    bool IsSafeUnlocked() const;
    bool IsSafeBoxUnlockedByLevel() const;
    std::int32_t CompletedTasksForSafe() const;
    std::int64_t MoneyInSafe() const;
    std::int32_t TasksRequiredToUnlockSafe() const;
    const TaskSafeArchive *Archive(std::int32_t levelId) const;

    // The tenant counters, from the tenants' events.
    void OnTenantLevelChange(std::int32_t newLevel);
    void OnSignTenantContract(std::int32_t zoneLevelId, std::int32_t tenantId);
    std::int32_t GetLevelReachedTenantCount(std::int32_t mapID, std::int32_t level) const;
    std::int32_t GetTargetLevelDifferentTenantRecruitedCount(std::int32_t levelId) const;
    std::int32_t GetTargetLevelTotalRecruitedTenantCount(std::int32_t levelId) const;

    // The debug page ("任务") and its safe box; registered only where the debug roads are open.
    void RegisterDebugPage();
    void OnGUI();
    void DrawDebug_Safe();

    // One line for the current level: "tasks: level L, slots S, claimable C, safe c/N cash M".
    std::string StatusLine() const;

private:
    struct TaskSaveData {
        std::map<std::int32_t, TaskPhase> TasksPhase;
        std::map<std::int32_t, std::int32_t> TasksProgress;
    };

    const TaskTables &tables();
    void BuildModel();
    std::unique_ptr<TaskModelBase> BuildTask(const std::shared_ptr<cfg::Hearthold::TaskData> &row,
                                             std::int32_t levelId);
    TaskSafeArchive *cur() const { return _curLevelTaskSafeArchive; }
    // The safe's factors: the no-ads list for a no-ads player; the amount of a factor at one extra-cash draw.
    float Factor(std::int32_t index);
    std::int64_t Amount(float factor, std::int64_t *drawn = nullptr);
    std::int64_t FullCycleAmount();
    void OnTaskCompletedCounted(std::int32_t n);
    void PayOutSafe();

    bool _isInited = false;
    std::int32_t _updateInterval = 1;
    float _updateCounter = 0;
    std::vector<std::int32_t> _devZoneFromTaskRecordList;
    std::unique_ptr<TaskSystemModel> _model;
    std::unique_ptr<TaskSaveData> _saveData;
    std::map<std::int32_t, TaskSafeArchive> _taskSafeArchives;
    bool _isNeedUpdateTenantTask = false;
    TaskSafeArchive *_curLevelTaskSafeArchive = nullptr;

    std::unique_ptr<TaskTables> _tables;
    std::vector<float> _kNoAd; // the no-ads factors, completed from the ad list
    ITaskNeighbours *_neighbours = nullptr;
    std::vector<Nerith::Framework::ScopedSubscription> _subscriptions;
    engine::TaskOwner _tasks; // the delayed level-entry step ends with the manager
};

} // namespace AppLogic
