#pragma once
// One facility requirement for signing a tenant into the room: the facility's icon and the level it needs,
// on a background that tells met from unmet; a tap on an unmet one selects that facility on the page.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"

namespace AppLogic {

class DevZoneOperatePage;
class DevZoneSignRequireModel;

class DevZoneTenantSignReqCell : public engine::Behaviour, public TenantSignReqCellView {
public:
    static constexpr const char *CellType = "DevZoneTenantSignReqCell";
    engine::Ref<engine::GameObject> BgNotEnough, BgNotEnough2, BgEnough;
    engine::Ref<engine::Text> reqLevl;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Button> buttonJump;
    engine::Ref<Nerith::Framework::SimpleAnimation> _shakeAnim;
    std::string shakeClip = "Shake";
    int DataIndex = -1, RepeatIndex = -1;

    void awake() override;
    void SetData(DevZoneOperatePage *devZoneOperatePage, const DevZoneSignRequireModel *roomReqModel) override;
    void OnJumpClick();
    void PlayShakeAnim() override;

    static void describe(engine::data::Describe<DevZoneTenantSignReqCell> &d);

private:
    DevZoneOperatePage *_devZoneOperatePage = nullptr;
    const DevZoneSignRequireModel *_roomReqModel = nullptr;
};

} // namespace AppLogic
