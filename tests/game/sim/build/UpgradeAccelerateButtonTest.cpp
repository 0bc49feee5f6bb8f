/*
 * Checks how the acceleration button picks its look and how much build time one ad takes off. The
 * look depends on the accelerations used, the cooldown and the ad state. Tests write the zone's
 * archive first, then Bind gives the button its zone and ad event, and the style and visible parts
 * are read straight after. Events about remaining accelerations arrive over the global bus and are
 * collected in hasRemain.
 */
#include "tests/game/sim/build/BuildFixture.h"

#include "game/sim/build/BuildPageEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/build/BuildPagesUi.h"

namespace buildtest {
namespace {

using Acc = AppLogic::AdEventBtnDevZoneUpgradeAcc;
using Style = Acc::Style;

class AccButtonTest : public BuildPagesTest {
public:
    AccButtonTest() {
        button = AccButton(root, "Acc");
        remains = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::UpgradeAccelerateTimesRemainOverEvent>(
            [this](AppLogic::UpgradeAccelerateTimesRemainOverEvent &e) { hasRemain.push_back(e.hasRemain); });
    }
    // The handler captures this and the bus is global, so the subscription has to end before the
    // fixture's members are destroyed.
    ~AccButtonTest() override { remains.Dispose(); }

    void Bind(DevZoneModel &zone) {
        button->SetData(&zone, [this] { fake.Add("clicked"); });
        button->Init(cfg::Hearthold::AdEventId::DevZoneUpgradeAccelerate);
    }
    // Dates the last acceleration back from host.now. With the 30 s cooldown, 10 seconds ago
    // leaves 20 s to wait and 100 seconds ago leaves none.
    void Accelerated(int id, int times, double secondsAgo) {
        auto &archive = host.zoneArchives[id];
        archive.NearestUpgradingStateAcceleratedCount = times;
        archive.LastUpgradeAccelerateTimeStamp = host.now - secondsAgo;
    }

    Acc *button = nullptr;
    std::vector<bool> hasRemain;
    Nerith::Framework::SubscriptionToken remains;
};
using UpgradeAccelerateButton = AccButtonTest;

TEST_F(UpgradeAccelerateButton, TheStyleFollowsTimesCooldownAndTheAdState) {
    struct Case {
        const char *name;
        int used;          // of 3
        double cooledAgo;  // seconds since the last acceleration (cooldown 30 s)
        AdEventState state;
        bool noAds;
        Style style;
        // Expected visibility of the button's parts, in the same order as the shown checks in the
        // loop.
        bool grey, normal, function, times, coolDown, ticket, loading, info, adIcon;
    };
    // The first two rows have an ad ready, yet used-up accelerations and a running cooldown still
    // win over it. The last row sets both the NoAds state and the noAds flag.
    const std::vector<Case> cases = {
        {"run out", 3, 100, AdEventState::Ready, false, Style::TimesRunOut, true, true, true, true, false, false, false, false, true},
        {"cooldown", 1, 10, AdEventState::Ready, false, Style::CoolDown, true, true, true, false, true, false, false, false, false},
        {"ready", 0, 100, AdEventState::Ready, false, Style::AdReady, false, true, true, true, false, false, false, true, true},
        {"loading", 0, 100, AdEventState::SDKLoading, false, Style::AdLoading, false, false, false, true, false, false, true, true, true},
        {"ticket", 0, 100, AdEventState::AdTicket, false, Style::AdTicket, false, false, true, true, false, true, false, true, true},
        {"no ads", 0, 100, AdEventState::NoAds, true, Style::NoAds, false, true, true, true, false, false, false, true, false},
    };
    int id = 1001;
    for (const Case &c : cases) {
        auto &zone = BuildingZone(id, DevZoneType::SimpleRoom, 3600, 10);
        // The id moves on here, after the zone was made with it, so the zone and its archive share
        // one id and every case gets a fresh pair.
        Accelerated(id++, c.used, c.cooledAgo);
        ads.state = c.state;
        fake.noAds = c.noAds;
        Bind(zone);
        EXPECT_EQ(button->CurrentStyle(), c.style) << c.name;
        EXPECT_EQ(shown(button->greyScale.get()), c.grey) << c.name;
        EXPECT_EQ(shown(button->normalStyle.get()), c.normal) << c.name;
        EXPECT_EQ(shown(button->functionInfo.get()), c.function) << c.name;
        EXPECT_EQ(shown(button->txtTimes), c.times) << c.name;
        EXPECT_EQ(shown(button->btnCoolDown), c.coolDown) << c.name;
        EXPECT_EQ(shown(button->adTicketStyle.get()), c.ticket) << c.name;
        EXPECT_EQ(shown(button->adLoadingStyle.get()), c.loading) << c.name;
        EXPECT_EQ(shown(button->accelerationInfo.get()), c.info) << c.name;
        EXPECT_EQ(shown(button->adIcon.get()), c.adIcon) << c.name;
        // The count is written even while its text is hidden: the cooldown row expects "2/3" on an
        // invisible label.
        EXPECT_EQ(button->txtTimes->text, std::to_string(3 - c.used) + "/3") << c.name;
        // back() is the latest event; it reports false once all three accelerations are used.
        EXPECT_EQ(hasRemain.back(), c.used < 3) << c.name;
    }
}

TEST_F(UpgradeAccelerateButton, TheCooldownTicksOnceASecondAndEndsInTheAdStyle) {
    auto &zone = BuildingZone(1001, DevZoneType::SimpleRoom, 3600, 10);
    // 30 - 28.5 leaves 1.5 s, which the label shows as 1, so the fraction is dropped.
    Accelerated(1001, 1, 28.5);
    Bind(zone);
    EXPECT_EQ(button->txtCoolDown->text, "General_Build_Tips_Ad_CD(1)");
    EXPECT_TRUE(button->Ticking());
    // The cooldown is measured against host.now, now 30.5 s after the acceleration, while the step
    // of 1.1 s gives the one-second tick time to notice it.
    host.now += 2;
    h.stepFor(1.1);
    EXPECT_EQ(button->CurrentStyle(), Style::AdReady);
    EXPECT_FALSE(button->Ticking());
}

TEST_F(UpgradeAccelerateButton, TheCooldownButtonOnlyShowsItsToast) {
    auto &zone = BuildingZone(1001, DevZoneType::SimpleRoom, 3600, 10);
    // 19.5 s are left, which the toast gives as 19.
    Accelerated(1001, 1, 10.5);
    Bind(zone);
    fake.calls.clear();
    button->btnCoolDown->onClick.invoke();
    // A single call means the toast appeared and the click callback did not run.
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0], "toast General_Build_Tips_Ad_Loading(19) " +
                                 std::to_string(AppLogic::buildpages::ToastIdOf("General_Build_Tips_Ad_Loading")));
    // The main button still runs its callback during the cooldown.
    button->btn->onClick.invoke();
    EXPECT_TRUE(fake.Has("clicked"));
}

TEST_F(UpgradeAccelerateButton, TheAccelerationTimeComesFromTheBuildTimeRange) {
    using AppLogic::FormatUtility;
    struct Case {
        int buildSeconds;
        double startedAgo;
        double minutesOff;
        bool finishes;
    };
    // An ad finishes the build when it takes off at least the time left. The first row has 5 - 4 =
    // 1 minute left against 2 minutes off; the second has 29 minutes left against 10.
    const Case cases[] = {
        {5 * 60, 4 * 60, 2, true},             // [0, 10) min: 2 min, one ad ends the last minute
        {30 * 60, 60, 10, false},              // [10, 60) min
        {200000 * 60, 60, 30, false},          // outside every range: the last range's time
    };
    int id = 1001;
    for (const Case &c : cases) {
        auto &zone = BuildingZone(id++, DevZoneType::SimpleRoom, c.buildSeconds, c.startedAgo);
        Bind(zone);
        EXPECT_EQ(button->txtAcceleratedTime->text, "-" + FormatUtility::FormatTimeLocalize(c.minutesOff * 60, "0"))
            << c.buildSeconds;
        EXPECT_EQ(shown(button->instantCompleteMark.get()), c.finishes) << c.buildSeconds;
        // The instant-complete mark takes the place of the function info, so exactly one of them
        // is visible in each case.
        EXPECT_EQ(shown(button->functionInfo.get()), !c.finishes) << c.buildSeconds;
        if (c.finishes) {
            EXPECT_FALSE(shown(button->reduceTimePart.get()));
        }
    }
}

TEST_F(UpgradeAccelerateButton, EmptyRangesTakeNothingOffWithOneError) {
    // A reference into the shared config, so clearing it affects every reader of the ranges. The
    // copy in saved is needed to put them back.
    auto &ranges = AppLogic::SimConfig::Instance()->DevZoneUpgradeAccelerateRangeDatas;
    const auto saved = ranges;
    ranges.clear();
    // Clears earlier entries, so the count below belongs to this one call.
    h.log().clear();
    EXPECT_EQ(fake.rules.GetDevZoneUpgradeAccelerateTime(600), 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    // The expectations above do not abort the test when they fail, so this line still runs and
    // later tests get their ranges back.
    ranges = saved;
}

} // namespace
} // namespace buildtest
