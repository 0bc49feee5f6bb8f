/*
 * Gathers the tenant configuration into one TenantTables object and answers lookups on it.
 * FromConfig walks the loaded table set once, copying keyed tables into hash maps and single
 * settings into plain fields. Enum keys are cast to int32 when a map is filled, and the getters
 * cast their argument the same way, so both sides must keep that conversion. The getters go
 * through one helper that turns a missing key into null. The result is handed out as a pointer to
 * const, so it is filled completely before anyone can read it.
 */
#include "game/tenant/TenantTables.h"

#include "cfg/Tables.h"
#include "cfg/TbDevZoneTypeInfo.h"
#include "cfg/TbRentTypeInfo.h"
#include "cfg/TbTenantFixedPoolData.h"
#include "cfg/TbTenantLevelGridData.h"
#include "cfg/TbTenantSystemConfig.h"
#include "cfg/TbTenantTaskData.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/TbTenantBuff.h"
#include "cfg/TbTenantBuffTypeData.h"
#include "cfg/TbTenantConfig.h"
#include "cfg/TbTenantMoodTypeData.h"
#include "cfg/TbTenantQualityTypeData.h"
#include "cfg/TbTenantStoryData.h"
#include "cfg/TbTenantsData.h"

namespace AppLogic {
namespace {
// Returns a raw pointer that the map still owns, so it is valid only while the TenantTables object
// and that entry live. Using find rather than operator[] keeps the lookup const and never inserts
// an empty row for an unknown key.
template <class Map> auto lookup(const Map& map, std::int32_t key) -> decltype(map.begin()->second.get()) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}
// Casts each key to int32, which lets enum-keyed and id-keyed tables share one loop. emplace keeps
// the row already present if a key comes up twice, so a later row does not replace an earlier one.
template <class Map, class Source> void copyRows(Map& into, const Source& from) {
    for (const auto& [key, row] : from) into.emplace(static_cast<std::int32_t>(key), row);
}
} // namespace

const cfg::Hearthold::TenantQualityTypeData* TenantTables::Quality(cfg::Hearthold::TenantQualityType q) const {
    return lookup(Qualities, static_cast<std::int32_t>(q));
}
const cfg::Hearthold::TenantMoodTypeData* TenantTables::Mood(cfg::Hearthold::TenantMoodType m) const {
    return lookup(Moods, static_cast<std::int32_t>(m));
}
const cfg::Hearthold::TenantStoryData* TenantTables::Story(std::int32_t storyId) const {
    return lookup(Stories, storyId);
}
const cfg::Hearthold::TenantBuff* TenantTables::Buff(std::int32_t tenantId) const { return lookup(Buffs, tenantId); }
const cfg::Hearthold::TenantBuffTypeData* TenantTables::BuffType(cfg::Hearthold::TenantBuffType t) const {
    return lookup(BuffTypes, static_cast<std::int32_t>(t));
}
const cfg::Hearthold::DevZoneTypeInfo* TenantTables::DevZoneType(cfg::Hearthold::DevZoneType t) const {
    return lookup(DevZoneTypes, static_cast<std::int32_t>(t));
}
const cfg::Hearthold::SimLevelInfo* TenantTables::SimLevel(std::int32_t levelId) const {
    return lookup(SimLevels, levelId);
}
const cfg::Hearthold::RentTypeInfo* TenantTables::RentType(cfg::Hearthold::RentType t) const {
    return lookup(RentTypes, static_cast<std::int32_t>(t));
}
const cfg::Hearthold::TenantFixedPoolData* TenantTables::FixedPool(std::int32_t countryId) const {
    return lookup(FixedPools, countryId);
}
const cfg::Hearthold::TenantTaskData* TenantTables::Task(std::int32_t countryId) const { return lookup(Tasks, countryId); }
const cfg::Hearthold::TenantLevelGridData* TenantTables::Grid(std::int32_t countryId) const {
    return lookup(Grids, countryId);
}

std::shared_ptr<const TenantTables> TenantTables::FromConfig(const cfg::Tables& tables) {
    auto t = std::make_shared<TenantTables>();
    // Tenants come from the list, not the map, because the vector has to keep table order, which a
    // hash map would lose.
    for (const auto& row : tables.TbTenantsData().DataList()) t->Tenants.push_back(row);
    copyRows(t->Qualities, tables.TbTenantQualityTypeData().DataMap());
    copyRows(t->Moods, tables.TbTenantMoodTypeData().DataMap());
    copyRows(t->Stories, tables.TbTenantStoryData().DataMap());
    copyRows(t->Buffs, tables.TbTenantBuff().DataMap());
    copyRows(t->BuffTypes, tables.TbTenantBuffTypeData().DataMap());
    copyRows(t->DevZoneTypes, tables.TbDevZoneTypeInfo().DataMap());
    copyRows(t->SimLevels, tables.TbSimLevel().DataMap());
    const auto& config = tables.TbTenantConfig().Data();
    t->IconPathPrefix = config.IconPathPrefix;
    t->GameManagerBgPrefix = config.GameManagerBgPrefix;
    t->IapIconBgPrefix = config.IapIconBgPrefix;
    const auto& global = tables.TbGlobalSystemConfig().Data();
    t->UnlockUpTenantExpBtnLevel = global.UnlockUpTenantExpBtnLevel;
    t->TenantDemandRoomReq = global.TenantDemandRoomReq;
    t->TenantDemandServiceReq = global.TenantDemandServiceReq;
    t->TenantDemandPetReq = global.TenantDemandPetReq;
    t->TenantTaskOpenLevel = global.TenantTaskOpenLevel;
    t->TenantExpCadCashMins = global.TenantExpCadCashMins;
    t->TenantHoodBookOpenLevel = global.TenantHoodBookOpenLevel;
    // This makes an object of its own rather than pointing into the table set, so the settings
    // stay valid independently of the tables argument. After FromConfig the pointer is non-null;
    // it is null only in an object put together another way.
    t->SystemConfig = std::make_shared<cfg::Hearthold::TenantSystemConfig>(tables.TbTenantSystemConfig().Data());
    copyRows(t->RentTypes, tables.TbRentTypeInfo().DataMap());
    copyRows(t->FixedPools, tables.TbTenantFixedPoolData().DataMap());
    copyRows(t->Tasks, tables.TbTenantTaskData().DataMap());
    copyRows(t->Grids, tables.TbTenantLevelGridData().DataMap());
    return t;
}

} // namespace AppLogic
