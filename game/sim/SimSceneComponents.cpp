#include "game/sim/SimSceneComponents.h"

#include "engine/data/TypeRegistry.h"

namespace AppLogic {

void DevZone::describe(engine::data::Describe<DevZone> &d) {
    d.base<engine::Behaviour>().field("DevZoneId", &DevZone::DevZoneId);
}

void Facility::describe(engine::data::Describe<Facility> &d) {
    d.base<engine::Behaviour>().field("FacilityId", &Facility::FacilityId);
}

void SimMainCamera::describe(engine::data::Describe<SimMainCamera> &d) {
    d.base<engine::Behaviour>();
}

void RegisterSimSceneTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("DevZone"))
        return;
    r.add<DevZone>("DevZone");
    r.add<Facility>("Facility");
    r.add<SimMainCamera>("SimMainCamera");
}

} // namespace AppLogic
