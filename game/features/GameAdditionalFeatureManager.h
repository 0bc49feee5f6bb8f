#pragma once
// The timed offers of the main page and the shop. Each offer is a controller that is locked, waiting to be
// taken or cooling down; the manager makes the controllers, ticks them once a second of scaled time and keeps
// their progress in the save. Built so far: the extra-cash offer. Extra experience, the shop's free diamonds and
// extra cash and the pick-up star keep their saved state through every load and save but make no controller
// yet (their readers find none).
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <memory>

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

class GameAdditionalFeatureManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    GameAdditionalFeatureManager();
    ~GameAdditionalFeatureManager() override;

    // The one the game made; null before and after.
    static GameAdditionalFeatureManager *Current();

    AdditionalFeatureControllerExtraCash *ExtraCashController() const { return _extraCash.get(); }

    void Init();
    // Every frame: the controllers tick once a second of scaled time (what lies beyond the second is dropped).
    void Update();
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

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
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
    float _updateInterval = 1;
    float _updateTimer = 0;
    OfferArchive _extraCashArchive, _extraExpArchive;
    ShopExtraCashArchive _shopExtraCashArchive;
    int _shopDiamondTriggerCountInDay = 0;
};

} // namespace AppLogic
