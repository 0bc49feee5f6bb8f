// SimManager's economy members: the settlement and the power and fame totals.
#include "cfg/Tables.h"
#include "cfg/TbDevZoneUpgrade.h"
#include "cfg/TbFacilityUpgrade.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/SimLevelInfo.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimSceneComponents.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using Nerith::Framework::EventBus;

// Passing null goes back to the built-in neighbours, so the pointer is never left null here and
// the members below call through it unchecked.
void SimManager::SetEconomyNeighbours(SimEconomyNeighbours *neighbours) {
    _economyNeighbours = neighbours ? neighbours : &_defaultEconomyNeighbours;
}

// The gain runs over a cached list of zones instead of filtering them all every frame. The list is
// rebuilt when it was marked stale or when the version shared by all zones has moved since the
// last rebuild.
void SimManager::Update_ContractGainTick(float timeDelta) {
    if (_contractZonesStale || DevZoneModel::ContractInputsVersion() != _contractZonesVersion)
        RebuildContractZones();
    _contracts.Tick(_contractZones, timeDelta);
}

// Out of the frame's way: most frames the gain only checks that the list is still good.
void SimManager::RebuildContractZones() {
    _contractZones.clear();
    for (DevZoneModel *zone : _devZoneModelList)
        if (zone->IsBuilt() && !(zone->TotalContractProductionSpeed <= 0))
            _contractZones.push_back(zone);
    _contractZonesVersion = DevZoneModel::ContractInputsVersion();
    _contractZonesStale = false;
}

// Until the zones and facilities are initialised no time is counted, so the first interval starts
// only then. A long frame pays once: 12 seconds against an interval of 5 gives one settlement, not
// two.
void SimManager::Update_SimInCome(float deltaTime) {
    if (!_isInitDevZoneAndFacility)
        return;
    if (_inComeCd.Advance(deltaTime, GetCurrentRealTimeCd()))
        EvaluateIncome();
}

// The timer has already restarted when this runs from Update_SimInCome, so a settlement that falls
// due in any other state is dropped, not postponed.
void SimManager::EvaluateIncome() {
    if (State != SimState::Running && State != SimState::Background)
        return;
    const float buff = _income.GetIncomeBuffValue(), coef = _income.GetInComeRevenueCoefficient();
    for (DevZoneModel *zone : _devZoneModelList) {
        if (!zone->IsBuilt() || zone->TotalIncomeWithBuff <= 0)
            continue;
        // A zone without a live controller has nowhere to show its text. It is skipped for display
        // only, as the credit below comes from the income sums and not from this loop.
        auto it = _devZoneControllerMap.find(zone->Id());
        if (it == _devZoneControllerMap.end() || !it->second)
            continue;
        // Each text is floored by itself: buff 1.5, income 7 and coefficient 5 give 52.5, shown as
        // 52. Two such zones in one level show 104 together, while flooring the level's sum of 14
        // gives 105, so the texts need not add up to the credit.
        const float v = buff * static_cast<float>(zone->TotalIncomeWithBuff) * coef;
        it->second->UpdateIncomeFloatText(static_cast<int>(std::floor(v)));
    }
    _economyNeighbours->PlayIncomeSound();
    // Summed per level in 64 bits: a float total would drop units above 2^24.
    const std::int64_t amount = _income.GetPlayerIncomeTotalWithBuffExact();
    // The cash is added before the event goes out, and the event carries the amount requested,
    // before any cash limit in the account.
    _economyNeighbours->AddCash(amount);
    EventBus::Global().Publish(TipSettlementEvent{{}, amount});
}

float SimManager::SimIncomeProgress() const {
    const int cd = GetCurrentRealTimeCd();
    // With an interval of 5 and 2 seconds counted this is 0.4. An interval of zero or less reads
    // as 0 and avoids the division.
    return cd > 0 ? _inComeCd.InComeCd / static_cast<float>(cd) : 0.0f;
}

// The surplus never goes below 0: 100 generated against 130 consumed is stored as 0. Easing that
// shortage to 120 consumed leaves it at 0, so no event is published.
void SimManager::RefreshSurplus() {
    const int old = _surplusElectricityCache;
    _surplusElectricityCache = std::max(0, TotalPowerGenerationCache - TotalElectricityConsumptionCache);
    if (old != _surplusElectricityCache)
        EventBus::Global().Publish(SurplusElectricityUpdateEvent{{}, old, _surplusElectricityCache});
}

// Takes one reported change and applies the same difference to the level's sum and to the total,
// which keeps the two in step. A report of 100 to 150 adds 50 to both.
void SimManager::OnUpdatePowerGeneration(int levelId, int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    const int d = newValue - oldValue, before = TotalPowerGenerationCache;
    _powerGeneration[levelId] += d;
    TotalPowerGenerationCache += d;
    // The total is already updated here but the surplus is not, so a listener that reads the
    // surplus during this event still gets the old one. This event takes the new value first,
    // whereas the surplus event takes the old one first.
    EventBus::Global().Publish(TotalPowerGenerationUpdateEvent{{}, TotalPowerGenerationCache, before});
    RefreshSurplus();
}

// Mirrors the generation side; here a rise lowers the surplus.
void SimManager::OnUpdateElectricityConsumption(int levelId, int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    const int d = newValue - oldValue, before = TotalElectricityConsumptionCache;
    _electricityConsumption[levelId] += d;
    TotalElectricityConsumptionCache += d;
    EventBus::Global().Publish(TotalElectricityConsumptionUpdateEvent{{}, TotalElectricityConsumptionCache, before});
    RefreshSurplus();
}

int SimManager::GetPowerGenerationByLevel(int levelId) const {
    auto it = _powerGeneration.find(levelId);
    return it == _powerGeneration.end() ? 0 : it->second;
}

int SimManager::GetElectricityConsumptionByLevel(int levelId) const {
    auto it = _electricityConsumption.find(levelId);
    return it == _electricityConsumption.end() ? 0 : it->second;
}

// Both parts are percentages, added together: an employee part of 20 with a double-income factor
// of 2 gives 220. Without an account the employee part is 0.
float SimManager::GetIncomeBuffValueUITips() const {
    const AccountManager *account = AccountManager::Instance();
    const float employee = account ? account->GetEmployeeIncomeBuffUITips() : 0.0f;
    // The tip shows the buff's whole multiplier: x200% while income is doubled.
    return employee + _economyNeighbours->DoubleIncomeFactor() * 100.0f;
}

void SimManager::OnUpdateFameValue(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    const int before = TotalFameValueCache;
    TotalFameValueCache += newValue - oldValue;
    EventBus::Global().Publish(GlobalPlayerLevelUpdateEvent{{}, before, TotalFameValueCache});
}

// --- Level progress.

SimLevelProgressSource SimManager::ProgressSource() const {
    // The archive getters are reached through a non-const pointer, but the lambdas hand the
    // archives out as const. They capture this manager by raw pointer, so the returned source must
    // not outlive it.
    auto *self = const_cast<SimManager *>(this);
    return {[](int id) { return cfg::TableManager::Tables().TbDevZoneUpgrade().GetOrDefault(id); },
            [](int id) { return cfg::TableManager::Tables().TbFacilityUpgrade().GetOrDefault(id); },
            [self](int id) -> const DevZoneArchive * { return self->GetDevZoneArchive(id); },
            [self](int id) -> const FacilityArchive * { return self->GetFacilityArchive(id); }};
}

namespace {
std::vector<int> SimLevelIds() {
    std::vector<int> ids;
    for (const auto &row : cfg::TableManager::Tables().TbSimLevel().DataList())
        ids.push_back(row->Id);
    return ids;
}
} // namespace

void SimManager::LevelUpCountInit() {
    // The empty upgrade list makes this call only reset the entries to zero, one per level. The
    // next call then adds the table's rows, which would be counted twice if they were passed here
    // too.
    _progress.LevelUpCountInit(SimLevelIds(), {}, ProgressSource());
    RecalculateLevelUpCount();
}

// Adds to the counts already held, so the entries must have been reset just before. The row
// pointers are borrowed from the table for the length of the call.
void SimManager::RecalculateLevelUpCount() {
    SimLevelProgress::FacilityUpgrades upgrades;
    for (const auto &row : cfg::TableManager::Tables().TbFacilityUpgrade().DataList())
        upgrades.push_back(row.get());
    _progress.RecalculateLevelUpCount(upgrades, ProgressSource());
}

void SimManager::InitSimPlayerLevelPart() {
    // Both contrast maps passed below are read as they stand, so they have to be built first.
    if (!_contrastBuilt)
        RebuildSimContrastTable();
    _progress.InitSimPlayerLevelPart(SimLevelIds(), _simLevelDevZoneContrastMap, _devZoneFacilityContrastMap,
                                     ProgressSource());
}

int SimManager::GetDevZonePlayerLevel(const cfg::Hearthold::DevZoneInfo &info) const {
    return SimLevelProgress::GetDevZonePlayerLevel(info, ProgressSource());
}

int SimManager::GetFacilityFame(const cfg::Hearthold::FacilityInfo &info) const {
    return SimLevelProgress::GetFacilityFame(info, ProgressSource());
}

void SimManager::ChangePlayerLevelScore(int scoreDelta) {
    // Changes that arrive while a level is being entered or left are discarded, not queued.
    if (State == SimState::EntryLevel || State == SimState::LeaveLevel)
        return;
    // The delta is in whole player levels and goes to the current target level. If that level has
    // no cached entry, nothing changes and no event is sent.
    if (_progress.ChangePlayerLevelScore(_targetLevelId, scoreDelta))
        EventBus::Global().Publish(SimPlayerLevelChangeEvent{{}, _targetLevelId, scoreDelta});
}

} // namespace AppLogic
