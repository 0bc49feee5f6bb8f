#pragma once
// What the help entries and the rating prompt ask of the account, the sim, the guides and the platform. The
// scene root installs the game's answers; tests install recording fakes. While nothing is installed no entry's
// condition beyond "none" holds, nothing is saved and nothing is granted.
#include "game/framework/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class CommonRewardInfo;
}

namespace AppLogic {

class IGameHelpNeighbours {
public:
    virtual ~IGameHelpNeighbours() = default;
    // The account's saved lists: entries unlocked and entries whose reward was taken.
    virtual std::vector<int> &GameHelpUnlockIds() = 0;
    virtual std::vector<int> &GameHelpRewardGainIds() = 0;

    virtual int GlobalPlayerLevel() const = 0;
    virtual bool IsGuideCompleted(const std::string &guideId) const = 0;
    virtual int TargetLevelId() const = 0;
    // False also for a zone the current level does not hold.
    virtual bool IsDevZoneBuilt(int devZoneId) const = 0;
    virtual bool IsLuckDropOpened() const = 0;
    // Runs onConditions when a level is entered or a zone reaches a new level, and onPlayerLevel when the
    // player's level changes, until the tokens are disposed.
    virtual std::vector<Nerith::Framework::SubscriptionToken>
    WatchConditionSources(std::function<void()> onConditions, std::function<void()> onPlayerLevel) = 0;

    // The account's cash-cap guard: runs onConfirm when the reward's cash may be granted.
    virtual void TryPopCashLimitMessagePage(const cfg::Hearthold::CommonRewardInfo &reward,
                                            const std::function<void()> &onConfirm) = 0;
    // Grants with the reward pages shown, announcing the currency change.
    virtual void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) = 0;
    virtual void OnCashGet(const std::string &source, std::int64_t amount) = 0;
};

class IRatingNeighbours {
public:
    virtual ~IRatingNeighbours() = default;
    // Marks the account as rated, which ends every later prompt.
    virtual void MarkRating() = 0;
    virtual void RequestStoreReview() = 0;

    static IRatingNeighbours *&Current() {
        static IRatingNeighbours *current = nullptr;
        return current;
    }
};

} // namespace AppLogic
