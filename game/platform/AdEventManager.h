#pragma once
// AdEventManager: a stand-in until the ads feature is built. It answers the ad buttons honestly from the
// local rewarded-ads service: no ads for a player who bought their removal, ready when the service holds a
// video, loading otherwise. It refreshes the buttons on screen about once a second of game time.
#include "game/ui/widgets/AdEventButtons.h"

#include <functional>
#include <string>
#include <vector>

namespace AppLogic {

enum class AdEventErrorCode : std::int32_t { None = 0, NotReady = 1 };

class AdEventManager final : public IAdEventService {
public:
    // The rewarded unit the stand-in asks; the ads feature brings the configured one.
    static constexpr const char* kRewardedUnit = "rewarded";

    AdEventManager() = default;
    ~AdEventManager() override;
    AdEventManager(const AdEventManager&) = delete;
    AdEventManager& operator=(const AdEventManager&) = delete;

    // Becomes the buttons' ad service.
    void Init();
    void Update(float deltaTime);

    AdEventState GetAdEventState(cfg::Hearthold::AdEventId id) override;
    void RegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) override;
    void UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) override;
    // Without ads the reward comes at once; with a ready video the video shows and the reward follows;
    // otherwise nothing happens and the error says why.
    bool TryCallAdEvent(cfg::Hearthold::AdEventId id, const std::function<void()>& onReward, AdEventErrorCode& error);

    // The player bought the removal of ads.
    bool NoAds = false;
    int DisplayedButtonCount() const { return static_cast<int>(buttons_.size()); }

private:
    std::vector<engine::Ref<AdEventBtnCtrl>> buttons_;
    float timer_ = 0;
};

} // namespace AppLogic
