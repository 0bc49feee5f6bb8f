#pragma once
// What the tenants need of the features around them, each through one narrow interface: the sim's zones and
// facilities, the account and its conditions, and the smaller services (the tenant guide, pets, the boost
// factors, analytics, the hint toast). Until a neighbour is built its stand-in answers as an empty game.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppLogic {

class TenantModel;

// A facility of a zone as the requirements read it.
class ITenantFacility {
public:
    virtual ~ITenantFacility() = default;
    virtual std::int32_t Level() const = 0;
    virtual cfg::Hearthold::FacilityCategory Category() const = 0;   // its facility type's category
    virtual std::string IconPath() const = 0;
};

// A dev zone as the tenants read it.
class ITenantZone {
public:
    virtual ~ITenantZone() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::int32_t LevelId() const = 0;                      // the zone row's level id
    virtual cfg::Hearthold::DevZoneType Type() const = 0;
    virtual bool IsBuilt() const = 0;
    virtual bool IsSpecial() const = 0;
    virtual std::int32_t TotalFameValueIntegerPart() const = 0;
    virtual std::string NameIdt() const = 0;
    virtual std::string IconPath() const = 0;
    virtual std::vector<ITenantFacility*> FacilityModelList() const = 0;   // in the zone's order
    virtual TenantModel* SignedTenantModel() const = 0;                    // the zone's tenant, or null
    virtual bool IsInRoomReqProtestTrouble() const = 0;
    virtual void EvaluateSelfProperties() = 0;
};

class ITenantSim {
public:
    virtual ~ITenantSim() = default;
    virtual std::int32_t TargetCountryId() const = 0;
    virtual std::int32_t TargetLevelId() const = 0;
    // The country's rooms holding a signed tenant, every level; and those of the open level.
    virtual std::vector<ITenantZone*> AllLevelHaveTalentDevZoneList() const = 0;
    virtual std::vector<ITenantZone*> CurrentLevelTenantDevZoneList() const = 0;
    virtual std::vector<ITenantZone*> CountryDevZoneModelList() const = 0;
    virtual ITenantZone* GetDevZoneModelByIdAllLevel(std::int32_t zoneId) const = 0;
    virtual void UpdateAllProperty() = 0;
    virtual void CompleteRoomReqProtestTroubleByTenantMood(ITenantZone& zone) = 0;
};

class ITenantAccount {
public:
    virtual ~ITenantAccount() = default;
    virtual std::int32_t GlobalPlayerLevel() const = 0;
    virtual double GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType type) const = 0;
    virtual bool CheckByLogical(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>& conditions,
                                cfg::Hearthold::LogicalOperator op) const = 0;
};

struct TenantHintToast {
    std::string DescriptionIdt;
    std::int32_t MessageId = 0;
};

class ITenantServices {
public:
    virtual ~ITenantServices() = default;
    virtual bool IsGuideRunning(std::string_view guide) const = 0;
    virtual bool IsGuideCompleted(std::string_view guide) const = 0;
    virtual bool IsPetUnlock() const = 0;
    virtual bool CheckHasPet(std::int32_t zoneId) const = 0;
    virtual float DoubleIncomeBuffFactor() const = 0;
    virtual float DoubleIntimacyBuffFactor() const = 0;
    virtual void OnUpgradeTenant(std::int32_t tenantId, std::int32_t level) = 0;
    virtual void Onviptenantunlock(std::int32_t tenantId) = 0;
    // The five max-level counts as user properties (D, C, B, A, all).
    virtual void ReportMaxTenantNumUserProfile(std::int32_t d, std::int32_t c, std::int32_t b, std::int32_t a,
                                               std::int32_t total) = 0;
    virtual void AddHintToast(const TenantHintToast& toast) = 0;
};

// The stand-ins: no zones, player level 0, conditions that cannot be told hold only when there are none,
// every guide completed, pets locked, no boosts, reports and toasts dropped.
ITenantSim& NoTenantSim();
ITenantAccount& NoTenantAccount();
ITenantServices& NoTenantServices();

// Clock, dice and texts, swapped by tests.
struct TenantSeams {
    std::function<std::int64_t()> TimeStampNow;                 // device UTC seconds
    std::function<std::int32_t(std::int32_t, std::int32_t)> RandomRange;   // [a, b)
    std::function<float(float, float)> RandomRangeFloat;        // [a, b]
    std::function<std::string(const std::string&)> GetText;     // the text of a key
    static TenantSeams Default();
};

} // namespace AppLogic
