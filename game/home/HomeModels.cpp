/*
 * Turns config rows and saved records into the current state of zones, facilities and car shops. A
 * zone or facility takes its level from its record, or from a config default when nothing is
 * saved, and uses it to pick the current and next entries of its level table. Conditions and costs
 * are then tested against the next entry through home.N(). The results are cached, so a changed
 * record shows only after UpdateArchiveRef and then UpdateModel_LevelChange, in that order. Car
 * shops keep just an unlock flag, tested until it turns true.
 */
#include "game/home/HomeModels.h"

#include "cfg/rows/BuffInfo_WealthValue.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeDevZoneUpgradeInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "cfg/rows/HomeFacilityLevelInfo.h"
#include "cfg/rows/HomeFacilityUpgradeInfo.h"
#include "game/home/HomeManager.h"

namespace AppLogic {

using cfg::Hearthold::HomeDevZoneType;

namespace {

// The cast picks out the wealth buffs and skips other kinds. Only the first match counts: wealth
// buffs of 50 and 80, in that order, give 50 and not 130.
template <class Buffs> std::int32_t firstWealth(const Buffs &buffs, std::int32_t otherwise) {
    for (const auto &b : buffs)
        if (auto *w = dynamic_cast<const cfg::Hearthold::BuffInfo_WealthValue *>(b.get()))
            return w->Value;
    return otherwise;
}

// Checks a level entry's costs: every entry is tested, each unaffordable one listed.
template <class Info> bool checkCost(const HomeManager &home, const Info *next, HomeSimObj::CostList *out) {
    // With no next entry, as at the last level, the answer is false. This test stands before the
    // debug switch, so debug mode can't upgrade past the end of the table either.
    if (!next)
        return false;
    if (home.DebugUpgradeMode)
        return true;
    bool ok = true;
    for (const auto &c : next->UpgradeCost)
        if (!home.N().CanPay(c)) {
            ok = false;
            if (out)
                out->push_back(c);
        }
    return ok;
}

// Neither early return writes to the list, so false with nothing listed can simply mean that there
// is no next level.
template <class Info>
bool checkNext(const HomeManager &home, const Info *next, HomeSimObj::ConditionList *out) {
    if (!next)
        return false;
    if (home.DebugUpgradeMode)
        return true;
    const HomeSimObj::ConditionList list(next->UnlockConditions.begin(), next->UnlockConditions.end());
    return home.N().CheckConditions(list, out);
}

} // namespace

// A null entry and an entry without a wealth buff both give the fallback, so callers can pass a
// missing level.
std::int32_t HomeWealthReward(const cfg::Hearthold::HomeDevZoneLevelInfo *info, std::int32_t otherwise) {
    return info ? firstWealth(info->BuffList, otherwise) : otherwise;
}
std::int32_t HomeWealthReward(const cfg::Hearthold::HomeFacilityLevelInfo *info, std::int32_t otherwise) {
    return info ? firstWealth(info->BuffList, otherwise) : otherwise;
}

// --- Zones.

HomeDevZoneModel::HomeDevZoneModel(HomeManager &home, const cfg::Hearthold::HomeDevZoneInfo &info,
                                   const cfg::Hearthold::HomeDevZoneUpgradeInfo &upgradeInfo, const Record *record)
    : Info(&info), UpgradeInfo(&upgradeInfo), _home(home), _id(info.Id),
      _maxLevel(static_cast<std::int32_t>(upgradeInfo.LevelData.size())) {
    // A missing record becomes one with level -1, which the level update reads as nothing saved.
    // _maxLevel is already set in the initialiser list because that update compares against it.
    Record_ = record ? *record : Record{info.Id, -1};
    UpdateModel_LevelChange();
}

std::string HomeDevZoneModel::NameIdt() const {
    return std::string(Info->IdtName);
}
std::string HomeDevZoneModel::DescIdt() const {
    return std::string(Info->IdtDescription);
}
// Relies on the order of HomeDevZoneType: a type whose value lies above SwimmingPool counts as a
// garage, so a new type added after it becomes one too.
bool HomeDevZoneModel::IsGarage() const {
    return static_cast<int>(Info->Type) > static_cast<int>(HomeDevZoneType::SwimmingPool);
}
std::string HomeDevZoneModel::CurrentIconPath() const {
    return CurrentLevelInfo ? std::string(CurrentLevelInfo->IconPath) : std::string();
}
std::string HomeDevZoneModel::NextIconPath() const {
    return NextLevelInfo ? std::string(NextLevelInfo->IconPath) : std::string();
}
// Reads the first cost entry only, while CheckUpgradeCost tests them all. 0 stands for both no
// next level and no listed cost.
std::int64_t HomeDevZoneModel::GetNextLevelCost() const {
    if (!NextLevelInfo || NextLevelInfo->UpgradeCost.empty())
        return 0;
    return NextLevelInfo->UpgradeCost.begin()->Num;
}

void HomeDevZoneModel::UpdateModel_LevelChange() {
    // A saved level of 0 or -1 counts as unsaved: the zone then starts at 1 if InitBuilt is set,
    // otherwise at 0. A saved 3 stays 3.
    _level = Record_.Level >= 1 ? Record_.Level : (Info->InitBuilt ? 1 : 0);
    // Comes before the condition check, which reads the NextLevelInfo chosen here.
    UpdateLevelInfo();
    CheckAndUpdateNextLvUnlockCondition();
    UpdateState();
}

// Level n uses entry n-1, and its next level is entry n. With three entries, level 1 takes entries
// 0 and 1, level 0 has only entry 0 as its next, and level 3 has no next.
void HomeDevZoneModel::UpdateLevelInfo() {
    const auto &levels = UpgradeInfo->LevelData;
    if (_level >= 1 && _level <= static_cast<std::int32_t>(levels.size())) {
        CurrentLevelInfo = levels[static_cast<std::size_t>(_level - 1)].get();
        // A level without a wealth buff pays nothing rather than the previous level's reward.
        CurrentLevelReward = HomeWealthReward(CurrentLevelInfo, 0);
    }
    // The max-level test keeps the index inside the table. An empty table gives a max level of 0,
    // so level 0 is already the maximum and nothing is indexed.
    NextLevelInfo = IsMaxLevel() || _level < 0 ? nullptr : levels[static_cast<std::size_t>(_level)].get();
    if (NextLevelInfo)
        NextLevelReward = HomeWealthReward(NextLevelInfo, 0);
}

// Replaces the record copy only; level, entries and conditions stay as they were until
// UpdateModel_LevelChange.
void HomeDevZoneModel::UpdateArchiveRef() {
    Record_ = _home.GetDevZoneArchive(_id);
}

bool HomeDevZoneModel::CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) {
    MeetNextLevelUnlockCondition = checkNext(_home, NextLevelInfo, outFailedList);
    return MeetNextLevelUnlockCondition;
}

bool HomeDevZoneModel::CheckUpgradeCost(CostList *outFailedList) const {
    return checkCost(_home, NextLevelInfo, outFailedList);
}

// --- Facilities.

HomeFacilityModel::HomeFacilityModel(HomeManager &home, const cfg::Hearthold::HomeFacilityInfo &info,
                                     const cfg::Hearthold::HomeFacilityUpgradeInfo &upgradeInfo,
                                     HomeDevZoneModel *owner, const Record *record)
    : Info(&info), UpgradeInfo(&upgradeInfo), OwnerDevZoneModel(owner), _home(home), _id(info.Id),
      _maxLevel(static_cast<std::int32_t>(upgradeInfo.LevelData.size())) {
    Record_ = record ? *record : Record{info.Id, -1};
    UpdateModel_LevelChange();
}

std::string HomeFacilityModel::NameIdt() const {
    return std::string(Info->IdtName);
}
bool HomeFacilityModel::IsParkType() const {
    return Info->Type == cfg::Hearthold::HomeFacilityType::ParkingSpace;
}

// The fallback here is a level number from config rather than a built flag. No state is derived,
// since IsBuilt asks the owning zone directly.
void HomeFacilityModel::UpdateModel_LevelChange() {
    _level = Record_.Level >= 1 ? Record_.Level : Info->DefaultLevel;
    UpdateLevelInfo();
    CheckAndUpdateNextLvUnlockCondition();
}

void HomeFacilityModel::UpdateLevelInfo() {
    const auto &levels = UpgradeInfo->LevelData;
    if (_level >= 1 && _level <= static_cast<std::int32_t>(levels.size()))
        CurrentLevelInfo = levels[static_cast<std::size_t>(_level - 1)].get();
    NextLevelInfo = IsMaxLevel() || _level < 0 ? nullptr : levels[static_cast<std::size_t>(_level)].get();
    if (NextLevelInfo)
        NextLevelReward = HomeWealthReward(NextLevelInfo, 0);
}

void HomeFacilityModel::UpdateArchiveRef() {
    Record_ = _home.GetFacilityArchive(_id);
}

bool HomeFacilityModel::CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList) {
    MeetNextLevelUnlockCondition = checkNext(_home, NextLevelInfo, outFailedList);
    return MeetNextLevelUnlockCondition;
}

bool HomeFacilityModel::CheckUpgradeCost(CostList *outFailedList) const {
    return checkCost(_home, NextLevelInfo, outFailedList);
}

// --- Cars and shops.

std::int32_t HomeCarModel::Id() const {
    return Info->VehicleId;
}
std::int32_t HomeCarModel::ShopId() const {
    return Info->ShopId;
}
cfg::Hearthold::HomeCarQualityType HomeCarModel::Quality() const {
    return Info->Quality;
}

HomeCarShopModel::HomeCarShopModel(HomeManager &home, const cfg::Hearthold::HomeCarShopData &info,
                                   const Record *record)
    : Info(&info), Unlock(record && record->Unlock), _home(home) {
    // Tested at once, so a shop whose conditions already hold starts unlocked even without a
    // record.
    CheckAndUpdateUnlockCondition();
}

std::int32_t HomeCarShopModel::ShopId() const {
    return Info->ShopId;
}

bool HomeCarShopModel::CheckAndUpdateUnlockCondition(ConditionList *outFailedList) {
    // Unlocking is one-way: once true, the conditions are not tested again and the failed list is
    // left untouched.
    if (Unlock)
        return true;
    const ConditionList list(Info->UnlockCondition.begin(), Info->UnlockCondition.end());
    Unlock = _home.N().CheckConditions(list, outFailedList);
    return Unlock;
}

} // namespace AppLogic
