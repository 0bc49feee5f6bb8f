/*
 * Holds the live state of one zone: its level, the totals built from its own and its facilities'
 * properties, its income, upgrade timing, tenant, pet and room status. A level change refreshes
 * the table rows first and then re-evaluates the properties; the resulting old and new values
 * arrive in the OnPropertiesChanged hooks, which adjust the totals, tell the sim and publish a
 * change event. Signing, unsigning and pet changes go through the same evaluation, so income has
 * one place where it is worked out. Archive, TenantModel, PetModel and RefController may be null,
 * and the methods here check before using them.
 */
#include "game/sim/DevZoneModel.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Log.h"
#include "game/account/ConditionUtility.h"
#include "game/account/ConsumeUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimModelEvents.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {
// Takes the event by value so that callers can pass a temporary while the bus receives a named
// object.
template <class E> void Publish(E e) {
    Nerith::Framework::EventBus::Global().Publish(e);
}

// One diamond entry is enough, even when the cost also lists other currencies.
bool HasDiamond(const std::vector<GameCurrencyNum> &cost) {
    return std::any_of(cost.begin(), cost.end(),
                       [](const GameCurrencyNum &c) { return c.Type == GameCurrencyType::Diamond; });
}
} // namespace

DevZoneModel::DevZoneModel(const DevZoneInfo &devZoneInfo, const DevZoneUpgradeInfo &upgradeInfo,
                           SimModelContext &context, DevZoneArchive *devZoneArchive)
    : Info(devZoneInfo), UpgradeInfo(upgradeInfo), Archive(devZoneArchive), _context(context) {
    // Copied before the first evaluation below, because the income rule reads CurrentTroubleType.
    if (Archive)
        CurrentTroubleType = Archive->CurrentTroubleType;
    UpdateModel_LevelChange();
    UpdateState();
    // A diamond room: every level is paid in diamonds.
    IsSpecial = std::all_of(UpgradeInfo.LevelData.begin(), UpgradeInfo.LevelData.end(),
                            [](const auto &level) { return level && HasDiamond(level->UpgradeCost); });
}

DevZoneModel::~DevZoneModel() = default;

std::string DevZoneModel::ConditionTargetName() const {
    return "DevZone " + std::to_string(Info.Id);
}
int DevZoneModel::Id() const {
    return Info.Id;
}
int DevZoneModel::MaxLevel() const {
    return static_cast<int>(UpgradeInfo.LevelData.size());
}
std::string DevZoneModel::NameIdt() const {
    return Info.IdtName;
}
std::string DevZoneModel::DescIdt() const {
    return Info.IdtDescription;
}
// A zone whose level row is not linked gets its own path without a prefix.
std::string DevZoneModel::IconPath() const {
    return (Info.Level_Ref ? Info.Level_Ref->IconPathPrefix : std::string()) + Info.IconPath;
}

// Empty both at the top level and when the next level costs nothing, so callers cannot tell these
// two cases apart from the result.
std::optional<GameCurrencyNum> DevZoneModel::GetFirstUpgradeCost() const {
    if (!NextLevelInfo || NextLevelInfo->UpgradeCost.empty())
        return std::nullopt;
    return NextLevelInfo->UpgradeCost.front();
}

// Stores the result for CanUpgrade, which reads the stored flag and does not check the conditions
// again; call this after anything that may affect them. Debug upgrade mode skips the condition
// check and leaves outFailedList untouched.
bool DevZoneModel::CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) {
    if (!NextLevelInfo) {
        SetMeetNextLevelUnlockCondition(false);
        return false;
    }
    const bool old = MeetNextLevelUnlockCondition();
    const bool met = _context.Sim->DebugUpgradeMode() ||
                     ConditionUtility::Check(NextLevelInfo->UnlockConditions, this, outFailedList);
    SetMeetNextLevelUnlockCondition(met);
    // Published on the change from unmet to met, so repeated checks of an already unlocked level
    // stay silent.
    if (!old && met)
        Publish(ToDoListDevZoneUpdateEvent{});
    return met;
}

bool DevZoneModel::CanUpgrade() const {
    return !IsMaxLevel() && CheckUpgradeConsume(nullptr) && CheckUpgradeCost(nullptr) && MeetNextLevelUnlockCondition();
}

// The pointer refers into the table row and is null without a current level, for example on a zone
// that starts unbuilt.
const SimObjectModel::BuffList *DevZoneModel::CurrentLvBuffInfoList() const {
    return CurrentLevelInfo ? &CurrentLevelInfo->BuffList : nullptr;
}
const SimObjectModel::BuffList *DevZoneModel::NextLvBuffInfoList() const {
    return NextLevelInfo ? &NextLevelInfo->BuffList : nullptr;
}
const SimObjectModel::ConsumeList *DevZoneModel::CurrentLvConsumeInfoList() const {
    return CurrentLevelInfo ? &CurrentLevelInfo->ConsumeList : nullptr;
}
const SimObjectModel::ConsumeList *DevZoneModel::NextLvConsumeInfoList() const {
    return NextLevelInfo ? &NextLevelInfo->ConsumeList : nullptr;
}
std::vector<SimObjectUiPropertyType> DevZoneModel::GetSelfPropertyDisplayWhenSelected() const {
    return Info.SimobjectUiPropertyList;
}

// --- Hooks: each total is a running sum of the deltas of the zone's own row and of its facilities.

void DevZoneModel::PublishDataChange() const {
    Publish(DevZoneDataChangeEvent{{}, this});
}
bool DevZoneModel::BelongsToTargetLevel() const {
    return Info.Level == _context.Sim->TargetLevelId();
}

// Receives the old and new level of one contributor and adds the difference. A facility going from
// 2 to 3 raises TotalLevel by 1, whatever the zone's own level is.
void DevZoneModel::OnLevelChanged(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    TotalLevel += newValue - oldValue;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_PowerGeneration(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    // The total is kept for every zone, but the event and the sim update are limited to zones of
    // the target level. The sim receives the contributor's old and new values here, not the zone's
    // totals.
    TotalPowerGeneration += newValue - oldValue;
    if (!BelongsToTargetLevel())
        return;
    PublishDataChange();
    _context.Sim->OnUpdatePowerGeneration(Info.Level, oldValue, newValue);
}

void DevZoneModel::OnPropertiesChanged_PowerConsumption(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    TotalPowerConsumption += newValue - oldValue;
    if (!BelongsToTargetLevel())
        return;
    PublishDataChange();
    _context.Sim->OnUpdateElectricityConsumption(Info.Level, oldValue, newValue);
}

// Fame is summed in hundredths. If the total goes from 180 to 230, the integer part grows by 2 - 1
// = 1, the percentage part becomes 30, and the player's level score rises by 1.
void DevZoneModel::OnPropertiesChanged_FameValue(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    const int before = TotalFameValue;
    // Whole points come from the zone's total before and after, not from the single delta: a delta
    // of 50 is less than one point, yet it can carry the total over a boundary.
    const int after = before + newValue - oldValue;
    TotalFameValue = after;
    TotalFameValueIntegerPart += after / 100 - before / 100;
    TotalFameValuePercentagePart = after % 100;
    PublishDataChange();
    _context.Sim->OnUpdateFameValue(before / 100, after / 100);
    _context.Sim->ChangePlayerLevelScore(after / 100 - before / 100);
}

void DevZoneModel::OnPropertiesChanged_Grade(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    TotalGrade += newValue - oldValue;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_Impress(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    TotalImpress += newValue - oldValue;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_ReducedRepairTime(float oldValue, float newValue) {
    if (oldValue == newValue)
        return;
    TotalRepairTimeReduce += newValue - oldValue;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_ContractCapacity(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    TotalContractCapacity += newValue - oldValue;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_ContractProductionSpeed(float oldValue, float newValue) {
    if (oldValue == newValue)
        return;
    TotalContractProductionSpeed += newValue - oldValue;
    // Raised before the event goes out, so a listener that compares versions already sees the new
    // one.
    ++s_contractInputsVersion;
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_TenantExp(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    // Unlike the power hooks, this one reports the zone's total before and after the change, so
    // the old total must be saved first.
    const int before = TotalTenantExp;
    TotalTenantExp += newValue - oldValue;
    _context.Sim->OnUpdateTotalTenantExp(Info.Level, before, TotalTenantExp);
    PublishDataChange();
}

void DevZoneModel::OnPropertiesChanged_CashBuff(int oldValue, int newValue) {
    if (oldValue == newValue)
        return;
    const int before = TotalCashBuff;
    TotalCashBuff += newValue - oldValue;
    _context.Sim->OnUpdateCashBuff(Info.Level, before, TotalCashBuff);
    PublishDataChange();
}

// Runs on every evaluation, equal values too: signing, pets and troubles change the income without
// changing any tip.
void DevZoneModel::OnPropertiesChanged_Tip(int oldValue, int newValue) {
    // Saved before anything is recalculated, since the sim calls at the end need the old and new
    // value of each total.
    const int oldPet = TotalPetInCome, oldVip = TotalVipTenantInCome;
    const int oldWithBuff = TotalIncomeWithBuff, oldWithoutBuff = TotalIncomeWithoutBuff;
    // Accumulates the facilities' tips even while the room earns nothing, so the full amount is
    // there again once a tenant is signed or a trouble ends.
    TotalFacilityBuffValue += newValue - oldValue;

    const bool room = IsRoomType();
    if (room) {
        // A room earns with a valid contract, a tenant model and none of these three troubles.
        // Power outage and garbage are not in the list and do not stop the income here.
        const bool earning = Archive && Archive->SignTenantId > 0 && CheckSignTenantIsValid() && TenantModel &&
                             CurrentTroubleType != TroubleType::PetSick &&
                             CurrentTroubleType != TroubleType::NoPetProtest &&
                             CurrentTroubleType != TroubleType::TenantReqProtest;
        if (earning) {
            TotalFacilityIncome = TotalFacilityBuffValue;
            const int moodBuff = TenantModel->MoodIncomeBuff();
            // Rent is scaled by mood in percent: a rent of 200 at mood buff 120 gives 240, and an
            // unbuffed rent of 150 gives 180. Multiplying before dividing keeps the precision of
            // whole numbers.
            TotalTenantIncomeWithBuff = TenantModel->TenantRent() * moodBuff / 100;
            TotalTenantIncomeWithoutBuff = TenantModel->TenantRentNoBuff() * moodBuff / 100;
        } else {
            TotalFacilityIncome = TotalTenantIncomeWithBuff = TotalTenantIncomeWithoutBuff = 0;
        }
    } else {
        TotalFacilityIncome = TotalFacilityBuffValue;
        TotalTenantIncomeWithBuff = TotalTenantIncomeWithoutBuff = 0;
    }

    // An unbuilt zone reports zero income, although its facility buff sum is kept.
    if (IsBuilt()) {
        TotalIncomeWithBuff = TotalFacilityIncome + TotalTenantIncomeWithBuff;
        TotalIncomeWithoutBuff = TotalFacilityIncome + TotalTenantIncomeWithoutBuff;
    } else {
        TotalIncomeWithBuff = TotalIncomeWithoutBuff = 0;
    }
    // Taken before the pet is applied, so it holds just the tenant's part. With the rents above
    // and 60 from facilities, the incomes are 300 and 240, which leaves 60.
    TotalVipTenantInCome = TotalIncomeWithBuff - TotalIncomeWithoutBuff;

    if (TotalIncomeWithBuff >= 1 && PetModel) {
        // The pet multiplies the whole income, facilities included, and the result is rounded
        // down. At a factor of 1.25, 300 becomes 375 and the pet's share is 75.
        const int withPet = static_cast<int>(std::floor(PetIncomeBuff() * TotalIncomeWithBuff));
        TotalPetInCome = withPet - TotalIncomeWithBuff;
        TotalIncomeWithBuff = withPet;
    } else {
        TotalPetInCome = 0;
    }

    SimModelHost &sim = *_context.Sim;
    sim.OnUpdateTotalIncomeWithoutBuff(Info.Level, oldWithoutBuff, TotalIncomeWithoutBuff);
    sim.OnUpdateTotalIncomeWithBuff(Info.Level, oldWithBuff, TotalIncomeWithBuff);
    if (room) {
        sim.OnUpdateTotalPetInCome(Info.Level, oldPet, TotalPetInCome);
        sim.OnUpdateTotalVipTenantInCome(Info.Level, oldVip, TotalVipTenantInCome);
        // The amount reported as tenant income is the room's full income, with facilities and pet.
        // Other zones report theirs as facility income instead.
        sim.OnUpdateTotalTenantIncome(Info.Level, oldWithBuff, TotalIncomeWithBuff);
    } else {
        sim.OnUpdateTotalFacilityIncome(Info.Level, oldWithBuff, TotalIncomeWithBuff);
    }
    PublishDataChange();
}

// --- Facilities, levels and state.

void DevZoneModel::AddFacility(FacilityModel &facility) {
    // The map insert doubles as the duplicate test: the first facility with an id stays, a later
    // one is logged and left out of both containers. Addresses are stored, so a facility must
    // outlive its use by the zone and must not move.
    if (!FacilityModelMap.emplace(facility.Id(), &facility).second) {
        engine::logError("DevZoneModel: 设施id重复 " + std::to_string(facility.Id()) + " 房间 " +
                         std::to_string(Info.Id));
        return;
    }
    FacilityModelList.push_back(&facility);
}

// The order matters: the level selects the table rows, the unlock check reads the next row, and
// the evaluation works with the new level's data. Without an archive, the zone's own row decides
// whether it starts at level 1 or 0.
void DevZoneModel::UpdateModel_LevelChange() {
    const int old = _level;
    _level = Archive ? Archive->Level : (Info.InitBuilt ? 1 : 0);
    ++s_contractInputsVersion;
    OnLevelChanged(old, _level);
    UpdateLevelInfo();
    CheckAndUpdateNextLvUnlockCondition(nullptr);
    EvaluateSelfProperties();
    UpdateState();
}

void DevZoneModel::UpdateLevelInfo() {
    const auto &rows = UpgradeInfo.LevelData;
    // Row 0 describes level 1. At level 3 the current row is rows[2] and the next one is rows[3];
    // at level 0 the next row is rows[0].
    if (_level >= 1 && _level - 1 < static_cast<int>(rows.size()))
        CurrentLevelInfo = rows[_level - 1].get();
    NextLevelInfo = IsMaxLevel() || _level < 0 ? nullptr : rows[_level].get();
}

void DevZoneModel::UpdateState() {
    const DevZoneState old = CurrentState;
    CurrentState = _context.Sim->GetDevZoneCurrentState(Info.Id);
    // Leaving the unbuilt state is the one transition announced here.
    if (old == DevZoneState::Unbuilt && CurrentState != DevZoneState::Unbuilt)
        Publish(ToDoListDevZoneUpdateEvent{});
}

void DevZoneModel::UpdateArchiveRef() {
    Archive = _context.Sim->GetDevZoneArchive(Info.Id);
}

// Counted afresh on each call, so it can be repeated, and has to be after facilities are added.
void DevZoneModel::EvaluateTotalMaxLevel() {
    TotalMaxLevel = MaxLevel();
    for (const FacilityModel *facility : FacilityModelList)
        TotalMaxLevel += facility->MaxLevel();
}

bool DevZoneModel::IsUpgrading() const {
    return CurrentState == DevZoneState::UnderConstruction || CurrentState == DevZoneState::Upgrading;
}
bool DevZoneModel::IsOperational() const {
    return IsBuilt() && CurrentState == DevZoneState::Operational;
}

// --- Upgrade timing.

int DevZoneModel::TenantBuff(TenantBuffType type) const {
    return _context.Tenants ? _context.Tenants->GetTenantBuffValue(type) : 0;
}

int DevZoneModel::NextLevelInfoUpgradeTimeBuffValue() const {
    return NextLevelInfo ? LevelUpgradeTimeBuffValue(*NextLevelInfo) : 0;
}

// The buff is a percentage off, held between 0 and 100 so the time neither grows nor turns
// negative. A time of 3600 with a buff of 25 becomes 3600 * 75 / 100 = 2700.
int DevZoneModel::LevelUpgradeTimeBuffValue(const DevZoneLevelInfo &level) const {
    const int buff = std::clamp(TenantBuff(TenantBuffType::BuildingConstructTime), 0, 100);
    return level.UpgradeTime * (100 - buff) / 100;
}

float DevZoneModel::GetUpgradeTime() const {
    return NextLevelInfo ? static_cast<float>(NextLevelInfoUpgradeTimeBuffValue()) : 0.0f;
}

// Started at 1000, with a time of 2700 and 300 already accelerated, the remainder at 1600 is 1000
// - 1600 + 2700 - 300 = 1800. The buff is read anew on each call, so a change to it moves the
// remaining time of a running upgrade.
float DevZoneModel::GetUpgradeTimeRemain() const {
    if (!NextLevelInfo || !IsUpgrading())
        return 0;
    const double start = Archive ? Archive->LastStartUpgradeTimeStamp : 0;
    const double accelerated = Archive ? Archive->AcceleratedUpgrade : 0;
    const double remain = start - _context.Sim->Now() + NextLevelInfoUpgradeTimeBuffValue() - accelerated;
    return static_cast<float>(std::max(remain, 0.0));
}

// Counts accelerated time as elapsed: in the example above, (300 + 600) / 2700 is one third. A
// zone that is not upgrading reports 1.
float DevZoneModel::GetUpgradeProgress() const {
    if (!NextLevelInfo || !IsUpgrading())
        return 1;
    const int time = NextLevelInfoUpgradeTimeBuffValue();
    // A buff of 100 brings the time down to 0, which must not reach the division below.
    if (time <= 0)
        return 1; // nothing left to wait for
    const double start = Archive ? Archive->LastStartUpgradeTimeStamp : 0;
    const double accelerated = Archive ? Archive->AcceleratedUpgrade : 0;
    return static_cast<float>(std::clamp((accelerated + (_context.Sim->Now() - start)) / time, 0.0, 1.0));
}

int DevZoneModel::MaxUpgradeAccelerateTimesLimit() const {
    return _context.Settings.DevZoneUpgradeAccelerateTimesLimit;
}
int DevZoneModel::NearestUpgradeAcceleratedTimes() const {
    return Archive ? Archive->NearestUpgradingStateAcceleratedCount : 0;
}
int DevZoneModel::UpgradeAccelerateTimesRemain() const {
    return std::max(MaxUpgradeAccelerateTimesLimit() - NearestUpgradeAcceleratedTimes(), 0);
}
// With no archive the elapsed time is taken as 0, so the full cooldown is reported.
double DevZoneModel::UpgradeAccelerateCoolDownRemain() const {
    const double elapsed = Archive ? _context.Sim->Now() - Archive->LastUpgradeAccelerateTimeStamp : 0;
    const double remain = _context.Settings.DevZoneUpgradeAccelerateCd - elapsed;
    return remain > 0 ? remain : 0;
}

// --- Checks.

bool DevZoneModel::CheckUpgradeCost(std::vector<GameCurrencyNum> *outFailedList) const {
    // Tested before debug mode, so a zone at its top level fails the check even there.
    if (!NextLevelInfo)
        return false;
    if (_context.Sim->DebugUpgradeMode())
        return true;
    return GameCurrencyUtility::Check(NextLevelInfo->UpgradeCost, outFailedList);
}

bool DevZoneModel::CheckUpgradeConsume(std::vector<ConsumePair> *outFailedList) const {
    if (!NextLevelInfo)
        return false;
    if (_context.Sim->DebugUpgradeMode())
        return true;
    // Building a zone also powers the facilities that come built with it.
    int extraPower = 0;
    // Only the step from unbuilt to level 1 adds this; facilities without a default consumption
    // count as 0.
    if (_level == 0)
        for (const FacilityModel *facility : FacilityModelList)
            extraPower += facility->DefaultPowerConsume().value_or(0);
    // Both lists are passed so the check can weigh the next level against what the current one
    // already consumes; at level 0 there may be no current list.
    return ConsumeUtility::Check(CurrentLevelInfo ? &CurrentLevelInfo->ConsumeList : nullptr,
                                 NextLevelInfo->ConsumeList, outFailedList, extraPower);
}

// --- Fame ceiling.

namespace {
// Reads the last level row alone and takes its first player level buff, so the result is the value
// at the top level and not a sum over levels. The type id is compared before the cast, which
// relies on it.
template <class Rows> int LastLevelFame(const Rows &levelData) {
    if (levelData.empty() || !levelData.back())
        return 0;
    for (const auto &bean : levelData.back()->BuffList)
        if (bean && bean->GetTypeId() == BuffInfo_PlayerLevel::kTypeId)
            return static_cast<const BuffInfo_PlayerLevel &>(*bean).Value;
    return 0;
}
} // namespace

int DevZoneModel::GetPlayerLevelBuffValue(const FacilityUpgradeInfo &upgradeInfo) {
    return LastLevelFame(upgradeInfo.LevelData);
}
int DevZoneModel::GetPlayerLevelBuffValue(const DevZoneUpgradeInfo &upgradeInfo) {
    return LastLevelFame(upgradeInfo.LevelData);
}

// Adds the hundredths first and divides once. Values of 150 and 250 give 400 / 100 = 4, while
// dividing each would give 1 + 2 = 3.
int DevZoneModel::CalcMaxTotalPlayerLevel() const {
    int sum = GetPlayerLevelBuffValue(UpgradeInfo);
    for (const FacilityModel *facility : FacilityModelList)
        sum += GetPlayerLevelBuffValue(facility->UpgradeInfo);
    return sum / 100;
}

// A negative cache value means not yet calculated. AddFacility does not reset it, so add the
// facilities before the first call.
int DevZoneModel::GetMaxTotalPlayerLevel() {
    if (_cachedMaxTotalPlayerLevel < 0)
        _cachedMaxTotalPlayerLevel = CalcMaxTotalPlayerLevel();
    return _cachedMaxTotalPlayerLevel;
}

// --- Zone page lines.

EntireZonePropertyDisplayData DevZoneModel::GetEntireZonePropertyDisplayData(DevZoneUiPropertyType propertyType) const {
    const int index = static_cast<int>(propertyType);
    // CashBuff is taken as the last property type. An enumerator added after it would throw here
    // until this bound is moved.
    if (index < 0 || index > static_cast<int>(DevZoneUiPropertyType::CashBuff))
        throw std::out_of_range("propertyType");
    EntireZonePropertyDisplayData data;
    const auto &map = DevZoneUIConfig::Current().DevZonePagePropertyUI;
    // A type without an entry in the UI table keeps the default name and icon but still gets its
    // value.
    if (auto it = map.find(propertyType); it != map.end()) {
        data.PropertyName = Nerith::Framework::UiUtility::GetText(it->second.nameIdt);
        data.PropertyIcon = it->second.Icon();
    }
    auto N = [](double v) { return FormatUtility::FormatNumber(v, true, false).value_or(""); };
    double value = 0;
    switch (propertyType) {
    case DevZoneUiPropertyType::Tip:
        value = TotalIncomeWithBuff;
        break;
    case DevZoneUiPropertyType::Power:
    case DevZoneUiPropertyType::PowerGeneration:
        value = TotalPowerGeneration;
        break;
    case DevZoneUiPropertyType::Grade:
        value = TotalGrade;
        break;
    case DevZoneUiPropertyType::Impress:
        value = TotalImpress;
        break;
    case DevZoneUiPropertyType::Fame:
        // Shows the part below one whole point: a fame total of 230 appears as 30%.
        value = TotalFameValuePercentagePart;
        break;
    case DevZoneUiPropertyType::ReducedRepairTime:
        value = TotalRepairTimeReduce;
        break;
    case DevZoneUiPropertyType::ContractGainPerSecond:
        // The displayed figure is the reciprocal of the summed speed, so 0.25 gives 4. A sum of
        // zero or less shows 0 instead of dividing.
        value = TotalContractProductionSpeed > 0 ? 1.0 / TotalContractProductionSpeed : 0.0;
        break;
    case DevZoneUiPropertyType::ContractCapacity:
        value = TotalContractCapacity;
        break;
    case DevZoneUiPropertyType::TenantExpBuff:
        value = TotalTenantExp;
        break;
    case DevZoneUiPropertyType::CashBuff:
        value = TotalCashBuff;
        break;
    }
    data.PropertyCurrentValue = static_cast<float>(value);
    if (propertyType == DevZoneUiPropertyType::Tip)
        data.PropertyCurrentValueStr =
            N(value) + "/<size=26>" + std::to_string(_context.Sim->GetCurrentRealTimeCd()) + "s";
    else if (propertyType == DevZoneUiPropertyType::Fame)
        data.PropertyCurrentValueStr = N(value) + "%";
    else
        data.PropertyCurrentValueStr = N(value);
    return data;
}

// --- Zone kinds.

bool DevZoneModel::IsRoomType(DevZoneType t) {
    switch (t) {
    case DevZoneType::SimpleRoom:
    case DevZoneType::LuxuryRoom:
    case DevZoneType::Level2RoomA:
    case DevZoneType::Level3RoomA:
    case DevZoneType::Level3RoomB:
    case DevZoneType::Level3RoomC:
    case DevZoneType::Level3RoomIAP:
    case DevZoneType::Level4Masstige:
    case DevZoneType::Level4Luxury:
    case DevZoneType::Level4RoomA:
    case DevZoneType::Level4RoomB:
    case DevZoneType::Level4RoomC:
        return true;
    default:
        return false;
    }
}
bool DevZoneModel::IsPublicType(DevZoneType t) {
    return t == DevZoneType::LaundryRoom || t == DevZoneType::Gym || t == DevZoneType::Lounge;
}
bool DevZoneModel::IsManagerType(DevZoneType t) {
    switch (t) {
    case DevZoneType::PropertyOffice:
    case DevZoneType::ManagerOffice:
    case DevZoneType::PowerRoom:
    case DevZoneType::ClerksRoom:
    case DevZoneType::CleanRoom:
    case DevZoneType::SecurityRoom:
        return true;
    default:
        return false;
    }
}
// Covers the shops that raise cash and those that raise tenant experience; the two groups share no
// type.
bool DevZoneModel::isSpecialType(DevZoneType t) {
    return IsSpecialCashBuff(t) || IsSpecialTenantExpBuff(t);
}
bool DevZoneModel::IsSpecialCashBuff(DevZoneType t) {
    return t == DevZoneType::Level1Shop || t == DevZoneType::Level2Market || t == DevZoneType::Level2Hotdog;
}
bool DevZoneModel::IsSpecialTenantExpBuff(DevZoneType t) {
    return t == DevZoneType::Level1Market || t == DevZoneType::Level2Coffee;
}
bool DevZoneModel::IsClerkRoom(DevZoneType t) {
    return t == DevZoneType::ClerksRoom;
}
bool DevZoneModel::IsRoomType() const {
    return IsRoomType(Info.Type);
}
bool DevZoneModel::IsPublicType() const {
    return IsPublicType(Info.Type);
}
bool DevZoneModel::IsManagerType() const {
    return IsManagerType(Info.Type);
}
bool DevZoneModel::isSpecialType() const {
    return isSpecialType(Info.Type);
}
bool DevZoneModel::IsSpecialCashBuff() const {
    return IsSpecialCashBuff(Info.Type);
}
bool DevZoneModel::IsSpecialTenantExpBuff() const {
    return IsSpecialTenantExpBuff(Info.Type);
}
bool DevZoneModel::IsClerkRoom() const {
    return IsClerkRoom(Info.Type);
}

// --- Tenant and pet.

bool DevZoneModel::CheckSignTenantIsValid() const {
    if (!Archive || !_context.Tenants)
        return false;
    const SimTenantView *tenant = _context.Tenants->GetTenantModelById(Archive->SignTenantId);
    return tenant && tenant->IsSignedDevZone();
}

bool DevZoneModel::IsSignTalent() const {
    return Archive && Archive->SignTenantId > 0 && CheckSignTenantIsValid();
}

// False also when there is no tenant, so a false result does not prove a running lease.
bool DevZoneModel::IsTalentLeaseExpired() const {
    if (!IsRoomType() || !IsSignTalent() || !TenantModel)
        return false;
    return TenantModel->LeaseExpired();
}

// The tenant is set and the protest data cleared before the evaluation, which reads TenantModel to
// work out the rent.
void DevZoneModel::SignTenant(SimTenantView *tenant) {
    TenantModel = tenant;
    if (Archive)
        Archive->NoPetProtestHappend = false;
    ResetProtestTimeCount();
    EvaluateSelfProperties();
}

// The evaluation then finds no tenant model and brings the room's income to zero.
void DevZoneModel::UnSignTenant() {
    TenantModel = nullptr;
    EvaluateSelfProperties();
}

// Each call grants one point of mood experience, and any trouble or an expired lease suspends it.
void DevZoneModel::UpdateTenantExp() {
    if (IsRoomType() && IsSignTalent() && CurrentTroubleType == TroubleType::NoTrouble && TenantModel &&
        !TenantModel->LeaseExpired())
        TenantModel->ApplyTenantMoodExp(1);
}

// Compared by address: setting the same pet object again does not re-evaluate, even if its buff
// values have changed.
void DevZoneModel::SetPet(const SimPetView *pet) {
    if (pet == PetModel)
        return;
    PetModel = pet;
    EvaluateSelfProperties();
}

// Turns a percentage into a factor: an income buff of 25 gives 1.25, and no pet gives 1, which
// leaves the income unchanged.
double DevZoneModel::PetIncomeBuff() const {
    return PetModel ? 1 + PetModel->IncomeBuff() / 100.0 : 1;
}
double DevZoneModel::PetLikabilityBuff() const {
    return PetModel ? 1 + PetModel->LikabilityBuff() / 100.0 : 1;
}

// --- Room status and garbage art.

GarbageSubType DevZoneModel::CurGarbageSubType() const {
    return _context.Sim->GetRoomGarbageState(Info.Id);
}

// The first match wins, so the order is the priority. In a room, a requirement protest hides
// maintenance, maintenance hides cleaning, and both hide the trouble that caused them; tenant
// statuses appear when none of these applies.
DevZoneRoomStatus DevZoneModel::GetCurrentTalentRoomState() const {
    if (!IsBuilt())
        return DevZoneRoomStatus::None;
    if (IsRoomType()) {
        if (CurrentTroubleType == TroubleType::TenantReqProtest)
            return DevZoneRoomStatus::RoomReqMoodProtest;
        if (IsTroubleMaintains)
            return DevZoneRoomStatus::PowerOutageMaintain;
        if (IsGarbageCleaning)
            return DevZoneRoomStatus::GarbageCleaning;
        switch (CurrentTroubleType) {
        case TroubleType::PowerOutage:
            return DevZoneRoomStatus::PowerOutage;
        case TroubleType::Garbage:
            return CurGarbageSubType() == GarbageSubType::GarbageStinking ? DevZoneRoomStatus::GarbageSmell
                                                                          : DevZoneRoomStatus::Garbage;
        case TroubleType::PetSick:
            return DevZoneRoomStatus::PetSick;
        case TroubleType::NoPetProtest:
            return DevZoneRoomStatus::NoPetProtest;
        default:
            break;
        }
        if (!Archive || Archive->SignTenantId < 1 || !CheckSignTenantIsValid())
            return DevZoneRoomStatus::NoTenant;
        // The contract is valid but the tenant model has not been set, so the lease is taken as
        // running.
        if (!TenantModel)
            return DevZoneRoomStatus::LeaseNotExpired;
        if (TenantModel->HaveNewStoryUnlock())
            return DevZoneRoomStatus::HaveNewStory;
        if (TenantModel->IsCanLevelUp())
            return DevZoneRoomStatus::TenantCanUpgrade;
        return TenantModel->LeaseExpired() ? DevZoneRoomStatus::LeaseExpired : DevZoneRoomStatus::LeaseNotExpired;
    }
    if (IsTroubleMaintains)
        return DevZoneRoomStatus::PowerOutageMaintain;
    if (CurrentTroubleType == TroubleType::PowerOutage)
        return DevZoneRoomStatus::PowerOutage;
    // The power room reports a shortage once the surplus is at or below the configured level; a
    // surplus equal to that level already counts as short.
    if (Info.Type == DevZoneType::PowerRoom)
        return _context.Sim->SurplusElectricityCache() > _context.Settings.NoPowerTIpsLevel
                   ? DevZoneRoomStatus::None
                   : DevZoneRoomStatus::PowerNotReached;
    return DevZoneRoomStatus::None;
}

// Meant to be called repeatedly: it compares with the last status and does nothing while that is
// unchanged. The new status is stored first, so the controller and listeners find it in place.
void DevZoneModel::TickTalentRoomState() {
    const DevZoneRoomStatus status = GetCurrentTalentRoomState();
    if (status == CurDevZoneRoomStatus)
        return;
    CurDevZoneRoomStatus = status;
    if (RefController)
        RefController->RefreshTenantStateArt(status);
    Publish(DevZoneStatusChanged{});
}

// Follows the sim's garbage state and not CurrentTroubleType, so the art does not depend on which
// trouble the zone currently reports.
ArtGarbageType DevZoneModel::GetCurrentArtGarbageState() const {
    if (!IsBuilt() || !IsRoomType())
        return ArtGarbageType::NoGarbage;
    switch (CurGarbageSubType()) {
    case GarbageSubType::GarbageGeneration:
        return ArtGarbageType::GarbageGeneration;
    case GarbageSubType::GarbageStinking:
        return ArtGarbageType::GarbageStinking;
    default:
        return ArtGarbageType::NoGarbage;
    }
}

void DevZoneModel::TickRoomGarbageState() {
    const ArtGarbageType type = GetCurrentArtGarbageState();
    if (type == CurArtGarbageType)
        return;
    CurArtGarbageType = type;
    // Without a controller the new type is still remembered, so the art is not refreshed later for
    // this same change.
    if (RefController)
        RefController->RefreshGarbageArt(type);
}

// --- Sign requirements.

void DevZoneModel::BuildUpDevZoneSignReqModel() {
    std::vector<DevZoneSignRequireModel> models;
    for (const auto &requirement : Info.MiniSignFacilityReq) {
        if (!requirement)
            continue;
        const bool present =
            std::any_of(FacilityModelList.begin(), FacilityModelList.end(),
                        [&](const FacilityModel *f) { return f->FacilityCategory() == requirement->Type; });
        // Made also when missing, so the table error is logged.
        DevZoneSignRequireModel model(*this, *requirement);
        if (present)
            models.push_back(model);
    }
    // Replaces the whole list at once, which invalidates references handed out earlier by
    // GetDevZoneSignRequireModels.
    _devZoneSignRequireModels = std::move(models);
}

// A list shorter than the requirement table counts as incomplete and is built again on each call.
// With three requirements and two matching facilities it is rebuilt until the third facility is
// added.
const std::vector<DevZoneSignRequireModel> &DevZoneModel::GetDevZoneSignRequireModels() {
    if (!_devZoneSignRequireModels || _devZoneSignRequireModels->size() < Info.MiniSignFacilityReq.size())
        BuildUpDevZoneSignReqModel();
    return *_devZoneSignRequireModels;
}

} // namespace AppLogic
