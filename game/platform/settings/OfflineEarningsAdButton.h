#pragma once
// The platform side of the offline-earnings pop-up's rewarded-ad button: what each ad state shows and what
// a press and the reward do. The offline page owns the button's objects and fills the host with the sim,
// the account and the ad point; the button itself calls only this.
#include "game/ui/widgets/AdEventButtons.h"

#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic {

class IOfflineEarningsAdHost {
public:
    virtual ~IOfflineEarningsAdHost() = default;
    // TbGlobalSystemConfig.OfflineAD: the multiplier the ad pays.
    virtual std::int32_t OfflineAD() = 0;
    // The base cash income of SimManager.GetGlobalSimOfflineEarningsInfo.
    virtual std::int64_t BaseCashIncome() = 0;
    // AccountManager.TryPopCashLimitMessagePage.
    virtual void TryPopCashLimitMessagePage(std::int64_t reward, std::function<void()> onConfirm) = 0;
    // AdEventManager.TryCallAdEvent for the offline reward point; its answer is not read.
    virtual void TryCallAdEvent(std::function<void()> onReward) = 0;
    virtual void SetDelayTakeOfflineEarnings(bool delay) = 0;
    // OfflineEarningsPageOperation with HasClaimed set.
    virtual void PublishClaimed() = 0;
    // SimManager.SettlementOfflineEarnings with the multiplier, the cash flying from the pop-up's double-award
    // point when the button has an owner.
    virtual void SettlementOfflineEarnings(std::int32_t multiplier) = 0;
};

struct OfflineEarningsAdLooks {
    bool LoadingShown = false;
    bool WatchShown = false;
    bool AdIconShown = true;
    bool NoAdsLabelFillsButton = false;
    std::string DiscountText;
};

class OfflineEarningsAdButtonLogic {
public:
    // "x" + OfflineAD × 100 + "%", and the look of the state.
    static OfflineEarningsAdLooks LooksFor(AdEventState state, std::int32_t offlineAD);
    // False (nothing done) while the ad loads; otherwise the reward goes through the cash-limit check to the
    // ad point.
    static bool Press(AdEventState state, IOfflineEarningsAdHost &host);
    static std::int64_t Reward(IOfflineEarningsAdHost &host);
};

} // namespace AppLogic
