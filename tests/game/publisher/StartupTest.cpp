/*
 * Checks how the client starts: which arguments it refuses, how it fetches the server key through
 * the config call, and what happens when that call fails, is skipped or overlaps another. Bad
 * arguments and skipped fetches are answered inside the call, while a fetch needs frames before
 * its callback fires. Success leaves the client initialised with a key that a later start can
 * reuse. Two further tests cover the device and app facts.
 */
#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/DeviceInfo.h"
#include "game/publisher/TaviLogUtil.h"

#include "engine/core/App.h"
#include "engine/prefs/Prefs.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;

class TaviStartup : public PublisherFixture {};

TEST_F(TaviStartup, ArgumentErrorsFailBeforeAnythingIsSetUp) {
    struct Case {
        const char* name;
        std::function<void(QVInitParam&)> spoil;
        const char* msg;
    };
    // The second case clears the key as well and still expects the app id message, which fixes the
    // order of the checks.
    const Case cases[] = {
        {"no host", [](QVInitParam& p) { p.mono = nullptr; }, "the frame-loop host (mono) can not be null"},
        {"no app id (and no key)", [](QVInitParam& p) { p.appid.clear(), p.secretKey.clear(); }, "appid can not be null"},
        {"no key", [](QVInitParam& p) { p.secretKey.clear(); }, "secretKey can not be null"},
    };
    // Debugging is on while each parameter asks for it to be off, so a start that applied the
    // switch before refusing its arguments would show up in isDebug. In a release build the
    // expected value is false either way.
    TaviLogUtil::setDebug(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        auto p = initParam();
        p.logDebug = false;
        c.spoil(p);
        p.success = o.success0();
        p.fail = o.fail();
        TaviCore::initSDK(p);
        // Checked without stepping a frame, so the refusal has to arrive before initSDK returns.
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.error.errCode, "-1");
        EXPECT_EQ(o.error.errMsg, c.msg);
        EXPECT_EQ(TaviLogUtil::isDebug(), kTaviDebugBuild);   // the switches keep their values
    }
    TaviCore::initSDK(nullptr);   // no parameter: nothing to report to
    settle(50);
    EXPECT_EQ(service.count("/api/v2.index/config"), 0);
    EXPECT_FALSE(TaviCore::isInitSDK());
}

TEST_F(TaviStartup, ConfigCallFetchesKeysUnsigned) {
    EXPECT_EQ(TaviGame::getUid(), "");
    startClient();
    EXPECT_TRUE(TaviCore::isInitSDK());
    EXPECT_EQ(TaviCore::instance().mKye, service.serverKey());
    EXPECT_NE(TaviCore::getConfigXmlKey().find("<RSAKeyValue>"), std::string::npos);
    auto seen = service.last("/api/v2.index/config").value();
    EXPECT_EQ(seen.body, "{}");
    // The config call is what brings the key, so it can't be signed and carries no auth header.
    EXPECT_EQ(seen.headers.count("X-TAVI-AUTH"), 0u);
    EXPECT_TRUE(h.log().contains("SDK Version: 1.1.9"));
    EXPECT_TRUE(h.log().contains("initSDK appid: hh-test-app"));
}

TEST_F(TaviStartup, ConfigFailuresArePassedOnAndKeepTheClientUninitialised) {
    struct Case {
        ServiceFault fault;
        const char* code;
        const char* msg;
    };
    // A null message means that only the code is compared. An application status passes through as
    // it is, so 500 stays "500", while HTTP 503 becomes "1002". The last body has balanced
    // brackets and is well-formed JSON; its 80000 nested arrays must end in an error and not
    // exhaust the stack of a recursive parser.
    const Case cases[] = {
        {{ServiceFault::AppStatus, 500, "x"}, "500", "x"},
        {{ServiceFault::BadBase64}, "-5", nullptr},
        {{ServiceFault::PlainText, 0, "<RSAKeyValue><Modulus>AQAB</Modulus></RSAKeyValue>"}, "-5", "config xml_key is not an RSA public key"},
        {{ServiceFault::HttpStatus, 503}, "1002", nullptr},
        {{ServiceFault::NotJson, 0, "{\"status\":200,\"data\":" + std::string(80000, '[') + std::string(80000, ']') + "}"}, "-8", nullptr},
    };
    for (const auto& c : cases) {
        // One fault is queued for each start, so every case meets its own and the next start is
        // free to try again.
        service.pushFault(c.fault);
        Outcome o;
        auto p = initParam();
        p.success = o.success0();
        p.fail = o.fail();
        TaviGame::initSDK(p);
        ASSERT_TRUE(waitFor([&] { return o.done; }));
        EXPECT_EQ(o.error.errCode, c.code);
        if (c.msg) {
            EXPECT_EQ(o.error.errMsg, c.msg);
        }
        EXPECT_FALSE(TaviCore::isInitSDK());
    }
}

TEST_F(TaviStartup, WithoutKeyFetchStartUpNeedsAKeyFromAnEarlierOneAndLoginIsRefused) {
    Outcome o;
    auto p = initParam();
    // Skips the config call. With no key from an earlier start the client fails at once.
    p.isCanReq = false;
    p.success = o.success0();
    p.fail = o.fail();
    TaviGame::initSDK(p);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.error.errCode, "-7");   // no server key: nothing could be signed
    EXPECT_FALSE(TaviCore::isInitSDK());

    Outcome l;
    QVLoginParam lp;
    lp.success = l.success<QVLoginResp>();
    lp.fail = l.fail();
    TaviGame::login(lp);
    EXPECT_EQ(l.error.errCode, "-1");
    EXPECT_EQ(l.error.errMsg, "sdk not initialized");
    settle(50);
    // Neither the failed start nor the refused login reached the service.
    EXPECT_TRUE(service.seen().empty());

    startClient();   // fetches the key; a start-up without the fetch may then keep it
    Outcome again;
    p.success = again.success0();
    p.fail = again.fail();
    // p still has the fetch switched off. The start succeeds before the call returns, with the key
    // that startClient obtained.
    TaviGame::initSDK(p);
    EXPECT_TRUE(again.ok) << again.error.errCode;
}

TEST_F(TaviStartup, DesktopDeviceFactsComeFromSettingsAndAStableInstallId) {
    TaviAppInfo::current().platform = TaviPlatform::Other;
    DeviceInfo::init();
    // No country or system version has been set, so these are the fallback values.
    EXPECT_EQ(DeviceInfo::getCountryCode(), "US");
    EXPECT_EQ(DeviceInfo::getOSVerison(), "10");
    EXPECT_EQ(DeviceInfo::getUserAgent(), "null");
    auto uid = DeviceInfo::getUid();
    EXPECT_EQ(uid.size(), 32u);
    // A second call returns the same id, and the preferences hold it, so it can last beyond this
    // run.
    EXPECT_EQ(DeviceInfo::getUid(), uid);
    EXPECT_EQ(engine::prefs::getString(DeviceInfo::kInstallIdKey), uid);
    // Set after init and still picked up below: the getters read the settings when called and
    // don't keep what init saw.
    TaviAppInfo::current().countryCode = "DE";
    TaviAppInfo::current().osVersion = "6.1.0";
    EXPECT_EQ(DeviceInfo::getCountryCode(), "DE");
    EXPECT_EQ(DeviceInfo::getOSVerison(), "6.1.0");
}

// Uses a bare harness, as the fixture's SetUp would overwrite the very facts under test. The
// platform is set before the app facts are first looked at.
TEST(TaviAppFacts, StartFromTheEngineAppFacts) {
    engine::Harness h;
    engine::app::setPlatform(engine::Platform::Android);
    auto& info = TaviAppInfo::current();
    EXPECT_EQ(info.platform, TaviPlatform::Android);
    EXPECT_EQ(info.version, engine::app::version());
    EXPECT_EQ(info.identifier, engine::app::identifier());
    EXPECT_TRUE(Platforms::isAndroid());
}

TEST_F(TaviStartup, SecondStartUpInFlightCompletesEachOnItsOwn) {
    // The same certificate under another path, so the second start is valid and yet differs in its
    // settings.
    auto copy = h.persistentDataPath() / "ca-copy.pem";
    std::filesystem::copy_file(service.caFile(), copy);
    Outcome first, second;
    auto p1 = initParam();
    p1.success = first.success0();
    p1.fail = first.fail();
    auto p2 = initParam();
    p2.caFile = copy.string();   // a new transport; the first one's request must still be answered
    p2.success = second.success0();
    p2.fail = second.fail();
    TaviGame::initSDK(p1);
    // Called before any frame is stepped, while the first start is still waiting for its answer.
    TaviGame::initSDK(p2);
    ASSERT_TRUE(waitFor([&] { return first.done && second.done; }));
    EXPECT_TRUE(first.ok && second.ok);
    // Both are done, so a sum of 2 means one answer each; a repeated callback would raise it.
    EXPECT_EQ(first.calls + second.calls, 2);
    EXPECT_EQ(service.count("/api/v2.index/config"), 2);
}
