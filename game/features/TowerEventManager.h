#pragma once
// The timed tower: once unlocked, a tower of floors stays open for its hours counted from the UTC midnight of
// the unlock day. Each floor is built step by step with the event's units (earned by facility upgrades and
// rewarded ads); built floors pay their rewards in floor order, free, for an ad or through a purchase.
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include "engine/core/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class TowerInfo;
class TowerFloorsInfo;
class FloorInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

class TowerEventManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    struct TowerStartEvent : Nerith::Framework::IEvent {};
    struct TowerFinishEvent : Nerith::Framework::IEvent {};
    struct TowerRewardClaimEvent : Nerith::Framework::IEvent {};
    struct TowerAllFloorBuiltEvent : Nerith::Framework::IEvent {};

    TowerEventManager();
    ~TowerEventManager() override;
    TowerEventManager(const TowerEventManager &) = delete;
    TowerEventManager &operator=(const TowerEventManager &) = delete;

    // The one the game made; null before and after.
    static TowerEventManager *Instance();

    const cfg::Hearthold::TowerInfo *CurrentTowerInfo = nullptr;
    const cfg::Hearthold::TowerFloorsInfo *CurrentTowerFloorsInfo = nullptr;
    const cfg::Hearthold::FloorInfo *TargetFloorInfo = nullptr;
    double CurrentTowerLastTime = 0;

    bool UnLock = false;
    bool IsActivityFinished = false;
    bool CurrentTowerCompleted = false;
    int CurrentTowerId = 0;
    double CurrentTowerStartTime = 0;
    int CurrentFloorId = 0; // floors built; the index of the one under construction
    int CurrentFloorUnlockCosted = 0;
    int NextWaitClaimFloorId = 1;

    void Init();
    // Every frame once start-up has completed: the time check, once a second of scaled time.
    void UpdateCurrentTowerLastTime() {
        if (!UnLock || !CurrentTowerInfo)
            return;
        _updateTimer += engine::time().deltaTime;
        if (!(_updateTimer <= _updateInterval)) [[unlikely]]
            RunTimeCheck();
    }
    void CheckCanUnlock();
    void StartNewTowerEvent(int newTowerId);
    int GetNextTowerId(int current) const;
    void UpdateTowerInfo();
    void UpdateFloorInfo();
    // One step paid with one unit; true when it completed a floor. Without a unit nothing changes (false).
    bool BuildFloor();
    // Only the next floor to claim, once built; false when refused.
    bool ClaimFloorReward(int floorId, bool ignoreCashLimit = false);
    const cfg::Hearthold::FloorInfo *GetFloorInfo(int floorId) const;
    int FloorCount() const;
    void ApplySimUpgradeReward(int currentLevel);
    void ApplyAdReward();
    void TryTriggerEventTowerEvent();
    void SetUnlockPageState() { _waitPopPage = false; }
    bool WaitsForUnlockPage() const { return _waitPopPage; }
    bool IsNeedShowEntry() const { return UnLock && !IsActivityFinished && !CurrentTowerCompleted; }
    bool CheckAnyRewardCanClaim() const { return CurrentFloorId >= NextWaitClaimFloorId; }
    bool HasPlayedUnlockAnim(int floorId) const { return _playedUnlockAnimFloorIds.count(floorId) > 0; }
    void MarkUnlockAnimPlayed(int floorId) { _playedUnlockAnimFloorIds.insert(floorId); }
    void RestartTowerEvent();
    // "tower 1, built 0 of 5, steps 0/10, next claim 1, balance 0, 255600 s left" (or locked, finished, completed).
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    double SecondsLeft() const;
    void RegisterDebugPage();
    void OnGUI();

    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
    Nerith::Framework::ScopedSubscription _unlockToken;
    void RunTimeCheck();
    float _updateInterval = 1;
    float _updateTimer = 1; // the first check runs on the first frame
    bool _waitPopPage = false;
    std::set<int> _playedUnlockAnimFloorIds;
};

} // namespace AppLogic
