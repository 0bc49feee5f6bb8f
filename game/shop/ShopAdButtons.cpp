/*
 * Styles the shop's two offer buttons from two inputs: the offer's state, read through
 * ShopPageHooks, and the ad's state, which arrives through OnStateChange. UpdateBtnStyle brings
 * the two together; it runs on enable, on an ad state change, and when update() finds that the
 * hook's state differs from lastState_. While an offer cools down, a flag set by that restyle
 * makes update() rewrite the remaining time. A press on extra cash is handed to the callback from
 * SetData, while free diamonds are claimed here through a hook, followed by a restyle.
 */
#include "game/shop/ShopAdButtons.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/format/FormatUtility.h"
#include "game/shop/ShopPage.h"

#include <stdexcept>
#include <string>

namespace AppLogic {

namespace {
// Switches a widget's object on or off, whether the reference is to the object itself or to a
// component on it. An empty reference is skipped, so a button may lack a widget.
template <class T> void show(const engine::Ref<T> &r, bool on) {
    if (auto *c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) c->setActive(on);
        else c->gameObject().setActive(on);
    }
}
// A hook that isn't set reads as Locked, which both switches below handle, so a shop without its
// controllers shows greyed buttons instead of throwing.
int state(const std::function<int()> &read) { return read ? read() : static_cast<int>(ShopOfferState::Locked); }
void grey(const engine::Ref<engine::ToneEffect> &effect, bool on) {
    if (auto *e = effect.get()) e->setGreyScale(on);
}
} // namespace

// ---- Extra cash -------------------------------------------------------------------------------------------------

void AdEventBtnShopExtraCash::awake() {
    if (auto *b = btnClick.get()) b->onClick.addListener({engine::DelegateKey{this, "shopExtraCash"}, [this] { OnBtnClick(); }});
}

// Restyling on enable also picks up uses spent and state changes made while the button was
// disabled.
void AdEventBtnShopExtraCash::onEnable() {
    AdEventBtnCtrl::onEnable();
    lastState_ = -1;
    UpdateBtnStyle();
}

void AdEventBtnShopExtraCash::OnBtnClick() {
    if (_onClick) _onClick();
}

// The base handles the change first, so the restyle reads CurrentAdEventState after it.
void AdEventBtnShopExtraCash::OnStateChange(AdEventState s) {
    AdEventBtnCtrl::OnStateChange(s);
    UpdateBtnStyle();
}

// The controller may change state while the shop is open (a cool-down ending): follow it, and tick the time.
void AdEventBtnShopExtraCash::update() {
    auto &hooks = ShopPageHooks::Installed();
    // Comparing with the last styled state keeps the full restyle out of ordinary frames.
    if (state(hooks.ExtraCashState) != lastState_) UpdateBtnStyle();
    // Must come after the restyle above: when a cool-down ends, UpdateBtnStyle has already cleared
    // the flag, so the time doesn't overwrite the fresh uses count.
    if (_isTickTime)
        if (auto *t = textHint.get())
            t->setText(FormatUtility::FormatTimeLocalize(hooks.ExtraCashCdSecondsLeft ? hooks.ExtraCashCdSecondsLeft() : 0, "0"));
}

// Sets every widget of a style in one go, so nothing of the previous style stays behind. The hint
// text is left to the callers. The style pointer is kept, not copied, so it must outlive the
// button; the callers pass string literals.
void AdEventBtnShopExtraCash::applyStyle(const char *style, bool adIcon, bool loading, bool free, bool press, bool greyOn) {
    style_ = style;
    show(imgAdIcon, adIcon);
    show(rectLoadingStyle, loading);
    show(textFree, free);
    if (auto *b = btnClick.get()) b->setInteractable(press);
    grey(greyScaleEffect, greyOn);
}

void AdEventBtnShopExtraCash::UpdateBtnStyle() {
    auto &hooks = ShopPageHooks::Installed();
    _isTickTime = false;
    lastState_ = state(hooks.ExtraCashState);
    const int max = hooks.ExtraCashMaxUses ? hooks.ExtraCashMaxUses() : 0;
    // With 5 uses allowed and 3 spent, left is 2 and the hint reads "2/5". A missing maximum hook
    // gives 0, which ends in the run-out style.
    const int left = max - (hooks.ExtraCashUsesToday ? hooks.ExtraCashUsesToday() : 0);
    // Clamps the shown count: if 6 uses were counted against a maximum of 5, left is -1 and the
    // hint reads "0/5".
    auto runOut = [&] {
        applyStyle("run out", true, false, true, false, true);
        if (auto *t = textHint.get()) t->setText(std::to_string(std::max(left, 0)) + "/" + std::to_string(max));
    };
    switch (static_cast<ShopOfferState>(lastState_)) {
    case ShopOfferState::CoolingDown:
        applyStyle("cooling", true, false, true, false, true);
        // No hint is written in this case; update() fills in the time once the flag is set.
        _isTickTime = true;
        break;
    case ShopOfferState::WaitingTrigger:
        // The controller may still be waiting for a trigger when today's uses are spent, so the
        // count decides before the ad's state does.
        if (left < 1) {
            runOut();
            break;
        }
        if (auto *t = textHint.get()) t->setText(std::to_string(left) + "/" + std::to_string(max));
        switch (CurrentAdEventState) {
        // Ready and no ads both leave the button pressable and differ in the ad icon; loading
        // blocks the press without greying.
        case AdEventState::Ready: applyStyle("ready", true, false, true, true, false); break;
        case AdEventState::SDKLoading: applyStyle("loading", true, true, false, false, false); break;
        case AdEventState::AdTicket: break;
        case AdEventState::NoAds: applyStyle("no ads", false, false, true, true, false); break;
        }
        break;
    // Locked shares the run-out look, so Style() returns "run out" for it too.
    case ShopOfferState::Locked: runOut(); break;
    // Values without a case of their own, None included, throw instead of leaving a stale style.
    default: throw std::out_of_range("AdEventBtnShopExtraCash: controller state " + std::to_string(lastState_));
    }
}

void AdEventBtnShopExtraCash::describe(engine::data::Describe<AdEventBtnShopExtraCash> &d) {
    using T = AdEventBtnShopExtraCash;
    d.base<AdEventBtnCtrl>()
        .field("btnClick", &T::btnClick)
        .field("imgAdIcon", &T::imgAdIcon)
        .field("rectLoadingStyle", &T::rectLoadingStyle)
        .field("textHint", &T::textHint)
        .field("textFree", &T::textFree)
        .field("greyScaleEffect", &T::greyScaleEffect);
}

// ---- Free diamonds ----------------------------------------------------------------------------------------------

void AdEventBtnShopExtraDiamond::awake() {
    if (auto *b = btnClick.get()) b->onClick.addListener({engine::DelegateKey{this, "shopFreeDiamond"}, [this] { OnBtnClick(); }});
}

void AdEventBtnShopExtraDiamond::onEnable() {
    AdEventBtnCtrl::onEnable();
    lastState_ = -1;
    UpdateBtnStyle();
}

void AdEventBtnShopExtraDiamond::OnStateChange(AdEventState s) {
    AdEventBtnCtrl::OnStateChange(s);
    UpdateBtnStyle();
}

void AdEventBtnShopExtraDiamond::update() {
    // Runs before the countdown below, so _inCd already matches the current state when it is
    // tested.
    if (state(ShopPageHooks::Installed().FreeDiamondState) != lastState_) UpdateBtnStyle();
    if (_inCd)
        if (auto *t = cdLeftText.get())
            t->setText(FormatUtility::FormatTimeLocalize(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(), "0"));
}

void AdEventBtnShopExtraDiamond::OnBtnClick() {
    auto &hooks = ShopPageHooks::Installed();
    // onTaken runs only if the hook reports success. The restyle follows either way, so a new
    // state shows without waiting for update().
    if (hooks.TriggerFreeDiamond && hooks.TriggerFreeDiamond() && onTaken) onTaken();
    UpdateBtnStyle();
}

// Starts from a blank button, with everything hidden, not pressable and not grey, so the cases
// below only switch on what they need. A case that doesn't enable the press therefore leaves it
// blocked.
void AdEventBtnShopExtraDiamond::UpdateBtnStyle() {
    show(imgAdIcon, false);
    show(rectLoadingStyle, false);
    show(textFree, false);
    show(cdLeftText, false);
    auto *b = btnClick.get();
    if (b) b->setInteractable(false);
    grey(greyScaleEffect, false);
    _inCd = false;
    lastState_ = state(ShopPageHooks::Installed().FreeDiamondState);
    switch (static_cast<ShopOfferState>(lastState_)) {
    case ShopOfferState::CoolingDown:
        grey(greyScaleEffect, true);
        show(cdLeftText, true);
        // Lets update() write the time left until the next day into the text just shown.
        _inCd = true;
        break;
    case ShopOfferState::WaitingTrigger:
        switch (CurrentAdEventState) {
        case AdEventState::Ready:
            show(imgAdIcon, true);
            show(textFree, true);
            if (b) b->setInteractable(true);
            break;
        // Same as Ready but without the ad icon.
        case AdEventState::NoAds:
            show(textFree, true);
            if (b) b->setInteractable(true);
            break;
        case AdEventState::SDKLoading:
            show(imgAdIcon, true);
            show(rectLoadingStyle, true);
            break;
        case AdEventState::AdTicket: break;
        }
        break;
    case ShopOfferState::Locked:
        // Looks like an offer but stays greyed, and the press remains off from the reset above.
        show(imgAdIcon, true);
        show(textFree, true);
        grey(greyScaleEffect, true);
        break;
    default: throw std::out_of_range("AdEventBtnShopExtraDiamond: controller state " + std::to_string(lastState_));
    }
}

void AdEventBtnShopExtraDiamond::describe(engine::data::Describe<AdEventBtnShopExtraDiamond> &d) {
    using T = AdEventBtnShopExtraDiamond;
    d.base<AdEventBtnCtrl>()
        .field("btnClick", &T::btnClick)
        .field("imgAdIcon", &T::imgAdIcon)
        .field("rectLoadingStyle", &T::rectLoadingStyle)
        .field("cdLeftText", &T::cdLeftText)
        .field("textFree", &T::textFree)
        .field("greyScaleEffect", &T::greyScaleEffect);
}

} // namespace AppLogic
