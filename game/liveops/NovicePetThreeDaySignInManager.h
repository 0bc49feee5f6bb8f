#pragma once
// The novice pet three-day pack (goods 55): like the novice pack, and it decides itself whether its goods are
// offered or pushed: on offer until bought, then while a row is left to claim.
#include "game/liveops/ThreeDaySignIn.h"

namespace AppLogic {

using NovicePetThreeDaySignInModel = ThreeDaySignInModel;

class NovicePetThreeDaySignInManager final : public ThreeDaySignInManagerBase {
public:
    static constexpr int kHintId = 1600;
    NovicePetThreeDaySignInManager();
    ~NovicePetThreeDaySignInManager() override;
    // The running game's pack, for its pages.
    static NovicePetThreeDaySignInManager *Instance();
    // A pushed page passes false: its purchase is reported as shown by a push.
    void StartPurchase(std::function<void()> onPurchaseSuccess, bool isClickShow) {
        StartPurchaseWithShowType(std::move(onPurchaseSuccess), isClickShow ? "1" : "0");
    }
    bool IsAvailable() const { return (IsUnlock() || IsPurchased()) && !AllRewardIsClaimed(); }
    bool IsAvailablePushPack() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
};

} // namespace AppLogic
