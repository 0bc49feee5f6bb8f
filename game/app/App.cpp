#include "game/app/App.h"
#include "game/app/AppCall.h"

#include "game/app/AppActorWiring.h"
#include "game/app/AppAmbience.h"
#include "game/app/AppBattlePassWiring.h"
#include "game/app/AppConditionQueries.h"
#include "game/app/AppDayNight.h"
#include "game/app/AppFeatureServices.h"
#include "game/app/AppGoodsStore.h"
#include "game/app/AppHelpWiring.h"
#include "game/app/AppHomeWiring.h"
#include "game/app/AppHudQueries.h"
#include "game/app/AppLevelWiring.h"
#include "game/app/AppLiveServices.h"
#include "game/app/AppManagementWiring.h"
#include "game/app/AppManagers.h"
#include "game/app/AppMessageNeighbours.h"
#include "game/app/AppOnlineTimeWiring.h"
#include "game/app/AppPetShowWiring.h"
#include "game/app/AppPetWiring.h"
#include "game/app/AppPhoneWiring.h"
#include "game/app/AppProgressNeighbours.h"
#include "game/app/AppSimNeighbours.h"
#include "game/app/AppSimPresentation.h"
#include "game/app/AppSimTenants.h"
#include "game/app/AppStarLevelWiring.h"
#include "game/app/AppTaskWiring.h"
#include "game/app/AppTenantServices.h"
#include "game/app/AppToDoListWiring.h"
#include "game/app/AppTutorialWiring.h"
#include "game/app/Booter.h"
#include "game/app/shell/AppLaunchPage.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/ToastPages.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/platform/SdkAppManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectByFinger.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace NxGame::GameApp {

void InstallSimDebugNeighbours(AppLogic::SimManager &sim);

using namespace Nerith::Framework::RecordHelper;

namespace {
App *g_instance = nullptr;

} // namespace

bool App::IsApplicationQuit = false;

App *App::Instance() {
    return g_instance;
}

void App::ObserveCall(std::string_view call) {
    callObserver_(call);
}

namespace {
// The guide's id as the tutorial keys it, built once: asking with the literal would build a string a call.
const std::string &coreGameplayGuideId() {
    static const std::string id = AppLogic::TutorialManager::GuideId_CoreGameplay;
    return id;
}
} // namespace

// Asked several times a frame: the answer is kept while the completed guides hold.
bool App::IsCoreGameplayGuideCompleted() const {
    const auto *tutorial = TutorialManager();
    if (!tutorial) return false;
    const std::uint64_t stamp = tutorial->CompletedGuidesStamp();
    if (coreGuideAt_ != stamp) {
        coreGuideDone_ = tutorial->IsGuideCompleted(coreGameplayGuideId());
        coreGuideAt_ = stamp;
    }
    return coreGuideDone_;
}

bool App::IsCoreGameplayGuideRunning() const {
    const auto *tutorial = TutorialManager();
    return tutorial && tutorial->IsCoreGameplayGuideRunning();
}

App::App() {
#define HH_APP_CREATE(ns, T)                                                                                           \
    T##_ = std::make_unique<ns::T>();                                                                                  \
    NoteCall("new " #T);
    HH_APP_MANAGERS(HH_APP_CREATE)
#undef HH_APP_CREATE
    redDots_ = std::make_unique<Hearthold::RedDotSystem>();
    // The account's checks ask the sim and the other features through these.
    conditionQueries_ = std::make_unique<AppConditionQueries>(*this);
    AccountManager_->SetSimManagerQueries(SimManager_.get());
    AccountManager_->SetConditionQueries(conditionQueries_.get());
    tenantAccount_ = std::make_unique<AppTenantAccount>(*this);
    TenantManager_->SetAccount(tenantAccount_.get());
    // The sim calls the other managers' level hooks; the tenants read the sim's zones.
    simNeighbours_ = std::make_unique<AppSimLevelNeighbours>(*this);
    SimManager_->SetNeighbours(simNeighbours_.get());
    // The build timers' rewarded ad goes through the game's ad points.
    SimManager_->UpgradeNeighbours().SetAdEventManager(AdEventManager_.get());
    simPresentation_ = std::make_unique<AppSimPresentation>(*this);
    SimManager_->SetPresentationNeighbours(simPresentation_.get());
    operateZoneTenants_ = std::make_unique<AppOperateZoneTenants>(*this);
    AppLogic::OperateZoneTenants::Install(operateZoneTenants_.get());
    // Each side reads the other: the zones the tenants' rent, mood, lease and buffs, the tenants the zones.
    simTenants_ = std::make_unique<AppSimTenants>(*TenantManager_);
    SimManager_->SetTenants(simTenants_.get());
    InstallSimDebugNeighbours(*SimManager_);
    simTroubles_ = std::make_unique<AppSimTroubles>(*PetManager_);
    // The pets read the account, the sim's zones, the tutorial and the level numbers; the sim reads each pet's row.
    petWiring_ = std::make_unique<AppPetWiring>(*this);
    PetManager_->SetNeighbours(petWiring_.get());
    PetManager_->SetSignShowView(petWiring_.get());
    petShow_ = std::make_unique<AppPetShowWiring>();
    PetManager_->SetGachaShowView(petShow_.get());
    SimManager_->SetTroubleNeighbours(simTroubles_.get());
    // The sim's actor side hears the tenants' contracts and the pets' assignments.
    ambience_ = std::make_unique<AppAmbience>(*this);
    dayNight_ = std::make_unique<AppDayNight>(*this);
    simActorEvents_ = std::make_unique<AppSimActorEvents>(*ambience_);
    SimManager_->SetActorNeighbours(simActorEvents_.get());
    tenantSim_ = std::make_unique<AppTenantSim>(*SimManager_, *TenantManager_, *simTenants_);
    TenantManager_->SetSim(tenantSim_.get());
    // The tenants' pages, toasts, sounds, grants and reports reach the game's own services.
    tenantServices_ = std::make_unique<AppTenantServices>(*this);
    TenantManager_->SetServices(tenantServices_.get());
    auto &analyticsGame = AppLogic::NewGameState();
    analyticsGame.MaxLevelTenantsOfQualitySource = [](cfg::Hearthold::TenantQualityType quality) {
        auto *app = App::Instance();
        return app ? app->TenantManager()->GetMaxLevelTenamtNumByQuality(quality) : 0;
    };
    analyticsGame.MaxLevelTenantsSource = [] {
        auto *app = App::Instance();
        return app ? app->TenantManager()->GetMaxLevelTenamtNum() : 0;
    };
    // Progression and time away reach the other managers, the pages and analytics through these.
    accountProgress_ = std::make_unique<AppAccountProgress>(*this);
    AccountManager_->SetProgressNeighbours(accountProgress_.get());
    simOffline_ = std::make_unique<AppSimOffline>(*this);
    SimManager_->SetOfflineNeighbours(simOffline_.get());
    // Pop-ups, messages and reward grants reach the pages and the features through these.
    messageUi_ = std::make_unique<AppMessageUI>();
    popupFeatures_ = std::make_unique<AppPopupFeatures>(*this);
    gameItemOwners_ = std::make_unique<AppGameItemOwners>(*this);
    AppLogic::MessageNeighbours::UI() = messageUi_.get();
    AppLogic::MessageNeighbours::Features() = popupFeatures_.get();
    AppLogic::IGameItemOwners::Current() = gameItemOwners_.get();
    Nerith::Framework::IRoutineHost::Current() = this;
    Nerith::Framework::IMainCameraHost::Current() = this;
    // Goods buy through the platform's store, and the store's sold and restored orders reach the goods grant.
    goodsWiring_ = std::make_unique<AppGoodsWiring>(*this);
    // Help entries, the rating prompt and the goods cards reach the account, the sim and the tenants.
    helpWiring_ = std::make_unique<AppHelpWiring>(*this);
    // The actors reach the bubbles and the sim's facilities; the bubbles read the actors.
    actorWiring_ = std::make_unique<AppActorWiring>(*this);
    // The world map reads the sim's country and levels, the account and the app's states and pages.
    levelWiring_ = std::make_unique<AppLevelWiring>(*this);
    // The home reads the account, its scenes, the pages and the sim camera; it hears level entries and unlocks.
    homeWiring_ = std::make_unique<AppHomeWiring>(*this);
    // The management panel and the story event read the sim's zones, the account and the level numbers.
    managementWiring_ = std::make_unique<AppManagementWiring>(*this);
    // The tutorial reads the UI state, the sim, the tenants and the world map, and blocks pages and cameras.
    tutorialWiring_ = std::make_unique<AppTutorialWiring>(*this);
    // The chapter tasks read the sim's level, pay through the account and hear the upgrades and the tenants.
    taskWiring_ = std::make_unique<AppTaskWiring>(*this);
    // The star levels read the account, the sim's zones and the tasks' tenant counters and switch levels.
    starLevelWiring_ = std::make_unique<AppStarLevelWiring>(*this);
    // The to-do list reads the sim's zones, the stars and the account's hand counts and moves the camera.
    toDoListWiring_ = std::make_unique<AppToDoListWiring>(*this);
    // Online-time rewards read the account and the tenants and buy the pet bank through the goods.
    onlineTimeWiring_ = std::make_unique<AppOnlineTimeWiring>(*this);
    // The pass and the boxes read the account, the sim's zones and the tutorial, buy through the goods and show
    // their stars over the rooms.
    battlePassWiring_ = std::make_unique<AppBattlePassWiring>(*this);
    // The phone chat reads the account, the levels and the sim; the phone frame closes pages and reads the clock.
    phoneWiring_ = std::make_unique<AppPhoneWiring>(*this);
    // The timed offers read the sim's income and level and show their ads and pages through these.
    featureServices_ = std::make_unique<AppFeatureServices>(*this);
}

App::~App() {
    featureServices_.reset();
    toDoListWiring_.reset();
    starLevelWiring_.reset();
    taskWiring_.reset();
    tutorialWiring_.reset();
    phoneWiring_.reset();
    onlineTimeWiring_.reset();
    battlePassWiring_.reset();
    managementWiring_.reset();
    homeWiring_.reset();
    levelWiring_.reset();
    actorWiring_.reset();
    helpWiring_.reset();
    goodsWiring_.reset();
    if (SimManager_) {
        SimManager_->SetNeighbours(nullptr);
        SimManager_->SetOfflineNeighbours(nullptr);
        SimManager_->SetPresentationNeighbours(nullptr);
    }
    if (AccountManager_)
        AccountManager_->SetProgressNeighbours(nullptr);
    if (&AppLogic::OperateZoneTenants::Get() == operateZoneTenants_.get())
        AppLogic::OperateZoneTenants::Install(nullptr);
    if (SimManager_) {
        SimManager_->SetTenants(nullptr);
        SimManager_->SetTroubleNeighbours(nullptr);
        SimManager_->SetActorNeighbours(nullptr);
    }
    if (TenantManager_) {
        TenantManager_->SetSim(nullptr);
        TenantManager_->SetAccount(nullptr);
        TenantManager_->SetServices(nullptr);
    }
    if (g_instance == this)
        g_instance = nullptr;
    if (AppLogic::MessageNeighbours::UI() == messageUi_.get())
        AppLogic::MessageNeighbours::UI() = nullptr;
    if (AppLogic::MessageNeighbours::Features() == popupFeatures_.get())
        AppLogic::MessageNeighbours::Features() = nullptr;
    if (AppLogic::IGameItemOwners::Current() == gameItemOwners_.get())
        AppLogic::IGameItemOwners::Current() = nullptr;
    if (Nerith::Framework::IRoutineHost::Current() == this)
        Nerith::Framework::IRoutineHost::Current() = nullptr;
    if (Nerith::Framework::IMainCameraHost::Current() == this)
        Nerith::Framework::IMainCameraHost::Current() = nullptr;
}

engine::RoutineHandle App::StartHostedRoutine(engine::Routine routine) {
    // An inactive root would drop the routine, and a reward sequence must always reach its callback.
    if (!gameObject().activeInHierarchy())
        return engine::routines::start(std::move(routine));
    return startRoutine(std::move(routine));
}

void App::describe(engine::data::Describe<App> &d) {
    d.base<engine::Behaviour>()
        .field("MainCameraBrain", &App::MainCameraBrain)
        .field("MainCamera", &App::MainCamera)
        .field("MainCameraSelect", &App::MainCameraSelect)
        .field("UiCamera", &App::UiCamera)
        .field("CameraFadeInOutImage", &App::CameraFadeInOutImage)
        .field("UiRootCanvas", &App::UiRootCanvas)
        .field("UiRootCanvasGroup", &App::UiRootCanvasGroup)
        .field("WorldUiRootCanvas", &App::WorldUiRootCanvas)
        .field("WorldUiRootCanvasGroup", &App::WorldUiRootCanvasGroup)
        .field("CurrencyEffectHelper", &App::CurrencyEffectHelper)
        .field("ActorShadowsManager", &App::ActorShadowsManager);
}

void App::awake() {
    g_instance = this;
    IsApplicationQuit = false;
    InstallLiveServices();
    engine::Ref<engine::Camera> cam = MainCamera;
    Nerith::Framework::PerformanceManager::SetCrowdLodHandler(
        [](int lod) { Nerith::Engine::FastSkin::FastSkinMeshStateManager::SetAllStateLodIndex(lod); });
    Nerith::Framework::PerformanceManager::SetCurrentCamera([cam] {
        Nerith::Framework::PerformanceCameraView v;
        if (auto *c = cam.get()) {
            v.orthographic = c->orthographic;
            v.orthographicSize = c->orthographicSize;
            v.fieldOfView = c->fieldOfView;
            v.position = c->transform().position();
            v.rotation = c->transform().rotation();
        }
        return v;
    });
    handlers_ = {this,
                 AccountManager(),
                 SimManager(),
                 DoubleIncomeManager(),
                 GoodsItemManager(),
                 TaskManager(),
                 GameAdditionalFeatureManager(),
                 TenantManager(),
                 HomeManager(),
                 AnalyticsRecordManager(),
                 TutorialManager(),
                 GrowthFundManager(),
                 NoviceThreeDaySignInManager(),
                 NovicePetThreeDaySignInManager(),
                 LevelSystem(),
                 BattlePassManager(),
                 PetManager(),
                 CardCollectionManager(),
                 OnlyOneGiftManager(),
                 MonthSignInManager(),
                 OnlineTimeRewardManager(),
                 ApartmentStarLevelManager(),
                 PhoneChatManager(),
                 LuckDropManager(),
                 WealthRankManager(),
                 TurntableManager(),
                 DoubleIntimacyManager(),
                 FirstDayChallengeManager(),
                 ScenePlotEventManager(),
                 TowerEventManager(),
                 PigBankManager(),
                 PhoneBankManager()};
    for (auto *h : handlers_)
        RecordManager::AddRecorderHandler(h);
}

void App::update() {
    if (!InitCompleted)
        return;
    // The observer is asked once: the managers' calls are noted only when one watches (tests), and a frame with
    // none makes the same calls without some thirty checks of it.
    if (callObserver_) [[unlikely]]
        updateManagers<true>();
    else
        updateManagers<false>();
}

// Names each call for the observer when Noted, then makes it.
#define APP_STEP(expr)                                                                                                 \
    do {                                                                                                               \
        if constexpr (Noted)                                                                                           \
            NoteCall(#expr);                                                                                           \
        expr;                                                                                                          \
    } while (0)

template <bool Noted> void App::updateManagers() {
    float dt = engine::time().deltaTime;
    // The phone chat plays on unscaled time: a paused sim does not stop a conversation.
    const float udt = engine::time().unscaledDeltaTime;
    APP_STEP(SimManager()->Update());
    if (auto *shadows = ActorShadowsManager.get())
        APP_STEP(shadows->Tick());
    APP_STEP(UIManager()->Tick());
    APP_STEP(AccountManager()->Update());
    APP_STEP(GameAdditionalFeatureManager()->Update());
    APP_STEP(TaskManager()->Tick());
    APP_STEP(HomeManager()->Update());
    APP_STEP(AdEventManager()->Update(dt));
    APP_STEP(AppLogic::GameMessageManager::Tick());
    APP_STEP(DoubleIncomeManager()->Tick());
    APP_STEP(DoubleIntimacyManager()->Tick());
    APP_STEP(BattlePassManager()->Tick(dt));
    // Debug builds capture the sim camera's zoom range once for the debug page; the sim has no camera yet.
    if constexpr (Noted)
        NoteCall("DebugCameraCapture");
    APP_STEP(TutorialManager()->Update());
    APP_STEP(WeakGuideManager()->Update());
    APP_STEP(ToDoListManager()->Update());
    APP_STEP(LevelSystem()->Update());
    APP_STEP(GoodsItemManager()->Update());
    APP_STEP(PetManager()->Tick());
    APP_STEP(LuckDropManager()->Tick());
    APP_STEP(SimColliderManager()->Tick());
    APP_STEP(OnlineTimeRewardManager()->Tick(dt));
    APP_STEP(PhoneChatManager()->Update(udt));
    APP_STEP(ActorBubbleManager()->Update());
    APP_STEP(TurntableManager()->Update(udt));
    APP_STEP(FirstDayChallengeManager()->Tick(dt));
    APP_STEP(TowerEventManager()->UpdateCurrentTowerLastTime());
    APP_STEP(AppLogic::SdkAppManager::Update());
}

#undef APP_STEP

void App::lateUpdate() {
    APP_CALL(TriggeredEventManager()->Update());
}

void App::onApplicationPause(bool paused) {
    if (!InitCompleted)
        return;
    if (paused) {
        if (_isPaused)
            return;
        _isPaused = true;
        APP_CALL(AppLogic::AnalyticsManager::OnGameExit());
        double now = Nerith::Framework::AppTimeUtil::GetNow();
        if (auto *level = SimManager()->TargetLevelRecord())
            level->LastUpdateAppNow = now;
        if (auto *country = SimManager()->TargetCountryRecord())
            country->LastUpdateAppNow = now;
        NoteCall("StampLastUpdateAppNow");
        return;
    }
    _isPaused = false;
    if (_isFocused)
        RunResumeSteps();
}

void App::onApplicationFocus(bool focused) {
    if (!InitCompleted)
        return;
    _isFocused = focused;
    if (focused && !_isPaused)
        RunResumeSteps();
}

void App::RunResumeSteps() {
    if (_isPaused)
        return;
    APP_CALL(SimManager()->AdjustOfflineSimTime());
    APP_CALL(SimManager()->UpdateGlobalOfflineTime());
    APP_CALL(SimManager()->UpdateTargetLevelOfflineTime());
    APP_CALL(SimManager()->UpdateTargetCountryOfflineTime());
    APP_CALL(SimManager()->TryTriggerGlobalSimOfflineEarning());
}

void App::onApplicationQuit() {
    {
        RecordTransaction t(ETransactionName::SimOfflineTimeSave);
        t.Dispose();
    }
    IsApplicationQuit = true;
}

void App::onDestroy() {
    APP_CALL(SimManager()->Dispose());
    AppLogic::PetToastPage::Services() = {};
    AppHudQueries::Install(false);
    if (g_instance == this)
        g_instance = nullptr;
}

void App::SetMiniGameCamera(engine::VirtualCamera *vcam, bool isActive, std::uint32_t cullingMask) {
    if (!vcam)
        return;
    auto *main = MainCamera.get();
    if (isActive) {
        vcam->setEnabled(true);
        engine::Ref<engine::VirtualCamera> ref(vcam);
        Nerith::Framework::PerformanceManager::SetCurrentVirtualCamera([ref] {
            Nerith::Framework::PerformanceCameraView v;
            if (auto *c = ref.get()) {
                v.orthographic = c->lens.orthographic;
                v.orthographicSize = c->lens.orthographicSize;
                v.fieldOfView = c->lens.fieldOfView;
                v.position = c->transform().position();
                v.rotation = c->transform().rotation();
            }
            return v;
        });
        vcam->priority = 100;
        if (main)
            main->cullingMask = cullingMask;
    } else {
        vcam->priority = -1000;
        if (main)
            main->cullingMask = cullingMask;
        vcam->setEnabled(false);
    }
}

void App::SetSelectLayer(const std::vector<std::string> &layerName) {
    auto *select = MainCameraSelect.get();
    if (!select)
        return;
    std::uint32_t mask = 0;
    for (const auto &name : layerName) {
        int layer = engine::layers::nameToLayer(name);
        if (layer >= 0 && layer < 32)
            mask |= 1u << layer;
    }
    select->layerMask = mask;
}

int App::ViewportPixelWidth() const {
    auto *c = MainCamera.get();
    return c ? static_cast<int>(std::floor(c->pixelRect().width)) : 0;
}

int App::ViewportPixelHeight() const {
    auto *c = MainCamera.get();
    return c ? static_cast<int>(std::floor(c->pixelRect().height)) : 0;
}

void App::ReplaceWorldUiRootCanvas(const engine::Transform &cam) {
    auto *canvas = WorldUiRootCanvas.get();
    if (!canvas)
        return;
    engine::vec3 forward = cam.rotation() * engine::vec3(0, 0, 1);
    canvas->transform().setPosition(cam.position() + 50.0f * forward);
    canvas->transform().setRotation(cam.rotation());
}

std::string App::NowStr() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

void RegisterAppTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<App>("App");
    r.add<Booter>("Booter");
    r.add<AppLaunchPage>("AppLaunchPage");
    r.add<AppLogic::ActorShadowsManager>("ActorShadowsManager");
    r.add<AppLogic::CurrencyGainEffectHelper>("CurrencyGainEffectHelper");
    AppLogic::RegisterMessageTypes(r);
}

namespace {
engine::RuntimeInit s_registerTypes(engine::StartupHook::SubsystemRegistration, "AppTypes", &RegisterAppTypes);
}

} // namespace NxGame::GameApp
