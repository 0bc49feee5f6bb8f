/*
 * Drives the order, receipt journal and revenue report calls of the SDK against the loopback
 * service. Most tests log in first, make a call, wait for its callback or for the service's
 * request count, and then compare what the client reported with what the service received. The
 * create and verify helpers turn the callback calls into blocking ones. Orders must be created
 * before they are verified and verified before they are consumed, since the service enforces that
 * sequence.
 */
#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/TaviAccountBinding.h"
#include "game/publisher/TaviBI.h"
#include "game/publisher/TaviGameServerIAP.h"

#include "engine/prefs/Prefs.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;

namespace {
QVBIParam report(const char* type) {
    QVBIParam p;
    p.eventType = type;
    return p;
}
} // namespace

class TaviOrders : public PublisherFixture {
protected:
    // Returns the order id, or "" when no success came. The defaults leave pay type and package
    // unset, so the client fills them in. The reply is written through the address of a local, so
    // the helper waits for the callback before returning.
    std::string create(const std::string& product, std::int32_t payType = 0, std::string package = "") {
        Outcome o;
        std::optional<QVCreateOrderResp> r;
        QVCreateOrderParam p;
        p.productId = product;
        p.price = "4.99";
        p.pay_type = payType;
        p.package = std::move(package);
        p.success = o.success<QVCreateOrderResp>(&r);
        p.fail = o.fail();
        TaviGameServerIAP::createOrder(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return r ? r->orderId : "";
    }
    // Fills the receipt fields of both platforms at once, so that a test can tell from the request
    // which pair the client chose to send.
    Outcome verify(const std::string& orderId, std::optional<QVVerifyOrderResp>* r, std::string platform = "android") {
        Outcome o;
        QVVerifyOrderParam p;
        p.platform = std::move(platform);
        p.orderId = orderId;
        p.productId = "not-sent";
        p.dataJson = "{\"purchase\":1}";
        p.sign = "sig";
        p.payload = "payload";
        p.transactionId = "t-1";
        p.success = o.success<QVVerifyOrderResp>(r);
        p.fail = o.fail();
        TaviGameServerIAP::verifyOrder(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return o;
    }
};

TEST_F(TaviOrders, OrdersAreCreatedVerifiedConsumedAndQueried) {
    startAndLogin();
    auto id = create("gems_small");
    // The service numbers orders from 1, so this expects that none was created on it before.
    ASSERT_EQ(id, "order-1");
    auto sent = service.last("/api/v2.payment/createOrder").value();
    // Compares the decrypted text and not the parsed members, so the order of the members and the
    // number form of pay_type are checked too.
    EXPECT_EQ(sent.plainParams, "{\"uid\":\"" + TaviGame::getUid() +
                                    "\",\"user_id\":\"user-1\",\"amount\":\"4.99\",\"amount_code\":\"USD\",\"product_id\":\"gems_small\","
                                    "\"pay_type\":3,\"package\":\"com.hearthold.test\",\"extra_info\":\"\",\"notify_url\":\"\"}");

    std::optional<QVVerifyOrderResp> r;
    // Also takes the order from created to paid, without which the query below would not list it
    // and the consume would be refused.
    EXPECT_TRUE(verify(id, &r).ok);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->orderId, id);
    EXPECT_EQ(r->productId, "gems_small");
    EXPECT_DOUBLE_EQ(r->payAmount, 4.99);
    EXPECT_TRUE(r->isTest);
    auto v = service.last("/api/v2.payment/verifyOrder").value();
    EXPECT_EQ(v.params.size(), 5u);   // ids, order id, data_json, sign: the product id is not sent

    // The fallback "?" keeps a missing reply apart from an empty list: without it, a failed query
    // might pass for one that found nothing.
    auto query = [&] {
        Outcome o;
        std::optional<QVQueryOrderResp> q;
        QVQueryOrderParam p;
        p.success = o.success<QVQueryOrderResp>(&q);
        p.fail = o.fail();
        TaviGameServerIAP::queryOrder(p);
        EXPECT_TRUE(waitFor([&] { return o.done; }));
        return q.value_or(QVQueryOrderResp{"?"}).data;
    };
    EXPECT_EQ(query(), "[{\"order_id\":\"order-1\",\"product_id\":\"gems_small\"}]");

    Outcome c;
    QVConsumeOrderParam cp;
    cp.orderId = id;
    cp.success = c.success0();
    cp.fail = c.fail();
    TaviGameServerIAP::consume(cp);
    ASSERT_TRUE(waitFor([&] { return c.done; }));
    EXPECT_TRUE(c.ok);
    // A consumed order is no longer paid, so it leaves the list.
    EXPECT_EQ(query(), "[]");
    EXPECT_EQ(service.last("/api/v2.payment/cost").value().plainParams.find("\"order_id\":\"order-1\"") != std::string::npos, true);

    // A second consume is refused by the service's status.
    Outcome again;
    // cp keeps its order id and gets new callbacks. The old ones report to c, whose done is
    // already true and would end the wait at once.
    cp.success = again.success0();
    cp.fail = again.fail();
    TaviGameServerIAP::consume(cp);
    ASSERT_TRUE(waitFor([&] { return again.done; }));
    EXPECT_EQ(again.error.errCode, "4031");
}

TEST_F(TaviOrders, PayTypeAndPackageDefaultsAndIosVerification) {
    startAndLogin();
    // Values that are given go out unchanged; the next create shows the default for iOS, which is
    // 4 instead of the 3 seen in the test above.
    create("a", 2, "pkg.other");
    auto sent = service.last("/api/v2.payment/createOrder").value();
    EXPECT_EQ(sent.params["pay_type"], 2);
    EXPECT_EQ(sent.params["package"], "pkg.other");
    // Affects the createOrder default. The verification path is selected by the platform text
    // passed to verify().
    TaviAppInfo::current().platform = TaviPlatform::Ios;
    auto id = create("b");
    EXPECT_EQ(service.last("/api/v2.payment/createOrder").value().params["pay_type"], 4);

    std::optional<QVVerifyOrderResp> r;
    EXPECT_TRUE(verify(id, &r, "ios").ok);
    auto v = service.last("/api/v2.payment/verifyOrderIOS").value();
    EXPECT_EQ(v.params["payload"], "payload");
    EXPECT_EQ(v.params["transaction_id"], "t-1");
    // The helper did fill dataJson, so its absence shows that the client left it out for iOS.
    EXPECT_FALSE(v.params.contains("data_json"));

    // A reply without amount and test flag reads as 0 and false.
    service.pushFault({ServiceFault::Reply, 0, "{\"order_id\":\"" + id + "\"}"});
    // Clears the first answer, so that the checks below cannot pass on old values. The fault just
    // pushed names no path and so goes to the next request, which is this verification.
    r.reset();
    EXPECT_TRUE(verify(id, &r, "ios").ok);
    EXPECT_EQ(r->payAmount, 0);
    EXPECT_FALSE(r->isTest);
    EXPECT_EQ(r->productId, "");
}

TEST_F(TaviOrders, EveryOrderCallNeedsTheLogin) {
    startClient();
    std::vector<Outcome> o(4);
    QVCreateOrderParam c;
    c.fail = o[0].fail();
    TaviGameServerIAP::createOrder(c);
    QVVerifyOrderParam v;
    v.fail = o[1].fail();
    TaviGameServerIAP::verifyOrder(v);
    QVConsumeOrderParam k;
    k.fail = o[2].fail();
    TaviGameServerIAP::consume(k);
    QVQueryOrderParam q;
    q.fail = o[3].fail();
    TaviGameServerIAP::queryOrder(q);
    // There is no wait before this check: the login failure must have reached each fail callback
    // by the time its call returned.
    for (auto& x : o) EXPECT_EQ(x.error.errCode, "-2");
    // These two take no callback, so their refusal shows only in the log and in the missing
    // requests.
    TaviGameServerIAP::failOrderEvent({4, "x", "y"});
    TaviGame::sendEvent(report("ads"));
    // Gives a request sent by mistake time to arrive before the count. The single request expected
    // comes from starting the client.
    settle(50);
    EXPECT_EQ(service.seen().size(), 1u);
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("failOrderEvent: user not login"));
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("TaviBI >>>>>> ads sendEvent: user do not login"));
}

TEST_F(TaviOrders, JournalKeepsEveryReceiptUntilTheServiceVerifiesIt) {
    startAndLogin();
    auto good = create("p1");
    auto other = create("p2");
    TaviGameServerIAP::saveLocalOrders(good, "data-1", "sig-1");
    // The service has no such order and answers 4030, so this entry has to survive the check
    // below.
    TaviGameServerIAP::saveLocalOrders("unknown-order", "data-2", "sig-2");
    TaviGameServerIAP::saveLocalOrders(good, "data-1", "sig-1");   // duplicates are kept
    // The journal is a JSON array of strings, each of which is itself the text of a JSON object;
    // hence the two levels of escaping. Entries stand in the order they were saved.
    EXPECT_EQ(engine::prefs::getString(TaviGameServerIAP::order_key),
              "[\"{\\\"orderId\\\":\\\"" + good + "\\\",\\\"str1\\\":\\\"data-1\\\",\\\"str2\\\":\\\"sig-1\\\"}\","
              "\"{\\\"orderId\\\":\\\"unknown-order\\\",\\\"str1\\\":\\\"data-2\\\",\\\"str2\\\":\\\"sig-2\\\"}\","
              "\"{\\\"orderId\\\":\\\"" + good + "\\\",\\\"str1\\\":\\\"data-1\\\",\\\"str2\\\":\\\"sig-1\\\"}\"]");

    TaviGameServerIAP::deleteListOrder(other, "data-1", "sig-1");   // another order id removes nothing
    EXPECT_EQ(TaviGameServerIAP::localOrders().size(), 3u);

    TaviGameServerIAP::checkLocalOrders();
    // One request goes out per entry, duplicates included. The second copy of the good receipt
    // succeeds as well, because the service accepts an order that is already paid.
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/verifyOrder") == 3; }));
    // The count rises when the service handles a request, which is before the client has read the
    // answer and removed the entry.
    settle(200);
    // Both copies verified (the first removes one, the second the other); the unknown order stays.
    auto left = TaviGameServerIAP::localOrders();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], TaviGameServerIAP::entryText("unknown-order", "data-2", "sig-2"));

    // A verification answer naming another order removes nothing.
    service.pushFault({ServiceFault::Reply, 0, "{\"order_id\":\"someone-else\"}"});
    TaviGameServerIAP::checkLocalOrders();
    // Three requests from the first check and one for the entry that was left.
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.payment/verifyOrder") == 4; }));
    settle(100);
    EXPECT_EQ(TaviGameServerIAP::localOrders().size(), 1u);

    TaviGameServerIAP::deleteListOrder("unknown-order", "data-2", "sig-2");
    EXPECT_EQ(engine::prefs::getString(TaviGameServerIAP::order_key), "[]");   // the key remains
    EXPECT_FALSE(h.log().contains("data-1"));   // receipts stay out of the log
    EXPECT_FALSE(h.log().contains("sig-2"));
}

TEST_F(TaviOrders, JournalCheckWithoutJournalOrOffMobileSendsNothing) {
    startAndLogin();
    TaviGameServerIAP::checkLocalOrders();
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("checkLocalOrders: no local orders"));
    // Blank text counts as no journal, and deleting from it must not rewrite the stored value.
    engine::prefs::setString(TaviGameServerIAP::order_key, "  ");
    TaviGameServerIAP::deleteListOrder("a", "b", "c");
    EXPECT_EQ(engine::prefs::getString(TaviGameServerIAP::order_key), "  ");
    // Text that cannot be parsed is given up on saving: the new entry then stands alone in a fresh
    // journal.
    engine::prefs::setString(TaviGameServerIAP::order_key, "not json");
    TaviGameServerIAP::saveLocalOrders("a", "b", "c");
    EXPECT_EQ(TaviGameServerIAP::localOrders().size(), 1u);
    // The journal holds an entry by now, so the lack of requests is due to the platform and not to
    // an empty journal.
    TaviAppInfo::current().platform = TaviPlatform::Other;
    TaviGameServerIAP::checkLocalOrders();
    settle(50);
    EXPECT_EQ(service.count("/api/v2.payment/verifyOrder"), 0);
}

TEST_F(TaviOrders, RevenueReportsAreSentAndNotRead) {
    startAndLogin();
    QVBIParam ads;
    ads.eventType = "ads";
    ads.revenue = "0.004";
    ads.networkName = "net";
    // Has no path, so it goes to the first report that arrives, which is meant to be the ads one.
    // The log check at the end depends on that.
    service.pushFault({ServiceFault::AppStatus, 500, "down"});
    TaviGame::sendEvent(ads);
    QVBIParam buy;
    buy.eventType = "purchase";
    buy.revenue = "4.99";
    buy.thirdUserId = "acct";
    TaviGame::sendEvent(buy);
    // An event type that is neither ads nor purchase sends nothing; the total of four requests
    // below confirms it.
    TaviGame::sendEvent(report("other"));
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.user/purchase") == 1 && service.count("/api/v2.user/ads") == 1; }));
    settle(100);
    auto uid = TaviGame::getUid();
    // Only revenue and network name were set. The rest shows the defaults: adType "1", USD for
    // country code and currency, and empty text elsewhere.
    EXPECT_EQ(service.last("/api/v2.user/ads")->plainParams,
              "{\"uid\":\"" + uid + "\",\"user_id\":\"user-1\",\"ecpm\":\"0.004\",\"adType\":\"1\",\"countryCode\":\"USD\","
              "\"networkName\":\"net\",\"adUnitId\":\"\",\"adFormat\":\"\",\"placement\":\"\",\"networkPlacement\":\"\",\"currency\":\"USD\"}");
    EXPECT_EQ(service.last("/api/v2.user/purchase")->plainParams,
              "{\"uid\":\"" + uid + "\",\"user_id\":\"user-1\",\"amount\":\"4.99\",\"third_userid\":\"acct\",\"currency\":\"USD\"}");
    // Even a status of 500 is logged as a success, since the answer to a report is passed to the
    // log without being judged.
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("TaviBI ads sendEvent success >>>>>> {\"status\":500"));
    EXPECT_EQ(service.seen().size(), 4u);   // config, login, ads, purchase
}

TEST_F(TaviOrders, SecretsNeverReachTheLog) {
    startAndLogin();
    create("p");
    std::optional<QVVerifyOrderResp> r;
    // Relies on the create above having made the first order, so that a receipt really goes
    // through a full verification.
    verify("order-1", &r);
    QVBindingUploadDataParam u;
    u.gameData = "SECRET-SAVE-PAYLOAD";
    TaviBindingData::uploadData(u);
    settle(300);
    // Copied after the pause, so that the keys of requests still under way during the upload are
    // included.
    auto seen = service.seen();
    for (const auto& line : h.log().lines()) {
        EXPECT_EQ(line.text.find(LoopbackService::kSecret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("SECRET-SAVE-PAYLOAD"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("tok-user-1"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("\"sig\""), std::string::npos) << line.text;
        // The config request has no key. It must be skipped, because an empty string is found in
        // every line and the check would fail.
        for (const auto& s : seen)
            if (!s.key.empty()) {
                EXPECT_EQ(line.text.find(s.key), std::string::npos) << line.text;
            }
    }
    EXPECT_TRUE(!kTaviDebugBuild || h.log().contains("Begin TaviGameSDK------------>>>>>>>>>>uploadData body"));   // the debug log was on
}
