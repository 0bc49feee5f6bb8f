/*
 * Runs the chapter tasks of each level: builds their models from config tables, moves them through
 * their phases, pays claims and carries their state to and from the game record. Load only stores
 * the saved phases and Init builds the models from them, so Load has to come first. Two seconds
 * after OnEnterLevel the current task of each slot opens; progress updates make it claimable, and
 * TryCompleteTask pays it and opens the next one in its slot. The target level, rewards, analytics
 * and toasts go through the neighbours interface.
 */
#include "game/task/TaskManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbLevelTaskData.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/LevelTaskData.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/SlotTasksData.h"
#include "cfg/rows/TaskData.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/task/TaskModels.h"
#include "game/task/TaskNeighbours.h"

#include <algorithm>
#include <set>

namespace AppLogic {

using Nerith::Framework::EventBus;
namespace Rec = Nerith::Framework::RecordHelper;
using Rec::ETransactionName;
using Rec::RecordTransaction;

namespace {

TaskManager *g_instance = nullptr;
// Stands in while SetNeighbours has given nothing, so callers of Neighbours() need no null check.
ITaskNeighbours g_noNeighbours;

// Two seconds of scaled game time after a level entry, in the update phase, the level's tasks open.
engine::Task<void> delayedEntryStep(TaskManager *manager) {
    // The level is read after the wait, not at entry, so the step acts on whichever level is the
    // target by then. Model() is null when Init found the task system disabled.
    co_await engine::loop::delay(2.0, engine::TimeKind::Scaled, engine::Timing::Update);
    if (!manager->Model())
        co_return;
    manager->ActivateSpecifiedNumberOfTasks();
    manager->UpdateCurrLevelTask();
}

// A phase read from a record can be any number; Load uses this to keep unknown ones out of the
// models.
bool validPhase(TaskPhase p) {
    return p == TaskPhase::NotOpen || p == TaskPhase::InProgress || p == TaskPhase::WaitingComplete ||
           p == TaskPhase::Complete;
}

} // namespace

const char *TaskPhaseName(TaskPhase phase) {
    switch (phase) {
    case TaskPhase::NotOpen:
        return "NotOpen";
    case TaskPhase::InProgress:
        return "InProgress";
    case TaskPhase::WaitingComplete:
        return "WaitingComplete";
    case TaskPhase::Complete:
        return "Complete";
    }
    return "?";
}

TaskTables TaskTables::FromGame() {
    const auto &t = cfg::TableManager::Tables();
    TaskTables out;
    for (const auto &row : t.TbLevelTaskData().DataList())
        out.Levels.push_back(row);
    const auto &g = t.TbGlobalSystemConfig();
    out.EnableTaskSystem = g.TaskEnableTaskSystem();
    out.SafeBoxLevelRequired = g.TaskSafeBoxLevelRequired();
    out.KList.assign(g.TaskSafeBoxKList().begin(), g.TaskSafeBoxKList().end());
    out.KNoAdList.assign(g.TaskSafeBoxKNoAdList().begin(), g.TaskSafeBoxKNoAdList().end());
    for (const auto &level : t.TbSimLevel().DataList())
        if (level)
            out.LevelParams[level->Id] = {level->ParamM, level->ParamN, level->ParamA1, level->DefaultCashInSafe};
    return out;
}

const TaskSystemModel::Slots *TaskSystemModel::Level(std::int32_t levelId) const {
    for (const auto &[id, slots] : TaskModels)
        if (id == levelId)
            return &slots;
    return nullptr;
}

TaskManager::TaskManager() {
    g_instance = this;
}

TaskManager::~TaskManager() {
    // The delayed entry step holds a raw pointer to this manager, so it has to be cancelled before
    // the manager is gone.
    _tasks.cancel();
    // A manager constructed later may have taken the pointer already; it is then left alone.
    if (g_instance == this)
        g_instance = nullptr;
}

TaskManager *TaskManager::Instance() {
    return g_instance;
}

// Call it before Init: a model that is already built is not rebuilt from new tables.
void TaskManager::SetTables(TaskTables tables) {
    _tables = std::make_unique<TaskTables>(std::move(tables));
    auto &t = *_tables;
    if (t.KList.empty())
        engine::logError("[TaskManager.Safe]保险箱系数为空，保险箱关闭");
    _kNoAd = t.KNoAdList;
    // Fills up by position: a KList of 5, 6, 7 with a KNoAdList of 4 gives 4, 6, 7, so _kNoAd has
    // an entry for each index of KList. The table's own list stays as it was read.
    if (_kNoAd.size() < t.KList.size()) {
        engine::logWarning("[TaskManager.Safe]免广告系数少于广告系数，缺少的从广告系数读取");
        for (std::size_t i = _kNoAd.size(); i < t.KList.size(); ++i)
            _kNoAd.push_back(t.KList[i]);
    }
}

const TaskTables &TaskManager::tables() {
    if (!_tables)
        SetTables(TaskTables::FromGame());
    return *_tables;
}

void TaskManager::SetNeighbours(ITaskNeighbours *neighbours) {
    _neighbours = neighbours;
}

ITaskNeighbours &TaskManager::Neighbours() const {
    return _neighbours ? *_neighbours : g_noNeighbours;
}

// ---- Life cycle ----------------------------------------------------------------------------------------

void TaskManager::Init() {
    // With the system disabled there is no model and _isInited stays false: claims are refused,
    // and Save writes back the loaded phases.
    if (!tables().EnableTaskSystem)
        return;
    _isInited = true;
    BuildModel();
    RegisterDebugPage();
    _subscriptions.emplace_back(EventBus::Global().Subscribe<ChapterTaskCompleteEvent>(
        [this](const ChapterTaskCompleteEvent &) { OnTaskCompleted(); }));
}

void TaskManager::Tick() {
    if (!_isInited)
        return;
    _updateCounter += engine::time().unscaledDeltaTime;
    if (_updateCounter >= static_cast<float>(_updateInterval))
        _updateCounter = 0;
}

void TaskManager::BuildModel() {
    _model = std::make_unique<TaskSystemModel>();
    for (const auto &level : tables().Levels) {
        if (!level)
            continue;
        // The first row of a level wins; a repeated one is logged and dropped with all its slots.
        if (_model->Level(level->LevelId)) {
            engine::logError("[TaskManager]任务表关卡重复: " + std::to_string(level->LevelId));
            continue;
        }
        // The reference points into TaskModels and is used only until the next level is appended,
        // which could move the entries.
        auto &slots = _model->TaskModels.emplace_back(level->LevelId, TaskSystemModel::Slots{}).second;
        std::set<std::int32_t> seen;
        for (const auto &slot : level->SlotTasksData) {
            if (!slot)
                continue;
            // insert reports false for an index already in the set, so within a level the first
            // slot with an index wins.
            if (!seen.insert(slot->SlotIndex).second) {
                engine::logError("[TaskManager]任务表任务槽重复: " + std::to_string(level->LevelId) + " " +
                                 std::to_string(slot->SlotIndex));
                continue;
            }
            auto &list = slots.emplace_back(slot->SlotIndex, std::vector<std::unique_ptr<TaskModelBase>>{}).second;
            for (const auto &row : slot->TasksData)
                if (row)
                    list.push_back(BuildTask(row, level->LevelId));
        }
    }
}

std::unique_ptr<TaskModelBase> TaskManager::BuildTask(const std::shared_ptr<cfg::Hearthold::TaskData> &row,
                                                      std::int32_t levelId) {
    auto task = MakeTaskModel(row->Purpose, row->TaskId);
    task->LevelId = levelId;
    task->Manager = this;
    task->SetData_config(row);
    // A row that cannot be measured never becomes claimable.
    if (!task->HasKind() || task->IntParameterList.size() < task->ParametersRead()) {
        // UpdateTaskProgress then shows the task as 0 of 1 instead of calling the model's own
        // measuring.
        task->IsBroken = true;
        engine::logError("[TaskManager]任务配置无法计算进度: 任务" + std::to_string(task->Id()) + " purpose " +
                         std::to_string(static_cast<int>(row->Purpose)));
    }
    if (_saveData) {
        if (auto it = _saveData->TasksPhase.find(task->Id()); it != _saveData->TasksPhase.end()) {
            task->CurrPhase = it->second;
            using P = cfg::Hearthold::ChapterTaskPurpose;
            // For a record of version Init, Load books the old tenant counts to level number 1. A
            // tenant task of level 2 or later that was saved as claimable therefore goes back to
            // InProgress and is measured again; one already Complete stays so.
            const bool tenantKind = task->Purpose == P::TenantLevelReach ||
                                    task->Purpose == P::TotalRecruitedTenantCount ||
                                    task->Purpose == P::DiffientTenantRecruitedCount;
            if (task->CurrPhase == TaskPhase::WaitingComplete && _isNeedUpdateTenantTask && tenantKind &&
                Neighbours().LevelNumber(levelId) >= 2)
                task->CurrPhase = TaskPhase::InProgress;
        }
        if (auto it = _saveData->TasksProgress.find(task->Id()); it != _saveData->TasksProgress.end())
            task->progressDatas = {it->second};
    }
    // The saved phase was assigned directly, without SwitchTaskPhase, so OnActive is called here,
    // and a restored claimable task brings no new toast.
    if (task->CurrPhase == TaskPhase::InProgress)
        task->OnActive();
    return task;
}

// ---- The current level ---------------------------------------------------------------------------------

const TaskSystemModel::Slots *TaskManager::CurrLevelTasks() const {
    return _model ? _model->Level(Neighbours().TargetLevelId()) : nullptr;
}

// The slot's current task is the first that is not Complete. For Complete, InProgress, NotOpen
// that is the second; when all are Complete it is the last. Null for an unknown slot or an empty
// list.
TaskModelBase *TaskManager::GetTaskInSlot(std::int32_t slotId) const {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return nullptr;
    for (const auto &[index, list] : *slots) {
        if (index != slotId || list.empty())
            continue;
        for (const auto &t : list)
            if (t->CurrPhase != TaskPhase::Complete)
                return t.get();
        return list.back().get();
    }
    return nullptr;
}

void TaskManager::OnEnterLevel(std::int32_t targetLevelId) {
    // The safe is updated at once for the level passed in, the tasks only after the delay.
    UpDateCurrLevelTaskSafe(targetLevelId);
    _tasks.start(delayedEntryStep, this).forget();
}

void TaskManager::ActivateSpecifiedNumberOfTasks() {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return;
    // Opens at most one task per slot, the one GetTaskInSlot picks. Later tasks of the slot stay
    // NotOpen until the one before them is claimed.
    for (const auto &[index, list] : *slots)
        if (auto *t = GetTaskInSlot(index); t && t->CurrPhase == TaskPhase::NotOpen)
            SwitchTaskPhase(*t, TaskPhase::InProgress);
}

void TaskManager::UpdateTaskProgress(TaskModelBase &task) {
    if (task.IsBroken) {
        task.SetTargetNumber(1);
        task.SetCurrentNumber(0);
    } else {
        task.UpdateTaskProgress();
    }
    // Only an InProgress task moves on, so a claimable one does not fall back here when its count
    // drops later.
    if (task.CurrPhase == TaskPhase::InProgress && task.CurrentNumber >= task.TargetNumber)
        SwitchTaskPhase(task, TaskPhase::WaitingComplete);
    // Sent after the phase change, so listeners find the new phase, and on each call, even if the
    // numbers stayed the same.
    ChapterTaskProgressUpdateEvent e;
    e.TaskId = task.Id();
    EventBus::Global().Publish(e);
}

void TaskManager::UpdateCurrLevelTask() {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return;
    for (const auto &[index, list] : *slots)
        for (const auto &t : list)
            UpdateTaskProgress(*t);
}

void TaskManager::SwitchTaskPhase(TaskModelBase &task, TaskPhase target) {
    // Read before SwitchPhase runs, because both branches below depend on where the task came
    // from.
    const TaskPhase previous = task.CurrPhase;
    if (target == previous)
        return;
    task.SwitchPhase(target);
    if (target == TaskPhase::InProgress && previous == TaskPhase::NotOpen) {
        // A task whose goal is already met goes from NotOpen to WaitingComplete in one call: this
        // update calls SwitchTaskPhase again, which ends in the toast branch.
        UpdateTaskProgress(task);
    } else if (target == TaskPhase::WaitingComplete && previous == TaskPhase::InProgress) {
        IAccomplishedToastView::Info info;
        info.TitleIdt = "Task_Accomplished_Quest";
        info.Description = task.GetTaskDescription_short();
        // The toast can ask for the text later. The models are held by unique_ptr, so the pointer
        // stays good as long as _model is not replaced.
        TaskModelBase *t = &task;
        info.Func = [t] { return t->GetTaskDescription(); };
        Neighbours().AddAccomplishedToast(info);
    }
}

bool TaskManager::TryCompleteTask(std::int32_t taskId, bool isExpandReward) {
    if (!_isInited)
        return false;
    const auto *slots = CurrLevelTasks();
    TaskModelBase *task = nullptr, *next = nullptr;
    if (slots)
        for (const auto &[index, list] : *slots) {
            for (std::size_t i = 0; i < list.size() && !task; ++i)
                if (list[i]->Id() == taskId) {
                    task = list[i].get();
                    // The next task comes from the same slot; the last one of a slot has none.
                    next = i + 1 < list.size() ? list[i + 1].get() : nullptr;
                }
            if (task)
                break;
        }
    if (!task) {
        engine::logError("无法找到对应Task");
        return false;
    }
    // Also stops a second claim of the same task, since the first one sets Complete before it
    // pays.
    if (task->CurrPhase != TaskPhase::WaitingComplete)
        return false;
    auto &n = Neighbours();
    {
        // The block ties the phase changes, the payment and the event to one transaction, which
        // ends with the block.
        RecordTransaction transaction(ETransactionName::CompleteChapterTask);
        SwitchTaskPhase(*task, TaskPhase::Complete);
        if (next && next->CurrPhase == TaskPhase::NotOpen)
            SwitchTaskPhase(*next, TaskPhase::InProgress);
        const auto &reward = task->Reward;
        // dynamic_cast of a null pointer gives null, so a reward without an item goes to the plain
        // branch.
        const bool dynamicCash =
            reward && dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(reward->GameItemReward.get());
        if (dynamicCash) {
            // A claim no button drew still pays the cash of its minutes.
            if (!task->DynamicCashCache)
                task->TryRefreshDynamicCash();
            n.AddCash(task->DynamicCashCache);
        } else if (reward) {
            n.ApplyReward(*reward);
        }
        const auto &row = task->TaskData;
        // The extra reward comes on top of the normal one, and only when the row allows it; a row
        // without the flag counts as false.
        if (isExpandReward && row && row->HasDoubleReward.value_or(false)) {
            if (row->DoubleReward.Type == cfg::Hearthold::GameCurrencyType::Diamond)
                n.OnGemGet("任务广告点获取", row->DoubleReward.Num);
            n.AddCurrency(row->DoubleReward);
        }
        // Analytics report what was paid.
        if (dynamicCash) {
            n.OnCashGet("主线任务获取", task->DynamicCashCache);
        } else if (reward && reward->GameCurrencyReward) {
            const auto &c = *reward->GameCurrencyReward;
            if (c.Type == cfg::Hearthold::GameCurrencyType::Cash)
                n.OnCashGet("主线任务获取", c.Num);
            else if (c.Type == cfg::Hearthold::GameCurrencyType::Diamond)
                n.OnGemGet("主线任务获取", c.Num);
        }
        // Published last, so listeners find the task Complete and its reward paid.
        ChapterTaskCompleteEvent e;
        e.TaskModel = task;
        EventBus::Global().Publish(e);
    }
    return true;
}

bool TaskManager::HasAnyTaskCanClaimed() const {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return false;
    for (const auto &[index, list] : *slots)
        if (auto *t = GetTaskInSlot(index); t && t->CurrPhase == TaskPhase::WaitingComplete)
            return true;
    return IsSafeUnlocked();
}

// Counts completed tasks as well, which GetShowFingerTask leaves out, so true here does not
// promise a task there.
bool TaskManager::HasAnyTaskCanShowFinger() const {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return false;
    for (const auto &[index, list] : *slots)
        if (auto *t = GetTaskInSlot(index); t && t->TaskData && t->TaskData->IsShowFinger.value_or(false))
            return true;
    return false;
}

TaskModelBase *TaskManager::GetShowFingerTask() const {
    const auto *slots = CurrLevelTasks();
    if (!slots)
        return nullptr;
    // The choice below compares phases as numbers, so it depends on the order of the TaskPhase
    // values.
    TaskModelBase *best = nullptr;
    for (const auto &[index, list] : *slots) {
        auto *t = GetTaskInSlot(index);
        if (!t || !t->TaskData || !t->TaskData->IsShowFinger.value_or(false) || t->CurrPhase == TaskPhase::Complete)
            continue;
        // Highest phase first, slot order among equals.
        if (!best || static_cast<int>(t->CurrPhase) > static_cast<int>(best->CurrPhase))
            best = t;
    }
    return best;
}

void TaskManager::AddFromTaskPageRecord(std::int32_t devZoneId) {
    _devZoneFromTaskRecordList.push_back(devZoneId);
}

// The recorded ids serve only as a mark: the camera goes to the selected zone, whichever ids are
// listed. A selection of 0 leaves the mark in place for a later call.
void TaskManager::CheckIsFromTaskPage(std::int32_t selectedDevZoneId) {
    if (selectedDevZoneId == 0 || _devZoneFromTaskRecordList.empty())
        return;
    if (Neighbours().HasMainPage())
        Neighbours().FocusCameraAtZone(selectedDevZoneId);
    _devZoneFromTaskRecordList.clear();
}

std::string TaskManager::StatusLine() const {
    const auto *slots = CurrLevelTasks();
    int claimable = 0;
    if (slots)
        for (const auto &[index, list] : *slots)
            if (auto *t = GetTaskInSlot(index); t && t->CurrPhase == TaskPhase::WaitingComplete)
                ++claimable;
    return "tasks: level " + std::to_string(Neighbours().TargetLevelId()) + ", slots " +
           std::to_string(slots ? slots->size() : 0) + ", claimable " + std::to_string(claimable) + ", safe " +
           std::to_string(CompletedTasksForSafe()) + "/" + std::to_string(TasksRequiredToUnlockSafe()) + " cash " +
           std::to_string(MoneyInSafe());
}

// ---- The record ----------------------------------------------------------------------------------------

void TaskManager::Load(const Rec::GameRecord &record) {
    const auto &r = record.TaskSystemRecord;
    // Replaces what an earlier load left. Models already built are not touched, since only
    // BuildTask reads this data into them.
    _saveData = std::make_unique<TaskSaveData>();
    if (r.TasksRecord)
        for (const auto &[id, task] : *r.TasksRecord) {
            TaskPhase phase = task.TaskPhase;
            if (!validPhase(phase)) {
                engine::logWarning("[TaskManager]存档任务状态无效: " + std::to_string(id));
                phase = TaskPhase::NotOpen;
            }
            _saveData->TasksPhase[id] = phase;
            if (task.IntParametersProgress && !task.IntParametersProgress->empty())
                _saveData->TasksProgress[id] = task.IntParametersProgress->front();
        }
    // Reset together with the map, so it cannot go on pointing at an archive of the previous
    // record.
    _curLevelTaskSafeArchive = nullptr;
    _taskSafeArchives.clear();
    if (r.TaskSafeRecords)
        for (const auto &[levelId, safe] : *r.TaskSafeRecords) {
            TaskSafeArchive archive(safe);
            if (archive.CompletedTasksForSafe < 0) {
                engine::logWarning("[TaskManager.Safe]存档保险箱进度为负: " + std::to_string(levelId));
                archive.CompletedTasksForSafe = 0;
            }
            _taskSafeArchives[levelId] = std::move(archive);
        }
    // Records of this version hold their tenant counts outside the level archives. They go to the
    // archive of level number 1, which [] creates if the record had none. The level id comes from
    // the neighbours, so they have to be set before Load.
    if (r.Version == Rec::ChapterTaskSystemVersion::Init) {
        _isNeedUpdateTenantTask = true;
        auto &first = _taskSafeArchives[Neighbours().LevelIdByNumber(1)];
        if (r.LevelReachedTenantCount)
            first.LevelReachedTenantCount = std::map<std::int32_t, std::int32_t>(r.LevelReachedTenantCount->begin(),
                                                                                 r.LevelReachedTenantCount->end());
        first.TotalRecruitedTenantCount = r.TotalRecruitedTenantCount;
        if (r.DiffientTenantRecruitedList)
            first.DiffientTenantRecruitedList = *r.DiffientTenantRecruitedList;
    }
}

void TaskManager::Save(Rec::GameRecord &record) {
    auto &r = record.TaskSystemRecord;
    // Starting from an empty record drops the old tenant fields. Load has copied them into an
    // archive, and the new Version keeps it from doing so again.
    r = Rec::TaskSystemRecord{};
    r.Version = Rec::ChapterTaskSystemVersion::TenantRecordChanged;
    auto &tasks = r.TasksRecord.emplace();
    // Loaded tasks are written first, and the models then overwrite those they know. If the record
    // held tasks 7 and 8 and the table now has only 8, 7 is kept as loaded and 8 comes from its
    // model.
    if (_saveData)
        for (const auto &[id, phase] : _saveData->TasksPhase) {
            auto it = _saveData->TasksProgress.find(id);
            tasks.insert_or_assign(
                id, Rec::ChapterTaskRecord{
                        phase, std::vector<std::int32_t>{it == _saveData->TasksProgress.end() ? 0 : it->second}});
        }
    if (_isInited && _model)
        for (const auto &[levelId, slots] : _model->TaskModels)
            for (const auto &[index, list] : slots)
                for (const auto &t : list)
                    tasks.insert_or_assign(t->Id(), Rec::ChapterTaskRecord{t->CurrPhase, t->progressDatas});
    auto &safes = r.TaskSafeRecords.emplace();
    for (const auto &[levelId, archive] : _taskSafeArchives)
        safes.insert_or_assign(levelId, archive.ToRecord());
}

} // namespace AppLogic
