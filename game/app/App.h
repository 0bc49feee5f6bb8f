#pragma once
// The game scene's root: creates the 49 managers and owns them for the run, registers the 32 record
// handlers, ticks the managers each frame once start-up has completed, handles background, return, focus
// and quit, and runs the start-up routines (launch UI, initialisation, launch close, camera fades).
#include "game/framework/boot/IMainCameraHost.h"
#include "game/framework/routines/IRoutineHost.h"
#include "game/record/RecordManager.h"

#include "engine/async/Routine.h"
#include "engine/core/Owned.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class SelectByFinger;
class VirtualCamera;
class Canvas;
class CanvasGroup;
class Image;
class Transform;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace Hearthold {
class RedDotSystem;
}

// Every manager in creation order: namespace, class.
#define HH_APP_MANAGERS(X)                                                                                             \
    X(AppLogic, AccountManager)                                                                                        \
    X(AppLogic, DoubleIncomeManager)                                                                                   \
    X(AppLogic, SimManager)                                                                                            \
    X(AppLogic, ActorManager)                                                                                          \
    X(AppLogic, ActorQueueManager)                                                                                     \
    X(AppLogic, InteractionPointManager)                                                                               \
    X(AppLogic, MovePointManager)                                                                                      \
    X(Nerith::LightWeightUI, UIPreloadManager)                                                                         \
    X(Nerith::LightWeightUI, UIManager)                                                                                \
    X(AppLogic, CloudSaveManager)                                                                                      \
    X(AppLogic, AdEventManager)                                                                                        \
    X(AppLogic, TaskManager)                                                                                           \
    X(AppLogic, TutorialManager)                                                                                       \
    X(AppLogic, TriggeredEventManager)                                                                                 \
    X(AppLogic, TenantManager)                                                                                         \
    X(AppLogic, GameAdditionalFeatureManager)                                                                          \
    X(AppLogic, AnalyticsRecordManager)                                                                                \
    X(AppLogic, ShopManager)                                                                                           \
    X(AppLogic, IAPManager)                                                                                            \
    X(AppLogic, GameUIHintManager)                                                                                     \
    X(AppLogic, GoodsItemManager)                                                                                      \
    X(AppLogic, LevelSystem)                                                                                           \
    X(AppLogic, GrowthFundManager)                                                                                     \
    X(AppLogic, ToDoListManager)                                                                                       \
    X(AppLogic, GameHelpManager)                                                                                       \
    X(AppLogic, WeakGuideManager)                                                                                      \
    X(AppLogic, BattlePassManager)                                                                                     \
    X(AppLogic, NoviceThreeDaySignInManager)                                                                           \
    X(AppLogic, NovicePetThreeDaySignInManager)                                                                        \
    X(AppLogic, GameManager)                                                                                           \
    X(AppLogic, OnlyOneGiftManager)                                                                                    \
    X(AppLogic::Pet, PetManager)                                                                                       \
    X(AppLogic, CardCollectionManager)                                                                                 \
    X(AppLogic, LuckDropManager)                                                                                       \
    X(AppLogic, MonthSignInManager)                                                                                    \
    X(AppLogic, SimColliderManager)                                                                                    \
    X(AppLogic, TurntableManager)                                                                                      \
    X(AppLogic, OnlineTimeRewardManager)                                                                               \
    X(AppLogic, ApartmentStarLevelManager)                                                                             \
    X(AppLogic, ActorBubbleManager)                                                                                    \
    X(AppLogic, WealthRankManager)                                                                                     \
    X(AppLogic, TowerEventManager)                                                                                     \
    X(AppLogic, HomeManager)                                                                                           \
    X(AppLogic::PhoneChat, PhoneChatManager)                                                                           \
    X(AppLogic, ScenePlotEventManager)                                                                                 \
    X(AppLogic, DoubleIntimacyManager)                                                                                 \
    X(AppLogic, PigBankManager)                                                                                        \
    X(AppLogic, FirstDayChallengeManager)                                                                              \
    X(AppLogic, PhoneBankManager)

#define HH_APP_DECLARE_MANAGER(ns, T)                                                                                  \
    namespace ns {                                                                                                     \
    class T;                                                                                                           \
    }
HH_APP_MANAGERS(HH_APP_DECLARE_MANAGER)
#undef HH_APP_DECLARE_MANAGER

namespace AppLogic {
class ActorShadowsManager;
class CurrencyGainEffectHelper;
} // namespace AppLogic

namespace NxGame::GameApp {

class AppLaunchPage;

struct AppPartDelete {
    template <class T> void operator()(T *p) const {
        static_assert(sizeof(T) > 0, "a part is deleted where its class is complete");
        delete p;
    }
};

// Owns one of the app's parts (deleted where ~App is compiled), taking them as they are made.
template <class T> class AppPart : public engine::Owned<T, AppPartDelete> {
public:
    AppPart &operator=(std::unique_ptr<T> &&made) {
        this->reset(made.release());
        return *this;
    }
};

class App final : public engine::Behaviour,
                  public Nerith::Framework::RecordHelper::IRecorderHandler,
                  public Nerith::Framework::IRoutineHost,
                  public Nerith::Framework::IMainCameraHost {
public:
    static App *Instance();
    // Set while the app quits; scene components skip their unregistration then.
    static bool IsApplicationQuit;

    // Scene references.
    engine::Ref<engine::Object> MainCameraBrain;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::SelectByFinger> MainCameraSelect;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::Image> CameraFadeInOutImage;
    engine::Ref<engine::Canvas> UiRootCanvas;
    engine::Ref<engine::CanvasGroup> UiRootCanvasGroup;
    engine::Ref<engine::Canvas> WorldUiRootCanvas;
    engine::Ref<engine::CanvasGroup> WorldUiRootCanvasGroup;
    engine::Ref<AppLogic::CurrencyGainEffectHelper> CurrencyEffectHelper;
    engine::Ref<AppLogic::ActorShadowsManager> ActorShadowsManager;

    // True once the launch page has closed: gates the ticks and the background and focus handling.
    bool InitCompleted = false;

    App();
    ~App() override;

#define HH_APP_ACCESSOR(ns, T)                                                                                         \
    ns::T *T() const {                                                                                                 \
        return T##_.get();                                                                                             \
    }
    HH_APP_MANAGERS(HH_APP_ACCESSOR)
#undef HH_APP_ACCESSOR

    // Record handler: App keeps nothing of its own.
    void Load(const Nerith::Framework::RecordHelper::GameRecord &) override {}
    void Save(Nerith::Framework::RecordHelper::GameRecord &) override {}
    bool IsAllowSave() override {
        return true;
    }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override {
        return true;
    }
    // The handlers in the order they were registered.
    const std::vector<Nerith::Framework::RecordHelper::IRecorderHandler *> &RecorderHandlers() const {
        return handlers_;
    }

    // The sim's camera switch: a live virtual camera takes priority 100 and becomes the performance
    // settings' current one; a dropped one goes to priority -1000 and is disabled.
    void SetMiniGameCamera(engine::VirtualCamera *vcam, bool isActive, std::uint32_t cullingMask) override;
    // Finger selection picks only on these layers.
    void SetSelectLayer(const std::vector<std::string> &layerName) override;

    int ViewportPixelWidth() const;
    int ViewportPixelHeight() const;
    void ReplaceWorldUiRootCanvas(const engine::Transform &targetCameraTransform) override;
    void PlayMainBGM();
    engine::Routine BGMFadeInOut();

    AppLaunchPage *InitAppLaunchUi();
    engine::Routine Init();
    engine::Routine StartCloseAppLaunchUi();
    engine::Routine EndCloseAppLaunchUi();
    engine::Routine CameraFadeIn(float fadeTime, engine::Color color);
    engine::Routine CameraFadeOut(float fadeTime, engine::Color color);
    engine::Routine DelayAnalyticFPS();
    // The full-device toast once the launch page is gone, so the player sees it however early the write failed.
    engine::Routine TellStorageFull();
    void Init_Gm();
    // Routines that outlive the pages that start them (the reward sequence).
    engine::RoutineHandle StartHostedRoutine(engine::Routine routine) override;
    std::string NowStr() const;
    void Log(const std::string &) const {}

    // Sees every manager call the scene root and the state machines make, by name, in order (tests).
    static std::function<void(std::string_view)> &CallObserver() { return callObserver_; }
    // Inline, with the call out of line: the frame notes some thirty calls, nearly always with no observer.
    [[gnu::always_inline]] static void NoteCall(std::string_view call) {
        if (callObserver_) [[unlikely]]
            ObserveCall(call);
    }

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

    bool IsPaused() const {
        return _isPaused;
    }
    bool IsFocused() const {
        return _isFocused;
    }
    // The street's ambience and its status line.
    class AppAmbience *Ambience() const { return ambience_.get(); }

    // The first-entry guide's state, asked by the street and the sim every frame; false without a tutorial.
    bool IsCoreGameplayGuideCompleted() const;
    bool IsCoreGameplayGuideRunning() const;

    static void describe(engine::data::Describe<App> &d);

private:
    // The frame's manager steps; Noted names each for the call observer.
    template <bool Noted> void updateManagers();
    static inline std::function<void(std::string_view)> callObserver_;
    static void ObserveCall(std::string_view call);
    void RunResumeSteps();
    // The core guide's completion as last asked, and the completed guides' stamp it was read at (stamps are
    // one clock for every tutorial manager).
    mutable std::uint64_t coreGuideAt_ = 0;
    mutable bool coreGuideDone_ = false;

#define HH_APP_MEMBER(ns, T) AppPart<ns::T> T##_;
    HH_APP_MANAGERS(HH_APP_MEMBER)
#undef HH_APP_MEMBER

    AppPart<Hearthold::RedDotSystem> redDots_;
    AppPart<class AppConditionQueries> conditionQueries_;
    AppPart<class AppTenantAccount> tenantAccount_;
    AppPart<class AppSimLevelNeighbours> simNeighbours_;
    AppPart<class AppSimPresentation> simPresentation_;
    AppPart<class AppOperateZoneTenants> operateZoneTenants_;
    AppPart<class AppSimTenants> simTenants_;
    AppPart<class AppSimTroubles> simTroubles_;
    AppPart<class AppAmbience> ambience_;
    AppPart<class AppDayNight> dayNight_;
    AppPart<class AppSimActorEvents> simActorEvents_;
    AppPart<class AppTenantSim> tenantSim_;
    AppPart<class AppTenantServices> tenantServices_;
    AppPart<class AppMessageUI> messageUi_;
    AppPart<class AppPopupFeatures> popupFeatures_;
    AppPart<class AppGameItemOwners> gameItemOwners_;
    AppPart<class AppGoodsWiring> goodsWiring_;
    AppPart<class AppHelpWiring> helpWiring_;
    AppPart<class AppActorWiring> actorWiring_;
    AppPart<class AppLevelWiring> levelWiring_;
    AppPart<class AppTutorialWiring> tutorialWiring_;
    AppPart<class AppTaskWiring> taskWiring_;
    AppPart<class AppStarLevelWiring> starLevelWiring_;
    AppPart<class AppToDoListWiring> toDoListWiring_;
    AppPart<class AppHomeWiring> homeWiring_;
    AppPart<class AppFeatureServices> featureServices_;
    AppPart<class AppManagementWiring> managementWiring_;
    AppPart<class AppOnlineTimeWiring> onlineTimeWiring_;
    AppPart<class AppBattlePassWiring> battlePassWiring_;
    AppPart<class AppPhoneWiring> phoneWiring_;
    AppPart<class AppAccountProgress> accountProgress_;
    AppPart<class AppSimOffline> simOffline_;
    AppPart<class AppPetWiring> petWiring_;
    AppPart<class AppPetShowWiring> petShow_;
    std::vector<Nerith::Framework::RecordHelper::IRecorderHandler *> handlers_;
    bool _isPaused = false;
    bool _isFocused = true;
    bool _simCameraCaptured = false;
};

// Registers the scene root, the boot component and the shell's pages with the content loader.
void RegisterAppTypes();

} // namespace NxGame::GameApp
