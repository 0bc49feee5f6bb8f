#pragma once
// The signed tenant of a zone as the operate page's requirement panels read it: its portrait and name, its
// room (facility) and service requirements, and whether each is met. The composition root answers from the
// tenant roster; until it installs itself no zone has a tenant; tests install a fake.
#include "game/sim/SimModelTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class DevZoneModel;

struct ZoneTenantRoomReq {
    bool Met = false;
    int ReqLevel = 0;
    std::string IconPath;
    int FacilityId = 0; // the required facility in the room; 0 without one
};

struct ZoneTenantServiceReq {
    std::string NameIdt;
    std::string ConditionText; // the requirement as the tenant says it
    bool Met = false;
    DevZoneModel *Zone = nullptr; // the service zone; none when it is not on a level the sim knows
    DevZoneType ZoneType{};
};

struct ZoneTenantReqs {
    std::string IconPath, PhotoIcon, TalentName;
    bool AllRoomMet = true, AllServiceMet = true;
    std::vector<ZoneTenantRoomReq> Rooms;       // unmet first
    std::vector<ZoneTenantServiceReq> Services; // in the tenant's order
};

class OperateZoneTenants {
public:
    virtual ~OperateZoneTenants() = default;
    static OperateZoneTenants &Get();
    static void Install(OperateZoneTenants *tenants); // none: no zone has a tenant

    // The zone's tenant (the one its model holds), or none.
    virtual std::optional<ZoneTenantReqs> TenantOfZone(const DevZoneModel & /*zone*/) const { return std::nullopt; }
    // A tenant by id from the roster, or none.
    virtual std::optional<ZoneTenantReqs> TenantById(int /*tenantId*/) const { return std::nullopt; }
};

} // namespace AppLogic
