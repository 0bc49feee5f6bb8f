/*
 * Fills the contract page for one room and one tenant, and turns a paid, ad-funded or tutorial
 * signing into a seal sequence that closes the page together with the listing behind it. SetData
 * must supply both the room and the tenant before anything can be signed; a refused call clears
 * both and hides the signing buttons. After that, update polls the ad state and countdowns, while
 * currency events redraw the fee. The three signing paths go through the tenant's manager and meet
 * in PlayAnimation, whose _sealing flag blocks further signing and closing until the page is
 * opened again.
 */
#include "game/tenant/listing/TenantContractPage.h"

#include "game/framework/events/EventBus.h"
#include "game/tenant/listing/ListingPageHelpers.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/AdEventButtons.h"

#include "cfg/rows/TenantSystemConfig.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

namespace AppLogic {

using listing::SetText;
using listing::Show;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Gives 0 when the tables or the system config row are absent, so the counter still has a number
// to print.
int adsPerDay(const TenantManager &m) {
    return m.HasTables() && m.Tables().SystemConfig ? m.Tables().SystemConfig->TenantAdsFreshNums : 0;
}
// Buttons the template leaves unset are skipped. The owner and key together identify the listener,
// so each key used by this page has to stay distinct.
void bind(engine::Button *b, void *owner, const char *key, std::function<void()> fn) {
    if (b) b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}
const char *kPartyA = "MainLayer/PartyA", *kPartyB = "MainLayer/PartyB";
const std::string kFee = "MainLayer/BtnRoot/BtnCurrencyPurchase";
} // namespace

void TenantContractPage::OnCreate() {
    UIPage::OnCreate();
    bind(btnClose.get(), this, "contract.close", [this] { OnClick_Close(); });
    bind(btnCloseBg.get(), this, "contract.closeBg", [this] { OnClick_Close(); });
    bind(btnCurrencyPurchase.get(), this, "contract.pay", [this] { OnBtnCurrencyPurchase(); });
    bind(btnTutorialFree.get(), this, "contract.free", [this] { OnBtnTutorialFreeClick(); });
    bind(noAdsBtn.get(), this, "contract.noAds", [this] { OnNoAdsBtn(); });
    if (adEventBtn) adEventBtn->OnBtnClick.add({engine::DelegateKey{this, "contract.ad"}, [this] { OnAdEventTriggered(); }});
}

// Clears what an earlier opening left behind. _sealing is reset nowhere else, so without this a
// page reopened after a signing would refuse both signing and closing; a delayed step still
// pending could also close the new opening.
void TenantContractPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _sealing = false;
    _sealStep.kill(false);
    if (adEventBtn) adEventBtn->Init(cfg::Hearthold::AdEventId::TenantContact);
    if (SignContractAnim) Show(&SignContractAnim->gameObject(), false);
}

// The old token is released before subscribing again, so the page holds at most one subscription.
// It lasts only while the page is enabled, and RefreshFee tolerates an event that arrives before
// SetData.
void TenantContractPage::onEnable() {
    UIPage::onEnable();
    _currencyChangedEventToken.Dispose();
    _currencyChangedEventToken = Nerith::Framework::EventBus::Global().Subscribe<CurrencyChangedEvent>(
        [this](CurrencyChangedEvent &) { RefreshFee(); });
}

void TenantContractPage::onDisable() {
    _currencyChangedEventToken.Dispose();
    UIPage::onDisable();
}

void TenantContractPage::onDestroy() {
    _currencyChangedEventToken.Dispose();
    _sealStep.kill(false);
}

// A null model is passed on as a null room, which leaves the refusal to the other overload.
void TenantContractPage::SetData(DevZoneModel *devZoneModel, TenantModel *tenantModel) {
    SetData(devZoneModel ? svc().Zone(*devZoneModel) : nullptr, tenantModel);
}

void TenantContractPage::SetData(ITenantZone *zone, TenantModel *tenantModel) {
    // Both pointers are cleared even if only one was missing, so a tenant from an earlier call
    // can't be signed with the wrong room. The pointers are borrowed: the page keeps them without
    // owning them.
    if (!zone || !tenantModel) {
        engine::logError("SetData failed: devZoneModel or tenantModel is null");
        _zone = nullptr;
        _tenantModel = nullptr;
        HideSignButtons();
        return;
    }
    _zone = zone;
    _tenantModel = tenantModel;
    TenantModel &t = *tenantModel;
    auto &s = svc();
    listing::SetSprite(Quality.get(), s.Sprite(t.QualityIcon));
    listing::SetSprite(PhotoBg.get(), s.Sprite(t.PhotoIcon));
    SetText(TalentName.get(), s.Text(t.TalentName));
    SetText(TalentDesc.get(), s.Text(t.TalentDesc));
    listing::SetSprite(W<engine::Image>(std::string(kPartyB) + "/@_imgPartyBIcon"), s.Sprite(t.IconPath));
    SetText(W<engine::Text>(std::string(kPartyB) + "/@_txtPartyBName"), s.Text(t.TalentName));
    listing::SetSprite(W<engine::Image>(std::string(kPartyA) + "/@_imgPartyAIcon"), s.Sprite(s.DefaultPlayerIcon()));
    SetText(W<engine::Text>(std::string(kPartyA) + "/@_txtPartyAName"), s.Text(s.DefaultPlayerName()));
    SetText(TalentJob.get(), "(" + s.Text(t.JobIdt) + ")");
    if (TenantStarUnitRef) TenantStarUnitRef->SetData(t);
    listing::SetSprite(Icon.get(), s.Sprite(t.IconPath));
    SetText(RentDesc.get(), green(std::to_string(t.TenantRent())));
    SetText(TimeDesc.get(), FormatText(s.Text("Guest_Contract_Entry3"), {green(std::to_string(t.ConTractDuration()))}));
    // The period the income settlement runs at, as the listing shows it.
    const int settlement = s.SettlementPeriod();
    SetText(InComeDesc.get(), FormatText(s.Text("Guest_Contract_Entry2"), {green(std::to_string(settlement))}));
    RefreshFee();
    RefreshAdButton();
    SetDefaultValue();
    // Shows what is left of the day's ad signings for this room's level: with 3 a day and 1 used,
    // the text reads "2/3".
    const int perDay = adsPerDay(t.Manager());
    SetText(use_times.get(), std::to_string(perDay - t.Manager().GetTenantSignClickTimes(zone->LevelId())) + "/" +
                                 std::to_string(perDay));
    // While a guide runs, the free button replaces the paid one. RefreshAdButton applies the same
    // guide rule to the ad button, so later frames don't bring it back.
    const bool guide = s.IsGuideRunning();
    if (btnTutorialFree) Show(&btnTutorialFree->gameObject(), guide);
    if (btnCurrencyPurchase) Show(&btnCurrencyPurchase->gameObject(), !guide);
    if (guide && adEventBtn) Show(&adEventBtn->gameObject(), false);
}

void TenantContractPage::HideSignButtons() {
    if (btnTutorialFree) Show(&btnTutorialFree->gameObject(), false);
    if (btnCurrencyPurchase) Show(&btnCurrencyPurchase->gameObject(), false);
    if (adEventBtn) Show(&adEventBtn->gameObject(), false);
    if (noAdsBtn) Show(&noAdsBtn->gameObject(), false);
}

// Runs from SetData and again on each currency change, since the affordable state depends on the
// balance.
void TenantContractPage::RefreshFee() {
    if (!_tenantModel) return;
    TenantModel &t = *_tenantModel;
    auto &s = svc();
    const auto fee = t.SigningFee();
    listing::SetSprite(imgSingleCurrencyIcon.get(), s.CurrencySprite(fee.Type));
    SetText(textSingleCurrencyValue.get(), s.FormatValue(fee));
    // Affordability is judged on the current signing fee, not on SigningFeeNoBuff. It only
    // switches the background; a tap still reaches the manager, whose result decides whether the
    // signing went through.
    const bool affordable = t.Manager().Account().CheckCurrency(fee);
    Show(normalBg.get(), affordable);
    Show(greyBg.get(), !affordable);
    // The two conditions are complementary for an integer, so exactly one layer is shown: a value
    // of 0 gives the plain price, 1 or more gives the layer with the price without the buff next
    // to the current one.
    const int buff = t.Manager().GetTenantBuffValue(cfg::Hearthold::TenantBuffType::SignRenewCost);
    Show(Obj(kFee + "/@_rectNoBuffCostLayer"), buff < 1);
    Show(Obj(kFee + "/@_rectBuffCostLayer"), buff > 0);
    if (buff > 0) {
        const std::string layer = kFee + "/@_rectBuffCostLayer";
        listing::SetSprite(W<engine::Image>(layer + "/@_imgNormalPropertyIcon"), s.CurrencySprite(t.SigningFeeNoBuff.Type));
        SetText(W<engine::Text>(layer + "/@_txtNormalPropertyValue"), s.FormatValue(t.SigningFeeNoBuff));
        listing::SetSprite(W<engine::Image>(layer + "/@_imgBuffPropertyIcon"), s.CurrencySprite(fee.Type));
        SetText(W<engine::Text>(layer + "/@_txtBuffPropertyValue"), s.FormatValue(fee));
    }
}

bool TenantContractPage::AdSigningsLeft() const {
    return _zone && _tenantModel && _tenantModel->Manager().CheckIsWatchAdsNumsLeft(_zone->LevelId());
}

// Swaps the ad button for the no-ads button once the day's signings for this level are used up.
// During a guide with signings left, neither is shown.
void TenantContractPage::RefreshAdButton() {
    if (!IsFilled()) return;
    const bool left = AdSigningsLeft();
    if (noAdsBtn) Show(&noAdsBtn->gameObject(), !left);
    if (adEventBtn) Show(&adEventBtn->gameObject(), left && !svc().IsGuideRunning());
}

void TenantContractPage::update() {
    // A page whose SetData was refused has no room to read.
    if (!IsFilled()) return;
    // Polled each frame, so the buttons switch when the remaining count changes, with no event
    // needed for it.
    RefreshAdButton();
    const double toNextDay = svc().SecondsToNextDay();
    if (!AdSigningsLeft()) SetText(noAdsText.get(), svc().FormatTime(toNextDay));
    SetText(nextday_cd.get(), FormatText(svc().Text("Ad_Sign_CD"), {svc().FormatTimeLocalize(toNextDay, "00")}));
}

// Start state of the seal visuals: the image is enlarged to one and a half times its size and
// fully transparent, the shine is at zero and the mask is off.
void TenantContractPage::SetDefaultValue() {
    Show(MaskBlock.get(), false);
    if (auto *img = targetImage.get()) {
        img->transform().setLocalScale(engine::vec3{1.5f});
        img->color.a = 0;
    }
    if (auto *shine = shineEffect.get()) shine->setFactor(0);
}

// Refuses while a seal is playing, when either pointer is missing, when this tenant is already
// signed to a room, or when this room already has a signed tenant.
bool TenantContractPage::CanSignNow() const {
    if (_sealing || !_tenantModel || !_zone) return false;
    return !_tenantModel->IsSignedDevZone() && !_zone->IsSignTalent();
}

void TenantContractPage::OnBtnCurrencyPurchase() {
    if (!CanSignNow()) return;
    svc().PlaySound("sfx_ui_common_click");
    // The seal plays only if the manager reports success; otherwise the page stays open and
    // usable.
    if (_tenantModel->Manager().SignTenantContractWithPay(_zone, _tenantModel)) PlayAnimation();
}

void TenantContractPage::OnAdEventTriggered() {
    if (!CanSignNow()) return;
    svc().PlaySound("sfx_ui_common_click");
    engine::Ref<engine::GameObject> self(&gameObject());
    // Runs later, when the ad event grants its reward, so the page may be gone or the room filled
    // by then. The reference is tested before any member is touched, and CanSignNow is asked again
    // because the first check may be out of date.
    auto reward = [this, self] {
        if (!self || !CanSignNow()) return;
        TenantManager &m = _tenantModel->Manager();
        m.SignTenantContract(_zone, _tenantModel);
        // Only a signing that happened uses one of the day's ad signings and plays the seal.
        if (!_tenantModel->IsSignedDevZone()) return;
        // Counted per room level, the same key AdSigningsLeft and the counter text read.
        m.OnContractWatchAdsUp(_zone->LevelId());
        PlayAnimation();
    };
    svc().TryCallAdEvent(cfg::Hearthold::AdEventId::TenantContact, reward);
}

void TenantContractPage::OnBtnTutorialFreeClick() {
    if (_sealing || !IsFilled()) return;
    svc().PlaySound("sfx_ui_common_click");
    _tenantModel->Manager().SignTenantContract(_zone, _tenantModel);
    PlayAnimation();
}

void TenantContractPage::OnNoAdsBtn() {
    // The toast with the time to the next day applies only once the ad signings are used up.
    if (!IsFilled() || AdSigningsLeft()) return;
    svc().HintToast(FormatText(svc().Text("Guest_List_Refresh_CD"), {svc().FormatTime(svc().SecondsToNextDay())}), 1234);
}

// Two delays of SealStepSeconds follow each other: the first ends with a click sound, the second
// closes this page and the listing. Setting _sealing first makes a repeated call harmless.
void TenantContractPage::PlayAnimation() {
    if (_sealing) return;
    _sealing = true;
    if (SignContractAnim) {
        Show(&SignContractAnim->gameObject(), true);
        SignContractAnim->Play("SignContract", true, Nerith::Framework::SimpleAnimation::WrapMode::Once);
    }
    svc().PlaySound("sfx_ui_tenant_sign_seal");
    engine::Ref<engine::GameObject> self(&gameObject());
    _sealStep = engine::tw::delayedCall(SealStepSeconds, [this, self] {
        if (!self) return;
        svc().PlaySound("sfx_ui_common_click");
        // The second delay takes over the same handle, so killing _sealStep stops whichever step
        // is pending. Its callback captures only the object reference and fetches the services
        // statically, so it uses no page member.
        _sealStep = engine::tw::delayedCall(SealStepSeconds, [self] {
            if (!self) return;
            ListingServices::Get().ClosePageWithParentPage(UIPageId::TenantApplicationListPage,
                                                           UIPageId::TenantContractPage, true);
        });
    });
}

void TenantContractPage::OnClick_Close() {
    if (_sealing) return; // the seal closes both pages itself
    if (SignContractAnim) Show(&SignContractAnim->gameObject(), false);
    svc().PlaySound("sfx_ui_common_click");
    // Closes only this page, so the listing stays open, unlike the end of the seal.
    svc().ClosePage(UIPageId::TenantContractPage, true);
}

// Takes the same path as the close button, so back is also ignored while the seal plays.
bool TenantContractPage::OnMobileNativeBackEvent() {
    OnClick_Close();
    return false;
}

void TenantContractPage::describe(engine::data::Describe<TenantContractPage> &d) {
    using T = TenantContractPage;
    // The strings are the names the fields are registered under and needn't match the members:
    // "TenantStarUnit" fills TenantStarUnitRef. Renaming a member leaves its string as it is.
    d.base<UIPage>().field("Quality", &T::Quality).field("PhotoBg", &T::PhotoBg).field("Icon", &T::Icon)
        .field("TalentName", &T::TalentName).field("TalentDesc", &T::TalentDesc).field("TalentJob", &T::TalentJob)
        .field("TenantStarUnit", &T::TenantStarUnitRef).field("RentDesc", &T::RentDesc).field("InComeDesc", &T::InComeDesc)
        .field("TimeDesc", &T::TimeDesc).field("btnCurrencyPurchase", &T::btnCurrencyPurchase)
        .field("imgSingleCurrencyIcon", &T::imgSingleCurrencyIcon).field("textSingleCurrencyValue", &T::textSingleCurrencyValue)
        .field("normalBg", &T::normalBg).field("greyBg", &T::greyBg).field("adEventBtn", &T::adEventBtn)
        .field("noAdsBtn", &T::noAdsBtn).field("noAdsText", &T::noAdsText).field("use_times", &T::use_times)
        .field("nextday_cd", &T::nextday_cd).field("btnTutorialFree", &T::btnTutorialFree).field("btnClose", &T::btnClose)
        .field("btnCloseBg", &T::btnCloseBg).field("SignContractAnim", &T::SignContractAnim)
        .field("targetImage", &T::targetImage).field("shineEffect", &T::shineEffect).field("MaskBlock", &T::MaskBlock);
}

} // namespace AppLogic
