// The launch on the sample content: milestones, steps and the bar, the login pop-up, the bounded waits,
// the end state, and a second run that finds the first run's save.
#include "engine/crypto/Crypto.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/config/RowSupport.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/hud/HudNeighbours.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/SdkConfig.h"
#include "game/platform/settings/AccountSelectPage.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/platform/CloudFakes.h"
#include "tests/game/publisher/support/GameOnService.h"
#include "tests/game/publisher/support/LoopbackService.h"

#include "engine/core/App.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/StandIns.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {

using namespace NxGame::GameApp;
using AppLogic::CloudSaveManager;
using Nerith::LightWeightUI::UIPageId;

// Runs a launch from the boot scene and gives the tests a view of it: the boot state, the
// milestones, and the page's progress at each step. A test may call script() to answer the
// platform calls itself. Statics such as the step recorder and the SDK handler outlive this
// object, so whatever it registers there is taken back in the destructor.
struct Boot {
    engine::Harness h;
    std::vector<std::pair<AppLaunchStepType, float>> progressAtStep; // the page's target before the step shows
    int listener = 0;

    explicit Boot(engine::HarnessConfig cfg = {}) : h(cfg) {
        // The loader is set before a test steps its first frame, so the launch happens entirely
        // within frames the test controls.
        h.engine().setFirstSceneLoader(&BuildBootScene);
        listener = AppLaunchStepStatistic::AddOnStepChanged([this](const AppLoadingAnalysisEvent &e) {
            // Early steps come before the app, its UI manager or the page exists, so each is
            // checked in turn. A step without a page is recorded as -1, which cannot be mistaken
            // for a real progress of 0.
            auto *app = App::Instance();
            auto *ui = app ? app->UIManager() : nullptr;
            auto *page = ui ? dynamic_cast<AppLaunchPage *>(ui->GetPage(UIPageId::AppLaunchPage)) : nullptr;
            progressAtStep.emplace_back(e.Step, page ? page->Progress() : -1.f);
        });
    }
    void forget() { AppLaunchStepStatistic::RemoveOnStepChanged(listener); }

    // Null until the state machine has been created, so callers can poll it from the first frame
    // on.
    GameBootState *boot() {
        auto *f = GameStateMachine::Fsm();
        return f ? dynamic_cast<GameBootState *>(f->state(GameStateId::Boot)) : nullptr;
    }
    // True also for a launch that ended in an error. A test that needs a good launch must check
    // that LaunchError is empty as well.
    bool launched() { return boot() && boot()->IsLaunchFinished(); }
    // Gives up after the given number of frames and returns false, so the result has to be
    // asserted: a launch that hangs then fails the test.
    bool runUntil(const std::function<bool()> &pred, int frames = 3000) { return h.stepUntil(pred, frames); }
    // Picks the launch milestones out of all analytics events, in the order reported. The number
    // is read from the first parameter, and a value that is not a number throws, which fails the
    // test.
    std::vector<int> milestones() {
        std::vector<int> ids;
        for (auto &e : AppLogic::AnalyticsManager::Events())
            if (e.Name == "game_init")
                ids.push_back(std::stoi(e.Params.at(0).second));
        return ids;
    }
    CloudSaveManager *cloud() { return App::Instance() ? App::Instance()->CloudSaveManager() : nullptr; }
    // From the SDK step on, the scripted handler answers in place of the editor one, and pop-ups are kept.
    hh::testsupport::ScriptedApp app;
    hh::testsupport::Ports ports;
    bool scripted = false;
    // The handler is replaced only after the SDK has come up, and before the login is answered. A
    // failed ASSERT leaves just this function, not the test; scripted then stays false and the
    // destructor leaves the handler and ports alone.
    void script() {
        ASSERT_TRUE(runUntil([] { return AppLogic::SdkAppManager::IsSdkInit(); }));
        AppLogic::SdkAppManager::Init(&app);
        AppLogic::SetPlatformPorts(&ports);
        scripted = true;
    }
    // The listener captures this, and the handler and ports are members of this object. All three
    // are unregistered here, before the members are destroyed, so that no static is left pointing
    // at them.
    ~Boot() {
        forget();
        if (scripted) {
            AppLogic::SetPlatformPorts(nullptr);
            AppLogic::SdkAppManager::Init(nullptr);
        }
    }
};

TEST(Boot, LaunchesIntoTheSimWithTheMainPageAndTopBar) {
    Boot b;
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    EXPECT_EQ(b.boot()->LaunchError(), "");
    // Number 10 is absent because no cloud save is downloaded in this launch. The test with a
    // changed user id expects it between 9 and 11.
    EXPECT_EQ(b.milestones(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));

    std::vector<AppLaunchStepType> steps;
    for (auto &[s, t] : AppLaunchStepStatistic::Steps())
        steps.push_back(s);
    using S = AppLaunchStepType;
    EXPECT_EQ(steps,
              (std::vector<S>{S::Start, S::StartLoadGameMainScene, S::StartLoadAppLaunchAsset, S::InitAppLaunchUi,
                              S::LoadGameCoreAssetPackage, S::SDKInit, S::GuestLogin, S::InitApp, S::OpenSimLevel,
                              S::InitSimLevel_EntryLevelPost, S::StartCloseAppLaunchUi, S::CloseAppLaunchUi, S::End}));
    // The page shows the first move only from the core-asset step on.
    std::map<S, float> before;
    // emplace keeps the first value for a step, so a step reported twice would still show the
    // progress seen on its first report.
    for (auto &[s, p] : b.progressAtStep)
        before.emplace(s, p);
    EXPECT_FLOAT_EQ(before[S::LoadGameCoreAssetPackage], 0);
    // The recorded value is the one from before the step reached the page. SDKInit therefore shows
    // the 0.2 of the core-asset step, not its own 0.3.
    EXPECT_FLOAT_EQ(before[S::SDKInit], 0.2f);

    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimState));
    auto *ui = App::Instance()->UIManager();
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::MainPage));
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::TopInfoPage));
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::AppLaunchPage));
    EXPECT_TRUE(UIStateMachine::IsInMainPage());
    EXPECT_TRUE(App::Instance()->InitCompleted);
    EXPECT_EQ(engine::world().find("AppLaunchRoot"), nullptr);
    EXPECT_FALSE(engine::app::runInBackground);
    // The product-analytics stand-in keeps the milestones as JSON lines in the player's folder.
    std::ifstream lines(b.h.persistentDataPath() / "analytics" / "product_analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"game_init\""), std::string::npos);
    // The raw bytes of the file are searched, so the Chinese text has to be written as it is and
    // not as escape sequences.
    EXPECT_NE(all.find("进入游戏关闭loading界面"), std::string::npos);
    // Inserted later, the UI state machine's tick runs first.
    auto after = b.h.engine().stepNames(engine::Anchor::AfterUpdate);
    auto uiTick = std::find(after.begin(), after.end(), "UIStateMachine.Update");
    auto game = std::find(after.begin(), after.end(), "GameStateMachine.Update");
    // Both names must be found before their positions are compared: two searches that failed would
    // both return the end and say nothing about the order.
    ASSERT_NE(uiTick, after.end());
    ASSERT_NE(game, after.end());
    EXPECT_LT(uiTick, game);
}

TEST(Boot, ReportsTheFrameRateTenSecondsAfterTheLaunchPageClosed) {
    Boot b;
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    // Reads the file again on every call, so that each check sees the lines written up to that
    // moment.
    auto fpsLines = [&] {
        std::vector<std::string> out;
        std::ifstream in(b.h.persistentDataPath() / "analytics" / "product_analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("\"first_loading_fps\"") != std::string::npos)
                out.push_back(line);
        return out;
    };
    // Nothing may be reported after 9 seconds. The next wait brings the total to 10.5, just past
    // the ten-second mark, and there must be exactly one line.
    b.h.stepFor(9);
    EXPECT_TRUE(fpsLines().empty());
    b.h.stepFor(1.5);
    ASSERT_EQ(fpsLines().size(), 1u);
    EXPECT_NE(fpsLines()[0].find("\"value\":\"60\""), std::string::npos) << fpsLines()[0];
}

TEST(Boot, TheGameStateMarksLevelSwitchesAndIgnoresTheActiveState) {
    Boot b;
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    std::vector<std::string> calls;
    // Set before the first GoTo, so the count below also covers the request for the state that is
    // already active.
    App::CallObserver() = [&](std::string_view c) { calls.emplace_back(c); };
    // The launch has logged its own state switches, which would otherwise match the check that
    // nothing was logged.
    b.h.log().clear();
    GameStateMachine::GoTo(GameStateId::SimState);
    EXPECT_FALSE(b.h.log().contains("游戏状态切换"));
    GameStateMachine::GoTo(GameStateId::SimLevelSwitchState);
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimLevelSwitchState));
    EXPECT_TRUE(b.h.log().contains(
        "<color=#FF0000>游戏状态切换：</color>SimState -> <color=#00FF00>SimLevelSwitchState</color>"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GameManager()->StopUpgrade()"), 1);
    GameStateMachine::GoTo(GameStateId::SimState);
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimState));
    // The observer is static and captures the local calls list, so it has to be cleared before the
    // test returns.
    App::CallObserver() = {};
}

TEST(Boot, ClosesTheLaunchPageOnlyOnceTheBarIsFull) {
    Boot b;
    // A negative start value means the page has not been seen closing. If that never happened, the
    // final comparison with 1.0 would fail as well.
    float barAtClose = -1;
    ASSERT_TRUE(b.runUntil(
        [&] { return App::Instance() && App::Instance()->UIManager()->IsPageOpen(UIPageId::AppLaunchPage); }));
    auto *page = dynamic_cast<AppLaunchPage *>(App::Instance()->UIManager()->GetPage(UIPageId::AppLaunchPage));
    ASSERT_NE(page, nullptr);
    // The condition is evaluated as frames go by, so it doubles as a probe. It stores the bar's
    // value on the first frame that finds the page closed, and the test for a negative value stops
    // later frames from overwriting it.
    ASSERT_TRUE(b.runUntil([&] {
        if (!App::Instance()->UIManager()->IsPageOpen(UIPageId::AppLaunchPage) && barAtClose < 0)
            barAtClose = page->LerpProgress();
        return b.launched();
    }));
    EXPECT_GE(barAtClose, 1.0f);
}

TEST(Boot, AChangedUserIdDownloadsTheCloudSaveBeforeInitialisation) {
    Boot b;
    // Gives the player a known id from an earlier session. The login below answers with another
    // one, and this difference is what makes the launch ask for the cloud save.
    engine::prefs::setString("settings_UserId", "user-before");
    b.script();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"dev", "user-after", "", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.downloadOk); }));
    EXPECT_EQ(b.app.downloadUserId, "user-after");
    // With the download unanswered the launch must wait; going on would initialise the game from
    // the local save before the account's copy is known.
    EXPECT_FALSE(b.launched());
    // An empty answer is not an error: the launch carries on with the local save.
    hh::testsupport::ScriptedApp::answer(b.app.downloadOk, AppLogic::CloudSaveDataResp{}); // no copy
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    // All thirteen milestones appear here, including the 10 that a launch without a download
    // leaves out.
    EXPECT_EQ(b.milestones(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(engine::prefs::getString("settings_UserId"), "user-after");
}

TEST(Boot, LoginFailureShowsThePopupWhoseConfirmRetriesWithTheSameHandlers) {
    Boot b;
    b.script();
    // Four failures are needed to bring up the pop-up: the first try and three automatic repeats.
    // The size check after the loop shows that the earlier failures raised no pop-up of their own.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginFail); }));
        hh::testsupport::ScriptedApp::answer(b.app.loginFail, AppLogic::ErrorResp{"E7", "offline"});
    }
    EXPECT_EQ(b.app.count("guest"), 4); // the first try and three more
    EXPECT_TRUE(b.h.log().contains(engine::LogLevel::Warning, "GameBootState, Login失败: E7 - offline"));
    ASSERT_EQ(b.ports.pops.size(), 1u);
    EXPECT_EQ(b.ports.pops[0].Desc, Nerith::Framework::UiUtility::GetText("SDK_Login_Failed"));
    // The code and the message are joined without a separator: "E7" and "offline" become
    // "E7offline".
    EXPECT_EQ(b.ports.pops[0].ErrDesc, "E7offline");
    // With the pop-up open the launch neither finishes nor tries again by itself; the guest count
    // below goes to 5 only through the confirm callback.
    b.h.stepFor(5, 1);
    EXPECT_FALSE(b.launched());

    b.ports.pops[0].onConfirmCallback();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    EXPECT_EQ(b.app.count("guest"), 5);
    // The user id is empty, and none was stored before. Nothing has changed for the launch, so it
    // skips the cloud download, as the count of 0 below confirms.
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"dev", "", "", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    // Every failed attempt was reported, with the service's code and message.
    int reports = 0;
    // The lookup uses a default, so an event that carries no error code is passed over and does
    // not throw.
    for (auto &[name, props] : engine::sdk::standins().product.tracked)
        if (name == "GuessLoginFailure" && props.value("errCode", "") == "E7")
            ++reports;
    EXPECT_EQ(reports, 4); // the four failed attempts before the pop-up
    EXPECT_EQ(b.boot()->LaunchError(), "");
    EXPECT_EQ(b.app.count("download"), 0) << "a fresh install with no account id has nothing to fetch";
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimState));
}

TEST(Boot, CancelOnTheLoginPopupQuits) {
    Boot b;
    b.script();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginFail); }));
        hh::testsupport::ScriptedApp::answer(b.app.loginFail, AppLogic::ErrorResp{"E1", "no"});
    }
    ASSERT_EQ(b.ports.pops.size(), 1u);
    b.ports.pops[0].onCancelCallback();
    // The exit request goes to the scripted handler, where it is counted, so the test program
    // itself keeps running.
    EXPECT_EQ(b.app.count("exit"), 1);
}

TEST(Boot, TheLaunchGoesOnOnceTheBindingQueryEndsWithTheBindStillOut) {
    Boot b;
    // Stored before the login starts, this setting sends the launch through the outside provider:
    // the recorded call is "google", not "guest".
    engine::prefs::setInt("settings_CurrentLoginThirdType", 1);
    b.script();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    EXPECT_EQ(b.app.calls.back(), "google");
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"dev", "", "g", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.queryOk); }));
    // Ten more frames show that the launch really is held by the binding query and was not simply
    // about to finish.
    b.h.step(10);
    EXPECT_FALSE(b.launched());
    // An empty binding list means the account is not bound yet, so a bind is requested straight
    // away for device "dev" and provider id "g".
    hh::testsupport::ScriptedApp::answer(b.app.queryOk, AppLogic::LoginBindQueryResp{});
    EXPECT_EQ(b.app.calls.back(), "bindOn dev g 1");
    // Only the query holds the launch up. The bind is never answered in this test, and the launch
    // must still complete.
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    EXPECT_EQ(b.boot()->LaunchError(), "");
    EXPECT_TRUE(bool(b.app.bindOk)) << "the bind is still out";
}

TEST(Boot, TakingTheCloudCopyOfAnAccountBoundElsewhereWritesItAndStartUpLoadsIt) {
    using Nerith::Framework::RecordHelper::RecordManager;
    Boot b;
    engine::prefs::setInt("settings_CurrentLoginThirdType", 1);
    b.script();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"this-device", "guest-acc", "g", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.queryOk); }));
    AppLogic::LoginBindQueryResp q;
    // The provider id "g" is already bound, but on another device and to another account. That is
    // the conflict which leads to the download and the player's choice.
    q.BindList = {{"other-device", "g", "bound-acc", 1}};
    hh::testsupport::ScriptedApp::answer(b.app.queryOk, q);
    EXPECT_EQ(b.app.calls.back(), "bindOn this-device g 1");
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.downloadOk); }));
    // The copy asked for belongs to the bound account, not to the "guest-acc" id the login
    // returned.
    EXPECT_EQ(b.app.downloadUserId, "bound-acc");
    EXPECT_EQ(b.app.downloadType, 2);

    // Starts from the current record, so the copy is complete and loadable. The id 777 is a marker
    // that shows later whose data was loaded.
    auto cloud = RecordManager::GetCurrentGameRecord();
    cloud.recordId = 777;
    cloud.AccountSystemRecord.FirstLoginTime = 1767220000; // an account's copy, not an empty record
    const auto bytes = Nerith::Framework::RecordHelper::SerializeGameRecord(cloud);
    AppLogic::CloudSaveDataResp r;
    // The service sends the save as base64 text. The serialised bytes are kept aside so that the
    // file on disk can be compared with them.
    r.GameData = engine::crypto::base64Encode(
        std::span<const std::byte>(reinterpret_cast<const std::byte *>(bytes.data()), bytes.size()));
    r.Version = "1767220000";
    hh::testsupport::ScriptedApp::answer(b.app.downloadOk, r);
    b.h.step();
    auto *page =
        dynamic_cast<AppLogic::AccountSelectPage *>(App::Instance()->UIManager()->GetPage(UIPageId::AccountSelectPage));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(App::Instance()->UIManager()->IsPageOpen(UIPageId::AccountSelectPage));
    EXPECT_EQ(page->_txtUid()->text, "UserId:"); // the stored id stays until the choice
    // Pressing this button takes the cloud copy. Until then neither the stored id nor the local
    // save may change.
    page->_cloudSaveBtn()->onClick.invoke();
    ASSERT_TRUE(b.runUntil([&] { return !b.cloud()->IsDownloadingCloudSave; }));
    {
        // Compared at this point because later saves, beginning with the level entry, replace the
        // file. The bytes must match exactly: the copy is written as it was downloaded, not
        // serialised anew.
        std::ifstream in(RecordManager::SavePath() / "SaveData.sav", std::ios::binary);
        std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, bytes);
    }
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    EXPECT_EQ(b.boot()->LaunchError(), "");
    // The cloud copy was loaded: its id goes on counting from 777 as the level entry saves.
    EXPECT_GE(RecordManager::CurrentRecord()->recordId, 777);
    // The stored id and version now belong to the chosen copy, so they must have been replaced
    // together with the save.
    EXPECT_EQ(engine::prefs::getString("settings_UserId"), "bound-acc");
    EXPECT_EQ(engine::prefs::getString("settings_CloudSaveVersion"), "1767220000");
}

TEST(Boot, AWaitPastItsBoundStopsTheLaunchWithAMessageOnThePage) {
    Boot b;
    // An outside-provider login whose binding query never ends.
    engine::prefs::setInt("settings_CurrentLoginThirdType", 1);
    b.script();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"dev", "", "g", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return b.cloud() && b.cloud()->IsGameBoostLoginSuccess; }));
    EXPECT_FALSE(b.launched());
    // Steps of 5 seconds let 100 frames cover up to 500 seconds of game time, enough to pass the
    // bound without thousands of frames.
    ASSERT_TRUE(b.h.stepUntil([&] { return b.launched(); }, 100, 5.0));
    // Here launched() has become true through a failure, and only the error text tells it apart
    // from a good launch.
    EXPECT_NE(b.boot()->LaunchError(), "");
    EXPECT_TRUE(b.h.log().contains(engine::LogLevel::Error, "GameBootState, 启动失败"));
    auto *page = b.boot()->LaunchPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->textTip);
    EXPECT_NE(page->textTip->text.find("启动失败"), std::string::npos);
    EXPECT_TRUE(App::Instance()->UIManager()->IsPageOpen(UIPageId::AppLaunchPage));
    // A failed launch stays in the boot state with its page open, so that the player can read the
    // message.
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::Boot));
}

TEST(Boot, TheWaitBoundStandsStillWhileALaunchPageWaitsForThePlayer) {
    Boot b;
    engine::prefs::setInt("settings_CurrentLoginThirdType", 1); // a binding query that never ends
    b.script();
    ASSERT_TRUE(b.runUntil([&] { return bool(b.app.loginOk); }));
    hh::testsupport::ScriptedApp::answer(b.app.loginOk, AppLogic::LoginResp{"dev", "", "g", "t", 0});
    ASSERT_TRUE(b.runUntil([&] { return b.cloud() && b.cloud()->IsGameBoostLoginSuccess; }));
    auto *ui = App::Instance()->UIManager();
    EXPECT_FALSE(GameBootState::IsWaitingForPlayer());
    // A dialog of the launch (the sample content's only other page stands in for one).
    ui->OpenPage(UIPageId::TopInfoPage, false, false);
    b.h.step();
    EXPECT_TRUE(GameBootState::IsWaitingForPlayer());
    // 600 seconds would be far beyond the bound if the time were counted. That the launch is still
    // waiting shows that the open page stops the clock.
    b.h.stepFor(600, 5);
    EXPECT_FALSE(b.launched());

    ui->ClosePage(UIPageId::TopInfoPage, false);
    b.h.step();
    EXPECT_FALSE(GameBootState::IsWaitingForPlayer());
    // After the page closes, 290 seconds must not be enough, and up to 10 further steps of 5
    // seconds must be. The full bound thus runs anew from the closing and lies between 290 and 340
    // seconds.
    b.h.stepFor(290, 5);
    EXPECT_FALSE(b.launched()); // the bound starts again once the page is gone
    ASSERT_TRUE(b.h.stepUntil([&] { return b.launched(); }, 10, 5.0));
    // The error names the wait that ran out, which tells a stuck binding query from any other wait
    // of the launch.
    EXPECT_NE(b.boot()->LaunchError().find("QueryBind"), std::string::npos);
}

TEST(Boot, ASecondRunFindsTheSaveTheFirstWroteOnQuit) {
    auto folder = std::filesystem::temp_directory_path() / ("hh-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::HarnessConfig cfg;
    cfg.persistentDataPath = folder;
    std::int32_t firstId = 0;
    {
        // Each run has its own block: the first game must be torn down completely before the
        // second starts on the same folder.
        Boot b(cfg);
        ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
        b.h.quit();
        b.h.step();
        // The id is read and the run ended only after the quit save is on disk, since that save is
        // what the second run has to find.
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
        firstId = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord()->recordId;
    }
    {
        Boot b(cfg);
        ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
        auto record = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord();
        ASSERT_NE(record, nullptr);
        // The level entry of the second run saves, numbered on from the first run's quit save, and the
        // first sim frame saves the contract stores right after it.
        EXPECT_EQ(record->transactionName,
                  Nerith::Framework::RecordHelper::ETransactionName::UpdateBuildingContractCache);
        // Two saves follow the one from the quit: the level entry and the contract stores. If the
        // first run ended on id 5, this expects 7.
        EXPECT_EQ(record->recordId, firstId + 2);
    }
    std::filesystem::remove_all(folder);
}


TEST(Boot, OnTheLoopbackServiceTheFirstLaunchDownloadsTheAccountsCopyAndTheSecondDoesNot) {
    hh::testsupport::LoopbackService service; // outlives both runs, as the account's service does
    auto folder = std::filesystem::temp_directory_path() / ("hh-boot-svc-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::HarnessConfig cfg;
    cfg.persistentDataPath = folder;
    auto launch = [&](Boot &b) {
        // The game is pointed at the local service before the first frame, so that every request
        // of the launch goes there.
        hh::testsupport::PointGameAt(service);
        // The service answers in real time: frames go on while it works, each a real moment apart.
        for (int i = 0; i < 20000 && !b.launched(); ++i) {
            b.h.step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(b.launched());
        EXPECT_EQ(b.boot()->LaunchError(), "");
        // Makes sure that the real handler is in use and not the editor or scripted one; otherwise
        // the request counts below would prove nothing.
        EXPECT_STREQ(AppLogic::SdkAppManager::Handler()->HandlerName(), "SdkAppGooglePlayHandler");
    };
    std::string account;
    {
        Boot b(cfg);
        // A new account holds no copy: the service answers with empty data.
        service.pushFault({hh::testsupport::ServiceFault::Reply, 0, R"({"data":"","ver":"","last_time":0})",
                           "/api/v2.Third/getFile"});
        launch(b);
        // A new account: its copy was asked for, there was none, and the local save stays with the new id.
        EXPECT_EQ(service.count("/api/v2.Third/getFile"), 1);
        auto milestones = b.milestones();
        // Milestone 10 marks the download. It must appear in this run although the service had no
        // copy to give, and be absent from the next.
        EXPECT_NE(std::find(milestones.begin(), milestones.end(), 10), milestones.end());
        account = engine::prefs::getString("settings_UserId");
        EXPECT_FALSE(account.empty());
        EXPECT_FALSE(b.cloud()->IsUserIdChanged());
        EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimState));
        // The quit save has to be on disk before the block ends, because the second run starts
        // from this folder.
        b.h.quit();
        b.h.step();
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
    }
    {
        Boot b(cfg);
        launch(b);
        // The service counts across both runs, so a total still at 1 means that the second launch
        // asked for no file.
        EXPECT_EQ(service.count("/api/v2.Third/getFile"), 1) << "the same account: no second download";
        auto milestones = b.milestones();
        EXPECT_EQ(std::find(milestones.begin(), milestones.end(), 10), milestones.end());
        EXPECT_EQ(engine::prefs::getString("settings_UserId"), account);
        // One token request for each launch gives 2: the second run logs in again even though it
        // downloads nothing.
        EXPECT_EQ(service.count("/api/v2.index/token"), 2);
    }
    std::filesystem::remove_all(folder);
}
} // namespace

namespace {

TEST(Boot, StoreProductsFollowTheBuildTargetOfTheSettings) {
    Boot b;
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    EXPECT_EQ(cfg::Hearthold::CurrentSdkTarget(), cfg::Hearthold::SdkTarget::Android_GooglePlay);
}

} // namespace

TEST(Boot, TheHudReadsTheRunningSimAndTenants) {
    Boot b;
    ASSERT_TRUE(b.runUntil([&] { return b.launched(); }));
    // Lets the sim run for a while, so the answers are compared on a game in progress. No frame
    // passes between the two sides of a comparison, so they must agree exactly.
    b.h.step(30);
    auto &hud = AppLogic::UI::HudQueries::Current();
    auto *sim = App::Instance()->SimManager();
    EXPECT_EQ(hud.SimTimeHour(), sim->SimTimeHour());
    EXPECT_EQ(hud.SimTimeMinute(), sim->SimTimeMinute());
    EXPECT_EQ(hud.TargetLevelId(), sim->TargetLevelId());
    EXPECT_EQ(hud.GetCurrentRealTimeCd(), sim->GetCurrentRealTimeCd());

    // The tenants' red-dot event reaches the main page's tenant dot through the live answers.
    engine::GameObject *dot = nullptr;
    // The search takes in inactive objects as well, because the dot is expected to be switched off
    // at this point.
    engine::world().forEachObject([&](engine::GameObject &g) {
        if (g.name == "@_tenantRedPoint") dot = &g;
    }, true);
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->activeSelf());
    // No frame is stepped after this call, so the event has to reach the dot within the call
    // itself.
    App::Instance()->TenantManager()->SetHasAnyWatchStoryCanWatch(true);
    EXPECT_TRUE(hud.TenantHasAnyWatchStoryCanWatch());
    EXPECT_TRUE(dot->activeSelf());
}
