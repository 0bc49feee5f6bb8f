#pragma once
// GameHelpManager: the help entries of TbGameHelpInfo. An entry shows for good once all its conditions hold at
// one of the checks; its one-time reward keeps a red point up until it is taken. The feature itself opens
// from a configured player level.
#include "game/framework/events/Event.h"

#include <vector>

namespace cfg::Hearthold {
class GameHelpInfo;
class GameHelpUnlockType;
} // namespace cfg::Hearthold

namespace AppLogic {

class IGameHelpNeighbours;

class GameHelpManager final {
public:
    using Rows = std::vector<const cfg::Hearthold::GameHelpInfo *>;

    GameHelpManager();
    ~GameHelpManager();
    GameHelpManager(const GameHelpManager &) = delete;
    GameHelpManager &operator=(const GameHelpManager &) = delete;

    // The one the game runs with (the last made); null when none lives.
    static GameHelpManager *Instance();

    // --- Wiring (before Init). Rows default to TbGameHelpInfo, the unlock level to the global settings'.
    void SetNeighbours(IGameHelpNeighbours *neighbours) { neighbours_ = neighbours; }
    void SetRows(Rows rows);
    void SetUnlockPlayerLevel(int level) { unlockLevel_ = level; }

    void Init();
    void CheckUnlock();
    void CheckUnShowHelpsConditions();
    void CheckRedPoint();
    bool IsGameHelpRewardGain(int id) const;
    // Grants the entry's reward once; an id without a row or whose reward was taken gets nothing.
    void TryGetGameHelpReward(int id);

    std::vector<const cfg::Hearthold::GameHelpInfo *> CurrentShowHelps;
    bool HasRedPoint = false;
    bool IsUnlock = false;
    const std::vector<const cfg::Hearthold::GameHelpInfo *> &UnShowHelps() const { return _unShowHelps; }

private:
    bool Holds(const cfg::Hearthold::GameHelpUnlockType &condition) const;
    bool Holds(const cfg::Hearthold::GameHelpInfo &row) const;
    const cfg::Hearthold::GameHelpInfo *FindRow(int id) const;
    const Rows &AllRows() const;
    int UnlockPlayerLevel() const;

    std::vector<const cfg::Hearthold::GameHelpInfo *> _unShowHelps; // highest id first
    IGameHelpNeighbours *neighbours_ = nullptr;
    mutable Rows rows_; // read from the table on first use
    mutable bool rowsSet_ = false;
    int unlockLevel_ = -1;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

} // namespace AppLogic
