#pragma once
// What the double-income and double-intimacy buffs share: time stored by activations up to a most, the phase
// factor of the time left, the free activation's interval and the state check that announces a switch.
#include "game/features/DoubleBuffConfigs.h"
#include "game/record/RecordManager.h"

#include "engine/core/Engine.h"

#include <string>

namespace AppLogic {

class DoubleBuff {
public:
    virtual ~DoubleBuff() = default;

    double GetFreeTime = 0; // the last free activation; written by the buff's page
    int ActivationCount = 0;
    int AdsActivationCount = 0; // neither diamond-paid nor the very first

    bool IsUnlock() const;
    bool IsActive() const;
    double BuffActiveTime() const; // negative once over
    double NormalRewardTime() const;
    double DiamondRewardTime() const;
    // What a diamond activation would really add now: its time, less what the most stored cuts off; 0 at the cap.
    double DiamondAddTime() const;
    // The factor of the phase a remaining time falls in; 1 below the first phase.
    float GetTimeFactor(double buffTime) const;
    int GetCurrentTimePhase() const;
    bool IsFreeGetAd() const;
    // One activation; the caller has shown the ad, taken the diamonds or granted the free one.
    void OnGetActiveTime(bool isDiamondActive);
    // Every frame: the state check every half second of unscaled time.
    void Tick() {
        _checkTimer += engine::time().unscaledDeltaTime;
        if (!(_checkTimer < 0.5f)) [[unlikely]]
            RunCheck();
    }
    // "active 900 s x2, activations 1" or "inactive, activations 0".
    std::string StatusLine() const;
    // The factor a page compares with a phase's: the multiplier of the phase while active, else 0.
    float UIFactor() const { return PhaseFactor(); }
    const DoubleBuffSettings &BuffSettings() const { return Settings(); }

protected:
    virtual const DoubleBuffSettings &Settings() const = 0;
    virtual int UnlockLevel() const = 0;
    virtual Nerith::Framework::RecordHelper::ETransactionName AddTimeTransaction() const = 0;
    virtual void PublishActiveState(bool isNormalToActive) = 0;
    // The factor shown: the multiplier of the phase while active, else 0.
    float PhaseFactor() const { return IsActive() ? GetTimeFactor(BuffActiveTime()) : 0.f; }
    // A save's fields; an end beyond the most that may be stored is cut to it, negative counts read as 0.
    void LoadState(bool hasData, double buffEndTime, int activations, int adsActivations, double freeTime);
    void DebugSetEndIn(double seconds);
    void DebugReset();

    double _buffEndTime = 0;
    void RunCheck();
    float _checkTimer = 0;
    bool _lastActiveState = false;
};

} // namespace AppLogic
