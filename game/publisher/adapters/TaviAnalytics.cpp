/*
 * Holds back attribution and app analytics until the consent step ends, then starts each SDK if
 * consent was given and forwards events to it. Both adapters queue a callback through
 * TaviGoogleCMP::whenConsentEnds, and that callback sets the flag their event methods test. Events
 * sent before the flag is set are dropped, not queued, so initialisation has to finish first. Ad
 * revenue also passes through a running total in prefs, which outlives the process.
 */
#include "game/publisher/adapters/TaviAnalytics.h"

#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/adapters/TaviEvent.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/CompactJson.h"
#include "engine/prefs/Prefs.h"

#include <charconv>

namespace {
// Flattens the parameters into one JSON object for the log lines. If a key occurs twice, the later
// value replaces the earlier one.
std::string asJson(const engine::sdk::TextParams& data) {
    engine::net::Json j = engine::net::Json::object();
    for (auto& [k, v] : data) j[k] = v;
    return engine::net::writeCompact(j);
}
} // namespace

namespace TaviGameSDK_AppsFlyer {

TaviAppsFlyer& TaviAppsFlyer::instance() { return engine::service<TaviAppsFlyer>(); }

void TaviAppsFlyer::initSDK(const std::string& devKey, const std::string& appId, std::function<void(bool)> action) {
    engine::logInfo("TaviAppsFlyer initSDK");
    // A second call never starts the SDK twice: it is answered at once with started_, which is
    // still false while the first call waits for consent.
    if (started_ || waiting_) {
        if (action) action(started_);
        return;
    }
    // Set before the call below, because whenConsentEnds runs the callback immediately when a step
    // has already ended. Setting it afterwards would leave waiting_ true for good and block later
    // calls.
    waiting_ = true;
    TaviGameSDK_CMP::TaviGoogleCMP::whenConsentEnds([this, devKey, appId, action](bool granted) {
        waiting_ = false;
        if (!granted) {
            engine::logInfo("TaviAppsFlyer: no consent, attribution stays off");
            if (action) action(false);
            return;
        }
        auto& sdk = engine::sdk::attribution();
        sdk.setDebug(true);
        sdk.start(devKey, appId);
        started_ = true;
        if (action) action(true);
    });
}

void TaviAppsFlyer::loginEvent() {
    if (!started_) return;
    auto& sdk = engine::sdk::attribution();
    sdk.sendEvent("af_login", {});
    engine::sdk::TextParams values = {{"uid", TaviGameSDK_Core::TaviGame::getUid()},
                                      {"appid", TaviGameSDK_Core::TaviCore::getAppid()},
                                      {"userid", TaviGameSDK_Core::TaviGameServerLogin::getLoginUserId()},
                                      {"afid", getAppsFlyerId()}};
    TaviGameSDK_Core::TaviLogUtil::logI("TaviAppsFlyer", "loginEvent: " + asJson(values));   // ids: debug only
    sdk.sendEvent("login", values);
}

std::string TaviAppsFlyer::getAppsFlyerId() { return engine::sdk::attribution().installId(); }

void TaviAppsFlyer::sendEvent(const std::string& eventName, const engine::sdk::TextParams& data) {
    if (!started_) return;   // nothing is tracked before consent
    engine::sdk::attribution().sendEvent(eventName, data);
}

} // namespace TaviGameSDK_AppsFlyer

namespace TaviGameSDK_Firebase {

TaviFirebase& TaviFirebase::instance() { return engine::service<TaviFirebase>(); }

void TaviFirebase::initSDK(std::function<void(bool)> action) {
    TaviGameSDK_CMP::TaviGoogleCMP::whenConsentEnds([this, action](bool granted) {
        if (!granted) {
            engine::logInfo("TaviFirebase: no consent, app analytics stays off");
            if (action) action(false);
            return;
        }
        engine::sdk::appAnalytics().checkDependencies([this, action](const std::string& status) {
            // A worker thread: set the flag and hand on, nothing else.
            bool ok = status == "Available";
            // Stored before the action runs, so the action can already log events. The flag is
            // atomic because this thread writes it while logEvent may read it on another.
            isInitFirebase = ok;
            if (action) action(ok);
        });
    });
}

void TaviFirebase::logEvent(const std::string& eventName, const engine::sdk::TextParams& data) {
    if (!isInitFirebase) {
        engine::logError("TaviGameSDK--------------->>>>TaviFirebase: SDK Not Initialized");
        return;
    }
    // Event values may name the player: debug builds only.
    TaviGameSDK_Core::TaviLogUtil::logI("TaviFirebase", "logEvent " + eventName + " " + asJson(data));
    engine::sdk::appAnalytics().logEvent(eventName, data);
}

void TaviFirebase::adsRevenueEvent(double revenue) {
    using TaviGameSDK_Core::decimalText;
    logEvent("Ad_Impression_Revenue", {{"currency", "USD"}, {"value", decimalText(revenue)}});
    double cached = 0;
    auto text = engine::prefs::getString(kRevenueCacheKey);
    // The cache counts only if the whole text parses to a number of zero or more. Empty text,
    // trailing characters, an out-of-range value, a negative one or NaN all restart the total at
    // 0; NaN is why the test reads !(cached >= 0).
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), cached);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !(cached >= 0)) cached = 0;
    double sum = cached + revenue;
    // Small amounts add up until they reach 0.01. With 0.004 cached, a revenue of 0.003 is stored
    // as about 0.007; a further 0.005 makes about 0.012, which is reported whole, and the cache
    // returns to 0.
    if (sum >= 0.01) {
        logEvent("Total_Ads_Revenue_001", {{"currency", "USD"}, {"value", decimalText(sum)}});
        engine::prefs::setString(kRevenueCacheKey, "0");
    } else {
        engine::prefs::setString(kRevenueCacheKey, decimalText(sum));
    }
    engine::prefs::save();
}

} // namespace TaviGameSDK_Firebase
