// The scene root's start-up: the launch page, the five initialisation steps and the launch's close, the
// music and the camera fades. Apart from App.cpp so each reads only what it runs.
#include "game/app/App.h"
#include "game/app/AppCall.h"

#include "game/actor/NavMeshQueryManager.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/app/AppGoodsStore.h"
#include "game/app/AppHudQueries.h"
#include "game/app/AppItemTips.h"
#include "game/app/AppManagers.h"
#include "game/app/AppMessageViews.h"
#include "game/app/AppPetWiring.h"
#include "game/app/shell/AppLaunchPage.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/framework/utility/AssetPathRef.h"
#include "game/hud/MainPage.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/shop/PigBankPages.h"
#include "game/sim/SimConfig.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/widgets/CommonOverlays.h"

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

#include <exception>
#include <string>

namespace NxGame::GameApp {

using Nerith::Framework::RecordHelper::RecordManager;
namespace Audio = Nerith::Framework::Audio;

namespace {
// Fills two global hooks through which the UI loads and instantiates its assets. A hook that is
// already set is kept, so calling this again changes nothing. InitAppLaunchUi runs it before the
// UI managers start and the first page opens.
void installUiAssetSeams() {
    using Nerith::LightWeightUI::GameAssetsLoader;
    if (!GameAssetsLoader::AssetLookup())
        GameAssetsLoader::AssetLookup() = [](const std::string &address) {
            return Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(address).ref();
        };
    if (!Nerith::LightWeightUI::UITemplateInstantiator())
        Nerith::LightWeightUI::UITemplateInstantiator() = [](engine::Object &tmpl,
                                                             engine::Transform *parent) -> engine::GameObject * {
            // The UI hands over a plain engine object, so its real type picks the matching
            // instantiate overload. An object that is neither a template asset nor a game object
            // gives null.
            if (auto *t = dynamic_cast<engine::TemplateAsset *>(&tmpl))
                return engine::world().instantiate(*t, parent);
            if (auto *g = dynamic_cast<engine::GameObject *>(&tmpl))
                return engine::world().instantiate(*g, parent);
            return nullptr;
        };
}
} // namespace

// Needs the level system and the sim manager, since the clip follows the sim's target level.
// Numbers 1 to 3 have a clip; any other number returns before the layer call, so whatever the Sim
// layer is playing stays as it is.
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
    // Every path that reaches this call has assigned the clip; the default case has already left.
    Audio::AudioManager::SetBgmLayer(Audio::AudioBgmLayerId::Sim, clip, std::nullopt, 0.3f,
                                     Audio::AudioConfig::Instance()->MainBGMVolume, 0);
}

engine::Routine App::BGMFadeInOut() {
    // The music change waits a frame, so the routine that started this one goes on first.
    co_await engine::wait::nextFrame();
    PlayMainBGM();
}

// The order matters: asset hooks, preloader, UI manager, then the page that needs all three. The
// result is null when the opened page is not an AppLaunchPage, so the caller has to check it.
AppLaunchPage *App::InitAppLaunchUi() {
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitAppLaunchUi);
    installUiAssetSeams();
    APP_CALL(UIPreloadManager()->Init(this, UiRootCanvas.get()));
    APP_CALL(UIManager()->Init(UiRootCanvas.get(), WorldUiRootCanvas.get(), UiCamera.get(), UIPreloadManager()));
    auto *page = UIManager()->OpenPage(Nerith::LightWeightUI::UIPageId::AppLaunchPage, true, false, {}, "");
    // Login music is optional: an exception from the audio setup is logged and the launch page is
    // still returned.
    try {
        auto *audio = Audio::AudioConfig::Instance();
        Audio::AudioManager::SetBgmLayer(Audio::AudioBgmLayerId::LoginBGM, Audio::AudioClipName::bgm_loading,
                                         std::nullopt, audio->LoginBGMFadeInTime, audio->LoginBGMVolume, 0);
    } catch (const std::exception &e) {
        engine::logWarning(std::string("App: no login music: ") + e.what());
    }
    return dynamic_cast<AppLaunchPage *>(page);
}

// Runs as a coroutine whose waits spread the work over several frames. The steps run strictly in
// sequence, and a manager may rely on those initialised above it, so moving a line can break a
// later one.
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
        // The authored settings are copied field by field into the record manager's own config
        // type. A new setting has to be added here as well, or it never reaches the save system.
        Nerith::Framework::RecordHelper::RecordConfig config;
        config.LoadFileBusyRetryCount = authored->LoadFileBusyRetryCount;
        config.IsShowDebugLog = authored->IsShowDebugLog;
        config.BackupInterval = authored->BackupInterval;
        config.MaxBackupCount = authored->MaxBackupCount;
        RecordManager::SetConfig(config);
        // A full device is said once a run; the save itself keeps trying with each newer record.
        RecordManager::SetStorageFullListener([this] { startRoutine(TellStorageFull()); });
    }
    // Comes after the config and the storage listener are set, so the first load already runs with
    // both, and before the account, tenant and other managers initialise.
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
    // The shadows are handed over before the actor manager initialises, and the pointer may be
    // null when the scene has none.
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
    // The sim's initialisation is itself a routine and may take many frames; nothing below starts
    // until it has finished.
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
    // The level itself was initialised in step 1; listening for its events starts only here, once
    // the sim and home routines are done.
    APP_CALL(AccountManager()->RegisterEventGlobalPlayerLevel());
    APP_CALL(GameAdditionalFeatureManager()->Init());
    APP_CALL(TaskManager()->Init());
    APP_CALL(ShopManager()->Init());
    // The stars stand toward the camera.
    if (auto *camera = MainCamera.get())
        BattlePassManager()->SetCameraDir(camera->transform().forward());
    APP_CALL(BattlePassManager()->Init());
    {
        // The reference writes straight into the preview's shared settings, which must be filled
        // before ModelHighlightPreview::Init below.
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
        // Set outside the config branch, so the layer is assigned even when there is no sim
        // config.
        highlight.Layer = engine::layers::nameToLayer("Sim");
    }
    APP_CALL(ModelHighlightPreview::Init());
    APP_CALL(TutorialManager()->Init());
    if (auto *effects = CurrencyEffectHelper.get())
        APP_CALL(effects->Init());
    {
        // The hooks below capture this reference by value and test it on each call, so they can
        // stay installed after the effect helper is gone and then simply do nothing.
        engine::Ref<AppLogic::CurrencyGainEffectHelper> effects = CurrencyEffectHelper;
        AppPetWiring::InstallViewServices();
        AppLogic::PetToastPage::Services().FlyCurrency = [effects](cfg::Hearthold::GameCurrencyType type,
                                                                   engine::Transform *from, engine::Transform *to) {
            if (auto *fly = effects.get())
                fly->FlyItem(type, from, to, {}, false);
        };
        // The amount is ignored: one diamond effect flies whatever the sum, with no start or end
        // transform given.
        AppLogic::PigBankPageHooks::Installed().FlyDiamonds = [effects](int) {
            if (auto *fly = effects.get())
                fly->FlyItem(cfg::Hearthold::GameCurrencyType::Diamond, nullptr, nullptr, {}, false);
        };
    }
    InstallItemTipsSources(*this);
    // Both callbacks look up the main page when they fire, not now, so a page that is created
    // later is found and a missing one is skipped.
    PigBankManager()->SetPresentation({[this] {
                                           if (auto *main = dynamic_cast<AppLogic::UI::MainPage *>(
                                                   UIManager()->GetPage(Nerith::LightWeightUI::UIPageId::MainPage)))
                                               main->PlayPigBakFlyEffect();
                                       },
                                       [this] {
                                           auto *tower = TowerEventManager();
                                           auto *main = dynamic_cast<AppLogic::UI::MainPage *>(
                                               UIManager()->GetPage(Nerith::LightWeightUI::UIPageId::MainPage));
                                           // The tower effect plays only while the event is
                                           // unlocked and its current tower is unfinished.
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
    // A second phase for managers whose Init ran in step 1, placed here so that the sim, tasks,
    // shop and level system are initialised before it.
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
    // The day check waits for the last step, when the managers above have been initialised.
    APP_CALL(AccountManager()->CheckDay());
    // No managed heap to collect; the call stays for the frame it marks.
    engine::app::collectGarbage();
}

// Closes the launch page behind a black screen. The fade is awaited first, so the page disappears
// unseen, while the music routine runs alongside it. The screen stays black at the end, because
// only EndCloseAppLaunchUi fades it out again.
engine::Routine App::StartCloseAppLaunchUi() {
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::CloseAppLaunchUi);
    startRoutine(BGMFadeInOut());
    co_await CameraFadeIn(0.2f, engine::Color{0, 0, 0, 1});
    // The page closes with an animation only while the core gameplay guide is still unfinished.
    bool animated = !TutorialManager()->IsCoreGameplayGuideCompleted();
    UIManager()->ClosePage(Nerith::LightWeightUI::UIPageId::AppLaunchPage, animated);
    // Set before the login triggers below; TellStorageFull also waits for this flag.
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
// The tween reaches the image through a checked reference: if the image is gone, the getter gives
// 0 and the setter does nothing. It runs on unscaled time, so a paused or slowed game does not
// hold up the fade.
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
    // Alpha is zeroed before the object is activated, so the full colour does not flash for a
    // frame. The object stays active afterwards and keeps covering the screen.
    img->color = engine::Color{color.r, color.g, color.b, 0};
    img->gameObject().setActive(true);
    auto t = fadeAlpha(img, color.a, fadeTime);
    co_await t;
}

engine::Routine App::CameraFadeOut(float fadeTime, engine::Color color) {
    auto *img = CameraFadeInOutImage.get();
    if (!img)
        co_return;
    // The image jumps to the given colour at once, so the colour should match the one CameraFadeIn
    // ended on, or the change is visible.
    img->color = color;
    img->gameObject().setActive(true);
    auto t = fadeAlpha(img, 0, fadeTime);
    co_await t;
    // The image is fetched again because it may have been destroyed during the wait. Deactivating
    // it stops an invisible image from staying in the scene.
    if (auto *still = CameraFadeInOutImage.get())
        still->gameObject().setActive(false);
}

engine::Routine App::TellStorageFull() {
    // The storage listener is set before the first load, so it can fire long before the launch
    // ends. Both conditions are needed: InitCompleted is set right after the close is requested,
    // when an animated page may still be open.
    auto launched = [this] {
        return InitCompleted && !UIManager()->IsPageOpen(Nerith::LightWeightUI::UIPageId::AppLaunchPage);
    };
    co_await engine::wait::until(launched);
    AppLogic::IHintToastView::Info info;
    info.DescriptionIdt = "Save_Storage_Full";
    info.Description = Nerith::Framework::UiUtility::GetText("Save_Storage_Full");
    AppLogic::GameMessageManager::AddHintToast(info);
}

engine::Routine App::DelayAnalyticFPS() {
    // Counts real seconds, so the game's time scale does not shift the moment of the sample.
    co_await engine::wait::realtime(10);
    float dt = engine::time().unscaledDeltaTime;
    // This is a sample of a single frame, not an average, and the fraction is cut off: a frame of
    // 0.016 seconds gives 62.5 and reports 62. A zero frame time reports 0 instead of dividing by
    // it.
    int fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
    AppLogic::AnalyticsManager::ShuShuUserSetOnce("first_loading_fps", std::to_string(fps));
}

} // namespace NxGame::GameApp
