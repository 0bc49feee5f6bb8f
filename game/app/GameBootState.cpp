/*
 * Runs the launch as one coroutine. onEnter collects the boot scene's objects, ties the loading
 * bar to the step statistic and starts AsyncAppLaunch, which wraps RunLaunch and turns whatever it
 * throws into error_. RunLaunch goes through scene, asset packages, SDKs, login, save and App in a
 * fixed order, because later steps use what earlier ones set up. Its polled waits go through
 * WaitBounded, which throws on a timeout. The login callbacks run beside the coroutine and reach
 * it through a flag on the cloud save manager, which the login wait polls.
 */
#include "game/app/GameBootState.h"

#include "game/app/App.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/app/shell/AppLaunchPage.h"
#include "game/config/RowSupport.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/SdkAdManager.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <memory>
#include <stdexcept>

namespace NxGame::GameApp {

using AppLogic::AnalyticsManager;
using AppLogic::CloudSaveManager;
using Nerith::LightWeightUI::UIPageId;
using AppLogic::UI::MainPage;
using AppLogic::UI::TopInfoPage;

namespace {

double realtime() {
    return engine::time().realtimeSinceStartup();
}

// The walk is not cut short at a match, so the test on found keeps the first object of that name.
// Null when there is none.
engine::GameObject *findByName(const std::string &name) {
    engine::GameObject *found = nullptr;
    engine::world().forEachObject(
        [&](engine::GameObject &g) {
            if (!found && g.name == name)
                found = &g;
        },
        true);
    return found;
}

// Null while no App exists, which is the case until the game scene has loaded.
CloudSaveManager *cloud() {
    auto *app = App::Instance();
    return app ? app->CloudSaveManager() : nullptr;
}

// Runs a routine to its end and keeps what ended it, so the launch can stop on a failure.
engine::Routine guarded(engine::Routine inner, std::shared_ptr<std::string> failure) {
    // The app runs this routine and the launch only polls its handle, so an exception has to be
    // carried over as text. The string is shared because the routine may still be running after
    // the launch has given up waiting for it.
    try {
        co_await std::move(inner);
    } catch (const std::exception &e) {
        *failure = e.what();
    } catch (...) {
        *failure = "unknown exception";
    }
}

} // namespace

GameBootState::~GameBootState() {
    // The listener captures this, so it has to go before the state does. Zero means none was
    // added.
    if (stepListener_)
        AppLaunchStepStatistic::RemoveOnStepChanged(stepListener_);
}

void GameBootState::onEnter() {
    engine::app::runInBackground = false;
    // RunLaunch loads the game scene in Single mode, which replaces the boot scene; the launch
    // picture has to survive that to cover the change.
    if (auto *root = findByName("AppLaunchRoot")) {
        _appLaunchRoot = engine::Ref<engine::GameObject>(root);
        engine::world().dontDestroyOnLoad(root);
    }
    if (auto *ui = findByName("启动UI"))
        _entrySceneUI = engine::Ref<engine::GameObject>(ui);
    if (auto *bg = findByName("启动UI背景"))
        _entrySceneUIBg = engine::Ref<engine::Image>(bg->getComponent<engine::Image>());
    // Added before Start, so that step changes from there on reach the bar. The test keeps a
    // second entry from adding a second listener.
    if (!stepListener_)
        stepListener_ =
            AppLaunchStepStatistic::AddOnStepChanged([this](const AppLoadingAnalysisEvent &) { UpdateProgress(); });
    AppLaunchStepStatistic::Start();
    Nerith::Framework::PerformanceManager::Init();
    engine::app::backgroundLoadingPriority = engine::ThreadPriority::High;
    // The member owns the coroutine, which uses this all the way through; it therefore goes with
    // the state and not with the end of onEnter.
    launch_ = AsyncAppLaunch();
}

// RunLaunch itself asks for the change that leads here, and still has steps to run after asking.
// Only the launch root and the loading priority are given up; launch_ and the page reference must
// stay untouched.
void GameBootState::onExit() {
    engine::app::backgroundLoadingPriority = engine::ThreadPriority::BelowNormal;
    AppLaunchStepStatistic::End();
    if (auto *root = _appLaunchRoot.get())
        engine::world().destroy(root);
}

void GameBootState::OnLogInSuccess() {
    // This flag is what RunLaunch's login wait polls.
    if (auto *c = cloud())
        c->IsGameBoostLoginSuccess = true;
}

// A failed login does not end the launch: the player chooses between another try and leaving the
// game, while RunLaunch goes on waiting for the success flag.
void GameBootState::OnLoginFailure(const AppLogic::ErrorResp &error) {
    std::string text = error.errCode + " - " + error.errMsg;
    engine::logWarning("GameBootState, Login失败: " + text);
    auto *c = cloud();
    if (!c)
        return;
    c->ShowFailurePopup(
        "SDK_Login_Failed",
        [this] {
            // The pop-up's answer comes later, so the manager is looked up again instead of being
            // captured. The same two handlers are passed on, so another failure shows the pop-up
            // again.
            if (auto *again = cloud())
                again->Login([this] { OnLogInSuccess(); }, [this](const AppLogic::ErrorResp &e) { OnLoginFailure(e); });
        },
        [] { AppLogic::SdkAppManager::ExitGame(); }, error.errCode + error.errMsg, "", "");
}

void GameBootState::UpdateProgress() {
    auto *page = _refAppLaunchPage.get();
    // Normal early on: the first step is set before the launch page has been created.
    if (!page)
        return;
    const auto &info = AppLaunchStepStatistic::CurrentProgressInfo();
    page->SetProgress(info.Progress);
    if (auto *tip = page->textTip.get()) {
        // A step without a text id gets one of the page's random texts, any other its localized
        // text.
        if (info.Idt.empty())
            page->SetRandomText();
        else
            tip->text = Nerith::Framework::UiUtility::GetText(info.Idt);
    }
    page->OnProgressChanged(info.Progress);
}

bool GameBootState::IsWaitingForPlayer() {
    auto *app = App::Instance();
    auto *ui = app ? app->UIManager() : nullptr;
    // Before the game scene brings the App there is no page to answer, so the bound runs on.
    if (!ui)
        return false;
    // Looks at each layer, since a dialog may lie on another one than the launch page. With the
    // launch page alone the answer is false; one message dialog beside it makes it true.
    for (auto *layer : ui->Layers())
        if (layer->pageStack)
            for (auto *page : *layer->pageStack)
                if (page->ID != UIPageId::AppLaunchPage)
                    return true;
    return false;
}

// The deadline is moved, not paused: each poll with something to answer sets it to 300 seconds
// from now. A wait begun at second 10 would end at 310; if a dialog is open until second 200, it
// ends at about 500.
engine::Task<void> GameBootState::waitBounded(std::function<bool()> pred, std::string what, bool playersStep) {
    double deadline = realtime() + kWaitBoundSeconds;
    auto doneOrTimedOut = [&] {
        if (pred())
            return true;
        // The player may take as long as they like to read and answer.
        if (playersStep || IsWaitingForPlayer())
            deadline = realtime() + kWaitBoundSeconds;
        return realtime() > deadline;
    };
    co_await engine::loop::waitUntil(doneOrTimedOut);
    // The wait above ends for either reason, so the predicate decides which one it was. It is
    // called many times and must have no side effects.
    if (!pred())
        throw std::runtime_error("等待超时: " + what);
}

// Nothing thrown by the launch leaves this function. finished_ is set on both outcomes, so callers
// tell them apart by LaunchError.
engine::Task<void> GameBootState::AsyncAppLaunch() {
    try {
        co_await RunLaunch();
    } catch (const std::exception &e) {
        error_ = e.what();
    } catch (...) {
        error_ = "unknown exception";
    }
    finished_ = true;
    if (error_.empty())
        co_return;
    engine::logError("GameBootState, 启动失败: " + error_);
    // A failure before step 6 has no launch page to write on and shows in the log alone.
    if (auto *page = _refAppLaunchPage.get())
        if (auto *tip = page->textTip.get())
            tip->text = "启动失败，请重新启动游戏。(" + error_ + ")";
}

// The launch from first frame to main page. Throwing is how a step stops it; the steps after it
// then do not run.
engine::Task<void> GameBootState::RunLaunch() {
    using namespace Nerith::Framework;
    const std::string sdk = kPublisherName;

    // 1
    co_await engine::loop::nextFrame();
    // 2
    GameAssetHelper::Init();
    // Store products pick their id by the build's target, which the build settings name.
    cfg::Hearthold::SetCurrentSdkTarget(static_cast<cfg::Hearthold::SdkTarget>(BuildRuntimeConfig::SdkTarget()));
    cfg::TableManager::Tables();
    LocalizationHelper::Init();
    AppLogic::SdkAnalyticsManager::Init();
    AnalyticsManager::Init();
    // The numbers passed to OnGameInit rise from 1 to 13 along the launch; 10 is sent only when a
    // cloud save is fetched.
    AnalyticsManager::OnGameInit(1, "加载多语言文本");
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::StartLoadGameMainScene);
    // 3
    std::string sceneName = "GameMainScene_" + AppLaunchConfig::Instance()->GameMainName;
    // Only starts the load and keeps its handle; the launch passes a frame and then polls it.
    auto sceneLoad = GameAssetHelper::LoadScenePackage("GameMainScene", LoadSceneMode::Single, sceneName, std::nullopt);
    // 4
    co_await engine::loop::nextFrame();
    AnalyticsManager::OnGameInit(2, "加载GameMain场景");
    AnalyticsManager::OnGameInit(3, "加载数据表");
    // Polling isDone is what puts the time bound on the load. The co_await after it then meets a
    // load that is already done.
    auto sceneLoaded = [&] { return sceneLoad.isDone(); };
    co_await WaitBounded(sceneLoaded, "GameMainScene");
    co_await sceneLoad;
    // The App comes with the game scene, and the steps below work through it.
    if (!App::Instance())
        throw std::runtime_error("the game scene holds no App");
    App *app = App::Instance();
    // 5
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::StartLoadAppLaunchAsset);
    if (!co_await GameAssetHelper::LoadPackage("AppLaunch"))
        throw std::runtime_error("AppLaunch package not loaded");
    AnalyticsManager::OnGameInit(4, "加载启动需要用的核心资产");
    // 6
    AppLaunchPage *page = app->InitAppLaunchUi();
    _refAppLaunchPage = engine::Ref<AppLaunchPage>(page);
    // The background has to be taken over before the boot picture is destroyed just below, because
    // the image belongs to that picture. A missing page does not stop the launch.
    if (page)
        page->SyncBgImage(_entrySceneUIBg.get());
    // Removes the picture only; its root stays until onExit.
    if (auto *ui = _entrySceneUI.get())
        engine::world().destroy(ui);
    // 7
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::LoadGameCoreAssetPackage);
    if (!co_await GameAssetHelper::LoadPackage("GameCoreAsset"))
        throw std::runtime_error("GameCoreAsset package not loaded");
    AnalyticsManager::OnGameInit(5, "打开loading界面");
    co_await engine::loop::nextFrame();
    // 8
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::SDKInit);
    AnalyticsManager::OnGameInit(6, sdk + "SDK开始初始化");
    // Consent is requested here, waited for below and over before step 12 starts the ad SDK.
    AppLogic::SdkAdManager::Init();
    AppLogic::SdkAdManager::RequestGoogleCMP();
    AppLogic::SdkAppManager::Init();
    {
        // The same pattern serves App.Init and the closing of the launch page: the handle tells
        // that the routine has ended, the string whether it failed.
        auto failure = std::make_shared<std::string>();
        auto h = app->startRoutine(guarded(AppLogic::SdkAppManager::InitSuccess(), failure));
        auto ended = [h] { return !h.running(); };   // named: g++ 12 destroys a capturing lambda in co_await twice
        co_await WaitBounded(ended, "SdkAppManager.InitSuccess");
        if (!failure->empty())
            throw std::runtime_error(*failure);
    }
    AnalyticsManager::OnGameInit(7, sdk + "SDK开始初始化成功");
    auto consentOver = [] { return AppLogic::SdkAdManager::IsUMPAndATTOver(); };
    // The last argument marks the step as the player's, so the deadline moves on with each poll
    // and does not expire.
    co_await WaitBounded(consentOver, "IsUMPAndATTOver", true);
    // 9
    AnalyticsManager::OnGameInit(8, "开始游客登录");
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::GuestLogin);
    auto *cs = app->CloudSaveManager();
    cs->Login([this] { OnLogInSuccess(); }, [this](const AppLogic::ErrorResp &e) { OnLoginFailure(e); });
    auto loggedIn = [cs] { return cs->IsGameBoostLoginSuccess; };
    co_await WaitBounded(loggedIn, "Login");
    // An account without a third-party login has no binding to wait for and passes at once; others
    // wait for the query's end.
    auto bindQueried = [cs] { return cs->CurrentLoginThirdType() == AppLogic::LoginThirdType::None || cs->IsQueryBindEnd; };
    co_await WaitBounded(bindQueried, "QueryBind");
    AnalyticsManager::OnGameInit(9, "游客登录成功");
    // 10
    if (cs->IsUserIdChanged()) {
        AnalyticsManager::OnGameInit(10, "获取云存档");
        // The callback only tells the player about a cloud save that was taken. The launch goes by
        // the downloading flag, which keeps the download from overlapping App.Init.
        cs->DownloadCloudSave(
            [](bool isUseCloudSave) {
                if (isUseCloudSave)
                    AppLogic::GameMessageManager::OpenMessageDialogPage("SDK_Cloud_Save_File",
                                                                        "SDK_Desc_Cloud_Successful", "General_Confirm");
            },
            false);
        auto downloaded = [cs] { return !cs->IsDownloadingCloudSave; };
        co_await WaitBounded(downloaded, "DownloadCloudSave");
    }
    // 11
    AnalyticsManager::OnGameInit(11, "获取云存档完毕");
    // Started only once a download is over, so that the two do not run against each other here.
    cs->StartAutoUploadCloudSave();
    {
        auto failure = std::make_shared<std::string>();
        auto h = app->startRoutine(guarded(app->Init(), failure));
        auto ended = [h] { return !h.running(); };   // named: g++ 12 destroys a capturing lambda in co_await twice
        co_await WaitBounded(ended, "App.Init");
        if (!failure->empty())
            throw std::runtime_error(*failure);
    }
    // A save that could not be read, with no backup to stand in: the player is told, and where the file was
    // kept for support, before the new game starts.
    if (auto kept = Nerith::Framework::RecordHelper::RecordManager::UnreadableSaveKeptAt()) {
        using Nerith::Framework::UiUtility::GetText;
        AppLogic::IMessageDialogPage::Info info;
        info.Title = GetText("Save_Unreadable_Title");
        info.Content = GetText("Save_Unreadable_Desc", engine::textfmt::Arg(kept->string()));
        info.ConfirmText = GetText("General_Confirm");
        engine::logWarning("GameBootState: the save could not be read and was kept at " + kept->string());
        AppLogic::GameMessageManager::OpenMessageDialogPage(info);
        // Dialogs lie on a layer under the launch page's: this one is drawn just above it.
        auto *ui = app->UIManager();
        auto *dialog = ui->GetPage(UIPageId::MessageDialogPage);
        auto *launch = ui->GetPage(UIPageId::AppLaunchPage);
        auto *dialogCanvas = dialog ? dialog->gameObject().getComponent<engine::Canvas>() : nullptr;
        auto *launchCanvas = launch ? launch->gameObject().getComponent<engine::Canvas>() : nullptr;
        // Puts the dialog one above the launch page: with the launch canvas at 100 the dialog gets
        // 101. Without this the launch page would cover the notice that the wait below needs
        // answered.
        if (dialogCanvas && launchCanvas)
            dialogCanvas->sortingOrder = launchCanvas->sortingOrder + 1;
        auto read = [app] { return !app->UIManager()->IsPageOpen(UIPageId::MessageDialogPage); };
        co_await WaitBounded(read, "the unreadable save's notice", true);
    }
    // 12
    AppLogic::SdkAdManager::InitSdk();
    AnalyticsManager::OnGameInit(12, "广告sdk初始化");
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::StartCloseAppLaunchUi);
    // 13: never close before the bar is full.
    auto barFull = [this] {
        // A missing page counts as full, otherwise the launch would wait for a bar that nobody
        // draws.
        auto *p = _refAppLaunchPage.get();
        return !p || p->IsLerpProgressComplete();
    };
    co_await WaitBounded(barFull, "AppLaunchPage progress");
    {
        auto failure = std::make_shared<std::string>();
        auto h = app->startRoutine(guarded(app->StartCloseAppLaunchUi(), failure));
        auto ended = [h] { return !h.running(); };   // named: g++ 12 destroys a capturing lambda in co_await twice
        co_await WaitBounded(ended, "App.StartCloseAppLaunchUi");
        if (!failure->empty())
            throw std::runtime_error(*failure);
    }
    // 14
    GameStateMachine::GoTo(GameStateId::SimState);
    UIStateMachine::Init();
    auto *ui = app->UIManager();
    // The cast gives null for a page that did not open or is of another class, and the launch goes
    // on without the call.
    if (auto *main = dynamic_cast<MainPage *>(ui->OpenPage(UIPageId::MainPage, true, false)))
        main->PlayFunctionAreaAnim(false);
    if (auto *top = dynamic_cast<TopInfoPage *>(ui->OpenPage(UIPageId::TopInfoPage, true, false)))
        top->OnMainPageActive(false);
    // Entered after both pages have been opened directly through the UI manager.
    UIStateMachine::GoTo(UIStateId::UI_MainPage);
    // 15
    co_await engine::loop::nextFrame();
    AnalyticsManager::OnGameInit(13, "进入游戏关闭loading界面");
    // Not awaited: the launch counts as finished while this routine may still be running.
    app->startRoutine(app->EndCloseAppLaunchUi());
}

} // namespace NxGame::GameApp
