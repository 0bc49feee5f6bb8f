#pragma once
// The analytics facade: the analytics catalogue sends events and user properties to the three outside
// services through it, and the ad handler tells the catalogue about rewarded-ad happenings through its five
// events. Calls before Init are dropped without a message.
#include "game/publisher/adapters/TaviEvent.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace AppLogic {

// A value of an analytics map: text, int, long, float, double or bool; the type travels with the value.
using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
std::string AnalyticsValueText(const AnalyticsValue& v);

class ISdkAnalyticsHandler {
public:
    virtual ~ISdkAnalyticsHandler() = default;
    virtual void Init() = 0;
    virtual void AFCustomEvent(const std::string& eventName, const std::map<std::string, std::string>& data) = 0;
    virtual void FirebaseAdEvent(double adRevenue) = 0;
    virtual void FirebaseCustomEvent(const std::string& eventId, const AnalyticsParams& param) = 0;
    virtual void ShuShuUserSetOnce(const AnalyticsParams& param) = 0;
    virtual void ShuShuUserSet(const AnalyticsParams& param) = 0;
    virtual void ShuShuUserAdd(const AnalyticsParams& param) = 0;
    virtual void ShuShuEvent(const std::string& eventId, const AnalyticsParams& param) = 0;
    virtual const char* HandlerName() const = 0;
};

class SdkAnalyticsManager {
public:
    // Takes the store handler.
    static void Init();
    // Takes the given handler (not owned) in its place; tests and builds without the outside services.
    static void Init(ISdkAnalyticsHandler* handler);
    static bool IsInit();
    static ISdkAnalyticsHandler* Handler();

    static void AFCustomEvent(const std::string& eventId, const std::map<std::string, std::string>& param);
    static void FirebaseAdEvent(double adRevenue);
    static void FirebaseCustomEvent(const std::string& eventId, const AnalyticsParams& param);
    static void ShuShuUserSetOnce(const AnalyticsParams& param);
    static void ShuShuUserSet(const AnalyticsParams& param);
    static void ShuShuUserAdd(const AnalyticsParams& param);
    static void ShuShuEvent(const std::string& eventId, const AnalyticsParams& param);

    static void OnAdShow(const std::string& adPlatform, const std::string& adType, const std::string& adId,
                         double adRevenue);
    static void OnAdClick(const std::string& adPlatform, const std::string& adType, const std::string& adId);
    static void OnAdRevenuePaid(double revenue);

    // The five events; their listeners are kept for the run.
    using Event4 = TaviGameSDK_Core::TaviEvent<const std::string&, const std::string&, const std::string&, double>;
    using Event3 = TaviGameSDK_Core::TaviEvent<const std::string&, const std::string&, const std::string&>;
    static Event4& onAdShowSucc();
    static Event3& onAdClicked();
    static TaviGameSDK_Core::TaviEvent<const std::string&>& onPurchaseVerifyFinish();
    static TaviGameSDK_Core::TaviEvent<double>& onAdRevenuePaid();
    static TaviGameSDK_Core::TaviEvent<>& onRemoteConfigActive();
};

} // namespace AppLogic
