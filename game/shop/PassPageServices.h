#pragma once
// What the pass, fund and gift pages read: the shop's managers and the few answers of features they may not
// include. The composition root installs them; unset, the star boost reads as off and refuses to start.
#include <functional>

namespace AppLogic {

class BattlePassManager;
class GrowthFundManager;
class OnlyOneGiftManager;
class IAPManager;
class CurrencyGainEffectHelper;

struct PassPageServices {
    BattlePassManager *Pass = nullptr;
    GrowthFundManager *Fund = nullptr;
    OnlyOneGiftManager *Gift = nullptr;
    const IAPManager *Iap = nullptr;
    // The fly effects of the running game, none in a bare test.
    std::function<CurrencyGainEffectHelper *()> Effects;
    // The star pick-up boost.
    std::function<bool()> BoostInEffect;
    std::function<double()> BoostTimeLeft;
    // Shows the boost's rewarded ad; the boost starts when it pays.
    std::function<void()> TriggerBoost;

    CurrencyGainEffectHelper *effects() const { return Effects ? Effects() : nullptr; }
    bool boostRunning() const { return BoostInEffect && BoostInEffect(); }
    static PassPageServices &Installed();
};

} // namespace AppLogic
