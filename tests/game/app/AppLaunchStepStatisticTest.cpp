// Launch steps: timing events, the progress table, nothing after End; the launch page's tips and bar.
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/app/shell/AppLaunchPage.h"

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace NxGame::GameApp;

// The recorder is static and shared by the whole test program, so it is reset both before and
// after a test. Time comes from the now field, which tests set by hand, and step events are copied
// into events. Both callbacks capture this, so they must not be called once the fixture is gone.
struct StatisticFixture {
    engine::Harness h;
    // Starting at 10 and not 0 proves that totals are measured from the first step: a raw clock
    // reading would give 10 where the tests expect 0.
    double now = 10;
    std::vector<AppLoadingAnalysisEvent> events;
    int id = 0;
    StatisticFixture() {
        AppLaunchStepStatistic::Reset();
        AppLaunchStepStatistic::SetRealtimeSource([this] { return now; });
        id =
            AppLaunchStepStatistic::AddOnStepChanged([this](const AppLoadingAnalysisEvent &e) { events.push_back(e); });
    }
    ~StatisticFixture() { AppLaunchStepStatistic::Reset(); }
};

// The three steps fall at 10, 11.5 and 12. The third therefore has a last duration of 12 - 11.5 =
// 0.5 and a total of 12 - 10 = 2.
TEST(AppLaunchStepStatistic, TimesEachStepAgainstTheOneBeforeAndTheFirst) {
    StatisticFixture f;
    AppLaunchStepStatistic::Start();
    ASSERT_EQ(f.events.size(), 1u);
    // The first step has nothing before it, so its last duration is an empty optional and not
    // zero. The log line checked at the end shows this as a blank between the brackets.
    EXPECT_FALSE(f.events[0].LastDuration.has_value());
    EXPECT_EQ(f.events[0].TotalDuration, 0);
    f.now = 11.5;
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::StartLoadGameMainScene);
    f.now = 12;
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::LoadGameCoreAssetPackage);
    // The size is asserted, not just expected, because the next lines index events[2].
    ASSERT_EQ(f.events.size(), 3u);
    EXPECT_DOUBLE_EQ(*f.events[2].LastDuration, 0.5);
    EXPECT_DOUBLE_EQ(f.events[2].TotalDuration, 2);
    EXPECT_TRUE(f.h.log().contains(
        "当前游戏启动总耗时[ 2.000 ]秒---上一阶段耗时[ 0.500 ]秒---当前阶段[ LoadGameCoreAssetPackage ]"));
    EXPECT_TRUE(f.h.log().contains("当前游戏启动总耗时[ 0.000 ]秒---上一阶段耗时[  ]秒---当前阶段[ Start ]"));
}

TEST(AppLaunchStepStatistic, StepsOutsideTheTableKeepTheProgressAndTip) {
    StatisticFixture f;
    struct Row {
        AppLaunchStepType step;
        float progress;
        const char *tip;
    };
    // The rows run in sequence on one recorder, so their order matters: a step without its own
    // entry shows what the row before it left behind. CloseAppLaunchUi is such a step and stays at
    // the 1.0 of StartCloseAppLaunchUi.
    const Row rows[] = {
        {AppLaunchStepType::Start, 0, ""},
        {AppLaunchStepType::StartLoadGameMainScene, 0, ""},
        {AppLaunchStepType::StartLoadAppLaunchAsset, 0, ""},
        {AppLaunchStepType::InitAppLaunchUi, 0, ""},
        {AppLaunchStepType::LoadGameCoreAssetPackage, 0.2f, ""},
        {AppLaunchStepType::SDKInit, 0.3f, "Loading_Tips_SDK"},
        {AppLaunchStepType::GuestLogin, 0.6f, "Loading_Tips_Tourist"},
        {AppLaunchStepType::InitApp, 0.7f, ""},
        {AppLaunchStepType::OpenSimLevel, 0.8f, ""},
        {AppLaunchStepType::InitSimLevel_EntryLevelPost, 0.9f, ""},
        {AppLaunchStepType::StartCloseAppLaunchUi, 1.0f, ""},
        {AppLaunchStepType::CloseAppLaunchUi, 1.0f, ""},
    };
    AppLaunchStepStatistic::Start();
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::GuestLogin);
    // Jumping here straight from GuestLogin makes the carry-over visible, since the tourist tip
    // must survive a step that has no tip of its own.
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::CloseAppLaunchUi);
    EXPECT_EQ(AppLaunchStepStatistic::CurrentProgressInfo().Idt, "Loading_Tips_Tourist");
    // A new run must not inherit the tourist tip: the first rows expect progress 0 and an empty
    // tip again.
    AppLaunchStepStatistic::Start();
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(AppLaunchStepTypeName(r.step)));
        AppLaunchStepStatistic::SetCurrentStep(r.step);
        EXPECT_FLOAT_EQ(AppLaunchStepStatistic::CurrentProgressInfo().Progress, r.progress);
        EXPECT_EQ(AppLaunchStepStatistic::CurrentProgressInfo().Idt, r.tip);
    }
}

TEST(AppLaunchStepStatistic, RecordsNothingAfterEnd) {
    StatisticFixture f;
    AppLaunchStepStatistic::Start();
    AppLaunchStepStatistic::End();
    // The counts are taken after End because End is itself recorded as a step, as the last check
    // shows.
    auto steps = AppLaunchStepStatistic::Steps().size();
    auto events = f.events.size();
    // Start has already logged a line with the same text, so without this clear the check for
    // silence would find the old line.
    f.h.log().clear();
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitApp);
    EXPECT_EQ(AppLaunchStepStatistic::Steps().size(), steps);
    EXPECT_EQ(f.events.size(), events);
    EXPECT_FALSE(f.h.log().contains("当前游戏启动总耗时"));
    EXPECT_EQ(AppLaunchStepStatistic::Steps().back().first, AppLaunchStepType::End);
}

// Builds the page by hand with just the two parts these tests read, a bar image and a tip text,
// both children of the page object. The harness is the first member, so the world is there before
// the constructor body creates objects in it.
struct PageFixture {
    engine::Harness h;
    AppLaunchPage *page = nullptr;
    engine::Image *bar = nullptr;
    PageFixture() {
        auto *go = engine::world().createUiObject("AppLaunchPage");
        page = go->addComponent<AppLaunchPage>();
        bar = engine::world().createUiObject("Bar", &go->transform())->addComponent<engine::Image>();
        bar->setFillAmount(0);
        page->sliderProgress = engine::Ref<engine::Image>(bar);
        tip = engine::world().createUiObject("Tip", &go->transform())->addComponent<engine::Text>();
        page->textTip = engine::Ref<engine::Text>(tip);
    }
    // Declared after the constructor that sets it, which is fine: member initialisers run before
    // the constructor body, so the null does not overwrite the assignment.
    engine::Text *tip = nullptr;
    // Plays the part of a launch step reaching the page: the target is set first, then the change
    // call is made with the same value.
    void progress(float p) {
        page->SetProgress(p);
        page->OnProgressChanged(p);
    }
};

TEST(AppLaunchPage, GivesEveryTipOnceThenRepeatsTheLast) {
    PageFixture f;
    Nerith::Framework::LocalizationHelper::Init();
    // Three tips match the three taken in each run below, so the set comparison covers the
    // complete list.
    Nerith::Framework::AppLaunchConfig::Instance()->LoadTips = {"a", "b", "c"};
    // Opening the page again must make the tips available afresh. With one run only, a page that
    // never refilled them would pass.
    for (int run = 0; run < 5; ++run) {
        f.page->OnOpenBefore();
        // Opening shows the first tip; a key without text shows as itself.
        std::string first = f.tip->text, second = f.page->GetRandomTipIdt(), third = f.page->GetRandomTipIdt();
        // The order is random, so a set is compared. It has three entries only if no tip came
        // twice.
        EXPECT_EQ((std::set<std::string>{first, second, third}), (std::set<std::string>{"a", "b", "c"}));
        EXPECT_EQ(f.page->GetRandomTipIdt(), third);
        EXPECT_EQ(f.page->GetRandomTipIdt(), third);
    }
}

TEST(AppLaunchPage, MovesTheBarOverFiveSecondsAndTheLastStepOverAFractionOfOne) {
    PageFixture f;
    f.progress(0.2f);
    // The move to 0.2 takes five seconds: at 4.5 the bar is still short of it, and 4.5 + 0.6 = 5.1
    // is past the end.
    f.h.stepFor(4.5);
    EXPECT_LT(f.page->LerpProgress(), 0.2f);
    EXPECT_GT(f.page->LerpProgress(), 0.0f);
    f.h.stepFor(0.6);
    EXPECT_FLOAT_EQ(f.page->LerpProgress(), 0.2f);
    EXPECT_FLOAT_EQ(f.bar->fillAmount(), 0.2f);

    f.progress(0.6f);
    // One second of a five-second move leaves the bar between 0.2 and 0.6, so reading 0.6 right
    // after the next change can only come from the snap.
    f.h.stepFor(1);
    // A new step snaps the running animation to its end first.
    f.progress(1.0f);
    EXPECT_FLOAT_EQ(f.page->LerpProgress(), 0.6f);
    EXPECT_FALSE(f.page->IsLerpProgressComplete());
    // Together with the next wait this brackets the last move: unfinished after 0.5 seconds,
    // finished after 0.65.
    f.h.stepFor(0.5);
    EXPECT_FALSE(f.page->IsLerpProgressComplete());
    f.h.stepFor(0.15);
    EXPECT_TRUE(f.page->IsLerpProgressComplete());
}

TEST(AppLaunchPage, StopsTheBackKey) {
    PageFixture f;
    EXPECT_FALSE(f.page->OnMobileNativeBackEvent());
}

} // namespace
