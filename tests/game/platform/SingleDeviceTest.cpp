/*
 * Checks how a logged-in device learns from the login_md5 field of its server record that another
 * device is in use. A test scripts one read with a record of the form device___second, then looks
 * at the dialogs, the flag and the number of reads and writes the loopback service saw. Frames are
 * stepped by hand to drive the periodic check. SetUp has to finish the start-up and the login
 * first, since a read before login is refused.
 */
#include "tests/game/platform/PlatformFixture.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkAppManager.h"
#include "game/publisher/TaviGame.h"

#include "engine/core/App.h"

using namespace hh::testsupport;
using namespace AppLogic;
using Nerith::Framework::AppTimeUtil;

namespace {
constexpr const char* kRead = "/api/v2.Game/getRecord";
constexpr const char* kWrite = "/api/v2.Game/updateRecord";
} // namespace

class SingleDeviceCheck : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        SdkAppManager::Init();
        ASSERT_TRUE(waitFor([] { return SdkAppManager::IsSdkInit(); }));
        login();
        settle();
    }
    std::string me() { return TaviGameSDK_Core::TaviGame::getDeviceId(); }
    // A negative age gives a stamp in the future: at second 1000, an age of -3 yields 1003.
    std::string stampedAgo(const std::string& device, std::int64_t secondsAgo) {
        return device + "___" + std::to_string(AppTimeUtil::GetNowSecond() - secondsAgo);
    }
    // One read whose answer is the given record.
    void readAnswering(const std::string& loginMd5) {
        // The reply must be queued before the check sends its read, or that read would get the
        // service's ordinary answer.
        service.pushFault({ServiceFault::Reply, 0, nlohmann::json{{"login_md5", loginMd5}, {"is_pay", 0}}.dump(), kRead});
        int before = service.count(kRead);
        SdkAppGooglePlayHandler::Instance()->CheckLoginInOtherDevice();
        ASSERT_TRUE(waitFor([&] { return service.count(kRead) == before + 1; }));
        // The count rises when the request reaches the service, while the client may still have to
        // take in the answer.
        settle();
    }
    // Frames of dt seconds, each ending with the facade's tick as App runs it.
    void tick(int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            h.step(1, dt);
            SdkAppManager::Update();
        }
        settle();
    }
};

TEST_F(SingleDeviceCheck, AnotherDeviceSevenSecondsAgoGetsTheDialogEightSecondsAgoThisDeviceWrites) {
    // Eight seconds is the first whole age without a conflict here; the next test shows that seven
    // still is one.
    readAnswering(stampedAgo("other-device", 8));
    EXPECT_TRUE(ports.dialogs.empty());
    EXPECT_FALSE(SdkAppManager::HasAlreadyLoginInOtherDevice());
    int writes = service.count(kWrite);
    // One frame of 5.5 s is enough to pass the five-second limit.
    tick(1, 5.5);
    ASSERT_EQ(service.count(kWrite), writes + 1);
    auto written = service.last(kWrite).value().params["login_md5"].get<std::string>();
    EXPECT_EQ(written, me() + "___" + std::to_string(AppTimeUtil::GetNowSecond()));
    EXPECT_EQ(service.count(kRead), 1);   // ours (the start-up read is refused before login): a writing device reads no more
}

TEST_F(SingleDeviceCheck, TheDialogOffersOnlyQuittingAndStopsTheCheck) {
    readAnswering(stampedAgo("other-device", 7));
    ASSERT_EQ(ports.dialogs.size(), 1u);
    // Refers into the ports' vector, so it holds only as long as no further dialog is recorded.
    const auto& d = ports.dialogs[0];
    EXPECT_EQ(d.Title, Nerith::Framework::UiUtility::GetText("SDK_Warning_01"));
    EXPECT_EQ(d.Content, Nerith::Framework::UiUtility::GetText("SDK_Tips_Repeated_Login"));
    EXPECT_EQ(d.ConfirmText, Nerith::Framework::UiUtility::GetText("SDK_Exit_Game_Button"));
    EXPECT_FALSE(d.IsShowCancel);
    EXPECT_FALSE(d.OnCancel);
    EXPECT_TRUE(SdkAppManager::HasAlreadyLoginInOtherDevice());

    int reads = service.count(kRead), writes = service.count(kWrite);
    // Each of these frames alone is past the limit, so a check that still ran would show up in the
    // counts.
    tick(4, 5.5);
    EXPECT_EQ(service.count(kRead), reads);
    EXPECT_EQ(service.count(kWrite), writes);
    d.OnConfirm();
    h.step(1, 0.0);
    EXPECT_TRUE(engine::app::isQuitting());
}

TEST_F(SingleDeviceCheck, RecordsThatAreNoConflict) {
    // A stamp that can't be read as a whole number counts as no conflict. The last case contains
    // this device's id but isn't equal to it, so a mere substring search would fail. It stands
    // last because the loop clears the dialogs but not the conflict flag.
    struct Case {
        const char* name;
        std::string md5;
        bool conflict;
    } cases[] = {
        {"this device, just now", stampedAgo(me(), 1), false},
        {"empty", "", false},
        {"no separator", "other-device" + std::to_string(AppTimeUtil::GetNowSecond()), false},
        {"stamped in the future", stampedAgo("other-device", -3), false},
        {"stamp no whole number", "other-device___12.5", false},
        {"this device's id inside another's", stampedAgo("x" + me(), 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ports.dialogs.clear();
        readAnswering(c.md5);
        EXPECT_EQ(ports.dialogs.size(), c.conflict ? 1u : 0u);
        EXPECT_EQ(SdkAppManager::HasAlreadyLoginInOtherDevice(), c.conflict);
    }
}

TEST_F(SingleDeviceCheck, ARecordOfThisDeviceNeverGivesTheDialogWhateverItsTime) {
    // The first three ages would be a conflict if they came from another device; the last is far
    // beyond the limit.
    for (std::int64_t ago : {0, 3, 7, 100000}) {
        readAnswering(stampedAgo(me(), ago));
        EXPECT_TRUE(ports.dialogs.empty()) << ago;
    }
    int writes = service.count(kWrite);
    tick(1, 5.5);
    EXPECT_EQ(service.count(kWrite), writes + 1);
}

TEST_F(SingleDeviceCheck, TheTickFiresOnlyPastFiveSeconds) {
    int reads = service.count(kRead);
    // Exactly 5.0 s doesn't fire; the next 0.01 s brings the sum to 5.01 and does.
    tick(1, 5.0);
    EXPECT_EQ(service.count(kRead), reads);
    tick(1, 0.01);
    EXPECT_EQ(service.count(kRead), reads + 1);
    // Had the timer not started over after firing, 5.01 + 4.9 would be past the limit and cause
    // another read.
    tick(1, 4.9);
    EXPECT_EQ(service.count(kRead), reads + 1);
}
