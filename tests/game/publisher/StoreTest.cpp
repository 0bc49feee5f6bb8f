/*
 * Follows purchases through the store adapter, the service's order calls and the records kept on
 * the device. pay creates an order at the service, opens the purchase at the store, journals the
 * receipt, has the service verify it and then answers its caller. A purchase that arrives with no
 * matching pay running is tied to a remembered order by its product and reported through the
 * restored callback. Tests script the fake store before the call that will use the script, and
 * number orders as the service does: order-1, order-2 and so on.
 */
#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/TaviGameServerIAP.h"
#include "game/publisher/adapters/TaviIAP.h"

#include "engine/prefs/Prefs.h"
#include "engine/sdk/StandIns.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;
using TaviGameSDK_IAP::TaviIAP;
using Script = engine::sdk::FakeStore::PurchaseScript;
using engine::sdk::PurchaseFailureReason;

class TaviStore : public PublisherFixture {
protected:
    // The base class, and with it the engine, is constructed before this reference is bound.
    engine::sdk::FakeStore& store = engine::sdk::standins().store;

    // Steps a few frames but asserts nothing, so it also serves tests in which the store refuses
    // to start. Receipts, start failures and pending purchases have to be scripted before it is
    // called.
    void startStore() {
        store.addProduct("gems_small", "$4.99");
        store.addProduct("gems_big", "$9.99");
        // Listed with a price but not available for purchase, so an order can be made for it and
        // the purchase then fails.
        store.addProduct("retired", "$1.99", false);
        TaviIAP::QVPurchaseInitParam p;
        p.productIds = {{"GemsSmall", "gems_small"}, {"GemsBig", "gems_big"}, {"Retired", "retired"}};
        p.success = [this](const TaviIAP::QVPurchaseInitResp& r) { prices = r.productInfo; };
        p.restored = [this](const TaviIAP::QVPurchaseResp& r) { restored.push_back(r); };
        TaviIAP::instance().initSDK(p);
        h.step(3, 0.0);
    }

    // pay hands out callbacks that point into this object, so it must live until the answer has
    // come.
    struct Result {
        Outcome o;
        std::optional<TaviIAP::QVPurchaseResp> r;
    };
    void pay(Result& res, const std::string& product = "gems_small") {
        TaviIAP::QVPurchaseParam p;
        p.productId = product;
        // Fixed, whatever the product; the amount in a verified response can be compared with it
        // only for gems_small.
        p.price = "4.99";
        p.success = res.o.success<TaviIAP::QVPurchaseResp>(&res.r);
        p.fail = res.o.fail();
        TaviIAP::instance().pay(p);
    }

    // Keyed by the store's product id, such as gems_small, not by the name it was registered
    // under.
    std::map<std::string, std::string> prices;
    std::vector<TaviIAP::QVPurchaseResp> restored;
};

TEST_F(TaviStore, VerifiedPurchaseIsJournalledUntilTheServiceConfirmsIt) {
    startAndLogin();
    // Receipts name a real store, so they go to the service for verification. Left unset, the
    // receipt counts as one from the simulated store, which the client decides on by itself.
    store.receiptStore = "GooglePlay";
    startStore();
    EXPECT_EQ(prices, (std::map<std::string, std::string>{{"gems_small", "$4.99"}, {"gems_big", "$9.99"}, {"retired", "$1.99"}}));
    EXPECT_EQ(store.environment, "production");

    // First the service refuses the receipt: the journal keeps it and a failed order is reported.
    service.pushFault({ServiceFault::AppStatus, 4030, "receipt rejected", "/api/v2.payment/verifyOrder"});
    Result bad;
    pay(bad);
    ASSERT_TRUE(waitFor([&] { return bad.o.done; }));
    // The caller sees only the general code and text. The service's own words, "receipt rejected",
    // go into the failed-order report.
    EXPECT_EQ(bad.o.error.errCode, "40004");
    EXPECT_EQ(bad.o.error.errMsg, "支付或网络请求出错 Unknown");
    ASSERT_EQ(TaviGameServerIAP::localOrders().size(), 1u);
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/failOrder") == 1; }));
    auto failed = service.last("/api/v2.payment/failOrder").value();
    // A refused verification is reported with status 7; a failure in the store itself is reported
    // with 4, as the next test shows.
    EXPECT_EQ(failed.params["status"], 7);
    EXPECT_EQ(failed.params["order_id"], "order-1");
    EXPECT_EQ(failed.params["fail_msg"], "receipt rejected");

    Result ok;
    pay(ok);
    ASSERT_TRUE(waitFor([&] { return ok.o.done; }));
    ASSERT_TRUE(ok.r) << ok.o.error.errMsg;
    EXPECT_EQ(ok.r->orderId, "order-2");
    EXPECT_EQ(ok.r->productId, "gems_small");
    EXPECT_DOUBLE_EQ(ok.r->payAmount, 4.99);
    EXPECT_TRUE(ok.r->isTest);
    auto verify = service.last("/api/v2.payment/verifyOrder").value();
    EXPECT_EQ(verify.params["sign"], "sig-T2");
    EXPECT_NE(verify.params["data_json"].get<std::string>().find("\"productId\":\"gems_small\""), std::string::npos);
    // Both purchases were finished at the store, the refused one too. From then on its journal
    // entry is the device's record of that receipt, which is why the entry must not be dropped.
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"gems_small", "gems_small"}));
    EXPECT_EQ(TaviGameServerIAP::localOrders().size(), 1u);   // the refused one only
    EXPECT_EQ(service.orders()["order-2"].state, "paid");
    // The record of the running order is removed once the order is settled, or the next start
    // would take it for an unfinished one.
    EXPECT_FALSE(engine::prefs::hasKey(TaviIAP::kPendingOrderKey));
}

TEST_F(TaviStore, StoreFailuresMapToTheirCodesAndAreReported) {
    startAndLogin();
    startStore();
    struct Case {
        PurchaseFailureReason reason;
        // When present, the store's message is appended to the report: DuplicateTransaction with
        // "again" gives "reason: DuplicateTransaction ,message: again". The text shown to the
        // caller leaves it out.
        std::optional<std::string> message;
        const char* code;
        const char* text;
        const char* failMsg;
    };
    const Case cases[] = {
        {PurchaseFailureReason::UserCancelled, std::nullopt, "40003", "取消支付", "reason: UserCancelled"},
        {PurchaseFailureReason::PaymentDeclined, std::nullopt, "40004", "支付或网络请求出错 PaymentDeclined", "reason: PaymentDeclined"},
        {PurchaseFailureReason::PurchasingUnavailable, std::nullopt, "40001", "设备未安装相关服务或系统不支持内购功能，或未登录账号",
         "reason: PurchasingUnavailable"},
        {PurchaseFailureReason::ProductUnavailable, std::nullopt, "40002", "开发平台没有配置可供购买的产品", "reason: ProductUnavailable"},
        {PurchaseFailureReason::DuplicateTransaction, std::string("again"), "40004", "支付或网络请求出错 DuplicateTransaction",
         "reason: DuplicateTransaction ,message: again"},
    };
    int reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failMsg);
        store.purchases.push_back({Script::Fail, c.reason, c.message});
        Result r;
        pay(r);
        ASSERT_TRUE(waitFor([&] { return r.o.done; }));
        EXPECT_EQ(r.o.error.errCode, c.code);
        EXPECT_EQ(r.o.error.errMsg, c.text);
        // The report travels apart from the caller's answer and needs its own wait. In the third
        // case reports is 2, so the wait ends when the service has counted 3.
        ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/failOrder") == reports + 1; }));
        ++reports;
        auto f = service.last("/api/v2.payment/failOrder").value();
        EXPECT_EQ(f.params["status"], 4);
        EXPECT_EQ(f.params["fail_msg"], c.failMsg);
    }

    // A product the store does not offer after the order was made.
    Result gone;
    pay(gone, "retired");
    ASSERT_TRUE(waitFor([&] { return gone.o.done; }));
    EXPECT_EQ(gone.o.error.errCode, "40002");
    // Five cases have been reported by now, so this one makes six. The count must still be six
    // after the order below fails, since there is no order to report on.
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/failOrder") == reports + 1; }));
    EXPECT_EQ(service.last("/api/v2.payment/failOrder")->params["fail_msg"],
              "FAIL. Not purchasing product, either is not found or is not available for purchase");

    // The order itself fails: Unknown, and no failed-order report.
    service.pushFault({ServiceFault::AppStatus, 5000, "down", "/api/v2.payment/createOrder"});
    Result noOrder;
    pay(noOrder);
    ASSERT_TRUE(waitFor([&] { return noOrder.o.done; }));
    EXPECT_EQ(noOrder.o.error.errMsg, "支付或网络请求出错 Unknown");
    settle(100);
    EXPECT_EQ(service.count("/api/v2.payment/failOrder"), reports + 1);
    // No purchase went through, so there was nothing to finish at the store.
    EXPECT_TRUE(store.confirmed.empty());
}

TEST_F(TaviStore, PayBeforeTheStoreStartsAndASecondPayAreRefused) {
    startAndLogin();
    Result early;
    // Set before startStore, so the first start fails and pay meets a store that isn't ready.
    store.startFails = engine::sdk::InitFailureReason::NoProductsAvailable;
    startStore();
    pay(early);
    // Read straight after pay: the refusal doesn't wait for the restarted store.
    EXPECT_EQ(early.o.error.errCode, "40001");
    EXPECT_EQ(store.startCalls, 2);   // the refused pay starts the store again
    store.startFails.reset();
    // Starts again with the products and callbacks given to initSDK earlier; they don't have to be
    // passed twice.
    TaviIAP::instance().StartStore();
    h.step(3, 0.0);
    ASSERT_TRUE(TaviIAP::instance().IsInitialized());

    store.purchases.push_back({Script::Hold, PurchaseFailureReason::Unknown, std::nullopt});
    Result first, second;
    pay(first);
    // Waits until the order exists and the store's sheet is open, so the second pay meets a
    // purchase that is truly under way.
    ASSERT_TRUE(waitFor([&] { return store.purchaseCalls.size() == 1; }));
    pay(second, "gems_big");
    // Refused inside the call. The later check on the same count shows that the first purchase's
    // answer doesn't reach the second caller.
    EXPECT_EQ(second.o.calls, 1);
    EXPECT_EQ(second.o.error.errCode, "40004");
    EXPECT_EQ(second.o.error.errMsg, "支付或网络请求出错 ExistingPurchasePending");
    settle(50);
    EXPECT_FALSE(first.o.done);   // the store's sheet is still open
    store.releaseDeferred();      // the simulated store's receipt: granted at once in a debug build with debugging on
    ASSERT_TRUE(first.o.done);
    EXPECT_EQ(second.o.calls, 1);
    ASSERT_TRUE(first.r);
    EXPECT_EQ(first.r->productId, "gems_small");
    // Not an id of the form order-1, and the amount is 0 although 4.99 was asked: these values
    // don't come from a verification at the service.
    EXPECT_EQ(first.r->orderId, "1767225600");
    EXPECT_EQ(first.r->payAmount, 0);
    EXPECT_TRUE(first.r->isTest);
}

TEST_F(TaviStore, SimulatedReceiptIsRefusedWithDebuggingOff) {
    auto p = initParam();
    // startClient always switches debugging on, so this test starts the client by hand. The
    // receipt store is left unset to get a simulated receipt.
    p.logDebug = false;   // the app's debug setting is off
    Outcome started;
    p.success = started.success0();
    p.fail = started.fail();
    TaviGame::initSDK(p);
    ASSERT_TRUE(waitFor([&] { return started.done; }));
    login();
    startStore();
    Result r;
    pay(r);
    ASSERT_TRUE(waitFor([&] { return r.o.done; }));
    EXPECT_FALSE(r.r);
    EXPECT_EQ(r.o.error.errMsg, "支付或网络请求出错 SignatureInvalid");
    EXPECT_FALSE(h.log().contains("simulated store"));
}

TEST_F(TaviStore, PurchaseOfAnotherProductGoesDownTheRestoreRoadAndTheRunningOrderWaits) {
    startAndLogin();
    store.receiptStore = "GooglePlay";
    startStore();
    // order-1: gems_big, deferred earlier; order-2: gems_small, running with the store's sheet open.
    store.purchases.push_back({Script::Defer, PurchaseFailureReason::Unknown, std::nullopt});
    Result deferred;
    pay(deferred, "gems_big");
    // The deferral answers this pay and frees the adapter, without which the next pay would be
    // refused as a second purchase.
    ASSERT_TRUE(waitFor([&] { return deferred.o.done; }));
    store.purchases.push_back({Script::Hold, PurchaseFailureReason::Unknown, std::nullopt});
    Result running;
    pay(running);
    // Two calls at the store mean that order-2 is open there before the other purchases are handed
    // over.
    ASSERT_TRUE(waitFor([&] { return store.purchaseCalls.size() == 2; }));

    store.handOver("gems_big");   // the deferred purchase, approved now
    store.handOver("retired");    // one nothing of ours ties to
    // Only gems_big has a remembered order, so one restored purchase is expected from the two
    // handed over.
    ASSERT_TRUE(waitFor([&] { return restored.size() == 1; }));
    EXPECT_EQ(restored[0].orderId, "order-1");
    EXPECT_EQ(restored[0].productId, "gems_big");
    settle(50);
    EXPECT_FALSE(running.o.done);   // neither purchase answered the running order
    ASSERT_EQ(store.processed.size(), 2u);
    // The retired product has no order to verify against, so it is finished at once and not left
    // for the store to offer again.
    EXPECT_EQ(store.processed[1].second, engine::sdk::ProcessingResult::Complete);

    store.releaseDeferred();   // its own product at last
    ASSERT_TRUE(waitFor([&] { return running.o.done; }));
    ASSERT_TRUE(running.r) << running.o.error.errMsg;
    EXPECT_EQ(running.r->orderId, "order-2");
    EXPECT_EQ(running.r->productId, "gems_small");
    EXPECT_EQ(service.orders()["order-1"].state, "paid");
    EXPECT_EQ(service.orders()["order-2"].state, "paid");
    // The running purchase was answered through its own pay callbacks and must not appear here a
    // second time.
    EXPECT_EQ(restored.size(), 1u);
    // The deferred order is forgotten once it has been verified.
    EXPECT_FALSE(engine::prefs::hasKey(TaviIAP::kDeferredOrdersKey));
}

TEST_F(TaviStore, DeferredPurchaseAnswersPendingFreesTheAdapterAndArrivesThroughTheRestoreRoad) {
    startAndLogin();
    store.receiptStore = "GooglePlay";
    startStore();
    store.purchases.push_back({Script::Defer, PurchaseFailureReason::Unknown, std::nullopt});
    Result deferred;
    pay(deferred);
    ASSERT_TRUE(waitFor([&] { return deferred.o.done; }));
    // Pending arrives through the fail callback, but the order isn't given up: it is kept in the
    // preferences so the purchase can be matched when it is approved.
    EXPECT_EQ(deferred.o.error.errCode, TaviIAP::kPendingCode);
    EXPECT_FALSE(deferred.o.error.errMsg.empty());
    EXPECT_TRUE(engine::prefs::hasKey(TaviIAP::kDeferredOrdersKey));

    Result next;   // the adapter is free again
    pay(next, "gems_big");
    ASSERT_TRUE(waitFor([&] { return next.o.done; }));
    ASSERT_TRUE(next.r) << next.o.error.errMsg;
    // A new order gets its own id while order-1 is still waiting, so the two can't be confused
    // when the deferred purchase arrives.
    EXPECT_EQ(next.r->orderId, "order-2");

    store.releaseDeferred();
    ASSERT_TRUE(waitFor([&] { return restored.size() == 1; }));
    // The product decides the match: gems_small leads back to order-1, although order-2 was made
    // and paid in between.
    EXPECT_EQ(restored[0].orderId, "order-1");
    EXPECT_EQ(restored[0].productId, "gems_small");
    EXPECT_EQ(deferred.o.calls, 1);   // answered once, at the deferral
    EXPECT_FALSE(engine::prefs::hasKey(TaviIAP::kDeferredOrdersKey));
    // The restored purchase was verified like any other, so its journal entry is gone as well.
    EXPECT_TRUE(TaviGameServerIAP::localOrders().empty());
}

TEST_F(TaviStore, PurchaseHandedOverAtStartIsVerifiedWhenItsOrderIsKnown) {
    startAndLogin();
    store.receiptStore = "GooglePlay";
    // An earlier run made order-1 and started its purchase, then stopped before the answer.
    Outcome made;
    QVCreateOrderParam c;
    c.productId = "gems_big";
    c.price = "9.99";
    c.success = made.success<QVCreateOrderResp>();
    c.fail = made.fail();
    // Called directly, past the adapter, so that the service knows order-1 while the adapter has
    // no purchase running.
    TaviGameServerIAP::createOrder(c);
    ASSERT_TRUE(waitFor([&] { return made.done; }));
    // Written in the adapter's own stored form. If that form changes, this text has to follow, or
    // the order won't be recognised at the start.
    engine::prefs::setString(TaviIAP::kPendingOrderKey, "{\"orderId\":\"order-1\",\"productId\":\"gems_big\"}");
    // Two purchases are waiting, but the record names only gems_big, so gems_small has no order to
    // go with. They must be in place before the store starts.
    store.pendingAtStart = {"gems_big", "gems_small"};
    startStore();
    ASSERT_TRUE(waitFor([&] { return restored.size() == 1; }));
    EXPECT_EQ(restored[0].orderId, "order-1");
    EXPECT_EQ(restored[0].productId, "gems_big");
    ASSERT_EQ(store.processed.size(), 2u);
    EXPECT_EQ(store.processed[0].second, engine::sdk::ProcessingResult::Pending);    // finished once verified
    EXPECT_EQ(store.processed[1].second, engine::sdk::ProcessingResult::Complete);   // nothing to tie it to
    // Only the purchase answered with Pending needs a later confirmation; the one answered with
    // Complete was finished by that answer.
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"gems_big"}));
    EXPECT_TRUE(TaviGameServerIAP::localOrders().empty());
    EXPECT_FALSE(engine::prefs::hasKey(TaviIAP::kPendingOrderKey));
}

TEST_F(TaviStore, LeftOverJournalIsVerifiedBeforeTheStoreStarts) {
    startAndLogin();
    Outcome made;
    QVCreateOrderParam c;
    c.productId = "gems_small";
    c.success = made.success<QVCreateOrderResp>();
    c.fail = made.fail();
    TaviGameServerIAP::createOrder(c);
    ASSERT_TRUE(waitFor([&] { return made.done; }));
    // Stands for a receipt that was journalled but not yet verified when an earlier run ended. The
    // order has to exist at the service first, or there would be nothing to mark as paid.
    TaviGameServerIAP::saveLocalOrders("order-1", "purchase-data", "signature");
    startStore();
    // An entry leaves the journal when the service has confirmed it, so an empty journal marks the
    // end of the verification.
    ASSERT_TRUE(waitFor([&] { return TaviGameServerIAP::localOrders().empty(); }));
    // The saved purchase data is sent exactly as it was journalled.
    EXPECT_EQ(service.last("/api/v2.payment/verifyOrder")->params["data_json"], "purchase-data");
    EXPECT_EQ(service.orders()["order-1"].state, "paid");
}
