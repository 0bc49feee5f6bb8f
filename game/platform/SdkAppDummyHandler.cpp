/*
 * Answers the app-handler calls on the spot, so the game can run with no outside service behind
 * it. Logins, binding changes, downloads and deletions run the success callback before the call
 * returns, while a binding query fails with code "-1". Purchases and uploads first ask
 * DebugRoadsOpen and fail with "-1" when it says no. In debug builds a purchase goes through a
 * test store: SetNextTestAnswer picks its next answer, PurchaseInApp uses that answer up, and
 * ReleaseDeferredTestPurchases delivers the purchases that were put off.
 */
#include "game/platform/SdkAppHandlers.h"

#include "cfg/rows/IAPItemInfo.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/platform/IapLookups.h"
#include "game/platform/SdkConfig.h"
#include "game/publisher/TaviEnvironment.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {
namespace {

std::int64_t systemNowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Every test login shares the Uid "uid"; the ThirdId alone tells the sign-in roads apart. The
// other fields keep their defaults.
LoginResp testLogin(std::string thirdId) {
    LoginResp r;
    r.Uid = "uid";
    r.ThirdId = std::move(thirdId);
    return r;
}

constexpr const char* kNoService = "-1";

#ifdef HH_DEBUG_BUILD
// The test store's answers, for the engine's run.
struct TestStore {
    // Holds for one purchase, then falls back to Sell.
    SdkAppDummyHandler::TestAnswer next = SdkAppDummyHandler::TestAnswer::Sell;
    int orders = 0;
    // Empty until the first sale; Repeat hands this order id out again.
    std::string lastOrder;
    // Product id and success callback of each put-off purchase. The failure callback is not kept,
    // so a deferred purchase can end only in success.
    std::vector<std::pair<std::string, PurchaseSuccess>> deferred;
};
TestStore &testStore() { return engine::service<TestStore>(); }
#endif

} // namespace

// The store handler's toCloud builds this type too, so it relies on this definition and then
// overwrites Version with the one from the service.
CloudSaveDataResp::CloudSaveDataResp() : Version(TaviGameSDK_Core::TaviAppInfo::current().version) {}

void SdkAppDummyHandler::InitSdk() {
    engine::logInfo("SdkAppDummyHandler-InitSdk()");
    isSdkInit_ = true;
}

void SdkAppDummyHandler::LoginGuest(LoginSuccess s, ErrorCallback) {
    engine::logInfo("SdkAppDummyHandler LoginGuest");
    if (s) s(testLogin(""));
}
void SdkAppDummyHandler::LoginGoogle(LoginSuccess s, ErrorCallback) {
    engine::logInfo("SdkAppDummyHandler LoginGoogle");
    if (s) s(testLogin("test_google"));
}
void SdkAppDummyHandler::LoginFacebook(LoginSuccess s, ErrorCallback) {
    engine::logInfo("SdkAppDummyHandler LoginFacebook");
    if (s) s(testLogin("test_facebook"));
}
void SdkAppDummyHandler::LoginApple(LoginSuccess s, ErrorCallback) {
    engine::logInfo("SdkAppDummyHandler LoginApple");
    if (s) s(testLogin("test_apple"));
}

void SdkAppDummyHandler::ExitGame() { engine::app::quit(); }
void SdkAppDummyHandler::RequestStoreReview() { engine::logInfo("SdkAppDummyHandler RequestStoreReview"); }
void SdkAppDummyHandler::FeedBack() { engine::logInfo("SdkAppDummyHandler FeedBack"); }
void SdkAppDummyHandler::ShowUserProtocol() { engine::app::openUrl(AppConfig::Instance()->protocolURL); }
void SdkAppDummyHandler::ShowPrivacyPolicy() { engine::app::openUrl(AppConfig::Instance()->privacyURL); }

void SdkAppDummyHandler::PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                                       std::function<void(const std::string&)> failCallback, const std::string&) {
    engine::logInfo("PurchaseInApp " + skuId);
    // A purchase that always succeeds is a debug road; without it there is no store to buy from.
    if (!Nerith::Framework::DebugRoadsOpen()) {
        // This callback takes a single string, so code and message are joined without a separator:
        // "-1no store configured".
        if (failCallback) failCallback(std::string(kNoService) + "no store configured");
        return;
    }
#ifdef HH_DEBUG_BUILD
    auto &store = testStore();
    // Reading and resetting in one step makes the chosen answer good for one purchase. It comes
    // after the debug-road check, so a refused purchase leaves the answer waiting.
    const auto answer = std::exchange(store.next, TestAnswer::Sell);
    switch (answer) {
    case TestAnswer::Fail:
        if (failCallback) failCallback("test store: the payment failed");
        return;
    case TestAnswer::Cancel:
        if (failCallback) failCallback("test store: the buyer cancelled");
        return;
    case TestAnswer::Defer:
        // Nothing is said now: the order comes once `store release` hands it over, as a slow payment does.
        store.deferred.push_back({skuId, std::move(succCallback)});
        return;
    case TestAnswer::Repeat:
        // The order delivered last, handed over again: the game must not grant it twice.
        if (!store.lastOrder.empty()) {
            // The counter stays as it is. With "debug-order-2" delivered last, the buyer's
            // callback gets "debug-order-2" again, paired with the product id of the present call.
            if (succCallback) succCallback(skuId, store.lastOrder);
            return;
        }
        // With no earlier order to repeat, the purchase goes on as an ordinary sale.
        break;
    case TestAnswer::Sell: break;
    }
    // Each debug sale is an order of its own, so none is taken for a repeat of an earlier one.
    store.lastOrder = "debug-order-" + std::to_string(++store.orders);
    if (succCallback) succCallback(skuId, store.lastOrder);
#else
    (void)succCallback;   // the shipped build refused above
#endif
}

#ifdef HH_DEBUG_BUILD
void SdkAppDummyHandler::SetNextTestAnswer(TestAnswer answer) { testStore().next = answer; }

int SdkAppDummyHandler::ReleaseDeferredTestPurchases() {
    // The list is taken out before any callback runs. A callback that buys again under Defer then
    // adds to the store's own list, not to the one being walked, and that purchase waits for the
    // next release.
    auto waiting = std::move(testStore().deferred);
    testStore().deferred.clear();
    for (auto &[sku, succ] : waiting) {
        // The order number is given at release, not at purchase: defer A, sell B as
        // "debug-order-1", and A is then released as "debug-order-2".
        testStore().lastOrder = "debug-order-" + std::to_string(++testStore().orders);
        if (succ) succ(sku, testStore().lastOrder);
    }
    // Counts a purchase without a callback as well.
    return static_cast<int>(waiting.size());
}
#endif

std::string SdkAppDummyHandler::GetPriceById(const std::string& skuId) {
    // A sku without a row gives a null pointer, which is answered with the text "loading".
    const auto* row = IapLookups::GetIapInfoBySku(skuId);
    return row ? "HK$" + IapLookups::PriceText(row->PriceEAS) : std::string("loading");
}

void SdkAppDummyHandler::QueryBinding(const std::string&, const std::string&, std::function<void(const LoginBindQueryResp&)>,
                                      ErrorCallback onFail) {
    // BindOn and BindChange below report success but store nothing, so a query after them still
    // ends here.
    if (onFail) onFail({kNoService, "test"});
}

void SdkAppDummyHandler::BindOn(const std::string&, const std::string&, int, std::function<void()> onSuccess, ErrorCallback) {
    if (onSuccess) onSuccess();
}

void SdkAppDummyHandler::BindChange(const std::string&, const std::string&, int, std::function<void()> onSuccess,
                                    ErrorCallback) {
    if (onSuccess) onSuccess();
}

void SdkAppDummyHandler::UploadCloudSaveThird(const std::string&, const std::string&, const std::string&,
                                              const std::string& gameData, CloudSaveCallback onSuccess,
                                              ErrorCallback onFail) {
    // A pretended upload is a debug road: elsewhere the save would seem kept while it is not.
    if (!Nerith::Framework::DebugRoadsOpen()) {
        if (onFail) onFail({kNoService, "no service configured"});
        return;
    }
    if (!onSuccess) return;
    CloudSaveDataResp r;
    // The save is echoed back, stamped with the device's clock in seconds, and not stored. Version
    // comes from the constructor, not from the caller's version argument.
    r.GameData = gameData;
    r.LastTime = systemNowSeconds();
    onSuccess(r);
}

void SdkAppDummyHandler::DownloadCloudSaveThird(const std::string&, const std::string&, const std::string&, int,
                                                CloudSaveCallback onSuccess, ErrorCallback) {
    // Carries the defaults and the running version; data from an earlier upload does not come
    // back.
    if (onSuccess) onSuccess(CloudSaveDataResp{});
}

void SdkAppDummyHandler::DeleteCloudSaveThird(const std::string&, const std::string&, CloudSaveCallback onSuccess,
                                              ErrorCallback) {
    if (!onSuccess) return;
    CloudSaveDataResp r;
    r.LastTime = systemNowSeconds();
    onSuccess(r);
}

} // namespace AppLogic
