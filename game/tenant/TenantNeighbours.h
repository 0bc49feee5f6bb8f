#pragma once
// What the tenants need of the features around them, each through one narrow interface: the sim's zones and
// facilities, the account and its conditions, and the smaller services (the tenant guide, pets, the boost
// factors, analytics, the hint toast). Until a neighbour is built its stand-in answers as an empty game.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "cfg/rows/GameCurrencyNum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
    virtual std::int32_t Id() const { return -1; }   // the facility's id, for jumps and guide anchors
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

    // Contracts: a valid tenant lives here; the zone takes or drops its tenant (and re-evaluates itself).
    virtual bool IsSignTalent() const { return SignedTenantModel() != nullptr; }
    virtual void SignTenant(TenantModel&) {}
    virtual void UnSignTenant() {}
    // What the debug page shows and offers of a zone.
    virtual bool IsRoomZone() const { return true; }
    virtual std::int32_t RoomStatus() const { return 0; }          // the zone's room status number
    virtual std::string RoomStatusName() const { return "Normal"; }
    virtual std::string TroubleTypeName() const { return "NoTrouble"; }
    virtual std::string GarbageSubTypeName() const { return "NoGarbage"; }
    virtual bool HasCurrentTrouble() const { return false; }
    virtual std::vector<std::int32_t> TroubleIds() const { return {}; }   // the zone row's trouble ids
    virtual std::string LocalizedName() const { return NameIdt(); }
};

// The sign-side of a zone's save.
struct TenantZoneArchive {
    std::int32_t SignTenantId = -1;
    std::int32_t AccumulatedSignedTenantCount = 0;
    bool NoPetProtestHappend = false;
};

// The room statuses the debug page acts on.
namespace TenantRoomStatus {
inline constexpr std::int32_t PowerOutage = 6, PowerOutageMaintain = 7, Garbage = 10, GarbageCleaning = 11,
                              RoomReqMoodProtest = 15;
}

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

    // Contracts.
    virtual TenantZoneArchive& GetDevZoneArchiveOrCreate(ITenantZone& zone);
    virtual void SignTalentDevZone(ITenantZone&) {}
    virtual void UnSignTalentDevZone(ITenantZone&) {}
    virtual void CompleteRoomReqProtestTroubleWithTenantUnSign(ITenantZone&) {}
    // Levels and experience.
    virtual void UpdateAllSimObjectUnlockCondition() {}
    virtual std::vector<std::int32_t> EnteredLevels() const { return {}; }
    virtual std::int32_t GetTenantExpBuffByLevelId(std::int32_t) const { return 0; }
    // The open level's zones, and the trouble operations of the debug page.
    virtual std::vector<ITenantZone*> DevZoneModelList() const { return {}; }
    virtual void MarkDevZoneTroubleMaintains(ITenantZone&) {}
    virtual void CompleteDevZoneTroubleMaintains(ITenantZone&) {}
    virtual void AdjustDevZoneTroubleType(ITenantZone&, std::int32_t /*troubleId*/, std::int32_t /*stepIndex*/,
                                          std::int32_t /*roomStatus*/) {}
    virtual void CompleteRoomReqProtestTrouble(ITenantZone&) {}
    virtual void ApplyRoomReqProtestTrouble(ITenantZone&) {}
    virtual void MarkRoomGarbageMaintains(ITenantZone&) {}
    virtual void CompleteRoomGarbageMaintains(ITenantZone&) {}
    virtual void ApplyRoomGarbageTrouble(ITenantZone&) {}

private:
    std::vector<std::pair<std::int32_t, std::unique_ptr<TenantZoneArchive>>> _zoneArchives;   // the stand-in's
};

class ITenantAccount {
public:
    virtual ~ITenantAccount() = default;
    virtual std::int32_t GlobalPlayerLevel() const = 0;
    virtual double GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType type) const = 0;
    virtual bool CheckByLogical(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>& conditions,
                                cfg::Hearthold::LogicalOperator op) const = 0;

    // Currencies: the shared price check, spend and grant (no multiplier, rounding to the nearest).
    virtual bool CheckCurrency(const cfg::Hearthold::GameCurrencyNum&) const { return false; }
    virtual void CostCurrency(const cfg::Hearthold::GameCurrencyNum&) {}
    virtual void AddCurrency(const cfg::Hearthold::GameCurrencyNum&) {}
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType) const { return 0; }
    // Calls back on every change of the global player level; the stand-in never does.
    virtual void SubscribeGlobalPlayerLevelChange(std::function<void()>) {}
};

struct TenantHintToast {
    std::string DescriptionIdt;
    std::int32_t MessageId = 0;
    std::string Text;   // the shown text when it is formatted here; empty: the text of DescriptionIdt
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

    // The quick-purchase page of a currency (cash, diamonds, contracts), handed the price that could not be paid.
    virtual void OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType, std::int64_t /*amount*/) {}
    virtual void PlaySound(std::string_view) {}
    // The zone's pet likability buff in percent, 0 without a pet; the open level's likability multiple.
    virtual std::int32_t PetLikabilityBuff(std::int32_t /*zoneId*/) const { return 0; }
    virtual float GetCurrLevelLikabilityMultiple() const { return 1.0f; }
    // Grants a reward with its own pages and messages; false when nothing was granted here, so the caller
    // grants the currency part itself.
    virtual bool ApplyReward(const cfg::Hearthold::CommonRewardInfo&, std::string_view /*source*/) { return false; }
    virtual void FlyItem(cfg::Hearthold::GameCurrencyType) {}
    // Analytics: one call per report, with its source text.
    virtual void Report(std::string_view /*event*/, std::string_view /*source*/, std::int64_t /*amount*/) {}
    // A card pack gained: the amount, and the amount again in its own kind's slot.
    virtual void ReportCardPack(std::string_view /*source*/, cfg::Hearthold::GameCurrencyType /*kind*/,
                                std::int64_t /*amount*/) {}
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
    std::function<std::int64_t()> NowSecond;                    // game clock seconds (listing cooldowns)
    std::function<std::int32_t(std::int32_t, std::int32_t)> SpecialRandom;   // the seedable special-tenant dice, [a, b]
    std::function<std::size_t(const std::vector<std::int32_t>&)> WeightedRandom;   // an index by weight
    static TenantSeams Default();
};

} // namespace AppLogic
