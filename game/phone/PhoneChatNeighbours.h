#pragma once
// What the phone chat needs of the rest of the game. The defaults answer as a game where nothing is reached:
// level 0, no level unlocked, no task source, grants that do nothing.
#include "cfg/Enums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cfg::Hearthold {
class CommonRewardInfo;
}
namespace engine {
class Transform;
}

namespace AppLogic::PhoneChat {

// A dev zone as a chat task sees it.
struct PhoneChatZoneFacts {
    bool inCountry = false; // among the current country's zones
    bool inLevel = false;   // among the current level's zones
    int fame = 0;           // the integer part of its total fame
    std::string nameIdt;    // its name's text key
};

class PhoneChatNeighbours {
public:
    virtual ~PhoneChatNeighbours() = default;

    // Unlocks.
    virtual int GlobalPlayerLevel() const { return 0; }
    virtual bool IsLevelUnlocked(int /*levelId*/) const { return false; }
    virtual int PhoneChatUnlockPlayerLevel() const { return 0; }
    virtual int IPhoneSystemUnlockLevel() const { return 0; }

    // Task sources.
    virtual std::int64_t Cash() const { return 0; }
    virtual PhoneChatZoneFacts DevZone(int /*zoneId*/) const { return {}; }
    virtual bool IsWorldMapUnlocked() const { return false; }
    // The level's name key; empty when the level table has no such row.
    virtual std::string LevelNameIdt(int /*levelId*/) const { return {}; }
    // The star level of a level's star-level model; none without a model.
    virtual std::optional<int> ApartmentStarLevel(int /*levelId*/) const { return std::nullopt; }
    virtual bool ApartmentStarIsUnlock() const { return false; }
    // The player's rank on a wealth ladder; none without the ladder.
    virtual std::optional<int> WealthRank(int /*ladderId*/) const { return std::nullopt; }
    virtual bool WealthRankIsUnlocked() const { return false; }
    virtual std::string WealthLadderNameIdt(int /*ladderId*/) const { return {}; }

    // Task jumps; each closes the phone first where its page asks for it.
    virtual void JumpToDevZone(int /*zoneId*/) {}
    virtual void JumpToLevel(int /*levelId*/) {}
    virtual void JumpToStarLevel(int /*levelId*/) {}
    virtual void JumpToWealthRank() {}

    // Grants. With a page the get button runs onGet; without one onGet is not run.
    virtual void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> & /*reward*/, bool /*withPage*/,
                             std::function<void()> /*onGet*/) {}
    virtual std::int64_t RewardCashValue(const cfg::Hearthold::CommonRewardInfo & /*reward*/) const { return 0; }
    virtual void TryPopCashLimit(std::int64_t /*cashValue*/, const std::function<void()> &onConfirm) {
        if (onConfirm)
            onConfirm();
    }
    virtual void FlyCurrency(cfg::Hearthold::GameCurrencyType, engine::Transform * /*from*/) {}
    virtual void OnChatReward(const std::string & /*rewardType*/, std::int64_t /*num*/) {}
    virtual void OnCashGet(const std::string & /*source*/, std::int64_t /*num*/) {}
};

} // namespace AppLogic::PhoneChat
