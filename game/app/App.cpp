#include "game/app/App.h"

#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemManager.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/sim/SimConfig.h"
#include "game/framework/utility/AssetPathRef.h"
#include "game/actor/points/MovePointManager.h"
#include "game/actor/NavMeshQueryManager.h"
#include "game/actor/engine/ActorManager.h"
#include "game/app/AppActorWiring.h"
#include "game/app/AppConditionQueries.h"
#include "game/app/AppGoodsStore.h"
#include "game/app/AppHelpWiring.h"
#include "game/app/AppHudQueries.h"
#include "game/app/AppFeatureServices.h"
#include "game/app/AppHomeWiring.h"
#include "game/app/AppLevelWiring.h"
#include "game/app/AppManagementWiring.h"
#include "game/app/AppOnlineTimeWiring.h"
#include "game/app/AppBattlePassWiring.h"
#include "game/app/AppPhoneWiring.h"
#include "game/app/AppItemTips.h"
#include "game/app/AppLiveServices.h"
#include "game/app/AppMessageNeighbours.h"
#include "game/app/AppMessageViews.h"
#include "game/app/AppProgressNeighbours.h"
#include "game/app/AppSimNeighbours.h"
#include "game/app/AppSimPresentation.h"
#include "game/app/AppAmbience.h"
#include "game/app/AppDayNight.h"
#include "game/app/AppSimTenants.h"
#include "game/app/AppTenantServices.h"
#include "game/app/Booter.h"
#include "game/app/shell/AppLaunchPage.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/features/TowerEventManager.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/home/HomeManager.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/level/LevelSystem.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/PhoneBankManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/management/GameManager.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/messages/GameHelpManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GameUIHintManager.h"
#include "game/messages/ToastPages.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/pet/PetManager.h"
#include "game/app/AppPetShowWiring.h"
#include "game/app/AppPetShowWiring.h"
#include "game/app/AppPetWiring.h"
#include "game/phone/PhoneChatManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/platform/AnalyticsRecordManager.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/PigBankPages.h"
#include "game/shop/ShopManager.h"
#include "game/view/triggers/SimColliderManager.h"
#include "game/sim/SimManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/TaskManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/app/AppStarLevelWiring.h"
#include "game/app/AppTaskWiring.h"
#include "game/app/AppToDoListWiring.h"
#include "game/app/AppTutorialWiring.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace NxGame::GameApp {

void InstallSimDebugNeighbours(AppLogic::SimManager &sim);

using namespace Nerith::Framework::RecordHelper;
namespace Audio = Nerith::Framework::Audio;

namespace {
App *g_instance = nullptr;

void installUiAssetSeams() {
    using Nerith::LightWeightUI::GameAssetsLoader;
    if (!GameAssetsLoader::AssetLookup())
        GameAssetsLoader::AssetLookup() = [](const std::string &address) {
            return Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(address).ref();
        };
    if (!Nerith::LightWeightUI::UITemplateInstantiator())
        Nerith::LightWeightUI::UITemplateInstantiator() = [](engine::Object &tmpl,
                                                             engine::Transform *parent) -> engine::GameObject * {
            if (auto *t = dynamic_cast<engine::TemplateAsset *>(&tmpl))
                return engine::world().instantiate(*t, parent);
            if (auto *g = dynamic_cast<engine::GameObject *>(&tmpl))
                return engine::world().instantiate(*g, parent);
            return nullptr;
        };
}
} // namespace

// Names each manager call for the call observer, then makes it.
#define APP_CALL(expr)                                                                                                 \
    do {                                                                                                               \
        NoteCall(#expr);                                                                                               \
        expr;                                                                                                          \
    } while (0)

bool App::IsApplicationQuit = false;

App *App::Instance() {
    return g_instance;
}

std::function<void(std::string_view)> &App::CallObserver() {
    static std::function<void(std::string_view)> observer;
    return observer;
}

void App::NoteCall(std::string_view call) {
    if (auto &o = CallObserver())
        o(call);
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
    float dt = engine::time().deltaTime;
    // The phone chat plays on unscaled time: a paused sim does not stop a conversation.
    const float udt = engine::time().unscaledDeltaTime;
    APP_CALL(SimManager()->Update());
    if (auto *shadows = ActorShadowsManager.get())
        APP_CALL(shadows->Tick());
    APP_CALL(UIManager()->Tick());
    APP_CALL(AccountManager()->Update());
    APP_CALL(GameAdditionalFeatureManager()->Update());
    APP_CALL(TaskManager()->Tick());
    APP_CALL(HomeManager()->Update());
    APP_CALL(AdEventManager()->Update(dt));
    APP_CALL(AppLogic::GameMessageManager::Tick());
    APP_CALL(DoubleIncomeManager()->Tick());
    APP_CALL(DoubleIntimacyManager()->Tick());
    APP_CALL(BattlePassManager()->Tick(dt));
    // Debug builds capture the sim camera's zoom range once for the debug page; the sim has no camera yet.
    NoteCall("DebugCameraCapture");
    APP_CALL(TutorialManager()->Update());
    APP_CALL(WeakGuideManager()->Update());
    APP_CALL(ToDoListManager()->Update());
    APP_CALL(LevelSystem()->Update());
    APP_CALL(GoodsItemManager()->Update());
    APP_CALL(PetManager()->Tick());
    APP_CALL(LuckDropManager()->Tick());
    APP_CALL(SimColliderManager()->Tick());
    APP_CALL(OnlineTimeRewardManager()->Tick(dt));
    APP_CALL(PhoneChatManager()->Update(udt));
    APP_CALL(ActorBubbleManager()->Update());
    APP_CALL(TurntableManager()->Update(udt));
    APP_CALL(FirstDayChallengeManager()->Tick(dt));
    APP_CALL(TowerEventManager()->UpdateCurrentTowerLastTime());
    APP_CALL(AppLogic::SdkAppManager::Update());
}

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

void App::PlayMainBGM() {
    Audio::AudioClipName clip;
    // The music follows the level's number (its place in the level table), not its id.
    switch (LevelSystem()->GetLevelNumber(SimManager()->TargetLevelId())) {
    case 1:
        clip = Audio::AudioClipName::bgm_map_1;
        break;
    case 2:
        clip = Audio::AudioClipName::bgm_map_2;
        break;
    case 3:
        clip = Audio::AudioClipName::bgm_map_3;
        break;
    default:
        return;
    }
    Audio::AudioManager::SetBgmLayer(Audio::AudioBgmLayerId::Sim, clip, std::nullopt, 0.3f,
                                     Audio::AudioConfig::Instance()->MainBGMVolume, 0);
}

engine::Routine App::BGMFadeInOut() {
    co_await engine::wait::nextFrame();
    PlayMainBGM();
}

AppLaunchPage *App::InitAppLaunchUi() {
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitAppLaunchUi);
    installUiAssetSeams();
    APP_CALL(UIPreloadManager()->Init(this, UiRootCanvas.get()));
    APP_CALL(UIManager()->Init(UiRootCanvas.get(), WorldUiRootCanvas.get(), UiCamera.get(), UIPreloadManager()));
    auto *page = UIManager()->OpenPage(Nerith::LightWeightUI::UIPageId::AppLaunchPage, true, false, {}, "");
    try {
        auto *audio = Audio::AudioConfig::Instance();
        Audio::AudioManager::SetBgmLayer(Audio::AudioBgmLayerId::LoginBGM, Audio::AudioClipName::bgm_loading,
                                         std::nullopt, audio->LoginBGMFadeInTime, audio->LoginBGMVolume, 0);
    } catch (const std::exception &e) {
        engine::logWarning(std::string("App: no login music: ") + e.what());
    }
    return dynamic_cast<AppLaunchPage *>(page);
}

engine::Routine App::Init() {
    using namespace AppLogic;
    // Step 1.
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitApp);
    NoteCall("Step 1");
    APP_CALL(redDots_->Init());
    // The store starts here, once.
    APP_CALL(IAPManager()->Init());
    {
        // The save system reads its settings asset before the first load.
        const auto *authored = Nerith::Framework::RecordConfig::Instance();
        Nerith::Framework::RecordHelper::RecordConfig config;
        config.LoadFileBusyRetryCount = authored->LoadFileBusyRetryCount;
        config.IsShowDebugLog = authored->IsShowDebugLog;
        config.BackupInterval = authored->BackupInterval;
        config.MaxBackupCount = authored->MaxBackupCount;
        RecordManager::SetConfig(config);
        // A full device is said once a run; the save itself keeps trying with each newer record.
        RecordManager::SetStorageFullListener([] {
            IHintToastView::Info info;
            info.DescriptionIdt = "Save_Storage_Full";
            info.Description = Nerith::Framework::UiUtility::GetText("Save_Storage_Full");
            GameMessageManager::AddHintToast(info);
        });
    }
    APP_CALL(RecordManager::Load());
    APP_CALL(TriggeredEventManager()->Init());
    APP_CALL(GameUIHintManager()->Init());
    APP_CALL(AccountManager()->Init());
    // Reports carry the login's user id.
    AppLogic::NewGameState().UserIdSource = [cloud = CloudSaveManager()] {
        return cloud ? cloud->UserId() : std::string();
    };
    APP_CALL(AdEventManager()->Init());
    InstallMessageViewServices();
    APP_CALL(GameMessageManager::Init());
    APP_CALL(DoubleIncomeManager()->Init());
    APP_CALL(DoubleIntimacyManager()->Init());
    if (auto *shadows = ActorShadowsManager.get())
        APP_CALL(shadows->DirectDrawInit());
    APP_CALL(InteractionPointManager()->Init());
    APP_CALL(MovePointManager()->Init());
    APP_CALL(ActorQueueManager()->Init());
    ActorManager()->SetShadows(ActorShadowsManager.get());
    APP_CALL(ActorManager()->Init());
    APP_CALL(TenantManager()->Init());
    APP_CALL(GoodsItemManager()->Init());
    APP_CALL(WeakGuideManager()->Init());
    APP_CALL(AccountManager()->InitGlobalPlayerLevel());
    APP_CALL(PetManager()->Init());
    APP_CALL(GameManager()->Init());
    APP_CALL(NoviceThreeDaySignInManager()->Init());
    APP_CALL(NovicePetThreeDaySignInManager()->Init());
    APP_CALL(WealthRankManager()->Init());
    APP_CALL(PhoneChatManager()->Init());
    APP_CALL(ActorBubbleManager()->Init());
    APP_CALL(ApartmentStarLevelManager()->Init());
    APP_CALL(NavMeshQueryManager::Init(128, 10, 10));
    NoteCall("SimManager()->Init()");
    co_await SimManager()->Init();
    co_await engine::wait::nextFrame();
    // Step 2: nothing but the frame.
    NoteCall("Step 2");
    co_await engine::wait::nextFrame();
    // Step 3.
    NoteCall("Step 3");
    NoteCall("HomeManager()->Init()");
    co_await HomeManager()->Init();
    co_await engine::wait::nextFrame();
    // Step 4.
    NoteCall("Step 4");
    APP_CALL(AccountManager()->RegisterEventGlobalPlayerLevel());
    APP_CALL(GameAdditionalFeatureManager()->Init());
    APP_CALL(TaskManager()->Init());
    APP_CALL(ShopManager()->Init());
    // The stars stand toward the camera.
    if (auto *camera = MainCamera.get())
        BattlePassManager()->SetCameraDir(camera->transform().forward());
    APP_CALL(BattlePassManager()->Init());
    {
        AppLogic::ModelHighlightSettings &highlight = ModelHighlightPreview::Settings();
        if (const auto *config = AppLogic::SimConfig::Instance()) {
            try {
                highlight.Material = config->ModelHighlightMaterial.FindGameAsset<engine::Material>().get();
            } catch (const std::exception &) {
                // No asset service (a bare start-up): the highlight shows nothing and says so at Init.
                highlight.Material = nullptr;
            }
            highlight.ModelHighlightColor = config->ModelHighlightColor;
            highlight.BuildFacilityModelHighlightColor = config->BuildFacilityModelHighlightColor;
            highlight.ModelHighlightAlpha = config->ModelHighlightAlpha;
            highlight.ModelHighlightBreathInterval = config->ModelHighlightBreathInterval;
            highlight.NeedModelHighlightShaderList = config->NeedModelHighlightShaderList;
        }
        highlight.Layer = engine::layers::nameToLayer("Sim");
    }
    APP_CALL(ModelHighlightPreview::Init());
    APP_CALL(TutorialManager()->Init());
    if (auto *effects = CurrencyEffectHelper.get())
        APP_CALL(effects->Init());
    {
        engine::Ref<AppLogic::CurrencyGainEffectHelper> effects = CurrencyEffectHelper;
        AppPetWiring::InstallViewServices();
        AppLogic::PetToastPage::Services().FlyCurrency = [effects](cfg::Hearthold::GameCurrencyType type,
                                                                   engine::Transform *from, engine::Transform *to) {
            if (auto *fly = effects.get())
                fly->FlyItem(type, from, to, {}, false);
        };
        AppLogic::PigBankPageHooks::Installed().FlyDiamonds = [effects](int) {
            if (auto *fly = effects.get())
                fly->FlyItem(cfg::Hearthold::GameCurrencyType::Diamond, nullptr, nullptr, {}, false);
        };
    }
    InstallItemTipsSources(*this);
    PigBankManager()->SetPresentation({[this] {
                                           if (auto *main = dynamic_cast<AppLogic::UI::MainPage *>(
                                                   UIManager()->GetPage(Nerith::LightWeightUI::UIPageId::MainPage)))
                                               main->PlayPigBakFlyEffect();
                                       },
                                       [this] {
                                           auto *tower = TowerEventManager();
                                           auto *main = dynamic_cast<AppLogic::UI::MainPage *>(
                                               UIManager()->GetPage(Nerith::LightWeightUI::UIPageId::MainPage));
                                           if (tower && tower->UnLock && !tower->CurrentTowerCompleted && main)
                                               main->PlayTowerEventFlyEffect();
                                       }});
    AppHudQueries::Install(true);
    APP_CALL(GrowthFundManager()->Init());
    APP_CALL(LevelSystem()->Init());
    APP_CALL(GameHelpManager()->Init());
    APP_CALL(CardCollectionManager()->Init());
    APP_CALL(LuckDropManager()->Init());
    APP_CALL(MonthSignInManager()->Init());
    APP_CALL(OnlineTimeRewardManager()->Init());
    APP_CALL(ApartmentStarLevelManager()->InitDelay());
    APP_CALL(TenantManager()->InitDelay());
    APP_CALL(TurntableManager()->Init());
    APP_CALL(FirstDayChallengeManager()->Init());
    APP_CALL(ScenePlotEventManager()->Init());
    APP_CALL(TowerEventManager()->Init());
    APP_CALL(PigBankManager()->InitPigBankSystem());
    APP_CALL(PhoneBankManager()->Init());
    // Orders the store restored while the game was starting are granted now, in the order they came.
    if (goodsWiring_)
        goodsWiring_->DeliverHeldOrders();
    co_await engine::wait::nextFrame();
    // Step 5.
    NoteCall("Step 5");
    APP_CALL(AccountManager()->CheckDay());
    // No managed heap to collect; the call stays for the frame it marks.
    engine::app::collectGarbage();
}

engine::Routine App::StartCloseAppLaunchUi() {
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::CloseAppLaunchUi);
    startRoutine(BGMFadeInOut());
    co_await CameraFadeIn(0.2f, engine::Color{0, 0, 0, 1});
    bool animated = !TutorialManager()->IsCoreGameplayGuideCompleted();
    UIManager()->ClosePage(Nerith::LightWeightUI::UIPageId::AppLaunchPage, animated);
    InitCompleted = true;
    APP_CALL(SimManager()->TryTriggerGlobalSimOfflineEarning());
    APP_CALL(GoodsItemManager()->OnTrigger_Login());
    APP_CALL(Init_Gm());
    APP_CALL(AppLogic::AnalyticsManager::OnGameStart());
    startRoutine(DelayAnalyticFPS());
}

engine::Routine App::EndCloseAppLaunchUi() {
    co_await CameraFadeOut(0.45f, engine::Color{0, 0, 0, 1});
}

namespace {
engine::Tween fadeAlpha(engine::Image *img, float to, float seconds) {
    engine::Ref<engine::Image> ref(img);
    return engine::tw::to<float>([ref] { return ref ? ref->color.a : 0.f; },
                                 [ref](float a) {
                                     if (auto *i = ref.get())
                                         i->color.a = a;
                                 },
                                 to, seconds)
        .unscaled(true)
        .target(engine::Ref<engine::Object>(img));
}
} // namespace

engine::Routine App::CameraFadeIn(float fadeTime, engine::Color color) {
    auto *img = CameraFadeInOutImage.get();
    if (!img)
        co_return;
    img->color = engine::Color{color.r, color.g, color.b, 0};
    img->gameObject().setActive(true);
    auto t = fadeAlpha(img, color.a, fadeTime);
    co_await t;
}

engine::Routine App::CameraFadeOut(float fadeTime, engine::Color color) {
    auto *img = CameraFadeInOutImage.get();
    if (!img)
        co_return;
    img->color = color;
    img->gameObject().setActive(true);
    auto t = fadeAlpha(img, 0, fadeTime);
    co_await t;
    if (auto *still = CameraFadeInOutImage.get())
        still->gameObject().setActive(false);
}

engine::Routine App::DelayAnalyticFPS() {
    co_await engine::wait::realtime(10);
    float dt = engine::time().unscaledDeltaTime;
    int fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
    AppLogic::AnalyticsManager::ShuShuUserSetOnce("first_loading_fps", std::to_string(fps));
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
