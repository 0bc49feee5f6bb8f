/*
 * Keeps the income sums per level, the contract stock per zone and the capacity of the build
 * queue. All three reach configuration, account and records through the neighbours object, whose
 * implementation comes first. Zones report income as old and new values, which are stored raw and
 * turned into amounts per settlement only when read. Contracts grow with Tick and are taken out
 * one at a time. The queue counts busy zones afresh at each call and remembers just its expansion
 * and whether it was last seen full.
 */
#include "game/sim/SimEconomy.h"

#include "cfg/Enums.h"
#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/settings/GuideIds.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"

#include <cmath>
#include <stdexcept>

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;

namespace {
template <class E> void publishEvent(E e) { EventBus::Global().Publish(e); }
} // namespace

// --- The game's neighbours.

SimEconomyConfig SimEconomyNeighbours::Config() const {
    const auto &global = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
    // The values are matched by position, so their order must follow the fields of
    // SimEconomyConfig.
    return {global.UISettlementCd, global.RevenueCoefficient, global.BuildQueueBaseCapacity,
            global.ClerkRoomContractOfflineGainFactor};
}

int SimEconomyNeighbours::SettlementCd() const {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().UISettlementCd;
}

float SimEconomyNeighbours::EmployeeBuffFactor() const {
    auto *account = AccountManager::Instance();
    // Without an account the factor is 0, which adds nothing to the sum in GetIncomeBuffValue.
    return account ? account->GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType::SimRevenue) : 0.f;
}

void SimEconomyNeighbours::AddCash(std::int64_t amount) {
    if (auto *account = AccountManager::Instance())
        account->AddCurrency(cfg::Hearthold::GameCurrencyType::Cash, amount, true, false);
}

void SimEconomyNeighbours::PlayIncomeSound() { Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_env_income_cash); }

std::int64_t SimEconomyNeighbours::TimeStampNow() const { return Nerith::Framework::AppTimeUtil::GetTimeStampNow(); }

// The body runs before this returns, so callers may capture locals by reference, as
// CollectContract does. What must happen after the transaction belongs behind the call, not in the
// body.
void SimEconomyNeighbours::Transaction(ETransactionName name, const std::function<void()> &body) {
    Nerith::Framework::RecordHelper::RecordTransaction transaction(name);
    body();
    transaction.Dispose();
}

// --- Income sums.

int SimIncomeStatistics::At(const Sums &sums, int levelId) {
    // Uses find rather than [], so asking for an unknown level gives 0 without adding an entry.
    // The total getters rely on this, since they read the sums while walking them.
    auto it = sums.find(levelId);
    return it == sums.end() ? 0 : it->second;
}

// Moves the sum by the difference: a value going from 100 to 130 takes a level's 500 to 530. The
// old value must be the one reported before, or the sum drifts from the real total.
void SimIncomeStatistics::Add(Sums &sums, int levelId, int oldValue, int newValue) {
    sums[levelId] = At(sums, levelId) + (newValue - oldValue);
}

void SimIncomeStatistics::OnUpdateTotalIncomeWithBuff(int levelId, int oldValue, int newValue) {
    // An unchanged value adds no map entry and raises no event.
    if (oldValue == newValue)
        return;
    Add(_withBuff, levelId, oldValue, newValue);
    // The grand total moves by the same difference as the level's sum, so it stays equal to the
    // sum over all levels.
    TotalIncomeCacheWithBuff += newValue - oldValue;
    // The event carries the old and new value of this one report, not those of the total.
    publishEvent(TotalIncomeUpdateEvent{{}, oldValue, newValue});
}

// Has neither a running total nor an event; its total is worked out by walking the map when asked
// for.
void SimIncomeStatistics::OnUpdateTotalIncomeWithoutBuff(int levelId, int oldValue, int newValue) {
    if (oldValue != newValue)
        Add(_withoutBuff, levelId, oldValue, newValue);
}

void SimIncomeStatistics::OnUpdateTotalTenantIncome(int levelId, int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    // Tenant income is filed under _rental and facility income, below, under _apartment;
    // GetRentalInCome and GetApartmentInCome read them back.
    Add(_rental, levelId, oldValue, newValue);
    TotalTenantIncomeCache += newValue - oldValue;
    publishEvent(TotalTenantUpdateEvent{{}, oldValue, newValue});
}

void SimIncomeStatistics::OnUpdateTotalFacilityIncome(int levelId, int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    Add(_apartment, levelId, oldValue, newValue);
    TotalFacilityIncomeCache += newValue - oldValue;
    publishEvent(TotalFacilityUpdateEvent{{}, oldValue, newValue});
}

void SimIncomeStatistics::OnUpdateTotalPetInCome(int levelId, int oldValue, int newValue) {
    if (oldValue != newValue)
        Add(_pet, levelId, oldValue, newValue);
}

void SimIncomeStatistics::OnUpdateTotalVipTenantInCome(int levelId, int oldValue, int newValue) {
    if (oldValue != newValue)
        Add(_vip, levelId, oldValue, newValue);
}

void SimIncomeStatistics::OnUpdateTotalTenantExp(int levelId, int oldValue, int newValue) {
    if (oldValue != newValue)
        Add(_tenantExp, levelId, oldValue, newValue);
}

void SimIncomeStatistics::OnUpdateCashBuff(int levelId, int oldValue, int newValue) {
    if (oldValue != newValue)
        Add(_cashBuff, levelId, oldValue, newValue);
}

// After this the reports must start again from an old value of 0, because a difference against a
// forgotten value would leave the sums too low or too high.
void SimIncomeStatistics::Clear() {
    TotalIncomeCacheWithBuff = TotalFacilityIncomeCache = TotalTenantIncomeCache = 0;
    for (Sums *sums : {&_withBuff, &_withoutBuff, &_rental, &_apartment, &_pet, &_vip, &_tenantExp, &_cashBuff})
        sums->clear();
}

float SimIncomeStatistics::GetInComeRevenueCoefficient() const {
    const auto config = _n->Config();
    // The casts keep the fraction: a settlement of 5 seconds with a coefficient of 10 gives 0.5,
    // where integer division would give 0. The coefficient must not be 0, since Product casts the
    // result to int.
    return static_cast<float>(config.UISettlementCd) / static_cast<float>(config.RevenueCoefficient);
}

float SimIncomeStatistics::DoubleIncomeBuffPart() const {
    const float f = _n->DoubleIncomeFactor();
    // Gives only the part above the normal income: a factor of 2 becomes 1. A factor of 0 stays 0
    // instead of turning into -1, which would cancel the base income.
    return f > 0 ? f - 1.0f : f;
}

float SimIncomeStatistics::GetIncomeBuffValue() const {
    // The bonuses add up and don't multiply: an employee factor of 0.2 with a double income factor
    // of 2 gives 1 + 0.2 + 1 = 2.2, not 2.4.
    return 1.0f + _n->EmployeeBuffFactor() + DoubleIncomeBuffPart();
}

int SimIncomeStatistics::GetCurrentRealTimeCd() const { return _n->SettlementCd(); }

// Turns a raw sum into a whole amount per settlement, rounded down: coefficient 0.5, value 101 and
// factor 1 give 50.5, so 50.
int SimIncomeStatistics::Product(int value, float factor) const {
    const float coef = GetInComeRevenueCoefficient();
    const float product = coef * static_cast<float>(value) * factor;
    return static_cast<int>(std::floor(product));
}

float SimIncomeStatistics::GetCashAllbuffByLevel(int levelId) const {
    // The level's cash buff is in percent and joins the other bonuses by addition: 25 adds 0.25.
    return GetIncomeBuffValue() + static_cast<float>(GetCashbuffByLevelId(levelId)) / 100.0f;
}

int SimIncomeStatistics::GetCashbuffByLevelId(int levelId) const { return At(_cashBuff, levelId); }
int SimIncomeStatistics::GetTenantExpBuffByLevelId(int levelId) const { return At(_tenantExp, levelId); }

int SimIncomeStatistics::GetLevelInComeWithBuff(int levelId) const {
    return Product(At(_withBuff, levelId), GetCashAllbuffByLevel(levelId));
}

std::int64_t SimIncomeStatistics::GetPlayerIncomeTotalWithBuffExact() const {
    std::int64_t total = 0;
    // Each level is rounded down before it is added, so the total matches the amounts shown per
    // level. With a coefficient of 0.5 and a factor of 1, two levels of 101 give 50 + 50 = 100,
    // not 101.
    for (const auto &[level, value] : _withBuff)
        total += GetLevelInComeWithBuff(level);
    return total;
}

int SimIncomeStatistics::GetPlayerIncomeTotalWithBuff() const {
    // Narrows the 64-bit total to int; a caller whose total may outgrow int needs the exact
    // variant.
    return static_cast<int>(GetPlayerIncomeTotalWithBuffExact());
}

namespace {
// Ties to even, the default rounding mode.
int PerSecond(int total, int cd) {
    // 25 over 10 seconds is 2.5 and gives 2, while 35 over 10 is 3.5 and gives 4. The period must
    // not be 0.
    return static_cast<int>(std::nearbyint(static_cast<float>(total) / static_cast<float>(cd)));
}
} // namespace

int SimIncomeStatistics::GetPlayerIncomePerSecond() const {
    return PerSecond(GetPlayerIncomeTotalWithBuff(), GetCurrentRealTimeCd());
}

// Starts from the _withBuff sums but leaves out the employee, double income and cash buff factors.
// GetLevelInComeWithoutBuff does the reverse: it reads _withoutBuff and still applies the employee
// and double income factors. The two are not interchangeable.
int SimIncomeStatistics::GetLevelInCome_NoBuff(int levelId) const { return Product(At(_withBuff, levelId), 1.0f); }

int SimIncomeStatistics::GetPlayerIncomeTotal_NoBuff() const {
    int total = 0;
    for (const auto &[level, value] : _withBuff)
        total += GetLevelInCome_NoBuff(level);
    return total;
}

int SimIncomeStatistics::GetPlayerIncomePerSecond_NoBuff() const {
    return PerSecond(GetPlayerIncomeTotal_NoBuff(), GetCurrentRealTimeCd());
}

int SimIncomeStatistics::GetLevelInComeWithoutBuff(int levelId) const {
    return Product(At(_withoutBuff, levelId), GetIncomeBuffValue());
}

int SimIncomeStatistics::GetPlayerIncomeTotalWithoutBuff() const {
    int total = 0;
    for (const auto &[level, value] : _withoutBuff)
        total += GetLevelInComeWithoutBuff(level);
    return total;
}

int SimIncomeStatistics::GetLevelInSpecialBuildingBonusIncome(int levelId) const {
    const float coef = GetInComeRevenueCoefficient();
    // Only the share that the cash buff brings: coefficient 0.5, sum 1000 and a buff of 20 give
    // 100. It is rounded down by itself, so the shares need not add up exactly to
    // GetLevelInComeWithBuff.
    const float product = coef * static_cast<float>(At(_withBuff, levelId)) *
                          static_cast<float>(GetCashbuffByLevelId(levelId)) / 100.0f;
    return static_cast<int>(std::floor(product));
}

int SimIncomeStatistics::SpecialBuildingBonusIncome() const {
    int total = 0;
    // Walks the income sums rather than the buffs, since a level without income earns no bonus
    // whatever its buff.
    for (const auto &[level, value] : _withBuff)
        total += GetLevelInSpecialBuildingBonusIncome(level);
    return total;
}

// Pet income, like VIP income below, takes the general factor without the level's cash buff; the
// rental and apartment getters include it.
int SimIncomeStatistics::GetTotalPetIncome(int levelId) const { return Product(At(_pet, levelId), GetIncomeBuffValue()); }

int SimIncomeStatistics::GetPlayerIncomeTotalPetInCome() const {
    int total = 0;
    for (const auto &[level, value] : _pet)
        total += GetTotalPetIncome(level);
    return total;
}

int SimIncomeStatistics::GetTotalVipTenantIncome(int levelId) const {
    return Product(At(_vip, levelId), GetIncomeBuffValue());
}

int SimIncomeStatistics::GetPlayerIncomeTotalVipTenantInCome() const {
    int total = 0;
    for (const auto &[level, value] : _vip)
        total += GetTotalVipTenantIncome(level);
    return total;
}

int SimIncomeStatistics::GetRentalInCome(int levelId) const {
    return Product(At(_rental, levelId), GetCashAllbuffByLevel(levelId));
}

int SimIncomeStatistics::GetApartmentInCome(int levelId) const {
    return Product(At(_apartment, levelId), GetCashAllbuffByLevel(levelId));
}

std::string SimIncomeStatistics::GetIncomeValueByType(cfg::Hearthold::IncomeType type) const {
    using cfg::Hearthold::IncomeType;
    std::int64_t amount = 0;
    switch (type) {
    case IncomeType::ApartmentBasicIncome: amount = GetPlayerIncomeTotalWithoutBuff(); break;
    case IncomeType::VipTenantBonusIncome: amount = GetPlayerIncomeTotalVipTenantInCome(); break;
    case IncomeType::SpecialBuildingBonusIncome: amount = SpecialBuildingBonusIncome(); break;
    case IncomeType::PetBonusIncome: amount = GetPlayerIncomeTotalPetInCome(); break;
    // A type without a case throws rather than showing a wrong figure, so a new income type needs
    // its own case here.
    default: throw std::out_of_range("incomeType");
    }
    // The amount is per settlement, not per second, so the text names the period: a settlement of
    // 10 seconds ends in "/10s".
    return "+" + FormatUtility::FormatDiamond(amount) + "/" + std::to_string(GetCurrentRealTimeCd()) + "s";
}

std::int64_t SimIncomeStatistics::EvaluateDynamicCashByRealTime(float cashItemRewardMinutes) const {
    // Minutes become seconds through the 60: 12 per second for 2.5 minutes gives 1800. The rate is
    // the rounded one without buffs, so active bonuses don't raise the reward.
    const float cash = static_cast<float>(GetPlayerIncomePerSecond_NoBuff()) * cashItemRewardMinutes * 60.0f;
    return static_cast<std::int64_t>(std::floor(cash));
}

// --- Contracts.

namespace {
const std::string ClerkRoomGuide = Nerith::Framework::GuideIds::ClerkRoom;
}

void SimContracts::Tick(const std::vector<DevZoneModel *> &zones, float t) {
    for (DevZoneModel *zone : zones) {
        // A zone that isn't built or has no speed gains nothing, but keeps the stock it has.
        if (!zone->IsBuilt() || zone->TotalContractProductionSpeed <= 0)
            continue;
        auto it = _cache.find(zone->Id());
        const float c = it == _cache.end() ? 0.0f : it->second;
        const auto capacity = static_cast<float>(zone->TotalContractCapacity);
        // A full zone is skipped, and a stock above a capacity that has since dropped is kept
        // rather than cut.
        if (c >= capacity)
            continue;
        float g = zone->TotalContractProductionSpeed * t;
        // The faster gain needs both the flag and the running guide, and is applied before the
        // cap, so it can't push a zone past its capacity.
        if (_tutorialGainEnabled && _n->IsGuideRunning(ClerkRoomGuide))
            g *= _n->TutorialContractSpeedMultiplier();
        const float count = std::min(c + g, capacity);
        // The zone's entry found above, made when it had none: one lookup a zone a frame.
        if (it == _cache.end()) it = _cache.emplace(zone->Id(), 0.0f).first;
        it->second = count;
        // The first zone to hold a whole contract ends the faster gain for all zones, including
        // those still to come in this same tick.
        if (count >= 1 && _tutorialGainEnabled)
            _tutorialGainEnabled = false;
        // Stock is fractional, but only whole contracts count: 1.9 to 2.1 raises the event and 2.1
        // to 2.6 doesn't, which spares the subscribers an event on each tick.
        if (std::floor(count) > std::floor(c))
            publishEvent(OnContractNumChangedEvent{});
    }
    _updateTimer += t;
    // The timer restarts at 0 and drops what went over 2, so the stamps are at least that far
    // apart but keep no exact beat. The stamp is renewed even when no zone produced anything.
    if (_updateTimer >= 2) {
        _updateTimer = 0;
        _n->Transaction(ETransactionName::UpdateBuildingContractCache, [this] { _stamp = _n->TimeStampNow(); });
    }
}

float SimContracts::GetContractNum(int devZoneId) const {
    auto it = _cache.find(devZoneId);
    return it == _cache.end() ? 0.0f : it->second;
}

bool SimContracts::CollectContract(int devZoneId) {
    auto it = _cache.find(devZoneId);
    // A fraction can't be collected: 0.9 is refused, and 1.7 gives one contract and leaves 0.7 to
    // grow on.
    if (it == _cache.end() || std::floor(it->second) <= 0)
        return false;
    _n->Transaction(ETransactionName::CollectBuildingContract, [&] {
        // The contract is taken and its drop opened in the same transaction, so the two changes
        // belong together. The report and the event follow afterwards.
        it->second -= 1;
        _n->OpenContractLuckDrop();
    });
    _n->ReportContractLuckDropGet();
    publishEvent(OnContractNumChangedEvent{});
    return true;
}

// --- Build queue.

namespace {
// Decides what takes up a place in the queue; the count and the list below both use it and so
// agree.
bool IsBuilding(const DevZoneModel &zone) {
    return zone.CurrentState == DevZoneState::UnderConstruction || zone.CurrentState == DevZoneState::Upgrading;
}
std::string Fmt(int v) { return std::to_string(v); }
} // namespace

int SimBuildQueue::BaseCapacity() const { return _n->Config().BuildQueueBaseCapacity; }

void SimBuildQueue::Init() {
    // A negative expansion would shrink the queue below its base, so it is set to 0 before the
    // capacity is used.
    if (_expanded < 0) {
        engine::logWarning("[BuildQueue] 无效的扩容值: " + Fmt(_expanded) + "，重置为0");
        _expanded = 0;
    }
    // Starting from "not full" keeps the first state check from announcing a free place that
    // nobody waited for.
    _lastQueueFullState = false;
    engine::logInfo("[BuildQueue] 建造队列系统初始化完成，基础容量: " + Fmt(BaseCapacity()) + ", 扩容值: " +
                    Fmt(_expanded) + ", 总容量: " + Fmt(BuildQueueCapacity()));
}

// Counted from the zones' states at each call, so no counter has to be kept in step when a build
// starts or ends.
int SimBuildQueue::GetCurrentBuildQueueCount(const std::vector<DevZoneModel *> &zones) {
    int count = 0;
    for (const DevZoneModel *zone : zones)
        count += IsBuilding(*zone) ? 1 : 0;
    return count;
}

std::vector<DevZoneModel *> SimBuildQueue::GetUpgradingDevZones(const std::vector<DevZoneModel *> &zones) {
    std::vector<DevZoneModel *> list;
    try {
        for (DevZoneModel *zone : zones)
            if (IsBuilding(*zone))
                list.push_back(zone);
    } catch (const std::exception &e) {
        // The error is logged and the zones found up to then are still returned, so callers get a
        // partial list rather than an exception.
        engine::logError(std::string("[BuildQueue] 获取升级中区域列表时发生错误: ") + e.what());
    }
    return list;
}

bool SimBuildQueue::CanStartBuildOrUpgrade(const std::vector<DevZoneModel *> &zones, bool showNotification) {
    const int count = GetCurrentBuildQueueCount(zones), capacity = BuildQueueCapacity();
    if (count < capacity)
        return true;
    // With false this is a silent query. With true a refusal also publishes the event and opens
    // the queue page, so it suits a real attempt by the player rather than a repeated check.
    if (showNotification) {
        publishEvent(BuildQueueFullEvent{{}, count, capacity});
        _n->OpenBuildQueuePage();
        engine::logInfo("[BuildQueue] 建造队列已满 (" + Fmt(count) + "/" + Fmt(capacity) + ")");
    }
    return false;
}

void SimBuildQueue::CheckBuildQueueStateChange(const std::vector<DevZoneModel *> &zones) {
    const int count = GetCurrentBuildQueueCount(zones), capacity = BuildQueueCapacity();
    const bool full = count >= capacity;
    // Announces only the step from full to free: with a capacity of 2, going from 2 builds to 1
    // does, and from 1 to 0 doesn't. It compares with the previous call, so it must run again
    // after zone states change.
    if (_lastQueueFullState && !full) {
        publishEvent(BuildQueueAvailableEvent{{}, count, capacity});
        engine::logInfo("[BuildQueue] 建造队列现在可用 (" + Fmt(count) + "/" + Fmt(capacity) + ")");
    }
    _lastQueueFullState = full;
}

bool SimBuildQueue::ExpandQueueCapacityBy(const std::vector<DevZoneModel *> &zones, int increaseAmount) {
    if (increaseAmount < 1) {
        engine::logWarning("[BuildQueue] 扩容失败：增加数量(" + Fmt(increaseAmount) + ")必须大于0");
        return false;
    }
    // The old capacity and the full state must be read before the transaction, because it changes
    // _expanded. The count stays valid across it, as no zone is touched here.
    const int oldCapacity = BuildQueueCapacity(), count = GetCurrentBuildQueueCount(zones);
    const bool wasFull = count >= oldCapacity;
    _n->Transaction(ETransactionName::BuildQueueCapacityExpand, [&] { _expanded += increaseAmount; });
    const int newCapacity = BuildQueueCapacity();
    publishEvent(BuildQueueCapacityChangedEvent{{}, oldCapacity, newCapacity, count});
    engine::logInfo("[BuildQueue] 队列容量已扩展: " + Fmt(oldCapacity) + " -> " + Fmt(newCapacity) + " (基础:" +
                    Fmt(BaseCapacity()) + " + 扩容:" + Fmt(_expanded) + ")");
    // A larger queue isn't always a free one: 2 of 2 growing to 3 announces a place, but 3 builds
    // on a capacity of 2 growing to 3 are still full.
    if (wasFull && count < newCapacity) {
        publishEvent(BuildQueueAvailableEvent{{}, count, newCapacity});
        engine::logInfo("[BuildQueue] 扩容后队列现在可用 (" + Fmt(count) + "/" + Fmt(newCapacity) + ")");
    }
    return true;
}

} // namespace AppLogic
