// The task safe box and the per-level task archives: every counted claim puts a share of the level's extra
// cash into the safe; N claims fill it and a rewarded ad opens it; claims while it is full fill the next
// cycles in advance. The same archive counts the level's tenant level-ups and signings.
#include "game/task/TaskManager.h"
#include "game/framework/events/EventBus.h"
#include "game/task/TaskNeighbours.h"

#include "engine/core/Log.h"
#include "game/task/TaskModels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AppLogic {

using Nerith::Framework::EventBus;
namespace Rec = Nerith::Framework::RecordHelper;
using Rec::ETransactionName;
using Rec::RecordTransaction;

namespace {

// The tolerance is relative, a millionth of the larger magnitude. The tiny floor matters for two
// zeros: their scale is 0, and the strict comparison would otherwise call 0 and 0 different.
bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

} // namespace

// A record without one of the optional collections gives an empty one here, so the rest of the
// code never has to tell absent from empty.
TaskSafeArchive::TaskSafeArchive(const Rec::TaskSafeRecord &r)
    : CompletedTasksForSafe(r.CompletedTasksForSafe), MoneyInSafe(r.MoneyInSafe),
      MoneyInSafeNextInitList(r.MoneyInSafeNextInitList.value_or(std::vector<std::int64_t>{})),
      MoneyInSafeMax(r.MoneyInSafeMax), TotalRecruitedTenantCount(r.TotalRecruitedTenantCount),
      DiffientTenantRecruitedList(r.DiffientTenantRecruitedList.value_or(std::vector<std::int32_t>{})),
      ParamM(r.ParamM), ParamN(r.ParamN), ParamA1(r.ParamA1) {
    if (r.LevelReachedTenantCount)
        LevelReachedTenantCount.insert(r.LevelReachedTenantCount->begin(), r.LevelReachedTenantCount->end());
}

// The collections are written even when empty, so a record made here always has them set. A field
// added to the archive has to be added here and in the constructor, or it is lost on a save and
// load.
Rec::TaskSafeRecord TaskSafeArchive::ToRecord() const {
    Rec::TaskSafeRecord r;
    r.CompletedTasksForSafe = CompletedTasksForSafe;
    r.MoneyInSafe = MoneyInSafe;
    r.MoneyInSafeNextInitList = MoneyInSafeNextInitList;
    r.MoneyInSafeMax = MoneyInSafeMax;
    auto &counts = r.LevelReachedTenantCount.emplace();
    for (const auto &[level, count] : LevelReachedTenantCount)
        counts.insert_or_assign(level, count);
    r.TotalRecruitedTenantCount = TotalRecruitedTenantCount;
    r.DiffientTenantRecruitedList = DiffientTenantRecruitedList;
    r.ParamM = ParamM;
    r.ParamN = ParamN;
    r.ParamA1 = ParamA1;
    return r;
}

// ---- Reading -------------------------------------------------------------------------------------------

std::int32_t TaskManager::TasksRequiredToUnlockSafe() const {
    // One cycle of the safe is as long as KList. Without tables the length is 0, which callers
    // must test before dividing by it.
    return _tables ? static_cast<std::int32_t>(_tables->KList.size()) : 0;
}

bool TaskManager::IsSafeUnlocked() const {
    const std::int32_t n = TasksRequiredToUnlockSafe();
    // The n > 0 test keeps an empty table from reading as unlocked, since a count of 0 already
    // satisfies >= 0.
    return cur() && n > 0 && cur()->CompletedTasksForSafe >= n;
}

bool TaskManager::IsSafeBoxUnlockedByLevel() const {
    return Neighbours().GlobalPlayerLevel() >= (_tables ? _tables->SafeBoxLevelRequired : 0);
}

std::int32_t TaskManager::CompletedTasksForSafe() const {
    return cur() ? cur()->CompletedTasksForSafe : 0;
}
std::int64_t TaskManager::MoneyInSafe() const {
    return cur() ? cur()->MoneyInSafe : 0;
}

// Looks up without inserting, so asking about a level that was never entered returns null and
// leaves the archives unchanged.
const TaskSafeArchive *TaskManager::Archive(std::int32_t levelId) const {
    auto it = _taskSafeArchives.find(levelId);
    return it == _taskSafeArchives.end() ? nullptr : &it->second;
}

// An index outside the chosen list gives 0: such a claim still advances the count but adds no
// money. The cycle length comes from KList even when the no-ads list is in use.
float TaskManager::Factor(std::int32_t index) {
    const auto &k = Neighbours().IsNoAds() ? _kNoAd : tables().KList;
    return index >= 0 && static_cast<std::size_t>(index) < k.size() ? k[static_cast<std::size_t>(index)] : 0.f;
}

// Computed in double and truncated, so a large income never loses whole cash to single precision.
std::int64_t TaskManager::Amount(float factor, std::int64_t *drawn) {
    // Each call takes a fresh draw, so two calls with the same factor can differ. The caller gets
    // the draw through drawn for its log line. A factor of 0.25 on a draw of 1001 gives 250.
    const std::int64_t x = Neighbours().ExtraCashAmount();
    if (drawn)
        *drawn = x;
    return static_cast<std::int64_t>(static_cast<double>(factor) * static_cast<double>(x));
}

// Values a whole cycle with a single draw times the summed factors, whereas claims made one by one
// each take their own draw. Factors 0.5, 0.25 and 0.25 on a draw of 1000 give 1000.
std::int64_t TaskManager::FullCycleAmount() {
    const auto &k = Neighbours().IsNoAds() ? _kNoAd : tables().KList;
    double sum = 0;
    for (std::size_t i = 0; i < tables().KList.size() && i < k.size(); ++i)
        sum += k[i];
    return Amount(static_cast<float>(sum));
}

// The starting cash of a new cycle: the level's base raised by a random share of up to 3 percent,
// then truncated. A base of 1000 with a draw of 0.015625 gives 1015; a level without a parameter
// row gives 0.
std::int64_t TaskManager::GetDefaultMoneyInSafe() {
    const float r = Neighbours().RandomRange(0.f, 0.03f);
    auto it = tables().LevelParams.find(Neighbours().TargetLevelId());
    const std::int64_t base = it == tables().LevelParams.end() ? 0 : it->second.DefaultCashInSafe;
    return static_cast<std::int64_t>((1.0 + static_cast<double>(r)) * static_cast<double>(base));
}

// ---- Level entry and recomputation --------------------------------------------------------------------

void TaskManager::UpDateCurrLevelTaskSafe(std::int32_t levelId) {
    // Entering a level creates its archive if there is none. The tenant counters only update
    // archives that already exist, so they depend on this having run for the level.
    _curLevelTaskSafeArchive = &_taskSafeArchives[levelId];
    auto &a = *_curLevelTaskSafeArchive;
    TaskLevelParams p;
    if (auto it = tables().LevelParams.find(levelId); it != tables().LevelParams.end())
        p = it->second;
    // The comparisons below already catch zeros against a filled row. This flag adds the case
    // where the row is all zeros too, which then recomputes on every entry.
    const bool unset = a.ParamA1 == 0 && a.ParamM == 0 && a.ParamN == 0;
    if (unset || !approximately(a.ParamA1, p.ParamA1) || !approximately(a.ParamM, p.ParamM) ||
        !approximately(a.ParamN, p.ParamN)) {
        // The maximum belongs to the old parameters. Left in place, it would lift the next filled
        // cycle back to the old amount.
        a.MoneyInSafeMax = 0;
        UpdateHistoryTaskSafe();
        engine::logInfo("[TaskManager.Safe]初始化保险箱参数");
    }
    // Stored last, so the next entry with the same row finds them equal and keeps the money as it
    // is.
    a.ParamA1 = p.ParamA1;
    a.ParamM = p.ParamM;
    a.ParamN = p.ParamN;
}

void TaskManager::UpdateHistoryTaskSafe() {
    auto *a = cur();
    const std::int32_t n = TasksRequiredToUnlockSafe();
    if (!a || n <= 0)
        return;
    const std::int32_t c = a->CompletedTasksForSafe;
    auto &list = a->MoneyInSafeNextInitList;
    // True when the count sits exactly on the end of a cycle. With n = 3 that is 3, 6, 9 and so
    // on, but not 0.
    const bool full = c >= 1 && c % n == 0;
    // Nothing to set (a new level): no extra-cash draw either.
    if (list.empty() && !full)
        return;
    const std::int64_t v = FullCycleAmount();
    engine::logInfo("_curLevelTaskSafeArchive.MoneyInSafeNextInitList.Count:" + std::to_string(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entries before the last are finished cycles and take the new value. The last one is
        // finished only when the count is a multiple of n: with n = 3, a count of 7 has two
        // entries and the second, holding one claim, keeps its amount.
        if (i + 1 < list.size() || (c > 0 && c % n == 0))
            list[i] = v;
        engine::logInfo(
            TaskExtension::FormatText("[TaskManager.Safe]第{0}个初始化金额:{1}", {static_cast<std::int64_t>(i), v}));
    }
    if (full) {
        engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]任务进度满足条件，更新金额,{0}", {c}));
        a->MoneyInSafe = v;
    }
}

// ---- Filling -------------------------------------------------------------------------------------------

void TaskManager::OnTaskCompleted() {
    auto *a = cur();
    const std::int32_t n = TasksRequiredToUnlockSafe();
    // Claims made below the required player level are not counted at all, so they don't fill the
    // safe later.
    if (!a || n <= 0 || !IsSafeBoxUnlockedByLevel())
        return;
    if (a->CompletedTasksForSafe < n) {
        {
            RecordTransaction t(ETransactionName::TaskSafe);
            // Read before the increment, so the first claim of a cycle uses factor 0 and, with n =
            // 3, the third uses factor 2.
            const float k = Factor(a->CompletedTasksForSafe % n);
            a->CompletedTasksForSafe += 1;
            std::int64_t x = 0;
            const std::int64_t amount = Amount(k, &x);
            engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]第{0}次,{1}*{2}={3}",
                                                      {a->CompletedTasksForSafe, k, x, amount}));
            a->MoneyInSafe += amount;
            if (a->CompletedTasksForSafe == n) {
                // A filled safe never holds less than the best filled cycle so far. With a maximum
                // of 900, a cycle that ends at 850 is lifted to 900, and one that ends at 950
                // raises the maximum to 950.
                if (a->MoneyInSafeMax < a->MoneyInSafe) {
                    a->MoneyInSafeMax = a->MoneyInSafe;
                } else {
                    engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]{0}小于,使用保险箱最大金额{1}",
                                                              {a->MoneyInSafe, a->MoneyInSafeMax}));
                    a->MoneyInSafe = a->MoneyInSafeMax;
                }
            }
        }
        TaskSafeStateChangeEvent e;
        // This branch starts below n and adds one, so the flag is true only for the claim that
        // completes the cycle.
        e.IsSafeJustUnlocked = a->CompletedTasksForSafe >= n;
        e.CompletedTasksForSafe = a->CompletedTasksForSafe;
        e.MoneyInSafe = a->MoneyInSafe;
        EventBus::Global().Publish(e);
        return;
    }
    // Full and not opened: the claim fills a later cycle, saved with the claim.
    const float k = Factor(a->CompletedTasksForSafe % n);
    a->CompletedTasksForSafe += 1;
    const std::int32_t c = a->CompletedTasksForSafe;
    // Index of the advance cycle this claim belongs to; the cycle in MoneyInSafe is not in the
    // list. With n = 3, claims 4 to 6 give 0 and claim 7 gives 1.
    const auto r = static_cast<std::size_t>((c - 1) / n - 1);
    // One push is enough because the count grows by one per claim, as long as the list has an
    // entry for each advance cycle already begun.
    if (r >= a->MoneyInSafeNextInitList.size())
        a->MoneyInSafeNextInitList.push_back(0);
    std::int64_t x = 0;
    const std::int64_t amount = Amount(k, &x);
    engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]第{0}次,{1}*{2}={3}", {c, k, x, amount}));
    // Taken after the push, which may reallocate the list and would leave an earlier reference
    // dangling.
    auto &element = a->MoneyInSafeNextInitList[r];
    element += amount;
    if (c % n == 0) {
        if (a->MoneyInSafeMax < element) {
            a->MoneyInSafeMax = element;
        } else {
            engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]{0}小于,使用保险箱最大金额{1}",
                                                      {element, a->MoneyInSafeMax}));
            element = a->MoneyInSafeMax;
        }
    }
    EventBus::Global().Publish(SafeBoxCountChangeEvent{});
}

// ---- Opening -------------------------------------------------------------------------------------------

void TaskManager::OpenSafe() {
    if (!IsSafeUnlocked())
        return;
    auto &n = Neighbours();
    // Three steps in a row: the prompt's confirmation starts the ad, and the ad's reward callback
    // pays out. If the player doesn't confirm or no ad is ready, the safe stays full and can be
    // opened again.
    n.CashLimitPrompt(MoneyInSafe(), _tasks.bind([this] {
        Neighbours().CallAd(cfg::Hearthold::AdEventId::OpenTaskSafe, _tasks.bind([this] { PayOutSafe(); }));
    }));
}

void TaskManager::PayOutSafe() {
    auto *a = cur();
    if (!a)
        return;
    auto &n = Neighbours();
    const std::int32_t required = TasksRequiredToUnlockSafe();
    {
        RecordTransaction t(ETransactionName::TaskSafe);
        // Kept in a local because MoneyInSafe is refilled below, before the analytics call reports
        // the amount.
        const std::int64_t paid = a->MoneyInSafe;
        n.AddCash(paid);
        n.FlyCashToHud();
        // Subtracts one cycle instead of resetting, so claims made in advance still count. With n
        // = 3, a count of 7 becomes 4 and the safe can be opened again at once.
        if (a->CompletedTasksForSafe >= required)
            a->CompletedTasksForSafe -= required;
        engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]保险箱打开成功，获得{0}", {paid}));
        a->MoneyInSafe = GetDefaultMoneyInSafe();
        // The next advance cycle moves into the safe on top of the default cash. Removing it from
        // the front keeps the list in step with the reduced count, which OnTaskCompleted uses to
        // compute its index. A default of 100 with entries 900 and 50 leaves 1000 in the safe and
        // 50 in the list.
        if (!a->MoneyInSafeNextInitList.empty()) {
            a->MoneyInSafe += a->MoneyInSafeNextInitList.front();
            a->MoneyInSafeNextInitList.erase(a->MoneyInSafeNextInitList.begin());
        }
        n.OnCashGet("任务保险箱获取", paid);
        EventBus::Global().Publish(SafeBoxCountChangeEvent{});
    }
    TaskSafeStateChangeEvent e;
    e.IsSafeJustUnlocked = false;
    e.CompletedTasksForSafe = a->CompletedTasksForSafe;
    e.MoneyInSafe = a->MoneyInSafe;
    EventBus::Global().Publish(e);
}

// Re-values filled cycles at the current income and only ever raises them, unlike
// UpdateHistoryTaskSafe, which overwrites. Cycles still being filled keep their amount.
void TaskManager::RefreshSafeBoxCrash() {
    auto *a = cur();
    const std::int32_t n = TasksRequiredToUnlockSafe();
    if (!a || n <= 0)
        return;
    const std::int32_t c = a->CompletedTasksForSafe;
    const std::int64_t v = FullCycleAmount();
    if (c >= n && a->MoneyInSafe < v) {
        a->MoneyInSafe = v;
        engine::logInfo(TaskExtension::FormatText("[TaskManager.Safe]保险箱刷新成功，获得{0}", {v}));
        a->MoneyInSafeMax = std::max(a->MoneyInSafeMax, v);
    }
    if (c > n) {
        auto &list = a->MoneyInSafeNextInitList;
        // Written as i + 1 < size because size - 1 would wrap around on an empty list.
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            list[i] = std::max(list[i], v);
        if (!list.empty() && c % n == 0)
            list.back() = std::max(list.back(), v);
    }
}

// ---- Tenant counters -----------------------------------------------------------------------------------

void TaskManager::OnTenantLevelChange(std::int32_t newLevel) {
    {
        RecordTransaction t(ETransactionName::TaskDataChange);
        // Counts arrivals at a level, not tenants: a tenant reported at level 2 and later at 3
        // adds one under each. The event goes out even if the level has no archive.
        auto it = _taskSafeArchives.find(Neighbours().TargetLevelId());
        if (it != _taskSafeArchives.end())
            it->second.LevelReachedTenantCount[newLevel] += 1;
    }
    EventBus::Global().Publish(TaskTenantLevelChangeEvent{});
}

void TaskManager::OnSignTenantContract(std::int32_t zoneLevelId, std::int32_t tenantId) {
    {
        RecordTransaction t(ETransactionName::TaskDataChange);
        auto it = _taskSafeArchives.find(zoneLevelId);
        if (it != _taskSafeArchives.end()) {
            auto &a = it->second;
            // The total counts repeat signings, the list holds each tenant once. Signing 5, 7 and
            // 5 again gives a total of 3 and two distinct tenants.
            a.TotalRecruitedTenantCount += 1;
            auto &list = a.DiffientTenantRecruitedList;
            if (std::find(list.begin(), list.end(), tenantId) == list.end())
                list.push_back(tenantId);
        }
        EventBus::Global().Publish(TaskDifferentTenantSignEvent{});
    }
    // The tenant kinds re-evaluate once the signing is counted.
    EventBus::Global().Publish(TaskSignTenantContractEvent{});
}

// Matches the exact level only; level-ups to higher levels are not added in.
std::int32_t TaskManager::GetLevelReachedTenantCount(std::int32_t mapID, std::int32_t level) const {
    const auto *a = Archive(mapID);
    if (!a)
        return 0;
    auto it = a->LevelReachedTenantCount.find(level);
    return it == a->LevelReachedTenantCount.end() ? 0 : it->second;
}

std::int32_t TaskManager::GetTargetLevelDifferentTenantRecruitedCount(std::int32_t levelId) const {
    const auto *a = Archive(levelId);
    return a ? static_cast<std::int32_t>(a->DiffientTenantRecruitedList.size()) : 0;
}

std::int32_t TaskManager::GetTargetLevelTotalRecruitedTenantCount(std::int32_t levelId) const {
    const auto *a = Archive(levelId);
    return a ? a->TotalRecruitedTenantCount : 0;
}

} // namespace AppLogic
