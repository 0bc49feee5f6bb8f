#pragma once
// What the account's checks ask of the features around it. Each feature answers its own part once it is
// built; until then the account's own stand-ins answer "no level, nothing met".
#include <optional>
#include <string>

namespace AppLogic {

// What an unlock condition is checked for; the sim's zone and facility models derive from it.
class ConditionTarget {
public:
    virtual ~ConditionTarget() = default;
    // How error lines name the target.
    virtual std::string ConditionTargetName() const = 0;
};

// The sim's answers: the level and country being played and the checks of its zones, facilities and power.
class SimManagerQueries {
public:
    virtual ~SimManagerQueries() = default;
    virtual int TargetLevelId() const = 0;
    virtual int TargetCountryId() const = 0;
    // A level runs (running, in the background or paused): level-scoped grants are dropped otherwise.
    virtual bool IsLevelValid() const = 0;
    // The zone is in the current country and has at least that level.
    virtual bool CheckCountryDevZoneLevel(int devZoneId, int level) const = 0;
    virtual bool CheckFacilityLevel(int facilityId, int level) const = 0;
    // The current level's power generation minus consumption, never below 0.
    virtual int SurplusElectricityCache() const = 0;
    // The level of the zone a target stands for: a dev zone's own, a facility's owning zone's; none for any
    // other target.
    virtual std::optional<int> SelfDevZoneLevel(const ConditionTarget &target) const = 0;
};

// The other features' answers to unlock conditions.
class ConditionQueries {
public:
    virtual ~ConditionQueries() = default;
    virtual bool CheckHomeDevZoneLevel(int devZoneId, int level) const = 0;
    virtual bool CheckHistoryMapId(int levelId) const = 0;
    // The apartment's current star level; none when it has no star-level model.
    virtual std::optional<int> ApartmentCurrStarLevel(int levelId) const = 0;
    virtual bool IsGuideCompleted(const std::string &guideId) const = 0;
    virtual int GetGoodsQuantityLeft(int goodsItemId) const = 0;
    virtual bool IsGoodsItemExpired(int goodsItemId) const = 0;
    virtual bool CheckTenantUnLock(int tenantId) const = 0;
    virtual bool IsFirstDayChallengeFinished() const = 0;
    virtual bool CheckIsZevedizAdozFinished() const = 0;
};

} // namespace AppLogic
