#pragma once
// The operate page's list of a signed tenant's service requirements: one fixed cell per requirement, each
// naming the service zone and the level it needs, green when met and red when not; a tap on an unmet one
// selects that zone.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/sim/operate/OperateZoneTenants.h"

#include <vector>

namespace AppLogic {

class DevZoneModel;

struct DevZoneSpritePair {
    DevZoneType Type{};
    engine::Ref<engine::Sprite> Icon;
    static void describe(engine::data::Describe<DevZoneSpritePair> &d);
};

class DevZoneOperateServiceReqCell : public engine::Behaviour {
public:
    engine::Ref<engine::Text> devzoneMame, reqGrage;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> enough, NotEnough;
    engine::Color greenColor{0.2f, 0.7f, 0.2f, 1}, redColor{0.85f, 0.2f, 0.2f, 1};
    engine::Ref<engine::Button> buttonJump;
    std::vector<DevZoneSpritePair> devZoneSpritePairs;

    void awake() override;
    void SetData(const ZoneTenantServiceReq &requirement);
    void OnJumpClick();

    static void describe(engine::data::Describe<DevZoneOperateServiceReqCell> &d);

private:
    ZoneTenantServiceReq _requirement;
    bool _hasRequirement = false;
};

class DevZoneOperateServiceReqNew : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SignTalent, UnSignTalent, FitIcon, NOtFitIcon;
    std::vector<engine::Ref<DevZoneOperateServiceReqCell>> DevZoneOperateServiceReqCellList;

    void SetData(DevZoneModel &zone);

    static void describe(engine::data::Describe<DevZoneOperateServiceReqNew> &d);
};

} // namespace AppLogic
