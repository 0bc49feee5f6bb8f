// Tenant tasks: per-country collection goals counted over the roster, with a claimable reward each.
#include "game/tenant/TenantTasks.h"

#include "cfg/rows/TenantTaskData.h"
#include "cfg/rows/TenantTaskInfo.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
// The table's purpose, not the save's enum of the same name.
using cfg::Hearthold::TenantTaskPurpose;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
using RecordPurpose = Nerith::Framework::RecordHelper::TenantTaskPurpose;
using Nerith::Framework::EventBus;

namespace {
// Replaces {0}, {1} and so on with the arguments in order, at every place they occur. The search
// resumes after the inserted text, so an argument that contains its own placeholder cannot loop
// forever. For example, "{0} of {1}" with "3" and "S" gives "3 of S".
std::string replaceArgs(std::string text, std::initializer_list<std::string> args) {
    std::size_t i = 0;
    for (const auto& arg : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + arg.size())) text.replace(at, key.size(), arg);
    }
    return text;
}
} // namespace

// ---- The model ---------------------------------------------------------------------------------------------

TenantTaskModel::TenantTaskModel(TenantManager& manager, const TenantTaskInfo* info) : Info(info), _manager(&manager) {
    // With null info, Id stays 0 and Purpose keeps its default; the methods that read Info test it
    // again for that reason.
    if (info) {
        Id = info->Id;
        Purpose = info->TaskPurpose;
    }
}

// Gives the share of the target reached, from 0 to 1: 3 of 12 gives 0.25. A target of 0 or less is
// handled first, so the division never has a zero divisor.
float TenantTaskModel::FinalProgress() const {
    if (TargetNumber <= 0) return CurrentNumber > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(CurrentNumber) / static_cast<float>(TargetNumber), 0.0f, 1.0f);
}

void TenantTaskModel::SwitchPhase(TenantTaskPhase targetPhase) {
    // Recounts run often and mostly land in the same phase. Leaving here means the red point and
    // the done event go out only on entering WaitingComplete, not on every recount.
    if (CurrPhase == targetPhase) return;
    if (targetPhase == TenantTaskPhase::WaitingComplete) {
        // This path only ever raises the flag; lowering it needs a look at all tasks, as
        // CompleteTask and BuildUpTaskModels do. CurrPhase is assigned after publishing, so a
        // handler that runs during Publish still reads the old phase.
        _manager->SetHasAnyTaskCanTakeReward(true);
        TenantTaskConditionDoneEvent e;
        e.TaskId = Id;
        EventBus::Global().Publish(e);
    }
    CurrPhase = targetPhase;
}

// Recounts the roster and derives the phase from the result. With parameters 5 and 3 for
// TenantLevelReachedNum and seven tenants at level 3 or above, TargetNumber is 5, CurrentNumber is
// capped to 5, the archive stores the full 7, and the phase becomes WaitingComplete.
void TenantTaskModel::UpdateProgressDailyTask(TenantTaskArchive& archive) {
    if (!Info || Info->IntParameterList.empty()) {
        engine::logWarning(replaceArgs("任务ID {0} 参数列表为空或不足", {Info ? std::to_string(Info->Id) : std::string()}));
        return;
    }
    // The claimed state is read from the manager's archive by id, so the archive must already be
    // in the dictionary, with its flag set, before this runs.
    const bool done = _manager->IsTaskRewardDone(Id);
    TargetNumber = Info->IntParameterList[0];
    // The second parameter is the quality or level to filter by. Purposes that count without a
    // filter ignore it, so 0 will do when it is absent.
    const std::int32_t parameter = Info->IntParameterList.size() > 1 ? Info->IntParameterList[1] : 0;
    const std::int32_t count = _manager->CountTenants(Purpose, parameter);
    CurrentNumber = std::min(TargetNumber, count);
    if (archive.IntParametersProgress.empty()) archive.IntParametersProgress.push_back(0);
    archive.IntParametersProgress[0] = count;
    // A claimed reward is tested before the count, so a task stays Complete even if tenants leave
    // and the count drops below the target again.
    if (done) SwitchPhase(TenantTaskPhase::Complete);
    else if (CurrentNumber < TargetNumber) SwitchPhase(TenantTaskPhase::InProgress);
    else SwitchPhase(TenantTaskPhase::WaitingComplete);
}

// Numbers 1 to 6 map to letters; anything else, such as 0 or 7, reads as D.
std::string TenantTaskModel::GetQualityDesc(std::int32_t quality) {
    switch (quality) {
    case 1: return "C";
    case 2: return "B";
    case 3: return "A";
    case 4: return "S";
    case 5: return "SS";
    case 6: return "SSS";
    default: return "D";
    }
}

// Fills the task's localized text with its parameters. Each purpose needs its own number of them,
// and too few logs an error and returns an empty string instead of indexing past the end.
// SignedTenantQualityNum with 3 and 4 puts "3" in {0} and "S" in {1}.
std::string TenantTaskModel::GetLocalizedDesc() const {
    if (!Info) {
        engine::logError(replaceArgs("任务ID {0} 的 Info 为 null", {std::to_string(Id)}));
        return {};
    }
    const auto& p = Info->IntParameterList;
    const auto text = [&](std::initializer_list<std::string> args) {
        return replaceArgs(_manager->Seams().GetText(Info->DescIdt), args);
    };
    const auto tooFew = [&] {
        engine::logError(replaceArgs("任务ID {0} 参数不正确", {std::to_string(Id)}));
        return std::string();
    };
    switch (Purpose) {
    case TenantTaskPurpose::UnlockTenantNum:
    case TenantTaskPurpose::MaxLevelTenantNum:
    case TenantTaskPurpose::SignedTenantNum: return p.empty() ? tooFew() : text({std::to_string(p[0])});
    case TenantTaskPurpose::SignedTenantQualityNum:
        return p.size() < 2 ? tooFew() : text({std::to_string(p[0]), GetQualityDesc(p[1])});
    case TenantTaskPurpose::TenantLevelReachedNum:
        return p.size() < 2 ? tooFew() : text({std::to_string(p[0]), std::to_string(p[1])});
    }
    // A purpose outside the cases above gets an empty description without a log entry.
    return {};
}

// ---- The manager -------------------------------------------------------------------------------------------

bool TenantManager::IsMeetUnlockCondition() const { return _account->GlobalPlayerLevel() >= _tables->TenantTaskOpenLevel; }

// Publishes on every call, even when the value is unchanged, so listeners should read the state
// and not take the event as a change.
void TenantManager::SetHasAnyTaskCanTakeReward(bool value) {
    _hasAnyTaskCanTakeReward = value;
    EventBus::Global().Publish(TenantTaskRedPointDataEvent{});
}

// The dictionary holds raw pointers into the list, which owns the models, so both must be emptied
// together. Pointers handed out by GetUIDisplayTaskModels dangle after this.
void TenantManager::ClearTaskModels() {
    _allTenantTaskDict.clear();
    _tenantTaskList.clear();
}

void TenantManager::BuildUpTaskModels(std::int32_t targetCountryId) {
    ClearTaskModels();
    _tasksBuiltForCountry = targetCountryId;
    const TenantTaskData* row = _tables->Task(targetCountryId);
    if (!row) return;
    for (const auto& info : row->TaskList) {
        if (!info) continue;
        auto model = std::make_unique<TenantTaskModel>(*this, info.get());
        // The archive is created only when absent, so an existing one keeps its claimed flag
        // across rebuilds. It has to exist before UpdateProgressDailyTask below, which writes the
        // count into it.
        if (!_tenantTaskArchiveDict.contains(model->Id))
            _tenantTaskArchiveDict.insert_or_assign(model->Id, TenantTaskArchive(model->Id, static_cast<RecordPurpose>(info->TaskPurpose)));
        if (_allTenantTaskDict.contains(model->Id))
            engine::logError("tenant task " + std::to_string(model->Id) + " is listed twice for country " +
                             std::to_string(targetCountryId));
        // Taken before the move, because model is empty once the list owns the object. If an id is
        // listed twice, both models stay in the list but the dictionary points to the later one.
        TenantTaskModel* raw = model.get();
        _tenantTaskList.push_back(std::move(model));
        _allTenantTaskDict[raw->Id] = raw;
        raw->UpdateProgressDailyTask(*_tenantTaskArchiveDict.find(raw->Id));
    }
    // SwitchPhase can only raise the flag, so this pass over the finished list also lowers it when
    // nothing in the new country is claimable.
    const bool any = std::any_of(_tenantTaskList.begin(), _tenantTaskList.end(),
                                 [](const auto& m) { return m->CurrPhase == TenantTaskPhase::WaitingComplete; });
    SetHasAnyTaskCanTakeReward(any);
    UpdateWatchStoryRedPoint();
}

void TenantManager::RegisterTaskListeners() {
    // Without this guard a second call would subscribe again, and every event would then trigger
    // duplicate recounts.
    if (_taskListenersRegistered) return;
    _taskListenersRegistered = true;
    _account->SubscribeGlobalPlayerLevelChange([this] { OnGlobalPlayerFrameChangeEvent(); });
    _taskSubscriptions.emplace_back(
        EventBus::Global().Subscribe<TenantLevelChangeEvent>([this](const TenantLevelChangeEvent&) { OnTenantLevelChangeEvent(); }));
    _taskSubscriptions.emplace_back(EventBus::Global().Subscribe<SignTenantContractEvent>(
        [this](const SignTenantContractEvent&) { OnSignTenantContractEvent(); }));
}

// Opens the task feature once, when the level condition is first met; later calls return at the
// first check. The list is built before the listeners are registered, so later events find models
// to update.
void TenantManager::OnGlobalPlayerFameChangeEvent() {
    if (IsTenantTaskUnlock || !IsMeetUnlockCondition()) return;
    IsTenantTaskUnlock = true;
    _waitingForTaskOpening = false;
    // Before the first level entry the country is not known yet; that entry builds the list.
    if (_tasksEnteredLevel) BuildUpTaskModels(TargetCountryId);
    RegisterTaskListeners();
}

void TenantManager::OnGlobalPlayerFrameChangeEvent() {
    // Lock states must be refreshed first, since the recount below counts tenants whose IsUnLock
    // is set.
    TenantRefreshLockState();
    RecountTasks({TenantTaskPurpose::UnlockTenantNum});
}

void TenantManager::OnTenantLevelChangeEvent() {
    RecountTasks({TenantTaskPurpose::MaxLevelTenantNum, TenantTaskPurpose::TenantLevelReachedNum});
}

void TenantManager::OnSignTenantContractEvent() {
    RecountTasks({TenantTaskPurpose::SignedTenantNum, TenantTaskPurpose::SignedTenantQualityNum});
}

// Walks the archives and updates the models whose purpose is affected. The cast between the two
// purpose enums relies on their numbers agreeing. An archive with no model in the current list,
// such as one kept from another country, is skipped.
void TenantManager::RecountTasks(std::initializer_list<TenantTaskPurpose> purposes) {
    for (auto& [taskId, archive] : _tenantTaskArchiveDict) {
        if (std::find(purposes.begin(), purposes.end(), static_cast<TenantTaskPurpose>(archive.Purpose)) == purposes.end())
            continue;
        auto it = _allTenantTaskDict.find(taskId);
        if (it != _allTenantTaskDict.end()) it->second->UpdateProgressDailyTask(archive);
    }
}

// A task with no archive counts as not claimed; find returns a pointer here, null when the id is
// absent.
bool TenantManager::IsTaskRewardDone(std::int32_t taskId) const {
    const auto* archive = _tenantTaskArchiveDict.find(taskId);
    return archive && archive->HasRewardApply;
}

bool TenantManager::UpdateTaskRedState() const {
    return std::any_of(_tenantTaskList.begin(), _tenantTaskList.end(),
                       [](const auto& m) { return m->CurrPhase == TenantTaskPhase::WaitingComplete; });
}

// Pays out a task once. Only WaitingComplete is accepted, and a successful claim moves the task to
// Complete, so a second call returns false without paying.
bool TenantManager::CompleteTask(TenantTaskModel* taskModel) {
    if (!taskModel || taskModel->CurrPhase != TenantTaskPhase::WaitingComplete) return false;
    auto* archive = _tenantTaskArchiveDict.find(taskModel->Id);
    if (!archive) return false;
    {
        // The block bounds the transaction: payout, claimed flag, progress update and events all
        // happen before it ends.
        RecordTransaction transaction(ETransactionName::TenantTaskComplete);
        if (taskModel->Info)
            for (const GameCurrencyNum& reward : taskModel->Info->GameCurrencyReward) {
                _account->AddCurrency(reward);
                // Every reward is credited above; only these three currency types are also
                // reported.
                if (reward.Type == GameCurrencyType::Cash) _services->Report("OnCashGet", "租客图鉴获取", reward.Num);
                else if (reward.Type == GameCurrencyType::Diamond) _services->Report("OnGemGet", "租客图鉴获取", reward.Num);
                else if (reward.Type == GameCurrencyType::TenantExpCard)
                    _services->Report("OnExpCardGet", "租客图鉴系统奖励", reward.Num);
            }
        // The archive is looked up afresh instead of reusing the pointer from before the reward
        // calls, which run code outside this method.
        archive = _tenantTaskArchiveDict.find(taskModel->Id);
        archive->HasRewardApply = true;
        // The flag set above makes this switch the model to Complete. That must come before the
        // red point is recomputed, or the task just claimed would still count as claimable.
        taskModel->UpdateProgressDailyTask(*archive);
        SetHasAnyTaskCanTakeReward(UpdateTaskRedState());
        TenantTaskCompleteEvent e;
        e.TaskId = taskModel->Id;
        EventBus::Global().Publish(e);
    }
    return true;
}

// Returns borrowed pointers, claimable tasks first, then those in progress, then claimed ones. The
// stable sort keeps table order within a phase: Complete, InProgress, WaitingComplete, InProgress
// come out as third, second, fourth, first.
std::vector<TenantTaskModel*> TenantManager::GetUIDisplayTaskModels() const {
    std::vector<TenantTaskModel*> out;
    for (const auto& m : _tenantTaskList) out.push_back(m.get());
    const auto rank = [](const TenantTaskModel* m) {
        switch (m->CurrPhase) {
        case TenantTaskPhase::WaitingComplete: return 0;
        case TenantTaskPhase::InProgress: return 1;
        case TenantTaskPhase::Complete: return 2;
        default: return 99;
        }
    };
    std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    return out;
}

// Maps a purpose to its roster count. The parameter is a quality number for SignedTenantQualityNum
// and a minimum level for TenantLevelReachedNum; the others ignore it. An unlisted value throws,
// so a new purpose needs a case here as well as in GetLocalizedDesc.
std::int32_t TenantManager::CountTenants(TenantTaskPurpose purpose, std::int32_t parameter) const {
    switch (purpose) {
    case TenantTaskPurpose::UnlockTenantNum: return GetCurCountryUnlockTenantNum();
    case TenantTaskPurpose::MaxLevelTenantNum: return GetCurCountryMaxLevelTenantNum();
    case TenantTaskPurpose::SignedTenantNum: return GetCurCountrySignedTenantNum();
    case TenantTaskPurpose::SignedTenantQualityNum:
        return GetCurCountrySignedTenantNumByQuality(static_cast<TenantQualityType>(parameter));
    case TenantTaskPurpose::TenantLevelReachedNum: return GetCurCountryGreaterLevelTenantNum(parameter);
    }
    throw std::out_of_range("Purpose: 未定义的任务目的");
}

namespace {
// Shared by the counters below; it dereferences every entry, so the model list must hold no null
// pointers.
template <class P> std::int32_t countIf(const std::vector<std::unique_ptr<TenantModel>>& list, P p) {
    return static_cast<std::int32_t>(std::count_if(list.begin(), list.end(), [&](const auto& m) { return p(*m); }));
}
} // namespace

std::int32_t TenantManager::GetCurCountryUnlockTenantNum() const {
    return countIf(_tenantModelList, [](const TenantModel& m) { return m.IsUnLock; });
}
std::int32_t TenantManager::GetCurCountryMaxLevelTenantNum() const {
    return countIf(_tenantModelList, [](const TenantModel& m) { return m.IsMaxLevel(); });
}
std::int32_t TenantManager::GetCurCountrySignedTenantNum() const {
    return countIf(_tenantModelList, [](const TenantModel& m) { return m.IsSigned(); });
}
std::int32_t TenantManager::GetCurCountrySignedTenantNumByQuality(TenantQualityType qualityType) const {
    return countIf(_tenantModelList, [&](const TenantModel& m) { return m.IsSigned() && m.Quality == qualityType; });
}
// The bound is inclusive despite the name: for 3, levels 2, 3 and 5 count as two. Signing is not
// required.
std::int32_t TenantManager::GetCurCountryGreaterLevelTenantNum(std::int32_t greaterLevel) const {
    return countIf(_tenantModelList, [&](const TenantModel& m) { return m.CurrentLevel() >= greaterLevel; });
}

} // namespace AppLogic
