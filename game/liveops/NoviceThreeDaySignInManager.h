#pragma once
// The novice three-day pack (goods 53): its rows open on the sign-in days after the delivery.
#include "game/liveops/ThreeDaySignIn.h"

namespace AppLogic {

using NoviceThreeDaySignInModel = ThreeDaySignInModel;

class NoviceThreeDaySignInManager final : public ThreeDaySignInManagerBase {
public:
    static constexpr int kHintId = 1500;
    NoviceThreeDaySignInManager();
    ~NoviceThreeDaySignInManager() override;
    // The running game's pack, for its pages.
    static NoviceThreeDaySignInManager *Instance();
    // Bought from a page the player opened.
    void StartPurchase(std::function<void()> onPurchaseSuccess) {
        StartPurchaseWithShowType(std::move(onPurchaseSuccess), "1");
    }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
};

} // namespace AppLogic
