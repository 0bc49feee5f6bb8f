#pragma once
// The business-management panel's manager: its unlock by player level, the red dots it keeps per entered
// level and category (rooms to build, tenants needing care, pets), the dot of the panel's buttons outside it,
// and the one-key upgrade that buys everything of the current level the player can pay for.
#include "engine/async/Routine.h"
#include "game/framework/events/Event.h"
#include "game/management/GameManagerNeighbours.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace AppLogic {

class UpgradeConsumeTracker;

enum class GameManagerDevZoneType : std::int32_t { None = 0, Room = 1, NonRoom = 2, Manager = 3, Special = 4 };

class GameManager final {
public:
    GameManager();
    ~GameManager();
    GameManager(const GameManager &) = delete;
    GameManager &operator=(const GameManager &) = delete;

    // The game's answers; null puts back the default (no sim). The caller keeps them alive.
    void SetNeighbours(GameManagerNeighbours *neighbours);

    void Init();
    bool IsUnlock() const { return _isUnlock; }

    // --- Red dots.
    void InitGameManagerRedPoint();
    void OnLeaveLevelPre();
    void UpDateRedPoint();
    void UpdateGameManagerBuildRedPoint();
    void UpdateGameManagerTenantRedPoint();
    void UpdateGameManagerPetRedPoint();
    int GetBuildLevelRedPointRoom(int enteredLevel) const;
    int GetBuildLevelRedPointNonRoom(int enteredLevel) const;
    int GetBuildLevelRedPointManager(int enteredLevel) const;
    int GetBuildLevelRedPointSpecial(int enteredLevel) const;
    int GetTenantLevelRedPoint(int enteredLevel) const;
    int GetPetLevelRedPoint(int enteredLevel) const;
    bool GetTenantLevelRedPointMainPag(int enteredLevel) const;
    bool IsGameManagerEnterRedPoint() const;
    // Set again when a zone reaches its first level; the panel clears it when its pet tab is chosen.
    bool IsPetRedPointUnRead = true;
    // The category of a zone's build dot; None for the zones no dot counts.
    static GameManagerDevZoneType BuildCategory(const ManagedZone &zone);

    // --- The one-key level upgrade.
    void OneLevelUp();
    void StopUpgrade();
    bool IsUpgrading() const { return _isUpgrading; }
    // Adds what the one-key upgrade of the level would pay to the two totals (callers pass both at 0).
    void CheckUpgradeConsumeNum(int targetLevel, std::int64_t &totalCash, std::int64_t &totalGems);

    // "management: unlocked, dots build B tenant T pet P, outside dot yes|no".
    std::string StatusLine() const;
    // The debug page's snapshot of the red-dot tree, refreshed at most every 10 seconds while drawn.
    const std::map<std::string, std::int32_t> &RedDotCache() const { return _redDotCache; }
    void UpdateRedDotCache();

private:
    struct Totals {
        std::int64_t cash = 0, gems = 0;
    };
    GameManagerNeighbours &N() const { return *_neighbours; }
    bool MeetsUnlockLevel() const;
    void UnlockRankSystem();
    void OnGlobalPlayerFameChangeEvent();
    void RegisterRedPointListener();
    void RemoveRedPointListener();
    void DrawDebugPage();
    void SetLevelLeaf(int levelId, const std::string &suffix, int count) const;
    int BuildDot(int levelId, GameManagerDevZoneType category) const;
    static int BuildDot(const std::vector<ManagedZone> &zones, GameManagerDevZoneType category);
    static bool TenantNeedsCare(const std::vector<ManagedZone> &zones);
    int PetDot(const std::vector<ManagedZone> &zones) const;

    void CountUpgradeConsume(int targetLevel, Totals &totals, UpgradeConsumeTracker &tracker) const;
    bool TryConsumeForUpgrade(const ManagedZone &zone, Totals &totals, UpgradeConsumeTracker &tracker) const;
    void ConsumeFacilityUpgrades(const ManagedZone &zone, Totals &totals, UpgradeConsumeTracker &tracker) const;
    bool TryConsumeCurrency(const UpgradeCost &cost, const std::string &source, const std::string &subSource,
                            Totals &totals, UpgradeConsumeTracker &tracker, const std::string &reason,
                            bool wholeOrNothing) const;
    bool Fits(cfg::Hearthold::GameCurrencyType type, std::int64_t counted, std::int64_t amount) const;

    engine::Routine UpgradeRun();
    engine::Routine UpgradeDevZoneWithFacilities(std::int32_t zoneId, UpgradeConsumeTracker &tracker);
    bool HasPayableWork(const ManagedZone &zone) const;
    // Whether the run may still pay this much (it never passes the totals its dry run showed).
    bool WithinBudget(const UpgradeCost &cost) const;
    void Spend(const UpgradeCost &cost);

    GameManagerNeighbours _defaultNeighbours;
    GameManagerNeighbours *_neighbours = &_defaultNeighbours;

    bool _isUnlock = false;
    Nerith::Framework::SubscriptionToken _globalPlayerFameChangeEventToken;
    bool _isUpgrading = false;
    engine::RoutineHandle _upgradeRoutine;
    Totals _budget, _spent;
    std::map<std::string, std::int32_t> _redDotCache;
    float _nextUpdateTime = 0;
    // The twelve red-dot listeners, in the order they subscribe.
    std::array<Nerith::Framework::SubscriptionToken, 12> _redPointTokens;
};

} // namespace AppLogic
