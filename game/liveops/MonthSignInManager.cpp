/*
 * Runs a sign-in whose reward cells open by login day and are claimed one at a time. Load copies
 * the save into a kept record, Init joins that record with the config rows into
 * CurrentMonthSignModel, and ResetOnDayPass opens the days reached so far. A cell moves from
 * Locked to Claimed, passing through WaitClaimed, and ad and paid cells may first stop at
 * AvailableNotClaimed until the ad is watched or the pass is bought. Saved claims show only if
 * Load ran before Init. Save writes the kept record until Init has built the model, and the model
 * afterwards.
 */
#include "game/liveops/MonthSignInManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGameGoods.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbMothSignIn.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/MothSignInInfo.h"
#include "cfg/rows/MothSignInPeriodData.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/liveops/CurrencyFlies.h"
#include "game/record/GameRecord.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace AppLogic {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::GameItem;

namespace {

constexpr const char *kSprites = "Assets/Diduzodiz/UI/Sprites/Addressable/";

// A dynamic_cast of null gives null, so a cell without a reward or without an item part simply
// fails the type test and callers need no check of their own.
template <class T> const T *ItemAs(const MonthSignInCellModel &cell) { return dynamic_cast<const T *>(cell.Reward()); }

// The claim state is left at its default, Locked; Init then overwrites it for the days the save
// lists as claimed.
MonthSignInCellModel MakeCell(MonthSignInRewardType type, std::int32_t period, std::int32_t day,
                              const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) {
    MonthSignInCellModel cell;
    cell.SessionId = period;
    cell.OrderId = day;
    cell.RewardType = type;
    cell.CommonRewardInfo = reward;
    return cell;
}

// The cells are passed by reference, so the callback can change them in place.
template <class F> void ForEachCell(MonthSignPeriodModel &period, F f) {
    for (auto &day : period.MonthSignInItemList) {
        f(day.FreeModel);
        f(day.IAAModel);
        f(day.IAPModel);
    }
}

} // namespace

namespace {
// Points at the manager constructed last and does not own it.
MonthSignInManager *g_signIn = nullptr;
}

MonthSignInManager::MonthSignInManager() { g_signIn = this; }
MonthSignInManager::~MonthSignInManager() {
    // If a newer manager has registered itself meanwhile, the destruction of an older one must not
    // clear the pointer.
    if (g_signIn == this)
        g_signIn = nullptr;
}
MonthSignInManager *MonthSignInManager::Instance() { return g_signIn; }

// Wraps the reward in a throwaway cell so that the sign-in's icon rules apply. Period, day and
// type can be dummies because those rules look at the reward alone.
std::string MonthSignInManager::RewardIcon(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) const {
    return GetMonthSignInRewardIcon(MakeCell(MonthSignInRewardType::None, 0, 0, reward));
}

std::string MonthSignInManager::RewardCountText(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &reward) const {
    return GetMonthSignInCountText(MakeCell(MonthSignInRewardType::None, 0, 0, reward));
}

const char *MonthSignClaimStateName(MonthSignClaimState state) {
    switch (state) {
    case MonthSignClaimState::Locked: return "Locked";
    case MonthSignClaimState::AvailableNotClaimed: return "AvailableNotClaimed";
    case MonthSignClaimState::WaitClaimed: return "WaitClaimed";
    case MonthSignClaimState::Claimed: return "Claimed";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "?";
}

// The pointer leads into the shared reward object, so it must not be kept longer than that object
// lives.
const GameCurrencyNum *MonthSignInCellModel::Reward_Currency() const {
    return CommonRewardInfo && CommonRewardInfo->GameCurrencyReward ? &*CommonRewardInfo->GameCurrencyReward
                                                                    : nullptr;
}

const GameItem *MonthSignInCellModel::Reward() const {
    return CommonRewardInfo ? CommonRewardInfo->GameItemReward.get() : nullptr;
}

// Null rows and null days are dropped, which closes the gap they leave. Rows with Ids 1, null, 3
// end up at positions 0 and 1, and Check then reports that row 2 has Id 3.
MonthSignInSettings MonthSignInSettings::FromConfig(const cfg::Tables &tables) {
    MonthSignInSettings s;
    s.UnlockLevel = tables.TbGlobalSystemConfig().Data().MonthSignInUnlockLevel;
    for (const auto &row : tables.TbMothSignIn().DataList()) {
        if (!row)
            continue;
        // The goods item counts as existing when the table's reference to it was resolved; Check
        // turns a missing one into a fault.
        Period p{row->Id, row->IAPID, row->IAPID_Ref != nullptr, {}};
        for (const auto &day : row->PeriodData)
            if (day)
                p.Days.push_back({day->ItemId, day->FreeReward, day->IAAReward, day->IAPReward});
        s.Periods.push_back(std::move(p));
    }
    return s;
}

std::string MonthSignInSettings::Check() const {
    // The save keeps periods by position and the page places rows by day number.
    for (std::size_t i = 0; i < Periods.size(); ++i) {
        const Period &p = Periods[i];
        const std::string where = "TbMothSignIn: row " + std::to_string(i + 1);
        // Init looks up a saved period at index Id - 1, so the Ids must run 1, 2, 3 without gaps.
        // The row at index 2, for example, must have Id 3.
        if (p.Id != static_cast<std::int32_t>(i) + 1)
            return where + " has Id " + std::to_string(p.Id);
        if (!p.HasGoods)
            return where + " names goods item " + std::to_string(p.IAPID) + ", which does not exist";
        // ResetOnDayPass and NeedWaitDayLock both count with a fixed seven days to a period, so a
        // longer row cannot be accepted.
        if (p.Days.size() > 7)
            return where + " has " + std::to_string(p.Days.size()) + " days; a period holds 7";
        for (std::size_t d = 0; d < p.Days.size(); ++d)
            if (p.Days[d].ItemId != static_cast<std::int32_t>(d) + 1)
                return where + " day " + std::to_string(d + 1) + " has ItemId " + std::to_string(p.Days[d].ItemId);
    }
    return {};
}

// The empty settings are static because a reference is returned. They hold no periods and pass
// Check.
const MonthSignInSettings &MonthSignInNeighbours::Settings() const {
    static const MonthSignInSettings none;
    return none;
}

// Builds the model afresh from the table and the kept record, then opens the days already reached.
// Level changes are subscribed to because a player may pass the unlock level during a session.
void MonthSignInManager::Init() {
    DrawDebugPage();
    _levelToken = Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { OnGlobalPlayerLevelUpdate(); });
    const MonthSignInSettings &s = n().Settings();
    // A faulty table does not stop the build below. It keeps isMonthSignInUnlocked false, so
    // ResetOnDayPass opens nothing.
    _tableError = s.Check();
    if (!_tableError.empty())
        engine::logError("MonthSignInManager: " + _tableError + "; the month sign-in is off");

    const KeptRecord &kept = MonthSignInSystemRecord_Record;
    // Emptied first so that another Init replaces the periods instead of appending a second set.
    CurrentMonthSignModel = {};
    for (const auto &row : s.Periods) {
        MonthSignPeriodModel period;
        period.PeriodId = row.Id;
        period.IAPID = row.IAPID;
        // Saved periods are found by position and not by their PeriodId: the row with Id 3 reads
        // kept.Periods[2].
        const std::size_t at = static_cast<std::size_t>(row.Id - 1);
        const KeptPeriod *saved = !kept.Periods.empty() && row.Id >= 1 && at < kept.Periods.size()
                                      ? &kept.Periods[at]
                                      : nullptr;
        // An empty list means nothing was saved yet and is no error. A list that is merely too
        // short is logged as index and size, and the period starts without progress.
        if (!kept.Periods.empty() && !saved)
            engine::logError(std::to_string(at) + "," + std::to_string(kept.Periods.size()));
        if (saved) {
            period.HasPurchase_IAA = saved->HasPurchase_IAA;
            period.Rewards_IAA_Earned = saved->Rewards_IAA_Earned;
        }
        for (const auto &d : row.Days) {
            MonthSignInItemModel day;
            day.SessionId = row.Id;
            day.OrderId = d.ItemId;
            day.FreeModel = MakeCell(MonthSignInRewardType::Free, row.Id, d.ItemId, d.Free);
            day.IAAModel = MakeCell(MonthSignInRewardType::IAA, row.Id, d.ItemId, d.IAA);
            day.IAPModel = MakeCell(MonthSignInRewardType::IAP, row.Id, d.ItemId, d.IAP);
            // Only Claimed is restored. The other cells stay Locked here, and ResetOnDayPass works
            // out their state from the day count, the pass and the watched ads.
            if (saved) {
                if (saved->Rewards_Free.count(d.ItemId))
                    day.FreeModel.ClaimState = MonthSignClaimState::Claimed;
                if (saved->Rewards_IAA.count(d.ItemId))
                    day.IAAModel.ClaimState = MonthSignClaimState::Claimed;
                if (saved->Rewards_IAP.count(d.ItemId))
                    day.IAPModel.ClaimState = MonthSignClaimState::Claimed;
            }
            period.MonthSignInItemList.push_back(std::move(day));
        }
        CurrentMonthSignModel.MonthSignInPeriodModelList.push_back(std::move(period));
    }
    CurrentMonthSignModel.ActivationTimestamp = kept.ActivationTimestamp;
    // Must be set before ResetOnDayPass, which returns at once while the model is not built. From
    // here on Save takes its data from the model and no longer from the kept record.
    _built = true;
    ResetOnDayPass();
}

// A level equal to the unlock level is enough. Since _built is part of the test, a level event
// that arrives before the model exists does nothing.
bool MonthSignInManager::isMonthSignInUnlocked() const {
    return _built && _tableError.empty() && n().GlobalPlayerLevel() >= n().Settings().UnlockLevel;
}

std::int32_t MonthSignInManager::DayCount() const { return n().PlayerLoginDay() + PlayerLoginDay_Debug; }

// Walks the days of the periods in order and opens as many as there are login days. Cells that
// have left Locked are not touched, so it can run repeatedly, on a new day or a level change,
// without undoing a claim.
void MonthSignInManager::ResetOnDayPass() {
    if (!isMonthSignInUnlocked())
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::MonthSignSign);
    // Stamped on the first pass with the feature unlocked; later passes keep the existing positive
    // time.
    if (CurrentMonthSignModel.ActivationTimestamp <= 0)
        CurrentMonthSignModel.ActivationTimestamp = n().NowSecond();
    const std::int32_t days = DayCount();
    // Counts days across periods. With 9 login days and full periods, the first period opens 7
    // days, the second opens 2, and the walk stops at its third day because 9 + 1 > 9.
    std::int32_t reached = 0;
    for (auto &period : CurrentMonthSignModel.MonthSignInPeriodModelList) {
        // The tab opens when the walk arrives at it, before one of its days is tested. With
        // exactly 7 days and a full first period, the second tab is open while its own days are
        // still locked.
        period.HasUnlocked = true;
        bool walkEnded = false;
        for (auto &day : period.MonthSignInItemList) {
            if (reached + 1 > days) {
                walkEnded = true;
                break;
            }
            // Turns the running count into a day from 1 to 7. The last day opened decides the
            // final value: a count of 8 gives 8 % 7 + 1 = 2.
            period.UnlockDay = reached % 7 + 1;
            day.isUnlocked = true;
            if (day.FreeModel.ClaimState == MonthSignClaimState::Locked)
                day.FreeModel.ClaimState = MonthSignClaimState::WaitClaimed;
            // The day may have been earned by an ad in an earlier session. It then goes straight
            // to WaitClaimed and the player does not have to watch again.
            if (day.IAAModel.ClaimState == MonthSignClaimState::Locked)
                day.IAAModel.ClaimState = period.Rewards_IAA_Earned.count(day.OrderId)
                                              ? MonthSignClaimState::WaitClaimed
                                              : MonthSignClaimState::AvailableNotClaimed;
            // Once the pass is bought, days reached later open ready to claim; for days reached
            // earlier UnlockMonthSignIn makes the change.
            if (day.IAPModel.ClaimState == MonthSignClaimState::Locked)
                day.IAPModel.ClaimState = period.HasPurchase_IAA ? MonthSignClaimState::WaitClaimed
                                                                 : MonthSignClaimState::AvailableNotClaimed;
            ++reached;
        }
        // walkEnded carries the inner break outwards, so that later periods keep their tabs
        // closed.
        if (walkEnded || reached > days)
            break;
    }
    transaction.Dispose();
}

// Expects periodId to be at least 1, since periodId - 1 becomes an unsigned index;
// UnlockMonthSignIn checks this before it calls or queues. With an empty record, four table
// periods and periodId 2, it makes entries 1 to 4 and marks the second.
void MonthSignInManager::MarkKeptPeriodBought(std::int32_t periodId) {
    auto &periods = MonthSignInSystemRecord_Record.Periods;
    const std::size_t at = static_cast<std::size_t>(periodId - 1);
    // Every period of the table gets its entry, so Init finds no missing one.
    while (periods.size() <= at || periods.size() < n().Settings().Periods.size()) {
        KeptPeriod made;
        // Numbering by position keeps the rule that entry i holds period i + 1.
        made.PeriodId = static_cast<std::int32_t>(periods.size()) + 1;
        periods.push_back(std::move(made));
    }
    periods[at].HasPurchase_IAA = true;
}

// Records a bought pass wherever the state currently lives: in a queue before Load, in the kept
// record between Load and Init, and in the model after Init.
void MonthSignInManager::UnlockMonthSignIn(std::int32_t periodId) {
    const auto &rows = n().Settings().Periods;
    // Asked of the table and not of the model, which has no periods before Init.
    const bool known = std::any_of(rows.begin(), rows.end(), [&](const auto &p) { return p.Id == periodId; });
    if (!_built && known && periodId >= 1) {
        // Before the periods exist the pass goes into the kept record, which Init reads and an early save writes.
        if (_loaded)
            MarkKeptPeriodBought(periodId);
        else
            _deliveredBeforeLoad.push_back(periodId);
        engine::logInfo("月签到解锁成功:" + std::to_string(periodId));
        return;
    }
    // An unknown id that arrives before Init also ends here with null, so it is logged and not
    // stored.
    MonthSignPeriodModel *period = _built ? GetPeriod(periodId) : nullptr;
    if (!period) {
        engine::logError("MonthSignInManager: a pass for period " + std::to_string(periodId) +
                         ", which the table does not hold");
        return;
    }
    RH::RecordTransaction transaction(RH::ETransactionName::MonthSignPurchase);
    // A paid pass is kept even before its tab opens; its paid cells open as their days are reached.
    if (!period->HasUnlocked)
        engine::logWarning("页签未解锁:" + std::to_string(periodId) + ",状态错误无法购买");
    period->HasPurchase_IAA = true;
    // Only days already reached wait in AvailableNotClaimed. Locked days stay locked, and claimed
    // ones are not reopened if the same pass is delivered twice.
    for (auto &day : period->MonthSignInItemList)
        if (day.IAPModel.ClaimState == MonthSignClaimState::AvailableNotClaimed)
            day.IAPModel.ClaimState = MonthSignClaimState::WaitClaimed;
    engine::logInfo("月签到解锁成功:" + std::to_string(periodId));
    transaction.Dispose();
}

// Buys the goods item of the selected period. The callback only tells the caller about the
// success; marking the pass as bought is the work of UnlockMonthSignIn.
void MonthSignInManager::StartPurchasePremiumBattlePass(std::function<void()> onPurchaseSuccess) {
    n().StartPurchaseGoodsItem(GetGoodsItemId(), [done = std::move(onPurchaseSuccess)] {
        // Calling an empty std::function throws, and the default argument is empty.
        if (done)
            done();
    });
}

bool MonthSignInManager::CanClaim(const MonthSignInCellModel &cellModel) {
    // An ad cell passes here before its ad is watched, whereas ClaimReward refuses it until
    // MarkAdWatched has moved it to WaitClaimed.
    const bool adFirst = cellModel.RewardType == MonthSignInRewardType::IAA &&
                         cellModel.ClaimState == MonthSignClaimState::AvailableNotClaimed;
    if (cellModel.ClaimState != MonthSignClaimState::WaitClaimed && !adFirst)
        return false;
    if (const auto *exp = ItemAs<cfg::Hearthold::GameItemTenantExp>(cellModel)) {
        // The reward is given in minutes and the preview asks for seconds: 30 minutes become 1800.
        if (!n().HasTenantExpPreview(exp->RewardMinutes * 60)) {
            n().ShowNoTenantTips();
            return false;
        }
    }
    return true;
}

void MonthSignInManager::MarkAdWatched(MonthSignInCellModel &cellModel) {
    if (cellModel.RewardType != MonthSignInRewardType::IAA ||
        cellModel.ClaimState != MonthSignClaimState::AvailableNotClaimed)
        return; // a reward arriving twice earns nothing more
    // Looked up before anything changes, so the cell's state and the period's set of earned days
    // are updated together or not at all.
    MonthSignPeriodModel *period = GetPeriod(cellModel.SessionId);
    if (!period)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::MonthSignClaimReward);
    cellModel.ClaimState = MonthSignClaimState::WaitClaimed;
    // Save does not store WaitClaimed as such. This entry is what lets ResetOnDayPass bring the
    // cell back to WaitClaimed after a restart.
    period->Rewards_IAA_Earned.insert(cellModel.OrderId);
    transaction.Dispose();
}

// Grants the reward and closes the cell. It answers false and leaves the state alone when the cell
// is not waiting for a claim or when no tenant can take the experience.
bool MonthSignInManager::ClaimReward(MonthSignInCellModel &cellModel, const engine::Transform *transform) {
    if (cellModel.ClaimState != MonthSignClaimState::WaitClaimed)
        return false;
    // Repeats the test of CanClaim, as the tenants may have changed while the ad was playing. The
    // cell stays in WaitClaimed and can be claimed later.
    if (const auto *exp = ItemAs<cfg::Hearthold::GameItemTenantExp>(cellModel)) {
        if (!n().HasTenantExpPreview(exp->RewardMinutes * 60)) {
            n().ShowNoTenantTips();
            return false;
        }
    }
    RH::RecordTransaction transaction(RH::ETransactionName::MonthSignClaimReward);
    const auto type = cellModel.RewardType;
    const char *source = type == MonthSignInRewardType::Free ? kFreeSource : kPaidSource;
    // One currency part is enough to suppress the dialog, even if the reward holds an item as
    // well. Dynamic cash is an item but is treated like currency here.
    const bool openDialog =
        !cellModel.Reward_Currency() && !ItemAs<cfg::Hearthold::GameItemDynamicCash>(cellModel);
    // The callbacks hold this and the bare transform pointer, so both must stay alive until the
    // last callback has run. The cell's type is captured by value and does not depend on the cell.
    n().ApplyReward(
        cellModel.CommonRewardInfo, openDialog,
        [this, transform](const GameCurrencyNum &c) {
            // Pet coins have a display of their own and must be picked out before the general test
            // for currencies that fly.
            if (c.Type == GameCurrencyType::NormalPetCoin || c.Type == GameCurrencyType::AdvancePetCoin)
                n().ShowPetCoinGet(c, transform);
            else if (CurrencyFlies(c.Type))
                n().FlyCurrency(c, transform);
        },
        [this, type](const GameItem &granted) {
            // Lucky drops from ad cells are not passed on to OnLuckyDropGet.
            if (type != MonthSignInRewardType::IAA && dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&granted))
                n().OnLuckyDropGet(type == MonthSignInRewardType::Free ? kFreeSource : kPaidSource, granted);
        },
        source);
    cellModel.ClaimState = MonthSignClaimState::Claimed;
    // The day is now stored as claimed, so its entry among the watched but unclaimed ads has to
    // go.
    if (type == MonthSignInRewardType::IAA)
        if (MonthSignPeriodModel *period = GetPeriod(cellModel.SessionId))
            period->Rewards_IAA_Earned.erase(cellModel.OrderId);
    transaction.Dispose();
    return true;
}

// Free and paid cells light the dot for as long as they wait for a claim.
bool MonthSignInManager::NeedShowRedDot() const {
    for (const auto &period : CurrentMonthSignModel.MonthSignInPeriodModelList)
        for (const auto &day : period.MonthSignInItemList) {
            if (day.FreeModel.ClaimState == MonthSignClaimState::WaitClaimed ||
                day.IAPModel.ClaimState == MonthSignClaimState::WaitClaimed)
                return true;
            // An ad that could be watched lights the dot only while hasOpenMonthSignIn is false,
            // so an unwatched ad does not keep it lit after that.
            if (day.IAAModel.ClaimState == MonthSignClaimState::AvailableNotClaimed && !hasOpenMonthSignIn)
                return true;
        }
    return false;
}

// Locks the cells again and forgets passes and watched ads. The activation time and the day count
// are kept, so the next ResetOnDayPass reopens the days reached, with their rewards unclaimed.
void MonthSignInManager::ResetData() {
    RH::RecordTransaction transaction(RH::ETransactionName::MonthSignSign);
    for (auto &period : CurrentMonthSignModel.MonthSignInPeriodModelList) {
        period.UnlockDay = 0;
        period.HasUnlocked = false;
        period.HasPurchase_IAA = false;
        period.Rewards_IAA_Earned.clear();
        for (auto &day : period.MonthSignInItemList)
            day.isUnlocked = false;
        ForEachCell(period, [](MonthSignInCellModel &c) { c.ClaimState = MonthSignClaimState::Locked; });
    }
    transaction.Dispose();
}

const MonthSignPeriodModel *MonthSignInManager::FindPeriod(std::int32_t periodId) const {
    for (const auto &p : CurrentMonthSignModel.MonthSignInPeriodModelList)
        if (p.PeriodId == periodId)
            return &p;
    return nullptr;
}

// The const_cast is sound because this method is not const, so the model may be written. The
// pointer goes stale when Init rebuilds the list.
MonthSignPeriodModel *MonthSignInManager::GetPeriod(std::int32_t periodId) {
    return const_cast<MonthSignPeriodModel *>(FindPeriod(periodId));
}

MonthSignPeriodModel *MonthSignInManager::GetCurrentMonthSignPeriodModel() {
    MonthSignPeriodModel *period = GetPeriod(_currentMonthPeriodId);
    if (!period)
        engine::logError("未找到当前页签:" + std::to_string(_currentMonthPeriodId));
    return period;
}

bool MonthSignInManager::IsPurchasePeriod() const { return IsPurchasedPeriodIAP(_currentMonthPeriodId); }

bool MonthSignInManager::IsPurchasedPeriodIAP(std::int32_t periodId) const {
    const MonthSignPeriodModel *period = FindPeriod(periodId);
    return period && period->HasPurchase_IAA;
}

// Answers 0 when the selected period is not in the model.
std::int32_t MonthSignInManager::GetGoodsItemId() const {
    const MonthSignPeriodModel *period = FindPeriod(_currentMonthPeriodId);
    return period ? period->IAPID : 0;
}

// Gives the first tab that is still closed, one past the open ones. With four periods and two open
// it is 3; with all four open it is 4, and with no periods 0.
std::int32_t MonthSignInManager::canShowPeriod() const {
    const auto &periods = CurrentMonthSignModel.MonthSignInPeriodModelList;
    for (const auto &p : periods)
        if (!p.HasUnlocked)
            return p.PeriodId;
    return static_cast<std::int32_t>(periods.size());
}

// Days until the selected tab opens, counted from the period before it. If that period has reached
// day 5, the answer is 7 - 5 = 2; if it is missing or not begun, the answer is 7.
std::int32_t MonthSignInManager::NeedWaitDayLock() const {
    const MonthSignPeriodModel *current = FindPeriod(_currentMonthPeriodId);
    // An open tab has nothing to wait for, and the first period has none before it.
    if ((current && current->HasUnlocked) || _currentMonthPeriodId < 2)
        return 0;
    const MonthSignPeriodModel *previous = FindPeriod(_currentMonthPeriodId - 1);
    const std::int32_t reached = previous ? previous->UnlockDay : 0;
    return reached > 6 ? 0 : 7 - reached;
}

std::string MonthSignInManager::GetMonthSignCurrencyIcon(GameCurrencyType currency) {
    const std::string common = std::string(kSprites) + "Common/";
    switch (currency) {
    case GameCurrencyType::Cash: return common + "现金2.png";
    case GameCurrencyType::Diamond: return common + "钻石2.png";
    case GameCurrencyType::Contract: return common + "合同2.png";
    case GameCurrencyType::Tin: return common + "罐头icon.png";
    case GameCurrencyType::MedicalKit: return common + "急救箱400.png";
    case GameCurrencyType::NormalPetCoin: return common + "宠物币紫色.png";
    case GameCurrencyType::AdvancePetCoin: return common + "宠物币金色.png";
    default: return {}; // the currency's own few-sprite, which the page looks up
    }
}

// The item part takes precedence over the currency part. An item without an icon gives an empty
// string and does not fall back to the currency's icon.
std::string MonthSignInManager::GetMonthSignInRewardIcon(const MonthSignInCellModel &model) const {
    const std::string common = std::string(kSprites) + "Common/";
    if (model.Reward()) {
        if (isLuckDrop(model))
            return common + "箱子1.png";
        if (const auto *tenant = ItemAs<cfg::Hearthold::GameItemTenant>(model)) {
            const std::string icon = n().TenantIconPath(tenant->TenantId);
            // Without this test a tenant lacking an icon would give the address of the bare
            // folder.
            return icon.empty() ? std::string() : std::string(kSprites) + "Tenant/" + icon;
        }
        if (ItemAs<cfg::Hearthold::GameItemDynamicCash>(model))
            return common + "现金2.png";
        if (ItemAs<cfg::Hearthold::GameItemTenantExp>(model))
            return common + "好感度2.png";
        return {};
    }
    if (const auto *c = model.Reward_Currency())
        return GetMonthSignCurrencyIcon(c->Type);
    return {};
}

// Keeps the same precedence of item over currency. Experience and dynamic cash are asked of the
// game at the time of the call, so their text can differ from one call to the next.
std::string MonthSignInManager::GetMonthSignInCountText(const MonthSignInCellModel &model) const {
    if (model.Reward()) {
        if (const auto *pet = ItemAs<cfg::Hearthold::GameItemPet>(model))
            return n().PetName(pet->PetId);
        if (ItemAs<cfg::Hearthold::GameItemTenant>(model))
            return "1";
        if (const auto *exp = ItemAs<cfg::Hearthold::GameItemTenantExp>(model))
            return FormatUtility::FormatMoney(n().TenantExpByAds(exp->RewardMinutes * 60));
        // DynamicCash takes minutes, unlike TenantExpByAds above, which takes seconds.
        if (const auto *cash = ItemAs<cfg::Hearthold::GameItemDynamicCash>(model))
            return FormatUtility::FormatMoney(n().DynamicCash(cash->RewardMinutes));
        return {}; // luck drops show their stars, other items nothing
    }
    if (const auto *c = model.Reward_Currency())
        return c->FormatValue();
    return {};
}

bool MonthSignInManager::isLuckDrop(const MonthSignInCellModel &model) {
    return ItemAs<cfg::Hearthold::GameItemLuckDrop>(model) != nullptr;
}

bool MonthSignInManager::isPet(const MonthSignInCellModel &model) {
    return ItemAs<cfg::Hearthold::GameItemPet>(model) != nullptr;
}

// Sums the currencies of the selected period's paid cells by type, claimed or not. Diamonds of 50
// on day 1 and 30 on day 5 become one entry of 80, placed where the type first appeared.
std::vector<GameCurrencyNum> MonthSignInManager::GetMonthSignInCurrencyRewardsData() const {
    std::vector<GameCurrencyNum> out;
    const MonthSignPeriodModel *period = FindPeriod(_currentMonthPeriodId);
    if (!period)
        return out;
    for (const auto &day : period->MonthSignInItemList) {
        const GameCurrencyNum *c = day.IAPModel.Reward_Currency();
        if (!c)
            continue;
        auto same = std::find_if(out.begin(), out.end(), [&](const GameCurrencyNum &o) { return o.Type == c->Type; });
        // The first amount is copied into the result, so later sums grow there and not in the
        // reward the cell shares.
        if (same == out.end())
            out.push_back(*c);
        else
            same->Num += c->Num;
    }
    return out;
}

// Lists the items of the selected period's paid cells for the preview. RewardModel points into the
// model, so the result must not be used after Init has rebuilt it.
std::vector<IAPGameItemReward> MonthSignInManager::GetCurrMonthSignInGameItemRewardsData() const {
    std::vector<IAPGameItemReward> out;
    const MonthSignPeriodModel *period = FindPeriod(_currentMonthPeriodId);
    if (!period)
        return out;
    for (const auto &day : period->MonthSignInItemList) {
        const MonthSignInCellModel &cell = day.IAPModel;
        const GameItem *item = cell.Reward();
        if (!item)
            continue;
        // A level of -1 marks an entry that is not a luck drop. An item type without a branch
        // below keeps its Num at 0.
        IAPGameItemReward entry{item->GetTypeId(), -1, 0, &cell};
        const bool isTenant = ItemAs<cfg::Hearthold::GameItemTenant>(cell) != nullptr;
        if (const auto *box = ItemAs<cfg::Hearthold::GameItemLuckDrop>(cell)) {
            entry.LuckDropLevel = static_cast<std::int32_t>(box->LuckDropType);
            entry.Num = box->Count;
        } else if (isTenant) {
            entry.Num = 1;
        } else if (const auto *exp = ItemAs<cfg::Hearthold::GameItemTenantExp>(cell)) {
            entry.Num = static_cast<std::int32_t>(n().TenantExpByAds(exp->RewardMinutes * 60));
        } else if (const auto *cash = ItemAs<cfg::Hearthold::GameItemDynamicCash>(cell)) {
            entry.Num = static_cast<std::int32_t>(n().DynamicCash(cash->RewardMinutes));
        }
        // Tenants stay separate entries. Other items merge when type and level agree: boxes of one
        // level with counts 1 and 3 become a single entry of 4, while a box of another level gets
        // its own.
        auto same = isTenant ? out.end() : std::find_if(out.begin(), out.end(), [&](const IAPGameItemReward &o) {
            return o.typeId == entry.typeId && o.LuckDropLevel == entry.LuckDropLevel;
        });
        if (same == out.end()) {
            out.push_back(entry);
        } else {
            same->Num += entry.Num;
            // A merged entry shows the cell of the latest day that was added to it.
            same->RewardModel = &cell;
        }
    }
    return out;
}

std::string MonthSignInManager::StatusLine() const {
    int tabs = 0, claimable = 0, adReady = 0;
    std::string passes;
    for (const auto &period : CurrentMonthSignModel.MonthSignInPeriodModelList) {
        tabs += period.HasUnlocked ? 1 : 0;
        // The ids are joined by single spaces, so passes for periods 1 and 3 read as "1 3".
        if (period.HasPurchase_IAA)
            passes += (passes.empty() ? "" : " ") + std::to_string(period.PeriodId);
        for (const auto &day : period.MonthSignInItemList) {
            // Counts waiting cells of all three kinds, including ad cells whose ad was already
            // watched.
            for (const auto *c : {&day.FreeModel, &day.IAAModel, &day.IAPModel})
                claimable += c->ClaimState == MonthSignClaimState::WaitClaimed ? 1 : 0;
            adReady += day.IAAModel.ClaimState == MonthSignClaimState::AvailableNotClaimed ? 1 : 0;
        }
    }
    return "month sign-in: day " + std::to_string(DayCount()) + ", tabs " + std::to_string(tabs) + "/" +
           std::to_string(CurrentMonthSignModel.MonthSignInPeriodModelList.size()) + ", claimable " +
           std::to_string(claimable) + ", ad ready " + std::to_string(adReady) + ", passes " +
           (passes.empty() ? "none" : passes);
}

// Fills the kept record only; a model that is already built does not change until Init runs again.
void MonthSignInManager::Load(const RH::GameRecord &record) {
    const auto &saved = record.MonthSignInRecord;
    KeptRecord kept;
    kept.ActivationTimestamp = saved.ActivationTimestamp;
    // A save without the list leaves Periods empty, which Init reads as no earlier progress.
    if (saved.MonthSignInPeriodRecordList)
        for (const auto &p : *saved.MonthSignInPeriodRecordList) {
            KeptPeriod k;
            k.HasPurchase_IAA = p.HasPurchase_IAA;
            k.PeriodId = p.PeriodId;
            if (p.Rewards_Free)
                k.Rewards_Free.insert(p.Rewards_Free->begin(), p.Rewards_Free->end());
            if (p.Rewards_IAA)
                k.Rewards_IAA.insert(p.Rewards_IAA->begin(), p.Rewards_IAA->end());
            if (p.Rewards_IAP)
                k.Rewards_IAP.insert(p.Rewards_IAP->begin(), p.Rewards_IAP->end());
            if (p.Rewards_IAA_Earned)
                k.Rewards_IAA_Earned.insert(p.Rewards_IAA_Earned->begin(), p.Rewards_IAA_Earned->end());
            kept.Periods.push_back(std::move(k));
        }
    MonthSignInSystemRecord_Record = std::move(kept);
    _loaded = true;
    // Has to come after the loaded record is in place, which would otherwise overwrite the marks.
    // The exchange empties the queue, so another Load does not apply the same passes again.
    for (std::int32_t id : std::exchange(_deliveredBeforeLoad, {}))
        MarkKeptPeriodBought(id);
}

void MonthSignInManager::Save(RH::GameRecord &record) {
    auto &out = record.MonthSignInRecord;
    out.Version = RH::MonthSignInRecordVersion::NoVersion;
    out.IsOver = false;
    // Starts a fresh list, so entries already in the record are dropped and not added to.
    auto &list = out.MonthSignInPeriodRecordList.emplace();
    auto set = [](const std::set<std::int32_t> &from) {
        RH::OrderedSet<std::int32_t> s;
        for (std::int32_t v : from)
            s.insert(v);
        return s;
    };
    // Before Init the model is still empty, and writing it would replace the player's progress
    // with nothing. The kept record is written back instead, including passes delivered since
    // Load.
    if (!_built) {
        out.ActivationTimestamp = MonthSignInSystemRecord_Record.ActivationTimestamp;
        for (const auto &k : MonthSignInSystemRecord_Record.Periods)
            list.push_back({k.HasPurchase_IAA, k.PeriodId, set(k.Rewards_Free), set(k.Rewards_IAA), set(k.Rewards_IAP),
                            set(k.Rewards_IAA_Earned)});
        return;
    }
    out.ActivationTimestamp = CurrentMonthSignModel.ActivationTimestamp;
    for (const auto &period : CurrentMonthSignModel.MonthSignInPeriodModelList) {
        // The claimed days are gathered from the cells, since the kept record is not updated by
        // claims once the model is built.
        std::set<std::int32_t> free, ad, paid;
        for (const auto &day : period.MonthSignInItemList) {
            if (day.FreeModel.ClaimState == MonthSignClaimState::Claimed)
                free.insert(day.OrderId);
            if (day.IAAModel.ClaimState == MonthSignClaimState::Claimed)
                ad.insert(day.OrderId);
            if (day.IAPModel.ClaimState == MonthSignClaimState::Claimed)
                paid.insert(day.OrderId);
        }
        // The fields are filled by position: pass, id, free, ad, paid, earned. The four sets share
        // a type, so swapping two of them would still compile and would mix up the saved claims.
        list.push_back({period.HasPurchase_IAA, period.PeriodId, set(free), set(ad), set(paid),
                        set(period.Rewards_IAA_Earned)});
    }
}

} // namespace AppLogic
