#pragma once
// One facility requirement of a room inside a rental-listing card, with a jump to the facility.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/anim/SimpleAnimation.h"

#include <functional>
#include <string>

namespace AppLogic {

class TenantRoomReqModel;

class TenantPostRoomReqCell : public engine::Behaviour {
public:
    static constexpr const char *CellType = "TenantPostRoomReqCell";
    engine::Ref<engine::GameObject> BgNotEnough, BgNotEnough2, BgEnough;
    engine::Ref<engine::Text> reqLevl;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Button> buttonJump;
    // The sequence on BgNotEnough2, replayed from its start on each binding.
    engine::Ref<Nerith::Framework::SimpleAnimation> notEnoughAnim;
    std::string notEnoughClip = "Show";

    int DataIndex = -1, RepeatIndex = -1;
    // The anchor a guide points at: data index + "未满足的家具" + facility id.
    std::string TutorialAnchor;
    engine::vec2 OriginPosNotEnough2{0};

    void awake() override;
    void SetData(const TenantRoomReqModel *roomReqModel, std::function<void(int)> jumpAction, int dataIndex);
    void OnJumpClick();

    static void describe(engine::data::Describe<TenantPostRoomReqCell> &d);

private:
    const TenantRoomReqModel *_roomReqModel = nullptr;
    std::function<void(int)> _jumpAction;
};

} // namespace AppLogic
