/*
 * Keeps the player's climb through a table of ranks, each a list of rivals, and pays diamonds for
 * places reached and for promotions. Load fills the archives, then Init checks the tables, builds
 * one model per rank around its archive and picks the current rank. That order matters, because
 * the models hold references to archives that Load replaces. Afterwards bus events lower the place
 * or unlock the ladder, while TryRankUp and TryPromote move the player up on request. Both publish
 * their event after the archives, CurrentRank and red point are updated, so listeners read the new
 * state.
 */
#include "game/features/WealthRankManager.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbWealthRankDetailInfo.h"
#include "cfg/TbWealthRankInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/WealthRankDetailInfo.h"
#include "cfg/rows/WealthRankInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <set>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
AccountManager *ladderAccount() { return AccountManager::Instance(); }
int ladderPlayerLevel() { return ladderAccount() ? ladderAccount()->GlobalPlayerLevel : 0; }
bool ladderHas(const std::vector<int> &list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
} // namespace

Nerith::Framework::RecordHelper::WealthRankDetailRecord WealthRankDetailArchive::ToRecord() const {
    return {Id, IsEnter, CurrentRank, RankRewardGot};
}

WealthRankDetailArchive WealthRankDetailArchive::FromRecord(const Nerith::Framework::RecordHelper::WealthRankDetailRecord &record) {
    WealthRankDetailArchive a;
    a.Id = record.Id;
    a.IsEnter = record.IsEnter;
    a.CurrentRank = record.CurrentRank;
    // The saved list may be absent; RankRewardGot then stays empty, as if no place had been paid.
    if (record.RankRewardGot)
        a.RankRewardGot = *record.RankRewardGot;
    return a;
}

int WealthRankModel::Id() const { return Info.Id; }

// Walks from place 1 down, so DetailInfoList must already be sorted. With rivals of 300, 200 and
// 100, a wealth of 250 gives place 2, exactly 200 gives place 3, and 100 or less gives 99999.
int WealthRankModel::GetNewRank(std::int64_t wealth) const {
    for (const auto *detail : DetailInfoList)
        if (detail->Wealth < wealth)
            return detail->RankNum;
    return WealthRankDetailArchive::kBelowLast;
}

// Only the rival directly above counts: from place 3 the wealth is compared with that of place 2.
// A player below the last place has no such neighbour in DetailInfoDic and is measured against the
// last rival instead, which is why an empty list is ruled out first.
bool WealthRankModel::CanRankUp() const {
    if (CurrentRank() == 1 || DetailInfoList.empty())
        return false;
    const cfg::Hearthold::WealthRankDetailInfo *rival = nullptr;
    if (IsPlayerLast()) {
        rival = DetailInfoList.back();
    } else {
        auto it = DetailInfoDic.find(CurrentRank() - 1);
        if (it == DetailInfoDic.end())
            return false;
        rival = it->second;
    }
    return rival->Wealth < WealthRankManager::Wealth();
}

bool WealthRankModel::IsAllRankRewardGet() const {
    // Paid places stay in the archive when the player falls, so this does not turn false again
    // after a drop. A rank without places counts as fully paid.
    return std::all_of(DetailInfoList.begin(), DetailInfoList.end(), [&](const auto *d) { return ladderHas(Archive.RankRewardGot, d->RankNum); });
}

bool WealthRankModel::CanPromote() const {
    return FeatureServices::Current().IsLevelUnlocked(Info.ReqLevel) && ladderPlayerLevel() >= Info.ReqPlayerLevel &&
           WealthRankManager::Wealth() >= Info.ReqWealth;
}

namespace {
WealthRankManager *s_ladder = nullptr;
}

WealthRankManager::WealthRankManager() { s_ladder = this; }
WealthRankManager::~WealthRankManager() {
    // Another manager may have taken the slot since; it is then left in place.
    if (s_ladder == this)
        s_ladder = nullptr;
}
WealthRankManager *WealthRankManager::Instance() { return s_ladder; }

std::int64_t WealthRankManager::Wealth() { return ladderAccount() ? ladderAccount()->GetCurrencyLong(GameCurrencyType::WealthValue) : 0; }

// A rank met for the first time gets an archive that is not entered and lies below the last place.
// Each archive is allocated on its own, so its address survives the growth of DetailRecords.
WealthRankDetailArchive &WealthRankManager::ArchiveOf(int rankId) {
    if (auto it = DetailRecordsDic.find(rankId); it != DetailRecordsDic.end())
        return *it->second;
    auto archive = std::make_unique<WealthRankDetailArchive>();
    archive->Id = rankId;
    DetailRecordsDic[rankId] = archive.get();
    DetailRecords.push_back(std::move(archive));
    return *DetailRecords.back();
}

bool WealthRankManager::TablesHoldTheLadder() const {
    const auto &tables = cfg::TableManager::Tables();
    std::set<int> ranks;
    for (const auto &row : tables.TbWealthRankInfo().DataList())
        if (!ranks.insert(row->Id).second) {
            engine::logError("wealth ladder: rank " + std::to_string(row->Id) + " is listed twice; the ladder stays locked");
            return false;
        }
    if (!ranks.count(1)) {
        engine::logError("wealth ladder: no rank 1; the ladder stays locked");
        return false;
    }
    // Keyed by rank and place together: place 1 may occur in several ranks, but only once in each.
    std::set<std::pair<int, int>> places;
    for (const auto &row : tables.TbWealthRankDetailInfo().DataList()) {
        if (!ranks.count(row->RankBelong)) {
            engine::logError("wealth ladder: place row " + std::to_string(row->Id) + " names missing rank " +
                             std::to_string(row->RankBelong) + "; the ladder stays locked");
            return false;
        }
        if (!places.insert({row->RankBelong, row->RankNum}).second) {
            engine::logError("wealth ladder: place row " + std::to_string(row->Id) + " repeats place " + std::to_string(row->RankNum) +
                             " of rank " + std::to_string(row->RankBelong) + "; the ladder stays locked");
            return false;
        }
    }
    return true;
}

void WealthRankManager::Init() {
    const auto &tables = cfg::TableManager::Tables();
    // The flag also stops CheckSystemUnlock later on. Returning here leaves the ladder without
    // models and subscriptions, and the lookups of rank 1 and of each row's rank below rely on the
    // check having passed.
    _broken = !TablesHoldTheLadder();
    if (_broken)
        return;
    for (const auto &row : tables.TbWealthRankInfo().DataList()) {
        auto model = std::make_unique<WealthRankModel>(*row, ArchiveOf(row->Id));
        WealthRankModelDic[row->Id] = model.get();
        WealthRankModelList.push_back(std::move(model));
    }
    // Rank 1 needs no promotion, so it counts as entered from the start and the search for a
    // current rank below finds at least this one.
    ArchiveOf(1).IsEnter = true;
    for (const auto &row : tables.TbWealthRankDetailInfo().DataList()) {
        WealthRankModel &model = *WealthRankModelDic.at(row->RankBelong);
        model.DetailInfoList.push_back(row.get());
        model.DetailInfoDic[row->RankNum] = row.get();
    }
    // The table rows may come in any order, but GetNewRank and the use of back() in CanRankUp need
    // ascending places.
    for (auto &model : WealthRankModelList)
        std::stable_sort(model->DetailInfoList.begin(), model->DetailInfoList.end(),
                         [](const auto *a, const auto *b) { return a->RankNum < b->RankNum; });

    // When the saved id has no model, the loop runs to its end and the last entered rank in table
    // order wins: with 1 and 2 entered and 3 not, that is rank 2. A completed ladder is picked up
    // here as well and cleared again by CheckCurrentRank.
    if (auto it = WealthRankModelDic.find(CurrentRankId); it != WealthRankModelDic.end())
        CurrentRank = it->second;
    else
        for (auto &model : WealthRankModelList)
            if (model->Archive.IsEnter)
                CurrentRank = model.get();

    CheckSystemUnlock();
    CheckCurrentRank();
    // Wealth may no longer match the saved place, so the place is brought down before the red
    // point is worked out from it.
    CheckRankDrop();
    CheckRedPoint();

    auto &bus = EventBus::Global();
    _tokens.emplace_back(bus.Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) {
        // Other currencies, such as the diamonds paid by TryRankUp, do not affect the place. A
        // gain in wealth changes only the red point here, as CheckRankDrop never raises the
        // player.
        if (e.Type != GameCurrencyType::WealthValue)
            return;
        CheckRankDrop();
        CheckRedPoint();
    }));
    _tokens.emplace_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) { CheckSystemUnlock(); }));
}

// Once the ladder is complete there is no current rank, but the page still needs one to show, so
// the last in table order stands in.
WealthRankModel *WealthRankManager::LastRank() const {
    if (CurrentRank)
        return CurrentRank;
    return WealthRankModelList.empty() ? nullptr : WealthRankModelList.back().get();
}

WealthRankModel *WealthRankManager::NextRank() const {
    if (!CurrentRank)
        return nullptr;
    // Ranks are chained by consecutive ids: with ids 1, 2 and 4, rank 2 would have no next rank.
    auto it = WealthRankModelDic.find(CurrentRank->Id() + 1);
    return it == WealthRankModelDic.end() ? nullptr : it->second;
}

void WealthRankManager::CheckSystemUnlock() {
    if (IsUnlocked || _broken)
        return;
    const auto &settings = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
    if (ladderPlayerLevel() < settings.WealthRankUnlockPlayerLevel)
        return;
    IsUnlocked = true;
    CheckRedPoint();
    EventBus::Global().Publish(WealthRankSystemUnlockEvent{});
}

// A finished rank stays current while another follows, because promotion starts from it. Only the
// end of the ladder clears CurrentRank.
void WealthRankManager::CheckCurrentRank() {
    if (CurrentRank && CurrentRank->IsAllRankRewardGet() && !NextRank())
        CurrentRank = nullptr;
}

void WealthRankManager::CheckRankDrop() {
    if (!CurrentRank)
        return;
    // A larger number is a worse place. At place 2 with a computed place of 4 the player falls to
    // 4; at 4 with a computed 2 nothing happens, because climbing is left to TryRankUp.
    const int p = CurrentRank->GetNewRank(Wealth());
    if (CurrentRank->Archive.CurrentRank < p)
        CurrentRank->Archive.CurrentRank = p;
}

void WealthRankManager::CheckCanRankUp() {
    CheckRankDrop();
    CheckRedPoint();
}

void WealthRankManager::CheckRedPoint() {
    const bool now = IsUnlocked && CurrentRank && (CurrentRank->CanRankUp() || IsShowPromoteBtn());
    // Listeners hear of changes only, so this can be called after any update without repeating the
    // event.
    if (now == _hasRedPoint)
        return;
    _hasRedPoint = now;
    EventBus::Global().Publish(WealthRankRedPointChangedEvent{});
}

bool WealthRankManager::CanRankUp() const { return CurrentRank && CurrentRank->CanRankUp(); }

// The diamonds of every place from newRank down not paid yet; marks them paid when take is set.
int WealthRankManager::RankUpSum(int newRank, bool take) {
    // Needs a current rank; both callers make sure of it through CanRankUp. Climbing from below
    // the last of 3 places to place 2 adds up places 3 and 2, while a place regained after a fall
    // adds nothing.
    int sum = 0;
    for (const auto *detail : CurrentRank->DetailInfoList)
        if (detail->RankNum >= newRank && !ladderHas(CurrentRank->Archive.RankRewardGot, detail->RankNum)) {
            sum += detail->Reward;
            if (take)
                CurrentRank->Archive.RankRewardGot.push_back(detail->RankNum);
        }
    return sum;
}

void WealthRankManager::TryRankUp() {
    if (!CanRankUp())
        return;
    // Kept in a local because CheckCurrentRank may set CurrentRank to null before the event is
    // filled in.
    WealthRankModel *model = CurrentRank;
    const int p = model->GetNewRank(Wealth());
    int sum = 0;
    {
        RecordTransaction transaction(ETransactionName::WealthRank);
        model->Archive.CurrentRank = p;
        sum = RankUpSum(p, true);
        if (ladderAccount())
            ladderAccount()->AddCurrency(GameCurrencyType::Diamond, static_cast<std::int64_t>(sum), false, false);
    }
    CheckCurrentRank();
    CheckRedPoint();
    WealthRankPlayerRankChangedEvent e;
    e.ModelId = model->Id();
    e.PlayerRank = p;
    e.DiamondGet = sum;
    EventBus::Global().Publish(e);
}

int WealthRankManager::GetRankUpDiamondReward() const {
    if (!CanRankUp())
        return 0;
    // With take false RankUpSum writes nothing, so the cast leaves the object unchanged and the
    // preview uses the same sum as the payment.
    return const_cast<WealthRankManager *>(this)->RankUpSum(CurrentRank->GetNewRank(Wealth()), false);
}

bool WealthRankManager::IsShowPromoteBtn() const {
    return CurrentRank && CurrentRank->IsAllRankRewardGet() && CurrentRank->CurrentRank() == 1 && NextRank();
}

int WealthRankManager::GetPromoteDiamondReward() const {
    const WealthRankModel *next = NextRank();
    return next ? next->Info.Reward : 0;
}

bool WealthRankManager::CanPromote() const {
    const WealthRankModel *next = NextRank();
    return CurrentRank && CurrentRank->IsAllRankRewardGet() && next && next->CanPromote();
}

bool WealthRankManager::TryPromote() {
    if (!CanPromote())
        return false;
    // Not null here, as CanPromote has already required a next rank.
    WealthRankModel *next = NextRank();
    {
        RecordTransaction transaction(ETransactionName::WealthRank);
        next->Archive.IsEnter = true;
        if (ladderAccount())
            ladderAccount()->AddCurrency(GameCurrencyType::Diamond, static_cast<std::int64_t>(next->Info.Reward), false, false);
    }
    // The switch comes before CheckRedPoint, so the red point is judged by the new rank's own
    // place and payments.
    CurrentRank = next;
    CheckRedPoint();
    WealthRankPromoteEvent e;
    e.DiamondGet = next->Info.Reward;
    EventBus::Global().Publish(e);
    return true;
}

std::string WealthRankManager::StatusLine() const {
    if (!IsUnlocked)
        return "locked";
    // CheckRedPoint yields false without a current rank, so the text can be fixed.
    if (!CurrentRank)
        return "unlocked, complete, red point no";
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    return "unlocked, rank " + std::to_string(CurrentRank->Id()) + ", position " + std::to_string(CurrentRank->CurrentRank()) + " of " +
           std::to_string(CurrentRank->RankTotalNum()) + ", wealth " + std::to_string(Wealth()) + ", rank-up " + yesNo(CanRankUp()) +
           ", promote " + yesNo(IsShowPromoteBtn()) + ", red point " + yesNo(_hasRedPoint);
}

void WealthRankManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    const auto &r = record.WealthRankRecord;
    IsUnlocked = r.IsUnlocked;
    CurrentRankId = r.CurrentRankId;
    DetailRecords.clear();
    DetailRecordsDic.clear();
    if (r.DetailRecords)
        for (const auto &saved : *r.DetailRecords) {
            auto archive = std::make_unique<WealthRankDetailArchive>(WealthRankDetailArchive::FromRecord(saved));
            // When an id was saved twice, emplace keeps the first archive for lookups by rank.
            DetailRecordsDic.emplace(archive->Id, archive.get());
            DetailRecords.push_back(std::move(archive));
        }
}

void WealthRankManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.WealthRankRecord;
    r.IsUnlocked = IsUnlocked;
    r.CurrentRankId = CurrentRankId;
    std::vector<Nerith::Framework::RecordHelper::WealthRankDetailRecord> list;
    for (const auto &archive : DetailRecords)
        list.push_back(archive->ToRecord());
    r.DetailRecords = std::move(list);
}

} // namespace AppLogic
