/*
 * Gives the task kinds their behaviour: how a kind words its description, measures its current
 * number against its target and sends the player to the right place. MakeTaskModel picks the class
 * for a purpose, SetData_config copies the table row into it, and SwitchPhase to InProgress runs
 * OnActive, where the counting and tenant kinds subscribe to events. An event leads through
 * Reevaluate to the manager, not straight to the model's own UpdateTaskProgress. The building and
 * room kinds subscribe to nothing here and read the zone's state when asked. Zones, texts and
 * navigation come from the manager's ITaskNeighbours.
 */
#include "game/task/TaskModels.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/TaskData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AdEvents.h"
#include "game/record/RecordManager.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskNeighbours.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::ChapterTaskPurpose;
using engine::textfmt::Arg;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

using TaskExtension::FormatText;

// ---- The base ------------------------------------------------------------------------------------------

TaskModelBase::TaskModelBase(std::int32_t id) : _id(id) {}

// MakeTaskModel hands out the plain base for a purpose it doesn't list, so this text and the two
// warnings below are what such a task answers with.
std::string TaskModelBase::GetTaskDescription() {
    return "Not Implemented";
}

void TaskModelBase::UpdateTaskProgress() {
    engine::logWarning("Not Implemented");
}

void TaskModelBase::RedirectTo() {
    engine::logWarning("Not Implemented");
}

// CurrPhase is stored before any hook runs, so OnActive, OnCompleted and the neighbours already
// see the new phase. There is no check for an unchanged phase: entering InProgress again runs
// OnActive again.
void TaskModelBase::SwitchPhase(TaskPhase phase) {
    CurrPhase = phase;
    switch (phase) {
    case TaskPhase::InProgress:
        OnActive();
        break;
    case TaskPhase::WaitingComplete:
        if (Manager)
            Manager->Neighbours().OnTask(Id(), "任务完成提示");
        break;
    case TaskPhase::Complete:
        // The model's own completion hook runs before the neighbours are told.
        OnCompleted();
        if (Manager)
            Manager->Neighbours().OnTask(Id(), "领取奖励");
        break;
    case TaskPhase::NotOpen:
        break;
    }
}

// Copies the row's fields that the kinds read directly. With a null row the pointer is cleared but
// the copied fields keep their earlier values.
void TaskModelBase::SetData_config(std::shared_ptr<cfg::Hearthold::TaskData> taskData) {
    TaskData = std::move(taskData);
    // The member is tested because the parameter has been emptied by the move.
    if (!TaskData)
        return;
    DescIdt = TaskData->DescIDT;
    BriefIdt = TaskData->BriefDescIDT;
    Purpose = TaskData->Purpose;
    IntParameterList.assign(TaskData->IntParameterList.begin(), TaskData->IntParameterList.end());
    DevZoneId = TaskData->DevZoneId;
    FacilityType = TaskData->FacilityType;
    FacilityId = TaskData->FacilityId;
    Reward = TaskData->Reward;
}

// Tells whether the task has a place to go to. The mask 0x100B has bits 0, 1, 3 and 12 set, so
// just those purpose values pass: for 3 the shift gives 0x201, whose low bit is 1; for 2 it gives
// 0x402, whose low bit is 0. A new purpose that can redirect needs its bit added here.
bool TaskModelBase::CanGoTo() const {
    if (IsBroken || !TaskData)
        return false;
    const auto value = static_cast<std::uint32_t>(TaskData->Purpose);
    // The bound must come first, since shifting a 32-bit value by 32 or more is undefined. The
    // cast to unsigned also turns a negative value into a large one that fails it.
    return value < 32 && ((0x100Bu >> value) & 1u) != 0;
}

// Refreshes the cached amount only for a dynamic cash reward. For another kind of item, or none,
// the cast gives null and DynamicCashCache stays as it was.
void TaskModelBase::TryRefreshDynamicCash() {
    if (!Reward || !Manager)
        return;
    if (const auto *item = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(Reward->GameItemReward.get()))
        DynamicCashCache = Manager->Neighbours().EvaluateDynamicCashByRealTime(item->RewardMinutes);
}

// Returns a copy of the zone, so callers hold a snapshot and must ask again for later changes. It
// is empty when the task has no zone id or no manager, and callers must test for that.
std::optional<TaskZone> TaskModelBase::Zone() const {
    if (!DevZoneId || !Manager)
        return std::nullopt;
    return Manager->Neighbours().Zone(*DevZoneId);
}

std::string TaskModelBase::ZoneName() const {
    auto zone = Zone();
    return zone ? Text(zone->NameIdt) : std::string();
}

// Without a manager the key itself comes back in place of the text.
std::string TaskModelBase::Text(const std::string &key) const {
    return Manager ? Manager->Neighbours().Text(key) : key;
}

// Also records the zone with the manager as reached from the task page. A facility id of -1 stands
// for the zone without a particular facility.
void TaskModelBase::GoTo(std::int32_t devZoneId, std::int32_t facilityId) {
    if (!Manager)
        return;
    Manager->Neighbours().GoToZone(devZoneId, facilityId);
    Manager->AddFromTaskPageRecord(devZoneId);
}

void TaskModelBase::GoToOwnZone() {
    if (auto zone = Zone())
        GoTo(zone->Id, -1);
}

// Goes through the manager, which gets the chance to act on the new numbers; calling the virtual
// UpdateTaskProgress directly would bypass it.
void TaskModelBase::Reevaluate() {
    if (Manager)
        Manager->UpdateTaskProgress(*this);
}

// Adds one to the first progress entry, creating it at 0 if the list is empty. The inner block
// ends the transaction before Reevaluate, so the re-evaluation runs outside it and reads the new
// count.
void TaskModelBase::CountOne() {
    {
        RecordTransaction t(ETransactionName::TaskDataChange);
        if (progressDatas.empty())
            progressDatas.push_back(0);
        progressDatas[0] += 1;
    }
    Reevaluate();
}

namespace {

// The facility a description names: the level's first of the row's type in the row's zone.
std::string facilityName(const TaskModelBase &t, ITaskNeighbours &n, std::int32_t level) {
    // The level selects which of the facility's level names is used. The result is empty if the
    // task has no zone or no facility matches both type and zone.
    if (!t.DevZoneId)
        return {};
    for (const auto &f : n.LevelFacilities())
        if (f.Type == t.FacilityType && f.OwnerZoneId == *t.DevZoneId)
            return n.Text(n.FacilityLevelNameIdt(f.Id, level));
    return {};
}

} // namespace

// ---- The building kinds --------------------------------------------------------------------------------

std::string TaskModelBuildArea::GetTaskDescription() {
    if (IntParameterList.empty())
        engine::logError(FormatText("任务表IntParameterList无数据，请检查{0}任务", {Id()}));
    auto zone = Zone();
    if (!zone) {
        engine::logError(FormatText("不存在ID为：{0} 的建筑，请检查{1}任务",
                                    {DevZoneId ? std::to_string(*DevZoneId) : std::string(), Id()}));
        return "ERROR";
    }
    // Here the number is {0} and the zone name {1}; the other zone kinds pass the zone name first,
    // so their texts can't be swapped with this one.
    return FormatText(Text(DescIdt), {Param(0), Text(zone->NameIdt)});
}

void TaskModelBuildArea::UpdateTaskProgress() {
    // The target is set before the zone is looked up, so it is known even when the zone isn't
    // found; the current number then keeps its last value.
    SetTargetNumber(1);
    auto zone = Zone();
    if (!zone)
        return;
    SetCurrentNumber(zone->IsBuilt() ? 1 : 0);
}

void TaskModelBuildArea::RedirectTo() {
    GoToOwnZone();
}

std::string TaskModelBuildFacilityInArea::GetTaskDescription() {
    return FormatText(Text(DescIdt), {ZoneName(), facilityName(*this, Manager->Neighbours(), 1), 1});
}

void TaskModelBuildFacilityInArea::UpdateTaskProgress() {
    SetTargetNumber(Param(0));
    auto zone = Zone();
    if (!zone)
        return;
    std::int32_t built = 0;
    if (zone->IsBuilt())
        for (const auto &f : zone->Facilities)
            if (f.Type == FacilityType && f.IsBuilt)
                ++built;
    SetCurrentNumber(built);
}

// Leads to the first unbuilt facility of the wanted type. If the zone isn't built, or has none
// left to build, -1 leads to the zone alone.
void TaskModelBuildFacilityInArea::RedirectTo() {
    auto zone = Zone();
    if (!zone)
        return;
    std::int32_t facility = -1;
    if (zone->IsBuilt())
        for (const auto &f : zone->Facilities)
            if (f.Type == FacilityType && !f.IsBuilt) {
                facility = f.Id;
                break;
            }
    GoTo(zone->Id, facility);
}

std::string TaskModelUpgradeArea::GetTaskDescription() {
    return FormatText(Text(DescIdt), {ZoneName(), Param(0)});
}

void TaskModelUpgradeArea::UpdateTaskProgress() {
    if (IntParameterList.empty())
        return;
    SetTargetNumber(IntParameterList[0]);
    auto zone = Zone();
    if (!zone)
        return;
    SetCurrentNumber(zone->Level);
}

void TaskModelUpgradeArea::RedirectTo() {
    GoToOwnZone();
}

std::string TaskModelUpgradeFacilityInArea::GetTaskDescription() {
    return FormatText(Text(DescIdt), {ZoneName(), facilityName(*this, Manager->Neighbours(), Param(1)), Param(0)});
}

// The first parameter is how many facilities are needed and the second the level they must reach.
// With {2, 5} and facilities of the type built at levels 5, 7 and 4, the result is 2 of 2. An
// unbuilt facility counts as level 0 whatever its Level says.
void TaskModelUpgradeFacilityInArea::UpdateTaskProgress() {
    if (IntParameterList.size() < 2)
        return;
    SetTargetNumber(IntParameterList[0]);
    auto zone = Zone();
    if (!zone) {
        engine::logWarning("未配置建筑ID");
        return;
    }
    std::int32_t reached = 0;
    if (zone->IsBuilt())
        for (const auto &f : zone->Facilities)
            if (f.Type == FacilityType && (f.IsBuilt ? f.Level : 0) >= IntParameterList[1])
                ++reached;
    SetCurrentNumber(reached);
}

// Picks the first facility of the type below the wanted level that can be unlocked and isn't
// special. Failing that, it takes the last one below the level, as fallback is overwritten on each
// pass: with wanted level 5 and two blocked facilities at 3 and 2, in that order, the second is
// chosen. If none is below the level, it takes the zone's first facility of whatever type, or -1
// for an empty zone.
std::int32_t TaskModelUpgradeFacilityInArea::ChooseFacility(const TaskZone &zone) const {
    const std::int32_t level = Param(1);
    const TaskFacility *fallback = nullptr;
    for (const auto &f : zone.Facilities) {
        if (f.Type != FacilityType || f.Level >= level)
            continue;
        if (f.MeetNextLevelUnlockCondition && !f.IsSpecial)
            return f.Id;
        fallback = &f;
    }
    if (fallback)
        return fallback->Id;
    engine::logWarning("没有找到对应设施");
    return zone.Facilities.empty() ? -1 : zone.Facilities.front().Id;
}

void TaskModelUpgradeFacilityInArea::RedirectTo() {
    auto zone = Zone();
    if (!zone)
        return;
    GoTo(zone->Id, zone->IsBuilt() ? ChooseFacility(*zone) : -1);
}

// ---- The player level ----------------------------------------------------------------------------------

std::string TaskModel_PlayerLevelReach::GetTaskDescription() {
    return FormatText(Text(DescIdt), {Param(0)});
}

void TaskModel_PlayerLevelReach::UpdateTaskProgress() {
    if (IntParameterList.empty())
        return;
    SetTargetNumber(IntParameterList[0]);
    SetCurrentNumber(Manager ? Manager->Neighbours().GlobalPlayerLevel() : 0);
}

// This kind uses no zone of its own, so it leads to the first facility in the level that could be
// upgraded right now: owner built, not at maximum, unlocked and affordable. If there is none,
// nothing happens.
void TaskModel_PlayerLevelReach::RedirectTo() {
    if (!Manager)
        return;
    for (const auto &f : Manager->Neighbours().LevelFacilities())
        if (f.OwnerBuilt && !f.IsMaxLevel && f.MeetNextLevelUnlockCondition && f.CanPayNextLevel) {
            GoTo(f.OwnerZoneId, f.Id);
            return;
        }
}

// ---- The counting kinds --------------------------------------------------------------------------------

std::string TaskModelEventCounter::GetTaskDescription() {
    return FormatText(Text(DescIdt), {Param(0)});
}

void TaskModelEventCounter::UpdateTaskProgress() {
    if (IntParameterList.empty())
        return;
    SetTargetNumber(IntParameterList[0]);
    // The count comes from CountOne; an empty list means nothing has been counted yet.
    SetCurrentNumber(progressDatas.empty() ? 0 : progressDatas[0]);
}

// The handler captures this, so the subscription must not outlive the model. Assigning to _token
// replaces the one held from an earlier activation.
template <class E> void TaskModelEventCounter::CountEach() {
    _token = EventBus::Global().Subscribe<E>([this](const E &) { CountOne(); });
}

void TaskModel_ClaimExtraCash::OnActive() {
    CountEach<TaskExtraCashTriggerEvent>();
}

void TaskModel_WatchAds::OnActive() {
    CountEach<AdVideoRewardAcquireEvent>();
}

// ---- The tenant kinds ----------------------------------------------------------------------------------

std::string TaskModelTenantKind::GetTaskDescription() {
    return FormatText(Text(DescIdt), {Param(0)});
}

void TaskModelTenantKind::UpdateTaskProgress() {
    SetTargetNumber(Param(0));
    // This check is what lets the Measured overrides use Manager without testing it.
    SetCurrentNumber(Manager ? Measured() : 0);
}

void TaskModelTenantKind::OnActive() {
    // Listen appends, so the old tokens must go first; otherwise a second activation would keep
    // both sets and handle an event twice.
    _tokens.clear();
    ListenToEvents();
}

template <class E> void TaskModelTenantKind::Listen() {
    _tokens.emplace_back(EventBus::Global().Subscribe<E>([this](const E &) {
        // Events are ignored while the target level is another one than the task's. Nothing is
        // lost, because Measured reads the full count afresh instead of adding up events.
        if (Manager && LevelId == Manager->Neighbours().TargetLevelId())
            Reevaluate();
    }));
}

std::string TaskModel_TenantLevelReach::GetTaskDescription() {
    return FormatText(Text(DescIdt), {Param(0), Param(1)});
}
std::int32_t TaskModel_TenantLevelReach::Measured() const {
    // The second parameter is the level to reach, the first the number of tenants needed.
    return Manager->GetLevelReachedTenantCount(LevelId, Param(1));
}
void TaskModel_TenantLevelReach::ListenToEvents() {
    Listen<TaskTenantLevelChangeEvent>();
}

std::int32_t TaskModel_TotalRecruitedTenantCount::Measured() const {
    return Manager->GetTargetLevelTotalRecruitedTenantCount(LevelId);
}
void TaskModel_TotalRecruitedTenantCount::ListenToEvents() {
    Listen<TaskSignTenantContractEvent>();
}

std::int32_t TaskModel_DiffientTenantRecruitedCount::Measured() const {
    return Manager->GetTargetLevelDifferentTenantRecruitedCount(LevelId);
}
void TaskModel_DiffientTenantRecruitedCount::ListenToEvents() {
    Listen<TaskSignTenantContractEvent>();
}

std::int32_t TaskModel_SatisfiedTenantCount::Measured() const {
    return Manager->Neighbours().SatisfiedTenantRooms(LevelId);
}
// Both a new contract and a mood change can alter the number of satisfied rooms, so this kind
// holds two subscriptions.
void TaskModel_SatisfiedTenantCount::ListenToEvents() {
    Listen<TaskSignTenantContractEvent>();
    Listen<TaskTenantMoodChangeEvent>();
}

// ---- The room kind -------------------------------------------------------------------------------------

std::string TaskModelSignTenantForTargetRoom::GetTaskDescription() {
    return FormatText(Text(DescIdt), {ZoneName(), Param(0)});
}

void TaskModelSignTenantForTargetRoom::UpdateTaskProgress() {
    if (IntParameterList.empty())
        return;
    SetTargetNumber(IntParameterList[0]);
    auto zone = Zone();
    if (!zone)
        return;
    SetCurrentNumber(zone->AccumulatedSignedTenantCount);
}

void TaskModelSignTenantForTargetRoom::RedirectTo() {
    GoToOwnZone();
}

// ---- Creation and the helpers --------------------------------------------------------------------------

std::unique_ptr<TaskModelBase> MakeTaskModel(ChapterTaskPurpose purpose, std::int32_t id) {
    switch (purpose) {
    case ChapterTaskPurpose::BuildArea:
        return std::make_unique<TaskModelBuildArea>(id);
    case ChapterTaskPurpose::BuildFacilityInArea:
        return std::make_unique<TaskModelBuildFacilityInArea>(id);
    case ChapterTaskPurpose::UpgradeArea:
        return std::make_unique<TaskModelUpgradeArea>(id);
    case ChapterTaskPurpose::UpgradeFacilityInArea:
        return std::make_unique<TaskModelUpgradeFacilityInArea>(id);
    case ChapterTaskPurpose::PlayerLevelReach:
        return std::make_unique<TaskModel_PlayerLevelReach>(id);
    case ChapterTaskPurpose::ClaimExtraCash:
        return std::make_unique<TaskModel_ClaimExtraCash>(id);
    case ChapterTaskPurpose::WatchAds:
        return std::make_unique<TaskModel_WatchAds>(id);
    case ChapterTaskPurpose::TenantLevelReach:
        return std::make_unique<TaskModel_TenantLevelReach>(id);
    case ChapterTaskPurpose::TotalRecruitedTenantCount:
        return std::make_unique<TaskModel_TotalRecruitedTenantCount>(id);
    case ChapterTaskPurpose::DiffientTenantRecruitedCount:
        return std::make_unique<TaskModel_DiffientTenantRecruitedCount>(id);
    case ChapterTaskPurpose::SatisfiedTenantCount:
        return std::make_unique<TaskModel_SatisfiedTenantCount>(id);
    case ChapterTaskPurpose::SignTenantForTargetRoom:
        return std::make_unique<TaskModelSignTenantForTargetRoom>(id);
    }
    return std::make_unique<TaskModelBase>(id);
}

// Replaces {0}, {1} and so on with the arguments in order, at each place they occur: "{0}: {1}"
// with "A" and 3 gives "A: 3". A placeholder without an argument stays in the text.
std::string TaskExtension::FormatText(std::string text, std::initializer_list<Arg> args) {
    std::size_t i = 0;
    for (const Arg &arg : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        const std::string value = engine::textfmt::format("{0}", {arg}).text;
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder can't loop forever.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// A task waiting to be claimed shows as full whatever the current number is: 7 of 5 reads "5/5".
// In other phases the raw number is shown, such as "3/5".
std::string TaskExtension::GetProcessDesc(const TaskModelBase &t) {
    const std::int32_t shown = t.CurrPhase == TaskPhase::WaitingComplete ? t.TargetNumber : t.CurrentNumber;
    return std::to_string(shown) + "/" + std::to_string(t.TargetNumber);
}

float TaskExtension::GetProgress(const TaskModelBase &t) {
    // Tested before the phase, so a zero target gives 0 even for a task waiting to be claimed, and
    // the division below never sees it.
    if (t.TargetNumber == 0) {
        engine::logInfo("ChapterTask TargetNum为空");
        return 0;
    }
    if (t.CurrPhase == TaskPhase::WaitingComplete)
        return 1;
    return static_cast<float>(t.CurrentNumber) / static_cast<float>(t.TargetNumber);
}

} // namespace AppLogic
