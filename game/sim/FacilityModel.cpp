/*
 * Works out a facility's level from its save entry or its table default, then derives everything
 * the UI and the upgrade checks read from that level. UpdateModel_LevelChange is the hub: it sets
 * the level, tells the owner zone, refreshes the level rows and names, re-tests the unlock
 * conditions and re-evaluates the properties. The cost and condition checks work on the
 * NextLevelInfo it leaves behind, so they follow the last refresh and not a save entry changed
 * since. Property hooks pass old and new values up to the zone.
 */
#include "game/sim/FacilityModel.h"

#include "cfg/TbFacilityTypeData.h"
#include "cfg/TbFacilityTypeDataConfig.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/FacilityTypeData.h"
#include "cfg/rows/FacilityTypeDataConfig.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "game/account/ConditionUtility.h"
#include "game/account/ConsumeUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/config/TableManager.h"
#include "game/sim/DevZoneModel.h"

#include <algorithm>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {
// Null when the table has no row for the type; except for FacilityCategory, the callers turn that
// into an empty result.
const FacilityTypeData *TypeRow(FacilityType type) {
    return cfg::TableManager::Tables().TbFacilityTypeData().GetOrDefault(type);
}
std::string IconPathPrefix() {
    return cfg::TableManager::Tables().TbFacilityTypeDataConfig().IconPathPrefix();
}
} // namespace

// The constructor runs a full level refresh, so the zone already gets level and property callbacks
// while the facility is being built. The zone's context must therefore be usable by then.
FacilityModel::FacilityModel(const FacilityInfo &facilityInfo, const FacilityUpgradeInfo &upgradeInfo,
                             DevZoneModel &ownerDevZoneModel, FacilityArchive *facilityArchive)
    : OwnerDevZoneModel(&ownerDevZoneModel), Info(facilityInfo), UpgradeInfo(upgradeInfo), Archive(facilityArchive) {
    // A diamond facility: every level, reduced as the tenants' buffs stand now, costs diamonds.
    _isSpecial = std::all_of(UpgradeInfo.LevelData.begin(), UpgradeInfo.LevelData.end(), [this](const auto &level) {
        // A level without a row counts as not costing diamonds, so one gap makes the facility
        // ordinary. The flag is set here once; later changes of the buffs do not move it.
        if (!level)
            return false;
        const auto cost = GetReducedUpgradeCost(*level);
        return std::any_of(cost.begin(), cost.end(),
                           [](const GameCurrencyNum &c) { return c.Type == GameCurrencyType::Diamond; });
    });
    // Comes last because it reads the rows, the owner and the archive bound above.
    UpdateModel_LevelChange();
}

std::string FacilityModel::ConditionTargetName() const {
    return "Facility " + std::to_string(Info.Id);
}
int FacilityModel::Id() const {
    return Info.Id;
}
int FacilityModel::SortOnUI() const {
    return Info.Sort;
}
// Levels count from 1 while the rows count from 0: level n sits at LevelData[n - 1], and level 0
// means not built.
int FacilityModel::MaxLevel() const {
    return static_cast<int>(UpgradeInfo.LevelData.size());
}
// A facility with a level still counts as unbuilt while its zone is not built.
bool FacilityModel::IsBuilt() const {
    return OwnerDevZoneModel && OwnerDevZoneModel->IsBuilt() && _level > 0;
}

// Call this after the archive's level or the archive pointer has changed. The order matters: the
// condition check reads the NextLevelInfo that UpdateLevelInfo sets, and the buff and consume
// lists come from the rows it picks.
void FacilityModel::UpdateModel_LevelChange() {
    const int old = _level;
    // A saved level above the table is cut to the last row: 7 saved with 5 rows gives 5. The
    // default level is taken as it stands.
    _level = Archive ? std::min(MaxLevel(), Archive->Level) : Info.DefaultLevel;
    // The zone hears of the change while _level is already new but CurrentLevelInfo and
    // NextLevelInfo still belong to the old level.
    OnLevelChanged(old, _level);
    UpdateLevelInfo();
    CheckAndUpdateNextLvUnlockCondition(nullptr);
    EvaluateSelfProperties();
    if (OwnerDevZoneModel) {
        OwnerDevZoneModel->TickTalentRoomState();
        OwnerDevZoneModel->TickRoomGarbageState();
    }
}

// Fetches the pointer again, for instance once the sim has made an archive for a facility that had
// none. The level itself stays as it was until UpdateModel_LevelChange runs.
void FacilityModel::UpdateArchiveRef() {
    if (OwnerDevZoneModel)
        Archive = OwnerDevZoneModel->Context().Sim->GetFacilityArchive(Info.Id);
}

// Two tables meet here: the upgrade rows hold price and conditions per level, the type row holds
// names and icons. With row Level values 1, 1, 2, facility levels 1 and 2 share the first type
// entry and level 3 takes the second.
void FacilityModel::UpdateLevelInfo() {
    const auto &rows = UpgradeInfo.LevelData;
    const int max = MaxLevel();
    const FacilityTypeData *type = TypeRow(Info.Type);
    // Leaves the three strings untouched when the type row or the entry is missing, so earlier
    // values stay.
    auto setNames = [&](int typeLevel, std::string &name, std::string &desc, std::string &icon) {
        if (!type || typeLevel < 1 || typeLevel > static_cast<int>(type->LevelData.size()))
            return;
        const auto &entry = type->LevelData[typeLevel - 1];
        if (!entry)
            return;
        name = entry->IdtName;
        desc = entry->IdtDescription;
        icon = IconPathPrefix() + entry->IconPath;
    };
    // Level 0 borrows the first row, so an unbuilt facility already shows the name and icon it
    // will have once built.
    if (!rows.empty()) {
        // A row's Level field picks the type-level entry, so several upgrade levels may share a name.
        const int currentIndex = _level == 0 ? 0 : _level - 1;
        if (currentIndex >= 0 && currentIndex < max && rows[currentIndex])
            setNames(rows[currentIndex]->Level, _levelNameIdt, _levelDescIdt, _levelIconPath);
        int nextTypeLevel = 0;
        // At level 2 of 5 this reads rows[2], the row of level 3, since the index of the next row
        // equals the current level.
        if (_level >= 0 && _level + 1 <= max && rows[_level]) {
            nextTypeLevel = rows[_level]->Level;
        } else {
            // With no next row, the "next" names fall back to the highest type level found in the
            // rows, so they still have something to show at the top level.
            for (const auto &row : rows)
                if (row)
                    nextTypeLevel = std::max(nextTypeLevel, row->Level);
        }
        setNames(nextTypeLevel, NextLevelNameIdt, NextLevelDescIdt, NextLevelIconPath);
    }
    // At the top level the next id stays at the current level.
    NextLevelId = _level + 1 <= max ? _level + 1 : _level;
    if (_level >= 1 && _level - 1 < max)
        CurrentLevelInfo = rows[_level - 1].get();
    // Null here is what the checks below take as "no further level": they then fail, and the cost
    // getters return nothing.
    NextLevelInfo = IsMaxLevel() || _level < 0 ? nullptr : rows[_level].get();
}

// --- Cost reduction.

int FacilityModel::GetUpgradeCostReduceBuffTotalValue() const {
    // Without an owner or a tenants view there is no reduction, so prices stay in full.
    if (!OwnerDevZoneModel || !OwnerDevZoneModel->Context().Tenants)
        return 0;
    const SimTenantsView &tenants = *OwnerDevZoneModel->Context().Tenants;
    // The buff for all buildings adds to the one for the zone's kind: 10 for all and 5 for rooms
    // gives 15 in a room.
    return tenants.GetTenantBuffValue(TenantBuffType::AllBuildingUpgradeCost) +
           tenants.GetTenantBuffValue(OwnerDevZoneModel->IsRoomType() ? TenantBuffType::RoomUpgradeCost
                                                                      : TenantBuffType::PublicRoomUpgradeCost);
}

// A total of 30 gives 0.7. The clamp keeps a total of 120 at 0 instead of a negative price, and a
// negative total at 1 instead of a surcharge.
float FacilityModel::GetUpgradeCostReduceBuff() const {
    return std::clamp((100.0f - static_cast<float>(GetUpgradeCostReduceBuffTotalValue())) / 100.0f, 0.0f, 1.0f);
}

std::vector<GameCurrencyNum> FacilityModel::GetReducedUpgradeCost(const FacilityLevelInfo &levelInfo) const {
    const float multiplier = GetUpgradeCostReduceBuff();
    std::vector<GameCurrencyNum> result;
    if (!(multiplier > 0))
        return result; // a reduction of 100 % or more: free
    for (const GameCurrencyNum &cost : levelInfo.UpgradeCost) {
        // Entries below 1 are dropped, so the result may be shorter than the row's list and must
        // not be matched to it by index.
        if (cost.Num < 1)
            continue;
        // The rounding lives in the row class, so a row holding one cost is built to reuse it.
        // Going one by one also shows which entry was rounded away, so that its currency can be
        // kept at 1.
        FacilityLevelInfo one;
        one.UpgradeCost = {cost};
        const auto reduced = one.GetUpgradeCostBuff(multiplier);
        // Rounding down never makes a price free.
        result.push_back(reduced.empty() ? GameCurrencyNum(cost.Type, 1) : reduced.front());
    }
    return result;
}

// Empty both at the top level and when the reduction makes the level free; a caller cannot tell
// the two apart from this result.
std::optional<GameCurrencyNum> FacilityModel::GetFirstUpgradeCost() const {
    if (!NextLevelInfo)
        return std::nullopt;
    const auto cost = GetReducedUpgradeCost(*NextLevelInfo);
    if (cost.empty())
        return std::nullopt;
    return cost.front();
}

// Takes the row's first entry as it stands, even one below 1 that GetReducedUpgradeCost would
// skip.
std::optional<GameCurrencyNum> FacilityModel::GetFirstUpgradeCostNoBuff() const {
    if (!NextLevelInfo || NextLevelInfo->UpgradeCost.empty())
        return std::nullopt;
    return NextLevelInfo->UpgradeCost.front();
}

// The missing next level is tested before the debug mode, so debug mode cannot push a facility
// past its last level. In debug mode the failed list is left as it was passed in.
bool FacilityModel::CheckUpgradeCost(std::vector<GameCurrencyNum> *outFailedList) const {
    if (!NextLevelInfo)
        return false;
    if (OwnerDevZoneModel->Context().Sim->DebugUpgradeMode())
        return true;
    return GameCurrencyUtility::Check(GetReducedUpgradeCost(*NextLevelInfo), outFailedList);
}

bool FacilityModel::CheckUpgradeConsume(std::vector<ConsumePair> *outFailedList) const {
    if (!NextLevelInfo)
        return false;
    if (OwnerDevZoneModel->Context().Sim->DebugUpgradeMode())
        return true;
    // The current level's list goes along for comparison, as null when there is no current row, as
    // before the first build.
    return ConsumeUtility::Check(CurrentLevelInfo ? &CurrentLevelInfo->ConsumeList : nullptr,
                                 NextLevelInfo->ConsumeList, outFailedList, 0);
}

// Stores the result as well as returning it, and CanUpgrade relies on the stored flag. Without a
// next level the flag becomes false.
bool FacilityModel::CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) {
    bool met = false;
    if (NextLevelInfo)
        met = OwnerDevZoneModel->Context().Sim->DebugUpgradeMode() ||
              ConditionUtility::Check(NextLevelInfo->UnlockConditions, this, outFailedList);
    SetMeetNextLevelUnlockCondition(met);
    return met;
}

// Consumption and cost are tested afresh, but the unlock conditions come from the flag of the last
// CheckAndUpdateNextLvUnlockCondition. Run that first when a condition may have changed.
bool FacilityModel::CanUpgrade() const {
    return !IsMaxLevel() && CheckUpgradeConsume(nullptr) && CheckUpgradeCost(nullptr) && MeetNextLevelUnlockCondition();
}

const SimObjectModel::BuffList *FacilityModel::CurrentLvBuffInfoList() const {
    return CurrentLevelInfo ? &CurrentLevelInfo->BuffList : nullptr;
}
const SimObjectModel::BuffList *FacilityModel::NextLvBuffInfoList() const {
    return NextLevelInfo ? &NextLevelInfo->BuffList : nullptr;
}
const SimObjectModel::ConsumeList *FacilityModel::CurrentLvConsumeInfoList() const {
    return CurrentLevelInfo ? &CurrentLevelInfo->ConsumeList : nullptr;
}
const SimObjectModel::ConsumeList *FacilityModel::NextLvConsumeInfoList() const {
    return NextLevelInfo ? &NextLevelInfo->ConsumeList : nullptr;
}

std::vector<SimObjectUiPropertyType> FacilityModel::GetSelfPropertyDisplayWhenSelected() const {
    const FacilityTypeData *type = TypeRow(Info.Type);
    return type ? type->SimobjectUiPropertyList : std::vector<SimObjectUiPropertyType>{};
}

// Goes through the upgrade row to the type entry as UpdateLevelInfo does, but for a level of the
// caller's choice and without touching the model. A gap on the way gives an empty string.
std::string FacilityModel::GetLevelNameIdt(int level) const {
    const FacilityTypeData *type = TypeRow(Info.Type);
    const auto &rows = UpgradeInfo.LevelData;
    if (!type || level < 1 || level > static_cast<int>(rows.size()) || !rows[level - 1])
        return "";
    const int typeLevel = rows[level - 1]->Level;
    if (typeLevel < 1 || typeLevel > static_cast<int>(type->LevelData.size()) || !type->LevelData[typeLevel - 1])
        return "";
    return type->LevelData[typeLevel - 1]->IdtName;
}

// Reads the row of the table's default level, not of the current one. Empty when the facility
// starts unbuilt or that row has no power entry.
std::optional<int> FacilityModel::DefaultPowerConsume() const {
    const int level = Info.DefaultLevel;
    if (level <= 0 || level > MaxLevel() || !UpgradeInfo.LevelData[level - 1])
        return std::nullopt;
    auto power = ConsumeUtility::Find<ConsumeInfo_Power>(UpgradeInfo.LevelData[level - 1]->ConsumeList,
                                                         ConsumeInfo_Power::kTypeId);
    if (!power)
        return std::nullopt;
    return power->Value;
}

AppLogic::FacilityCategory FacilityModel::FacilityCategory() const {
    const FacilityTypeData *type = TypeRow(Info.Type);
    // Throws where the other getters return something empty, because there is no category to fall
    // back on.
    if (!type)
        throw std::out_of_range("TbFacilityTypeData has no row for facility " + std::to_string(Info.Id));
    return type->FacilityCategory;
}

// --- Hooks: the zone keeps the totals.

void FacilityModel::OnLevelChanged(int o, int n) {
    // The constructor's refresh comes through here too, starting from an old value of 0.
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnLevelChanged(o, n);
}
void FacilityModel::OnPropertiesChanged_Tip(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_Tip(o, n);
}
void FacilityModel::OnPropertiesChanged_PowerGeneration(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_PowerGeneration(o, n);
}
void FacilityModel::OnPropertiesChanged_PowerConsumption(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_PowerConsumption(o, n);
}
void FacilityModel::OnPropertiesChanged_FameValue(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_FameValue(o, n);
}
void FacilityModel::OnPropertiesChanged_Grade(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_Grade(o, n);
}
void FacilityModel::OnPropertiesChanged_Impress(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_Impress(o, n);
}
void FacilityModel::OnPropertiesChanged_RepairTime(float o, float n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_RepairTime(o, n);
}
void FacilityModel::OnPropertiesChanged_ReducedRepairTime(float o, float n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_ReducedRepairTime(o, n);
}
void FacilityModel::OnPropertiesChanged_ContractCapacity(int o, int n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_ContractCapacity(o, n);
}
void FacilityModel::OnPropertiesChanged_ContractProductionSpeed(float o, float n) {
    if (OwnerDevZoneModel)
        OwnerDevZoneModel->OnPropertiesChanged_ContractProductionSpeed(o, n);
}

} // namespace AppLogic
