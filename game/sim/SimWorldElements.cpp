#include "game/sim/SimWorldElements.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace AppLogic {

void DevZoneWorldElement::SetVisible(bool visible) {
    Visible = visible;
    gameObject().setActive(visible);
}

void DevZoneInComeFloating::SetVisible(bool visible) {
    Visible = visible;
    if (visible) ++ShowCount;
    gameObject().setActive(visible);
}

using Nerith::LightWeightUI::WorldUIElement;
void DevZoneWorldElement::describe(engine::data::Describe<DevZoneWorldElement> &d) { d.base<WorldUIElement>(); }
void DevZoneUpgradeTime::describe(engine::data::Describe<DevZoneUpgradeTime> &d) { d.base<DevZoneWorldElement>(); }
void DevZoneFrameCondition::describe(engine::data::Describe<DevZoneFrameCondition> &d) { d.base<DevZoneWorldElement>(); }
void DevZoneSpecialTypeBuff::describe(engine::data::Describe<DevZoneSpecialTypeBuff> &d) { d.base<DevZoneWorldElement>(); }
void DevZoneApartmentStarLevelBubble::describe(engine::data::Describe<DevZoneApartmentStarLevelBubble> &d) {
    d.base<DevZoneWorldElement>();
}
void DevZoneInComeFloating::describe(engine::data::Describe<DevZoneInComeFloating> &d) { d.base<WorldUIElement>(); }

void RegisterSimWorldElementTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("DevZoneUpgradeTime")) return;
    r.add<DevZoneWorldElement>("DevZoneWorldElement");
    r.add<DevZoneUpgradeTime>("DevZoneUpgradeTime");
    r.add<DevZoneFrameCondition>("DevZoneFrameCondition");
    r.add<DevZoneSpecialTypeBuff>("DevZoneSpecialTypeBuff");
    r.add<DevZoneApartmentStarLevelBubble>("DevZoneApartmentStarLevelBubble");
    r.add<DevZoneInComeFloating>("DevZoneInComeFloating");
}

} // namespace AppLogic
