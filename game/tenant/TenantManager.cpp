/*
 * Builds one model per table row, answers queries over that roster, unlocks gifted tenants, keeps
 * buff totals, and moves tenant state in and out of the game record. Init must come first, because
 * it makes sure there are tables and fills the list that the id map and the roster point into.
 * OnEnterLevel then takes the country from the sim and refreshes models, zones, grid, comparers
 * and tasks in that order. Saved state sits in archive maps keyed by id, which Load replaces as a
 * whole and Save writes out as a whole. Changes to totals and flags go out on the global event
 * bus.
 */
#include "game/tenant/TenantManager.h"

#include "cfg/rows/Tenant.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using namespace cfg::Hearthold;
using namespace Nerith::Framework::RecordHelper;
using Nerith::Framework::EventBus;

TenantManager::TenantManager()
    : _sim(&NoTenantSim()), _account(&NoTenantAccount()), _services(&NoTenantServices()),
      _seams(TenantSeams::Default()) {}

TenantManager::~TenantManager() = default;

// ---- Start-up ----------------------------------------------------------------------------------------------

void TenantManager::Init() {
    if (!_tables) _tables = TenantTables::FromConfig(cfg::TableManager::Tables());
    RegisterDebugPages();
    BuildUpTenantListModel();
    SeedMaxTenantAnalyticsSnapshot();
    // Tasks open at a player level. Open ones are built at the first level entry, with the sim's country.
    IsTenantTaskUnlock = IsMeetUnlockCondition();
    if (IsTenantTaskUnlock) {
        RegisterTaskListeners();
    } else if (!_waitingForTaskOpening) {
        // The flag goes up before subscribing and is tested both here and in the callback: a
        // second Init adds no second subscription, and a level change that arrives once the flag
        // is down does nothing.
        _waitingForTaskOpening = true;
        _account->SubscribeGlobalPlayerLevelChange([this] {
            if (_waitingForTaskOpening) OnGlobalPlayerFameChangeEvent();
        });
    }
}

void TenantManager::BuildUpTenantListModel() {
    // The map and the roster hold raw pointers into the list, so all three are emptied together
    // and refilled from the same rows. Pointers handed out before a rebuild are dead after it.
    _tenantModelList.clear();
    _tenantModelMap.clear();
    _roster.clear();
    for (const auto& row : _tables->Tenants) {
        if (!row) continue;
        auto model = std::make_unique<TenantModel>(*this, row);
        // Moving the unique_ptr into the list below leaves the object's address unchanged, so the
        // raw pointers stay good. If two rows share an id, the later one takes the map entry while
        // both stay in the list.
        _tenantModelMap[model->Id] = model.get();
        _roster.push_back(model.get());
        _tenantModelList.push_back(std::move(model));
    }
    _rosterBuilt = true;
}

void TenantManager::SeedMaxTenantAnalyticsSnapshot() {
    if (_rosterBuilt) _analyticsSnapshot = CountMaxLevels();
}

void TenantManager::InitDelay() {
    // Stops at the first tenant with a new story, and gives false for an empty roster.
    const bool any = std::any_of(_tenantModelList.begin(), _tenantModelList.end(),
                                 [](const auto& m) { return m->HaveNewWatchStory(); });
    SetHasAnyWatchStoryCanWatch(any);
}

// Publishes even when the value is unchanged. The flag is stored first, so a handler that reads it
// back sees the new value.
void TenantManager::SetHasAnyWatchStoryCanWatch(bool value) {
    _hasAnyWatchStoryCanWatch = value;
    EventBus::Global().Publish(TenantWatchStoryRedPointDataEvent{});
}

// The level id passed in is not used; country and zones come from the sim, which therefore has to
// point at the new level before this is called.
void TenantManager::OnEnterLevel(std::int32_t) {
    TargetCountryId = _sim->TargetCountryId();
    for (const auto& model : _tenantModelList) model->UpdateLevelInfo();
    for (ITenantZone* zone : _sim->AllLevelHaveTalentDevZoneList())
        if (zone)
            if (TenantModel* tenant = zone->SignedTenantModel()) tenant->InitTenantSignInfo();
    BuildUpGridModelOnEnterLevel(TargetCountryId);
    BuildUpHoodbookModel();
    // Raised before the task check, so code run by the build already sees it. In that check an
    // optional that is still empty differs from every country id, 0 included, so the first entry
    // with tasks unlocked builds the list.
    _tasksEnteredLevel = true;
    // Tasks are a list per country: built at the first entry, and again when the country changes.
    if (IsTenantTaskUnlock && _tasksBuiltForCountry != TargetCountryId) BuildUpTaskModels(TargetCountryId);
}

void TenantManager::BuildUpHoodbookModel() {
    _comparers.clear();
    _comparers[TenantModelSortType::Quality] = std::make_unique<TenantComparerQuality>();
    _comparers[TenantModelSortType::Favorability] = std::make_unique<TenantComparerFavorability>();
    _comparers[TenantModelSortType::Level] = std::make_unique<TenantComparerLevel>();
}

const TenantComparer* TenantManager::GetComparer(TenantModelSortType type) const {
    auto it = _comparers.find(type);
    return it == _comparers.end() ? nullptr : it->second.get();
}

// ---- Unlocks -----------------------------------------------------------------------------------------------

void TenantManager::TenantRefreshLockState() {
    for (const auto& model : _tenantModelList) model->UpdateLockState();
}

void TenantManager::UnlockTalentByIndex(std::int32_t tenantId) {
    {
        // The inner block ends the transaction object before the lock states and task counts are
        // refreshed, so those two steps run outside it.
        RecordTransaction transaction(ETransactionName::UnLockNewTenant);
        TenantModel* model = GetTenantModelById(tenantId);
        if (!model) {
            engine::logError("UnlockTalentByIndex: no tenant " + std::to_string(tenantId));
        } else if (!GiftUnlockTenantList.contains(tenantId)) {
            // Membership in this set makes the unlock happen once. A repeated call for the same
            // tenant skips the listing, the new terms and the level's gift list, though the
            // refresh and recount at the end still run.
            GiftUnlockTenantList.insert(tenantId);
            auto& listing = GetTenantPostByCountryId().TenantListIds;
            // The gifted tenant shows first, once.
            listing.erase(std::remove(listing.begin(), listing.end(), tenantId), listing.end());
            // With 7 gifted into a listing of 4, 7, 9, the erase leaves 4, 9 and the insert gives
            // 7, 4, 9.
            listing.insert(listing.begin(), tenantId);
            model->SetRandomRentValueAndConTractDuration();
            model->SetNeedShowSpecialAnime(true);
            _sim->UpdateAllProperty();
            const std::int32_t levelId = _sim->TargetLevelId();
            // Adds an empty set only for a level that has none; assigning each time would drop the
            // gifts already noted for that level.
            if (!_levelGiftUnlockTenantList.contains(levelId)) _levelGiftUnlockTenantList.insert_or_assign(levelId, {});
            _levelGiftUnlockTenantList.at(levelId).insert(tenantId);
        }
    }
    TenantRefreshLockState();
    RecountTasks({cfg::Hearthold::TenantTaskPurpose::SignedTenantNum, cfg::Hearthold::TenantTaskPurpose::SignedTenantQualityNum});
}

// ---- The roster --------------------------------------------------------------------------------------------

TenantModel* TenantManager::GetTenantModelById(std::int32_t tenantId) const {
    auto it = _tenantModelMap.find(tenantId);
    return it == _tenantModelMap.end() ? nullptr : it->second;
}

std::shared_ptr<TenantArchive> TenantManager::GetOrCreateTenantArchivePtr(std::int32_t tenantId) {
    if (auto* found = _tenantArchives.find(tenantId)) return *found;
    auto archive = std::make_shared<TenantArchive>(tenantId);
    _tenantArchives.insert_or_assign(tenantId, archive);
    return archive;
}

TenantArchive& TenantManager::GetOrCreateTenantArchive(std::int32_t tenantId) {
    return *GetOrCreateTenantArchivePtr(tenantId);
}

const std::vector<TenantModel*>* TenantManager::GetCurCountryTenantModelByCountryID(std::int32_t) const {
    return _rosterBuilt ? &_roster : nullptr;
}

// Gifted ids that have no model in the roster are skipped, so the result can be shorter than the
// id set.
std::vector<TenantModel*> TenantManager::GetCurCountryGiftTenantModel() const {
    std::vector<TenantModel*> out;
    for (std::int32_t id : GiftUnlockTenantList)
        if (TenantModel* m = GetTenantModelById(id)) out.push_back(m);
    return out;
}

std::vector<TenantModel*> TenantManager::GetCurCountryTenantModel(std::int32_t) const {
    // Gift-unlocked tenants are configured tenants, so the roster already holds each of them.
    return _roster;
}

TenantModel* TenantManager::GetUnsignTenantFromCurrentLevel() const {
    for (TenantModel* m : GetCurCountryTenantModel(_sim->TargetLevelId()))
        if (!m->IsSignedDevZone()) return m;
    return nullptr;
}

TenantManager::MaxCounts TenantManager::CountMaxLevels() const {
    MaxCounts c;
    for (const auto& m : _tenantModelList) {
        if (!m->IsMaxLevel()) continue;
        // Counted before the switch, so a tenant of a quality outside the four still enters the
        // total: two D tenants and one of another quality at the top level give d 2 and total 3.
        ++c.total;
        switch (m->Quality) {
        case TenantQualityType::D: ++c.d; break;
        case TenantQualityType::C: ++c.c; break;
        case TenantQualityType::B: ++c.b; break;
        case TenantQualityType::A: ++c.a; break;
        default: break;
        }
    }
    return c;
}

std::int32_t TenantManager::GetMaxLevelTenamtNumByQuality(TenantQualityType quality) const {
    std::int32_t n = 0;
    for (const auto& m : _tenantModelList)
        if (m->Quality == quality && m->IsMaxLevel()) ++n;
    return n;
}

std::int32_t TenantManager::GetMaxLevelTenamtNum() const { return CountMaxLevels().total; }

void TenantManager::TryRefreshMaxTenantAnalyticsIfChanged() {
    if (!_rosterBuilt) return;
    const MaxCounts now = CountMaxLevels();
    if (now == _analyticsSnapshot) return;
    _analyticsSnapshot = now;
    _services->ReportMaxTenantNumUserProfile(now.d, now.c, now.b, now.a, now.total);
}

// Looks up without creating, so asking about a tenant with no archive gives false and adds nothing
// to the save.
bool TenantManager::CheckStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const {
    const auto* archive = _tenantArchives.find(id);
    return archive && (*archive)->StoryIds.contains(storyId);
}

bool TenantManager::CheckWatchStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const {
    const auto* archive = _tenantArchives.find(id);
    return archive && (*archive)->WatchStoryIds.contains(storyId);
}

// Takes the change, not the new level: with a cache of 40, a tenant going from level 3 to 5 passes
// 2 and the cache becomes 42. The cache is updated before the event goes out, so handlers see the
// new total.
void TenantManager::OnUpdateTotalLevelChange(std::int32_t levelDelta) {
    TotalTenantLevelCache += levelDelta;
    TotalTenantLevelChangeEvent e;
    e.LevelDelta = levelDelta;
    EventBus::Global().Publish(e);
    TryRefreshMaxTenantAnalyticsIfChanged();
}

std::int32_t TenantManager::GetTotalTenantLevel() const {
    std::int32_t sum = 0;
    for (const auto& m : _tenantModelList) sum += m->CurrentLevel();
    return sum;
}

std::vector<TenantModel*> TenantManager::GetValidTenantModels() const {
    std::vector<TenantModel*> out;
    for (ITenantZone* zone : _sim->CurrentLevelTenantDevZoneList())
        if (zone)
            if (TenantModel* m = zone->SignedTenantModel(); m && !m->LeaseExpired()) out.push_back(m);
    return out;
}

TenantPostArchive& TenantManager::GetTenantPostByCountryId() {
    const std::int32_t country = _sim->TargetCountryId();
    if (auto* found = _tenantPostArchives.find(country)) return *found;
    // Reached only when the country has no listing yet, so a plain lookup opens no transaction.
    RecordTransaction transaction(ETransactionName::TalentPostChange);
    return _tenantPostArchives.insert_or_assign(country, TenantPostArchive{});
}

const TenantPostArchive* TenantManager::FindTenantPost(std::int32_t countryId) const {
    return _tenantPostArchives.find(countryId);
}

// ---- Gates and flags ---------------------------------------------------------------------------------------

bool TenantManager::CheckIsTenantExpCardSystemIsOpen() const {
    return _account->GlobalPlayerLevel() >= _tables->UnlockUpTenantExpBtnLevel;
}

void TenantManager::ShowExpCardHelpPage() {
    RecordTransaction transaction(ETransactionName::IsExpCardHelpPageShowAlready);
    IsExpCardHelpPageShowAlready = true;
}

void TenantManager::ShowNoTenantTips() {
    TenantHintToast toast;
    toast.DescriptionIdt = "Common_Guest_Info_NoGuest";
    toast.MessageId = 111111;
    _services->AddHintToast(toast);
}

// ---- Buffs -------------------------------------------------------------------------------------------------

std::int32_t TenantManager::GetTenantBuffValue(TenantBuffType type) const {
    // The four cases below work from live factors on each call; other types come from the totals
    // kept by OnTenantBuffValueChange.
    switch (type) {
    case TenantBuffType::IncomeAdMultiplier:
        // A factor of 2.0 gives 200 - 100 = 100; a factor below 1 would go negative and is held at
        // 0.
        return std::max(0, static_cast<std::int32_t>(_services->DoubleIncomeBuffFactor() * 100.0f - 100.0f));
    // Rounded, not cut: 0.29 times 100 can land just under 29 in floating point, and a cast alone
    // would give 28.
    case TenantBuffType::IncomeIAPMultiplier:
        // The factor is a fraction (0.2 for 20 %); the buff reads as the percent above 100, like the ad one.
        return static_cast<std::int32_t>(
            std::lround(_account->GetCurrentEmployeeBuffFactor(EmployeeBuffType::SimRevenue) * 100.0));
    case TenantBuffType::OfflineTimeIAP:
        // The cast drops the fraction, so a factor of 150 gives 2.
        return static_cast<std::int32_t>(_account->GetCurrentEmployeeBuffFactor(EmployeeBuffType::OfflineMaxTime) / 60.0);
    case TenantBuffType::IntimacyAdMultiplier:
        // No 100 is subtracted here, unlike the income multiplier: a factor of 0.5 gives 50.
        return std::max(0, static_cast<std::int32_t>(_services->DoubleIntimacyBuffFactor() * 100.0f));
    default: {
        auto it = _totalTenantBuffValueCache.find(type);
        return it == _totalTenantBuffValueCache.end() ? 0 : it->second;
    }
    }
}

void TenantManager::OnTenantBuffValueChange(TenantBuffType type, std::int32_t oldValue, std::int32_t newValue) {
    if (oldValue == newValue) return;
    std::int32_t& total = _totalTenantBuffValueCache[type];
    const std::int32_t before = total;
    // With a total of 30, a buff going from 10 to 15 makes it 35. The event carries 30 and 35, the
    // totals for the type, not the 10 and 15 passed in. A type seen for the first time starts from
    // 0.
    total = before + newValue - oldValue;
    TenantBuffChangeEvent e;
    e.Type = type;
    e.OldValue = before;
    e.NewValue = total;
    EventBus::Global().Publish(e);
}

// ---- Persistence -------------------------------------------------------------------------------------------

void TenantManager::SetDefaultValue() {
    // Resets the same state that Save writes; the models, the buff totals and the level cache are
    // left as they are.
    _tenantArchives.clear();
    _tenantListArchives.clear();
    _tenantPostArchives.clear();
    _tenantGridArchives.clear();
    _tenantTaskArchiveDict.clear();
    GiftUnlockTenantList.clear();
    WaitToPostContent.clear();
    _levelGiftUnlockTenantList.clear();
    _tenantBtnCountArchive.clear();
    IsExpCardHelpPageShowAlready = false;
    IsHandbookUnlocked = false;
}

namespace {
// Copies each present entry of a record map into an archive map under the same key; an entry without its
// record is a damaged save and is left out.
template <class Archive, class Record>
void loadMap(TenantManager::IdMap<Archive>& into, const RecordMap<std::int32_t, RecordRef<Record>>& from,
             const char* what) {
    // Cleared before the check, so a record without this map leaves an empty archive map instead
    // of the earlier contents.
    into.clear();
    if (!from) return;
    for (const auto& [key, record] : *from) {
        if (!record) {
            engine::logWarning(std::string("tenant save: ") + what + " " + std::to_string(key) + " has no record, left out");
            continue;
        }
        into.insert_or_assign(key, Archive(*record));
    }
}
template <class Archive, class Record>
RecordMap<std::int32_t, RecordRef<Record>> saveMap(const TenantManager::IdMap<Archive>& from) {
    OrderedMap<std::int32_t, RecordRef<Record>> out;
    for (const auto& [key, archive] : from) out.insert_or_assign(key, archive.ToRecord());
    return out;
}
} // namespace

void TenantManager::Load(const GameRecord& record) {
    const TenantSystemRecord& r = record.tenantSystemRecord;
    if (r.Version == TenantVersion::NoVersion) {
        SetDefaultValue();
        return;
    }
    // Spelled out instead of going through loadMap because these archives are held by shared
    // pointer.
    _tenantArchives.clear();
    if (r.TenantRecords)
        for (const auto& [key, tenant] : *r.TenantRecords) {
            if (!tenant) {
                engine::logWarning("tenant save: tenant " + std::to_string(key) + " has no record, left out");
                continue;
            }
            _tenantArchives.insert_or_assign(key, std::make_shared<TenantArchive>(*tenant));
        }
    loadMap(_tenantListArchives, r.TenantListNewRecords, "tenant list");
    loadMap(_tenantPostArchives, r.TenantPostRecords, "listing");
    loadMap(_tenantGridArchives, r.TenantGridRecords, "grid");
    loadMap(_tenantBtnCountArchive, r.TenantBtnCountRecords, "click counters");
    _levelGiftUnlockTenantList.clear();
    if (r.LevelGiftUnlockTenantList)
        for (const auto& [key, ids] : *r.LevelGiftUnlockTenantList) _levelGiftUnlockTenantList.insert_or_assign(key, ToIdSet(ids));
    _tenantTaskArchiveDict.clear();
    if (r.TenantTaskRecords)
        for (const auto& [key, task] : *r.TenantTaskRecords) _tenantTaskArchiveDict.insert_or_assign(key, TenantTaskArchive(task));
    GiftUnlockTenantList = ToIdSet(r.GiftUnlockTenantList);
    WaitToPostContent = ToIdSet(r.WaitToPostContent);
    IsHandbookUnlocked = r.IsUnlocked;
    IsExpCardHelpPageShowAlready = r.IsExpCardHelpPageShowAlready;
}

void TenantManager::Save(GameRecord& record) {
    TenantSystemRecord& r = record.tenantSystemRecord;
    // Stamps a version other than NoVersion, so that the next Load reads the record instead of
    // falling back to the defaults.
    r.Version = TenantVersion::Init;
    // Each record map is built complete and then replaces the old one, so entries removed at run
    // time vanish from the save too.
    OrderedMap<std::int32_t, RecordRef<TenantRecord>> tenants;
    // There is no null check because each pointer put into this map comes from make_shared.
    for (const auto& [key, archive] : _tenantArchives) tenants.insert_or_assign(key, archive->ToRecord());
    r.TenantRecords = std::move(tenants);
    r.TenantListNewRecords = saveMap<TenantListArchive, TenantListRecord>(_tenantListArchives);
    r.TenantPostRecords = saveMap<TenantPostArchive, TenantPostRecord>(_tenantPostArchives);
    r.TenantGridRecords = saveMap<TenantGridArchive, TenantGridRecord>(_tenantGridArchives);
    OrderedMap<std::int32_t, TenantTaskRecord> tasks;
    for (const auto& [key, task] : _tenantTaskArchiveDict) tasks.insert_or_assign(key, task.ToRecord());
    r.TenantTaskRecords = std::move(tasks);
    OrderedMap<std::int32_t, RecordArray<std::int32_t>> levelGifts;
    for (const auto& [key, ids] : _levelGiftUnlockTenantList) levelGifts.insert_or_assign(key, ToIdArray(ids));
    r.LevelGiftUnlockTenantList = std::move(levelGifts);
    r.TenantBtnCountRecords = saveMap<TenantBtnCountArchive, TenantBtnCountRecord>(_tenantBtnCountArchive);
    r.GiftUnlockTenantList = ToIdArray(GiftUnlockTenantList);
    r.WaitToPostContent = ToIdArray(WaitToPostContent);
    r.IsUnlocked = IsHandbookUnlocked;
    r.IsExpCardHelpPageShowAlready = IsExpCardHelpPageShowAlready;
}

} // namespace AppLogic
