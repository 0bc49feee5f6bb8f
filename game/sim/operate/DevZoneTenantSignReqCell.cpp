/*
 * Shows one requirement and, on a tap, leads the player to the facility that would meet it.
 * SetData may be called again with another requirement; the tap handler works from the page and
 * requirement stored last.
 */
#include "game/sim/operate/DevZoneTenantSignReqCell.h"

#include "engine/data/Describe.h"
#include "game/sim/DevZoneSignRequireModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"

namespace AppLogic {

void DevZoneTenantSignReqCell::awake() {
    if (auto *b = buttonJump.get()) b->onClick.addListener({this, &DevZoneTenantSignReqCell::OnJumpClick});
}

void DevZoneTenantSignReqCell::SetData(DevZoneOperatePage *page, const DevZoneSignRequireModel *req) {
    _devZoneOperatePage = page;
    _roomReqModel = req;
    // The null is stored before returning, so later taps do nothing, while the widgets keep their
    // last look.
    if (!req) return;
    const bool met = req->IsConditionFit();
    // These two backgrounds always get the opposite state to BgEnough, from a single evaluation of
    // the condition.
    for (auto *g : {BgNotEnough.get(), BgNotEnough2.get()})
        if (g) g->setActive(!met);
    if (auto *g = BgEnough.get()) g->setActive(met);
    if (auto *t = reqLevl.get()) t->setText(std::to_string(req->ReqLevel));
    if (auto *img = ImgIcon.get()) img->sprite = OperatePageServices::Get().FindSprite(req->IconPath);
}

void DevZoneTenantSignReqCell::OnJumpClick() {
    // The condition is asked again at the tap, since it may have been met after SetData drew the
    // cell.
    if (!_roomReqModel || _roomReqModel->IsConditionFit() || !_devZoneOperatePage) return;
    _devZoneOperatePage->OnRoomTabClick();
    // The tab switch comes before the selection; a requirement without a facility gets the tab
    // switch alone.
    if (_roomReqModel->FacilityModel) _devZoneOperatePage->TrySelectTargetFacility(_roomReqModel->FacilityModel->Id());
}

void DevZoneTenantSignReqCell::PlayShakeAnim() {
    if (auto *anim = _shakeAnim.get()) anim->Play(shakeClip);
}

void DevZoneTenantSignReqCell::describe(engine::data::Describe<DevZoneTenantSignReqCell> &d) {
    using T = DevZoneTenantSignReqCell;
    d.base<engine::Behaviour>().field("BgNotEnough", &T::BgNotEnough).field("BgNotEnough2", &T::BgNotEnough2)
        .field("BgEnough", &T::BgEnough).field("reqLevl", &T::reqLevl).field("ImgIcon", &T::ImgIcon)
        .field("buttonJump", &T::buttonJump).field("_shakeAnim", &T::_shakeAnim).field("shakeClip", &T::shakeClip);
}

} // namespace AppLogic
