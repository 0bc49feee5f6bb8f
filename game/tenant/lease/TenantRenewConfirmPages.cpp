/*
 * Shows the fee for renewing a lease, carries out the renewal, and then plays a stamp over the
 * room. The pop-up keeps the room given to SetData and asks it for the tenant again at each step.
 * The paid road and the ad road both end in OpenSealPage followed by OnReNewContract. The stamp
 * page is a small state machine: SetPosDelay starts it, update() moves it on, and Finish hands the
 * camera back and closes the page.
 */
#include "game/tenant/lease/TenantRenewConfirmPages.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/lease/LeasePageHelpers.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::TenantBuffType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {


void showFee(engine::Image *icon, engine::Text *value, const GameCurrencyNum &fee) {
    if (icon) icon->sprite = svc().CurrencySprite(fee.Type);
    setText(value, svc().FormatValue(fee));
}

// OnCloseBefore removes the ad handler with an empty function body, so this key is what ties the
// removal to the handler added in OnOpenBefore. Both places must build it from the same page
// pointer and name.
const engine::DelegateKey kRenewAdKey(const void *page) { return {page, "renewConfirm.ad"}; }

} // namespace

// ---- Confirmation page -------------------------------------------------------------------------------------

engine::GameObject *TenantRenewContractConfirmPage::rectNoBuffCostLayer() {
    return FindWidget(*this, _noBuffLayer, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectNoBuffCostLayer");
}
engine::GameObject *TenantRenewContractConfirmPage::rectBuffCostLayer() {
    return FindWidget(*this, _buffLayer, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer");
}
engine::Image *TenantRenewContractConfirmPage::imgNormalPropertyIcon() {
    return FindWidget(*this, _normalIcon, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer/NormalValue/@_imgNormalPropertyIcon");
}
engine::Text *TenantRenewContractConfirmPage::txtNormalPropertyValue() {
    return FindWidget(*this, _normalValue, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer/NormalValue/@_txtNormalPropertyValue");
}
engine::Image *TenantRenewContractConfirmPage::imgBuffPropertyIcon() {
    // The spelling BuffVale is part of the lookup path and has to match the node's name in the
    // page.
    return FindWidget(*this, _buffIcon, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer/BuffVale/@_imgBuffPropertyIcon");
}
engine::Text *TenantRenewContractConfirmPage::txtBuffPropertyValue() {
    return FindWidget(*this, _buffValue, "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer/BuffVale/@_txtBuffPropertyValue");
}

void TenantRenewContractConfirmPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "renewConfirm.close"}, [this] { OnBtnClose(); }});
    if (auto *b = btnCurrencyPurchase.get())
        b->onClick.addListener({engine::DelegateKey{this, "renewConfirm.pay"}, [this] { OnClick_ReNewContract(); }});
}

void TenantRenewContractConfirmPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Added on opening and taken off again in OnCloseBefore, unlike the two listeners of OnCreate,
    // so reopening the same page does not leave two ad handlers behind.
    if (auto *ad = _btnAd.get()) {
        ad->Init(cfg::Hearthold::AdEventId::TenantExtend);
        ad->OnBtnClick.add(engine::Delegate<void()>(kRenewAdKey(this), [this] { OnAdEventBtnClick(); }));
    }
}

void TenantRenewContractConfirmPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (auto *ad = _btnAd.get()) ad->OnBtnClick.remove(engine::Delegate<void()>(kRenewAdKey(this), [] {}));
}

void TenantRenewContractConfirmPage::onEnable() {
    UIPage::onEnable();
    // A balance change while the pop-up is enabled redraws the fee. The callback holds a bare this
    // pointer, so onDisable has to dispose of the token.
    _currencyChangedEventToken =
        EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &) { UpdateCurrentBtn(); });
}

void TenantRenewContractConfirmPage::onDisable() {
    _currencyChangedEventToken.Dispose();
    UIPage::onDisable();
}

// Asked afresh on each call instead of being stored, so a change of the room's tenant is seen.
// Null when no room is set or the room has no signed tenant.
TenantModel *TenantRenewContractConfirmPage::Tenant() const { return _room ? _room->SignedTenantModel() : nullptr; }

void TenantRenewContractConfirmPage::SetData(ITenantZone *room, bool isFromGameManagerPage) {
    _room = room;
    _isFromGameManagerPage = isFromGameManagerPage;
    // A missing tenant is logged but does not stop the call: UpdateCurrentBtn returns early and
    // leaves the widgets as they were.
    if (!Tenant()) engine::logError("TenantRenewContractConfirmPage.SetData: the room or its tenant is missing");
    UpdateCurrentBtn();
}

void TenantRenewContractConfirmPage::UpdateCurrentBtn() {
    TenantModel *tenant = Tenant();
    auto *tenants = svc().Tenants();
    if (!tenant || !tenants) return;
    const GameCurrencyNum fee = tenant->ContinueSigningFee();
    showFee(imgSingleCurrencyIcon.get(), textSingleCurrencyValue.get(), fee);
    const std::int32_t buff = tenants->GetTenantBuffValue(TenantBuffType::SignRenewCost);
    // The two tests are exact opposites for an integer, so one layer shows and the other hides: 0
    // shows the plain layer, 10 the buffed one. A negative value counts as no buff.
    if (auto *plain = rectNoBuffCostLayer()) plain->setActive(buff < 1);
    if (auto *buffed = rectBuffCostLayer()) buffed->setActive(buff > 0);
    if (buff > 0) {
        // With a buff, the unbuffed fee stands beside the fee that ContinueSigningFee returned
        // above.
        showFee(imgNormalPropertyIcon(), txtNormalPropertyValue(), tenant->ContinueSigningFeeNoBuff);
        showFee(imgBuffPropertyIcon(), txtBuffPropertyValue(), fee);
    }
}

// The stamp page has to be open before it can be given a point. If the room yields no position,
// the page is closed again through CloseWithoutStamp, which also resets the camera.
void TenantRenewContractConfirmPage::OpenSealPage() {
    auto *seal = dynamic_cast<TenantSignSealPage *>(svc().OpenPage(UIPageId::TenantSignSealPage));
    if (!seal) return;
    const auto point = _room ? svc().StarDropPosition(*_room) : std::nullopt;
    if (!point) {
        seal->CloseWithoutStamp();
        return;
    }
    // Raises the target two units along y: a point at (3, 0, 5) is followed at (3, 2, 5).
    seal->SetPosDelay({point->x, point->y + 2, point->z});
}

void TenantRenewContractConfirmPage::OnClick_ReNewContract() {
    TenantModel *tenant = Tenant();
    auto *tenants = svc().Tenants();
    if (!tenant || !tenants) return;
    // A refusal has already opened the quick-purchase page; the pop-up stays.
    if (!tenants->ReNewContract(tenant, false)) return;
    // The id is copied before any page closes, so the report at the end does not need the tenant
    // object.
    const std::int32_t id = tenant->Id;
    svc().PlaySound("sfx_ui_tenant_renewal");
    // When opened from the manager page, just this pop-up is closed; otherwise the call returns to
    // the main page. Either way this comes before the stamp page opens, so the stamp page is not
    // caught up in the closing.
    if (_isFromGameManagerPage) svc().ClosePage(UIPageId::TenantRenewContractConfirmPage);
    else svc().BackToMainPage();
    OpenSealPage();
    svc().OnReNewContract(RenewLabel, id);
}

void TenantRenewContractConfirmPage::OnAdEventBtnClick() {
    svc().PlaySound("sfx_ui_common_click");
    // The reward may arrive after the page is gone. The callback therefore captures a Ref and asks
    // it again at that moment, doing nothing when it yields null.
    engine::Ref<TenantRenewContractConfirmPage> self(this);
    auto onReward = [self] {
        if (auto *page = self.get()) page->OnAdWatched();
    };
    svc().TryCallAdEvent(cfg::Hearthold::AdEventId::TenantExtend, onReward);
}

// Runs once the ad has been watched. It looks the tenant and manager up again, because time has
// passed since the tap, and passes true to ReNewContract where the paid road passes false.
void TenantRenewContractConfirmPage::OnAdWatched() {
    TenantModel *tenant = Tenant();
    auto *tenants = svc().Tenants();
    if (!tenant || !tenants) return;
    svc().PlaySound("sfx_ui_tenant_renewal");
    tenants->ReNewContract(tenant, true);
    const std::int32_t id = tenant->Id;
    svc().ClosePage(UIPageId::TenantRenewContractConfirmPage);
    // Away from the manager page, the renewal page has to be closed here too; the paid road uses
    // BackToMainPage in this case.
    if (!_isFromGameManagerPage) svc().CloseDevZoneFocusPage(UIPageId::TenantRenewContractPage, false);
    OpenSealPage();
    svc().OnReNewContract(RenewLabel, id);
}

void TenantRenewContractConfirmPage::OnBtnClose() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ClosePage(UIPageId::TenantRenewContractConfirmPage);
}

void TenantRenewContractConfirmPage::describe(engine::data::Describe<TenantRenewContractConfirmPage> &d) {
    using P = TenantRenewContractConfirmPage;
    using W = CurrencyButtonWidgets;
    // The last three fields are members of the second base class, hence W in place of P.
    d.base<UIPage>()
        .field("_btnClose", &P::_btnClose)
        .field("_btnAd", &P::_btnAd)
        .field("btnCurrencyPurchase", &W::btnCurrencyPurchase)
        .field("imgSingleCurrencyIcon", &W::imgSingleCurrencyIcon)
        .field("textSingleCurrencyValue", &W::textSingleCurrencyValue);
}

// ---- Stamp page --------------------------------------------------------------------------------------------

void TenantSignSealPage::OnCreate() {
    UIPage::OnCreate();
    // The UI root's rectangle: the stamp is placed in its units.
    const engine::RectTransform *root = dynamic_cast<const engine::RectTransform *>(&transform());
    while (root && root->parentRect()) root = root->parentRect();
    // The size is read once, at creation, and cut to whole units: 1080.6 becomes 1080. Without a
    // RectTransform both sizes stay 0, and Follow then places the stamp at (0, 0).
    if (root) {
        const auto r = root->rect();
        CanvasActualWidth = static_cast<int>(r.width);
        CanvasActualHeight = static_cast<int>(r.height);
    }
}

void TenantSignSealPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    if (auto *stamp = SignContractAnim.get()) stamp->gameObject().setActive(false);
}

// Calling this during a running sequence starts it over from the delay with a full step to wait.
void TenantSignSealPage::SetPosDelay(LeasePoint3 pos) {
    _pos = pos;
    _phase = Phase::Delay;
    _elapsed = 0;
}

void TenantSignSealPage::CloseWithoutStamp() {
    _phase = Phase::Idle;
    Finish();
}

// Turns the viewport position, whose centre is 0.5, into an offset from the canvas centre. On a
// 1920 by 1080 canvas, (0.75, 0.5) gives (480, 0). When no viewport point comes back, the stamp
// keeps its last place.
void TenantSignSealPage::Follow() {
    auto *stamp = SignContractAnim.get();
    if (!stamp) return;
    const auto v = svc().WorldToViewport(_pos);
    if (!v) return;
    stamp->anchoredPosition = {(v->x - 0.5f) * static_cast<float>(CanvasActualWidth),
                               (v->y - 0.5f) * static_cast<float>(CanvasActualHeight)};
}

void TenantSignSealPage::Finish() {
    svc().SetCameraInitState();
    if (auto *stamp = SignContractAnim.get()) stamp->gameObject().setActive(false);
    svc().ClosePage(UIPageId::TenantSignSealPage);
}

void TenantSignSealPage::update() {
    if (_phase == Phase::Idle) return;
    // Run on every update of the sequence, so the stamp stays over the room while the camera
    // moves.
    Follow();
    _elapsed += engine::time().deltaTime;
    if (_elapsed < StepSeconds) return;
    // The remainder is carried over so that steps do not drift: 0.53 s leaves 0.03 s for the next
    // one. A long frame still advances one phase per call.
    _elapsed -= StepSeconds;
    switch (_phase) {
    case Phase::Delay:
        if (auto *stamp = SignContractAnim.get()) stamp->gameObject().setActive(true);
        Follow();
        svc().PlaySound("sfx_ui_tenant_sign_seal");
        _phase = Phase::Stamped;
        break;
    case Phase::Stamped:
        svc().PlaySound("sfx_ui_common_click");
        _phase = Phase::Clicked;
        break;
    case Phase::Clicked:
        // Idle is set before Finish, so IsSequenceRunning is already false while the page closes.
        _phase = Phase::Idle;
        Finish();
        break;
    case Phase::Idle: break;
    }
}

void TenantSignSealPage::describe(engine::data::Describe<TenantSignSealPage> &d) {
    d.base<UIPage>().field("SignContractAnim", &TenantSignSealPage::SignContractAnim);
}

} // namespace AppLogic
