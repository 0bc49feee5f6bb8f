#pragma once
// AdEventManager: the one road by which a feature shows a rewarded video and pays for it. Each place that
// offers an ad is an ad point (an AdEventId with a row of TbAdEvent). A player who bought no-ads is paid at
// once; otherwise a ready video is shown and the reward follows when the video reports it; with no video the
// call is refused with a toast. The ad buttons on screen are refreshed about once a second of game time.
#include "game/ui/widgets/AdEventButtons.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class AdEventInfo;
}

namespace AppLogic {

class AdHintToasts;

enum class AdEventErrorCode : std::int32_t { None = 0, AdEventInitFailed = 1, SDKNotReady = 2, Other = 999 };

// One ad point at run time.
class AdEventModel {
public:
    explicit AdEventModel(const cfg::Hearthold::AdEventInfo& info);
    cfg::Hearthold::AdEventId Id;
    const cfg::Hearthold::AdEventInfo* Info;
};

// A reward action; its argument is always null.
using AdRewardAction = std::function<void(const void*)>;

class AdEventManager final : public IAdEventService {
public:
    static constexpr const char* kAdLoadingTipKey = "General_Tips_Ad_Loading";
    // A second loading toast is dropped while one of this id is showing or queued.
    static constexpr int kAdLoadingTipMessageId = 123;

    AdEventManager() = default;
    ~AdEventManager() override;
    AdEventManager(const AdEventManager&) = delete;
    AdEventManager& operator=(const AdEventManager&) = delete;

    // One model per TbAdEvent row, in row order; becomes the buttons' ad service.
    void Init();
    // True when the reward was paid at once or a video was asked for; false with the reason otherwise.
    bool TryCallAdEvent(cfg::Hearthold::AdEventId adEventId, AdRewardAction onVideoRewardGrant,
                        AdEventErrorCode& errorCode);
    bool TryCallAdEvent(const AdEventModel& adEventModel, AdRewardAction onVideoRewardGrant,
                        AdEventErrorCode& errorCode);
    // Pays the pending reward of the ad point inside its own transaction. An action that throws leaves the
    // reward pending and the exception goes on to the caller.
    void ApplyAdEventReward(cfg::Hearthold::AdEventId adEventId);
    const AdEventModel* GetAdEventModel(cfg::Hearthold::AdEventId id) const;
    const std::vector<AdEventModel>& Models() const { return _adEventModelList; }

    AdEventState GetAdEventState(cfg::Hearthold::AdEventId id) override;
    bool IsSdkAdVideoReady() const;
    void RegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) override;
    void UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) override;
    // deltaTime is the scaled frame time: no refresh while the game is paused.
    void Update(float deltaTime) {
        _timer += deltaTime;
        if (!(_timer <= 1.0f)) [[unlikely]]
            RefreshButtons();
    }

    // The placement name of an ad point towards the ad SDK, and back (ignoring case; OfflineReward for a
    // name of no ad point).
    static std::string GetVid(cfg::Hearthold::AdEventId id);
    static cfg::Hearthold::AdEventId GetSid(const std::string& name);

    // Where the loading toast goes; null: only logged. Not owned.
    void SetHintToasts(AdHintToasts* toasts) { _toasts = toasts; }
    bool HasPendingReward(cfg::Hearthold::AdEventId id) const { return _inProcessAdEvents.count(id) != 0; }
    int DisplayedButtonCount() const { return static_cast<int>(_adEventBtnsInDisplay.size()); }

    // The debug console's pages. "广告点": every ad point, one to trigger with a logged reward, the no-ads switch.
    void RegisterDebugPage();
    void OnGUI_AdEvent();
    // The "SDK" page: the account ids, the mediation debugger, the two crash checks and the device's facts.
    void OnGUI_Sdk();

private:
    void OnVideoCompleted(cfg::Hearthold::AdEventId id, double revenue);

    std::vector<AdEventModel> _adEventModelList;
    std::map<cfg::Hearthold::AdEventId, std::size_t> _adEventModelDict;
    std::map<cfg::Hearthold::AdEventId, AdRewardAction> _inProcessAdEvents;
    std::vector<engine::Ref<AdEventBtnCtrl>> _adEventBtnsInDisplay;
    void RefreshButtons();
    float _timer = 0;
    AdHintToasts* _toasts = nullptr;
    std::size_t _debugSelected = 0;
    std::string _debugResult;
};

} // namespace AppLogic
