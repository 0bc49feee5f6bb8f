// Login, binding, identity and the cloud save of CloudSaveManager over a scripted app handler.
#include "tests/game/platform/CloudFakes.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/prefs/GameSettingsPrefs.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"

#include "engine/crypto/Crypto.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace AppLogic;
using Nerith::Framework::GameSettingsPrefs;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::RecordManager;

namespace {

using hh::testsupport::Ports;
using hh::testsupport::ScriptedApp;

// Lets a test decide through valid whether a record is accepted. Saving is always allowed, so a
// save that does not happen has some other cause.
struct ValidatingHandler : Nerith::Framework::RecordHelper::IRecorderHandler {
    bool valid = true;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override {}
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return valid; }
};

// Plays the page on which the player picks the cloud or the local save. It keeps both actions
// without running either, so the choice stays open until a test calls one, and opened shows
// whether the page was requested at all.
struct ChoiceView final : IAccountSelectView {
    std::shared_ptr<const GameRecord> record;
    std::function<void()> cloud, local;
    int opened = 0;
    void SetData(std::shared_ptr<const GameRecord> r, std::function<void()> c, std::function<void()> l) override {
        ++opened;
        record = std::move(r);
        cloud = std::move(c);
        local = std::move(l);
    }
};

LoginResp loginResp(std::string uid, std::string userId, std::string thirdId = "") {
    LoginResp r;
    r.Uid = std::move(uid);
    r.UserId = std::move(userId);
    r.ThirdId = std::move(thirdId);
    // A fixed, easily recognised text, so the log test can search for it.
    r.Token = "token-secret";
    return r;
}

// Looks up the localized text by key, so the expectations follow the text table and do not repeat
// its wording.
std::string text(const std::string &key) {
    return Nerith::Framework::UiUtility::GetText(key);
}

// Builds cloud data in the form the manager uploads: the serialized record as Base64 text.
// Download tests use it for copies that must be readable.
std::string encode(const GameRecord &record) {
    auto bytes = Nerith::Framework::RecordHelper::SerializeGameRecord(record);
    return engine::crypto::base64Encode(
        std::span<const std::byte>(reinterpret_cast<const std::byte *>(bytes.data()), bytes.size()));
}

// Surrounds the real CloudSaveManager with a scripted app handler, recording ports and a
// controllable record handler. The manager itself is built on first use, so a test can change
// stored settings beforehand, and dropping cs makes the next manager() call behave like a new
// launch over the same settings.
class CloudFixture : public ::testing::Test {
protected:
    engine::Harness h;
    ScriptedApp app;
    Ports ports;
    ValidatingHandler records;
    ChoiceView choice;
    std::unique_ptr<CloudSaveManager> cs;
    std::vector<std::string> signs;
    int guestFailureReports = 0;

    void SetUp() override {
        // The app handler, the ports and the record handler are registered before the record is
        // loaded, so loading already finds them in place. The frame that follows lets pending work
        // settle before the test body begins.
        SdkAppManager::Init(&app);
        SetPlatformPorts(&ports);
        RecordManager::AddRecorderHandler(&records);
        RecordManager::Load();
        h.step();
    }
    void TearDown() override {
        // The manager goes first, while the handler and the ports it may still use are registered.
        // After that the static pointers are cleared, because the objects behind them die with the
        // fixture.
        cs.reset();
        SetPlatformPorts(nullptr);
        SdkAppManager::Init(nullptr);
    }
    // A manager as a launch makes it, after the settings are in place.
    CloudSaveManager &manager() {
        if (!cs) {
            // The hooks are attached right after construction, so no login or download can run
            // without them.
            cs = std::make_unique<CloudSaveManager>();
            cs->OpenAccountSelectPage = [this]() -> IAccountSelectView * { return &choice; };
            cs->Analytics.OnSign = [this](const std::string &t, int r, const std::string &a, const std::string &b) {
                signs.push_back(t + " " + std::to_string(r) + " " + a + " " + b);
            };
            cs->Analytics.OnGuestLoginFailure = [this](const ErrorResp &) { ++guestFailureReports; };
        }
        return *cs;
    }
    // Guest login as the launch does it; the login sets the launch flag.
    void launchLogin(const std::string &uid, const std::string &userId) {
        // The action reaches the manager through cs when it runs, and the login is answered
        // straight away, so the flag is set by the time this returns.
        manager().Login([this] { cs->IsGameBoostLoginSuccess = true; }, [](const ErrorResp &) {});
        ScriptedApp::answer(app.loginOk, loginResp(uid, userId));
    }
};

// ---------------------------------------------------------------------------------------------------------------

class CloudLogin : public CloudFixture {};

TEST_F(CloudLogin, FourGuestFailuresReachTheFailureActionOnceWithTheFourthErrorAndResetTheCounter) {
    std::vector<std::string> failures;
    manager().Login([] {}, [&](const ErrorResp &e) { failures.push_back(e.errCode); });
    // A failure starts the next login inside the answer, which refills the slot for the following
    // turn. The first attempt and three retries use up E1 to E4.
    for (int i = 1; i <= 4; ++i)
        ScriptedApp::answer(app.loginFail, ErrorResp{"E" + std::to_string(i), "x"});
    EXPECT_EQ(app.count("guest"), 4);
    EXPECT_EQ(failures, std::vector<std::string>{"E4"});
    // The counter starts over after the round is given up, so a later login has its retries again.
    // The analytics hook still saw all four failures.
    EXPECT_EQ(manager().LoginFailureCount(), 0);
    EXPECT_EQ(guestFailureReports, 4);
}

TEST_F(CloudLogin, RetriesThatEndInSuccessKeepTheCounterSoALaterFailureHasOneRetryLeft) {
    int failures = 0;
    manager().Login([] {}, [&](const ErrorResp &) { ++failures; });
    ScriptedApp::answer(app.loginFail, ErrorResp{"E", "1"});
    ScriptedApp::answer(app.loginFail, ErrorResp{"E", "2"});
    ScriptedApp::answer(app.loginOk, loginResp("u1", "id1"));
    // Success does not clear the counter. The third failure below is therefore the last one
    // retried, and the fourth reaches the failure action: 2 + 1 gives one retry, 2 + 2 gives none.
    EXPECT_EQ(manager().LoginFailureCount(), 2);
    manager().Login([] {}, [&](const ErrorResp &) { ++failures; });
    ScriptedApp::answer(app.loginFail, ErrorResp{"E", "3"});
    EXPECT_EQ(failures, 0);
    ScriptedApp::answer(app.loginFail, ErrorResp{"E", "4"});
    EXPECT_EQ(failures, 1);
}

TEST_F(CloudLogin, TheStoredTypePicksTheLoginAndAnUnknownOneLogsInAsGuest) {
    struct Case {
        int stored;
        const char *login;
    };
    for (Case c : {Case{0, "guest"}, Case{1, "google"}, Case{2, "facebook"}, Case{3, "apple"}, Case{7, "guest"}}) {
        SCOPED_TRACE(c.stored);
        engine::LogCapture log;
        // Starts each case with a fresh manager and an empty call log, so one login line is what
        // the case itself produced.
        cs.reset();
        app.calls.clear();
        manager().SetCurrentLoginThirdType(static_cast<LoginThirdType>(c.stored));
        manager().Login({}, {});
        ASSERT_EQ(app.calls.size(), 1u);
        EXPECT_EQ(app.calls[0], c.login);
        // The warning must appear for 7 and stay away for the known values, including 0, which is
        // the regular guest login.
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "CloudSaveManager, Login, 未知的登录类型: 7，使用游客登录"),
                  c.stored == 7);
    }
}

TEST_F(CloudLogin, AProviderRetryRepeatsThatProvidersLoginAndKeepsTheManualFlag) {
    manager().LoginApple({}, {}, true); // stored type stays None
    ScriptedApp::answer(app.loginFail, ErrorResp{"E", "x"});
    // The retry has to use the provider of the running attempt. Going by the stored type, which is
    // still None, would have turned it into a guest login.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"apple", "apple"}));
    ScriptedApp::answer(app.loginOk, loginResp("dev", "acc", "apple-id"));
    ASSERT_TRUE(app.queryOk);
    // The answer contains no binding, so the manager goes on to bind the account by itself.
    ScriptedApp::answer(app.queryOk, LoginBindQueryResp{});
    // Still the manual road: the bind request covers the screen.
    EXPECT_EQ(ports.waitingOpen, 1);
    EXPECT_EQ(app.calls.back(), "bindOn dev apple-id 3");
}

// After a third-party login the manager searches the binding list for an entry of that login type
// and compares its uid with the device's. A match means the binding is owned and an event is
// raised; otherwise a bindOn request follows. An entry of the right type also supplies the account
// id, even when it belongs to another device.
TEST_F(CloudLogin, ABindingIsOnlyOwnedWhenAnEntryOfTheLoginTypeNamesThisDevice) {
    struct Case {
        const char *name;
        std::string deviceUid;
        std::vector<LoginBindJsonInfo> list;
        bool bound;
        std::string newUserId;
    };
    // The columns of an entry are uid, third-party id, account id and type. In the third case two
    // Google entries exist and the first one decides: it names "other", so the login is unbound
    // and takes "g-acc", although the second entry names this device. The last case shows that a
    // missing entry does not count as a match for an empty device uid.
    std::vector<Case> cases = {
        {"no google entry", "dev", {{"dev", "f", "fb-acc", 2}}, false, "acc"},
        {"this device", "dev", {{"dev", "g", "g-acc", 1}}, true, "g-acc"},
        {"another device", "dev", {{"other", "g", "g-acc", 1}, {"dev", "g2", "x", 1}}, false, "g-acc"},
        {"empty uid on both", "", {}, false, "acc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cs.reset();
        app.calls.clear();
        manager().LoginGoogle([] {}, {}, false);
        ScriptedApp::answer(app.loginOk, loginResp(c.deviceUid, "acc", "g"));
        // The query uses "2" for Google, while list entries and bind requests use 1. The two
        // numberings must not be mixed up.
        EXPECT_EQ(app.calls.back(), "query 2 g");
        EXPECT_FALSE(manager().IsQueryBindEnd);
        LoginBindQueryResp q;
        q.BindList = c.list;
        // Set to true in every case, so the unbound results prove that the list decides and not
        // this flag.
        q.IsBind = true; // whatever the service says
        int events = 0;
        // Subscribed after the login and dropped after the answer, so the count covers the binding
        // decision alone. An owned binding raises one event, while a fresh bind request has not
        // succeeded yet and raises none.
        auto token = Nerith::Framework::EventBus::Global().Subscribe<LoginThirdBindEvent>(
            [&](const LoginThirdBindEvent &) { ++events; });
        ScriptedApp::answer(app.queryOk, q);
        token.Dispose();
        EXPECT_TRUE(manager().IsQueryBindEnd);
        EXPECT_EQ(manager().IsThirdBindSuccess, c.bound);
        EXPECT_EQ(events, c.bound ? 1 : 0);
        EXPECT_EQ(app.count("bindOn"), c.bound ? 0 : 1);
        EXPECT_EQ(manager().NewUserId.value_or("?"), c.newUserId);
        EXPECT_EQ(manager().CurrentLoginThirdType(), LoginThirdType::Google);
    }
}

// Walks one login through its failure pop-ups. A failed query asks the player at once, while a
// failed bind is first repeated once automatically. Confirming must repeat the request that
// failed, not the whole login.
TEST_F(CloudLogin, EachFailurePopupOfTheTableRepeatsItsRequestOnConfirm) {
    manager().LoginGoogle({}, {}, false);
    ScriptedApp::answer(app.loginOk, loginResp("dev", "acc", "g"));

    // The query failed: confirm repeats the query.
    ScriptedApp::answer(app.queryFail, ErrorResp{"41", "busy"});
    ASSERT_EQ(ports.pops.size(), 1u);
    EXPECT_EQ(ports.pops[0].Desc, text("SDK_Binding_Failed"));
    EXPECT_EQ(ports.pops[0].ErrDesc, "41-QueryThird-busy");
    // The query pop-up has no cancel action, so retrying is the one way on that the manager itself
    // offers.
    EXPECT_FALSE(ports.pops[0].onCancelCallback);
    ports.pops[0].onConfirmCallback();
    EXPECT_EQ(app.count("query"), 2);

    // BindOn: one automatic retry, then the pop-up whose confirm binds again.
    ScriptedApp::answer(app.queryOk, LoginBindQueryResp{});
    ScriptedApp::answer(app.bindFail, ErrorResp{"50", "a"});
    EXPECT_EQ(app.count("bindOn"), 2);
    ScriptedApp::answer(app.bindFail, ErrorResp{"51", "b"});
    ASSERT_EQ(ports.pops.size(), 2u);
    EXPECT_EQ(ports.pops[1].ErrDesc, "51b");
    // The sign report consists of the type name, the result 0 and two texts that are empty here,
    // which explains the two spaces at the end.
    EXPECT_EQ(signs.back(), "Google 0  ");
    // Confirming also gives back the automatic retry: error 52 below is repeated silently, and 53
    // brings up the third pop-up.
    ports.pops[1].onConfirmCallback();
    EXPECT_EQ(app.count("bindOn"), 3);

    // BindChange: the same with its own request.
    ScriptedApp::answer(app.bindFail, ErrorResp{"52", "c"}); // a new round
    ScriptedApp::answer(app.bindFail, ErrorResp{"53", "d"});
    // Called right after the bindOn round has spent the shared retry, so error 54 opens the fourth
    // pop-up without a second bindChange request.
    manager().BindChange();
    ScriptedApp::answer(app.bindFail, ErrorResp{"54", "e"});
    EXPECT_EQ(app.count("bindChange"), 1); // the two share the counter, spent on the BindOn round
    ASSERT_EQ(ports.pops.size(), 4u);
    ports.pops[3].onConfirmCallback();
    EXPECT_EQ(app.count("bindChange"), 2);
    ScriptedApp::answer(app.bindOk);
    EXPECT_TRUE(manager().IsThirdBindSuccess);
    for (const auto &p : ports.pops) {
        EXPECT_EQ(p.Title, text("SDK_Warning_01"));
        EXPECT_EQ(p.ConfirmText, text("SDK_Button_Retry"));
        EXPECT_EQ(p.CancelText, text("SDK_Button_End"));
    }
}

TEST_F(CloudLogin, LoginIdsThatAreNoValidTextFailTheLoginAndAreNeverStored) {
    std::vector<std::string> failures;
    manager().Login([] { FAIL() << "no success"; }, [&](const ErrorResp &e) { failures.push_back(e.errCode); });
    for (int i = 0; i < 4; ++i)
        ScriptedApp::answer(app.loginOk, loginResp("dev", std::string("acc\xC3\x28", 5), "t"));
    // A successful answer with such an id counts as a failed attempt and is retried, so four
    // answers lead to one final failure.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].empty());
    EXPECT_FALSE(manager().NewUserId.has_value());
    EXPECT_EQ(manager().ThirdId(), "");
}

TEST_F(CloudLogin, IdsReachTheLogOnlyWithTheDebugOptionAndTheTokenNever) {
    auto *console = Nerith::Framework::GameConsoleConfig::Instance();
    // The console settings are one shared object, so the old value is put back at the end to keep
    // other tests unaffected.
    const bool was = console->IsDebug;
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        console->IsDebug = debug;
        engine::LogCapture log;
        cs.reset();
        launchLogin("device-uid-1", "account-77");
        // Checked in both turns: the debug option opens the log for ids, but not for the token.
        EXPECT_FALSE(log.contains("token-secret"));
        EXPECT_EQ(log.contains("account-77"), debug);
        EXPECT_EQ(log.contains("device-uid-1"), debug);
    }
    console->IsDebug = was;
}

// ---------------------------------------------------------------------------------------------------------------

class LoginIdentity : public CloudFixture {};

TEST_F(LoginIdentity, IdsCompareOrdinallyAndTheFirstLoginOfAFreshInstallChangesTheId) {
    EXPECT_TRUE(manager().IsUserIdChanged()) << "no login yet";
    launchLogin("dev", "");
    EXPECT_FALSE(manager().IsUserIdChanged());
    // "Abc" and "abc" differ in case alone. Account ids are compared byte by byte, so this counts
    // as a change.
    manager().NewUserId = "Abc";
    manager().SetUserId("abc");
    EXPECT_TRUE(manager().IsUserIdChanged());
    EXPECT_EQ(engine::prefs::getString("settings_UserId"), "abc");
    // Takes over the id of the login as the stored one, after which both sides agree again.
    manager().ApplyUserIdChange();
    EXPECT_FALSE(manager().IsUserIdChanged());
}

TEST_F(LoginIdentity, TheStoredTypeIsReadOnceAndTypesReadAsTheirNames) {
    engine::prefs::setInt("settings_CurrentLoginThirdType", 3);
    EXPECT_EQ(manager().CurrentLoginThirdType(), LoginThirdType::Apple);
    // The stored number is changed behind the manager's back. It still answers Apple because the
    // first read is kept; a value set through the preferences is seen by the next manager.
    engine::prefs::setInt("settings_CurrentLoginThirdType", 1);
    EXPECT_EQ(manager().CurrentLoginThirdType(), LoginThirdType::Apple);
    EXPECT_EQ(CloudSaveManager::GetSignTypeString(LoginThirdType::Google), "Google");
    EXPECT_EQ(CloudSaveManager::GetSignTypeString(LoginThirdType::Facebook), "Facebook");
    EXPECT_EQ(CloudSaveManager::GetSignTypeString(LoginThirdType::Apple), "Apple");
    EXPECT_EQ(CloudSaveManager::GetSignTypeString(LoginThirdType::None), "Unknown");
    EXPECT_EQ(CloudSaveManager::GetLoginThirdTypeByNum(1), LoginThirdType::Google);
}

// ---------------------------------------------------------------------------------------------------------------

class CloudSave : public CloudFixture {
protected:
    // Logged in as the stored account, so uploads may run.
    void loggedInAsStored() {
        manager().SetUserId("acc");
        launchLogin("dev", "acc");
    }
};

TEST_F(CloudSave, TheLoopUploadsEvery180ScaledSecondsAndSkipsATurnDuringAGuide) {
    loggedInAsStored();
    bool guide = false;
    Nerith::LightWeightUI::UIManager::IsGuideRunning = [&] { return guide; };
    manager().StartAutoUploadCloudSave();
    // The second start must not create a second loop, or the first turn would send two uploads.
    manager().StartAutoUploadCloudSave();
    // Steps of 0.25 seconds up to 179 seconds stop just short of the first turn. Two more seconds
    // pass the mark at 180.
    h.stepFor(179, 0.25);
    EXPECT_EQ(app.count("upload"), 0);
    h.stepFor(2, 0.25);
    EXPECT_EQ(app.count("upload"), 1);
    CloudSaveDataResp ok;
    ok.LastTime = 1700000000;
    ScriptedApp::answer(app.uploadOk, ok);
    // The time comes from the service's answer and not from the local clock.
    EXPECT_EQ(CloudSaveManager::LastCloudSaveTime(), 1700000000);
    guide = true;
    // A full interval passes with the guide running. The turn is skipped and not made up for when
    // the guide ends: the next upload comes with the following turn.
    h.stepFor(180, 0.25);
    EXPECT_EQ(app.count("upload"), 1);
    guide = false;
    h.stepFor(180, 0.25);
    EXPECT_EQ(app.count("upload"), 2);
    // The hook is static and refers to a local variable of this test, so it has to be removed
    // before the variable goes out of scope.
    Nerith::LightWeightUI::UIManager::IsGuideRunning = nullptr;
}

TEST_F(CloudSave, TheUploadedTextDecodesToTheRecordsBytesAndAManualOneDuringAnotherOnlyWarns) {
    loggedInAsStored();
    manager().UploadCloudSave(false);
    // The request goes out on a later frame and not inside the call, so the tests step once before
    // they look for it.
    h.step();
    ASSERT_EQ(app.count("upload dev acc"), 1);
    auto bytes = engine::crypto::base64Decode(app.uploadedData);
    ASSERT_TRUE(bytes);
    // The text is compared after decoding, byte for byte, with a fresh serialization of the
    // current record. This proves that the upload holds the plain record and nothing around it.
    auto expected = Nerith::Framework::RecordHelper::SerializeGameRecord(*RecordManager::CurrentRecord());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t *>(bytes->data()),
                           reinterpret_cast<const std::uint8_t *>(bytes->data()) + bytes->size()));
    EXPECT_EQ(app.uploadedVersion, CloudSaveManager::CloudSaveVersion());

    engine::LogCapture log;
    // The first upload is still unanswered, so this one is turned away before any waiting page or
    // dialog appears, even though the player asked for it.
    manager().UploadCloudSave(true);
    h.step();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "正在上传云存档中，避免重复上传"));
    EXPECT_EQ(app.count("upload"), 1);
    EXPECT_EQ(ports.waitingOpen, 0);
    EXPECT_TRUE(ports.dialogs.empty());
}

TEST_F(CloudSave, AFailedManualUploadKeepsItsVersionAndOffersARetry) {
    loggedInAsStored();
    manager().UploadCloudSave(true);
    h.step();
    const std::string version = app.uploadedVersion;
    ScriptedApp::answer(app.uploadFail, ErrorResp{"9", "down"});
    // A failed upload leaves the stored version as it was when the request went out, so the retry
    // does not depend on a rollback.
    EXPECT_EQ(CloudSaveManager::CloudSaveVersion(), version);
    EXPECT_EQ(ports.waitingClose, 1);
    ASSERT_EQ(ports.pops.size(), 1u);
    EXPECT_EQ(ports.pops[0].Desc, text("SDK_Failed_Desc_02"));
    // Confirm starts another upload on the next frame, and its success is then announced in a
    // dialog because the upload was manual.
    ports.pops[0].onConfirmCallback();
    h.step();
    ScriptedApp::answer(app.uploadOk, CloudSaveDataResp{});
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].Content, text("SDK_Upload_Successful"));
}

TEST_F(CloudSave, AnUploadWaitsForTheLoginAndIsSkippedWhileTheSaveIsNotTheAccounts) {
    // Called before any login. The upload stays pending over these three frames and is not
    // rejected.
    manager().UploadCloudSave(false);
    h.step(3);
    EXPECT_EQ(app.count("upload"), 0);
    engine::LogCapture log;
    // The login releases the waiting upload, but its account is not the stored one. Sending now
    // would overwrite that account's copy with a foreign save, so the upload ends with a warning.
    launchLogin("dev", "other-account");
    h.step();
    EXPECT_EQ(app.count("upload"), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "CloudSaveManager, UploadCloudSave"));
}

// Each case stores "old", logs in as "new" and then ends the download in a different way. The
// stored id may change to "new" when the account has no copy or the player has made a choice. A
// copy that exists but cannot be used keeps "old", because with the new id the next upload would
// replace that copy.
TEST_F(CloudSave, WhichDownloadOutcomesGiveTheStoredIdToTheLoggedInAccount) {
    GameRecord good;
    good.AccountSystemRecord.GlobalPlayerLevelCache = 9;
    struct Case {
        const char *name;
        std::string data;
        bool validates;
        int choose; // 0 none, 1 cloud, 2 local, 3 failed download cancelled
        bool takesNewId;
        // True when the cloud record replaces the current one. It is also the single value that
        // the download's completion action must receive.
        bool adopted;
        bool elsewhere = false; // sticky for the run: the last case
    };
    std::vector<Case> cases = {
        {"no copy", "", true, 0, true, false},
        {"not Base64", "@@@", true, 0, false, false},
        {"not a record", engine::crypto::base64Encode(std::string_view("junk")), true, 0, false, false},
        {"rejected by a handler", encode(good), false, 1, false, false},
        {"cloud taken", encode(good), true, 1, true, true},
        {"local kept", encode(good), true, 2, true, false},
        {"failed download cancelled", "", true, 3, false, false},
        {"account in use on another device", encode(good), true, 0, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cs.reset();
        // Resets the page in place. The manager is given the address of this member, so the object
        // has to stay the same.
        choice = ChoiceView{};
        ports.pops.clear();
        manager().SetUserId("old");
        records.valid = c.validates;
        if (c.elsewhere)
            SdkAppManager::AlreadyLoginInOtherDevice();
        launchLogin("dev", "new");
        std::vector<bool> chosen;
        manager().DownloadCloudSave([&](bool cloud) { chosen.push_back(cloud); }, false);
        h.step();
        EXPECT_EQ(app.downloadUserId, "new");
        EXPECT_EQ(app.downloadType, 1);
        if (c.choose == 3) {
            ScriptedApp::answer(app.downloadFail, ErrorResp{"7", "x"});
            ASSERT_EQ(ports.pops.size(), 1u);
            // The download still counts as running while its pop-up is open. It ends when the
            // player cancels, and confirming would continue it.
            EXPECT_TRUE(manager().IsDownloadingCloudSave);
            ports.pops[0].onCancelCallback();
        } else {
            CloudSaveDataResp r;
            r.GameData = c.data;
            r.Version = "1767225000";
            r.LastTime = 1767225001;
            ScriptedApp::answer(app.downloadOk, r);
            // The page opens for a readable copy, even for the one a handler rejects: that check
            // comes after the player has chosen the cloud. An account in use elsewhere stops the
            // download before the page.
            EXPECT_EQ(choice.opened, c.choose == 1 || c.choose == 2 ? 1 : 0);
            if (c.choose == 1)
                choice.cloud();
            if (c.choose == 2)
                choice.local();
            // Adopting a record takes several frames and a file write in the background. Waiting
            // for the write and stepping once more lets the completion action run before the
            // checks.
            h.step(4);
            RecordManager::WaitForPendingWrites();
            h.step();
        }
        EXPECT_FALSE(manager().IsDownloadingCloudSave);
        // Compares the whole list, so a completion action that runs twice or not at all fails as
        // well.
        EXPECT_EQ(chosen, std::vector<bool>{c.adopted});
        EXPECT_EQ(manager().UserId(), c.takesNewId ? "new" : "old");
        if (c.adopted) {
            EXPECT_EQ(RecordManager::CurrentRecord()->AccountSystemRecord.GlobalPlayerLevelCache, 9);
            EXPECT_EQ(CloudSaveManager::CloudSaveVersion(), "1767225000");
        }
    }
}

TEST_F(CloudSave, AnEmptyCopyLeavesTheLastUploadTimeAndABadOneTakesIt) {
    CloudSaveManager::SetLastCloudSaveTime(5);
    launchLogin("dev", "new");
    manager().DownloadCloudSave({}, false);
    h.step();
    CloudSaveDataResp r;
    r.LastTime = 77;
    ScriptedApp::answer(app.downloadOk, r);
    // An empty copy means that nothing was ever uploaded, so the 77 in its answer is ignored and 5
    // stays.
    EXPECT_EQ(CloudSaveManager::LastCloudSaveTime(), 5);
    manager().DownloadCloudSave({}, true);
    h.step();
    EXPECT_EQ(app.downloadUserId, "new") << "the stored id, now the new one";
    // This copy exists but cannot be decoded. Its time is still taken, since the account does have
    // an upload, and the choice page stays closed.
    r.GameData = "not base64!";
    ScriptedApp::answer(app.downloadOk, r);
    EXPECT_EQ(CloudSaveManager::LastCloudSaveTime(), 77);
    EXPECT_EQ(choice.opened, 0);
}

TEST_F(CloudSave, AStoredLastUploadTimeThatIsNoNumberReadsAsZero) {
    // The whole text has to be a number. The leading 12 is not used, and the result is 0.
    engine::prefs::setString("settings_LastCloudSaveTime", "12x");
    EXPECT_EQ(CloudSaveManager::LastCloudSaveTime(), 0);
    EXPECT_EQ(CloudSaveManager::CloudSaveVersion(), "-1");
}

TEST_F(CloudSave, DeletionBeforeLoginDoesNothingAfterItClearsTheSettingsAndTheFilesAndBothButtonsQuit) {
    manager().DeleteCloudSave();
    EXPECT_EQ(app.count("delete"), 0);
    loggedInAsStored();
    manager().SetCurrentLoginThirdType(LoginThirdType::Google);
    CloudSaveManager::SetCloudSaveVersion("123");
    CloudSaveManager::SetLastCloudSaveTime(99);
    {
        Nerith::Framework::RecordHelper::RecordTransaction t(
            Nerith::Framework::RecordHelper::ETransactionName::AddCurrency);
    }
    RecordManager::WaitForPendingWrites();
    h.step(2);
    // Makes sure that the file is there first; otherwise its absence after the deletion would
    // prove nothing.
    ASSERT_TRUE(std::filesystem::exists(RecordManager::SavePath() / "SaveData.sav"));

    manager().DeleteCloudSave();
    EXPECT_EQ(ports.waitingOpen, 1);
    ScriptedApp::answer(app.deleteFail, ErrorResp{"3", "no"});
    ASSERT_EQ(ports.pops.size(), 1u);
    EXPECT_EQ(ports.pops[0].Desc, text("SDK_Reset_Failed_Retry"));
    // The failed attempt has cleared nothing yet. Confirming repeats the request, and the local
    // data goes after the service has agreed.
    ports.pops[0].onConfirmCallback();
    ScriptedApp::answer(app.deleteOk, CloudSaveDataResp{});
    EXPECT_EQ(CloudSaveManager::CloudSaveVersion(), "-1");
    EXPECT_EQ(CloudSaveManager::LastCloudSaveTime(), 0);
    EXPECT_EQ(manager().UserId(), "");
    EXPECT_EQ(manager().ThirdId(), "");
    EXPECT_EQ(engine::prefs::getInt("settings_CurrentLoginThirdType", -1), 0);
    // A write that is still under way could bring the file back, so it is waited for before the
    // disk is checked.
    RecordManager::WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(RecordManager::SavePath() / "SaveData.sav"));
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].Content, text("SDK_Reset_SuccessfuL_Desc"));
    EXPECT_EQ(ports.dialogs[0].CancelText, text("SDK_Restart_Game_Button"));
    // After a deletion the running game still holds the old state in memory, so both buttons have
    // to leave it.
    ports.dialogs[0].OnConfirm();
    ports.dialogs[0].OnCancel();
    EXPECT_EQ(app.count("exit"), 2);
}

TEST_F(CloudSave, NoAnswerReachesAManagerThatIsGone) {
    launchLogin("dev", "new");
    manager().DownloadCloudSave([](bool) { FAIL(); }, false);
    h.step();
    // The request outlives its manager, and its action is still parked in the app handler. Running
    // it must neither touch the destroyed manager nor call the completion action, which would fail
    // the test.
    cs.reset();
    ScriptedApp::answer(app.downloadOk, CloudSaveDataResp{});
}

// ---------------------------------------------------------------------------------------------------------------

class CloudCopy : public CloudFixture {};

// Some bytes decode into a record without error and still hold no usable save. Such copies are
// refused with a warning before the player could choose them and lose the local save, and the
// stored id stays "old", so the copy is not overwritten either.
TEST_F(CloudCopy, AnEmptyOrAccountlessCopyIsRefusedBeforeTheChoicePageAndTheLocalSaveKept) {
    GameRecord good;
    good.AccountSystemRecord.GlobalPlayerLevelCache = 9;
    good.AccountSystemRecord.FirstLoginTime = 1767225000;
    // Has some content, a record id and a country, but nothing in its account part. This separates
    // the test for an account from a simple test for an empty record.
    GameRecord noAccount;
    noAccount.recordId = 40;
    noAccount.SimSystemRecord.CurrentCountryId = 3;
    auto trailing = Nerith::Framework::RecordHelper::SerializeGameRecord(good);
    // Adds 4096 zero bytes after a complete record. The copy is still offered, so the refusal
    // depends on what the record contains and not on zero bytes at the end.
    trailing.resize(trailing.size() + 4096, 0);
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    auto base64 = [](const std::vector<std::uint8_t> &bytes) {
        return engine::crypto::base64Encode(
            std::span<const std::byte>(reinterpret_cast<const std::byte *>(bytes.data()), bytes.size()));
    };
    struct Case {
        const char *name;
        std::string data;
        bool offered;
    };
    const Case cases[] = {
        {"a megabyte of zero bytes", base64(zeros), false},
        {"one zero byte", base64({0}), false},
        {"an empty root record", encode(GameRecord{}), false},
        {"a record naming no account", encode(noAccount), false},
        {"a good record followed by trailing bytes", base64(trailing), true},
    };
    // Taken once before the loop. No case may replace the current record, so every turn compares
    // against this one.
    const auto local = RecordManager::CurrentRecord();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cs.reset();
        choice = ChoiceView{};
        manager().SetUserId("old");
        launchLogin("dev", "new");
        engine::LogCapture log;
        std::vector<bool> chosen;
        manager().DownloadCloudSave([&](bool cloud) { chosen.push_back(cloud); }, false);
        h.step();
        CloudSaveDataResp r;
        r.GameData = c.data;
        r.Version = "1767225000";
        ScriptedApp::answer(app.downloadOk, r);
        EXPECT_EQ(choice.opened, c.offered ? 1 : 0);
        if (c.offered) {
            ASSERT_TRUE(choice.record);
            EXPECT_EQ(choice.record->AccountSystemRecord.GlobalPlayerLevelCache, 9);
            // The good copy is declined too, so all cases finish with the local save and the same
            // completion value, false.
            choice.local();
        } else {
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the cloud save is empty"));
            EXPECT_EQ(manager().UserId(), "old") << "the account's copy is never overwritten by this save";
        }
        h.step(2);
        EXPECT_EQ(chosen, std::vector<bool>{false});
        EXPECT_FALSE(manager().IsDownloadingCloudSave);
        EXPECT_EQ(RecordManager::CurrentRecord(), local);
    }
}

} // namespace
