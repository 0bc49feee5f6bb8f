// Rental listings: the three kinds of listing of a country, their cooldowns and prices, the weighted rolls
// with the fixed pool, the special tenant and the waiting tenants; and the refreshes of the grid list.
#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantFixedPoolData.h"
#include "cfg/rows/FixedPoolListInfo.h"
#include "cfg/rows/TenantFrameLevelWeightInfo.h"
#include "cfg/rows/TenantLevelGridData.h"
#include "cfg/rows/TenantSystemConfig.h"
#include "engine/core/Log.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <map>

namespace AppLogic {

using namespace cfg::Hearthold;
// The table's purpose, not the save's enum of the same name.
using cfg::Hearthold::TenantTaskPurpose;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Draws tenants for the current country's listing and for its grid list, and stores them in the
// saved archives. A listing passes through separate steps: DrawTalentByCount picks ids without
// recording them, the caller gives up on an empty draw or pays, CommitTalentDraw records the rolls
// and sets the terms, and StoreListing saves the ids. That split lets a draw be dropped or
// repeated. Which tenants the grid list shows involves no chance: RollTalent walks the free
// tenants by id, WouldTenantListRefreshChange compares the outcome with the shown list, and
// RollNewTenantList saves it and rebuilds the level's cells.
constexpr const char* kEmptyWeights = "【租客列表】权重列表为空，无法抽取";
constexpr const char* kEmptySpecialWeights = "【租客列表 -- 特殊租客】权重列表为空，无法抽取";
constexpr int kAdvancedRerolls = 100;

// True for an unlocked tenant who can still gain a level and holds no valid room. A tenant without
// an archive counts as level 0 and free. A room id of 1 or more still counts as free when
// CheckSignTenantIsValid says the signing no longer holds.
bool growableAndFree(const TenantModel& m) {
    const TenantArchive* a = m.Archive();
    const std::int32_t level = a ? a->Level : 0;
    const bool free = !a || a->SignDevZoneId < 1 || !m.CheckSignTenantIsValid();
    return m.IsUnLock && level < m.MaxLevel && free;
}
} // namespace

// ---- The listing of the country ----------------------------------------------------------------------------

bool TenantManager::CheckHaveTenantPostByCountryId() { return !GetTenantPostByCountryId().TenantListIds.empty(); }

TenantModel* TenantManager::CheckHaveSpecialTenantPost() {
    for (std::int32_t id : GetTenantPostByCountryId().TenantListIds)
        if (TenantModel* m = GetTenantModelById(id); m && m->Info->IsSpacialTenant) return m;
    return nullptr;
}

bool TenantManager::CheckTenantPostHaveCanSigned() {
    for (std::int32_t id : GetTenantPostByCountryId().TenantListIds)
        if (TenantModel* m = GetTenantModelById(id); m && !m->IsSignedDevZone()) return true;
    return false;
}

// Returns 0 both when the first tenant can be signed and when nobody can, or the list is empty.
// Ask CheckTenantPostHaveCanSigned first where the difference matters.
std::int32_t TenantManager::GetFirstCanSignedPostTenantIndex(const std::vector<std::int32_t>& tenantIds) const {
    for (std::size_t i = 0; i < tenantIds.size(); ++i)
        if (TenantModel* m = GetTenantModelById(tenantIds[i]); m && !m->IsSignedDevZone()) return static_cast<std::int32_t>(i);
    return 0;
}

// Empties both id lists but leaves the two cooldown stamps, so clearing a listing does not make
// the next one available sooner.
void TenantManager::ClearTenantPostByCountryId() {
    RecordTransaction transaction(ETransactionName::ClearTenantPost);
    TenantPostArchive& post = GetTenantPostByCountryId();
    post.TenantListIds.clear();
    post.AlreadySignTenantListIds.clear();
}

std::int64_t TenantManager::CooldownLeft(std::int64_t since, RentType rentType) const {
    const RentTypeInfo* row = _tables->RentType(rentType);
    // RefreshCd is in minutes and the clock in seconds. With RefreshCd 5, since 1000 and now 1100,
    // 1000 + 300 - 1100 leaves 200 seconds. The cast comes before the multiplication so that it is
    // done in 64 bits. A missing row means no cooldown.
    const std::int64_t cd = row ? static_cast<std::int64_t>(row->RefreshCd) * 60 : 0;
    return std::max<std::int64_t>(0, since + cd - _seams.NowSecond());
}

bool TenantManager::IsCantFreePost() { return TenantFreePostFreshResetCdTimeLeft() > 0; }
std::int64_t TenantManager::TenantFreePostFreshResetCdTimeLeft() {
    return CooldownLeft(GetTenantPostByCountryId().FreeBtnUseTime, RentType::BasicRent);
}
bool TenantManager::CheckIsCantAdPost() { return TenantFreePostAdResetCdTimeLeft() > 0; }
std::int64_t TenantManager::TenantFreePostAdResetCdTimeLeft() {
    // AdsFreshTimes holds the second of the last ad listing, not a number of refreshes.
    return CooldownLeft(GetTenantPostByCountryId().AdsFreshTimes, RentType::IntermediateRent);
}

std::int32_t TenantManager::DrawListingSize(const RentTypeInfo& row) const {
    return GetRandomInt(row.FreshTenantNumMin, row.FreshTenantNumMax);
}

std::int32_t TenantManager::GetRandomInt(std::int32_t min, std::int32_t max) const {
    // Bounds given in the wrong order are swapped, so a table row with min above max still works.
    // For 3 and 5, in either order, the call becomes RandomRange(3, 6).
    const std::int32_t lo = std::min(min, max), hi = std::max(min, max);
    return _seams.RandomRange(lo, hi + 1);
}

// The second list is derived from the first, so it notes who was already signed at the moment the
// listing was stored. Someone who signs later is not added to it.
void TenantManager::StoreListing(TenantPostArchive& post, const std::vector<std::int32_t>& ids) {
    post.TenantListIds = ids;
    post.AlreadySignTenantListIds = GetAlreadySignTenantListIds(post.TenantListIds);
}

void TenantManager::OnTenantFreePost() {
    if (IsCantFreePost()) return;
    const RentTypeInfo* row = _tables->RentType(RentType::BasicRent);
    if (!row) return;
    // Drawn before the transaction opens. An empty draw returns with the roll counter and the
    // waiting tenants as they were.
    const ListingDraw draw = DrawTalentByCount(DrawListingSize(*row), RentType::BasicRent);
    if (draw.Ids.empty()) return;   // no listing, so the cooldown does not start either
    RecordTransaction transaction(ETransactionName::TenantFreePost);
    TenantPostArchive& post = GetTenantPostByCountryId();
    post.FreeBtnUseTime = _seams.NowSecond();
    CommitTalentDraw(draw);
    StoreListing(GetTenantPostByCountryId(), draw.Ids);
}

// Follows the same order as the free listing but has its own rent type and its own stamp, so the
// two cooldowns run independently.
void TenantManager::OnTenantAdPost() {
    if (CheckIsCantAdPost()) return;
    const RentTypeInfo* row = _tables->RentType(RentType::IntermediateRent);
    if (!row) return;
    const ListingDraw draw = DrawTalentByCount(DrawListingSize(*row), RentType::IntermediateRent);
    if (draw.Ids.empty()) return;
    RecordTransaction transaction(ETransactionName::TenantFreePost);
    GetTenantPostByCountryId().AdsFreshTimes = _seams.NowSecond();
    CommitTalentDraw(draw);
    StoreListing(GetTenantPostByCountryId(), draw.Ids);
}

// Buys a basic listing without reading or setting a cooldown, so it works while the free one is
// still waiting and does not delay it. A false return means nothing was charged or stored.
bool TenantManager::OnTenantFreeCurrencyPurchasePost() {
    const RentTypeInfo* row = _tables->RentType(RentType::BasicRent);
    if (!row || !row->Cost) {
        engine::logError("the basic listing has no price");
        return false;
    }
    // A copy, so the amount checked, charged and reported is one and the same value.
    const GameCurrencyNum price = *row->Cost;
    if (!_account->CheckCurrency(price)) {
        OpenQuickPage(price);
        return false;
    }
    // Drawn before paying, so a listing that holds nobody costs nothing.
    const ListingDraw draw = DrawTalentByCount(DrawListingSize(*row), RentType::BasicRent);
    if (draw.Ids.empty()) return false;
    _account->CostCurrency(price);
    if (price.Type == GameCurrencyType::Diamond) _services->Report("OnGemConsume", "纸媒广告消耗钻石", price.Num);
    RecordTransaction transaction(ETransactionName::TenantFreePost);
    CommitTalentDraw(draw);
    StoreListing(GetTenantPostByCountryId(), draw.Ids);
    return true;
}

bool TenantManager::OnTenantCostCurrencyPurchasePost() {
    const RentTypeInfo* row = _tables->RentType(RentType::AdvancedRent);
    if (!row || !row->Cost) {
        engine::logError("the advanced listing has no price");
        return false;
    }
    const GameCurrencyNum price = *row->Cost;
    if (!_account->CheckCurrency(price)) {
        OpenQuickPage(price);
        return false;
    }
    const std::int32_t n = DrawListingSize(*row);
    ListingDraw draw = DrawTalentByCount(n, RentType::AdvancedRent);
    // Rerolling makes sense only if the country has a tenant who can still level up and is free.
    // Without this test, a country where nobody qualifies would go through all the rerolls for
    // nothing.
    if (CheckHaveNotMaxLevelTenantAndUnSigned()) {
        int rerolls = 0;
        while (!CheckHaveNotMaxLevelTenantAndUnSignedByList(draw.Ids) && rerolls < kAdvancedRerolls) {
            // A dropped draw was not committed, so the roll counter stands still and the waiting
            // tenants remain. Each reroll therefore covers the same roll numbers and meets the
            // same fixed pool entries; what can differ are the other places.
            draw = DrawTalentByCount(n, RentType::AdvancedRent);
            ++rerolls;
        }
        // After the last reroll the final draw is used as it is. The error is logged, and the
        // purchase goes on if that draw holds anybody.
        if (!CheckHaveNotMaxLevelTenantAndUnSignedByList(draw.Ids))
            engine::logError("[OnTenantCostCurrencyPurchasePost] 多次随机租客仍无符合条件，infoLevel=" +
                             std::to_string(_account->GlobalPlayerLevel()));
    }
    if (draw.Ids.empty()) return false;
    _account->CostCurrency(price);
    if (price.Type == GameCurrencyType::Diamond) _services->Report("OnGemConsume", "电视广告消耗钻石", price.Num);
    RecordTransaction transaction(ETransactionName::TenantCostPost);
    CommitTalentDraw(draw);
    StoreListing(GetTenantPostByCountryId(), draw.Ids);
    return true;
}

bool TenantManager::CheckHaveNotMaxLevelTenantAndUnSigned() const {
    for (TenantModel* m : GetCurCountryTenantModel(_sim->TargetCountryId()))
        if (m && growableAndFree(*m)) return true;
    return false;
}

// Ids without a tenant model are passed over, and an empty list gives false, so an empty draw is
// rerolled too.
bool TenantManager::CheckHaveNotMaxLevelTenantAndUnSignedByList(const std::vector<std::int32_t>& talentListIds) const {
    for (std::int32_t id : talentListIds)
        if (TenantModel* m = GetTenantModelById(id); m && growableAndFree(*m)) return true;
    return false;
}

// Keeps the order of the input. The test is IsSigned, not the IsSignedDevZone used when looking
// for somebody to sign.
std::vector<std::int32_t> TenantManager::GetAlreadySignTenantListIds(const std::vector<std::int32_t>& talentListIds) const {
    std::vector<std::int32_t> out;
    for (std::int32_t id : talentListIds)
        if (TenantModel* m = GetTenantModelById(id); m && m->IsSigned()) out.push_back(id);
    return out;
}

// ---- Rolls -------------------------------------------------------------------------------------------------

TenantManager::ListingDraw TenantManager::DrawTalentByCount(std::int32_t talentListCount, RentType rentType) {
    ListingDraw draw;
    auto weights = UpdateTenantWeightByRentTypeAndIsSpecialTenant(rentType, false);
    const TenantFixedPoolData* fixedPool = _tables->FixedPool(_sim->TargetCountryId());
    const std::int64_t rolledBefore = GetTenantListByCountryId().TenantRollTotalNum;
    for (std::int32_t i = 0; i < talentListCount; ++i) {
        ++draw.PlacesRolled;
        // The fixed pool goes by the running number of the place over all committed listings. With
        // 10 places rolled before, a listing of 3 covers numbers 11, 12 and 13, and a pool entry
        // with Id 12 fills the second place.
        if (auto fixed = TryRollFromFixedPool(fixedPool, rolledBefore + draw.PlacesRolled, weights)) {
            draw.Ids.push_back(*fixed);
            continue;
        }
        // The special tenant gets one chance per listing, on the last place, and none at all if
        // the fixed pool filled that place. The winner goes to the front of the list, ahead of
        // those drawn earlier.
        if (i == talentListCount - 1)
            if (auto special = TryRollSpecialTenant(rentType)) {
                draw.Ids.insert(draw.Ids.begin(), *special);
                break;
            }
        // A place that draws nobody is left out; its error is logged.
        if (std::int32_t id = RollOneTenantSafe(weights, kEmptyWeights); id != -1) draw.Ids.push_back(id);
    }
    // Waiting tenants come on top of the requested count, so a listing can be longer than
    // talentListCount. They do not count in PlacesRolled, and one already drawn is not added
    // twice.
    for (std::int32_t id : WaitToPostContent)
        if (std::find(draw.Ids.begin(), draw.Ids.end(), id) == draw.Ids.end()) draw.Ids.push_back(id);
    return draw;
}

// Makes a draw count. Call it once for each draw that is kept: a second call would advance the
// counter again and shift later listings against the fixed pool.
void TenantManager::CommitTalentDraw(const ListingDraw& draw) {
    // Places are added, not tenants, so a place that drew nobody still uses up its number.
    GetTenantListByCountryId().TenantRollTotalNum += draw.PlacesRolled;
    // The draw already carries these ids; leaving them here would put them into the next listing
    // as well.
    WaitToPostContent.clear();
    for (std::int32_t id : draw.Ids) {
        TenantModel* m = GetTenantModelById(id);
        if (!m) {
            engine::logError("a listing names tenant " + std::to_string(id) + ", which is not configured");
            continue;
        }
        m->SetRandomRentValueAndConTractDuration();
        if (m->Info->IsSpacialTenant) m->SetNeedShowSpecialAnime(true);
    }
    // Comes after the loop, so the new rents and durations are set before properties and tasks are
    // worked out.
    _sim->UpdateAllProperty();
    // The tenants just obtained count at once.
    RecountTasks({TenantTaskPurpose::SignedTenantNum, TenantTaskPurpose::SignedTenantQualityNum});
}

// Draws and commits in one go, for callers that need no chance to drop the result. Storing the ids
// is left to the caller.
std::vector<std::int32_t> TenantManager::RollTalentByCount(std::int32_t talentListCount, RentType rentType) {
    ListingDraw draw = DrawTalentByCount(talentListCount, rentType);
    CommitTalentDraw(draw);
    return draw.Ids;
}

void TenantManager::AddWaitContentToResults(std::vector<std::int32_t>& rollResults) {
    for (std::int32_t id : WaitToPostContent)
        if (std::find(rollResults.begin(), rollResults.end(), id) == rollResults.end()) rollResults.push_back(id);
    // Clears the waiting ids that were skipped as duplicates too, since those are in the results
    // already.
    WaitToPostContent.clear();
}

// Lists the unlocked tenants of the country, special or ordinary as asked, whose quality has a
// weight in the bracket for the player's level. The list is empty when the row or bracket is
// missing or nobody fits, so callers must expect that.
std::vector<TenantWeightData> TenantManager::UpdateTenantWeightByRentTypeAndIsSpecialTenant(RentType rentType,
                                                                                            bool isSpecialTenant) const {
    std::vector<TenantWeightData> out;
    const RentTypeInfo* row = _tables->RentType(rentType);
    if (!row) {
        engine::logError(std::string("no rent type row for ") + (EnumName(rentType) ? EnumName(rentType) : "?"));
        return out;
    }
    const TenantFrameLevelWeightInfo* bracket = GetWeightWithByCountryIdAndPlayerLevel(*row, _account->GlobalPlayerLevel());
    if (!bracket) return out;
    std::map<TenantQualityType, std::int32_t> byQuality;
    // emplace keeps the first entry if a quality appears twice in the table.
    for (const auto& w : isSpecialTenant ? bracket->SpecialTenantRefreshWeight : bracket->RefreshWeight)
        byQuality.emplace(w.TenantQuality, w.Weight);
    for (TenantModel* m : GetCurCountryTenantModel(_sim->TargetCountryId())) {
        auto it = byQuality.find(m->Quality);
        if (it == byQuality.end() || !m->IsUnLock || m->Info->IsSpacialTenant != isSpecialTenant) continue;
        const std::int32_t level = m->Archive() ? m->Archive()->Level : 0;
        // Tenants below their top level are favoured. With a weight of 50 and a bonus of 20, such
        // a tenant enters with 70 and one at the top level with 50.
        out.push_back({m->Id, it->second + (level < m->MaxLevel ? bracket->UnderLevelBonus : 0)});
    }
    return out;
}

const TenantFrameLevelWeightInfo* TenantManager::GetWeightWithByCountryIdAndPlayerLevel(const RentTypeInfo& rentTypeInfo,
                                                                                        std::int32_t playerLevel) {
    const auto& list = rentTypeInfo.FrameLevelWeightData;
    // The lower bound belongs to the bracket and the upper one does not. With brackets 1 to 10 and
    // 10 to 20, level 10 falls into the second. A level that fits none, such as 25, takes the last
    // entry of the list.
    for (const auto& entry : list)
        if (entry && entry->FrameLevelMin <= playerLevel && playerLevel < entry->FrameLevelMax) return entry.get();
    return list.empty() ? nullptr : list.back().get();
}

std::optional<std::int32_t> TenantManager::TryRollFromFixedPool(const TenantFixedPoolData* fixedPool, std::int64_t rollIndex,
                                                                std::vector<TenantWeightData>& normalWeights) const {
    if (!fixedPool) return std::nullopt;
    for (const auto& entry : fixedPool->FixedPoolList) {
        if (!entry || entry->Id != rollIndex) continue;
        // The fixed tenant's weight drops to 0 in the caller's list, which the later places of the
        // same listing use. If the tenant is not in that list, nothing changes there.
        IsolateRewardItem(entry->TenantId, normalWeights);
        return entry->TenantId;
    }
    return std::nullopt;
}

std::optional<std::int32_t> TenantManager::TryRollSpecialTenant(RentType rentType) const {
    const RentTypeInfo* row = _tables->RentType(rentType);
    const std::int32_t roll = _seams.SpecialRandom(0, 100);
    // An equal roll still wins: with a weight of 30, a roll of 30 passes and 31 does not.
    if (!row || row->SpecialTenantWeight < roll) return std::nullopt;
    auto weights = UpdateTenantWeightByRentTypeAndIsSpecialTenant(rentType, true);
    if (weights.empty()) {
        engine::logError(kEmptySpecialWeights);
        return std::nullopt;
    }
    // The weights are local to this call, so taking the winner out has no effect on the ordinary
    // list.
    return RollOneTenant(weights, false);
}

// Needs a non-empty list, because size() - 1 would wrap around on an empty one. Both callers test
// for that first.
std::int32_t TenantManager::RollOneTenant(std::vector<TenantWeightData>& tenantWeightList, bool withReplacement) const {
    std::vector<std::int32_t> weights;
    weights.reserve(tenantWeightList.size());
    for (const auto& w : tenantWeightList) weights.push_back(w.Weight);
    // The weights were copied in list order, so the index fits both lists. The clamp keeps an
    // index past the end on the last entry.
    const std::size_t index = std::min(_seams.WeightedRandom(weights), tenantWeightList.size() - 1);
    const std::int32_t id = tenantWeightList[index].Id;
    if (!withReplacement) IsolateRewardItem(id, tenantWeightList);
    return id;
}

// Returns -1 for an empty list, which the caller must filter out before using the result as a
// tenant id.
std::int32_t TenantManager::RollOneTenantSafe(std::vector<TenantWeightData>& list, const std::string& errorMsg) const {
    if (list.empty()) {
        engine::logError(errorMsg);
        return -1;
    }
    return RollOneTenant(list, false);
}

void TenantManager::IsolateRewardItem(std::int32_t rewardItemId, std::vector<TenantWeightData>& tenantWeightList) {
    for (auto& w : tenantWeightList)
        if (w.Id == rewardItemId) {
            // The entry stays with weight 0 instead of being erased, so the list keeps its length
            // and the others their positions.
            w.Weight = 0;
            return;
        }
}

// ---- The grid tenant list ----------------------------------------------------------------------------------

// The grid's next tenants: as many as the country's grid has cells, of the unlocked tenants not signed into a room,
// taken in id order from the one after the last shown, so each refresh offers the next ones.
std::vector<std::int32_t> TenantManager::RollTalent(std::int32_t targetCountryId) const {
    // The row is set by BuildUpGridModelOnEnterLevel. While it is null there are no cells, and the
    // result is empty.
    const std::size_t cells = _tenantLevelGridData ? _tenantLevelGridData->LevelGridData.size() : 0;
    std::vector<std::int32_t> free;
    for (const TenantModel* m : GetCurCountryTenantModel(targetCountryId))
        if (m->IsUnLock && !m->IsSignedDevZone()) free.push_back(m->Id);
    std::sort(free.begin(), free.end());
    if (free.empty() || cells == 0) return {};
    const TenantListArchive* shown = _tenantListArchives.find(targetCountryId);
    const std::int32_t last = shown && !shown->TalentListIds.empty() ? shown->TalentListIds.back() : -1;
    // Looks for the first id above the last one shown, so it also works when that tenant has
    // signed since and is no longer free. If there is none, start equals the size and the modulo
    // below wraps to the beginning.
    std::size_t start = std::upper_bound(free.begin(), free.end(), last) - free.begin();
    std::vector<std::int32_t> out;
    // With free tenants 2, 5, 7, 9, three cells and 5 shown last, the next list is 7, 9, 2. The
    // smaller of the two counts keeps a tenant from appearing twice.
    for (std::size_t i = 0; i < std::min(cells, free.size()); ++i) out.push_back(free[(start + i) % free.size()]);
    return out;
}

// RollTalent gives the same answer while its inputs stay the same, so this predicts what a refresh
// would store. With three cells, and 2, 5, 7 both free and shown, the next list is again 2, 5, 7
// and the answer is false.
bool TenantManager::WouldTenantListRefreshChange() const {
    const std::int32_t country = _sim->TargetCountryId();
    const std::vector<std::int32_t> next = RollTalent(country);
    const TenantListArchive* shown = _tenantListArchives.find(country);
    return !next.empty() && !(shown && shown->TalentListIds == next);
}

bool TenantManager::FreshNewTenantListByPay(std::int32_t levelId) {
    if (!WouldTenantListRefreshChange()) return false;   // nothing to buy
    // Read before the refresh raises GemsClickTimes, so the charge and the report use the same
    // amount.
    const GameCurrencyNum price = GetTenantFreshCost(levelId);
    if (!_account->CheckCurrency(price)) {
        OpenQuickPage(price);
        return false;
    }
    _account->CostCurrency(price);
    RollNewTenantList(SignTenantPayType::Diamond, levelId);
    ReportConsume(price, "刷新租客");
    return true;
}

void TenantManager::FreshNewTenantListWithWatchAd(ITenantZone* devZoneModel) {
    if (!devZoneModel || !WouldTenantListRefreshChange()) return;
    RecordTransaction transaction(ETransactionName::TalentListChange);
    RollNewTenantList(SignTenantPayType::Ads, devZoneModel->LevelId());
}

void TenantManager::FreshNewTenantListWithFree(ITenantZone* refDevZoneModel) {
    // A refresh that would change nothing does not spend the free one.
    if (!refDevZoneModel || !WouldTenantListRefreshChange()) return;
    // Spans both the new list and the time stamp below, while RollNewTenantList opens a
    // transaction of its own inside it.
    RecordTransaction transaction(ETransactionName::TalentListChange);
    RollNewTenantList(SignTenantPayType::Free, refDevZoneModel->LevelId());
    // Starts the wait that TenantFreeFreshResetCdTimeLeft and CheckTenantListCanFreeFresh measure.
    // The paid and ad refreshes leave this stamp alone.
    GetTenantListByCountryId().AdsFreshTimes = _seams.NowSecond();
}

// Saves the new list first and then rebuilds the level's cells from it. It does not check whether
// the list would change or whether it was paid for; the three callers do that.
void TenantManager::RollNewTenantList(SignTenantPayType signTenantPayType, std::int32_t levelId) {
    {
        RecordTransaction transaction(ETransactionName::TalentListChange);
        GetTenantListByCountryId().TalentListIds = RollTalent(_sim->TargetCountryId());
        for (std::int32_t id : GetTenantListByCountryId().TalentListIds)
            if (TenantModel* m = GetTenantModelById(id)) m->RollTermsIfNone();
        if (signTenantPayType == SignTenantPayType::Diamond) ++GetTenantBtnCountArchiveByLevelId(levelId).GemsClickTimes;
    }
    auto list = _tenantListArchive.find(levelId);
    // For a level that was not entered, the list above is already saved and only the cells are not
    // rebuilt.
    if (list == _tenantListArchive.end()) {
        engine::logError("the grid list of level " + std::to_string(levelId) + " was refreshed before the level was entered");
        return;
    }
    _tenantGridModelMap[levelId].clear();
    const TenantListArchive* archive = _tenantListArchives.find(list->second);
    const TenantGridArchive* grid = _tenantGridArchive ? _tenantGridArchives.find(*_tenantGridArchive) : nullptr;
    if (archive) _tenantGridModelMap[levelId] = BuildGridCells(_tenantLevelGridData, *archive, grid);
}

// Returns 0 for a level without a list too, while CheckTenantListCanFreeFresh returns false there.
// No time left is thus not by itself a sign that a refresh is available.
std::int64_t TenantManager::TenantFreeFreshResetCdTimeLeft(std::int32_t levelId) {
    const TenantListArchive* list = TenantListOfLevel(levelId);
    if (!list) return 0;
    const std::int64_t cd = _tables->SystemConfig ? _tables->SystemConfig->TenantListAdRefreshCd : 0;
    // This cooldown is added to seconds as it stands, unlike the minutes in CooldownLeft. A stamp
    // of 1000, a cooldown of 300 and a clock at 1200 leave 100.
    return std::max<std::int64_t>(0, list->AdsFreshTimes + cd - _seams.NowSecond());
}

bool TenantManager::CheckTenantListCanFreeFresh(std::int32_t levelId) {
    const TenantListArchive* list = TenantListOfLevel(levelId);
    if (!list) return false;
    const std::int64_t cd = _tables->SystemConfig ? _tables->SystemConfig->TenantListAdRefreshCd : 0;
    // The refresh opens in the very second the wait ends: with a stamp of 1000 and a cooldown of
    // 300, at 1300.
    return _seams.NowSecond() >= list->AdsFreshTimes + cd;
}

} // namespace AppLogic
