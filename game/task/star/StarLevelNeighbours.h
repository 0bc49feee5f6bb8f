#pragma once
// What the star levels ask of the game around them: the account's player level, the sim's level records and
// zones, the tenant counters of the chapter tasks, the reward grant, the level switch, the go-to's pages and
// the level's star sign and building art. The composition root installs the game's answers; tests install a
// recording fake. With nothing installed no level is open, nothing is paid and every level entry is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class CommonRewardInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

// A dev zone as the star tasks read it.
struct StarZone {
    std::int32_t Id = 0;
    std::int32_t LevelId = 0;
    bool IsBuilt = false;
    bool IsRoomType = false;
    std::int32_t FameIntegerPart = 0;
    std::int32_t FamePercentagePart = 0;
};

class IStarLevelNeighbours {
public:
    virtual ~IStarLevelNeighbours() = default;

    // The account and the sim.
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int32_t TargetLevelId() const { return 0; }
    // Levels bought or entered.
    virtual bool HasLevelRecord(std::int32_t /*levelId*/) const { return false; }
    virtual std::int32_t LevelRecordCount() const { return 0; }
    // The chapter tasks' tenant counters.
    virtual std::int32_t DifferentTenantRecruitedCount(std::int32_t /*levelId*/) const { return 0; }
    virtual std::int32_t LevelReachedTenantCount(std::int32_t /*levelId*/, std::int32_t /*level*/) const { return 0; }
    // A zone of the whole country; none when the id is unknown.
    virtual std::optional<StarZone> CountryZone(std::int32_t /*zoneId*/) const { return std::nullopt; }
    // The zones of one level in list order; none when the level has no zone list.
    virtual std::optional<std::vector<StarZone>> LevelZones(std::int32_t /*levelId*/) const { return std::nullopt; }

    // Rewards: a task's (its cash reported to analytics), a daily one (a luck drop opens the reward page) and a
    // star's list, through the reward sequence; onDone runs when the player has gone through its pages.
    virtual void GrantTaskReward(const cfg::Hearthold::CommonRewardInfo & /*reward*/) {}
    virtual void GrantDailyReward(const cfg::Hearthold::CommonRewardInfo & /*reward*/) {}
    virtual void GrantStarRewards(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> & /*rewards*/,
                                  std::function<void()> onDone) {
        if (onDone)
            onDone();
    }

    // The sim after a star change: zones redrawn from their models, unlock conditions re-checked.
    virtual void RefreshDevZones() {}
    virtual void UpdateAllSimObjectUnlockCondition() {}
    // A switch to another level behind the clouds; exactly one of the two runs, perhaps frames later.
    virtual void EntryLevel(std::int32_t /*levelId*/, std::function<void()> /*onSuccess*/, std::function<void()> onFail) {
        if (onFail)
            onFail();
    }

    // The go-to.
    virtual void BackToMainPage() {}
    virtual void OpenWorldMapBehindClouds() {}
    // Selects a zone of the level on screen, returning to the main page; weakGuide adds the upgrade hint.
    virtual void SelectZone(std::int32_t /*zoneId*/, bool /*weakGuide*/) {}
    virtual bool IsGuideRunning() const { return false; }
    virtual void OnMapSwitch(std::int32_t /*fromLevelId*/, std::int32_t /*toLevelId*/) {}
    virtual void AddFromTaskPageRecord(std::int32_t /*zoneId*/) {}

    // The level on screen: its building art and the star sign on its manager's office.
    virtual bool HasArtControl() const { return false; }
    virtual void UpdateArt(std::int32_t /*starLevel*/) {}
    // The star sign from its template, at the anchor of the level's first manager's office.
    virtual void PlaceStarSign(const std::string & /*templatePath*/, bool /*visible*/) {}
    virtual void SetStarSignVisible(bool /*visible*/) {}
    virtual void RemoveStarSign() {}
    virtual void RefreshTopInfoPage() {}
};

} // namespace AppLogic
