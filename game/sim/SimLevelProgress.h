#pragma once
// Level progress: how many facility level-ups each sim level offers and how many are done, and the share of
// the player level each level's zones and facilities give through their PlayerLevel buffs.
#include <functional>
#include <map>
#include <vector>

namespace cfg::Hearthold {
class DevZoneInfo;
class DevZoneUpgradeInfo;
class FacilityInfo;
class FacilityUpgradeInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

struct DevZoneArchive;
struct FacilityArchive;

struct LevelUpCountModel {
    int CurrentLevelUpTimes = 0;
    int MaxLevelUpTimes = 0;
};

// Where the progress reads its rows and archives; each lookup answers nullptr for none.
struct SimLevelProgressSource {
    std::function<const cfg::Hearthold::DevZoneUpgradeInfo *(int devZoneId)> ZoneUpgrade;
    std::function<const cfg::Hearthold::FacilityUpgradeInfo *(int facilityId)> FacilityUpgrade;
    std::function<const DevZoneArchive *(int devZoneId)> ZoneArchiveOf;
    std::function<const FacilityArchive *(int facilityId)> FacilityArchiveOf;
};

class SimLevelProgress {
public:
    using FacilityUpgrades = std::vector<const cfg::Hearthold::FacilityUpgradeInfo *>;
    using ZonesByLevel = std::map<int, std::vector<const cfg::Hearthold::DevZoneInfo *>>;
    using FacilitiesByZone = std::map<int, std::vector<const cfg::Hearthold::FacilityInfo *>>;

    // One model per sim level, then every facility's level rows and archive counted in.
    void LevelUpCountInit(const std::vector<int> &simLevelIds, const FacilityUpgrades &upgrades,
                          const SimLevelProgressSource &source);
    void RecalculateLevelUpCount(const FacilityUpgrades &upgrades, const SimLevelProgressSource &source);
    void AddLevelUpCount(int level, int amount);
    // A level without level-ups to offer reads 0.
    float GetLevelUpPercentage(int level) const;
    const std::map<int, LevelUpCountModel> &LevelUpCountModels() const { return _levelUpCount; }

    void InitSimPlayerLevelPart(const std::vector<int> &simLevelIds, const ZonesByLevel &zones,
                                const FacilitiesByZone &facilities, const SimLevelProgressSource &source);
    static int GetDevZonePlayerLevel(const cfg::Hearthold::DevZoneInfo &info, const SimLevelProgressSource &source);
    static int GetFacilityFame(const cfg::Hearthold::FacilityInfo &info, const SimLevelProgressSource &source);
    // False (nothing changed) when the level has no entry; the caller publishes the change.
    bool ChangePlayerLevelScore(int levelId, int scoreDelta);
    int GetTargetSimPlayerLevel(int simLevelId) const;
    const std::map<int, int> &SimPlayerLevelCache() const { return _simPlayerLevelCache; }

private:
    std::map<int, LevelUpCountModel> _levelUpCount;
    std::map<int, int> _simPlayerLevelCache;
};

} // namespace AppLogic
