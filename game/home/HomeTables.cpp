/*
 * Fills a HomeTables from the config table set and looks up level rows by id. FromConfig walks
 * each table's DataList in order and pushes its rows into the matching vector, so file order is
 * kept, and the finished set is handed out as shared and const.
 */
#include "game/home/HomeTables.h"

#include "cfg/Tables.h"
#include "cfg/TbHomeCarData.h"
#include "cfg/TbHomeCarShopData.h"
#include "cfg/TbHomeDevZone.h"
#include "cfg/TbHomeDevZoneUpgrade.h"
#include "cfg/TbHomeFacility.h"
#include "cfg/TbHomeFacilityUpgrade.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneUpgradeInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "cfg/rows/HomeFacilityUpgradeInfo.h"

namespace AppLogic {

// A linear search that returns the first row with the id, so a repeated id yields the earlier one,
// and an unknown id yields nullptr. The row stays owned by ZoneLevels: don't keep the pointer
// longer than the tables.
const cfg::Hearthold::HomeDevZoneUpgradeInfo *HomeTables::ZoneLevelsOf(std::int32_t id) const {
    for (auto &r : ZoneLevels)
        if (r->Id == id)
            return r.get();
    return nullptr;
}
const cfg::Hearthold::HomeFacilityUpgradeInfo *HomeTables::FacilityLevelsOf(std::int32_t id) const {
    for (auto &r : FacilityLevels)
        if (r->Id == id)
            return r.get();
    return nullptr;
}

std::shared_ptr<const HomeTables> HomeTables::FromConfig(const cfg::Tables &tables) {
    auto t = std::make_shared<HomeTables>();
    for (auto &r : tables.TbHomeDevZone().DataList())
        t->Zones.push_back(r);
    for (auto &r : tables.TbHomeDevZoneUpgrade().DataList())
        t->ZoneLevels.push_back(r);
    for (auto &r : tables.TbHomeFacility().DataList())
        t->Facilities.push_back(r);
    for (auto &r : tables.TbHomeFacilityUpgrade().DataList())
        t->FacilityLevels.push_back(r);
    for (auto &r : tables.TbHomeCarData().DataList())
        t->Cars.push_back(r);
    for (auto &r : tables.TbHomeCarShopData().DataList())
        t->Shops.push_back(r);
    return t;
}

} // namespace AppLogic
