/*
 * Draws one zone's upgrade-acceleration button and keeps it current. UpdateBtnStyle is the full
 * redraw: it reads the zone, publishes whether accelerations remain, picks one Style and shows or
 * hides the widgets to match. While a cooldown runs it sets _tick, and update then refreshes the
 * countdown and the time saved about once a second. When RefreshCoolDown sees the cooldown end it
 * calls UpdateBtnStyle again, which clears _tick and moves on to the ad state. Without a zone the
 * drawing methods do nothing.
 */
#include "game/sim/build/AdEventBtnDevZoneUpgradeAcc.h"

#include "engine/core/Engine.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/sim/build/BuildPageHelpers.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/build/BuildPagesUi.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace AppLogic {

using namespace buildpages;


void AdEventBtnDevZoneUpgradeAcc::awake() {
    AdEventBtnCtrl::awake();
    if (auto *b = btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "acc.click"}, [this] {
                                    // _onClick is looked up at click time, so a callback given to
                                    // SetData after awake still takes effect.
                                    if (_onClick) _onClick();
                                }});
    if (auto *b = btnCoolDown.get()) b->onClick.addListener({this, &AdEventBtnDevZoneUpgradeAcc::OnCoolDownClick});
}

void AdEventBtnDevZoneUpgradeAcc::OnCoolDownClick() {
    if (!_zone) return;
    const auto left = static_cast<long long>(std::floor(_zone->UpgradeAccelerateCoolDownRemain()));
    svc().ShowHintToast(fmt(svc().Text(CoolDownToastKey), {left}), ToastIdOf(CoolDownToastKey));
}

void AdEventBtnDevZoneUpgradeAcc::update() {
    _timer += engine::time().unscaledDeltaTime;
    if (_timer < TickInterval) return;
    // The remainder past the interval is dropped, so ticks drift slightly late. The timer also
    // runs while _tick is off, so the first refresh of a new cooldown can come in under a second.
    _timer = 0;
    if (!_tick) return;
    RefreshCoolDown();
    // _tick is tested again because RefreshCoolDown may just have ended the cooldown and redrawn
    // the button in another style.
    if (_tick) RefreshAccelerationInfo();
}

// The argument is ignored: the redraw reads CurrentAdEventState, which must already hold the new
// state here.
void AdEventBtnDevZoneUpgradeAcc::OnStateChange(AdEventState) { UpdateBtnStyle(); }

// Only stores its arguments; the button keeps its old look until UpdateBtnStyle runs. The zone is
// a bare pointer, so it must outlive its use here or be replaced.
void AdEventBtnDevZoneUpgradeAcc::SetData(DevZoneModel *zone, std::function<void()> onClick) {
    _zone = zone;
    _onClick = std::move(onClick);
}

void AdEventBtnDevZoneUpgradeAcc::UpdateBtnStyle() {
    if (!_zone) return;
    _tick = false;
    const int remain = _zone->UpgradeAccelerateTimesRemain();
    const double coolDown = _zone->UpgradeAccelerateCoolDownRemain();
    UpgradeAccelerateTimesRemainOverEvent over;
    over.hasRemain = remain > 0;
    Nerith::Framework::EventBus::Global().Publish(over);

    show(txtReduce ? &txtReduce->gameObject() : nullptr, true);
    show(reduceTimePart.get(), true);
    const bool icon = !svc().IsNoAds();
    show(adIcon.get(), icon);
    show(adIcon2.get(), icon);
    show(accelerationInfo.get(), !(coolDown > 0));
    setText(txtTimes.get(), std::to_string(remain) + "/" + std::to_string(_zone->MaxUpgradeAccelerateTimesLimit()));

    // The int parts are three-way, while grey, ticket and loading are applied on every call.
    // CoolDown passes -1 for info because accelerationInfo was already hidden above.
    auto set = [this](bool grey, int normal, int function, int times, int cd, bool ticket, bool loading, int info) {
        // -1 leaves a part as it is.
        show(greyScale.get(), grey);
        if (normal >= 0) show(normalStyle.get(), normal);
        if (function >= 0) show(functionInfo.get(), function);
        if (times >= 0) show(txtTimes ? &txtTimes->gameObject() : nullptr, times);
        if (cd >= 0) show(btnCoolDown ? &btnCoolDown->gameObject() : nullptr, cd);
        show(adTicketStyle.get(), ticket);
        show(adLoadingStyle.get(), loading);
        if (info >= 0) show(accelerationInfo.get(), info);
    };
    // Order decides the style: with 0 accelerations left and 120 seconds of cooldown, the button
    // shows TimesRunOut and does not tick.
    if (remain <= 0) {
        _style = Style::TimesRunOut;
        set(true, 1, 1, 1, 0, false, false, 0);
        return;
    }
    if (coolDown > 0) {
        _style = Style::CoolDown;
        set(true, 1, 1, 0, 1, false, false, -1);
        // Must be set before RefreshCoolDown: if the cooldown expires in between, the nested
        // redraw clears it, and setting it afterwards would leave a finished cooldown ticking.
        _tick = true;
        RefreshCoolDown();
        RefreshAccelerationInfo();
        return;
    }
    switch (CurrentAdEventState) {
    case AdEventState::Ready:
        _style = Style::AdReady;
        set(false, 1, 1, 1, 0, false, false, 1);
        RefreshAccelerationInfo();
        return;
    case AdEventState::SDKLoading:
        _style = Style::AdLoading;
        set(false, 0, 0, -1, -1, false, true, 1);
        // This state skips RefreshAccelerationInfo, so a mark left from an earlier state has to be
        // hidden here.
        show(instantCompleteMark.get(), false);
        return;
    case AdEventState::AdTicket:
        _style = Style::AdTicket;
        set(false, 0, 1, 1, 0, true, false, 1);
        RefreshAccelerationInfo();
        return;
    case AdEventState::NoAds:
        _style = Style::NoAds;
        set(false, 1, 1, 1, 0, false, false, 1);
        RefreshAccelerationInfo();
        return;
    }
    throw std::out_of_range("AdEventBtnDevZoneUpgradeAcc: ad state " +
                            std::to_string(static_cast<int>(CurrentAdEventState)) + " has no style");
}

void AdEventBtnDevZoneUpgradeAcc::RefreshCoolDown() {
    if (!_zone) return;
    const double left = _zone->UpgradeAccelerateCoolDownRemain();
    // Rounded down for display only: at 0.4 seconds the text says 0 while the button still counts
    // as cooling.
    setText(txtCoolDown.get(), fmt(svc().Text(CoolDownTextKey), {static_cast<long long>(std::floor(left))}));
    const bool cooling = left > 0;
    show(btnCoolDown ? &btnCoolDown->gameObject() : nullptr, cooling);
    show(normalStyle.get(), cooling);
    show(functionInfo.get(), cooling);
    show(accelerationInfo.get(), !cooling);
    show(reduceTimePart.get(), !cooling);
    show(instantCompleteMark.get(), !cooling);
    show(txtReduce ? &txtReduce->gameObject() : nullptr, !cooling);
    const bool icon = !cooling && !svc().IsNoAds();
    show(adIcon.get(), icon);
    show(adIcon2.get(), icon);
    if (!cooling) UpdateBtnStyle();
}

void AdEventBtnDevZoneUpgradeAcc::RefreshAccelerationInfo() {
    if (!_zone) return;
    const float a = svc().GetDevZoneUpgradeAccelerateTime(_zone->GetUpgradeTime());
    setText(txtAcceleratedTime.get(), "-" + FormatUtility::FormatTimeLocalize(a, "0"));
    const float r = _zone->GetUpgradeTimeRemain();
    // One acceleration finishes the work when it covers the rest: with a = 300, both r = 240 and r
    // = 300 show the mark, r = 301 does not. A running cooldown suppresses the mark.
    const bool finishes = r <= a && !(_zone->UpgradeAccelerateCoolDownRemain() > 0);
    if (finishes) {
        show(normalStyle.get(), true);
        show(reduceTimePart.get(), false);
        show(functionInfo.get(), false);
    } else {
        show(functionInfo.get(), true);
    }
    show(instantCompleteMark.get(), finishes);
}

void AdEventBtnDevZoneUpgradeAcc::describe(engine::data::Describe<AdEventBtnDevZoneUpgradeAcc> &d) {
    using T = AdEventBtnDevZoneUpgradeAcc;
    d.base<AdEventBtnCtrl>()
        .field("btn", &T::btn).field("btnCoolDown", &T::btnCoolDown).field("txtCoolDown", &T::txtCoolDown)
        .field("txtTimes", &T::txtTimes).field("txtAcceleratedTime", &T::txtAcceleratedTime)
        .field("txtReduce", &T::txtReduce).field("greyScale", &T::greyScale).field("adIcon", &T::adIcon)
        .field("adIcon2", &T::adIcon2).field("normalStyle", &T::normalStyle).field("reduceTimePart", &T::reduceTimePart)
        .field("functionInfo", &T::functionInfo).field("accelerationInfo", &T::accelerationInfo)
        .field("instantCompleteMark", &T::instantCompleteMark).field("adTicketStyle", &T::adTicketStyle)
        .field("adLoadingStyle", &T::adLoadingStyle);
}

} // namespace AppLogic
