#pragma once
// One facility requirement for signing a tenant into a zone: a facility of a category at a level.
#include "game/sim/SimModelTypes.h"

#include <string>

namespace cfg::Hearthold {
class TenantRoomRequireInfo;
}

namespace AppLogic {

class DevZoneModel;
class FacilityModel;

class DevZoneSignRequireModel {
public:
    // Takes the zone's first facility of the required category; without one the table is wrong: logged.
    DevZoneSignRequireModel(const DevZoneModel &devZone, const cfg::Hearthold::TenantRoomRequireInfo &requirement);

    int ReqLevel = 0;
    const AppLogic::FacilityModel *FacilityModel = nullptr;
    std::string IconPath;

    FacilityCategory ReqCategory() const { return _reqCategory; }
    bool IsConditionFit() const;

private:
    FacilityCategory _reqCategory{};
};

} // namespace AppLogic
