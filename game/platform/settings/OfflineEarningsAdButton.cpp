/*
 * Works out what the rewarded-ad button shows for an ad state and runs a press as a chain of host
 * callbacks: cash-limit check, then ad, then settlement. No state is kept here, and the callbacks
 * hold a plain pointer to the host, so the host must outlive them.
 */
#include "game/platform/settings/OfflineEarningsAdButton.h"

namespace AppLogic {

OfflineEarningsAdLooks OfflineEarningsAdButtonLogic::LooksFor(AdEventState state, std::int32_t offlineAD) {
    OfflineEarningsAdLooks looks;
    // Widened to 64 bits before the multiply, so a large multiplier cannot overflow; an offlineAD
    // of 3 gives "x300%".
    looks.DiscountText = "x" + std::to_string(static_cast<std::int64_t>(offlineAD) * 100) + "%";
    switch (state) {
    case AdEventState::Ready:
        looks.WatchShown = true;
        break;
    case AdEventState::SDKLoading:
        looks.LoadingShown = true;
        break;
    case AdEventState::NoAds:
        looks.WatchShown = true;
        looks.AdIconShown = false;
        looks.NoAdsLabelFillsButton = true;
        break;
    case AdEventState::AdTicket:
        break;
    }
    return looks;
}

std::int64_t OfflineEarningsAdButtonLogic::Reward(IOfflineEarningsAdHost &host) {
    return host.BaseCashIncome() * static_cast<std::int64_t>(host.OfflineAD());
}

bool OfflineEarningsAdButtonLogic::Press(AdEventState state, IOfflineEarningsAdHost &host) {
    if (state == AdEventState::SDKLoading)
        return false;
    auto *h = &host;
    host.TryPopCashLimitMessagePage(Reward(host), [h] {
        h->TryCallAdEvent([h] {
            h->SetDelayTakeOfflineEarnings(false);
            h->PublishClaimed();
            h->SettlementOfflineEarnings(h->OfflineAD());
        });
    });
    return true;
}

} // namespace AppLogic
