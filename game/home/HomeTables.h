#pragma once
// The rows the home reads, in file order: zones and their levels, facilities and theirs, cars and shops.
// Built from the table set, or by hand in tests.
#include "cfg/Fwd.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cfg {
class Tables;
}

namespace AppLogic {

struct HomeTables {
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeDevZoneInfo>> Zones;
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeDevZoneUpgradeInfo>> ZoneLevels;
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeFacilityInfo>> Facilities;
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeFacilityUpgradeInfo>> FacilityLevels;
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeCarData>> Cars;
    std::vector<std::shared_ptr<const cfg::Hearthold::HomeCarShopData>> Shops;

    const cfg::Hearthold::HomeDevZoneUpgradeInfo *ZoneLevelsOf(std::int32_t id) const;
    const cfg::Hearthold::HomeFacilityUpgradeInfo *FacilityLevelsOf(std::int32_t id) const;

    static std::shared_ptr<const HomeTables> FromConfig(const cfg::Tables &tables);
};

} // namespace AppLogic
