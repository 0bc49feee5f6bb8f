/*
 * Matches one sign requirement to a zone's facilities once, at construction, and afterwards
 * answers whether the facility it found is at the required level.
 */
#include "game/sim/DevZoneSignRequireModel.h"

#include "cfg/rows/TenantRoomRequireInfo.h"
#include "engine/core/Log.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"

namespace AppLogic {

DevZoneSignRequireModel::DevZoneSignRequireModel(const DevZoneModel &devZone,
                                                 const cfg::Hearthold::TenantRoomRequireInfo &requirement)
    : ReqLevel(requirement.Level), _reqCategory(requirement.Type) {
    for (const AppLogic::FacilityModel *facility : devZone.FacilityModelList) {
        if (facility->FacilityCategory() == _reqCategory) {
            FacilityModel = facility;
            IconPath = facility->IconPath();
            return;
        }
    }
    engine::logError("租客房间需求id配置错误 【租客房间id】" + std::to_string(devZone.Id()));
}

bool DevZoneSignRequireModel::IsConditionFit() const {
    // The level is read on each call, so an upgrade counts at once; with no facility matched the
    // requirement is never met.
    return FacilityModel && FacilityModel->Level() >= ReqLevel;
}

} // namespace AppLogic
