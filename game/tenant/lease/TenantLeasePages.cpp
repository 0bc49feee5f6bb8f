/*
 * Drives the pages that end or continue a tenant's stay. A page is given its room, fills its
 * widgets from the tenant, and ends contracts through the roster returned by svc().Tenants(). The
 * handlers that end a contract keep one order: copy or reference what is needed later, end the
 * contract, close or swap the page, and report to analytics last. The renew and new-tenant pages
 * share the summary widgets and the helper that describes them.
 */
#include "game/tenant/lease/TenantLeasePages.h"

#include "game/tenant/lease/LeasePageHelpers.h"
#include "engine/data/Describe.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiEffects.h"
#include "cfg/rows/TenantSystemConfig.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tenant/widgets/TenantWidgetServices.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::TenantMoodType;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {


void setActive(engine::Component *c, bool on) {
    if (c) c->gameObject().setActive(on);
}
// Skips a button that was not assigned. The listener holds the page as a plain pointer, so it must
// not fire once the page is gone.
template <class Page> void bindButton(engine::Button *b, Page *page, void (Page::*handler)(), const char *key) {
    if (b) b->onClick.addListener({engine::DelegateKey{page, key}, [page, handler] { (page->*handler)(); }});
}

// The room's tenant through the roster, as the room's save names it.
TenantModel *roomTenant(ITenantZone *room) { return room ? room->SignedTenantModel() : nullptr; }

} // namespace

// ---- The tenant summary ----------------------------------------------------------------------------------

void TenantSummaryWidgets::ShowTenant(const TenantModel &tenant) {
    if (auto *n = TenantNameQualityItemRef.get()) n->SetData(&tenant);
    if (auto *s = TenantStarUnitRef.get()) s->SetData(tenant);
    if (auto *i = Icon.get()) i->sprite = TenantWidgetServices::Sprite(tenant.IconPath);
    if (auto *p = PhotoBg.get()) p->sprite = TenantWidgetServices::Sprite(tenant.PhotoIcon);
    setText(TextProgressText.get(), tenant.GetCurrentExpPerfect());
    // The amount goes to all the assigned bars and the mood decides which one is visible. With a
    // fill of 0.4 and the mood Anxious, each bar is set to 0.4 and only ProgressFill2 is shown. A
    // mood outside the three listed hides them all, and ProgressFill4 stays hidden in every case.
    const float fill = tenant.GetCurrentExpPerfectValue();
    const TenantMoodType mood = tenant.CurrentTalentMood;
    const std::pair<engine::Image *, bool> fills[] = {{ProgressFill1.get(), mood == TenantMoodType::Discontent},
                                                      {ProgressFill2.get(), mood == TenantMoodType::Anxious},
                                                      {ProgressFill3.get(), mood == TenantMoodType::Satisfied},
                                                      {ProgressFill4.get(), false}};
    for (auto [image, shown] : fills) {
        if (!image) continue;
        image->gameObject().setActive(shown);
        image->setFillAmount(fill);
    }
}

namespace {
// Works for any page derived from TenantSummaryWidgets, since a pointer to a base member converts
// to one of the derived page. The strings are the field names, and the first two differ from their
// members by the missing Ref.
template <class P> void describeSummary(engine::data::Describe<P> &d) {
    using S = TenantSummaryWidgets;
    d.field("TenantNameQualityItem", &S::TenantNameQualityItemRef)
        .field("TenantStarUnit", &S::TenantStarUnitRef)
        .field("Icon", &S::Icon)
        .field("PhotoBg", &S::PhotoBg)
        .field("TextProgressText", &S::TextProgressText)
        .field("ProgressFill1", &S::ProgressFill1)
        .field("ProgressFill2", &S::ProgressFill2)
        .field("ProgressFill3", &S::ProgressFill3)
        .field("ProgressFill4", &S::ProgressFill4);
}
} // namespace

// ---- Renew page --------------------------------------------------------------------------------------------

void TenantRenewContractPage::OnCreate() {
    UIPage::OnCreate();
    // Mind the names: ReNewContractBtn looks for a new tenant, while btnExtend renews the present
    // one.
    bindButton(ReNewContractBtn.get(), this, &TenantRenewContractPage::OnNewTenantClick, "renew.newTenant");
    bindButton(btnExtend.get(), this, &TenantRenewContractPage::OnReNewClick, "renew.extend");
}

void TenantRenewContractPage::SetData(ITenantZone *room) {
    SetDataWithCamera(room);
    // Comes after the widgets are filled, and a null room leaves the camera where it is.
    if (room) svc().FocusCameraAtRoom(*room, cameraFocusArea.get());
}

void TenantRenewContractPage::SetDataWithCamera(ITenantZone *room) {
    _room = room;
    RefreshData();
}

void TenantRenewContractPage::RefreshData() {
    // Looked up from the room at each refresh instead of being stored, so the page holds no tenant
    // pointer that could go stale. When the lookup fails, the widgets keep their earlier content.
    TenantModel *tenant = roomTenant(_room);
    if (!tenant) {
        engine::logError("TenantRenewContractPage.SetData: the room or its tenant is missing");
        return;
    }
    ShowTenant(*tenant);
    setText(IsMaxLevel.get(), svc().Text(tenant->IsMaxLevel() ? "Guest_Extend_Tips2" : "Guest_Extend_Tips1"));
    setText(CurrentRent.get(), std::to_string(tenant->TenantRent()));
}

void TenantRenewContractPage::OnReNewClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (!_room) return;
    // The contract is untouched here and this page stays open beneath the confirmation. If nothing
    // opens, or a page of another type does, the click has no further effect.
    if (auto *confirm = dynamic_cast<TenantRenewContractConfirmPage *>(svc().OpenPage(UIPageId::TenantRenewContractConfirmPage)))
        confirm->SetData(_room, false);
}

void TenantRenewContractPage::OnNewTenantClick() {
    svc().PlaySound("sfx_ui_common_click");
    TenantModel *tenant = roomTenant(_room);
    if (!_room || !tenant) return;
    // Taken up front, so the steps after the contract ends and the pages swap no longer read the
    // member.
    ITenantZone &room = *_room;
    if (auto *tenants = svc().Tenants()) tenants->UnSignTenantContract(&room, tenant, false);
    svc().SetCameraState();
    if (auto *list = svc().CloseAndOpenPage(UIPageId::TenantRenewContractPage, UIPageId::TenantApplicationListPage))
        svc().SetApplicationListData(*list, room);
    // Reported whether or not the list page opened, with -1 in place of a tenant id.
    svc().OnReNewContract(NewTenantLabel, -1);
}

void TenantRenewContractPage::describe(engine::data::Describe<TenantRenewContractPage> &d) {
    using P = TenantRenewContractPage;
    d.base<UIPage>()
        .field("ReNewContractBtn", &P::ReNewContractBtn)
        .field("btnExtend", &P::btnExtend)
        .field("IsMaxLevel", &P::IsMaxLevel)
        .field("CurrentRent", &P::CurrentRent)
        .field("cameraFocusArea", &P::cameraFocusArea);
    describeSummary(d);
}

// ---- New-tenant page ---------------------------------------------------------------------------------------

void TenantNewPage::OnCreate() {
    UIPage::OnCreate();
    bindButton(btnClose.get(), this, &TenantNewPage::OnCloseClick, "new.close");
    bindButton(btnNewTenant.get(), this, &TenantNewPage::OnNewTenantClick, "new.newTenant");
}

void TenantNewPage::SetData(ITenantZone *room, TenantModel *tenant) {
    _room = room;
    // Handed in by the caller, unlike the other pages here, which ask the room for its tenant.
    _tenant = tenant;
    if (!room || !tenant) {
        engine::logError("TenantNewPage.SetData: the room or its tenant is missing");
        return;
    }
    ShowTenant(*tenant);
}

void TenantNewPage::OnNewTenantClick() {
    // With nothing bound the click counts as closing, so it is also reported under
    // KeepTenantLabel.
    if (!_room || !_tenant) {
        OnCloseClick();
        return;
    }
    ITenantZone &room = *_room;
    if (auto *tenants = svc().Tenants()) tenants->UnSignTenantContract(&room, _tenant, false);
    // The contract is over, so the pointer is dropped before the pages swap and a repeated click
    // cannot end it again.
    _tenant = nullptr;
    svc().PlaySound("sfx_ui_common_page_close");
    if (auto *list = svc().CloseAndOpenPage(UIPageId::TenantNewPage, UIPageId::TenantApplicationListPage))
        svc().SetApplicationListData(*list, room);
    svc().OnTenantMax(NewTenantLabel);
}

// The back key comes through here too, so leaving that way is reported as keeping the tenant.
void TenantNewPage::OnCloseClick() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantNewPage);
    svc().OnTenantMax(KeepTenantLabel);
}

void TenantNewPage::describe(engine::data::Describe<TenantNewPage> &d) {
    d.base<UIPage>().field("btnClose", &TenantNewPage::btnClose).field("btnNewTenant", &TenantNewPage::btnNewTenant);
    describeSummary(d);
}

// ---- Unsign page -------------------------------------------------------------------------------------------

void TenantUnSignPage::OnCreate() {
    UIPage::OnCreate();
    bindButton(btnCloseBg.get(), this, &TenantUnSignPage::OnCloseClick, "unsign.closeBg");
    bindButton(btnClose.get(), this, &TenantUnSignPage::OnCloseClick, "unsign.close");
    bindButton(btnCurrencyPurchase.get(), this, &TenantUnSignPage::OnPaidClick, "unsign.paid");
    bindButton(btnFree.get(), this, &TenantUnSignPage::OnFreeClick, "unsign.free");
}

void TenantUnSignPage::SetData(ITenantZone *room) {
    _room = room;
    _tenant = roomTenant(room);
    // The refresh still runs after the error, which hides both action buttons instead of leaving
    // those of an earlier tenant.
    if (!room || !_tenant) engine::logError("TenantUnSignPage.SetData: the room or its tenant is missing");
    RefreshData();
}

void TenantUnSignPage::RefreshData() {
    // At most one button shows: free for a max-level tenant, paid below max level, neither without
    // a tenant.
    const bool maxLevel = _tenant && _tenant->IsMaxLevel();
    setActive(btnFree.get(), _tenant && maxLevel);
    setActive(btnCurrencyPurchase.get(), _tenant && !maxLevel);
    auto *tenants = svc().Tenants();
    // Without a roster, its tables or the config row, a default-constructed amount stands in, so
    // the price widgets still get a value.
    const GameCurrencyNum fee =
        tenants && tenants->HasTables() && tenants->Tables().SystemConfig ? tenants->Tables().SystemConfig->TenantUnSignFee
                                                                           : GameCurrencyNum{};
    if (auto *icon = imgSingleCurrencyIcon.get()) icon->sprite = svc().CurrencySprite(fee.Type);
    setText(textSingleCurrencyValue.get(), svc().FormatValue(fee));
    // Full tone marks a fee the player cannot pay, zero tone one that is affordable.
    if (auto *tone = currencyIconTone.get()) tone->setToneIntensity(svc().CheckCurrency(fee) ? 0.f : 1.f);
    UpdateLeftTime();
    // Must follow the time text, whose new length can change the row's width. The per-frame update
    // skips this rebuild.
    if (auto *row = TimeRoot.get()) engine::layout::forceRebuildImmediate(*row);
}

void TenantUnSignPage::UpdateLeftTime() {
    if (!_tenant) return;
    // An expired lease shows zero instead of a negative time: -5 becomes 0, while 90 stays 90.
    const auto left = std::max<std::int64_t>(0, _tenant->SecondsToTenantLeaseExpired());
    setText(timeLeftText.get(), svc().FormatTimeLocalize(static_cast<double>(left)));
}

void TenantUnSignPage::update() {
    if (_tenant) UpdateLeftTime();
}

bool TenantUnSignPage::RefuseWhileSpawning() {
    // True tells the caller to stop, and by then the player has already seen the toast.
    if (!_tenant || !svc().IsTenantSpawning(*_tenant)) return false;
    svc().AddHintToast("Common_Tips_Terminate", SpawningToastId);
    return true;
}

void TenantUnSignPage::OnFreeClick() {
    svc().PlaySound("sfx_ui_common_click");
    // The spawning check stands last because it shows a toast; a click with nothing bound stays
    // silent.
    if (!_room || !_tenant || RefuseWhileSpawning()) return;
    // Copied first, because the tenant is not to be read once its contract has ended.
    const std::int32_t id = _tenant->Id;
    if (auto *tenants = svc().Tenants()) tenants->UnSignTenantContract(_room, _tenant, false);
    // Also stops update() from counting down a lease that is over.
    _tenant = nullptr;
    OnCloseClick();
    svc().OnTerminate(FreeLabel, id);
}

void TenantUnSignPage::OnPaidClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (!_room || !_tenant || RefuseWhileSpawning()) return;
    auto *tenants = svc().Tenants();
    if (!tenants) return;
    const std::int32_t id = _tenant->Id;
    // Read before the payment and used only to choose the shortage toast; Cash is the fallback
    // when no config is loaded.
    const GameCurrencyType feeType =
        tenants->HasTables() && tenants->Tables().SystemConfig ? tenants->Tables().SystemConfig->TenantUnSignFee.Type
                                                               : GameCurrencyType::Cash;
    // On failure the tenant stays bound and the page open, so the player can try again.
    if (tenants->UnSignTenantContractWithPay(_room, _tenant)) {
        _tenant = nullptr;
        OnCloseClick();
        svc().OnTerminate(PaidLabel, id);
        return;
    }
    // The toast names the fee's own currency.
    svc().AddHintToast(feeType == GameCurrencyType::Diamond ? "General_Req_Diamond" : "General_Req_Cash", ShortageToastId);
}

// Reports nothing itself; the free and paid handlers add their own report after calling it.
void TenantUnSignPage::OnCloseClick() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(UIPageId::TenantUnSignPage);
}

void TenantUnSignPage::describe(engine::data::Describe<TenantUnSignPage> &d) {
    using P = TenantUnSignPage;
    d.base<UIPage>()
        .field("btnCloseBg", &P::btnCloseBg)
        .field("btnClose", &P::btnClose)
        .field("timeLeftText", &P::timeLeftText)
        .field("TimeRoot", &P::TimeRoot)
        .field("btnFree", &P::btnFree)
        .field("btnCurrencyPurchase", &P::btnCurrencyPurchase)
        .field("imgSingleCurrencyIcon", &P::imgSingleCurrencyIcon)
        .field("textSingleCurrencyValue", &P::textSingleCurrencyValue)
        .field("currencyIconTone", &P::currencyIconTone);
}

// ---- Maintenance notice ------------------------------------------------------------------------------------

void TenantMaintainsPage::OnCreate() {
    UIPage::OnCreate();
    bindButton(btnCloseBg.get(), this, &TenantMaintainsPage::OnCloseClick, "maintains.close");
}

void TenantMaintainsPage::OnCloseClick() {
    svc().PlaySound("sfx_ui_common_click");
    // Goes past the UI state machine, unlike the ClosePage calls of the other pages.
    svc().ClosePageDirect(UIPageId::TenantMaintainsPage);
}

void TenantMaintainsPage::describe(engine::data::Describe<TenantMaintainsPage> &d) {
    d.base<UIPage>().field("btnCloseBg", &TenantMaintainsPage::btnCloseBg);
}

} // namespace AppLogic
