/*
 * Counts online seconds, opens a ladder of timed rewards with them, and tracks the lucky drops and
 * the diamond bank that claims build up. Load fills model_Record from the save, and Init then
 * joins it with the config tables into the live model. Tick adds time and UpdateModel opens items;
 * TryClaimReard pays one, banks its diamonds and recounts, which may open drops. Two cached flags,
 * _anyItemUnlocked and rewardNotView, answer HasRewardClaim and must be refreshed whenever states
 * change. Game services are reached through n().
 */
#include "game/liveops/OnlineTimeRewardManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbOnlineLuckyDropConfig.h"
#include "cfg/TbOnlineTimeRewardConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/OnlineLuckyDropConfig.h"
#include "cfg/rows/OnlineTimeRewardConfig.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/CurrencyFlies.h"
#include "game/record/GameRecord.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::GameItem;

namespace {

const char *StateName(OnlineTimeRewardLuckyDropItemState s) {
    switch (s) {
    case OnlineTimeRewardLuckyDropItemState::Locked: return "Locked";
    case OnlineTimeRewardLuckyDropItemState::Unlocked: return "Unlocked";
    case OnlineTimeRewardLuckyDropItemState::Claimed: return "Claimed";
    }
    // Reachable, since Load casts a stored number to this enum without a range check.
    return "?";
}

} // namespace

OnlineTimeRewardSettings OnlineTimeRewardSettings::FromConfig(const cfg::Tables &tables) {
    OnlineTimeRewardSettings s;
    const auto &global = tables.TbGlobalSystemConfig().Data();
    s.UnlockLevel = global.OnlineTimeRewardUnlockLevel;
    s.PetBankUnlockCount = global.OnlineUnlockPetBankCount;
    // A null row is skipped, and Check then reports the gap as an Id out of place, unless the row
    // was the last one.
    for (const auto &row : tables.TbOnlineTimeRewardConfig().DataList())
        if (row)
            s.Ladder.push_back({row->Id, row->OnlineTime, row->AddPetDiamomd, row->UnlockLuckDrop, row->Reward});
    for (const auto &row : tables.TbOnlineLuckyDropConfig().DataList())
        if (row)
            s.Drops.push_back({row->Id, row->ClaimedCount, row->Reward});
    return s;
}

// Returns the first problem found, or an empty string when the tables are usable. Ids 1, 2, 4 give
// "row 3 has Id 4".
std::string OnlineTimeRewardSettings::Check() const {
    // The save matches items by position Id - 1 and the progress bar reads the next row: both need 1..N, rising.
    for (std::size_t i = 0; i < Ladder.size(); ++i) {
        if (Ladder[i].Id != static_cast<std::int32_t>(i) + 1)
            return "TbOnlineTimeRewardConfig: row " + std::to_string(i + 1) + " has Id " +
                   std::to_string(Ladder[i].Id);
        // Times must rise strictly, because GetProgress measures the span between two neighbouring
        // rows.
        if (i > 0 && Ladder[i].OnlineTime <= Ladder[i - 1].OnlineTime)
            return "TbOnlineTimeRewardConfig: OnlineTime of Id " + std::to_string(Ladder[i].Id) + " does not rise";
    }
    for (std::size_t i = 0; i < Drops.size(); ++i) {
        if (Drops[i].Id != static_cast<std::int32_t>(i) + 1)
            return "TbOnlineLuckyDropConfig: row " + std::to_string(i + 1) + " has Id " + std::to_string(Drops[i].Id);
        // Equal counts are allowed, so two drops may open at the same claim. A falling count could
        // put an open drop behind a locked one, and drops are taken strictly in order.
        if (i > 0 && Drops[i].ClaimedCount < Drops[i - 1].ClaimedCount)
            return "TbOnlineLuckyDropConfig: ClaimedCount of Id " + std::to_string(Drops[i].Id) + " falls";
    }
    return {};
}

namespace {
OnlineTimeRewardManager *g_online = nullptr;
}

// The newest manager becomes the one Instance returns.
OnlineTimeRewardManager::OnlineTimeRewardManager() { g_online = this; }
OnlineTimeRewardManager::~OnlineTimeRewardManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // pointer.
    if (g_online == this)
        g_online = nullptr;
}
OnlineTimeRewardManager *OnlineTimeRewardManager::Instance() { return g_online; }

const OnlineTimeRewardSettings &OnlineTimeRewardNeighbours::Settings() const {
    // Static, so the returned reference stays valid after the call.
    static const OnlineTimeRewardSettings none;
    return none;
}

// Rebuilds the live model: amounts and thresholds come from the tables, states and counters from
// model_Record. Load has to run before it, or everything starts locked and at zero.
void OnlineTimeRewardManager::Init() {
    if (!model)
        model = std::make_unique<OnlineTimeRewardModel>();
    DrawDebugPage();
    const OnlineTimeRewardSettings &s = n().Settings();
    _tableError = s.Check();
    _unlockLevel = s.UnlockLevel;
    // The model is still built after a bad table; the feature is turned off by
    // isOnlineTimeRewardUnlocked, which tests _tableError.
    if (!_tableError.empty())
        engine::logError("OnlineTimeRewardManager: " + _tableError + "; online-time rewards are off");

    OnlineTimeRewardModel &m = *model;
    const OnlineTimeRewardModel &saved = model_Record;
    m.Items.clear();
    m.DropItems.clear();
    petDiamondList.clear();
    std::int32_t total = 0;
    for (const auto &row : s.Ladder) {
        OnlineTimeRewardItemModel item{row.Id, row.OnlineTime, row.AddPetDiamomd, row.UnlockLuckDrop,
                                       OnlineTimeRewardState::Locked, row.Reward};
        // petDiamondList holds running totals: rows adding 10, 0 and 20 give 10 and 30. Skipping
        // rows that add nothing keeps the totals strictly rising, so CalPetProgress never divides
        // by zero.
        if (row.AddPetDiamomd > 0) {
            total += row.AddPetDiamomd;
            petDiamondList.push_back(total);
        }
        const std::size_t at = static_cast<std::size_t>(row.Id - 1);
        // Saved items are matched by position, so Id 3 reads saved.Items[2]. The test for Id 1 or
        // more comes first, as a lower Id makes the unsigned index wrap. Rows beyond the saved
        // list stay Locked.
        if (row.Id >= 1 && at < saved.Items.size())
            item.State = saved.Items[at].State;
        m.Items.push_back(std::move(item));
    }
    for (const auto &row : s.Drops)
        m.DropItems.push_back({row.Id, row.ClaimedCount, row.Reward, OnlineTimeRewardLuckyDropItemState::Locked});
    for (const auto &drop : saved.DropItems) // a longer saved list is cut to the table
        if (drop.Id >= 1 && static_cast<std::size_t>(drop.Id - 1) < m.DropItems.size())
            m.DropItems[static_cast<std::size_t>(drop.Id - 1)].State = drop.State;
    m.AccumulatedOnlineTime = saved.AccumulatedOnlineTime;
    m.PetSaveDiamond = saved.PetSaveDiamond;
    m.IsPurchasePet = saved.IsPurchasePet;
    m.ClaimedRewardDropCount = saved.ClaimedRewardDropCount;
    m.ClaimedRewardCount = saved.ClaimedRewardCount;
    m.PendingPetBankDiamond = saved.PendingPetBankDiamond;

    // A bank that can be bought but has not been raises the reminder at each Init; otherwise an
    // open drop does.
    if (isPetBankUnlocked() && !m.IsPurchasePet)
        rewardNotView = true;
    else
        rewardNotView = std::any_of(m.DropItems.begin(), m.DropItems.end(), [](const auto &d) {
            return d.State == OnlineTimeRewardLuckyDropItemState::Unlocked;
        });
    // Needed after the states are restored, because HasRewardClaim reads the cached flag and not
    // the items.
    NoteItemStates();
}

bool OnlineTimeRewardManager::isOnlineTimeRewardUnlocked() const {
    if (!model || !_tableError.empty())
        return false;
    return n().GlobalPlayerLevel() >= _unlockLevel;
}

bool OnlineTimeRewardManager::isPetBankUnlocked() const {
    // At or above the count, while RefreshClaimedRewardCount tests for equality: the bank stays
    // open, but the reminder is raised only on reaching the count.
    return Active().ClaimedRewardCount >= n().Settings().PetBankUnlockCount;
}

bool OnlineTimeRewardManager::HasRewardClaim() const {
    if (!model)
        return false;
    return _anyItemUnlocked || rewardNotView;
}

void OnlineTimeRewardManager::NoteItemStates() {
    _anyItemUnlocked = model && std::any_of(model->Items.begin(), model->Items.end(), [](const auto &i) {
        return i.State == OnlineTimeRewardState::Unlocked;
    });
}

void OnlineTimeRewardManager::Tick(float deltaTime) {
    if (!isOnlineTimeRewardUnlocked())
        return;
    _checkTimer += deltaTime;
    // The part beyond a second is dropped with the reset: two frames of 0.6 s make 1.2 and count
    // as one second.
    if (_checkTimer < 1.0f)
        return;
    _checkTimer = 0; // at most one second a frame, whatever the game speed
    model->AccumulatedOnlineTime += 1;
    UpdateModel();
}

// Brings every item's state in line with the time. Too little time locks an item even if it was
// claimed, which ResetOnDayPass relies on; with enough time only Locked moves on, so Claimed
// stays.
void OnlineTimeRewardManager::UpdateModel() {
    if (!model)
        return;
    for (auto &item : model->Items) {
        // OnlineTime is in minutes and the accumulated time in seconds: a row of 5 opens at 300.
        if (model->AccumulatedOnlineTime < item.OnlineTime * 60)
            item.State = OnlineTimeRewardState::Locked;
        else if (item.State == OnlineTimeRewardState::Locked)
            item.State = OnlineTimeRewardState::Unlocked;
    }
    // Before the event, so a listener that asks HasRewardClaim gets the new answer.
    NoteItemStates();
    RefreshOnlineTimeRewardPageEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
}

// Recounts from the item states, so those must be set first. Drops follow the count both ways:
// they lock again when it falls below their need, and a claimed drop is otherwise left alone.
void OnlineTimeRewardManager::RefreshClaimedRewardCount() {
    OnlineTimeRewardModel &m = *model;
    m.ClaimedRewardCount = static_cast<std::int32_t>(std::count_if(
        m.Items.begin(), m.Items.end(), [](const auto &i) { return i.State == OnlineTimeRewardState::Claimed; }));
    bool anyDrop = false;
    for (auto &drop : m.DropItems) {
        if (drop.NeedClaimedRewardCount > m.ClaimedRewardCount)
            drop.State = OnlineTimeRewardLuckyDropItemState::Locked;
        else if (drop.State == OnlineTimeRewardLuckyDropItemState::Locked)
            drop.State = OnlineTimeRewardLuckyDropItemState::Unlocked;
        anyDrop = anyDrop || drop.State == OnlineTimeRewardLuckyDropItemState::Unlocked;
    }
    // A reminder already raised is not lowered here; the drop states above are updated either way.
    if (rewardNotView)
        return;
    if (m.ClaimedRewardCount == n().Settings().PetBankUnlockCount && !m.IsPurchasePet)
        rewardNotView = true;
    else
        rewardNotView = anyDrop;
}

// Pays one unlocked item and moves all that depends on it within one transaction. The state test
// at the top turns away a second claim of the same item.
bool OnlineTimeRewardManager::TryClaimReard(OnlineTimeRewardItemModel &itemModel, const engine::Transform *transform) {
    if (!model || itemModel.State != OnlineTimeRewardState::Unlocked)
        return false;
    RH::RecordTransaction transaction(RH::ETransactionName::OnlineRewardClaimReward);
    const auto &reward = itemModel.RewardInfo;
    const GameItem *item = reward ? reward->GameItemReward.get() : nullptr;
    if (const auto *exp = dynamic_cast<const cfg::Hearthold::GameItemTenantExp *>(item)) {
        // Asked before anything is granted: with no tenant to take the experience the item stays
        // Unlocked and can be claimed later. Minutes are turned into seconds, so 30 asks for 1800.
        if (!n().HasTenantExpPreview(exp->RewardMinutes * 60)) {
            n().ShowNoTenantTips();
            transaction.Dispose();
            return false;
        }
    }
    const bool isDynamicCash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item) != nullptr;
    // Currency and dynamic cash are shown by the flying icons of the callbacks below, so the
    // dialog is kept for other rewards.
    const bool openDialog = !isDynamicCash && !(reward && reward->GameCurrencyReward);
    n().ApplyReward(
        reward, openDialog,
        [this, transform](const GameCurrencyNum &c) {
            if (CurrencyFlies(c.Type))
                n().FlyCurrency(c, transform);
        },
        [this, transform](const GameItem &granted) {
            if (dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(&granted))
                n().FlyCurrency(GameCurrencyNum(GameCurrencyType::Cash, 0), transform);
            else if (dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&granted))
                n().OnLuckyDropGet(kClaimSource, granted);
        },
        kClaimSource);
    itemModel.State = OnlineTimeRewardState::Claimed;
    NoteItemStates();
    model->PetSaveDiamond += itemModel.AddPetDiamomd;
    // Has to follow the change to Claimed, as it counts claimed items to open drops and the bank.
    RefreshClaimedRewardCount();
    transaction.Dispose();
    return true;
}

// Only asks and changes nothing. ClaimedRewardDropCount doubles as the index of the next drop:
// with 2 taken it looks at DropItems[2], the third. Once all are taken it returns false without a
// log line.
bool OnlineTimeRewardManager::TryClaimLuckyDropReward() const {
    if (!model)
        return false;
    const auto at = static_cast<std::size_t>(model->ClaimedRewardDropCount);
    if (model->ClaimedRewardDropCount < 0 || at >= model->DropItems.size())
        return false;
    const auto state = model->DropItems[at].State;
    if (state == OnlineTimeRewardLuckyDropItemState::Unlocked)
        return true;
    engine::logInfo(std::string("当前宝箱不能领取") + StateName(state));
    return false;
}

void OnlineTimeRewardManager::GiveLuckyDropReward() {
    if (!TryClaimLuckyDropReward())
        return; // an ad reward arriving twice opens no second drop
    RH::RecordTransaction transaction(RH::ETransactionName::OnlineRewardClaimReward);
    auto &drop = model->DropItems[static_cast<std::size_t>(model->ClaimedRewardDropCount)];
    // No currency callback is given, so currency in a drop is shown by the dialog and does not
    // fly.
    n().ApplyReward(drop.RewardInfo, true, {},
                    [this](const GameItem &granted) {
                        if (dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(&granted))
                            n().OnLuckyDropGet(kAdSource, granted);
                    },
                    kAdSource);
    drop.State = OnlineTimeRewardLuckyDropItemState::Claimed;
    // Moves on to the next drop; the check at the top then answers for that one.
    model->ClaimedRewardDropCount += 1;
    transaction.Dispose();
    rewardNotView = false;
}

void OnlineTimeRewardManager::PurchasePetBank() {
    if (!model || model->IsPurchasePet)
        return;
    {
        // Kept in the save, so a purchase finished after a restart still pays what the player bought.
        RH::RecordTransaction transaction(RH::ETransactionName::OnlineRewardClaimReward);
        model->PendingPetBankDiamond = model->PetSaveDiamond;
        transaction.Dispose();
    }
    // The callback only lowers the reminder. The diamonds are paid by GiveOnlineTimePetBank when
    // the goods are delivered.
    n().StartPurchaseGoodsItem(PetBank_IAPID, [this] { rewardNotView = false; });
}

void OnlineTimeRewardManager::GiveOnlineTimePetBank() {
    if (!_loaded) {
        _deliveredBeforeLoad = true; // the amount is in the save: paid once it is loaded
        return;
    }
    PayPetBank();
}

void OnlineTimeRewardManager::PayPetBank() {
    OnlineTimeRewardModel &m = Active();
    // The amount fixed at purchase goes first: if 120 was pending and the day passed before
    // delivery, the bank is 0 but 120 is still paid. Without a pending amount the bank's current
    // content is used.
    const std::int32_t amount = m.PendingPetBankDiamond > 0 ? m.PendingPetBankDiamond : m.PetSaveDiamond;
    // Paid inside the grant's own transaction; the dialog only shows it.
    if (amount > 0)
        n().AddDiamond(amount);
    m.PendingPetBankDiamond = 0;
    m.IsPurchasePet = true;
    rewardNotView = false;
    n().ShowDiamondRewards(amount);
}

void OnlineTimeRewardManager::ResetOnDayPass() {
    if (!model)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::OnlineRewardTime);
    model->AccumulatedOnlineTime = 0;
    model->PetSaveDiamond = 0;
    model->ClaimedRewardCount = 0;
    model->ClaimedRewardDropCount = 0;
    model->IsPurchasePet = false; // a pending bank amount stays: its order may still be delivered
    // Time 0 locks every item with a time above zero, claimed ones too. The recount must come
    // after it, or yesterday's claimed items would be counted again and keep their drops open.
    UpdateModel();
    RefreshClaimedRewardCount();
    transaction.Dispose();
}

void OnlineTimeRewardManager::AddOnlineSeconds(std::int32_t seconds) {
    if (!model)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::OnlineRewardTime);
    // Item states do not change here; the next second counted by Tick runs UpdateModel and opens
    // what the added time has reached.
    model->AccumulatedOnlineTime += seconds;
    transaction.Dispose();
}

float OnlineTimeRewardManager::GetProgress(const OnlineTimeRewardItemModel &itemModel) const {
    if (!model || itemModel.Id >= static_cast<std::int32_t>(model->Items.size()) || itemModel.Id < 1)
        return 0;
    // Ids start at 1, so Items[Id] is the next row; the last row has none and returned 0 above.
    // With rows at 5 and 10 minutes, 450 s gives 150 / 300 = 0.5.
    const auto &next = model->Items[static_cast<std::size_t>(itemModel.Id)];
    const std::int32_t t = model->AccumulatedOnlineTime;
    if (t >= next.OnlineTime * 60)
        return 1;
    if (t > itemModel.OnlineTime * 60)
        return static_cast<float>(t - itemModel.OnlineTime * 60) /
               static_cast<float>((next.OnlineTime - itemModel.OnlineTime) * 60);
    return 0;
}

// Index of the first row still ahead in time, or -1 when all are reached or there is no model.
int OnlineTimeRewardManager::NextItemSecondIndex() const {
    if (!model)
        return -1;
    for (std::size_t i = 0; i < model->Items.size(); ++i)
        if (model->AccumulatedOnlineTime < model->Items[i].OnlineTime * 60)
            return static_cast<int>(i);
    return -1;
}

int OnlineTimeRewardManager::NextItemSecond() const {
    const int i = NextItemSecondIndex();
    // The negative index also covers a null model, so the model is read only when it exists. At
    // 250 s with a 5-minute row next, 50 is returned.
    return i < 0 ? 0 : model->Items[static_cast<std::size_t>(i)].OnlineTime * 60 - model->AccumulatedOnlineTime;
}

// With totals 10, 30 and 60, a bank of 15 gives 0, 30 gives 1 and 60 gives 2. An empty list gives
// -1, which callers must check before indexing.
int OnlineTimeRewardManager::CalPetProgressIndex() const {
    const std::int32_t bank = Active().PetSaveDiamond;
    for (std::size_t i = 1; i < petDiamondList.size(); ++i)
        if (bank < petDiamondList[i])
            return static_cast<int>(i) - 1;
    return static_cast<int>(petDiamondList.size()) - 1;
}

float OnlineTimeRewardManager::CalPetProgress() const {
    const std::int32_t bank = Active().PetSaveDiamond;
    for (std::size_t i = 1; i < petDiamondList.size(); ++i)
        if (bank < petDiamondList[i])
            return static_cast<float>(bank - petDiamondList[i - 1]) /
                   static_cast<float>(petDiamondList[i] - petDiamondList[i - 1]);
    return 0;
}

std::string OnlineTimeRewardManager::StatusLine() const {
    const OnlineTimeRewardModel &m = Active();
    const auto claimable = std::count_if(m.Items.begin(), m.Items.end(),
                                         [](const auto &i) { return i.State == OnlineTimeRewardState::Unlocked; });
    // Bought is tested first, since a bought bank usually still meets the unlock count.
    std::string bankState = m.IsPurchasePet ? "bought" : isPetBankUnlocked() ? "buyable" : "locked";
    return "online time: " + std::to_string(m.AccumulatedOnlineTime) + " s, claimable " + std::to_string(claimable) +
           ", claimed " + std::to_string(m.ClaimedRewardCount) + "/" + std::to_string(m.Items.size()) + ", bank " +
           std::to_string(m.PetSaveDiamond) + " diamonds (" + bankState + "), drops " +
           std::to_string(m.ClaimedRewardDropCount) + "/" + std::to_string(m.DropItems.size());
}

void OnlineTimeRewardManager::Load(const RH::GameRecord &record) {
    const auto &saved = record.OnlineTimeRewardSystemRecord;
    OnlineTimeRewardModel r;
    r.AccumulatedOnlineTime = saved.AccumulatedOnlineTime;
    r.PetSaveDiamond = saved.PetSaveDiamond;
    r.IsPurchasePet = saved.IsPurchasePet;
    r.ClaimedRewardDropCount = saved.ClaimedRewardDropCount;
    r.ClaimedRewardCount = saved.ClaimedRewardCount;
    r.PendingPetBankDiamond = saved.PendingPetBankDiamond;
    // A save without the list leaves Items empty, and Init then starts every row Locked. Only Id
    // and state are taken; the zeros and the null reward are filled from the tables by Init.
    if (saved.OnlineTimeRewardItemRecordList)
        for (const auto &item : *saved.OnlineTimeRewardItemRecordList)
            r.Items.push_back({item.Id, 0, 0, 0, static_cast<OnlineTimeRewardState>(item.State), nullptr});
    if (saved.OnlineTimeLuckyDropItemRecordList)
        for (const auto &drop : *saved.OnlineTimeLuckyDropItemRecordList)
            r.DropItems.push_back({drop.Id, 0, nullptr, static_cast<OnlineTimeRewardLuckyDropItemState>(drop.State)});
    // The record and _loaded are set before the held-back delivery is paid, because the payment
    // needs the saved amount.
    model_Record = std::move(r);
    _loaded = true;
    if (_deliveredBeforeLoad) {
        _deliveredBeforeLoad = false;
        PayPetBank();
    }
}

void OnlineTimeRewardManager::Save(RH::GameRecord &record) {
    const OnlineTimeRewardModel &m = Active();
    auto &out = record.OnlineTimeRewardSystemRecord;
    out.Version = RH::OnlineTimeRewardRecordVersion::NoVersion;
    out.AccumulatedOnlineTime = m.AccumulatedOnlineTime;
    out.PetSaveDiamond = m.PetSaveDiamond;
    out.IsPurchasePet = m.IsPurchasePet;
    out.ClaimedRewardDropCount = m.ClaimedRewardDropCount;
    out.ClaimedRewardCount = m.ClaimedRewardCount;
    out.PendingPetBankDiamond = m.PendingPetBankDiamond;
    // A fresh list replaces the old one, so nothing is appended twice. The items are written in
    // table order, which Init needs to find them by position.
    auto &items = out.OnlineTimeRewardItemRecordList.emplace();
    for (const auto &item : m.Items)
        items.push_back({item.Id, static_cast<RH::OnlineTimeRewardState>(item.State)});
    auto &drops = out.OnlineTimeLuckyDropItemRecordList.emplace();
    for (const auto &drop : m.DropItems)
        drops.push_back({drop.Id, static_cast<RH::OnlineTimeRewardLuckyDropItemState>(drop.State)});
}

} // namespace AppLogic
