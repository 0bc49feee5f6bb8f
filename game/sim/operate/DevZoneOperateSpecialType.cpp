/*
 * Draws the page's selected zone into a set of widgets and passes the upgrade tap back to the
 * page. SetData stores the page and redraws; RefreshSelectedTargetUnit reads the page's cell list
 * and selected index afresh on each call, so the panel keeps no zone that could go stale. The page
 * is held as a plain pointer and must outlive the panel's use of it.
 */
#include "game/sim/operate/DevZoneOperateSpecialType.h"

#include "cfg/rows/GameCurrencyNum.h"
#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/sim/operate/SimObjectCell.h"

namespace AppLogic {

void DevZoneOperateSpecialType::awake() {
    // The lambda reads _page when the tap comes, so the listener can be added before SetData and
    // follows a later change of page.
    if (auto *b = BtnUpgrade.get())
        b->onClick.addListener({engine::DelegateKey{this, "special.upgrade"}, [this] {
                                    if (_page) _page->OnBtnUpgradeClick();
                                }});
}

void DevZoneOperateSpecialType::SetData(DevZoneOperatePage &page) {
    _page = &page;
    RefreshSelectedTargetUnit();
}

void DevZoneOperateSpecialType::RefreshSelectedTargetUnit() {
    if (!_page) return;
    const auto &cells = _page->GridDatas();
    const int index = _page->CurrentSelectedCellIndex;
    // The bounds test has to come before the indexing. A missing selection or an empty cell leaves
    // the panel showing what it showed before.
    if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[static_cast<std::size_t>(index)]) return;
    // A selected object that is not a zone casts to null and also leaves the widgets as they were.
    auto *zone = dynamic_cast<DevZoneModel *>(cells[static_cast<std::size_t>(index)]->RefSimObjectModel);
    if (!zone) return;
    auto &svc = OperatePageServices::Get();
    if (auto *t = TextSelectedTargetName.get()) t->setText(svc.Text(zone->NameIdt()));
    if (auto *img = ImgSelectedTargetIcon.get()) img->sprite = svc.FindSprite(zone->IconPath());
    const bool max = zone->IsMaxLevel();
    ShowIf(ImgMaxLevelMark, max);
    if (auto *b = BtnUpgrade.get()) b->gameObject().setActive(!max);
    const auto cost = zone->GetFirstUpgradeCost();
    if (cost) {
        // The icon address is built from the currency's enum number: a type with value 3 looks up
        // "Currency/3".
        if (auto *img = ImgSelectedTargetCostIcon.get())
            img->sprite = svc.FindSprite("Currency/" + std::to_string(static_cast<int>(cost->Type)));
        if (auto *t = TextSelectedTargetCostValue.get()) t->setText(cost->FormatValue());
    } else if (auto *t = TextSelectedTargetCostValue.get()) {
        t->setText("0");
    }
    const bool cash = zone->IsSpecialCashBuff(), exp = zone->IsSpecialTenantExpBuff();
    // The stored buffs are the part above 100 percent: a TotalCashBuff of 25 gives 125, shown as
    // "x125%". A zone that is not a cash one takes its numbers from the tenant experience fields.
    const int now = cash ? zone->TotalCashBuff + 100 : zone->TotalTenantExp + 100;
    const int next = cash ? zone->CashBuffNextLevel + 100 : zone->TenantExpNextLevel + 100;
    if (auto *t = CurrentBuffValue.get()) t->setText(BuffText(now));
    if (auto *t = NextLevelBuffValue.get()) t->setText(BuffText(next));
    ShowIf(NextLevelRoot, !max);
    ShowIf(CurrentCashIcon, cash);
    ShowIf(NextCashIcon, cash);
    ShowIf(_rectCashTxt, cash);
    // Cash and experience are switched by separate flags, so a zone with neither hides both sets
    // of icons.
    ShowIf(CurrentTenantExp, exp);
    ShowIf(NextTenantExp, exp);
    ShowIf(_TenantExpTxt, exp);
}

// Binds the widget fields by name. _page is left out because SetData supplies it at run time.
void DevZoneOperateSpecialType::describe(engine::data::Describe<DevZoneOperateSpecialType> &d) {
    using T = DevZoneOperateSpecialType;
    d.base<engine::Behaviour>()
        .field("BtnUpgrade", &T::BtnUpgrade).field("ImgMaxLevelMark", &T::ImgMaxLevelMark)
        .field("ImgSelectedTargetIcon", &T::ImgSelectedTargetIcon).field("TextSelectedTargetName", &T::TextSelectedTargetName)
        .field("ImgSelectedTargetCostIcon", &T::ImgSelectedTargetCostIcon)
        .field("TextSelectedTargetCostValue", &T::TextSelectedTargetCostValue)
        .field("CurrentBuffValue", &T::CurrentBuffValue).field("NextLevelBuffValue", &T::NextLevelBuffValue)
        .field("NextLevelRoot", &T::NextLevelRoot).field("CurrentCashIcon", &T::CurrentCashIcon)
        .field("NextCashIcon", &T::NextCashIcon).field("CurrentTenantExp", &T::CurrentTenantExp)
        .field("NextTenantExp", &T::NextTenantExp).field("_rectCashTxt", &T::_rectCashTxt)
        .field("_TenantExpTxt", &T::_TenantExpTxt);
}

} // namespace AppLogic
