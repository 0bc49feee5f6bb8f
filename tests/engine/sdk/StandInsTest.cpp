#include "engine/sdk/StandIns.h"

#include "engine/async/MainThread.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
using namespace engine::sdk;

namespace {

// One row is kept per callback, so a single comparison at the end checks order, number and thread
// together: a missing or extra call fails too.
struct Recorder final : RewardedAdsListener {
    std::vector<std::pair<std::string, bool>> calls;   // name, on the main thread
    void note(const char* n) { calls.emplace_back(n, mainthread::isMainThread()); }
    void onLoaded(const std::string&, const AdInfo&) override { note("loaded"); }
    void onLoadFailed(const std::string&, const std::string&) override { note("loadFailed"); }
    void onDisplayed(const std::string&, const AdInfo&) override { note("displayed"); }
    void onDisplayFailed(const std::string&, const std::string&, const AdInfo&) override { note("displayFailed"); }
    void onClicked(const std::string&, const AdInfo&) override { note("clicked"); }
    void onRevenuePaid(const std::string&, const AdInfo&) override { note("revenue"); }
    void onRewarded(const std::string&, const std::string&, int, const AdInfo&) override { note("rewarded"); }
    void onHidden(const std::string&, const AdInfo&) override { note("hidden"); }
};

} // namespace

TEST(SdkStandIns, AdsDeliverInOrderWithRevenueOnAWorkerThread) {
    Harness h;
    auto& ads = standins().ads;
    Recorder r;
    ads.setListener(&r);
    // The first load takes this script and fails after two frames. The queue is then empty, so the
    // later loads succeed.
    ads.loads.push_back({false, "no fill", 2});
    ads.load("u");
    h.step(1);
    EXPECT_TRUE(r.calls.empty());   // two frames later
    h.step(1);
    ads.show("u", "");               // not loaded
    ads.load("u");
    h.step(3);
    ads.show("u", "p");
    // Queued after the first show call, which has already settled on the default ending:
    // displayed, revenue, rewarded, hidden. The second show takes this script and gives only
    // displayed and hidden.
    ads.shows.push_back({FakeRewardedAds::ShowScript::ClosedEarly, std::nullopt, 1});
    h.step(5);
    ads.load("u");
    h.step(2);
    ads.show("u", "");
    h.step(3);
    // Revenue alone is expected off the main thread, and it must still land between displayed and
    // rewarded.
    std::vector<std::pair<std::string, bool>> expected = {
        {"loadFailed", true}, {"displayFailed", true}, {"loaded", true},
        {"displayed", true},  {"revenue", false},      {"rewarded", true}, {"hidden", true},
        {"loaded", true},     {"displayed", true},     {"hidden", true}};
    EXPECT_EQ(r.calls, expected);
}

TEST(SdkStandIns, StoreSellsFailsDefersAndHandsOverAtStart) {
    Harness h;
    auto& store = standins().store;
    struct L final : StoreListener {
        std::vector<std::string> got;
        void onInitialized() override { got.push_back("init"); }
        void onInitializeFailed(InitFailureReason, const std::string&) override { got.push_back("initFailed"); }
        ProcessingResult processPurchase(const StoreProduct& p) override {
            got.push_back("process:" + p.id + ":" + p.receipt);
            return ProcessingResult::Complete;
        }
        void onPurchaseFailed(const std::string& id, PurchaseFailureReason r, const std::optional<std::string>&) override {
            got.push_back("failed:" + id + ":" + reasonName(r));
        }
    } l;
    store.addProduct("a", "$1");
    // Nobody calls initiatePurchase for this one, yet it must be processed right after init, with
    // receipt T1.
    store.pendingAtStart = {"a"};
    store.start({"a"}, &l);
    EXPECT_TRUE(store.products().empty());   // not started yet
    h.step(1);
    ASSERT_EQ(store.products().size(), 1u);
    // One script per initiatePurchase call, in order: the first fails, the second is held until
    // releaseDeferred.
    store.purchases = {{FakeStore::PurchaseScript::Fail, PurchaseFailureReason::UserCancelled, std::nullopt},
                       {FakeStore::PurchaseScript::Defer, PurchaseFailureReason::Unknown, std::nullopt}};
    store.initiatePurchase("a");
    store.initiatePurchase("a");
    h.step(2);
    // No step follows, so the held purchase must be processed inside this call. Its receipt is T2
    // because the failed purchase used up no transaction number.
    store.releaseDeferred();
    EXPECT_EQ(l.got, (std::vector<std::string>{
                         "init", "process:a:{\"Store\":\"fake\",\"TransactionID\":\"T1\",\"Payload\":\"ThisIsFakeReceiptData\"}",
                         "failed:a:UserCancelled", "process:a:{\"Store\":\"fake\",\"TransactionID\":\"T2\",\"Payload\":\"ThisIsFakeReceiptData\"}"}));
}

TEST(SdkStandIns, SignInAndAnalyticsCheckAnswerOnWorkersAndEventsAreWrittenAsJsonLines) {
    Harness h;
    auto& s = standins();
    // Empty until the callback runs, so comparing with false below fails both when the answer came
    // on the main thread and when it never came.
    std::optional<bool> googleOnMain, checkOnMain;
    s.google.signIn([&](const GoogleSignInResult& r) {
        EXPECT_EQ(r.userId, "google-user");
        googleOnMain = mainthread::isMainThread();
    });
    s.analytics.checkDependencies([&](const std::string& st) {
        EXPECT_EQ(st, "Available");
        checkOnMain = mainthread::isMainThread();
    });
    h.step(2);
    EXPECT_EQ(googleOnMain, false);
    EXPECT_EQ(checkOnMain, false);
    s.analytics.logEvent("ad_impression", {{"value", "0.004"}});
    // Read back without another step: the line must be in the file by the time logEvent returns.
    std::ifstream in(h.persistentDataPath() / "analytics" / "app_analytics.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "{\"event\":\"ad_impression\",\"value\":\"0.004\"}");
    // The lines carry the player's ids: the file is the player's alone, like the save.
    namespace fs = std::filesystem;
    const auto perms = fs::status(h.persistentDataPath() / "analytics" / "app_analytics.jsonl").permissions();
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SdkStandIns, AnalyticsFilesRotateAtTheirCap) {
    Harness h;
    auto dir = h.persistentDataPath() / "analytics";
    auto file = dir / "app_analytics.jsonl", older = dir / "app_analytics.jsonl.1";
    auto& a = standins().analytics;
    a.logEvent("first", {});
    // Growing a file this way pads it with zero bytes, which reaches the cap without logging that
    // much.
    std::filesystem::resize_file(file, kAnalyticsFileCap - 1);   // not full yet: appended to
    // The size is judged before the write, not after. This line takes 19 bytes, so the file ends
    // 18 over the cap and is still not rotated.
    a.logEvent("second", {});
    EXPECT_FALSE(std::filesystem::exists(older));
    // In the second round an older file is already in place, and rotation has to replace it.
    for (int round = 0; round < 2; ++round) {
        std::filesystem::resize_file(file, kAnalyticsFileCap);
        a.logEvent("after", {});
        EXPECT_EQ(std::filesystem::file_size(older), kAnalyticsFileCap);   // the full file, the earlier one gone
        std::ifstream in(file);
        // The extra parentheses around the first argument keep this from being read as a function
        // declaration.
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(all, "{\"event\":\"after\"}\n");
    }
}

TEST(SdkStandIns, ProductAnalyticsKeepsUserPropertiesAsTheServiceWould) {
    Harness h;
    auto& p = standins().product;
    p.userSetOnce("first_day", "2026-01-01");
    p.userSetOnce("first_day", "2026-01-02");   // once only
    p.userAdd("ad_count", 1);
    p.userAdd("ad_count", 2);
    p.userSet("level", 7);
    p.track("shop_enter", {{"page", "main"}});
    // Keys stay in the order they were first set. Adding starts from zero and gives a
    // floating-point number, 1 + 2 = 3.0, while a value that is set keeps its integer form.
    EXPECT_EQ(p.user.dump(), "{\"first_day\":\"2026-01-01\",\"ad_count\":3.0,\"level\":7}");
    ASSERT_EQ(p.tracked.size(), 1u);
    EXPECT_EQ(p.tracked[0].second["page"], "main");
}
