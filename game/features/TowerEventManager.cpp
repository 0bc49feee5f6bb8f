/*
 * Runs one tower at a time from saved counters and config rows. Reaching the configured player
 * level unlocks the event and starts a tower; units earned elsewhere are then spent in BuildFloor,
 * and ClaimFloorReward pays the built floors in order. Saved fields are changed inside a
 * RecordTransaction, and most events go out after it has closed. The row pointers are derived from
 * CurrentTowerId and CurrentFloorId, so UpdateTowerInfo has to run after the tower id changes and
 * UpdateFloorInfo after the floor does. A separate clock check marks the activity finished when
 * the tower's hours are used up.
 */
#include "game/features/TowerEventManager.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbTowerFloorInfo.h"
#include "cfg/TbTowerInfo.h"
#include "cfg/rows/FloorInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/TowerFloorsInfo.h"
#include "cfg/rows/TowerInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/platform/AdEvents.h"
#include "game/record/GameRecord.h"

#include <cmath>
#include <cstdio>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
TowerEventManager *s_instance = nullptr;
const cfg::Hearthold::GlobalSystemConfig &towerSettings() { return cfg::TableManager::Tables().TbGlobalSystemConfig().Data(); }
// Without an account manager the level reads as 0, and the balance below does too, so callers need
// no null check of their own.
int towerPlayerLevel() {
    auto *a = AccountManager::Instance();
    return a ? a->GlobalPlayerLevel : 0;
}
std::int64_t towerBalance() {
    auto *a = AccountManager::Instance();
    return a ? a->GetCurrencyLong(GameCurrencyType::TowerEvent) : 0;
}
// Zero or negative amounts are dropped, so a config value of 0 turns a source of units off.
void towerEarn(int units) {
    if (units > 0)
        GameCurrencyUtility::Add(GameCurrencyNum(GameCurrencyType::TowerEvent, units), std::nullopt, RoundNumbersType::Round, true, false);
}
} // namespace

TowerEventManager::TowerEventManager() { s_instance = this; }
TowerEventManager::~TowerEventManager() {
    // Clears the pointer only if it is still this object's, so destroying an older manager leaves
    // a newer one registered.
    if (s_instance == this)
        s_instance = nullptr;
}
TowerEventManager *TowerEventManager::Instance() { return s_instance; }

void TowerEventManager::Init() {
    auto &bus = EventBus::Global();
    // Subscribed before the direct CheckCanUnlock call below: if the level is already high enough,
    // that call releases this token, which it could not do if the subscription came later.
    _unlockToken = bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) { CheckCanUnlock(); });
    // Watched ads earn units only once the event is unlocked; earlier ones count for nothing.
    _tokens.emplace_back(bus.Subscribe<AdWatchedEvent>([this](const AdWatchedEvent &) {
        if (UnLock)
            ApplyAdReward();
    }));
    RegisterDebugPage();
    CheckCanUnlock();
    // CheckCanUnlock returns early for a save that is already unlocked, so the row pointers still
    // have to be looked up here from the loaded ids.
    UpdateTowerInfo();
}

// Does its work once per save: UnLock is recorded first and makes every later call return at once.
void TowerEventManager::CheckCanUnlock() {
    if (UnLock || towerPlayerLevel() < towerSettings().TowerEventUnlockLevel)
        return;
    {
        RecordTransaction transaction(ETransactionName::TowerEventUnlock);
        UnLock = true;
    }
    StartNewTowerEvent(0);
    // The level no longer matters after the unlock, so the subscription is dropped.
    _unlockToken = {};
    // Save does not write this flag; it lasts for this run, until SetUnlockPageState clears it.
    _waitPopPage = true;
    engine::logInfo("盖楼活动解锁");
}

// Tower ids are expected to be consecutive from 1. With floor rows 1 to 3, 0 gives 1, 2 gives 3,
// and 3 wraps round to 1.
int TowerEventManager::GetNextTowerId(int current) const {
    return cfg::TableManager::Tables().TbTowerFloorInfo().GetOrDefault(current + 1) ? current + 1 : 1;
}

// Passing 0 means the tower after the current one; any other id is taken as given, without
// checking that it has rows.
void TowerEventManager::StartNewTowerEvent(int newTowerId) {
    if (newTowerId == 0)
        newTowerId = GetNextTowerId(CurrentTowerId);
    // The clock starts at the day's beginning, not at the moment of the call: a 72-hour tower
    // started at 15:00 UTC has 57 hours left.
    const double midnight = AppTimeUtil::GetTodayStartTimeStampUtc();
    {
        RecordTransaction transaction(ETransactionName::TowerEventStartNewTower);
        CurrentTowerId = newTowerId;
        NextWaitClaimFloorId = 1;
        CurrentTowerStartTime = midnight;
        CurrentFloorId = 0;
        CurrentFloorUnlockCosted = 0;
        CurrentTowerCompleted = false;
    }
    // Refreshed before the event is published, so handlers that read the row pointers find the new
    // tower's.
    UpdateTowerInfo();
    engine::logInfo("开启 " + std::to_string(CurrentTowerId) + " 盖楼活动");
    EventBus::Global().Publish(TowerStartEvent{});
}

void TowerEventManager::UpdateTowerInfo() {
    const auto &tables = cfg::TableManager::Tables();
    // Either pointer can be null for an id without a row, which is why the other methods test
    // them. The floors row must be set before UpdateFloorInfo, which indexes into it.
    CurrentTowerInfo = tables.TbTowerInfo().GetOrDefault(CurrentTowerId);
    CurrentTowerFloorsInfo = tables.TbTowerFloorInfo().GetOrDefault(CurrentTowerId);
    UpdateFloorInfo();
}

void TowerEventManager::UpdateFloorInfo() {
    // CurrentFloorId equals FloorCount() once the whole tower is built; the range check then keeps
    // the index inside FloorData and leaves the target as it was.
    if (CurrentTowerFloorsInfo && CurrentFloorId >= 0 && CurrentFloorId < FloorCount())
        TargetFloorInfo = CurrentTowerFloorsInfo->FloorData[CurrentFloorId].get();
}

int TowerEventManager::FloorCount() const { return CurrentTowerFloorsInfo ? static_cast<int>(CurrentTowerFloorsInfo->FloorData.size()) : 0; }

// Goes negative after the end. A 72-hour tower lasts 259200 s, so one hour after its starting
// midnight 255600 s are left. Without a tower row the duration counts as 0.
double TowerEventManager::SecondsLeft() const {
    const float duration = CurrentTowerInfo ? CurrentTowerInfo->EventDuration * 3600.f : 0.f;
    return static_cast<double>(duration) - (AppTimeUtil::GetNow() - CurrentTowerStartTime);
}

void TowerEventManager::RunTimeCheck() {
    // Starts the next second from zero, dropping any time beyond the interval.
    _updateTimer = 0;
    CurrentTowerLastTime = SecondsLeft();
    // The end is recorded once; a finished tower's later ticks only count down.
    if (CurrentTowerLastTime <= 0 && !IsActivityFinished) {
        {
            RecordTransaction transaction(ETransactionName::TowerEventActivityFinished);
            // Set before the event is published, so a handler already sees the activity as
            // finished.
            IsActivityFinished = true;
        }
        EventBus::Global().Publish(TowerFinishEvent{});
    }
}

bool TowerEventManager::BuildFloor() {
    if (!TargetFloorInfo || towerBalance() < 1)
        return false;
    bool completed = false;
    {
        RecordTransaction transaction(ETransactionName::TowerEventBuildFloor);
        GameCurrencyUtility::Cost(GameCurrencyNum(GameCurrencyType::TowerEvent, 1));
        CurrentFloorUnlockCosted += 1;
        // With UnlockItemNum at 10, the first nine units only raise the step count; the tenth
        // resets it to 0 and moves on to the next floor.
        if (CurrentFloorUnlockCosted >= TargetFloorInfo->UnlockItemNum) {
            CurrentFloorUnlockCosted = 0;
            completed = true;
            if (CurrentFloorId < FloorCount()) {
                CurrentFloorId += 1;
                // After the increment CurrentFloorId is the zero-based index of the next floor. In
                // a five-floor tower, going from 4 to 5 leaves no such floor, so the all-built
                // event is published instead, while the transaction is still open.
                if (CurrentFloorId < FloorCount()) {
                    UpdateFloorInfo();
                } else {
                    engine::logInfo("已建造 " + std::to_string(CurrentTowerId) + " 盖楼活动");
                    EventBus::Global().Publish(TowerAllFloorBuiltEvent{});
                }
            }
        }
    }
    return completed;
}

bool TowerEventManager::ClaimFloorReward(int floorId, bool ignoreCashLimit) {
    const cfg::Hearthold::FloorInfo *floor = GetFloorInfo(floorId);
    // Floor ids here count from 1 while CurrentFloorId counts built floors, so floor 3 can be
    // claimed once CurrentFloorId is at least 3 and floors 1 and 2 have been claimed.
    if (!floor || floorId != NextWaitClaimFloorId || CurrentFloorId < floorId)
        return false;
    {
        RecordTransaction transaction(ETransactionName::TowerEventCalimReward);
        const int f = NextWaitClaimFloorId;
        // Moves on before the reward is applied, so a second claim of the same floor is refused.
        // After the last floor of five it becomes 6, for which GetFloorInfo returns null.
        NextWaitClaimFloorId = f + 1;
        if (f >= FloorCount()) {
            CurrentTowerCompleted = true;
            engine::logInfo("已完成 " + std::to_string(CurrentTowerId) + " 盖楼活动");
        }
        RewardUtility::ApplyReward(RewardUtility::Rewards(floor->Reward.begin(), floor->Reward.end()), true, {}, {}, {}, std::nullopt, true,
                                   {}, ignoreCashLimit);
    }
    EventBus::Global().Publish(TowerRewardClaimEvent{});
    return true;
}

const cfg::Hearthold::FloorInfo *TowerEventManager::GetFloorInfo(int floorId) const {
    if (!CurrentTowerFloorsInfo || floorId < 1 || floorId > FloorCount())
        return nullptr;
    return CurrentTowerFloorsInfo->FloorData[floorId - 1].get();
}

void TowerEventManager::ApplySimUpgradeReward(int currentLevel) {
    const auto &table = towerSettings().TowerEventSimUpgradeReward;
    if (table.empty())
        return;
    // The smallest key at or above the level; above every key, the last key's units.
    auto chosen = table.begin();
    // Relies on the keys being in ascending order. With keys 5, 10 and 20, level 7 selects 10,
    // level 10 also selects 10, and level 25 falls back to 20.
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->first < currentLevel) {
            auto next = std::next(it);
            chosen = next == table.end() ? it : next;
        }
    towerEarn(chosen->second);
}

void TowerEventManager::ApplyAdReward() { towerEarn(towerSettings().TowerEventWatchAdReward); }

// May be called repeatedly: it queues the page only while the unlock page is still pending and no
// tower event is active or waiting.
void TowerEventManager::TryTriggerEventTowerEvent() {
    auto *queue = TriggeredEventManager::Instance();
    if (!_waitPopPage || !queue)
        return;
    // One at a time: not while one waits or shows.
    const auto isTower = [](const ITriggeredEvent *e) { return e && e->ID() == "TriggeredEventTowerEvent"; };
    if (isTower(queue->ActiveEvent()))
        return;
    for (const auto *e : queue->WaitingEvents())
        if (isTower(e))
            return;
    queue->AddTriggeredEvent(TriggeredEventTowerEvent::New());
}

// Runs the same tower again: unlike StartNewTowerEvent it keeps CurrentTowerId, and it also clears
// IsActivityFinished, so the time check can record an end again.
void TowerEventManager::RestartTowerEvent() {
    {
        RecordTransaction transaction(ETransactionName::TowerEventActivityFinished);
        CurrentFloorId = 0;
        CurrentFloorUnlockCosted = 0;
        NextWaitClaimFloorId = 1;
        IsActivityFinished = false;
        CurrentTowerCompleted = false;
        CurrentTowerStartTime = AppTimeUtil::GetTodayStartTimeStampUtc();
    }
    UpdateTowerInfo();
    engine::logInfo("[GM] 重新开启盖楼活动 " + std::to_string(CurrentTowerId));
    EventBus::Global().Publish(TowerStartEvent{});
}

std::string TowerEventManager::StatusLine() const {
    if (!UnLock)
        return "locked";
    // Tested before the finished flag, so a tower with every reward claimed reads as completed
    // even after its time has run out.
    if (CurrentTowerCompleted)
        return "completed";
    if (IsActivityFinished)
        return "finished";
    const int need = TargetFloorInfo ? TargetFloorInfo->UnlockItemNum : 0;
    char text[200];
    // Once every floor is built the steps print as 0/0, because the target still points at the
    // last floor. Time is rounded up and never shown below zero: 0.2 s prints as 1.
    std::snprintf(text, sizeof text, "tower %d, built %d of %d, steps %d/%d, next claim %d, balance %lld, %lld s left", CurrentTowerId,
                  CurrentFloorId, FloorCount(), CurrentFloorId < FloorCount() ? CurrentFloorUnlockCosted : 0,
                  CurrentFloorId < FloorCount() ? need : 0, NextWaitClaimFloorId, static_cast<long long>(towerBalance()),
                  static_cast<long long>(std::ceil(std::max(0.0, SecondsLeft()))));
    return text;
}

// Restores ids and counters only; the row pointers do not follow until UpdateTowerInfo runs.
void TowerEventManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    const auto &r = record.TowerEventSystemRecord;
    CurrentTowerId = r.CurrentTowerId;
    CurrentTowerStartTime = r.CurrentTowerStartTime;
    CurrentFloorId = r.CurrentFloorId;
    CurrentFloorUnlockCosted = r.CurrentFloorUnlockCosted;
    NextWaitClaimFloorId = r.NextWaitClaimFloorId;
    UnLock = r.UnLock;
    CurrentTowerCompleted = r.CurrentTowerCompleted;
    IsActivityFinished = r.IsActivityFinished;
    // Cleared first so that loading replaces the set instead of merging into it; a record without
    // the list leaves it empty.
    _playedUnlockAnimFloorIds.clear();
    if (r.PlayedUnlockAnimFloorIds)
        _playedUnlockAnimFloorIds.insert(r.PlayedUnlockAnimFloorIds->begin(), r.PlayedUnlockAnimFloorIds->end());
}

void TowerEventManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.TowerEventSystemRecord;
    r.CurrentTowerId = CurrentTowerId;
    r.CurrentTowerStartTime = CurrentTowerStartTime;
    r.CurrentFloorId = CurrentFloorId;
    r.CurrentFloorUnlockCosted = CurrentFloorUnlockCosted;
    r.NextWaitClaimFloorId = NextWaitClaimFloorId;
    r.UnLock = UnLock;
    r.CurrentTowerCompleted = CurrentTowerCompleted;
    r.IsActivityFinished = IsActivityFinished;
    // Written even when empty; coming from a set, the ids are sorted and free of duplicates.
    r.PlayedUnlockAnimFloorIds = std::vector<int>(_playedUnlockAnimFloorIds.begin(), _playedUnlockAnimFloorIds.end());
}

} // namespace AppLogic
