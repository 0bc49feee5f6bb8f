// The sim's part of the save: the levels and countries it keeps, read on load and written on save.
#include "game/sim/SimManager.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbDevZone.h"
#include "cfg/TbDevZoneUpgrade.h"
#include "cfg/TbFacility.h"
#include "cfg/TbFacilityUpgrade.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/CountryDataInfo.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/SimConfig.h"

#include <algorithm>

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;

// Copies the sim's state between the game record and the manager's working maps. Load picks the
// country and level to open, checks both against the tables, then rebuilds the maps one by one,
// bringing old area ids and out-of-range levels into line on the way. Zones and facilities whose
// ids the tables lack go into side maps, and Save writes those back beside the normal ones. Save
// replaces records id by id in the maps the record already holds, so entries that memory has no id
// for stay in the record.
void SimManager::Load(const GameRecord &record) {
    const auto &offline = record.OfflineSystemRecord;
    GlobalLastUpdateAppNow = offline.GlobalLastUpdateAppNow;
    GlobalOfflineTime = offline.GlobalOfflineTime;
    const auto &sim = record.SimSystemRecord;
    const auto *config = SimConfig::Instance();
    const auto &tables = cfg::TableManager::Tables();

    // A record at NoVersion takes the configured first country without reading CurrentCountryId.
    // For other versions the saved id is just a candidate until the table check that follows.
    _targetCountryId = sim.SimVersion != SimRecordVersion::NoVersion ? sim.CurrentCountryId : config->firstCountryId;
    if (!tables.TbCountryDataInfo().GetOrDefault(_targetCountryId)) {
        engine::logWarning("SimManager: the saved country " + std::to_string(_targetCountryId) +
                           " is not in the tables; country " + std::to_string(config->firstCountryId) + " opens");
        _targetCountryId = config->firstCountryId;
    }
    // Looked up again because the id may just have been replaced. If the first country has no row
    // either, the target level becomes 0 instead of a null row being read.
    const auto *country = tables.TbCountryDataInfo().GetOrDefault(_targetCountryId);
    _targetLevelId = country ? country->FirstLevelId : 0;
    // The country's first level, chosen above, stands unless a saved level passes the check. If
    // country 2 was saved with a level whose row belongs to country 1, the first level of country
    // 2 opens and a warning is logged. A country with no saved record keeps its first level
    // silently.
    if (sim.SimCountryRecords)
        if (const auto *saved = sim.SimCountryRecords->find(_targetCountryId)) {
            const auto *row = tables.TbSimLevel().GetOrDefault(saved->CurrentSimLevelId);
            if (row && row->CountryId == _targetCountryId)
                _targetLevelId = saved->CurrentSimLevelId;
            else
                engine::logWarning("SimManager: the saved level " + std::to_string(saved->CurrentSimLevelId) +
                                   " is not a level of country " + std::to_string(_targetCountryId) +
                                   "; its first level opens");
        }

    // Emptied before the record is tested, so a second Load keeps no level of the earlier game
    // even when the new record has no level map.
    LevelRecordStates.clear();
    if (sim.SimLevelRecords)
        for (const auto &[id, r] : *sim.SimLevelRecords)
            LevelRecordStates[id] = SimLevelRecordState{r.LastUpdateAppNow, r.OfflineTime, r.IsUnlocked};
    CountryRecordStates.clear();
    if (sim.SimCountryRecords)
        for (const auto &[id, r] : *sim.SimCountryRecords) {
            SimCountryRecordState s;
            s.SimTime = r.SimTime;
            s.RealTime = r.RealTime;
            // Kept for every country, so a country not open now still knows where it was left.
            s.CurrentSimLevelId = r.CurrentSimLevelId;
            // An absent set leaves the country with no unlocked areas, the same result as a set
            // that is present but empty.
            if (r.UnlockedAreasId)
                for (int area : *r.UnlockedAreasId)
                    s.UnlockedAreasId.insert(area);
            s.OfflineTime = r.OfflineTime;
            s.LastUpdateAppNow = r.LastUpdateAppNow;
            CountryRecordStates[id] = std::move(s);
        }
    // Records at Init still use area ids 101 and 102, which become 1 and 2 here. A country with
    // areas 101 and 5 ends up with 1 and 5. erase reports whether the old id was there, so a
    // country without it gains nothing. This must run after the country states are filled, since
    // it edits them and not the record.
    if (sim.SimVersion == SimRecordVersion::Init)
        for (auto &[id, s] : CountryRecordStates)
            for (auto [from, to] : {std::pair{101, 1}, std::pair{102, 2}})
                if (s.UnlockedAreasId.erase(from))
                    s.UnlockedAreasId.insert(to);

    _roomGarbageArchiveMap.clear();
    if (sim.RoomGarbageRecords)
        for (const auto &[id, r] : *sim.RoomGarbageRecords)
            _roomGarbageArchiveMap[id] = RoomGarbageArchive::FromRecord(r);
    _devZoneIncomeArchiveMap.clear();
    if (sim.DevZoneIncomeRecords)
        for (const auto &[id, r] : *sim.DevZoneIncomeRecords)
            _devZoneIncomeArchiveMap[id] = DevZoneIncomeArchive::FromRecord(r);

    _devZoneArchiveMap.clear();
    _missingDataDevZoneRecordStateMap.clear();
    if (sim.DevZoneRecords)
        for (const auto &[id, r] : *sim.DevZoneRecords) {
            DevZoneArchive archive = DevZoneArchive::FromRecord(r);
            if (!tables.TbDevZone().GetOrDefault(id)) {
                // Kept as it was read, with no level limit applied, because there is no row to
                // judge it by. It stays out of _devZoneArchiveMap but is not lost: Save writes
                // this map back too.
                _missingDataDevZoneRecordStateMap[id] = archive;
                continue;
            }
            const auto *upgrade = tables.TbDevZoneUpgrade().GetOrDefault(id);
            // The highest level is the number of LevelData entries. With 5 entries a saved 7 loads
            // as 5 and a saved -1 as 0. Without an upgrade row the top is 0, so any positive level
            // drops to 0.
            const int top = upgrade ? static_cast<int>(upgrade->LevelData.size()) : 0;
            if (archive.Level > top || archive.Level < 0) {
                engine::logWarning("SimManager: zone " + std::to_string(id) + " was saved at level " +
                                   std::to_string(archive.Level) + "; it loads at " +
                                   std::to_string(std::clamp(archive.Level, 0, top)));
                // Changed after the warning is built, so the log shows both the saved and the
                // loaded level.
                archive.Level = std::clamp(archive.Level, 0, top);
            }
            _devZoneArchiveMap[id] = archive;
        }
    // Facilities go through the same steps as the zones, with their own two tables: unknown ids
    // are set aside, known ones get a level between 0 and the number of LevelData entries.
    _facilityArchiveMap.clear();
    _missingDataFacilityRecordStateMap.clear();
    if (sim.FacilityRecords)
        for (const auto &[id, r] : *sim.FacilityRecords) {
            FacilityArchive archive = FacilityArchive::FromRecord(r);
            if (!tables.TbFacility().GetOrDefault(id)) {
                _missingDataFacilityRecordStateMap[id] = archive;
                continue;
            }
            const auto *upgrade = tables.TbFacilityUpgrade().GetOrDefault(id);
            const int top = upgrade ? static_cast<int>(upgrade->LevelData.size()) : 0;
            if (archive.Level > top || archive.Level < 0) {
                engine::logWarning("SimManager: facility " + std::to_string(id) + " was saved at level " +
                                   std::to_string(archive.Level) + "; it loads at " +
                                   std::to_string(std::clamp(archive.Level, 0, top)));
                archive.Level = std::clamp(archive.Level, 0, top);
            }
            _facilityArchiveMap[id] = archive;
        }
    if (sim.DevZoneContractCacheRecords) {
        _contractCache.clear();
        for (const auto &[id, v] : *sim.DevZoneContractCacheRecords)
            _contractCache[id] = v;
    }
    _enteredLevels.clear();
    // The record's UnlockedLevelIds are the manager's _enteredLevels. The IsUnlocked flag of each
    // level is a separate value and travels with LevelRecordStates.
    if (sim.UnlockedLevelIds)
        for (int id : *sim.UnlockedLevelIds)
            _enteredLevels.push_back(id);
    _lastContractCacheUpdateTimeStamp = sim.LastContractCacheUpdateTimeStamp;
    BuildActionCount = sim.BuildActionCount;
    FacilityUpgradeActionCount = sim.FacilityUpgradeActionCount;
    // A negative saved capacity counts as 0; other values pass unchanged.
    _expandedQueueCapacity = std::max(0, sim.BuildQueueExpandedCapacity);
}

void SimManager::Save(GameRecord &record) {
    auto &sim = record.SimSystemRecord;
    // This stamp keeps the next Load from converting area ids again, as the states in memory
    // already hold the converted ones.
    sim.SimVersion = SimRecordVersion::AreaIdChanged;
    sim.CurrentCountryId = _targetCountryId;
    record.OfflineSystemRecord.GlobalLastUpdateAppNow = GlobalLastUpdateAppNow;
    record.OfflineSystemRecord.GlobalOfflineTime = GlobalOfflineTime;
    // Must come before the countries are written out, or the open country would be saved with the
    // level it had earlier. The other countries keep the level they were left at. If the open
    // country has no state, none is made here.
    if (auto it = CountryRecordStates.find(_targetCountryId); it != CountryRecordStates.end())
        it->second.CurrentSimLevelId = _targetLevelId;

    // Creates a record map when it is absent and hands back a reference to it. An existing map is
    // returned as it is, neither emptied nor reserved again.
    auto ensure = [](auto &map, std::size_t capacity) -> auto & {
        if (!map) {
            map.emplace();
            map->reserve(capacity);
        }
        return *map;
    };
    auto &countries = ensure(sim.SimCountryRecords, CountryRecordStates.size());
    for (const auto &[id, s] : CountryRecordStates) {
        SimCountryRecord r;
        r.CountryId = id;
        r.SimTime = s.SimTime;
        r.RealTime = s.RealTime;
        r.CurrentSimLevelId = s.CurrentSimLevelId;
        // Created even when there are no areas, so a saved country has a set to read, if an empty
        // one.
        r.UnlockedAreasId.emplace();
        for (int area : s.UnlockedAreasId)
            r.UnlockedAreasId->insert(area);
        r.LastUpdateAppNow = s.LastUpdateAppNow;
        r.OfflineTime = s.OfflineTime;
        countries.insert_or_assign(id, std::move(r));
    }
    auto &levels = ensure(sim.SimLevelRecords, LevelRecordStates.size());
    for (const auto &[id, s] : LevelRecordStates) {
        SimLevelRecord r;
        r.LevelId = id;
        r.LastUpdateAppNow = s.LastUpdateAppNow;
        r.OfflineTime = s.OfflineTime;
        r.IsUnlocked = s.IsUnlocked;
        levels.insert_or_assign(id, std::move(r));
    }
    // Sized for both zone maps, because the entries set aside by Load are added to this same
    // record map further down.
    auto &zones = ensure(sim.DevZoneRecords, _devZoneArchiveMap.size() + _missingDataDevZoneRecordStateMap.size());
    for (const auto &[id, a] : _devZoneArchiveMap)
        zones.insert_or_assign(id, a.ToRecord(id));
    auto &incomes = ensure(sim.DevZoneIncomeRecords, _devZoneIncomeArchiveMap.size());
    for (const auto &[id, a] : _devZoneIncomeArchiveMap)
        incomes.insert_or_assign(id, a.ToRecord());
    auto &garbage = ensure(sim.RoomGarbageRecords, _roomGarbageArchiveMap.size());
    for (const auto &[id, a] : _roomGarbageArchiveMap)
        garbage.insert_or_assign(id, a.ToRecord(id));
    for (const auto &[id, a] : _missingDataDevZoneRecordStateMap)
        zones.insert_or_assign(id, a.ToRecord(id));
    auto &facilities =
        ensure(sim.FacilityRecords, _facilityArchiveMap.size() + _missingDataFacilityRecordStateMap.size());
    for (const auto &[id, a] : _facilityArchiveMap)
        facilities.insert_or_assign(id, a.ToRecord(id));
    for (const auto &[id, a] : _missingDataFacilityRecordStateMap)
        facilities.insert_or_assign(id, a.ToRecord(id));
    auto &contracts = ensure(sim.DevZoneContractCacheRecords, _contractCache.size());
    for (const auto &[id, v] : _contractCache)
        contracts.insert_or_assign(id, v);
    sim.LastContractCacheUpdateTimeStamp = _lastContractCacheUpdateTimeStamp;
    // Unlike the maps above, this set is started afresh, so an id no longer in _enteredLevels also
    // leaves the record.
    sim.UnlockedLevelIds.emplace();
    for (int id : _enteredLevels)
        sim.UnlockedLevelIds->insert(id);
    sim.BuildActionCount = BuildActionCount;
    sim.FacilityUpgradeActionCount = FacilityUpgradeActionCount;
    sim.BuildQueueExpandedCapacity = _expandedQueueCapacity;
}

} // namespace AppLogic
