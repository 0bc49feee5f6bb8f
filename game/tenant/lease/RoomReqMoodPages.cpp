/*
 * Runs the two pages of a room protest. The notice leads either to the room itself, through a
 * level change if needed, or to the calming page, which ends the protest for a price or an ad
 * reward. Both keep a plain room pointer from SetData and reach the rest of the game through
 * svc(). On the calming page the ad listener lives from OnOpenBefore to OnCloseBefore and the
 * currency subscription from onEnable to onDisable.
 */
#include "game/tenant/lease/RoomReqMoodPages.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/lease/LeasePageHelpers.h"
#include "engine/data/Describe.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Page and name together identify the listener, so closing can name the one that opening added.
const engine::DelegateKey kMoodAdKey(const void *page) { return {page, "moodSolve.ad"}; }

// "{0}" in the text becomes the value.
std::string formatOne(std::string text, const std::string &value) {
    // Replaces the first placeholder only: "Hi {0}!" with "Ann" gives "Hi Ann!". A text without
    // one comes back unchanged.
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
} // namespace

// ---- Protest notice ----------------------------------------------------------------------------------------

engine::Text *DevZoneRoomReqMoodProtestPage::txtDescText() { return FindWidget(*this, _desc, "MainLayer/BG2/@_txtDescText"); }
engine::Button *DevZoneRoomReqMoodProtestPage::btnCostMoney() {
    return FindWidget(*this, _costMoney, "MainLayer/@_btnCostMoney");
}
engine::Button *DevZoneRoomReqMoodProtestPage::btnSolve() { return FindWidget(*this, _solve, "MainLayer/@_btnSolve"); }

void DevZoneRoomReqMoodProtestPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "protest.close"}, [this] { OnBtnClose(); }});
    if (auto *b = btnSolve()) b->onClick.addListener({engine::DelegateKey{this, "protest.solve"}, [this] { OnBtnSolve(); }});
    if (auto *b = btnCostMoney())
        b->onClick.addListener({engine::DelegateKey{this, "protest.cost"}, [this] { OnBtnCostMoney(); }});
}

void DevZoneRoomReqMoodProtestPage::SetData(ITenantZone *room) {
    // Stored before the check, so without a tenant the buttons still act on this room while the
    // text stays as it was.
    _devZoneModel = room;
    TenantModel *tenant = room ? room->SignedTenantModel() : nullptr;
    if (!tenant) {
        engine::logError("DevZoneRoomReqMoodProtestPage.SetData: the room or its tenant is missing");
        return;
    }
    if (auto *t = txtDescText()) t->text = formatOne(svc().Text("Protest_Popsup_Tips_01"), svc().Text(tenant->TalentName));
}

void DevZoneRoomReqMoodProtestPage::OnBtnClose() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ClosePage(UIPageId::DevZoneRoomReqMoodProtestPage);
}

void DevZoneRoomReqMoodProtestPage::OnBtnCostMoney() {
    svc().PlaySound("sfx_ui_common_click");
    // Read before the notice closes, so the hand-over does not depend on this page afterwards.
    ITenantZone *room = _devZoneModel;
    auto *solve = dynamic_cast<TenantRoomReqMoodSolvePage *>(
        svc().CloseAndOpenPage(UIPageId::DevZoneRoomReqMoodProtestPage, UIPageId::TenantRoomReqMoodSolvePage));
    if (solve) solve->SetData(room, false);
}

void DevZoneRoomReqMoodProtestPage::OnBtnSolve() {
    ITenantZone *room = _devZoneModel;
    // Happens even with no room bound; the button then simply leaves the page.
    svc().BackToMainPage();
    if (!room) return;
    const std::int32_t zoneId = room->Id();
    // Captures the id by value, not the page or the room, because it may run only after a level
    // transition.
    auto selectAndShowTenantTab = [zoneId] {
        svc().SelectDevZoneWithId(zoneId);
        svc().ShowOperateTenantTab();
    };
    // A room on level 3 while the target is level 2 waits for EntryLevel before it is selected;
    // with equal ids the selection runs at once.
    if (room->LevelId() != svc().TargetLevelId()) {
        svc().EntryLevel(room->LevelId(), selectAndShowTenantTab);
        return;
    }
    selectAndShowTenantTab();
}

void DevZoneRoomReqMoodProtestPage::describe(engine::data::Describe<DevZoneRoomReqMoodProtestPage> &d) {
    d.base<UIPage>().field("_btnClose", &DevZoneRoomReqMoodProtestPage::_btnClose);
}

// ---- Calming page ------------------------------------------------------------------------------------------

void TenantRoomReqMoodSolvePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "moodSolve.close"}, [this] { OnBtnClose(); }});
    if (auto *b = btnCurrencyPurchase.get())
        b->onClick.addListener({engine::DelegateKey{this, "moodSolve.pay"}, [this] { OnClick_MoneySolve(); }});
}

void TenantRoomReqMoodSolvePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    if (auto *ad = _btnAd.get()) {
        ad->Init(cfg::Hearthold::AdEventId::TenantRoomReqAd);
        // Added at each opening, so it needs the matching removal in OnCloseBefore, or a reopened
        // page would add it again.
        ad->OnBtnClick.add(engine::Delegate<void()>(kMoodAdKey(this), [this] { OnAdEventBtnClick(); }));
    }
}

void TenantRoomReqMoodSolvePage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    // The empty lambda is a placeholder; the key carries the identity.
    if (auto *ad = _btnAd.get()) ad->OnBtnClick.remove(engine::Delegate<void()>(kMoodAdKey(this), [] {}));
}

void TenantRoomReqMoodSolvePage::onEnable() {
    UIPage::onEnable();
    // The lambda holds a bare this, which is why the token must be disposed when the page is
    // disabled.
    _currencyChangedEventToken =
        EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &) { UpdateCurrentBtn(); });
}

void TenantRoomReqMoodSolvePage::onDisable() {
    _currencyChangedEventToken.Dispose();
    UIPage::onDisable();
}

void TenantRoomReqMoodSolvePage::SetData(ITenantZone *room, bool isFromGameManagerPage) {
    _room = room;
    _isFromGameManagerPage = isFromGameManagerPage;
    // Cleared so that a page shown again for another protest can end that one too.
    _solved = false;
    if (!room || !room->SignedTenantModel())
        engine::logError("TenantRoomReqMoodSolvePage.SetData: the room or its tenant is missing");
    UpdateCurrentBtn();
}

void TenantRoomReqMoodSolvePage::UpdateCurrentBtn() {
    // A currency event can arrive before SetData has bound a room, and then there is no price to
    // draw.
    if (!_room || !_room->SignedTenantModel()) return;
    const auto price = svc().RoomReqProtestSolvePrice();
    if (auto *icon = imgSingleCurrencyIcon.get()) icon->sprite = svc().CurrencySprite(price.Type);
    if (auto *t = textSingleCurrencyValue.get()) t->text = svc().FormatValue(price);
}

void TenantRoomReqMoodSolvePage::OnClick_MoneySolve() {
    svc().PlaySound("sfx_ui_common_click");
    if (!_room || !_room->SignedTenantModel() || _solved) return;
    // A refusal has opened the quick page of the price's currency; the page stays.
    if (!svc().CompleteRoomReqProtestTroubleWithCost(*_room)) return;
    // Set only after the payment went through, so a refused one can be tried again.
    _solved = true;
    OnBtnClose();
    svc().PlaySound("sfx_ui_tenant_soothe_require");
}

void TenantRoomReqMoodSolvePage::OnAdEventBtnClick() {
    svc().PlaySound("sfx_ui_common_click");
    // The reward may come long after the click, when the page is closed or the protest already
    // paid off. The callback therefore goes through a Ref and repeats the checks on page, room,
    // tenant and flag.
    engine::Ref<TenantRoomReqMoodSolvePage> self(this);
    auto onReward = [self] {
        auto *page = self.get();
        if (!page || !page->_room || !page->_room->SignedTenantModel() || page->_solved) return;
        // Raised before the protest is completed, so a second reward arriving meanwhile stops at
        // the check above.
        page->_solved = true;
        svc().PlaySound("sfx_ui_tenant_renewal");
        svc().CompleteRoomReqProtestTrouble(*page->_room);
        page->OnBtnClose();
    };
    svc().TryCallAdEvent(cfg::Hearthold::AdEventId::TenantRoomReqAd, onReward);
}

void TenantRoomReqMoodSolvePage::OnBtnClose() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ClosePage(UIPageId::TenantRoomReqMoodSolvePage);
}

void TenantRoomReqMoodSolvePage::describe(engine::data::Describe<TenantRoomReqMoodSolvePage> &d) {
    using P = TenantRoomReqMoodSolvePage;
    d.base<UIPage>()
        .field("_btnClose", &P::_btnClose)
        .field("_btnAd", &P::_btnAd)
        .field("btnCurrencyPurchase", &P::btnCurrencyPurchase)
        .field("imgSingleCurrencyIcon", &P::imgSingleCurrencyIcon)
        .field("textSingleCurrencyValue", &P::textSingleCurrencyValue);
}

} // namespace AppLogic
