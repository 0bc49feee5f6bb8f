/*
 * Runs a rewarded ad from request to payment. TryCallAdEvent parks the reward action under its ad
 * point id, then either pays at once for a no-ads player, shows a ready video, or takes the action
 * back and refuses. A finished video comes back through OnVideoCompleted, and both paying roads
 * end in ApplyAdEventReward, which takes the action from the shared map. Init has to run first: it
 * builds the models and makes this object the buttons' service.
 */
#include "game/platform/AdEventManager.h"

#include "cfg/TbAdEvent.h"
#include "cfg/Tables.h"
#include "cfg/rows/AdEventInfo.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AdEvents.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/platform/SdkAdManager.h"
#include "game/record/RecordManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace AppLogic {

using cfg::Hearthold::AdEventId;
using Nerith::Framework::EventBus;

namespace {
// GetSid tries the ids 0 to 24; a new ad point past that range is not found by name until this
// grows.
constexpr int kAdEventIdCount = 25;

bool sameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, so a mere prefix does not match.
    return i == a.size() && !b[i];
}
} // namespace

AdEventModel::AdEventModel(const cfg::Hearthold::AdEventInfo& info) : Id(info.Id), Info(&info) {}

AdEventManager::~AdEventManager() {
    // Clears the service only if it is still this object, so a manager installed later keeps its
    // place.
    if (AdEventBtnCtrl::Service() == this) AdEventBtnCtrl::Service() = nullptr;
}

void AdEventManager::Init() {
    _adEventModelList.clear();
    _adEventModelDict.clear();
    for (const auto& row : cfg::TableManager::Tables().TbAdEvent().DataList()) {
        // The first row of an id wins; a second is logged and skipped, which keeps list and
        // dictionary the same size.
        if (_adEventModelDict.count(row->Id)) {
            engine::logError(std::string("AdEventManager: ad point ") + cfg::Hearthold::EnumName(row->Id) +
                             " has two rows");
            continue;
        }
        // Stores the index the next line's element will get. An index stays right when the vector
        // grows and moves its elements, where a pointer would not.
        _adEventModelDict.emplace(row->Id, _adEventModelList.size());
        _adEventModelList.emplace_back(*row);
    }
    AdEventBtnCtrl::Service() = this;
    RegisterDebugPage();
}

const AdEventModel* AdEventManager::GetAdEventModel(AdEventId id) const {
    auto it = _adEventModelDict.find(id);
    return it == _adEventModelDict.end() ? nullptr : &_adEventModelList[it->second];
}

bool AdEventManager::TryCallAdEvent(AdEventId adEventId, AdRewardAction onVideoRewardGrant,
                                    AdEventErrorCode& errorCode) {
    const std::string name = GetVid(adEventId);
    engine::logInfo("TryCallAdEvent " + name);
    const AdEventModel* model = GetAdEventModel(adEventId);
    if (!model) {
        engine::logError("TryCallAdEvent " + name + " error: no AdEventModel");
        errorCode = AdEventErrorCode::AdEventInitFailed;
        return false;
    }
    // The overload below resets errorCode and does the rest.
    return TryCallAdEvent(*model, std::move(onVideoRewardGrant), errorCode);
}

bool AdEventManager::TryCallAdEvent(const AdEventModel& adEventModel, AdRewardAction onVideoRewardGrant,
                                    AdEventErrorCode& errorCode) {
    const AdEventId id = adEventModel.Id;
    errorCode = AdEventErrorCode::None;
    // Stored before the branches because ApplyAdEventReward reads the action from this map. A
    // second request for the same id replaces the first.
    _inProcessAdEvents[id] = std::move(onVideoRewardGrant);
    // This road runs the reward inside the call, so an exception from it reaches the caller; on
    // the video road OnVideoCompleted catches it.
    if (PlatformGame().IsNoAds()) {
        EventBus::Global().Publish(AdWatchedSuccessEvent{});
        ApplyAdEventReward(id);
        return true;
    }
    if (SdkAdManager::IsRewardVideoReady()) {
        // The callback captures the id by value, so the model reference need not outlive this
        // call.
        SdkAdManager::ShowRewardVideo(GetVid(id), [this, id](double revenue) { OnVideoCompleted(id, revenue); });
        AnalyticsManager::OnAdButtonClick(id);
        return true;
    }
    // Nothing will pay this action, so it must not remain as a pending reward.
    _inProcessAdEvents.erase(id);
    errorCode = AdEventErrorCode::SDKNotReady;
    if (_toasts) _toasts->AddHintToast(kAdLoadingTipKey, kAdLoadingTipMessageId);
    else engine::logInfo(std::string("hint toast ") + kAdLoadingTipKey);
    AnalyticsManager::ShuShuVideo(id, "ss_ad_loading_click", "", 0);
    return false;
}

void AdEventManager::OnVideoCompleted(AdEventId id, double revenue) {
    // The completion comes from the ad facade: nothing a reward does may escape into the frame loop.
    try {
        EventBus::Global().Publish(AdWatchedEvent{});
        EventBus::Global().Publish(AdWatchedSuccessEvent{});
        ApplyAdEventReward(id);
        AnalyticsManager::OnAdEndReward(id, false, revenue);
    } catch (const std::exception& e) {
        engine::logError("AdEventManager: the reward of " + GetVid(id) + " failed: " + e.what());
    } catch (...) {
        engine::logError("AdEventManager: the reward of " + GetVid(id) + " failed");
    }
}

void AdEventManager::ApplyAdEventReward(AdEventId adEventId) {
    auto it = _inProcessAdEvents.find(adEventId);
    // Without a pending action there is neither a transaction nor an acquire event.
    if (it == _inProcessAdEvents.end()) return;
    namespace RH = Nerith::Framework::RecordHelper;
    {
        // The inner scope closes the transaction before the event below goes out, so listeners run
        // outside it.
        RH::RecordTransaction transaction(RH::ETransactionName::AdEventApplyReward);
        // A copy: the action may call for the same ad point again, which replaces the entry.
        AdRewardAction action = it->second;
        if (action) action(nullptr);
        _inProcessAdEvents.erase(adEventId);
        transaction.Dispose();
    }
    EventBus::Global().Publish(AdVideoRewardAcquireEvent{});
}

AdEventState AdEventManager::GetAdEventState(AdEventId) {
    if (PlatformGame().IsNoAds()) return AdEventState::NoAds;
    return SdkAdManager::IsRewardVideoReady() ? AdEventState::Ready : AdEventState::SDKLoading;
}

bool AdEventManager::IsSdkAdVideoReady() const { return SdkAdManager::IsRewardVideoReady(); }

void AdEventManager::RegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) {
    engine::Ref<AdEventBtnCtrl> ref(adEventBtn);
    // A button already in the list is neither added nor reported again.
    if (std::find(_adEventBtnsInDisplay.begin(), _adEventBtnsInDisplay.end(), ref) != _adEventBtnsInDisplay.end())
        return;
    _adEventBtnsInDisplay.push_back(ref);
    if (!PlatformGame().IsNoAds()) AnalyticsManager::OnRewardVideoBtnShow(adEventBtn->ID);
}

void AdEventManager::UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) {
    std::erase(_adEventBtnsInDisplay, engine::Ref<AdEventBtnCtrl>(adEventBtn));
    // Lets the ad point's next appearance be reported as a new show.
    AnalyticsManager::ResetPageAdShowCount(adEventBtn->ID);
}

void AdEventManager::RefreshButtons() {
    _timer = 0;
    std::erase_if(_adEventBtnsInDisplay, [](const engine::Ref<AdEventBtnCtrl>& b) { return !b; });
    auto buttons = _adEventBtnsInDisplay;   // a redraw may hide a button, which unregisters it
    // Walks the copy from the newest button to the oldest; the check skips a ref that has become
    // empty since.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (auto* b = it->get()) b->UpdateState(false);
}

std::string AdEventManager::GetVid(AdEventId id) { return cfg::Hearthold::EnumName(id); }

AdEventId AdEventManager::GetSid(const std::string& name) {
    for (int i = 0; i < kAdEventIdCount; ++i)
        if (sameIgnoringCase(name, cfg::Hearthold::EnumName(static_cast<AdEventId>(i)))) return static_cast<AdEventId>(i);
    return AdEventId::OfflineReward;
}

} // namespace AppLogic
