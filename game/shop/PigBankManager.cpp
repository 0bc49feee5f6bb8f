/*
 * Runs the pig bank's rules and state from unlock to purchase. Load restores the saved fields,
 * then InitPigBankSystem either resumes an unlocked bank, unlocks it at once or waits for player
 * level events. CurrentPigBankInfo is a cached table row that follows CurrentPigBankLevel, so a
 * level change has to be followed by BuildUpPigBankModels, which also refreshes the red dot.
 * Upgrades fill the bank through addClamped, and OnIapBuySuccess empties it and moves it up a
 * level. Changes to saved fields during play are made inside a RecordTransaction.
 */
#include "game/shop/PigBankManager.h"
#include "game/framework/events/EventBus.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbPigBank.h"
#include "cfg/TbPigBankProcessReward.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/PigBankInfo.h"
#include "cfg/rows/PigBankProcessReward.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardUtility.h"
#include "game/config/TableManager.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/record/GameRecord.h"
#include "game/ui/framework/RedDotSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::PigBankRecordVersion;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Set by the constructor and not owned here; Instance returns null before a manager exists and
// after it is destroyed.
PigBankManager *g_pigBank = nullptr;

const auto &bankRows() { return cfg::TableManager::Tables().TbPigBank(); }
const auto &rewardRows() { return cfg::TableManager::Tables().TbPigBankProcessReward().DataList(); }
} // namespace

PigBankManager::PigBankManager() { g_pigBank = this; }
PigBankManager::~PigBankManager() {
    _globalPlayerLevelChangeEventToken.Dispose();
    // Clears the pointer only if it is still this object, so destroying an older manager leaves a
    // newer one registered.
    if (g_pigBank == this) g_pigBank = nullptr;
}
PigBankManager *PigBankManager::Instance() { return g_pigBank; }

int PigBankManager::unlockLevel() const {
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().PigBankUnlockLevel;
}

bool PigBankManager::IsMeetUnlockCondition() const {
    auto *account = AccountManager::Instance();
    return account && account->GlobalPlayerLevel >= unlockLevel();
}

// Must run after Load, because it decides on the restored _hasPigBankSystemUnlock. Run earlier, a
// saved bank would look locked, and a player of sufficient level would have it restarted at level
// 1 with no diamonds.
void PigBankManager::InitPigBankSystem() {
    DrawDebugPage();
    IsPigBankSystemOpen = _hasPigBankSystemUnlock;
    if (_hasPigBankSystemUnlock) {
        BuildUpPigBankModels();
        return;
    }
    if (IsMeetUnlockCondition()) {
        UnlockPigBankSystem();
        return;
    }
    // Drops the subscription of an earlier call, so repeated initialisation leaves one handler.
    _globalPlayerLevelChangeEventToken.Dispose();
    _globalPlayerLevelChangeEventToken =
        EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>([this](GlobalPlayerLevelChangeEvent &) {
            // A level event that is still below the unlock level leaves the subscription in place
            // for the next one.
            if (_hasPigBankSystemUnlock || !IsMeetUnlockCondition()) return;
            UnlockPigBankSystem();
            _globalPlayerLevelChangeEventToken.Dispose();
        });
}

// The event goes out after StartPigBankSystem, so its listeners already find level 1 and its table
// row.
void PigBankManager::UnlockPigBankSystem() {
    IsPigBankSystemOpen = true;
    _hasPigBankSystemUnlock = true;
    StartPigBankSystem();
    EventBus::Global().Publish(PigBankSystemUnlockEventData{});
    _waitPopPage = true;
}

void PigBankManager::StartPigBankSystem() {
    {
        RecordTransaction transaction(ETransactionName::StartPigBankSystem);
        // Level 0 means a bank that has not started and has no table row; the first real level is
        // 1.
        CurrentPigBankLevel = 1;
        CurrentPigBankGemNum = 0;
        PigBankExtraRewardIds.clear();
    }
    BuildUpPigBankModels();
}

void PigBankManager::BuildUpPigBankModels() {
    // Gives null when the level has no row. The methods that use the row test for that, so such a
    // bank takes no diamonds and cannot be bought.
    CurrentPigBankInfo = bankRows().GetOrDefault(CurrentPigBankLevel);
    // The levels are the keys 1 to N: a level without its row is a table fault.
    if (!CurrentPigBankInfo)
        engine::logError("PigBankManager: TbPigBank has no row for level " + std::to_string(CurrentPigBankLevel));
    UpDateRedPoint();
}

bool PigBankManager::claimable(const PigBankProcessReward &row) const {
    return !IsRewardTake(row.Id) && IsConditionEnough(row);
}

// Gives 1 or 0, not a count of rewards. _hasShownLoginRedDot is not part of Save, so with each new
// manager the dot is lit until ClearLoginRedDot runs, even with nothing to claim.
int PigBankManager::CheckPigBankRedPoint() const {
    if (!_hasShownLoginRedDot) return 1;
    for (const auto &row : rewardRows())
        if (row && claimable(*row)) return 1;
    return 0;
}

void PigBankManager::UpDateRedPoint() {
    if (auto *dots = Hearthold::RedDotSystem::Instance()) dots->Set(kRedDotPath, CheckPigBankRedPoint());
}

void PigBankManager::ClearLoginRedDot() {
    if (_hasShownLoginRedDot) return;
    _hasShownLoginRedDot = true;
    UpDateRedPoint();
}

void PigBankManager::TryTriggerEventPigBank() {
    // The flag stays up here; SetPopUnlockIconPageState is what lowers it.
    if (!_waitPopPage) return;
    if (auto *queue = TriggeredEventManager::Instance()) queue->AddTriggeredEvent(TriggeredEventPigBank::New());
}

void PigBankManager::OnDevZoneSelect() {
    if (IsPigBankSystemOpen) devzoneUpgradeCount = 0;
}

// Keeps the bank within 0 and the level's StoreMax: with 95 banked and a cap of 100, adding 10
// gives 105 and stores 100. A negative amount stops at 0.
void PigBankManager::addClamped(int amount) {
    if (!CurrentPigBankInfo) return;
    const int cap = CurrentPigBankInfo->StoreMax;
    // std::clamp requires its lower bound not to exceed the upper one, so a negative cap has to be
    // turned away first.
    if (cap < 0) {
        engine::logError("PigBankManager: StoreMax " + std::to_string(cap) + " of level " +
                         std::to_string(CurrentPigBankLevel) + " is below 0");
        return;
    }
    RecordTransaction transaction(ETransactionName::PigBankGemAddEvent);
    // Summed in 64 bits, since two large ints could overflow before the clamp.
    const long long sum = static_cast<long long>(CurrentPigBankGemNum) + amount;
    CurrentPigBankGemNum = static_cast<int>(std::clamp<long long>(sum, 0, cap));
}

void PigBankManager::OnDevZoneLevelUpSuccess() {
    if (!IsPigBankSystemOpen) return;
    ++devzoneUpgradeCount;
    if (CurrentPigBankInfo) addClamped(CurrentPigBankInfo->GenStoreNum);
}

void PigBankManager::AddGems(int amount) { addClamped(amount); }

void PigBankManager::OnDevZoneUnSelect() {
    // The count grows with each upgrade and goes back to 0 on the next select, so a visit without
    // an upgrade plays no effect.
    if (devzoneUpgradeCount < 1) return;
    if (IsPigBankSystemOpen && presentation_.PlayPigBankFlyEffect) presentation_.PlayPigBankFlyEffect();
    if (presentation_.PlayTowerEventFlyEffect) presentation_.PlayTowerEventFlyEffect();
}

bool PigBankManager::IsMaxLevel() const {
    // Levels run from 1 to the number of rows, so with 5 rows level 5 is the last.
    return CurrentPigBankLevel >= static_cast<int>(bankRows().DataList().size());
}

const PigBankInfo *PigBankManager::GetNextPigBankInfo() const {
    const auto &rows = bankRows().DataList();
    // On the last level the answer is that level's own row, as a further purchase stays there;
    // null only for an empty table.
    if (IsMaxLevel()) return rows.empty() ? nullptr : rows.back().get();
    return bankRows().GetOrDefault(CurrentPigBankLevel + 1);
}

bool PigBankManager::CheckIsCanBuy() const {
    // The minimum itself is enough: with StoreMin 60, 59 diamonds give false and 60 give true.
    return CurrentPigBankInfo && CurrentPigBankGemNum >= CurrentPigBankInfo->StoreMin;
}

bool PigBankManager::IsPigBankGoods(int goodsId) {
    for (const auto &row : bankRows().DataList())
        if (row && row->ShopId == goodsId) return true;
    return false;
}

int PigBankManager::OnIapBuySuccess() {
    int granted = 0;
    {
        RecordTransaction transaction(ETransactionName::PigBankOnIapBuySuccess);
        // An empty bank grants nothing and keeps its level, and the page gets nothing to fly.
        if (CurrentPigBankGemNum <= 0) {
            engine::logWarning("PigBank purchase with zero gems");
            return 0;
        }
        // Copied before the bank is zeroed, because the log, the fly and the result need the
        // amount. A level 1 bank with 60 diamonds grants 60 and becomes level 2 with 0.
        granted = CurrentPigBankGemNum;
        if (auto *account = AccountManager::Instance())
            account->AddCurrency(GameCurrencyType::Diamond, static_cast<std::int64_t>(granted), true, false);
        CurrentPigBankGemNum = 0;
        const int before = CurrentPigBankLevel;
        if (!IsMaxLevel()) ++CurrentPigBankLevel;
        engine::logInfo("PigBank purchased: Level " + std::to_string(before) + " -> " +
                        std::to_string(CurrentPigBankLevel) + ", Rewarded " + std::to_string(granted) + " diamonds");
    }
    // The cached row still belongs to the old level until this call.
    BuildUpPigBankModels();
    // Added up rather than overwritten: purchases of 60 and 80 before the page collects them fly
    // as 140.
    grantedForFly_ += granted;
    return granted;
}

// Reads and zeroes in one step, so the same diamonds are not flown twice.
int PigBankManager::TakeGrantedForFly() { return std::exchange(grantedForFly_, 0); }

bool PigBankManager::IsConditionEnough(const PigBankProcessReward &row) const {
    return CurrentPigBankLevel >= row.Level;
}

// Compares counts, so rewards whose level is not yet reached also count as not taken.
bool PigBankManager::IsHaveRewardNotTake() const { return PigBankExtraRewardIds.size() < rewardRows().size(); }

void PigBankManager::PigBankTakeProcessReward(const PigBankProcessReward &row) {
    // Tested again here, so a second click on the same row grants nothing.
    if (claimable(row)) {
        {
            RecordTransaction transaction(ETransactionName::PigBankTakeProcessReward);
            // The id is recorded in the same transaction as the reward, and before the event, so
            // listeners already see the row as taken.
            PigBankExtraRewardIds.insert(row.Id);
            if (row.Reward) RewardUtility::ApplyReward(row.Reward, true);
        }
        EventBus::Global().Publish(PigBankProcessRewardTakeEvent{});
    }
    UpDateRedPoint();
}

void PigBankManager::ShowPigBankHelpPage() {
    RecordTransaction transaction(ETransactionName::ShowPigBankHelpPage);
    IsBigBankHelpPageShowAlready = true;
}

std::string PigBankManager::StatusLine() const {
    if (!IsPigBankSystemOpen) return "pig bank: locked until level " + std::to_string(unlockLevel());
    const int cap = CurrentPigBankInfo ? CurrentPigBankInfo->StoreMax : 0;
    return "pig bank: level " + std::to_string(CurrentPigBankLevel) + ", " + std::to_string(CurrentPigBankGemNum) +
           "/" + std::to_string(cap) + ", can buy " + (CheckIsCanBuy() ? "yes" : "no");
}

std::string PigBankManager::PrintUiLine() const {
    return std::string("pig bank: ") + (IsPigBankSystemOpen ? "open" : "locked") + ", level " +
           std::to_string(CurrentPigBankLevel) + ", diamonds " + std::to_string(CurrentPigBankGemNum);
}

void PigBankManager::Load(const GameRecord &record) {
    const auto &r = record.PigBankSystemRecord;
    // A record that Save has not stamped yet holds no bank, so the fields return to their locked
    // start values.
    if (r.PigBankRecordVersion == PigBankRecordVersion::NoVersion) {
        CurrentPigBankLevel = 0;
        CurrentPigBankGemNum = 0;
        PigBankExtraRewardIds.clear();
        IsBigBankHelpPageShowAlready = false;
        return;
    }
    CurrentPigBankLevel = r.CurrentPigBankLevel;
    CurrentPigBankGemNum = r.CurrentPigBankGemNum;
    _hasPigBankSystemUnlock = r.HasPigBankSystemUnlock;
    PigBankExtraRewardIds.clear();
    if (r.PigBankExtraRewardIds) PigBankExtraRewardIds.insert(r.PigBankExtraRewardIds->begin(), r.PigBankExtraRewardIds->end());
    IsBigBankHelpPageShowAlready = r.IsExpCardHelpPageShowAlready;
}

void PigBankManager::Save(GameRecord &record) {
    auto &r = record.PigBankSystemRecord;
    r.PigBankRecordVersion = PigBankRecordVersion::Init;
    r.CurrentPigBankLevel = CurrentPigBankLevel;
    r.CurrentPigBankGemNum = CurrentPigBankGemNum;
    r.HasPigBankSystemUnlock = _hasPigBankSystemUnlock;
    r.PigBankExtraRewardIds = std::vector<int>(PigBankExtraRewardIds.begin(), PigBankExtraRewardIds.end());
    // The help page flag is kept under this record field; Load reads it back from the same one.
    r.IsExpCardHelpPageShowAlready = IsBigBankHelpPageShowAlready;
}

} // namespace AppLogic
