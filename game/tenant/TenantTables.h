/*
 * Holds the tenant settings as plain public data with read-only getters on top. Maps are keyed by
 * int32 even where the getter takes an enum, so whoever fills one by hand must cast the enum value
 * to its number. Rows are held by shared pointers to const, while the getters lend raw pointers
 * that must not outlive this object.
 */
#pragma once
// The configuration rows the tenants read, gathered once from the table set (or built by hand in tests).
#include "cfg/Enums.h"
#include "cfg/Fwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cfg { class Tables; }

namespace AppLogic {

struct TenantTables {
    // A list without a getter: readers walk it, and the order is that of the source table.
    std::vector<std::shared_ptr<const cfg::Hearthold::Tenant>> Tenants;   // table order
    // Keyed by the numeric value of the quality enum; Quality() casts its argument to match.
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantQualityTypeData>> Qualities;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantMoodTypeData>> Moods;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantStoryData>> Stories;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantBuff>> Buffs;   // by tenant id
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantBuffTypeData>> BuffTypes;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::DevZoneTypeInfo>> DevZoneTypes;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::SimLevelInfo>> SimLevels;
    std::string IconPathPrefix, GameManagerBgPrefix, IapIconBgPrefix;
    // The numeric settings start at 0, so an object filled by hand has a defined value for those
    // it leaves out. A level threshold of 0 is met by any player level from 0 up.
    std::int32_t UnlockUpTenantExpBtnLevel = 0;
    std::int32_t TenantDemandRoomReq = 0, TenantDemandServiceReq = 0, TenantDemandPetReq = 0;
    std::int32_t TenantTaskOpenLevel = 0, TenantExpCadCashMins = 0, TenantHoodBookOpenLevel = 0;
    std::shared_ptr<const cfg::Hearthold::TenantSystemConfig> SystemConfig;   // null: every price and cap 0
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::RentTypeInfo>> RentTypes;
    // Fixed pools, tasks and grids are looked up by country id, so there is at most one row of
    // each per country.
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantFixedPoolData>> FixedPools;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantTaskData>> Tasks;
    std::unordered_map<std::int32_t, std::shared_ptr<const cfg::Hearthold::TenantLevelGridData>> Grids;

    // Each row, or null when there is none.
    const cfg::Hearthold::TenantQualityTypeData* Quality(cfg::Hearthold::TenantQualityType q) const;
    const cfg::Hearthold::TenantMoodTypeData* Mood(cfg::Hearthold::TenantMoodType m) const;
    const cfg::Hearthold::TenantStoryData* Story(std::int32_t storyId) const;
    const cfg::Hearthold::TenantBuff* Buff(std::int32_t tenantId) const;
    const cfg::Hearthold::TenantBuffTypeData* BuffType(cfg::Hearthold::TenantBuffType t) const;
    const cfg::Hearthold::DevZoneTypeInfo* DevZoneType(cfg::Hearthold::DevZoneType t) const;
    const cfg::Hearthold::SimLevelInfo* SimLevel(std::int32_t levelId) const;
    const cfg::Hearthold::RentTypeInfo* RentType(cfg::Hearthold::RentType t) const;
    const cfg::Hearthold::TenantFixedPoolData* FixedPool(std::int32_t countryId) const;
    const cfg::Hearthold::TenantTaskData* Task(std::int32_t countryId) const;
    const cfg::Hearthold::TenantLevelGridData* Grid(std::int32_t countryId) const;

    // Builds a new object on each call and caches nothing; callers share the returned pointer to
    // avoid repeating the copy.
    static std::shared_ptr<const TenantTables> FromConfig(const cfg::Tables& tables);
};

} // namespace AppLogic
