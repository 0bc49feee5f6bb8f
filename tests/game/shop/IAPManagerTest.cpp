/*
 * Drives AppLogic::IAPManager through purchases and price texts against a store and pages that
 * record what they are asked. The fixture installs both through global setters, so a purchase
 * reaches the store as a pair of callbacks, which the tests answer by hand: late, out of order or
 * twice. The outcome is read from three places: the caller's own log, the page log and the success
 * events on the bus. Price arithmetic is checked twice, on plain texts through static calls and
 * through the store's price table.
 */
#include "game/shop/IAPManager.h"

#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"
#include "game/shop/ShopEvents.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using AppLogic::CloudSaveCallback;
using AppLogic::ErrorCallback;
using AppLogic::IPlatformPorts;
using AppLogic::ISdkAppHandler;
using AppLogic::LoginBindQueryResp;
using AppLogic::LoginSuccess;
using AppLogic::MessageDialogInfo;
using AppLogic::PurchaseSuccess;
using AppLogic::SDKOperationPopInfo;
using AppLogic::SdkAppManager;
using AppLogic::SetPlatformPorts;
using AppLogic::TitleIconType;
using Front = AppLogic::IAPManager;
using cfg::Hearthold::IAPID;

namespace {

// Keeps each purchase's answers until the test gives one; prices from a table of the test's own.
struct RecordingStore final : ISdkAppHandler {
    struct Call {
        std::string sku;
        PurchaseSuccess ok;
        std::function<void(const std::string &)> fail;
    };
    // In order of purchase, so calls[0] is the first buy; a test answers any entry by its index,
    // as often as it likes.
    std::vector<Call> calls;
    std::map<std::string, std::string> prices;
    int inits = 0;

    // Reports completion before returning, so code that waits for the callback goes on at once; an
    // empty callback is allowed.
    void InitIAP(std::function<void()> done) override {
        ++inits;
        if (done) done();
    }
    void PurchaseInApp(const std::string &sku, PurchaseSuccess ok, std::function<void(const std::string &)> fail,
                       const std::string &) override {
        calls.push_back({sku, std::move(ok), std::move(fail)});
    }
    // An unlisted product gives "loading", a text without a number, which the original-price code
    // must turn into "...".
    std::string GetPriceById(const std::string &sku) override {
        auto it = prices.find(sku);
        return it == prices.end() ? "loading" : it->second;
    }
    // From here on the overrides do nothing or give fixed answers. The callbacks they receive are
    // dropped, so a test that waits for a login or a cloud save through this store gets no answer.
    void InitSdk() override {}
    bool IsSdkInit() const override { return true; }
    void LoginGuest(LoginSuccess, ErrorCallback) override {}
    void LoginGoogle(LoginSuccess, ErrorCallback) override {}
    void LoginFacebook(LoginSuccess, ErrorCallback) override {}
    void LoginApple(LoginSuccess, ErrorCallback) override {}
    void ExitGame() override {}
    void RequestStoreReview() override {}
    void FeedBack() override {}
    void ShowUserProtocol() override {}
    void ShowPrivacyPolicy() override {}
    std::string GetDeviceId() override { return "test"; }
    void QueryBinding(const std::string &, const std::string &, std::function<void(const LoginBindQueryResp &)>,
                      ErrorCallback) override {}
    void BindOn(const std::string &, const std::string &, int, std::function<void()>, ErrorCallback) override {}
    void BindChange(const std::string &, const std::string &, int, std::function<void()>, ErrorCallback) override {}
    void UploadCloudSaveThird(const std::string &, const std::string &, const std::string &, const std::string &,
                              CloudSaveCallback, ErrorCallback) override {}
    void DownloadCloudSaveThird(const std::string &, const std::string &, const std::string &, int, CloudSaveCallback,
                                ErrorCallback) override {}
    void DeleteCloudSaveThird(const std::string &, const std::string &, CloudSaveCallback, ErrorCallback) override {}
    void CheckLoginInOtherDevice() override {}
    void UploadLoginState() override {}
    const char *HandlerName() const override { return "RecordingStore"; }
};

// The page side: what was opened and closed, in order.
struct RecordingPages final : IPlatformPorts {
    std::vector<std::string> log;
    // Copies, so title and content can still be checked after the call that opened the dialog has
    // returned.
    std::vector<MessageDialogInfo> dialogs;
    void ApplyGoodsItem(int, bool) override {}
    void OpenMessageDialogPage(const MessageDialogInfo &info) override {
        dialogs.push_back(info);
        log.push_back("dialog");
    }
    bool OpenSDKOperationPopPage(const SDKOperationPopInfo &) override { return true; }
    int GlobalPlayerLevel() override { return 2; }
    int TargetLevelId() override { return 101; }
    // The cast drops the fraction: 25 seconds is logged as "wait 25", and 25.9 would be too.
    void OpenNetWorkWaitingPage(float seconds) override { log.push_back("wait " + std::to_string(int(seconds))); }
    void CloseNetWorkWaitingPage() override { log.push_back("close"); }
};

// Must equal the product id in the table row of IAPID::Diamond200; the purchase, price and lookup
// tests all rely on that match.
constexpr const char *kDiamondSku = "com.hearthold.diamond200";

// The fixture bears the name of the class under test, so the tests reach that class through the
// alias Front.
class IAPManager : public ::testing::Test {
protected:
    engine::Harness h;
    RecordingStore store;
    RecordingPages pages;
    Front iap;
    std::vector<std::string> events;
    Nerith::Framework::SubscriptionToken token;

    // Both setters get plain pointers to members of the fixture, and they must run before a test
    // buys anything or asks for a price.
    void SetUp() override {
        SdkAppManager::Init(&store);
        SetPlatformPorts(&pages);
        token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::IApPurchaseSuccessEvent>(
            [this](auto &) { events.push_back("announced"); });
    }
    // The store and the pages die with the fixture, so the global pointers are reset here and do
    // not outlast them.
    void TearDown() override {
        SetPlatformPorts(nullptr);
        SdkAppManager::Init(nullptr);
    }
    // Starts one purchase of the diamond product. The callbacks hold a reference to log and the
    // store keeps them after this returns, so the caller's vector must live until the last answer
    // is given.
    void buy(std::vector<std::string> &log) {
        iap.Purchase(
            IAPID::Diamond200,
            [&log](const std::string &p, const std::string &o) { log.push_back("ok " + p + " " + o); },
            [&log] { log.push_back("fail"); }, "shop");
    }
};

} // namespace

TEST_F(IAPManager, InitStartsTheStoreOnce) {
    iap.Init();
    EXPECT_EQ(store.inits, 1);
}

// Pass_Luxury_0 has no row to take a product id from. The fail action runs inside Purchase itself,
// before any wait page opens or the store is asked.
TEST_F(IAPManager, ARowlessProductFailsAtOnceShowingNothing) {
    std::vector<std::string> log;
    iap.Purchase(IAPID::Pass_Luxury_0, [&](auto &, auto &) { log.push_back("ok"); }, [&] { log.push_back("fail"); }, "");
    EXPECT_EQ(log, std::vector<std::string>{"fail"});
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(pages.log.empty());
}

TEST_F(IAPManager, ASuccessClosesTheWaitRunsItsOwnActionOnceThenAnnounces) {
    std::vector<std::string> first, second;
    buy(first);
    buy(second);
    ASSERT_EQ(store.calls.size(), 2u);
    EXPECT_EQ(store.calls[0].sku, kDiamondSku);
    // Both purchases of the same product are pending side by side; the second neither replaces nor
    // joins the first.
    EXPECT_EQ(iap.PendingPurchases(), 2);
    // The later purchase's answer comes first: each answer runs only its own purchase's action.
    store.calls[1].ok(kDiamondSku, "o2");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"ok com.hearthold.diamond200 o2"});
    EXPECT_EQ(events.size(), 1u);
    // A late answer (the wait page closed itself long ago) still runs; a repeated one runs nothing.
    store.calls[0].ok(kDiamondSku, "o1");
    store.calls[0].ok(kDiamondSku, "o1");
    // A failure after a success is dropped as well: no fail entry is logged and no dialog opens.
    store.calls[0].fail("late");
    EXPECT_EQ(first, std::vector<std::string>{"ok com.hearthold.diamond200 o1"});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(iap.PendingPurchases(), 0);
    // Two buys open two waits and the two counted answers close them; the repeated success and the
    // late failure add no third "close".
    EXPECT_EQ(pages.log, (std::vector<std::string>{"wait 25", "wait 25", "close", "close"}));
    EXPECT_TRUE(pages.dialogs.empty());
}

TEST_F(IAPManager, AFailureRunsTheFailActionAndShowsTheOrderDialogOnce) {
    std::vector<std::string> log;
    buy(log);
    store.calls[0].fail("1cancelled");
    store.calls[0].fail("1cancelled");
    // The first answer settles the purchase, so a success after a failure neither runs the ok
    // action nor announces an event.
    store.calls[0].ok(kDiamondSku, "o1");
    EXPECT_EQ(log, std::vector<std::string>{"fail"});
    // The wait page is closed before the dialog opens, and the repeated failure adds neither
    // entry.
    EXPECT_EQ(pages.log, (std::vector<std::string>{"wait 25", "close", "dialog"}));
    ASSERT_EQ(pages.dialogs.size(), 1u);
    EXPECT_EQ(pages.dialogs[0].TitleType, TitleIconType::None);
    EXPECT_EQ(pages.dialogs[0].Title, Nerith::Framework::UiUtility::GetText("Purchase_Order_Tips"));
    EXPECT_EQ(pages.dialogs[0].Content, Nerith::Framework::UiUtility::GetText("Purchase_Order_Result"));
    EXPECT_FALSE(pages.dialogs[0].IsShowCancel);
    EXPECT_TRUE(events.empty());
}

TEST_F(IAPManager, UndiscountedPrices) {
    struct Case {
        const char *price;
        std::vector<float> discounts;
        const char *expected;
    };
    // Each discount is a percentage, and the price is divided by what remains of it: 4.99 / 0.5 =
    // 9.98, and a second 50 divides again to 19.96. A discount of 100 would leave zero to divide
    // by and -1 is out of range, so both give "...", even when a valid discount comes first. A
    // price needs a currency text in front and one plain number above zero after it.
    const Case cases[] = {
        {"$4.99", {50}, "$9.98"},
        {"$4.99", {50, 50}, "$19.96"},
        // 0.8 in single precision is a little above 0.8: the quotient falls just under 15.625.
        {"US$ 12.50", {20}, "US$ 15.62"},
        {"$1.125", {0}, "$1.12"}, // a true tie goes to the even neighbour
        {"$5", {0}, "$5.00"},
        {"HK$1.99", {50}, "HK$3.98"},
        {"$4.99", {100}, "..."},
        {"$4.99", {-1}, "..."},
        {"$4.99", {50, 100}, "..."},
        {"loading", {50}, "..."},
        {"", {50}, "..."},
        {"12.99", {50}, "..."},
        {"1,299.00 ₩", {50}, "..."},
        {"4,99 €", {50}, "..."},
        {"$0", {50}, "..."},
        {"$1.2.3", {50}, "..."},
    };
    for (const auto &c : cases) {
        // A row must hold one or two discounts: an empty list would take the second branch and
        // read past its end.
        std::string got = c.discounts.size() == 1
                              ? Front::GetOriginalPriceInternal("sku", c.price, {c.discounts[0]})
                              : Front::GetOriginalPriceInternal("sku", c.price, {c.discounts[0], c.discounts[1]});
        EXPECT_EQ(got, c.expected) << c.price;
    }
    // The prefix keeps its trailing space, which is why "US$ 15.62" is put together with the same
    // spacing. 12.5 is exact in binary, so comparing for equality holds.
    EXPECT_EQ(Front::ParsePrice("US$ 12.50"), (std::pair<std::string, double>{"US$ ", 12.5}));
}

TEST_F(IAPManager, PricesComeFromTheStoreForTheRowsProduct) {
    EXPECT_EQ(iap.GetPriceStr(IAPID::Diamond200), "loading");
    EXPECT_EQ(iap.GetOriginalPriceStr(IAPID::Diamond200, 50), "...");
    // The price is set after the first queries and the next ones see it, so an early "loading"
    // must not be remembered.
    store.prices[kDiamondSku] = "HK$1.99";
    EXPECT_EQ(iap.GetPriceStr(IAPID::Diamond200), "HK$1.99");
    EXPECT_EQ(iap.GetOriginalPriceStr(IAPID::Diamond200, 50), "HK$3.98");
    EXPECT_EQ(iap.GetOriginalPriceStrByTwoDiscount(IAPID::Diamond200, 50, 50), "HK$7.96");
}

TEST_F(IAPManager, ProductsMapBackToTheirRowAndGoods) {
    const auto *row = Front::GetIapInfoBySku(kDiamondSku);
    // Stops the test here on a null row, since the next line dereferences it.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Id, IAPID::Diamond200);
    EXPECT_EQ(Front::GetIapInfoBySku("com.elsewhere"), nullptr);
    const auto *goods = Front::GetGoodItemsByIapId(IAPID::Diamond200);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->Id, 1);
    // A product without a goods item gives null, so callers have to check before use.
    EXPECT_EQ(Front::GetGoodItemsByIapId(IAPID::Pass_Luxury_0), nullptr);
}
