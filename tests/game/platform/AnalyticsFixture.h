/*
 * Gives the analytics tests a common starting point and the doubles they steer it with. The
 * constructor registers the record handlers, loads, and then hands the platform managers pointers
 * to the fixture's own game, analytics and ad members; the destructor takes those three pointers
 * back. Tests change the public fields of the fake game or move the clock, call the manager under
 * test, and read the results from the recorded calls, the counters or the log.
 */
#pragma once
// A headless engine with the sample tables, the save system running a new game (debug log on, so tests
// count transactions), the analytics counters registered, a recording analytics handler, a scripted ad
// handler and a game whose answers the tests set.
#include "tests/game/platform/RecordingAnalytics.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/platform/AnalyticsRecordManager.h"
#include "game/platform/SdkAdManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace hh::testsupport {

// Most answers come straight from public fields, so a change made by a test is seen by the next
// query without any further step.
struct FakeAnalyticsGame final : AppLogic::AnalyticsGameQueries {
    bool account = true, noAds = false, newData = false, shopOpen = false;
    double adRevenue = 0;
    int level = 0, online = 0, targetLevel = 1, maxMap = 1;
    std::int64_t firstLogin = 0;
    std::map<cfg::Hearthold::GameCurrencyType, std::int64_t> currencies;
    std::string userId = "user-1", thirdId = "third-1";

    bool HasAccount() const override { return account; }
    bool IsNoAds() const override { return noAds; }
    // Adds up instead of replacing, so a test can tell a revenue reported twice from one reported
    // once.
    void AddAdRevenue(double revenue) override { adRevenue += revenue; }
    int GlobalPlayerLevel() const override { return level; }
    // A currency the test did not set reads as 0, and the lookup adds no entry to the map.
    std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const override {
        auto it = currencies.find(type);
        return it == currencies.end() ? 0 : it->second;
    }
    bool IsNewData() const override { return newData; }
    int AccumulatedOnlineDuration() const override { return online; }
    std::int64_t GetFirstLoginTimestamp() const override { return firstLogin; }
    int TargetLevelId() const override { return targetLevel; }
    int GetMaxMapLevel() const override { return maxMap; }
    std::string UserId() const override { return userId; }
    std::string ThirdId() const override { return thirdId; }
    std::string Uid() const override { return "uid-1"; }
    std::string DeviceId() const override { return "device-1"; }
    bool IsShopPageOpen() const override { return shopOpen; }
    int GetMaxLevelTenamtNumByQuality(cfg::Hearthold::TenantQualityType q) const override {
        // Gives each quality a different number, one above its enum value: a quality with value 2
        // answers 3. A mix-up of qualities then shows in the result.
        return static_cast<int>(q) + 1;
    }
    int GetMaxLevelTenamtNum() const override { return 9; }
};

// Rewarded videos as the test scripts them: ready or not, and the completion kept until the test sends it.
struct ScriptedAds final : AppLogic::ISdkAdHandler {
    bool ready = false;
    std::vector<std::string> shown;
    std::function<void(double)> completion;
    bool IsUMPAndATTOver() const override { return true; }
    bool NeedShowRevocation() const override { return false; }
    void Init() override {}
    void InitSdk() override {}
    void RequestGoogleCMP() override {}
    void RevocationGoogleUMP() override {}
    bool IsRewardVideoReady() override { return ready; }
    void ShowRewardVideo(const std::string& sceneID, std::function<void(double)> callback) override {
        shown.push_back(sceneID);
        // Nothing is called here, so a video stays unfinished until the test invokes the
        // completion with a revenue. Showing a second video replaces the callback of the first.
        completion = std::move(callback);
    }
    const char* HandlerName() const override { return "ScriptedAds"; }
};

// Unix seconds of a UTC date and time.
inline std::int64_t utc(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    // The date type counts milliseconds, hence the division. Without an hour the result is noon,
    // so utc(2026, 3, 10) means 12:00:00 on that day.
    return Nerith::Framework::DateTime::Make(y, mo, d, h, mi, s, Nerith::Framework::DateTimeKind::Utc).Ms / 1000;
}

class AnalyticsFixture : public ::testing::Test {
protected:
    using GameRecord = Nerith::Framework::RecordHelper::GameRecord;
    using RecordManager = Nerith::Framework::RecordHelper::RecordManager;

    // Keeps the record each save builds.
    struct LastSave final : Nerith::Framework::RecordHelper::IRecorderHandler {
        int saves = 0;
        void Load(const GameRecord&) override {}
        void Save(GameRecord&) override { ++saves; }
        // This answer and the one below are fixed to true, so this handler itself never holds back
        // a save or rejects a record.
        bool IsAllowSave() override { return true; }
        bool Validate(const GameRecord&) override { return true; }
    };

    AnalyticsFixture() {
        Nerith::Framework::RecordHelper::RecordConfig config;
        config.IsShowDebugLog = true;   // transactions show in the log
        RecordManager::SetConfig(config);
        // Both handlers are registered before Load so that they are in place when it runs.
        RecordManager::AddRecorderHandler(&counters);
        RecordManager::AddRecorderHandler(&saves);
        RecordManager::Load();
        AppLogic::SetPlatformGame(&game);
        AppLogic::SdkAnalyticsManager::Init(&analytics);
        AppLogic::SdkAdManager::Init(&ads);
        AppLogic::AnalyticsManager::Init();
        // Tests rely on this start: they expect "2026-03-10" as the login day and noon as the
        // login time.
        setNow(utc(2026, 3, 10));
        // Has to stay last, so that messages written during the setup do not count in tests that
        // count log lines or transactions.
        h.log().clear();
    }
    ~AnalyticsFixture() override {
        // The managers hold plain pointers to members of this fixture, which are destroyed right
        // after this body; leaving them set would let a later call reach a dead object.
        AppLogic::SetPlatformGame(nullptr);
        AppLogic::SdkAnalyticsManager::Init(nullptr);
        AppLogic::SdkAdManager::Init(nullptr);
    }

    void setNow(std::int64_t unixSeconds) {
        Nerith::Framework::AppTimeUtil::SetTimeStartUp(static_cast<double>(unixSeconds));
    }
    int transactions(const std::string& name) {
        auto infos = h.log().texts(engine::LogLevel::Info);
        // Matches the whole message, so the name must be exact: "AnalyticsChange" counts only the
        // line ending in precisely that name. It works only while the debug log is switched on in
        // the constructor.
        return static_cast<int>(std::count(infos.begin(), infos.end(), "RecordManager BeginTransaction " + name));
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& c : analytics.calls)
            if (c.sink == "event") out.push_back(c.name);
        return out;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    engine::Harness h;
    AppLogic::AnalyticsRecordManager counters;
    LastSave saves;
    FakeAnalyticsGame game;
    RecordingAnalytics analytics;
    ScriptedAds ads;
};

} // namespace hh::testsupport
