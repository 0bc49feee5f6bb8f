#pragma once
// One chapter task: the base with its phase, numbers and reward, and the twelve kinds that decide how the
// progress is measured, how the description reads and where the go-to takes the player.
#include "game/framework/events/Event.h"
#include "game/task/TaskTypes.h"

#include "engine/text/Format.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class TaskData;
class CommonRewardInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

class TaskManager;
struct TaskFacility;

class TaskModelBase {
public:
    explicit TaskModelBase(std::int32_t id);
    virtual ~TaskModelBase() = default;
    TaskModelBase(const TaskModelBase &) = delete;
    TaskModelBase &operator=(const TaskModelBase &) = delete;

    std::int32_t Id() const { return _id; }
    cfg::Hearthold::ChapterTaskPurpose Purpose{};
    std::string DescIdt;
    std::string BriefIdt;
    bool NeedTutorialUIRef = false;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> Reward;
    std::shared_ptr<cfg::Hearthold::TaskData> TaskData;
    std::optional<std::int32_t> DevZoneId;
    cfg::Hearthold::FacilityType FacilityType{};
    std::optional<std::int32_t> FacilityId;
    std::vector<std::int32_t> IntParameterList;
    std::int32_t TargetNumber = 0;
    std::int32_t CurrentNumber = 0;
    TaskPhase CurrPhase = TaskPhase::NotOpen;
    std::vector<std::int32_t> progressDatas{0, 0};
    std::int32_t LevelId = 0;
    std::int64_t DynamicCashCache = 0;
    // The manager that owns the task; set with LevelId.
    TaskManager *Manager = nullptr;
    // Set by the manager for a row that cannot be evaluated: the task stays at target 1, current 0.
    bool IsBroken = false;

    virtual std::string GetTaskDescription();
    std::string GetTaskDescription_short() { return GetTaskDescription(); }
    virtual void UpdateTaskProgress();
    virtual void OnActive() {}
    virtual void OnCompleted() {}
    virtual bool IsDirectable() const { return true; }
    virtual void RedirectTo();

    void SwitchPhase(TaskPhase phase);
    void SetData_config(std::shared_ptr<cfg::Hearthold::TaskData> taskData);
    // Whether the task offers a go-to button (by the row's purpose).
    bool CanGoTo() const;
    void TryRefreshDynamicCash();
    void SetTargetNumber(std::int32_t n) { TargetNumber = n; }
    void SetCurrentNumber(std::int32_t n) { CurrentNumber = n < TargetNumber ? n : TargetNumber; }

    // How many of IntParameterList's entries the kind reads (0 for the plain base).
    virtual std::size_t ParametersRead() const { return 0; }
    // The plain base: no kind has the purpose.
    virtual bool HasKind() const { return false; }

protected:
    // The zone named by DevZoneId in the current level, and its localized name.
    std::optional<struct TaskZone> Zone() const;
    std::string ZoneName() const;
    std::string Text(const std::string &key) const;
    std::int32_t Param(std::size_t i) const { return i < IntParameterList.size() ? IntParameterList[i] : 0; }
    // Closes the task page when open, selects the zone and records the jump.
    void GoTo(std::int32_t devZoneId, std::int32_t facilityId);
    // The same with the row's zone and no facility.
    void GoToOwnZone();
    // Re-evaluates this task through the manager.
    void Reevaluate();
    // Counting kinds: one more event, saved at once, then the re-evaluation.
    void CountOne();

private:
    std::int32_t _id;
};

// The kinds.
class TaskModelBuildArea final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void RedirectTo() override;
    // Its entry is read only for the text.
    std::size_t ParametersRead() const override { return 0; }
    bool HasKind() const override { return true; }
};

class TaskModelBuildFacilityInArea final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void RedirectTo() override;
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }
};

class TaskModelUpgradeArea final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void RedirectTo() override;
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }
};

class TaskModelUpgradeFacilityInArea final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void RedirectTo() override;
    std::size_t ParametersRead() const override { return 2; }
    bool HasKind() const override { return true; }
    // The facility the go-to selects on a built zone; -1 for none.
    std::int32_t ChooseFacility(const struct TaskZone &zone) const;
};

class TaskModel_PlayerLevelReach final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    bool IsDirectable() const override { return false; }
    void RedirectTo() override;
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }
};

// The two kinds that count their own events from their opening on: each event is saved at once, then the task
// is re-evaluated.
class TaskModelEventCounter : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void OnCompleted() override { _token.Dispose(); }
    bool IsDirectable() const override { return false; }
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }

protected:
    template <class E> void CountEach();

private:
    Nerith::Framework::ScopedSubscription _token;
};

// Extra-cash offers collected.
class TaskModel_ClaimExtraCash final : public TaskModelEventCounter {
public:
    using TaskModelEventCounter::TaskModelEventCounter;
    void OnActive() override;
};

// Rewarded-ad rewards granted, of any ad point.
class TaskModel_WatchAds final : public TaskModelEventCounter {
public:
    using TaskModelEventCounter::TaskModelEventCounter;
    void OnActive() override;
};

// The tenant kinds: target item 0, a value read from the task archives or the rooms, re-evaluated on their
// events while their level is the current one.
class TaskModelTenantKind : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void OnActive() override;
    void OnCompleted() override { _tokens.clear(); }
    bool IsDirectable() const override { return false; }
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }

protected:
    virtual std::int32_t Measured() const = 0;
    virtual void ListenToEvents() = 0;
    template <class E> void Listen();

private:
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

// Level-ups of tenants to the tenant level of item 1, counted on the task's level.
class TaskModel_TenantLevelReach final : public TaskModelTenantKind {
public:
    using TaskModelTenantKind::TaskModelTenantKind;
    std::string GetTaskDescription() override;
    std::size_t ParametersRead() const override { return 2; }

protected:
    std::int32_t Measured() const override;
    void ListenToEvents() override;
};

// Signings counted on the task's level.
class TaskModel_TotalRecruitedTenantCount final : public TaskModelTenantKind {
public:
    using TaskModelTenantKind::TaskModelTenantKind;

protected:
    std::int32_t Measured() const override;
    void ListenToEvents() override;
};

// Distinct tenants signed on the task's level.
class TaskModel_DiffientTenantRecruitedCount final : public TaskModelTenantKind {
public:
    using TaskModelTenantKind::TaskModelTenantKind;

protected:
    std::int32_t Measured() const override;
    void ListenToEvents() override;
};

// Signed rooms of the task's level whose tenant is satisfied.
class TaskModel_SatisfiedTenantCount final : public TaskModelTenantKind {
public:
    using TaskModelTenantKind::TaskModelTenantKind;

protected:
    std::int32_t Measured() const override;
    void ListenToEvents() override;
};

class TaskModelSignTenantForTargetRoom final : public TaskModelBase {
public:
    using TaskModelBase::TaskModelBase;
    std::string GetTaskDescription() override;
    void UpdateTaskProgress() override;
    void RedirectTo() override;
    std::size_t ParametersRead() const override { return 1; }
    bool HasKind() const override { return true; }
};

// The class of a row's purpose (the plain base for 4 and values above 12).
std::unique_ptr<TaskModelBase> MakeTaskModel(cfg::Hearthold::ChapterTaskPurpose purpose, std::int32_t id);

namespace TaskExtension {
// Fills "{0}", "{1}", "{2}" with the values given and leaves a placeholder the text has no value for, so one
// text may use any of its kind's arguments.
std::string FormatText(std::string text, std::initializer_list<engine::textfmt::Arg> args);
// "{current}/{target}", the target twice once the task waits for its claim.
std::string GetProcessDesc(const TaskModelBase &taskModel);
// The progress bar: 0 for a target of 0, 1 once claimable, else current / target.
float GetProgress(const TaskModelBase &taskModel);
} // namespace TaskExtension

} // namespace AppLogic
