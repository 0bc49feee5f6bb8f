/*
 * Declares the models that sit between config rows, saved records and scene objects. Zones and
 * facilities share the HomeSimObj interface and cache values derived from their level. A zone
 * lists its facilities, and a facility points back to its zone, whose level helps decide whether
 * the facility counts as built. The links to rows, other models and scene controllers are plain
 * pointers that these classes don't delete, so the targets must stay alive while a model uses
 * them.
 */
#pragma once
// The home's runtime models: zones and facilities (levels, the next level's entry, its cost and conditions,
// wealth rewards), cars and car shops. Each keeps a copy of its saved record; the manager's maps hold the truth.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "record/HomeRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppLogic {

class HomeManager;
class HomeDevZone;
class HomeFacility;
class HomeFacilityModel;

// HomeDevZone passes these values on as plain ints to the updateState art hook, so renumbering
// them changes what that hook receives.
enum class HomeDevZoneState { Unbuilt = 1, Operational = 3 };

class HomeSimObj {
public:
    using ConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;
    using CostList = std::vector<cfg::Hearthold::GameCurrencyNum>;
    virtual ~HomeSimObj() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::int32_t Level() const = 0;
    // Sets the bare number and refreshes nothing derived from it.
    virtual void Level(std::int32_t level) = 0;
    virtual std::int32_t MaxLevel() const = 0;
    // A level above the maximum also counts as max, which keeps the next-level lookup from reading
    // past the table.
    virtual bool IsMaxLevel() const { return Level() >= MaxLevel(); }
    virtual std::string NameIdt() const = 0;
};

// The wealth reward of a level: the first wealth buff's value; none keeps the given value.
std::int32_t HomeWealthReward(const cfg::Hearthold::HomeDevZoneLevelInfo *info, std::int32_t otherwise);
std::int32_t HomeWealthReward(const cfg::Hearthold::HomeFacilityLevelInfo *info, std::int32_t otherwise);

class HomeDevZoneModel final : public HomeSimObj {
public:
    using Record = Nerith::Framework::RecordHelper::HomeDevZoneRecord;
    HomeDevZoneModel(HomeManager &home, const cfg::Hearthold::HomeDevZoneInfo &info,
                     const cfg::Hearthold::HomeDevZoneUpgradeInfo &upgradeInfo, const Record *record = nullptr);

    std::int32_t Id() const override { return _id; }
    std::int32_t Level() const override { return _level; }
    // Temporary unless the record changes as well: UpdateModel_LevelChange takes the level from
    // Record_ again and overwrites this one.
    void Level(std::int32_t level) override { _level = level; }
    std::int32_t MaxLevel() const override { return _maxLevel; }
    std::string NameIdt() const override;
    std::string DescIdt() const;

    const cfg::Hearthold::HomeDevZoneInfo *Info;
    const cfg::Hearthold::HomeDevZoneUpgradeInfo *UpgradeInfo;
    // Follows _level only when UpdateState runs, so it can lag behind after a bare Level(n).
    HomeDevZoneState CurrentState = HomeDevZoneState::Unbuilt;
    bool DebugFoldoutState = false;
    // Points into the level table of UpgradeInfo, which owns the entry. It is null for a zone that
    // has had no level yet.
    const cfg::Hearthold::HomeDevZoneLevelInfo *CurrentLevelInfo = nullptr;
    const cfg::Hearthold::HomeDevZoneLevelInfo *NextLevelInfo = nullptr;
    std::int32_t CurrentLevelReward = 0;
    std::int32_t NextLevelReward = 0;
    // The result of the last check, not a live answer. Conditions can change without a level
    // change here, so run CheckAndUpdateNextLvUnlockCondition again before relying on it.
    bool MeetNextLevelUnlockCondition = false;
    // Null until the scene object is attached through SetDevZoneControllerRef.
    HomeDevZone *RefController = nullptr;
    Record Record_{};
    // Kept in the order of the AddFacilityModel calls, with no test for duplicates. The order
    // matters: selecting a garage zone in the scene picks the front entry.
    std::vector<HomeFacilityModel *> FacilityModels;

    bool IsBuilt() const { return _level > 0; }
    // Needs both the level and the derived state. After Level(1) on an unbuilt zone this stays
    // false until UpdateState, while IsBuilt is true at once.
    bool IsOperational() const { return _level >= 1 && CurrentState == HomeDevZoneState::Operational; }
    bool IsGarage() const;
    std::string CurrentIconPath() const;
    std::string NextIconPath() const;
    std::int64_t GetNextLevelCost() const;

    void UpdateModel_LevelChange();
    void UpdateLevelInfo();
    void UpdateState() { CurrentState = _level < 1 ? HomeDevZoneState::Unbuilt : HomeDevZoneState::Operational; }
    void UpdateArchiveRef();
    bool CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList = nullptr);
    bool CheckUpgradeCost(CostList *outFailedList = nullptr) const;
    void AddFacilityModel(HomeFacilityModel *model) { FacilityModels.push_back(model); }
    void SetDevZoneControllerRef(HomeDevZone *c) { RefController = c; }

private:
    HomeManager &_home;
    std::int32_t _id = 0, _level = 0, _maxLevel = 0;
};

class HomeFacilityModel final : public HomeSimObj {
public:
    using Record = Nerith::Framework::RecordHelper::HomeFacilityRecord;
    HomeFacilityModel(HomeManager &home, const cfg::Hearthold::HomeFacilityInfo &info,
                      const cfg::Hearthold::HomeFacilityUpgradeInfo &upgradeInfo, HomeDevZoneModel *owner,
                      const Record *record = nullptr);

    std::int32_t Id() const override { return _id; }
    std::int32_t Level() const override { return _level; }
    void Level(std::int32_t level) override { _level = level; }
    std::int32_t MaxLevel() const override { return _maxLevel; }
    std::string NameIdt() const override;

    const cfg::Hearthold::HomeFacilityInfo *Info;
    const cfg::Hearthold::HomeFacilityUpgradeInfo *UpgradeInfo;
    bool DebugFoldoutState = false;
    const cfg::Hearthold::HomeFacilityLevelInfo *CurrentLevelInfo = nullptr;
    const cfg::Hearthold::HomeFacilityLevelInfo *NextLevelInfo = nullptr;
    std::int32_t NextLevelReward = 0;
    bool MeetNextLevelUnlockCondition = false;
    // May be null, in which case the facility never counts as built.
    HomeDevZoneModel *OwnerDevZoneModel;
    HomeFacility *RefController = nullptr;
    Record Record_{};

    // The zone must be built too: a facility with a default level of 1 in a zone at level 0 is not
    // built.
    bool IsBuilt() const { return _level >= 1 && OwnerDevZoneModel && OwnerDevZoneModel->Level() > 0; }
    bool IsParkType() const;

    void UpdateModel_LevelChange();
    void UpdateLevelInfo();
    void UpdateArchiveRef();
    bool CheckAndUpdateNextLvUnlockCondition(ConditionList *outFailedList = nullptr);
    bool CheckUpgradeCost(CostList *outFailedList = nullptr) const;
    void SetFacilityControllerRef(HomeFacility *c) { RefController = c; }

private:
    HomeManager &_home;
    std::int32_t _id = 0, _level = 0, _maxLevel = 0;
};

class HomeCarModel {
public:
    using Record = Nerith::Framework::RecordHelper::HomeCarRecord;
    // For a car with no saved record; Record_ then keeps its default values.
    explicit HomeCarModel(const cfg::Hearthold::HomeCarData &info) : Info(&info) {}
    HomeCarModel(const cfg::Hearthold::HomeCarData &info, const Record &record) : Info(&info), Record_(record) {}

    const cfg::Hearthold::HomeCarData *Info;
    Record Record_{};

    std::int32_t Id() const;
    std::int32_t ShopId() const;
    cfg::Hearthold::HomeCarQualityType Quality() const;
    bool HasBuy() const { return Record_.HasBuy; }
    std::int32_t ParkFacility() const { return Record_.ParkFacility; }
    bool IsNew() const { return Record_.IsNew; }
};

class HomeCarShopModel {
public:
    using Record = Nerith::Framework::RecordHelper::HomeCarShopRecord;
    using ConditionList = HomeSimObj::ConditionList;
    HomeCarShopModel(HomeManager &home, const cfg::Hearthold::HomeCarShopData &info, const Record *record = nullptr);

    const cfg::Hearthold::HomeCarShopData *Info;
    // Starts from the record and is raised by CheckAndUpdateUnlockCondition. The change stays in
    // this model and is not written to a record here.
    bool Unlock = false;
    bool DebugFoldoutState = false;
    // Not filled by the constructor; the pointers are borrowed, so the cars must outlive their use
    // here.
    std::vector<HomeCarModel *> CarModels;

    std::int32_t ShopId() const;
    bool CheckAndUpdateUnlockCondition(ConditionList *outFailedList = nullptr);

private:
    HomeManager &_home;
};

} // namespace AppLogic
