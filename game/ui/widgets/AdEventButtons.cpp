/*
 * Keeps each ad button's look in step with the state the ad service reports. Init and UpdateState
 * ask for the state, store it and hand it to OnStateChange, where AdEventBtnLooks switches its
 * objects on and off; a press is then judged by that stored state. A guide hook shared by the
 * buttons can override both the look and the press check.
 */
#include "game/ui/widgets/AdEventButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace AppLogic {

namespace hh = cfg::Hearthold;

// Hands out the slot itself, so the service is set by assigning to the call. The pointer is not
// owned here and must be cleared before the service dies.
IAdEventService*& AdEventBtnCtrl::Service() {
    static IAdEventService* service = nullptr;
    return service;
}

AdEventState AdEventBtnCtrl::QueryState() const {
    auto* s = Service();
    return s ? s->GetAdEventState(ID) : AdEventState::Ready;
}

void AdEventBtnCtrl::Init(hh::AdEventId id) {
    ID = id;
    CurrentAdEventState = QueryState();
    OnStateChange(CurrentAdEventState);
}

void AdEventBtnCtrl::UpdateState(bool isForceUpdate) {
    const AdEventState state = QueryState();
    if (state == CurrentAdEventState && !isForceUpdate) return;
    CurrentAdEventState = state;
    OnStateChange(state);
}

// A service has to be in place before this runs, as nothing here registers the button later.
void AdEventBtnCtrl::onEnable() {
    if (auto* s = Service()) s->RegisterAdEventBtnInDisplay(this);
}

void AdEventBtnCtrl::onDisable() {
    if (auto* s = Service()) s->UnRegisterAdEventBtnInDisplay(this);
}

namespace {
void show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
} // namespace

void AdEventBtnLooks::awake() {
    if (btn) btn->onClick.addListener({this, &AdEventBtnLooks::OnClick});
}

void AdEventBtnLooks::OnStateChange(AdEventState state) {
    // All three go off first, so a case names only what it shows: from SDKLoading to Ready,
    // goLoadingAd goes off and goAd and adIcon come on.
    show(adIcon, false);
    show(goLoadingAd, false);
    show(goAd, false);
    if (InTutorial()) {
        show(goAd, true);
        return;
    }
    switch (state) {
    case AdEventState::Ready:
        show(goAd, true);
        show(adIcon, true);
        break;
    case AdEventState::SDKLoading: show(goLoadingAd, true); break;
    case AdEventState::AdTicket: break;
    case AdEventState::NoAds:
        show(goAd, true);
        if (auto* label = Label_Watch.get()) {
            // The label takes the whole button, a little above its centre.
            const engine::Rect own = gameObject().rectTransform() ? gameObject().rectTransform()->rect() : engine::Rect{};
            label->sizeDelta = {own.width, own.height};
            label->anchoredPosition = {0, 10};
            if (auto* text = label->gameObject().getComponent<engine::Text>()) text->alignment = engine::TextAlign::Center;
        }
        break;
    }
}

void AdEventBtnLooks::OnClick() {
    if (!InTutorial() && CurrentAdEventState == AdEventState::SDKLoading) return;
    OnBtnClick.invoke();
}

std::function<bool(const std::string&)>& AdEventBtnCtrlBasic::IsGuideRunning() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

bool AdEventBtnCtrlBasic::InTutorial() const {
    const auto& running = IsGuideRunning();
    // Calling an empty std::function would throw.
    if (!running) return false;
    return (ID == hh::AdEventId::ExtraCash && running(kExtraCashGuide)) || (ID == hh::AdEventId::ExtraExp && running(kExtraExpGuide));
}

void AdEventBtnCtrlBasic::InitComponents() {
    if (adIcon) Label_Watch = adIcon->rectTransform();
}

} // namespace AppLogic
