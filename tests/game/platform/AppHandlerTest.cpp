/*
 * Runs the real app handler against a simulated service and checks start-up, login, account
 * binding and cloud files from the request to the callback. A test usually calls startHandler
 * first, may queue a fault for one service path, then makes a call through the static manager and
 * waits until a callback has filled a local variable. The service keeps the requests it saw, so
 * tests also check what was sent and how often. Analytics go to a recorder that is installed for
 * the lifetime of the fixture.
 */
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/platform/RecordingAnalytics.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkAppManager.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/adapters/TaviAnalytics.h"

#include <nlohmann/json.hpp>

using namespace hh::testsupport;
using namespace AppLogic;

class SdkAppHandler : public PlatformFixture {
protected:
    // The recorder goes in before a test body runs, so events raised during start-up are counted
    // too.
    SdkAppHandler() { SdkAnalyticsManager::Init(&analytics); }
    // Takes the recorder out while it still exists. Members are destroyed after this body, and the
    // static manager would otherwise keep a pointer to a dead object.
    ~SdkAppHandler() override { SdkAnalyticsManager::Init(nullptr); }
    int analyticsCount(const std::string& name) { return analytics.count("event", name); }
    RecordingAnalytics analytics;
    SdkAppGooglePlayHandler* app = nullptr;
    // Installs the default handler and waits until the SDK reports ready; the tests that use it
    // build on that state. Its ASSERT lines leave this helper alone and not the calling test,
    // which would carry on after a failure.
    void startHandler() {
        SdkAppManager::Init();
        app = SdkAppGooglePlayHandler::Instance();
        ASSERT_EQ(SdkAppManager::Handler(), app);
        ASSERT_TRUE(waitFor([] { return SdkAppManager::IsSdkInit(); }));
    }
};

TEST_F(SdkAppHandler, SixFailedStartsAreRetriedSilentlyTheSeventhAsksAndConfirmStartsAgainFromZero) {
    const char* config = "/api/v2.index/config";
    // Seven faults cover the first attempt and six retries. They are tied to the config path, so
    // other requests are answered normally, and the eighth config request finds no fault left.
    for (int i = 0; i < 7; ++i) service.pushFault({ServiceFault::HttpStatus, 503, "", config});
    SdkAppManager::Init();
    app = SdkAppGooglePlayHandler::Instance();
    ASSERT_TRUE(waitFor([&] { return !ports.pops.empty(); }));
    // Gives a possible eighth request time to appear. Without this wait the count of 7 could pass
    // simply because it was read too early.
    settle();
    EXPECT_EQ(service.count(config), 7);
    EXPECT_EQ(analyticsCount("SdkInitFailure"), 7);
    ASSERT_EQ(ports.pops.size(), 1u);
    const auto& pop = ports.pops.front();
    EXPECT_EQ(pop.Title, "Warning");
    EXPECT_EQ(pop.Desc, Nerith::Framework::UiUtility::GetText("Error_SDK_Init_Failed"));
    const auto& report = *analytics.last("event", "SdkInitFailure");   // the failure's code and message
    // The pop-up shows the code directly followed by the message, with no separator, and both come
    // from the last reported failure.
    EXPECT_EQ(pop.ErrDesc, report.text("errCode") + report.text("errMsg"));
    EXPECT_FALSE(pop.ErrDesc.empty());
    EXPECT_FALSE(SdkAppManager::IsSdkInit());

    // Confirm: a new round from a count of 0, which the service now answers.
    pop.onConfirmCallback();
    // The count is back at 0 as soon as the confirm action returns, so the new round has its full
    // number of retries again.
    EXPECT_EQ(app->SdkFailureCount, 0);
    ASSERT_TRUE(waitFor([] { return SdkAppManager::IsSdkInit(); }));
    // Still 7 after the second round, because its first request succeeded and reported no failure.
    EXPECT_EQ(analyticsCount("SdkInitFailure"), 7);
    EXPECT_EQ(ports.pops.size(), 1u);
}

TEST_F(SdkAppHandler, AGuestLoginStartsAppleFirstAndReportsAttributionWithoutASuccessAction) {
    startHandler();
    consent(true);
    // The attribution adapter is started by hand here, so that the login has somewhere to report
    // to. The log is cleared afterwards, so the Apple line can only come from the login call.
    TaviGameSDK_AppsFlyer::TaviAppsFlyer::instance().initSDK("dev", "app", nullptr);
    h.log().clear();
    bool failed = false;
    SdkAppManager::InitLogin(nullptr, [&](const ErrorResp&) { failed = true; });
    // Apple is asked to start inside the call; the login does not wait for its answer.
    EXPECT_TRUE(h.log().contains("SdkAppGooglePlayHandler, InitAppleSDK, 尝试 IOS SDK 初始化"));
    // There is no success action to wait for, so the arrival of the af_login event serves as the
    // sign that the login went through.
    ASSERT_TRUE(waitFor([&] {
        for (auto& [name, v] : sdk.attribution.events)
            if (name == "af_login") return true;
        return false;
    }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(service.count("/api/v2.index/token"), 1);
    EXPECT_FALSE(SdkAppGooglePlayHandler::IsInitApple());   // no Sign in with Apple on this platform
}

TEST_F(SdkAppHandler, ALoginHandsItsAnswerOverAndAFailurePassesTheCodeThrough) {
    startHandler();
    std::optional<LoginResp> ok;
    SdkAppManager::InitLogin([&](const LoginResp& r) { ok = r; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return ok.has_value(); }));
    // The uid of the answer is this device's id, while the account id and the token come as
    // separate fields.
    EXPECT_EQ(ok->Uid, TaviGameSDK_Core::TaviGame::getDeviceId());
    EXPECT_FALSE(ok->UserId.empty());
    EXPECT_FALSE(ok->Token.empty());
    EXPECT_GT(ok->LoginTime, 0);

    // An error reported inside an otherwise delivered reply. Its number 5001 must reach the caller
    // as the text "5001" with the message untouched.
    service.pushFault({ServiceFault::AppStatus, 5001, "busy", "/api/v2.index/token"});
    std::optional<ErrorResp> err;
    SdkAppManager::InitLogin(nullptr, [&](const ErrorResp& e) { err = e; });
    ASSERT_TRUE(waitFor([&] { return err.has_value(); }));
    EXPECT_EQ(err->errCode, "5001");
    EXPECT_EQ(err->errMsg, "busy");
}

TEST_F(SdkAppHandler, ALoginReplyWithAnEmptyOrBlankUserIdFailsAsAnInvalidReply) {
    startHandler();
    // Spaces, tabs and line breaks count as empty. Each turn queues its own reply, because a
    // queued fault serves one request.
    for (const char* id : {"", " ", "\t \n"}) {
        SCOPED_TRACE(std::string("user id '") + id + "'");
        service.pushFault({ServiceFault::Reply, 0,
                           nlohmann::json{{"userid", id}, {"token", "t"}, {"cur_time", 5}}.dump(),
                           "/api/v2.index/token"});
        std::optional<ErrorResp> err;
        // The reply is well formed apart from the id, so success must be ruled out explicitly and
        // not just left unobserved.
        SdkAppManager::InitLogin([](const LoginResp&) { ADD_FAILURE() << "no success"; },
                                 [&](const ErrorResp& e) { err = e; });
        ASSERT_TRUE(waitFor([&] { return err.has_value(); }));
        EXPECT_EQ(err->errCode, "-20");
    }
}

TEST_F(SdkAppHandler, FacebookAndAppleLoginsBeforeTheirAdapterStartedFailAtOnce) {
    startHandler();
    // Both functions share one signature, so a loop over function pointers covers them. Inside the
    // loop the name login hides the fixture's own helper.
    for (auto login : {&SdkAppManager::LoginFacebook, &SdkAppManager::LoginApple}) {
        std::optional<ErrorResp> err;
        login(nullptr, [&](const ErrorResp& e) { err = e; });
        // Checked without waiting: the failure action has to run inside the call itself.
        ASSERT_TRUE(err);
        EXPECT_EQ(err->errCode, "-1");
    }
    // Leaves time for a late request, so the count of 0 shows that neither login reached the
    // service.
    settle();
    EXPECT_EQ(service.count("/api/v2.index/token"), 0);
}

TEST_F(SdkAppHandler, BindingQueriesSendTheDeviceUidAndAnUnreadableListIsEmpty) {
    startHandler();
    login();
    // The bind_list field is text that holds JSON of its own, and this one is broken. That must
    // cost the list alone: the other fields of the same reply are still read.
    service.pushFault({ServiceFault::Reply, 0,
                       R"({"is_bind":1,"uid":"u-1","user_id":"x","third_id":"g-7","third_type":"1","bind_list":"{broken"})",
                       "/api/v2.Third/bind_query"});
    std::optional<LoginBindQueryResp> r;
    SdkAppManager::QueryBinding("2", "g-7", [&](const LoginBindQueryResp& q) { r = q; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return r.has_value(); }));
    EXPECT_TRUE(r->BindList.empty());
    EXPECT_TRUE(r->IsBind);
    EXPECT_EQ(r->Uid, "u-1");
    EXPECT_EQ(r->ThirdId, "g-7");
    EXPECT_EQ(r->ThirdType, "1");
    auto seen = service.last("/api/v2.Third/bind_query").value();
    // QueryBinding takes no uid from its caller; the handler adds the device id to the request.
    EXPECT_EQ(seen.params["uid"], TaviGameSDK_Core::TaviGame::getDeviceId());
    EXPECT_EQ(seen.params["type"], "2");
}

TEST_F(SdkAppHandler, BindOnSendsTheTypeAsTextAndTheListReadsBack) {
    startHandler();
    auto user = login();
    bool bound = false;
    // The type goes in as the number 1 and has to leave as the text "1", which is checked on the
    // recorded request.
    SdkAppManager::BindOn(user.uid, "g-7", static_cast<int>(LoginThirdType::Google), [&] { bound = true; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return bound; }));
    EXPECT_EQ(service.last("/api/v2.Third/bind_on").value().params["third_type"], "1");

    std::optional<ErrorResp> err;
    // The same third-party id is bound a second time. The service refuses it with 4090, and that
    // code reaches the failure action as text.
    SdkAppManager::BindOn(user.uid, "g-7", 1, nullptr, [&](const ErrorResp& e) { err = e; });
    ASSERT_TRUE(waitFor([&] { return err.has_value(); }));
    EXPECT_EQ(err->errCode, "4090");
}

TEST_F(SdkAppHandler, CloudFilesTravelUpAndDownUnchanged) {
    startHandler();
    auto user = login();
    std::optional<CloudSaveDataResp> up, down;
    // The version is chosen by the caller and stored beside the data. The download must return
    // both exactly as they went up, without decoding or reformatting.
    SdkAppManager::UploadCloudSaveThird("1767225600", user.uid, user.userId, "U0FWRQ==", [&](auto& r) { up = r; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return up.has_value(); }));
    SdkAppManager::DownloadCloudSaveThird(user.uid, user.userId, "", 1, [&](auto& r) { down = r; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return down.has_value(); }));
    EXPECT_EQ(down->GameData, "U0FWRQ==");
    EXPECT_EQ(down->Version, "1767225600");
    EXPECT_EQ(service.last("/api/v2.Third/getFile").value().params["type"], "1");
}
