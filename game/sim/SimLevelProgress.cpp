/*
 * Keeps two figures per sim level: the facility upgrades done out of those possible, and the
 * level's share of the player level. Init calls fill the two maps from config rows and saved
 * archives, which arrive through the SimLevelProgressSource given with the call. Later changes are
 * applied as deltas, and a delta for a level without an entry is ignored, so the init calls have
 * to come first.
 */
#include "game/sim/SimLevelProgress.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "game/sim/SimArchives.h"
#include "game/sim/SimManager.h"

namespace AppLogic {

void SimLevelProgress::LevelUpCountInit(const std::vector<int> &simLevelIds, const FacilityUpgrades &upgrades,
                                        const SimLevelProgressSource &source) {
    _levelUpCount.clear();
    for (int id : simLevelIds)
        _levelUpCount[id] = {};
    RecalculateLevelUpCount(upgrades, source);
}

// Only levels that already have an entry are counted, and the sums are added to what the entries
// hold.
void SimLevelProgress::RecalculateLevelUpCount(const FacilityUpgrades &upgrades,
                                               const SimLevelProgressSource &source) {
    for (const auto *upgrade : upgrades) {
        const auto *facility = upgrade ? upgrade->Id_Ref : nullptr;
        if (!facility || !facility->DevZone_Ref)
            continue;
        auto it = _levelUpCount.find(facility->DevZone_Ref->Level);
        if (it == _levelUpCount.end())
            continue;
        // Upgrades are counted from the default level: with 10 level rows and a default of 1 there
        // are 9 possible, and an archive at level 4 has done 3. A facility without an archive
        // still raises the maximum but adds nothing to the current count.
        it->second.MaxLevelUpTimes += static_cast<int>(upgrade->LevelData.size()) - facility->DefaultLevel;
        if (const auto *archive = source.FacilityArchiveOf(upgrade->Id))
            it->second.CurrentLevelUpTimes += archive->Level - facility->DefaultLevel;
    }
}

void SimLevelProgress::AddLevelUpCount(int level, int amount) {
    auto it = _levelUpCount.find(level);
    if (it != _levelUpCount.end())
        it->second.CurrentLevelUpTimes += amount;
}

// The result is a fraction, not a percentage: 3 of 9 gives about 0.33. A level with nothing to
// upgrade reads as 0 instead of dividing by zero.
float SimLevelProgress::GetLevelUpPercentage(int level) const {
    auto it = _levelUpCount.find(level);
    if (it == _levelUpCount.end() || it->second.MaxLevelUpTimes == 0)
        return 0;
    return static_cast<float>(it->second.CurrentLevelUpTimes) / static_cast<float>(it->second.MaxLevelUpTimes);
}

int SimLevelProgress::GetDevZonePlayerLevel(const cfg::Hearthold::DevZoneInfo &info,
                                            const SimLevelProgressSource &source) {
    const auto *upgrade = source.ZoneUpgrade(info.Id);
    if (!upgrade)
        return 0;
    int index;
    // A saved archive takes precedence over the config. Levels start at 1 and rows at 0, so level
    // 3 reads row 2; a zone with no archive counts at its first row only if it is built from the
    // start.
    if (const auto *archive = source.ZoneArchiveOf(info.Id))
        index = archive->Level - 1;
    else if (info.InitBuilt)
        index = 0;
    else
        return 0;
    // An archive at level 0 gives index -1 and ends here with 0, as does a level beyond the last
    // row.
    if (index < 0 || index >= static_cast<int>(upgrade->LevelData.size()))
        return 0;
    return SimManager::SumPlayerLevelFromBuffs(&upgrade->LevelData[static_cast<std::size_t>(index)]->BuffList);
}

int SimLevelProgress::GetFacilityFame(const cfg::Hearthold::FacilityInfo &info, const SimLevelProgressSource &source) {
    const auto *upgrade = source.FacilityUpgrade(info.Id);
    if (!upgrade)
        return 0;
    int level;
    if (const auto *archive = source.FacilityArchiveOf(info.Id))
        level = archive->Level;
    else
        level = info.DefaultLevel < 1 ? 0 : info.DefaultLevel;
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(upgrade->LevelData.size()))
        return 0;
    return SimManager::SumPlayerLevelFromBuffs(&upgrade->LevelData[static_cast<std::size_t>(index)]->BuffList);
}

void SimLevelProgress::InitSimPlayerLevelPart(const std::vector<int> &simLevelIds, const ZonesByLevel &zones,
                                              const FacilitiesByZone &facilities,
                                              const SimLevelProgressSource &source) {
    _simPlayerLevelCache.clear();
    for (int id : simLevelIds) {
        auto levelZones = zones.find(id);
        if (levelZones == zones.end())
            continue;
        // This creates the entry even if its zones add up to 0, so later score changes are
        // accepted. A level missing from the zone map gets no entry.
        int &value = _simPlayerLevelCache[id];
        for (const auto *zone : levelZones->second) {
            const int z = GetDevZonePlayerLevel(*zone, source);
            int f = 0;
            if (auto it = facilities.find(zone->Id); it != facilities.end())
                for (const auto *facility : it->second)
                    f += GetFacilityFame(*facility, source);
            // Two zones worth 150 each therefore give 1 + 1 = 2, not 3.
            value += (z + f) / 100; // each zone's remainder is dropped
        }
    }
}

// False tells the caller that nothing was changed, which SimManager uses to hold back its event.
bool SimLevelProgress::ChangePlayerLevelScore(int levelId, int scoreDelta) {
    auto it = _simPlayerLevelCache.find(levelId);
    if (it == _simPlayerLevelCache.end())
        return false;
    it->second += scoreDelta;
    return true;
}

int SimLevelProgress::GetTargetSimPlayerLevel(int simLevelId) const {
    auto it = _simPlayerLevelCache.find(simLevelId);
    return it == _simPlayerLevelCache.end() ? 0 : it->second;
}

} // namespace AppLogic
