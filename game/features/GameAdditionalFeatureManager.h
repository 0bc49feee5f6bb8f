#pragma once
// The timed offers of the main page and the shop. Each offer is a controller that is locked, waiting to be
// taken or cooling down; the manager makes the controllers, ticks them once a second of scaled time and keeps
// their progress in the save: extra cash and extra experience, the shop's free diamonds and extra cash, and the
// battle pass's pick-up star. Skip-night is reserved: its controller is never made.
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AppLogic {

enum class GameAdditionalFeatureId : std::int32_t { ExtraCash = 0, ExtraExp = 1, ShopDiamond = 4, ShopExtraCash = 5, PickupStar = 6 };
// 0 until first evaluated.
enum class GameAdditionalFeatureState : std::int32_t { None = 0, Locked = 100, WaitingTrigger = 200, CoolingDown = 300 };
const char *GameAdditionalFeatureStateName(GameAdditionalFeatureState state);

struct GameAdditionalFeatureReadyEvent : Nerith::Framework::IEvent {
    GameAdditionalFeatureId FeatureId = GameAdditionalFeatureId::ExtraCash;
};
struct GameAdditionalFeatureCoolDownEvent : Nerith::Framework::IEvent {
    GameAdditionalFeatureId FeatureId = GameAdditionalFeatureId::ExtraCash;
};
struct GameAdditionalFeatureLockedEvent : Nerith::Framework::IEvent {
    GameAdditionalFeatureId FeatureId = GameAdditionalFeatureId::ExtraCash;
};
// Extra cash has been paid.
struct ExtraCashTriggerEvent : Nerith::Framework::IEvent {};
// Starts the pick-up star without an ad.
struct BattlePassStarAutoPickBeginEvent : Nerith::Framework::IEvent {};

class GameAdditionalFeatureManager;

class GameAdditionalFeatureControllerBase {
public:
    explicit GameAdditionalFeatureControllerBase(GameAdditionalFeatureId id) : FeatureId(id) {}
    virtual ~GameAdditionalFeatureControllerBase() = default;

    const GameAdditionalFeatureId FeatureId;
    GameAdditionalFeatureState CurrentState = GameAdditionalFeatureState::None;

    virtual void Init() { UpdateState(); }
    virtual bool IsFeatureUnlock() const = 0;
    virtual GameAdditionalFeatureState GetCurrentState() const = 0;
    virtual bool TriggerFeature() = 0;
    virtual void PostponeFeature() = 0;
    virtual void OnLockedStateEnter() {}
    virtual void OnWaitingTriggerStateEnter() {}
    virtual void OnCoolingDownStateEnter() {}
    // Re-evaluates; a changed state runs its entry hook once.
    void UpdateState();
};

// The cool-down rules shared by the interval offers.
class AdditionalFeatureControllerInterval : public GameAdditionalFeatureControllerBase {
public:
    AdditionalFeatureControllerInterval(GameAdditionalFeatureManager &manager, GameAdditionalFeatureId id, int triggerSucceedCd,
                                        int postponeCd)
        : GameAdditionalFeatureControllerBase(id), TriggerSucceedCD(triggerSucceedCd), PostponeCD(postponeCd), _manager(manager) {}

    int TriggerSucceedCD, PostponeCD;
    int CurrentUsedCD = 0; // not saved: 0 after every start

    bool IsFeatureUnlock() const override;
    GameAdditionalFeatureState GetCurrentState() const override;
    void OnLockedStateEnter() override;
    void OnWaitingTriggerStateEnter() override;
    void OnCoolingDownStateEnter() override;
    virtual double LastTriggeredTimestamp() const { return 0; }
    // The forced unlocks, then UpdateState.
    virtual void Tick();
    virtual bool DoFeature() = 0;
    double CDSecondsLeft() const;
    void SetReady();

protected:
    GameAdditionalFeatureManager &_manager;
};

class AdditionalFeatureControllerExtraCash final : public AdditionalFeatureControllerInterval {
public:
    AdditionalFeatureControllerExtraCash(GameAdditionalFeatureManager &manager, int triggerSucceedCd, int postponeCd)
        : AdditionalFeatureControllerInterval(manager, GameAdditionalFeatureId::ExtraCash, triggerSucceedCd, postponeCd) {}

    // A fresh random amount for the level being played: every call draws anew.
    static std::int64_t GetExtraCashAmount();

    bool IsFeatureUnlock() const override;
    bool TriggerFeature() override;
    void PostponeFeature() override;
    void OnWaitingTriggerStateEnter() override;
    double LastTriggeredTimestamp() const override;
    bool DoFeature() override;
    void DiamondDoFeature();
    void OnAdVideoRewardGrant();
    void OnGemRewardGrant();

private:
    void Pay(const char *analyticsSource);
};

class AdditionalFeatureControllerExtraExp final : public AdditionalFeatureControllerInterval {
public:
    AdditionalFeatureControllerExtraExp(GameAdditionalFeatureManager &manager, int triggerSucceedCd, int postponeCd)
        : AdditionalFeatureControllerInterval(manager, GameAdditionalFeatureId::ExtraExp, triggerSucceedCd, postponeCd) {}

    // Locked too while no tenant is signed in the level being played.
    bool IsFeatureUnlock() const override;
    bool TriggerFeature() override;
    void PostponeFeature() override;
    void OnWaitingTriggerStateEnter() override;
    double LastTriggeredTimestamp() const override;
    bool DoFeature() override;
    void OnAdVideoRewardGrant();
};

// The shop's daily gift of diamonds: no ad, once a day.
class AdditionalFeatureControllerShopDiamond final : public GameAdditionalFeatureControllerBase {
public:
    static constexpr int DailyTriggerLimit = 1;
    explicit AdditionalFeatureControllerShopDiamond(GameAdditionalFeatureManager &manager)
        : GameAdditionalFeatureControllerBase(GameAdditionalFeatureId::ShopDiamond), _manager(manager) {}

    bool IsFeatureAvailable() const;
    bool IsFeatureUnlock() const override { return true; }
    GameAdditionalFeatureState GetCurrentState() const override;
    bool TriggerFeature() override;
    bool DoFeature();
    void PostponeFeature() override {}
    void ResetOnDayPass() { UpdateState(); }
    void OnWaitingTriggerStateEnter() override;
    void OnCoolingDownStateEnter() override;

private:
    GameAdditionalFeatureManager &_manager;
};

// The shop's extra-cash ad: a cool-down between uses and a daily cap.
class AdditionalFeatureControllerShopExtraCash final : public GameAdditionalFeatureControllerBase {
public:
    AdditionalFeatureControllerShopExtraCash(GameAdditionalFeatureManager &manager, int featureCd)
        : GameAdditionalFeatureControllerBase(GameAdditionalFeatureId::ShopExtraCash), FeatureCD(featureCd), _manager(manager) {}

    int FeatureCD;
    double LastTriggeredTimestamp() const;
    int ShopTriggeredTimesInDay() const;
    double CDSecondsLeft() const;
    bool IsFeatureUnlock() const override;
    GameAdditionalFeatureState GetCurrentState() const override;
    virtual void Tick() { UpdateState(); }
    bool TriggerFeature() override;
    bool DoFeature();
    void OnAdVideoRewardGrant();
    void PostponeFeature() override {}
    void OnWaitingTriggerStateEnter() override;
    void OnCoolingDownStateEnter() override;

private:
    GameAdditionalFeatureManager &_manager;
};

// The battle pass collects its stars by itself for a while, bought with an ad. No cool-down of its own.
class AdditionalFeatureControllerBattlePassStar final : public AdditionalFeatureControllerInterval {
public:
    struct ExtraBattlePassStarChangeEvent : Nerith::Framework::IEvent {
        explicit ExtraBattlePassStarChangeEvent(bool start = false) : isStart(start) {}
        bool isStart;
    };

    AdditionalFeatureControllerBattlePassStar(GameAdditionalFeatureManager &manager, int triggerSucceedCd, int postponeCd);

    bool IsInEffect = false;

    bool IsFeatureUnlock() const override;
    // The ad's answer (true for a no-ads player).
    bool TriggerFeature() override;
    void PostponeFeature() override {}
    void OnWaitingTriggerStateEnter() override;
    void Tick() override;
    bool DoFeature() override;
    void OnAdVideoRewardGrant() { ActivateEffect(); }
    void ActivateEffect();
    void DeactivateEffect();
    // Negative once the boost has run out.
    double EffectTimeLeft() const;

private:
    Nerith::Framework::ScopedSubscription _autoPickBegin; // released with the controller
    bool _resumeChecked = false;
};

class AdditionalFeatureControllerSkipNight; // reserved: never made

class GameAdditionalFeatureManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    GameAdditionalFeatureManager();
    ~GameAdditionalFeatureManager() override;

    // The one the game made; null before and after.
    static GameAdditionalFeatureManager *Current();

    AdditionalFeatureControllerExtraCash *ExtraCashController() const { return _extraCash.get(); }
    AdditionalFeatureControllerExtraExp *ExtraExpController() const { return _extraExp.get(); }
    AdditionalFeatureControllerBattlePassStar *BattlePassStarController() const { return _battlePassStar.get(); }
    AdditionalFeatureControllerSkipNight *SkipNightController() const { return nullptr; }
    AdditionalFeatureControllerShopDiamond *ShopDiamondController() const { return _shopDiamond.get(); }
    AdditionalFeatureControllerShopExtraCash *ShopExtraCashController() const { return _shopExtraCash.get(); }
    // The controller of an id; null before Init.
    GameAdditionalFeatureControllerBase *Controller(GameAdditionalFeatureId id) const;
    // "ExtraCash WaitingTrigger, ExtraExp Locked, ..." in id order.
    std::string StatusLine() const;

    void Init();
    // Every frame: the controllers tick once a second of scaled time (what lies beyond the second is dropped).
    void Update() {
        _updateTimer += engine::time().deltaTime;
        if (!(_updateTimer < _updateInterval)) [[unlikely]]
            TickControllers();
    }
    void ResetOnDayPass();

    void UnlockExtraCash();
    void UnlockExtraExp();
    void TriggerExtraCash();
    void TriggerExtraExp();
    void CountShopExtraCashTrigger();
    void ShopDiamondTrigger();
    void SetExtraCashFirstTriggered() { _extraCashArchive.HaveBeenTriggered = true; }
    void SetExtraExpFirstTriggered() { _extraExpArchive.HaveBeenTriggered = true; }

    bool IsExtraCashUnlocked() const { return _extraCashArchive.IsUnlocked; }
    bool IsExtraExpUnlocked() const { return _extraExpArchive.IsUnlocked; }
    double ExtraCashLastTriggerTimeStamp() const { return _extraCashArchive.LastTriggerTimeStamp; }
    double ExtraExpLastTriggerTimeStamp() const { return _extraExpArchive.LastTriggerTimeStamp; }
    double ShopExtraCashLastTriggerTimeStamp() const { return _shopExtraCashArchive.LastTriggerTimeStamp; }
    int ShopExtraCashTriggeredTimes() const { return _shopExtraCashArchive.TriggerTimesInDay; }
    int ShopDiamondTriggerCountInDay() const { return _shopDiamondTriggerCountInDay; }
    int ShopExtraCashMaxTriggeredTimes() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    void RegisterDebugPage();
    void OnGUI();

    struct OfferArchive {
        double LastTriggerTimeStamp = 0;
        bool IsUnlocked = false;
        bool HaveBeenTriggered = false;
    };
    struct ShopExtraCashArchive {
        double LastTriggerTimeStamp = 0;
        int TriggerTimesInDay = 0;
    };

    std::unique_ptr<AdditionalFeatureControllerExtraCash> _extraCash;
    std::unique_ptr<AdditionalFeatureControllerExtraExp> _extraExp;
    std::unique_ptr<AdditionalFeatureControllerBattlePassStar> _battlePassStar;
    std::unique_ptr<AdditionalFeatureControllerShopDiamond> _shopDiamond;
    void TickControllers();
    float _updateInterval = 1;
    float _updateTimer = 0;
    std::unique_ptr<AdditionalFeatureControllerShopExtraCash> _shopExtraCash;
    OfferArchive _extraCashArchive, _extraExpArchive;
    ShopExtraCashArchive _shopExtraCashArchive;
    int _shopDiamondTriggerCountInDay = 0;
};

} // namespace AppLogic
