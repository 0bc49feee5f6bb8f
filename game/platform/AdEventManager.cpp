#include "game/platform/AdEventManager.h"

#include "engine/sdk/Sdk.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::AdEventId;

AdEventManager::~AdEventManager() {
    if (AdEventBtnCtrl::Service() == this) AdEventBtnCtrl::Service() = nullptr;
}

void AdEventManager::Init() { AdEventBtnCtrl::Service() = this; }

AdEventState AdEventManager::GetAdEventState(AdEventId) {
    if (NoAds) return AdEventState::NoAds;
    return engine::sdk::ads().isReady(kRewardedUnit) ? AdEventState::Ready : AdEventState::SDKLoading;
}

void AdEventManager::RegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) {
    engine::Ref<AdEventBtnCtrl> ref(adEventBtn);
    if (std::find(buttons_.begin(), buttons_.end(), ref) == buttons_.end()) buttons_.push_back(ref);
}

void AdEventManager::UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) {
    std::erase(buttons_, engine::Ref<AdEventBtnCtrl>(adEventBtn));
}

void AdEventManager::Update(float deltaTime) {
    timer_ += deltaTime;
    if (timer_ <= 1) return;
    timer_ = 0;
    std::erase_if(buttons_, [](const engine::Ref<AdEventBtnCtrl>& b) { return !b; });
    auto buttons = buttons_;   // a redraw may hide a button, which unregisters it
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (auto* b = it->get()) b->UpdateState(false);
}

bool AdEventManager::TryCallAdEvent(AdEventId id, const std::function<void()>& onReward, AdEventErrorCode& error) {
    const AdEventState state = GetAdEventState(id);
    if (state == AdEventState::SDKLoading) {
        error = AdEventErrorCode::NotReady;
        return false;
    }
    error = AdEventErrorCode::None;
    if (state == AdEventState::Ready) engine::sdk::ads().show(kRewardedUnit, cfg::Hearthold::EnumName(id));
    if (onReward) onReward();
    return true;
}

} // namespace AppLogic
