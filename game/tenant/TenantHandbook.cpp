// The handbook: the grid of tenant cells of the current country's entered levels, the handbook sort and
// unlock, trigger stories, watch rewards and their red state.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantGridData.h"
#include "cfg/rows/TenantLevelGridData.h"
#include "cfg/rows/TenantStoryData.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

// Builds the cells shown for entered levels and records what the player opens: grid cells, stories
// and watch stories with their rewards. BuildUpGridModelOnEnterLevel fills the per-level maps that
// GridModelsOfLevel and TenantListOfLevel read, so it has to run before those two return anything.
// Unlocks go into the saved archives inside a RecordTransaction, and the stories then let the
// tenant model recheck its own state. The red-state queries ask the tenant models directly and
// keep nothing here.
std::vector<std::unique_ptr<TenantGridModel>> TenantManager::BuildGridCells(const TenantLevelGridData* row,
                                                                           const TenantListArchive& list,
                                                                           const TenantGridArchive* archive) {
    std::vector<std::unique_ptr<TenantGridModel>> cells;
    for (std::size_t i = 0; i < list.TalentListIds.size(); ++i) {
        // Cell i pairs row entry i with list id i, so the shorter side sets the count. With 5 ids
        // and 3 grid entries, 3 cells are built and one error is logged; with 3 ids and 5 entries,
        // 3 cells and no error.
        if (!row || i >= row->LevelGridData.size()) {
            engine::logError("the tenant grid of country " + std::to_string(list._id) + " has fewer cells than its list");
            break;
        }
        cells.push_back(std::make_unique<TenantGridModel>(*this, row->LevelGridData[i].get(), list.TalentListIds[i], archive));
        cells.back()->UpdateGridState();
    }
    return cells;
}

void TenantManager::BuildUpGridModelOnEnterLevel(std::int32_t targetCountryId) {
    // Everything held per level is dropped first, so levels entered before under another country
    // leave no cells behind.
    _tenantGridModelMap.clear();
    _tenantListArchive.clear();
    _tenantLevelGridData = _tables->Grid(targetCountryId);
    GetOrCreateTenantGridArchive(0);
    _tenantGridArchive = _sim->TargetCountryId();
    const std::int32_t listKey = _sim->TargetCountryId();
    // The returned reference is not needed; the call makes sure the country's list archive exists.
    // The loop below dereferences the result of find(listKey), which would be null for a country
    // visited for the first time.
    GetTenantListByCountryId();
    for (std::int32_t levelId : _sim->EnteredLevels()) {
        const SimLevelInfo* level = _tables->SimLevel(levelId);
        if (!level || level->CountryId != targetCountryId) continue;
        // Two members with nearly the same name: _tenantListArchive maps a level to a country key,
        // while _tenantListArchives holds the saved lists under that key.
        _tenantListArchive[levelId] = listKey;
        _tenantGridModelMap[levelId] =
            BuildGridCells(_tenantLevelGridData, *_tenantListArchives.find(listKey), _tenantGridArchives.find(*_tenantGridArchive));
    }
}

// The parameter is ignored; the key is the target country of _sim. That is why one caller can pass
// 0 and another a level id.
TenantGridArchive& TenantManager::GetOrCreateTenantGridArchive(std::int32_t) {
    const std::int32_t country = _sim->TargetCountryId();
    if (auto* found = _tenantGridArchives.find(country)) return *found;
    return _tenantGridArchives.insert_or_assign(country, TenantGridArchive(country));
}

// Creates the list on first use, so even a caller that only wants to read can cause a save record.
TenantListArchive& TenantManager::GetTenantListByCountryId() {
    const std::int32_t country = _sim->TargetCountryId();
    if (auto* found = _tenantListArchives.find(country)) return *found;
    RecordTransaction transaction(ETransactionName::TalentListChange);
    return _tenantListArchives.insert_or_assign(country, TenantListArchive(country));
}

// Returns new cells owned by the caller and leaves _tenantGridModelMap as it was. Throws
// std::out_of_range for an id without a SimLevel row.
std::vector<std::unique_ptr<TenantGridModel>> TenantManager::GetTenantGridModelByLevelId(std::int32_t targetLevelId) {
    const SimLevelInfo* level = _tables->SimLevel(targetLevelId);
    if (!level) throw std::out_of_range("level " + std::to_string(targetLevelId) + " is not a sim level");
    const TenantLevelGridData* row = _tables->Grid(level->CountryId);
    GetOrCreateTenantGridArchive(targetLevelId);
    const TenantListArchive& list = GetTenantListByCountryId();
    return BuildGridCells(row, list, _tenantGridArchives.find(_sim->TargetCountryId()));
}

// Accepts a cell only in the UnlockAnimation state and records its GridId in the archive.
// GridState itself is not changed here, so the cell shows the unlock only after its state is
// updated.
bool TenantManager::UnlockTenantGrid(TenantGridModel& tenantGridModel) {
    if (tenantGridModel.GridState != GridCellState::UnlockAnimation || !_tenantGridArchive) return false;
    TenantGridArchive* archive = _tenantGridArchives.find(*_tenantGridArchive);
    if (!archive) return false;
    RecordTransaction transaction(ETransactionName::UnlockTenantGrid);
    archive->TenantListIds.insert(tenantGridModel.GridId);
    return true;
}

// The pointer leads into the map and is null for a level without cells.
// BuildUpGridModelOnEnterLevel clears that map, so do not keep the pointer across a level change.
const std::vector<std::unique_ptr<TenantGridModel>>* TenantManager::GridModelsOfLevel(std::int32_t levelId) const {
    auto it = _tenantGridModelMap.find(levelId);
    return it == _tenantGridModelMap.end() ? nullptr : &it->second;
}

const TenantListArchive* TenantManager::TenantListOfLevel(std::int32_t levelId) const {
    auto it = _tenantListArchive.find(levelId);
    return it == _tenantListArchive.end() ? nullptr : _tenantListArchives.find(it->second);
}

std::vector<TenantModel*> TenantManager::GetCurLevelTenantModelBySort(TenantModelSortType sortType, bool isSortDescending) const {
    std::vector<TenantModel*> out;
    for (const auto& m : _tenantModelList) out.push_back(m.get());
    const TenantComparer* comparer = GetComparer(sortType);
    if (!comparer) return out;
    std::stable_sort(out.begin(), out.end(), [&](const TenantModel* a, const TenantModel* b) {
        const int c = comparer->Compare(a, b);
        // Descending tests c > 0 instead of reversing the sorted list, so equal tenants keep their
        // list order both ways. For levels A2, B1, C2 ascending gives B, A, C and descending gives
        // A, C, B.
        return isSortDescending ? c > 0 : c < 0;
    });
    return out;
}

std::int32_t TenantManager::GetCurLevelTenantNum() const {
    return static_cast<std::int32_t>(GetCurCountryTenantModel(_sim->TargetLevelId()).size());
}

bool TenantManager::CheckTenantHoodbookUnlock() const {
    return _account->GlobalPlayerLevel() >= _tables->TenantHoodBookOpenLevel;
}

void TenantManager::UnlockHandBook() {
    // Set before the event goes out, so a handler that reads the flag already finds it true.
    IsHandbookUnlocked = true;
    EventBus::Global().Publish(TenantHandbookUnlockEvent{});
}

void TenantManager::UnlockStoryById(TenantModel* tenantModel, std::int32_t storyId) {
    if (!tenantModel) throw std::invalid_argument("tenantModel");
    // A story already unlocked ends the call here, so repeating it writes nothing.
    if (CheckStoryIsUnlockById(tenantModel->Id, storyId)) return;
    {
        RecordTransaction transaction(ETransactionName::UnlockStoryByIndex);
        GetOrCreateTenantArchive(tenantModel->Id).StoryIds.insert(storyId);
    }
    tenantModel->CheckHaveNewStoryUnlock();
}

void TenantManager::UnlockWatchStoryById(TenantModel* tenantModel, std::int32_t storyId, const TenantStoryData& tenantStoryData) {
    if (!tenantModel) throw std::invalid_argument("tenantModel");
    // This check also guards the reward: once the id is in WatchStoryIds, a second call returns
    // before paying again.
    if (CheckWatchStoryIsUnlockById(tenantModel->Id, storyId)) return;
    {
        RecordTransaction transaction(ETransactionName::UnlockWatchStoryByIndex);
        GetOrCreateTenantArchive(tenantModel->Id).WatchStoryIds.insert(storyId);
        if (const auto& reward = tenantStoryData.WatchReward) {
            const bool granted = _services->ApplyReward(*reward, "租客图鉴");
            if (const auto& currency = reward->GameCurrencyReward) {
                // When ApplyReward returns false, the currency part is added to the account
                // directly. The reports and the flying item below follow in both cases.
                if (!granted) _account->AddCurrency(*currency);
                switch (currency->Type) {
                case GameCurrencyType::Cash: _services->Report("OnCashGet", "租客图鉴获取", currency->Num); break;
                case GameCurrencyType::Diamond: _services->Report("OnGemGet", "租客图鉴领取", currency->Num); break;
                case GameCurrencyType::CardPackBase:
                case GameCurrencyType::CardPackRare:
                case GameCurrencyType::CardPackLegend:
                    _services->ReportCardPack("租客图鉴获取", currency->Type, currency->Num);
                    break;
                default: break;
                }
                _services->FlyItem(currency->Type);
            }
            // The cast yields null for an empty item reward as well as for another item type, so
            // both skip the report.
            if (const auto* luck = dynamic_cast<const GameItemLuckDrop*>(reward->GameItemReward.get()))
                _services->Report("OnLuckyDropGet", "租客图鉴", static_cast<std::int64_t>(luck->LuckDropType));
        }
    }
    tenantModel->CheckHaveNewWatchStoryUnlock();
    // Sent after the archive and the tenant model are updated, and also for a story that has no
    // reward.
    EventBus::Global().Publish(WatchStoryUnlockEvent{});
}

// Despite its name it changes nothing; it asks the tenant models afresh on every call.
bool TenantManager::UpdateWatchStoryRedState() const {
    return std::any_of(_tenantModelList.begin(), _tenantModelList.end(), [](const auto& m) { return m->HaveNewWatchStory(); });
}

bool TenantManager::AnyVipTenantWatchStoryRedState() const {
    return std::any_of(_tenantModelList.begin(), _tenantModelList.end(),
                       [](const auto& m) { return m->Info->IsSpacialTenant && m->HaveNewWatchStory(); });
}

} // namespace AppLogic
