/*
 * Gives the game one static entry point for analytics, with two separate routes. Tracking calls go
 * to the selected handler and are dropped while there is none. Ad notices are raised as events for
 * whoever has subscribed, and they work without a handler. Both routes share one engine service
 * that holds the handler pointer and the events.
 */
#include "game/platform/SdkAnalyticsManager.h"

#include <charconv>

#include "game/platform/SdkAnalyticsHandlers.h"

#include "engine/core/Engine.h"

namespace AppLogic {
namespace {

// The events sit beside the handler, not inside it, so listeners stay subscribed when Init selects
// another one. The handler is a plain pointer that this state does not own or delete.
struct AnalyticsFacadeState {
    ISdkAnalyticsHandler* handler = nullptr;
    SdkAnalyticsManager::Event4 adShowSucc;
    SdkAnalyticsManager::Event3 adClicked;
    TaviGameSDK_Core::TaviEvent<const std::string&> purchaseVerifyFinish;
    TaviGameSDK_Core::TaviEvent<double> adRevenuePaid;
    TaviGameSDK_Core::TaviEvent<> remoteConfigActive;
};

AnalyticsFacadeState& analyticsState() { return engine::service<AnalyticsFacadeState>(); }
ISdkAnalyticsHandler* handler() { return analyticsState().handler; }

} // namespace

std::string AnalyticsValueText(const AnalyticsValue& v) {
    // One overload for each value type makes std::visit pick an exact match. Without the bool
    // overload, true would convert to a number and be written as "1".
    struct {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t n) const { return std::to_string(n); }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(float f) const {
            // The shortest form of a float fits well within 32 characters. to_chars writes no
            // terminating zero, so the string is built from the range up to its end pointer. For
            // 0.1f this gives "0.1", where std::to_string would give "0.100000".
            char buf[32];
            auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;   // shortest text that reads back as f
            return std::string(buf, end);
        }
        std::string operator()(double d) const { return TaviGameSDK_Core::decimalText(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    } text;
    return std::visit(text, v);
}

void SdkAnalyticsManager::Init() { Init(SdkAnalyticsGooglePlayHandler::Instance()); }

void SdkAnalyticsManager::Init(ISdkAnalyticsHandler* h) {
    // Stored before the handler's own Init runs, so a tracking call made during that Init already
    // reaches it. Passing null deselects the handler.
    analyticsState().handler = h;
    if (h) h->Init();
}

// True as soon as a handler is selected. It does not tell whether consent was given or any service
// has started.
bool SdkAnalyticsManager::IsInit() { return handler() != nullptr; }
ISdkAnalyticsHandler* SdkAnalyticsManager::Handler() { return handler(); }

void SdkAnalyticsManager::AFCustomEvent(const std::string& eventId, const std::map<std::string, std::string>& param) {
    if (auto* h = handler()) h->AFCustomEvent(eventId, param);
}
void SdkAnalyticsManager::FirebaseAdEvent(double adRevenue) {
    if (auto* h = handler()) h->FirebaseAdEvent(adRevenue);
}
void SdkAnalyticsManager::FirebaseCustomEvent(const std::string& eventId, const AnalyticsParams& param) {
    // An event without a name is dropped here. The other two event calls pass their id on
    // unchecked.
    if (eventId.empty()) return;
    if (auto* h = handler()) h->FirebaseCustomEvent(eventId, param);
}
void SdkAnalyticsManager::ShuShuUserSetOnce(const AnalyticsParams& param) {
    if (auto* h = handler()) h->ShuShuUserSetOnce(param);
}
void SdkAnalyticsManager::ShuShuUserSet(const AnalyticsParams& param) {
    if (auto* h = handler()) h->ShuShuUserSet(param);
}
void SdkAnalyticsManager::ShuShuUserAdd(const AnalyticsParams& param) {
    if (auto* h = handler()) h->ShuShuUserAdd(param);
}
void SdkAnalyticsManager::ShuShuEvent(const std::string& eventId, const AnalyticsParams& param) {
    if (auto* h = handler()) h->ShuShuEvent(eventId, param);
}

void SdkAnalyticsManager::OnAdShow(const std::string& adPlatform, const std::string& adType, const std::string& adId,
                                   double adRevenue) {
    // Reaches subscribers only. The handler is not called, so a listener has to forward the show
    // if it is to be tracked.
    analyticsState().adShowSucc.raise(adPlatform, adType, adId, adRevenue);
}
void SdkAnalyticsManager::OnAdClick(const std::string& adPlatform, const std::string& adType, const std::string& adId) {
    analyticsState().adClicked.raise(adPlatform, adType, adId);
}
// Carries only the amount. The store ad handler raises it after the reward callback has run, so
// listeners see a reward that is already paid.
void SdkAnalyticsManager::OnAdRevenuePaid(double revenue) { analyticsState().adRevenuePaid.raise(revenue); }

// These accessors return the stored events by reference, so callers add and remove listeners on
// the shared object and not on a copy.
SdkAnalyticsManager::Event4& SdkAnalyticsManager::onAdShowSucc() { return analyticsState().adShowSucc; }
SdkAnalyticsManager::Event3& SdkAnalyticsManager::onAdClicked() { return analyticsState().adClicked; }
TaviGameSDK_Core::TaviEvent<const std::string&>& SdkAnalyticsManager::onPurchaseVerifyFinish() {
    return analyticsState().purchaseVerifyFinish;
}
TaviGameSDK_Core::TaviEvent<double>& SdkAnalyticsManager::onAdRevenuePaid() { return analyticsState().adRevenuePaid; }
TaviGameSDK_Core::TaviEvent<>& SdkAnalyticsManager::onRemoteConfigActive() { return analyticsState().remoteConfigActive; }

} // namespace AppLogic
