/*
 * Drives the Google Play store handler through prices, purchases and restores, with a loopback
 * payment service and a fake store at its two ends. SetUp leaves a logged-in engine whose store
 * has not started; a test then calls startStore, which also runs the restore, and checks three
 * records: the service's order states, the ports' grants and dialogs, and the handler's list of
 * delivered orders. The service and the player folder outlive the engine, so calling startRun
 * again plays a restart that finds the earlier orders and saved data. Nothing advances by itself:
 * startRun, waitFor and settle step the engine, so every asynchronous result has to be awaited
 * through them.
 */
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/platform/RecordingAnalytics.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkAppManager.h"
#include "game/publisher/adapters/TaviIAP.h"

#include "engine/core/App.h"
#include "engine/testing/Harness.h"
#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

using namespace hh::testsupport;
using namespace AppLogic;
using Script = engine::sdk::FakeStore::PurchaseScript;
using TaviGameSDK_IAP::TaviIAP;

namespace {
// Sample rows: Diamond200 (1.99 US$, goods 1), NoAds (2.99 US$, goods 2).
constexpr const char* kDiamonds = "com.hearthold.diamond200";
constexpr const char* kNoAds = "com.hearthold.noads";
// The fake store sells this product, but no goods row matches it, so an order for it can be paid
// and still not be granted.
constexpr const char* kForeign = "com.elsewhere.product";
} // namespace

// Each run is a fresh engine on the same player folder and the same service, so a test can restart the game.
class SdkStoreHandler : public ::testing::Test {
protected:
    LoopbackService service;   // outlives the engines
    std::filesystem::path folder;
    // Optional so that startRun can destroy one engine fully before it builds the next; two never
    // live side by side.
    std::optional<engine::Harness> run_;
    RecordingPorts ports;
    RecordingAnalytics analytics;
    SdkAppGooglePlayHandler* app = nullptr;
    // Counts InitIAP's callback within the current run; startRun sets it back to 0.
    int storeStarts = 0;

    engine::Harness& h() { return *run_; }
    engine::sdk::StandIns& sdk() { return engine::sdk::standins(); }

    void SetUp() override {
        // The process id and this counter give each test its own folder, so tests in parallel
        // processes don't share player data. Clearing the folder first removes what an earlier
        // process with the same id may have left.
        static int n = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("hh-platform-store-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::remove_all(folder);
        startRun();
    }
    void TearDown() override {
        // The ports pointer is global while ports belongs to this fixture, so it is cleared before
        // the fixture dies. The engine ends before its folder is deleted.
        SetPlatformPorts(nullptr);
        run_.reset();
        std::filesystem::remove_all(folder);
    }

    // A new run of the game: the client started against the service and logged in, the store not yet started.
    void startRun(bool debugOption = true) {
        if (run_) SetPlatformPorts(nullptr);
        run_.reset();
        engine::HarnessConfig config;
        // The same folder in each run of a test is what lets the list of delivered orders survive
        // a restart.
        config.persistentDataPath = folder;
        run_.emplace(config);
        // Cleared per run, so eventNames lists the current run only. The ports are not cleared:
        // their grants and dialogs add up over all runs of a test, and so does a changed ready
        // flag.
        analytics.clear();
        SdkAnalyticsManager::Init(&analytics);
        auto& info = TaviGameSDK_Core::TaviAppInfo::current();
        info.platform = TaviGameSDK_Core::TaviPlatform::Android;
        info.version = LoopbackService::kVersion;
        info.identifier = "com.hearthold.test";
        h().step(1, 0.0);
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = debugOption;
        auto* c = SdkConfig_Tavi::Instance();
        c->TaviAppId = LoopbackService::kAppId;
        c->TaviAppKey = LoopbackService::kSecret;
        c->TaviServiceHost = service.url();
        c->TaviServiceCaFile = service.caFile();
        SetPlatformPorts(&ports);
        sdk().store.receiptStore = "GooglePlay";
        sdk().store.addProduct(kDiamonds, "$1.99");
        sdk().store.addProduct(kNoAds, "$2.99");
        sdk().store.addProduct(kForeign, "$0.99");
        storeStarts = 0;
        SdkAppManager::Init();
        app = SdkAppGooglePlayHandler::Instance();
        ASSERT_TRUE(waitFor([] { return SdkAppManager::IsSdkInit(); }));
        bool in = false;
        // No failure callback is passed, so a login that fails shows up as the wait below running
        // out.
        SdkAppManager::InitLogin([&](const LoginResp&) { in = true; }, nullptr);
        ASSERT_TRUE(waitFor([&] { return in; }));
    }
    // Tests the condition before stepping, so one that already holds returns at once. The limit is
    // real time, because the replies come from a real local service; the short sleep gives its
    // threads room to work. A timeout only returns false, so callers wrap the call in an
    // assertion.
    bool waitFor(const std::function<bool()>& pred, int ms = 8000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h().step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Steps for the whole time, whatever happens. It serves the checks that something did not
    // happen, where there is no condition to wait for.
    void settle(int ms = 150) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            h().step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void startStore() {
        // The service counts over all runs, so the wait is for one query more than before. The
        // count is taken before InitIAP, or a quick query could be missed. The extra settling
        // leaves time for the consumes and grants that follow the query's reply.
        int queries = service.count("/api/v2.payment/queryOrder");
        SdkAppManager::InitIAP([this] { ++storeStarts; });
        EXPECT_TRUE(waitFor([&] { return service.count("/api/v2.payment/queryOrder") > queries; }));
        settle(300);
    }
    // A store purchase that the service holds paid and unconsumed: made past the handler, as by an earlier run.
    std::string unconsumedOrder(const std::string& product) {
        // Pays through TaviIAP directly, so the handler neither grants nor consumes the order and
        // the service keeps it as paid. The callback writes to this local, which is why the
        // function waits for the id before it returns.
        std::string orderId;
        TaviIAP::QVPurchaseParam p;
        p.productId = product;
        p.price = "1";
        p.success = [&](const TaviIAP::QVPurchaseResp& r) { orderId = r.orderId; };
        p.fail = [](const TaviGameSDK_Core::QVErrorResp& e) { ADD_FAILURE() << e.errCode << e.errMsg; };
        TaviIAP::instance().pay(p);
        EXPECT_TRUE(waitFor([&] { return !orderId.empty(); }));
        settle();
        return orderId;
    }
    std::string stateOf(const std::string& orderId) { return service.orders().at(orderId).state; }

    // The answers to one purchase. The success callback fills ok and orders together, so equal
    // indexes belong to the same answer.
    struct Purchase {
        std::vector<std::string> ok, failed, orders;
    };
    // The callbacks keep a reference to p, so it must outlive the purchase. Settling after the
    // first answer lets a second, unwanted one arrive, which the tests would see as an extra
    // element. An order's consume also gets its time here.
    void purchase(Purchase& p, const std::string& sku, const std::string& showType = "1") {
        SdkAppManager::PurchaseInApp(
            sku,
            [&p](const std::string& s, const std::string& order) {
                p.ok.push_back(s);
                p.orders.push_back(order);
            },
            [&p](const std::string& e) { p.failed.push_back(e); }, showType);
        EXPECT_TRUE(waitFor([&] { return p.ok.size() + p.failed.size() > 0; }));
        settle();
    }
    std::vector<std::string> eventNames() { return analytics.names(); }
};

TEST_F(SdkStoreHandler, PricesReadLoadingUntilTheStoreHasStarted) {
    EXPECT_EQ(SdkAppManager::GetPriceById(kDiamonds), "loading");
    startStore();
    EXPECT_EQ(storeStarts, 1);
    EXPECT_EQ(SdkAppManager::GetPriceById(kDiamonds), "$1.99");
    // An unknown id reads the same as a store that has not started, so the text alone does not
    // tell the two apart.
    EXPECT_EQ(SdkAppManager::GetPriceById("com.hearthold.unknown"), "loading");
}

TEST_F(SdkStoreHandler, APurchaseSendsThePriceAsDecimalTextAndReportsInOrder) {
    startStore();
    Purchase p;
    purchase(p, kDiamonds, "0");
    ASSERT_EQ(p.ok, std::vector<std::string>{kDiamonds});
    // The store shows "$1.99"; the service must be sent "1.99", without the currency sign.
    auto create = service.last("/api/v2.payment/createOrder").value();
    EXPECT_EQ(create.params["amount"], "1.99");
    // The count rises when the service sees the request, but the client drops the order from its
    // list after the reply, hence the settle before the list is read.
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/cost") == 1; }));
    settle();
    EXPECT_TRUE(SdkAppGooglePlayHandler::DeliveredOrders().empty());   // consumed: off the list

    // The order here is "order-1", 7 characters long, so the list holds just these six calls, in
    // this order.
    auto names = eventNames();
    // An order id that is not 20 characters long sends no attribution purchase.
    EXPECT_EQ(names, (std::vector<std::string>{"event:shoppurchasesucess", "firebase:in_app_purchase_firebase",
                                               "af:af_IAP_Diamond200_Name", "set_once:first_shop_purcharse_date",
                                               "add:total_iap_revenue", "set:last_shop_purchase_date"}));
    const auto& shop = analytics.calls.front();
    EXPECT_EQ(shop.params.size(), 15u + 7u);
    for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{{"Is_Active", "0"},
                                                                            {"purchase_id", kDiamonds},
                                                                            {"purchase_price", "$1.99"},
                                                                            {"purchase_order_id", "order-1"},
                                                                            {"dollar", "1.99"},
                                                                            {"purchase_name", "Diamond200"},
                                                                            {"page_from", "商城外拉起的购买"}})
        EXPECT_EQ(shop.text(key), value) << key;
    // Index 3 is the set_once call in the list above. Its parameters are read by position, so a
    // change in their order breaks these checks.
    const auto& once = analytics.calls[3].params;
    ASSERT_EQ(once.size(), 6u);
    EXPECT_EQ(once[1].first, "first_purcharse_level");
    EXPECT_EQ(AnalyticsValueText(once[1].second), "12");
    EXPECT_EQ(AnalyticsValueText(once[4].second), "3");
    // The value depends on when the test runs, so only its length is compared: 10 characters of
    // date and 8 of time with nothing between them, 18 in all.
    EXPECT_EQ(AnalyticsValueText(once[0].second).size(), std::string("2026-01-0100:00:00").size());
}

TEST_F(SdkStoreHandler, ACancelledPurchaseFailsWithTheCodeAndMessageJoinedAndReportsTheError) {
    startStore();
    // Scripts the outcome of the next store purchase, so it has to be queued before purchase is
    // called.
    sdk().store.purchases.push_back({Script::Fail, engine::sdk::PurchaseFailureReason::UserCancelled, std::nullopt});
    Purchase p;
    purchase(p, kNoAds);
    ASSERT_EQ(p.failed.size(), 1u);
    // rfind with position 0 is a prefix test: the text must begin with the code. The length check
    // then proves that a message follows the five digits.
    EXPECT_EQ(p.failed[0].rfind("40003", 0), 0u) << p.failed[0];
    EXPECT_GT(p.failed[0].size(), 5u);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"event:purchaserrornew", "firebase:purchase_canceled",
                                                      "af:af_purchase_fail"}));
    EXPECT_EQ(analytics.calls[0].text("errCode"), "40003");
    EXPECT_EQ(analytics.calls[0].text("purchase_name"), "NoAds");
    // The analytics reason puts a space between code and message, so the prefix tested here
    // includes it.
    EXPECT_EQ(analytics.calls[2].text("af_purchasefail_reason").rfind("40003 ", 0), 0u);
}

TEST_F(SdkStoreHandler, AnEmptyRestoreShowsNothing) {
    startStore();
    EXPECT_EQ(service.count("/api/v2.payment/queryOrder"), 1);
    EXPECT_TRUE(ports.dialogs.empty());
    EXPECT_TRUE(ports.granted.empty());
}

TEST_F(SdkStoreHandler, ARestoredOrderIsGrantedOnlyAfterItsConsume) {
    startStore();
    auto order = unconsumedOrder(kDiamonds);
    ASSERT_EQ(stateOf(order), "paid");

    // The next run: the consume fails, so nothing is granted in this run.
    startRun();
    // Queued before startStore, because the restore and its consume run inside that call. The
    // fault is spent on this one consume, so the run after it can succeed.
    service.pushFault({ServiceFault::Refuse, 5000, "down", "/api/v2.payment/cost"});
    startStore();
    EXPECT_TRUE(ports.granted.empty());
    EXPECT_TRUE(ports.dialogs.empty());
    EXPECT_EQ(stateOf(order), "paid");

    // The order is still paid, so the service lists it again and this time the consume goes
    // through. The ports keep their totals over all three runs, so one grant and one dialog below
    // mean one for the whole test.
    startRun();
    startStore();
    EXPECT_EQ(stateOf(order), "consumed");
    EXPECT_EQ(ports.granted, std::vector<int>{1});
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].Title, "");
    EXPECT_EQ(ports.dialogs[0].Content, Nerith::Framework::UiUtility::GetText("PurchaseOrder_Tips_Reshipment"));
}

// While the game is still starting, a restored order waits untouched: not journaled, consumed or granted
// until the game can grant; then once.
TEST_F(SdkStoreHandler, AnOrderRestoredWhileTheGameStartsWaitsUntouchedUntilItCanGrant) {
    startStore();
    auto order = unconsumedOrder(kDiamonds);
    startRun();
    // Must be set before startStore, whose restore would otherwise grant the order at once.
    ports.ready = false;
    startStore();
    EXPECT_EQ(stateOf(order), "paid");
    EXPECT_TRUE(ports.granted.empty());
    EXPECT_TRUE(SdkAppGooglePlayHandler::DeliveredOrders().empty());
    ports.ready = true;
    // The test raises the flag and then makes this call itself; the call is what hands over the
    // waiting order.
    SdkAppGooglePlayHandler::DeliverHeldOrders();
    ASSERT_TRUE(waitFor([&] { return !ports.granted.empty(); }));
    settle();
    EXPECT_EQ(stateOf(order), "consumed");
    EXPECT_EQ(ports.granted, std::vector<int>{1});
    SdkAppGooglePlayHandler::DeliverHeldOrders();
    settle();
    EXPECT_EQ(ports.granted, std::vector<int>{1}) << "nothing waits twice";
}

TEST_F(SdkStoreHandler, AGrantedOrderWhoseConsumeFailedIsNotGrantedAgainAfterARestart) {
    startStore();
    service.pushFault({ServiceFault::Refuse, 5000, "down", "/api/v2.payment/cost"});
    Purchase p;
    purchase(p, kDiamonds);
    ASSERT_EQ(p.ok.size(), 1u);
    // The buyer has the goods but the service still holds the order as paid. The order stays on
    // the saved list, and that entry tells the next run to consume it without a second grant.
    ASSERT_EQ(SdkAppGooglePlayHandler::DeliveredOrders(), std::vector<std::string>{"order-1"});
    EXPECT_EQ(stateOf("order-1"), "paid");

    startRun();   // the next run: the service still lists the order
    startStore();
    EXPECT_EQ(stateOf("order-1"), "consumed");
    // Empty for the first run too: a live purchase is delivered through its success callback, and
    // this port records the grants made without one.
    EXPECT_TRUE(ports.granted.empty());
    EXPECT_TRUE(ports.dialogs.empty());
    EXPECT_TRUE(SdkAppGooglePlayHandler::DeliveredOrders().empty());
}

TEST_F(SdkStoreHandler, ADeferredPurchaseHandedOverLaterIsGrantedOnceAndConsumed) {
    startStore();
    sdk().store.purchases.push_back({Script::Defer, engine::sdk::PurchaseFailureReason::Unknown, std::nullopt});
    Purchase p;
    purchase(p, kDiamonds);
    ASSERT_EQ(p.failed.size(), 1u);
    // A deferred purchase answers its caller as a failure that starts with the pending code, and
    // that ends the caller's part in it.
    EXPECT_EQ(p.failed[0].rfind(TaviIAP::kPendingCode, 0), 0u) << p.failed[0];
    EXPECT_TRUE(ports.granted.empty());

    // The store now hands the product over. The caller was already answered, so the grant arrives
    // through the port instead, and the consume follows.
    sdk().store.releaseDeferred();
    ASSERT_TRUE(waitFor([&] { return !ports.granted.empty(); }));
    settle();
    EXPECT_EQ(ports.granted, std::vector<int>{1});
    EXPECT_EQ(stateOf("order-1"), "consumed");
    EXPECT_TRUE(SdkAppGooglePlayHandler::DeliveredOrders().empty());
}

TEST_F(SdkStoreHandler, OrdersOfNoKnownGoodsStayUnconsumed) {
    // The fault replaces the reply to the restore query, so the service itself never held order-9.
    // It must be queued before startStore sends that query.
    service.pushFault({ServiceFault::Reply, 0, R"([{"order_id":"order-9","product_id":"com.elsewhere.product"}])",
                       "/api/v2.payment/queryOrder"});
    startStore();
    // No consume is sent: an order that cannot be granted stays open at the service instead of
    // being used up with nothing given.
    EXPECT_EQ(service.count("/api/v2.payment/cost"), 0);
    EXPECT_TRUE(ports.granted.empty());
    EXPECT_TRUE(ports.dialogs.empty());
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Warning, "matches no goods item"));
}

TEST_F(SdkStoreHandler, ARestoreListThatIsNoArrayOfOrdersGrantsNothingAndIsNotLogged) {
    startStore();
    auto order = unconsumedOrder(kDiamonds);
    // Three wrong shapes: an order outside an array, an array of plain text, and an order whose id
    // is a number.
    for (const char* data : {R"({"order_id":"order-1","product_id":"com.hearthold.diamond200"})", R"(["order-1"])",
                             R"([{"order_id":1,"product_id":"x"}])"}) {
        SCOPED_TRACE(data);
        startRun(false);   // without the debug road, which logs the client's replies
        service.pushFault({ServiceFault::Reply, 0, data, "/api/v2.payment/queryOrder"});
        startStore();
        EXPECT_TRUE(ports.granted.empty());
        // The faulty reply hid the real order for this run, so it stays paid and can still be
        // restored later.
        EXPECT_EQ(stateOf(order), "paid");
        for (const auto& line : h().log().lines()) EXPECT_EQ(line.text.find("order-1"), std::string::npos) << line.text;
    }
}

using StoreVerified = SdkStoreHandler;

// The alias runs these checks on the same fixture under a suite name of their own.
TEST_F(StoreVerified, TheSuccessCarriesTheProductAndOrderTheServiceVerified) {
    startStore();
    const std::string verify = "/api/v2.payment/verifyOrder";
    service.pushFault({ServiceFault::Reply, 0,
                       R"({"order_id":"order-1","product_id":"com.hearthold.noads","pay_amount":2.99,"is_test":1})",
                       verify});
    Purchase p;
    purchase(p, kDiamonds);
    // The player asked for the diamonds, but the service verified the other product; the success
    // names what was verified, not what was asked for.
    EXPECT_EQ(p.ok, std::vector<std::string>{kNoAds});
    EXPECT_EQ(p.orders, std::vector<std::string>{"order-1"});
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Warning, "the service verified com.hearthold.noads"));

    // The same order verified again, after it was consumed: nothing is granted and the purchase ends.
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/cost") == 1; }));
    service.pushFault(
        {ServiceFault::Reply, 0, R"({"order_id":"order-1","product_id":"com.hearthold.diamond200"})", verify});
    // This purchase opens a new order, but the verify reply names order-1 again. That order was
    // consumed and has left the list of delivered orders, yet the handler still knows it and ends
    // the purchase as a failure.
    Purchase again;
    purchase(again, kDiamonds);
    EXPECT_TRUE(again.ok.empty());
    EXPECT_EQ(again.failed, std::vector<std::string>{"order delivered already"});
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Warning, "order order-1 was delivered already"));

    // A verified product that sells nothing of ours, or no order: nothing granted, the order left to the restore.
    for (const char* reply : {R"({"order_id":"order-3","product_id":"com.elsewhere.product"})",
                              R"({"product_id":"com.hearthold.diamond200"})"}) {
        SCOPED_TRACE(reply);
        service.pushFault({ServiceFault::Reply, 0, reply, verify});
        Purchase q;
        purchase(q, kDiamonds);
        EXPECT_TRUE(q.ok.empty());
        EXPECT_EQ(q.failed.size(), 1u);
    }
    // Two purchases came before the loop, so its first one is order-3, the id named in that reply.
    // It was paid but neither consumed nor listed as delivered, so a later restore can find it.
    EXPECT_EQ(stateOf("order-3"), "paid");
    EXPECT_TRUE(SdkAppGooglePlayHandler::DeliveredOrders().empty());
}

TEST_F(SdkStoreHandler, TheSmallOperationsOpenTheirPages) {
    // The opened addresses are compared as one list, so the order of these four calls matters and
    // an extra page would fail the test.
    SdkAppManager::RequestStoreReview();
    SdkAppManager::FeedBack();
    SdkAppManager::ShowUserProtocol();
    SdkAppManager::ShowPrivacyPolicy();
    EXPECT_EQ(engine::app::openedUrls(),
              (std::vector<std::string>{"market://details?id=" + engine::app::identifier(),
                                        "mailto:support@hearthold.invalid?subject=&body=",
                                        "https://hearthold.invalid/terms", "https://hearthold.invalid/privacy"}));
    EXPECT_EQ(SdkAppManager::GetDeviceId(), sdk().product.device);
}
