/*
 * Shows what was earned while the player was away and settles it plainly, for an ad or for
 * diamonds, or puts it off. Every frame RefreshLive reads the sim's figures again and redraws the
 * times, bars and diamond price, while the cash amounts and the ad multiple are written once on
 * opening. The plain and diamond claims hand their settlement to TryPopCashLimitMessagePage as a
 * callback; the ad claim goes through AdHost and the ad-button logic. Both callbacks clear the
 * delay flag and publish the operation before they settle, whereas OnLaterClick sets the flag and
 * closes the page itself.
 */
#include "game/sim/build/OfflineEarningsPage.h"

#include "engine/data/Describe.h"
#include "game/framework/format/FormatUtility.h"
#include "game/platform/settings/OfflineEarningsAdButton.h"
#include "game/sim/build/BuildPageHelpers.h"
#include "game/sim/build/BuildPagesUi.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using namespace buildpages;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Share of a bar to fill, held within 0 to 1: 1800 of 7200 gives 0.25, and 9000 of 7200 gives 1. A
// total of zero or less gives an empty bar instead of a division by zero.
float ratio(double a, double b) { return b > 0 ? std::clamp(static_cast<float>(a) / static_cast<float>(b), 0.f, 1.f) : 0.f; }
void setSlider(engine::Slider *s, float v) {
    if (s) s->setValueWithoutNotify(v);
}
// Widened before the multiplication so that a large multiplier cannot overflow int; 3 becomes
// "300%".
std::string percentOf(int multiplier) { return std::to_string(static_cast<long long>(multiplier) * 100) + "%"; }

// The ad claim as the platform's ad-button rules see it.
class AdHost final : public IOfflineEarningsAdHost {
public:
    explicit AdHost(OfflineEarningsPageADBtn &button) : _button(button) {}
    std::int32_t OfflineAD() override { return svc().Tuning().OfflineAD; }
    std::int64_t BaseCashIncome() override { return svc().GetGlobalSimOfflineEarningsInfo().baseCashIncome; }
    void TryPopCashLimitMessagePage(std::int64_t reward, std::function<void()> onConfirm) override {
        svc().TryPopCashLimitMessagePage(reward, std::move(onConfirm));
    }
    void TryCallAdEvent(std::function<void()> onReward) override { svc().TryCallOfflineRewardAd(std::move(onReward)); }
    void SetDelayTakeOfflineEarnings(bool delay) override { svc().SetDelayTakeOfflineEarnings(delay); }
    void PublishClaimed() override { svc().PublishOfflineEarningsPageOperation(true); }
    void SettlementOfflineEarnings(std::int32_t multiplier) override {
        // The owner is read at settlement, not when the host is made. A button without an owner
        // still settles, with null as the start transform.
        OfflineEarningsPage *owner = _button.Owner();
        svc().SettlementOfflineEarnings(static_cast<float>(multiplier), owner ? owner->flyStartMultiple.get() : nullptr);
    }

private:
    OfflineEarningsPageADBtn &_button;
};
} // namespace

// --- Ad button.

void OfflineEarningsPageADBtn::awake() {
    AdEventBtnCtrl::awake();
    if (auto *b = btn.get()) b->onClick.addListener({this, &OfflineEarningsPageADBtn::OnClick});
}

void OfflineEarningsPageADBtn::OnStateChange(AdEventState state) {
    // The looks depend on the ad state and on the OfflineAD value at this moment; the method
    // itself only applies them.
    const auto looks = OfflineEarningsAdButtonLogic::LooksFor(state, svc().Tuning().OfflineAD);
    show(goWatch.get(), false);
    show(goLoading.get(), false);
    setText(txtMultiple.get(), looks.DiscountText);
    show(goWatch.get(), looks.WatchShown);
    show(goLoading.get(), looks.LoadingShown);
    show(adIcon.get(), looks.AdIconShown);
    if (auto *label = labelNoAds.get(); label && looks.NoAdsLabelFillsButton) {
        // Anchors in opposite corners with zero size delta and offset make the label exactly as
        // large as its parent, so the centred text sits in the middle of it.
        label->anchorMin = {0, 0};
        label->anchorMax = {1, 1};
        label->sizeDelta = {0, 0};
        label->anchoredPosition = {0, 0};
        if (auto *t = label->gameObject().getComponent<engine::Text>()) t->alignment = engine::TextAlign::Center;
    }
}

// Defined here because the unique_ptr member needs the complete host type to destroy it, and the
// class header only forward-declares that type.
OfflineEarningsPageADBtn::OfflineEarningsPageADBtn() = default;
OfflineEarningsPageADBtn::~OfflineEarningsPageADBtn() = default;

void OfflineEarningsPageADBtn::OnClick() {
    // The reward comes after the video: the host lives as long as the button.
    if (!_host) _host = std::make_unique<AdHost>(*this);
    // Press decides from the current ad state what happens; the host only supplies the values and
    // actions it asks for.
    OfflineEarningsAdButtonLogic::Press(CurrentAdEventState, *_host);
}

void OfflineEarningsPageADBtn::describe(engine::data::Describe<OfflineEarningsPageADBtn> &d) {
    using T = OfflineEarningsPageADBtn;
    d.base<AdEventBtnCtrl>()
        .field("btn", &T::btn).field("goWatch", &T::goWatch).field("goLoading", &T::goLoading).field("adIcon", &T::adIcon)
        .field("txtMultiple", &T::txtMultiple).field("labelNoAds", &T::labelNoAds);
}

// --- Page.

int OfflineEarningsPage::DiamondPrice(double seconds, float perMinuteDiamond, int maxDiamondGet) {
    // Only whole minutes count, and the product is rounded up: 3599 seconds are 59 minutes, which
    // at 0.5 diamonds a minute make 29.5 and so 30. A cap of 20 would lower that to 20. Less than
    // a minute gives 0 here, which the floor lifts to 2.
    const double minutes = std::trunc(seconds / 60);
    const int x = static_cast<int>(std::ceil(static_cast<float>(minutes) * perMinuteDiamond));
    // A cap set below 2 does not lower the floor.
    return std::max(2, std::min(x, maxDiamondGet));
}

std::string OfflineEarningsPage::FormatDuration(double seconds) {
    // Negative time counts as zero and fractions of a second are dropped. 90061 seconds are 25
    // hours, 1 minute and 1 second, so the hours wrap and the text is 01:01:01.
    const auto total = static_cast<long long>(std::max(0.0, seconds));
    const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    return fmt("{0:00}:{1:00}:{2:00}", {h, m, s});
}

// A slot belongs to one path: once it is filled the path is no longer looked at, so two accessors
// sharing a number would return the same object. A failed search leaves the slot empty, returns
// null and is repeated on the next call. Slot numbers must stay below the size of _found.
engine::GameObject *OfflineEarningsPage::at(int slot, const char *path) {
    if (!_found[slot])
        if (engine::Transform *t = transform().find(std::string(kRoot) + path)) _found[slot] = &t->gameObject();
    return _found[slot].get();
}
engine::Text *OfflineEarningsPage::txtRate() { return compOf<engine::Text>(at(0, "@_txtRate")); }
engine::Button *OfflineEarningsPage::btnDiamond() { return compOf<engine::Button>(at(1, "@_btnDiamond")); }
engine::Text *OfflineEarningsPage::txtDiamondPrice() { return compOf<engine::Text>(at(2, "@_btnDiamond/@_txtDiamondPrice")); }
engine::Text *OfflineEarningsPage::txtDiamondMultiple() {
    return compOf<engine::Text>(at(3, "@_btnDiamond/@_txtDiamondMultiple"));
}
engine::Image *OfflineEarningsPage::imgCapFill() { return compOf<engine::Image>(at(4, "@_rectCapProgress/@_imgCapFill")); }
engine::GameObject *OfflineEarningsPage::rectMissedLimit() { return at(5, "@_rectMissedLimit"); }
engine::GameObject *OfflineEarningsPage::rectMissed() { return at(6, "@_rectMissed"); }
engine::GameObject *OfflineEarningsPage::rectCapProgress() { return at(7, "@_rectCapProgress"); }
engine::Text *OfflineEarningsPage::txtMissedMoney() { return compOf<engine::Text>(at(8, "@_rectMissed/@_txtMissedMoney")); }
engine::Text *OfflineEarningsPage::txtFullCapTime() { return compOf<engine::Text>(at(9, "@_rectMissedLimit/@_txtFullCapTime")); }

void OfflineEarningsPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnExit.get()) b->onClick.addListener({this, &OfflineEarningsPage::OnLaterClick});
    if (auto *b = btnClaim.get()) b->onClick.addListener({this, &OfflineEarningsPage::OnClaimClick});
    // This button is searched for right now. If it is not in the hierarchy yet, it gets no
    // listener, and no later step adds one.
    if (auto *b = btnDiamond()) b->onClick.addListener({this, &OfflineEarningsPage::OnDiamondClick});
}

void OfflineEarningsPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    Info = svc().GetGlobalSimOfflineEarningsInfo();
    const int ad = svc().Tuning().OfflineAD;
    setText(txtAdMultiple.get(), percentOf(ad));
    // With a base of 1000 and a multiple of 3 these two lines show 1000 and 3000, in the
    // formatter's notation.
    setText(txtBaseAmount.get(), FormatUtility::FormatDiamond(Info.baseCashIncome));
    setText(txtAdAmount.get(), FormatUtility::FormatDiamond(Info.baseCashIncome * ad));
    if (auto *b = adBtn.get()) {
        b->Init(cfg::Hearthold::AdEventId::OfflineReward);
        b->SetOwner(this);
    }
    // Fills the times, bars and price at once instead of leaving the template's values until the
    // first update.
    RefreshLive();
}

void OfflineEarningsPage::update() {
    UIPage::update();
    RefreshLive();
}

void OfflineEarningsPage::RefreshLive() {
    Info = svc().GetGlobalSimOfflineEarningsInfo();
    const BuildPagesTuning t = svc().Tuning();
    const int s = svc().EmployeeOfflineMaxTimeAll();
    const int g = static_cast<int>(svc().EmployeeOfflineMaxTimeOwned());
    // The gap between the two limits, in seconds, picks the layout: below 1 the parts about missed
    // earnings are hidden, otherwise the bar is lengthened by the gap.
    const int m = s - g;
    need_diamond = DiamondPrice(Info.offlineTime, t.OfflinePerMinuteDiamond, t.OfflineMaxDiamondGet);
    setText(txtDiamondPrice(), std::to_string(need_diamond));
    setText(txtDiamondMultiple(), "x" + percentOf(t.OfflineDiamond));
    setText(txtRate(), percentOf(t.OfflineDiamond));
    if (m < 1) {
        show(rectMissedLimit(), false);
        show(rectMissed(), false);
        show(rectCapProgress(), false);
        setText(txtBarTime.get(), FormatDuration(Info.maxOfflineTime));
        setSlider(sliderAway.get(), ratio(Info.offlineTime, Info.maxOfflineTime));
        // Without a gap the cap spans the whole bar. It is set again because an earlier refresh
        // may have drawn a shorter one.
        setFill(imgCapFill(), 1);
    } else {
        show(rectMissedLimit(), true);
        show(rectMissed(), true);
        show(rectCapProgress(), true);
        // Suppose maxOfflineTime is 7200, m is 3600, and 5400 seconds away earned 900. The missed
        // time is 7200 + 3600 - 5400 = 5400 seconds, which at the same earning rate is worth 5400
        // * 900 / 5400 = 900.
        const auto missedSeconds = static_cast<std::int64_t>(std::trunc(Info.maxOfflineTime + m - Info.offlineTime));
        // Held at 1 or more, so that an absence of less than a second does not divide by zero.
        const auto counted = static_cast<std::int64_t>(std::trunc(std::max(Info.offlineTime, 1.0)));
        // The multiplication comes first because integer division would lose the cash per second:
        // 100 cash over 300 seconds would round down to 0.
        setText(txtMissedMoney(), FormatUtility::FormatDiamond(missedSeconds * Info.baseCashIncome / counted));
        setText(txtBarTime.get(), FormatDuration(Info.maxOfflineTime + m));
        setText(txtFullCapTime(), FormatDuration(Info.maxOfflineTime));
        // Cap and time away share the lengthened scale. With the figures above the cap stands at
        // 7200 / 10800, about 0.67, and the time away at 5400 / 10800 = 0.5.
        const float cap = ratio(Info.maxOfflineTime, Info.maxOfflineTime + m);
        setSlider(sliderCap.get(), cap);
        setFill(imgCapFill(), cap);
        setSlider(sliderAway.get(), ratio(Info.offlineTime, Info.maxOfflineTime + m));
    }
    setText(txtAwayTime.get(), FormatDuration(Info.offlineTime));
}

void OfflineEarningsPage::OnClaimClick() {
    svc().PlaySound("sfx_ui_common_click");
    Info = svc().GetGlobalSimOfflineEarningsInfo();
    // Copied out of the page so that the callback uses no page members when it runs.
    engine::Transform *fly = flyStartNormal.get();
    // Taken now: a later absence of this run is offered again.
    svc().TryPopCashLimitMessagePage(Info.baseCashIncome, [fly] {
        svc().SetDelayTakeOfflineEarnings(false);
        svc().PublishOfflineEarningsPageOperation(true);
        svc().SettlementOfflineEarnings(1, fly);
    });
}

void OfflineEarningsPage::OnDiamondClick() {
    svc().PlaySound("sfx_ui_common_click");
    Info = svc().GetGlobalSimOfflineEarningsInfo();
    const int multiple = svc().Tuning().OfflineDiamond;
    const std::int64_t base = Info.baseCashIncome;
    // Base, price and multiple are fixed at the click and captured by value, so the refresh in
    // each frame cannot change what is charged while the callback is pending.
    const int price = DiamondPrice(Info.offlineTime, svc().Tuning().OfflinePerMinuteDiamond, svc().Tuning().OfflineMaxDiamondGet);
    need_diamond = price;
    engine::Transform *fly = flyStartMultiple.get();
    svc().TryPopCashLimitMessagePage(base * multiple, [base, price, multiple, fly] {
        // Shared by the free and the paid case, so both leave the same flag and event behind. The
        // settlement takes the multiple, not the amount of cash.
        auto settle = [multiple, fly] {
            svc().SetDelayTakeOfflineEarnings(false);
            svc().PublishOfflineEarningsPageOperation(true);
            svc().SettlementOfflineEarnings(static_cast<float>(multiple), fly);
        };
        // Nothing is owed: no diamonds are taken, and the page closes like the other claims.
        if (base <= 0) {
            settle();
            return;
        }
        // Tested when the callback runs, since the balance may differ from that at the click. If
        // it is too low, the claim stays unsettled and the delay flag is untouched.
        if (!svc().HasDiamonds(price)) {
            svc().OpenQuickDiamondPage(price);
            svc().ShowHintToast(svc().Text("General_Req_Diamond"), ToastIdOf("General_Req_Diamond"));
            return;
        }
        // The diamonds are taken before the cash is settled, and the spending is reported last
        // with the same price.
        svc().CostDiamonds(price);
        settle();
        svc().OnGemConsume(DiamondSpendSource, price);
    });
}

void OfflineEarningsPage::OnLaterClick() {
    // Set before the event goes out, so that its listeners already find the claim postponed.
    svc().SetDelayTakeOfflineEarnings(true);
    svc().PublishOfflineEarningsPageOperation(false);
    svc().ClosePage(static_cast<int>(UIPageId::OfflineEarningsPage));
    svc().SetOfflineEarningTriggeredEvtComplete();
}

bool OfflineEarningsPage::OnMobileNativeBackEvent() {
    // Going back counts as choosing later, so it pays nothing out.
    OnLaterClick();
    return false;
}

void OfflineEarningsPage::SetExitButtonActive(bool isActive) {
    // Only the button is switched; the back key still reaches OnLaterClick while it is hidden.
    if (auto *b = btnExit.get()) b->gameObject().setActive(isActive);
}

void OfflineEarningsPage::describe(engine::data::Describe<OfflineEarningsPage> &d) {
    using T = OfflineEarningsPage;
    // The widgets that at() finds by path are not listed here.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("btnExit", &T::btnExit).field("btnClaim", &T::btnClaim).field("adBtn", &T::adBtn)
        .field("txtAwayTime", &T::txtAwayTime).field("txtBarTime", &T::txtBarTime).field("txtBaseAmount", &T::txtBaseAmount)
        .field("txtAdAmount", &T::txtAdAmount).field("txtAdMultiple", &T::txtAdMultiple).field("sliderAway", &T::sliderAway)
        .field("sliderCap", &T::sliderCap).field("flyStartNormal", &T::flyStartNormal)
        .field("flyStartMultiple", &T::flyStartMultiple);
}

} // namespace AppLogic
