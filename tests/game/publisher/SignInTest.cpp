#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/adapters/TaviGoogleCMP.h"
#include "game/publisher/adapters/TaviSignIn.h"

#include "engine/async/MainThread.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/StandIns.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;
using engine::sdk::GoogleSignInResult;

class TaviSignIn : public PublisherFixture {
protected:
    // Equals the app identifier set in SetUp; the two must change together, or the checks on the
    // stored id look under the wrong key.
    const std::string bundleKey = "com.hearthold.test";
};

TEST_F(TaviSignIn, GoogleSilentSignInLogsInWithTheGoogleIdAsThirdId) {
    startClient();
    auto& g = engine::sdk::standins().google;
    // Only the silent queue is filled, so the count of interactive calls further down must stay at
    // 0.
    g.silent.push_back({{GoogleSignInResult::Success, "g-42", ""}});
    Outcome o;
    std::optional<QVLoginResp> r;
    bool onMain = false;
    TaviGameSDK_Google::QVGoogleLoginParam p;
    // Differs from the Google id on purpose: the response must carry device-9 as uid and g-42 as
    // thirdId, which shows that neither overwrote the other.
    p.uid = "device-9";
    p.webClientId = "web-client-from-settings";
    p.success = [&](const QVLoginResp& resp) {
        // Taken inside the callback, because the thread it runs on can't be told afterwards.
        onMain = engine::mainthread::isMainThread();
        o.success<QVLoginResp>(&r)(resp);
    };
    p.fail = o.fail();
    TaviGameSDK_Google::TaviGoogleLogin::instance().Login(p);
    ASSERT_TRUE(waitFor([&] { return o.done; }));
    // done is also set by a failure, so the response itself is checked before it is read.
    ASSERT_TRUE(r) << o.error.errMsg;
    EXPECT_TRUE(onMain);
    EXPECT_EQ(r->uid, "device-9");
    EXPECT_EQ(r->thirdId, "g-42");
    EXPECT_EQ(g.interactiveCalls, 0);
    EXPECT_EQ(g.configured, (std::vector<std::pair<std::string, bool>>{{"web-client-from-settings", true}}));
    EXPECT_EQ(engine::prefs::getString(bundleKey), "g-42");
    EXPECT_EQ(service.last("/api/v2.index/token")->params["uid"], "device-9");
}

TEST_F(TaviSignIn, GoogleFallsBackToTheDialogAndReportsItsOutcome) {
    startClient();
    auto& g = engine::sdk::standins().google;
    // An id left by an earlier sign-in. No silent result is queued in this test, so each login has
    // to go on to the dialog.
    engine::prefs::setString(bundleKey, "stale-id");
    struct Case {
        GoogleSignInResult dialog;
        bool ok;
        const char* msg;
    };
    const Case cases[] = {
        {{GoogleSignInResult::Cancelled, "", ""}, false, "Sign-in canceled"},
        {{GoogleSignInResult::Failed, "", "network"}, false, "Sign-in failed: network"},
        {{GoogleSignInResult::Success, "g-7", ""}, true, nullptr},
    };
    // All cases run against the same client and adapter, which is what lets the last check show
    // that three logins configured Google a single time.
    for (const auto& c : cases) {
        g.interactive.push_back({c.dialog});
        Outcome o;
        std::optional<QVLoginResp> r;
        TaviGameSDK_Google::QVGoogleLoginParam p;   // no uid: the Google id is used
        p.success = o.success<QVLoginResp>(&r);
        p.fail = o.fail();
        TaviGameSDK_Google::TaviGoogleLogin::instance().Login(p);
        ASSERT_TRUE(waitFor([&] { return o.done; }));
        // Passes when the key is gone and when it holds a newer id; only the survival of the stale
        // one fails. The cancelled case comes first, so a sign-in that doesn't succeed must drop
        // it too.
        EXPECT_FALSE(engine::prefs::hasKey(bundleKey) && engine::prefs::getString(bundleKey) == "stale-id");
        EXPECT_EQ(o.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r->uid, "g-7");
            EXPECT_EQ(r->thirdId, "g-7");
        } else {
            EXPECT_EQ(o.error.errCode, "-1");
            EXPECT_EQ(o.error.errMsg, c.msg);
        }
    }
    EXPECT_EQ(g.configured.size(), 1u);   // configured once
}

TEST_F(TaviSignIn, SocialLoginPassesItsUserIdAndReportsACancel) {
    startClient();
    auto& fb = engine::sdk::standins().social;
    auto& adapter = TaviGameSDK_Facebook::TaviFacebookLogin::instance();
    // Empty means no answer yet, which a plain bool could not tell from an answer of false.
    std::optional<bool> started;
    adapter.initSDK([&](bool ok) { started = ok; });
    h.step(3, 0.0);
    EXPECT_EQ(started, true);
    EXPECT_FALSE(fb.advertiserTracking);   // no consent was given
    EXPECT_EQ(adapter.getUserId(), "");

    fb.loginGranted = false;
    Outcome no;
    QVLoginParam p;
    p.success = no.success<QVLoginResp>();
    p.fail = no.fail();
    adapter.login(p);
    ASSERT_TRUE(waitFor([&] { return no.done; }));
    EXPECT_EQ(no.error.errCode, "-1");
    EXPECT_EQ(no.error.errMsg, "User cancelled login");

    fb.loginGranted = true;
    Outcome yes;
    std::optional<QVLoginResp> r;
    // The parameter is reused, so both callbacks are replaced; otherwise the second answer would
    // land in the first Outcome.
    p.success = yes.success<QVLoginResp>(&r);
    p.fail = yes.fail();
    adapter.login(p);
    ASSERT_TRUE(waitFor([&] { return yes.done; }));
    ASSERT_TRUE(r);
    // The caller gave no uid, so the social user id fills both fields.
    EXPECT_EQ(r->uid, "fb-user");
    EXPECT_EQ(r->thirdId, "fb-user");
    EXPECT_EQ(fb.permissions, (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(TaviSignIn, AppleIsUnsupportedHereAndATransferredCredentialFails) {
    auto& apple = TaviGameSDK_Apple::TaviApple::instance();
    std::optional<bool> started;
    apple.initSDK([&](bool ok) { started = ok; });
    // No frame has been stepped: where Apple sign-in isn't supported, the answer comes from within
    // the call. The login below is refused in the same way, even before the client is started.
    EXPECT_EQ(started, false);
    Outcome o;
    QVLoginParam p;
    p.fail = o.fail();
    apple.login(p);
    EXPECT_EQ(o.error.errMsg, "Sign in with Apple failed: appleAuthManager is null");

    auto& fake = engine::sdk::standins().apple;
    fake.isSupported = true;
    fake.state = engine::sdk::AppleCredentialState::Transferred;
    engine::prefs::setString(bundleKey, "apple-1");
    started.reset();
    apple.initSDK([&](bool ok) { started = ok; });
    h.step(5, 0.0);
    EXPECT_EQ(started, false);   // answered, as a failure
    EXPECT_FALSE(apple.isLoggedIn());
    EXPECT_TRUE(h.log().contains("TaviApple: the credential was transferred to another team"));

    startClient();
    fake.result = {false, false, "", engine::sdk::AppleAuthError::Canceled, "user closed"};
    Outcome failed;
    p.fail = failed.fail();
    apple.login(p);
    h.step(3, 0.0);
    // The text joins the error's name and its message with a bar: Canceled and "user closed" give
    // "Canceled | user closed".
    EXPECT_EQ(failed.error.errMsg, "Sign in with Apple failed: Canceled | user closed");

    fake.result = {true, true, "apple-2", engine::sdk::AppleAuthError::Unknown, ""};
    Outcome ok;
    std::optional<QVLoginResp> r;
    p.success = ok.success<QVLoginResp>(&r);
    p.fail = ok.fail();
    apple.login(p);
    ASSERT_TRUE(waitFor([&] { return ok.done; }));
    ASSERT_TRUE(r) << ok.error.errMsg;
    EXPECT_EQ(r->thirdId, "apple-2");
    // The new id has replaced apple-1, which was stored before the transferred credential was
    // refused.
    EXPECT_EQ(engine::prefs::getString(bundleKey), "apple-2");
}
