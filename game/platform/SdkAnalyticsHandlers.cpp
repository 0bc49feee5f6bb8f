/*
 * Sends analytics to three services, none of which this handler starts before consent is granted.
 * Product-analytics calls all pass through productCall, which runs, holds or drops them by consent
 * state. When consent arrives, the services start first and the held calls are replayed in order.
 * App-analytics calls are not held: they depend on an atomic flag that a worker thread sets once
 * that SDK is up.
 */
#include "game/platform/SdkAnalyticsHandlers.h"

#include "game/platform/SdkConfig.h"
#include "game/publisher/adapters/TaviAnalytics.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

#include <nlohmann/json.hpp>

namespace AppLogic {
namespace {

// A type of its own lets the engine's service lookup find this flag. It is atomic because a worker
// thread writes it while other code reads it.
struct FirebaseFlag {
    std::atomic<bool> value{false};
};

// Keeps the value's own type, so a number stays a JSON number and a bool stays a bool, unlike
// toText below, which turns every value into text.
nlohmann::ordered_json toJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

engine::sdk::TextParams toText(const AnalyticsParams& param) {
    engine::sdk::TextParams out;
    out.reserve(param.size());
    for (const auto& [k, v] : param) out.emplace_back(k, AnalyticsValueText(v));
    return out;
}

constexpr const char* kFirebaseNotStarted = "TaviGameSDK--------------->>>>TaviFirebase: SDK Not Initialized";

} // namespace

std::atomic<bool>& SdkAnalyticsGooglePlayHandler::_isFirebaseInitied() { return engine::service<FirebaseFlag>().value; }

void SdkAnalyticsGooglePlayHandler::Init() {
    engine::logInfo("SdkAnalyticsGooglePlayHandler Init");
    // Nothing starts tracking before the player's consent; a refusal keeps every service off for the run.
    TaviGameSDK_CMP::TaviGoogleCMP::whenConsentEnds([this, alive = engine::Ref<SdkAnalyticsGooglePlayHandler>(this)](bool granted) {
        // The consent answer may come after the handler is destroyed, so the Ref is tested before
        // any member is touched.
        if (!alive) return;
        if (!granted) {
            consent_ = Consent::Refused;
            held_.clear();
            engine::logInfo("SdkAnalyticsGooglePlayHandler: no consent, analytics stays off");
            return;
        }
        // The state changes before the replay, so a productCall made from inside a held call runs
        // at once and is not queued again.
        consent_ = Consent::Granted;
        startServices();
        // Moved to a local first, so the loop walks a queue that no call can change. The services
        // are already started at this point, which the replayed calls rely on.
        auto held = std::move(held_);
        held_.clear();
        for (auto& call : held) call();
    });
}

void SdkAnalyticsGooglePlayHandler::startServices() {
    const auto* config = SdkConfig_Tavi::Instance();
    auto& product = engine::sdk::productAnalytics();
    product.start(config->Shushu_APP_ID, config->Shushu_Server_Address);
    product.enableAttributionSharing();
    // The distinct id is read after product.start, and handed to attribution before its adapter
    // starts, so both services know the player by the same id.
    engine::sdk::attribution().setCustomerUserId(product.distinctId());
    TaviGameSDK_AppsFlyer::TaviAppsFlyer::instance().initSDK(config->dev_key, config->appid, [](bool) {});
    // The address is taken here, so the worker thread does no service lookup. The flag belongs to
    // the service and not to this handler, so the pointer does not depend on the handler's
    // lifetime.
    std::atomic<bool>* flag = &_isFirebaseInitied();
    TaviGameSDK_Firebase::TaviFirebase::instance().initSDK([flag](bool ok) {
        // A worker thread: only the flag and the crash reporter's switch.
        if (!ok) return;
        flag->store(true);
        engine::sdk::appAnalytics().setCrashReporting(true);
    });
    product.enableLog(false);
    product.enableAutoTrack(engine::sdk::ProductAnalytics::AppStart | engine::sdk::ProductAnalytics::AppEnd |
                            engine::sdk::ProductAnalytics::AppInstall);
}

void SdkAnalyticsGooglePlayHandler::productCall(std::function<void()> call) {
    switch (consent_) {
    case Consent::Granted:
        call();
        return;
    case Consent::Refused:
        return;
    case Consent::Pending:
        // The earliest calls are kept: with 256 held, the 257th is dropped and the queue stays as
        // it was. This bounds memory if the player never answers.
        if (held_.size() >= kMaxHeldCalls) {
            if (!droppedWarned_) engine::logWarning("SdkAnalyticsGooglePlayHandler: consent pending, analytics calls dropped");
            droppedWarned_ = true;
            return;
        }
        held_.push_back(std::move(call));
        return;
    }
}

void SdkAnalyticsGooglePlayHandler::AFCustomEvent(const std::string& eventName,
                                                  const std::map<std::string, std::string>& data) {
    engine::sdk::TextParams values(data.begin(), data.end());
    TaviGameSDK_AppsFlyer::TaviAppsFlyer::instance().sendEvent(eventName, values);
}

void SdkAnalyticsGooglePlayHandler::FirebaseAdEvent(double adRevenue) {
    // A call made before the adapter reports its start is logged and lost, not held for later.
    if (!_isFirebaseInitied()) {
        engine::logError(kFirebaseNotStarted);
        return;
    }
    TaviGameSDK_Firebase::TaviFirebase::instance().adsRevenueEvent(adRevenue);
}

void SdkAnalyticsGooglePlayHandler::FirebaseCustomEvent(const std::string& eventId, const AnalyticsParams& param) {
    if (!_isFirebaseInitied()) {
        engine::logError(kFirebaseNotStarted);
        return;
    }
    TaviGameSDK_Firebase::TaviFirebase::instance().logEvent(eventId, toText(param));
}

void SdkAnalyticsGooglePlayHandler::ShuShuUserSetOnce(const AnalyticsParams& param) {
    // The parameters are captured by copy, because the call may run long after the caller's own
    // are gone. The other product-analytics methods do the same.
    productCall([param] {
        for (const auto& [k, v] : param) engine::sdk::productAnalytics().userSetOnce(k, toJson(v));
    });
}

void SdkAnalyticsGooglePlayHandler::ShuShuUserSet(const AnalyticsParams& param) {
    productCall([param] {
        for (const auto& [k, v] : param) engine::sdk::productAnalytics().userSet(k, toJson(v));
    });
}

void SdkAnalyticsGooglePlayHandler::ShuShuUserAdd(const AnalyticsParams& param) {
    productCall([param] {
        for (const auto& [k, v] : param) {
            double amount = 0;
            // userAdd is given a double, so an integer 3 is sent as 3.0. The conversion is exact
            // up to 2^53.
            if (auto* i = std::get_if<std::int64_t>(&v)) amount = static_cast<double>(*i);
            else if (auto* d = std::get_if<double>(&v)) amount = *d;
            else continue;   // only numbers add up
            engine::sdk::productAnalytics().userAdd(k, amount);
        }
    });
}

void SdkAnalyticsGooglePlayHandler::ShuShuEvent(const std::string& eventId, const AnalyticsParams& param) {
    productCall([eventId, param] {
        // Starts as an explicit object, so an event without parameters sends {} and not null. The
        // ordered type keeps the properties in the order they were added.
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        for (const auto& [k, v] : param) props[k] = toJson(v);
        engine::sdk::productAnalytics().track(eventId, props);
    });
}

} // namespace AppLogic
