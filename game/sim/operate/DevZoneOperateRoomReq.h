#pragma once
// The operate page's list of a signed tenant's room (facility) requirements, unmet first, with the
// tenant's portrait and whether the room fits; a tap on a requirement selects its facility on the page.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/sim/operate/OperateZoneTenants.h"

#include <string>
#include <vector>

namespace AppLogic {

class DevZoneModel;
class DevZoneOperatePage;

class DevZoneOperateRoomReqCell : public engine::GridCell {
public:
    engine::Ref<engine::GameObject> BgNotEnough, BgNotEnough2, BgEnough;
    engine::Ref<engine::Text> reqLevl;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Button> buttonJump;
    std::string TutorialAnchorId; // "未满足的设施" + the data index

    void awake() override;
    void SetData(DevZoneOperatePage *page, const ZoneTenantRoomReq &requirement, int index);
    void OnJumpClick();
    std::string cellType() const override { return "DevZoneOperateRoomReqCell"; }

    static void describe(engine::data::Describe<DevZoneOperateRoomReqCell> &d);

private:
    DevZoneOperatePage *_page = nullptr;
    ZoneTenantRoomReq _requirement;
    bool _hasRequirement = false;
};

class DevZoneOperateRoomReq : public engine::Behaviour, public engine::GridSource {
public:
    engine::Ref<engine::RecyclingGrid> RoomReqScroller;
    engine::Ref<engine::GameObject> roomReqCell; // the cell template
    engine::Ref<engine::RectTransform> roomReqCellRect;
    engine::Ref<engine::GameObject> SignTalent, UnSignTalent, FitIcon, NOtFitIcon;
    engine::Ref<engine::Image> Icon, Photobg;
    engine::Ref<engine::Text> TalentName;
    std::vector<ZoneTenantRoomReq> roomReqModels;

    void awake() override;
    void SetData(DevZoneOperatePage *page, DevZoneModel &zone);

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(roomReqModels.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return roomReqCell; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    static void describe(engine::data::Describe<DevZoneOperateRoomReq> &d);

private:
    DevZoneOperatePage *_page = nullptr;
};

// Shows or hides an object when it is set.
void ShowIf(engine::Ref<engine::GameObject> &object, bool shown);

} // namespace AppLogic
