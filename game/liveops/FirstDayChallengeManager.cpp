/*
 * Runs a timed challenge whose goals unlock as ads are watched. Load restores the saved progress,
 * Init works out the current period from _startTime and builds its models, and the check behind
 * Tick moves on to later periods. A period's end and the next one's start are computed from
 * _startTime, the round and the settings, so they are not saved. WatchedAdCount and _claimedIdList
 * hold the real progress; the RewardState of a model is derived from them in UpdateStates.
 * Neighbours belong in place before Load and Init, which read the settings and the clock through
 * them.
 */
#include "game/liveops/FirstDayChallengeManager.h"

#include "cfg/Tables.h"
#include "cfg/TbFirstDayChallengeConfigData.h"
#include "cfg/TbFirstDayChallengeData.h"
#include "cfg/TbLoopChallengeData.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/FirstDayChallengeConfigData.h"
#include "cfg/rows/FirstDayChallengeData.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/LoopChallengeData.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/LiveOpsEvents.h"
#include "game/platform/AdEvents.h"
#include "game/liveops/CurrencyFlies.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::GameItem;

namespace {

// Null rows are skipped and the others keep their table order, which later becomes the display
// order. The reward objects themselves are shared with the tables, not copied.
std::vector<FirstDayChallengeSettings::Goal> GoalsFrom(const cfg::List<std::shared_ptr<cfg::Hearthold::FirstDayChallengeData>> &rows) {
    std::vector<FirstDayChallengeSettings::Goal> goals;
    for (const auto &row : rows)
        if (row)
            goals.push_back({row->Id, row->ReqAdCount, {row->Reward.begin(), row->Reward.end()}});
    return goals;
}

} // namespace

FirstDayChallengeSettings FirstDayChallengeSettings::FromConfig(const cfg::Tables &tables) {
    FirstDayChallengeSettings s;
    const auto &config = tables.TbFirstDayChallengeConfigData().Data();
    s.UnlockLevel = config.UnlockLevel;
    s.LimiteTime = config.LimiteTime;
    s.Countdown = config.Countdown;
    s.LoopCount = config.LoopCount;
    s.FirstGoals = GoalsFrom(tables.TbFirstDayChallengeData().DataList());
    // A loop row becomes one goal set, and its position decides which rounds use it (see GoalsOf).
    for (const auto &row : tables.TbLoopChallengeData().DataList())
        if (row)
            s.LoopGoals.push_back(GoalsFrom(row->ChallengeData));
    return s;
}

namespace {
FirstDayChallengeManager *g_challenge = nullptr;
}

FirstDayChallengeManager::FirstDayChallengeManager() { g_challenge = this; }
FirstDayChallengeManager::~FirstDayChallengeManager() {
    // If a newer manager has already taken the pointer, destroying the older one must leave it
    // alone.
    if (g_challenge == this)
        g_challenge = nullptr;
}
FirstDayChallengeManager *FirstDayChallengeManager::Instance() { return g_challenge; }

const FirstDayChallengeSettings &FirstDayChallengeNeighbours::Settings() const {
    // Static because a reference to it is returned. It has no goals and Loops() is 0.
    static const FirstDayChallengeSettings none;
    return none;
}

const std::vector<FirstDayChallengeSettings::Goal> &FirstDayChallengeManager::GoalsOf(std::int32_t round) const {
    const auto &s = n().Settings();
    if (round <= 0 || s.LoopGoals.empty())
        return s.FirstGoals;
    // Round 0 uses FirstGoals, so round 1 maps to set 0 and the sets then repeat: with 2 sets,
    // round 2 takes set 1 and round 3 takes (3 - 1) % 2 = set 0.
    return s.LoopGoals[static_cast<std::size_t>(round - 1) % s.LoopGoals.size()];
}

// Recomputes every state from the claimed ids and the ad count, so it must run after either
// changes. With 3 ads watched, unclaimed goals asking for 1, 3 and 5 ads become Unlock, Unlock and
// Lock.
void FirstDayChallengeManager::UpdateStates() {
    for (auto &[id, model] : ModelsDict) {
        if (CheckRewardIsClaimed(id))
            model.RewardState = ChallengeRewardState::Claimed;
        else
            model.RewardState =
                WatchedAdCount >= model.ReqAdCount ? ChallengeRewardState::Unlock : ChallengeRewardState::Lock;
    }
    // all_of is true for an empty set, so a period without goals counts as fully claimed and
    // IsOpen stays false.
    _allRewardIsClaimed = std::all_of(ModelsDict.begin(), ModelsDict.end(), [](const auto &m) {
        return m.second.RewardState == ChallengeRewardState::Claimed;
    });
}

// Adds only ids not yet present, so calling it again for the same round just refreshes the states.
// When the round changes, ResetRoundData has to come first, or the old goals would stay among the
// new ones.
void FirstDayChallengeManager::BuildNewModels(std::int32_t round) {
    for (const auto &goal : GoalsOf(round))
        if (!ModelsDict.count(goal.Id)) {
            ModelsDict[goal.Id] = {goal.Id, goal.ReqAdCount, ChallengeRewardState::Lock, goal.Reward};
            _modelOrder.push_back(goal.Id);
        }
    UpdateStates();
}

// Clears the saved ad count and claims as well as the models, so callers do this inside a record
// transaction.
void FirstDayChallengeManager::ResetRoundData() {
    _claimedIdList.clear();
    WatchedAdCount = 0;
    ModelsDict.clear();
    _modelOrder.clear();
}

// Example with LimiteTime 24 and Countdown 12: a cycle is 36 h, or 129600 s. Round 1 then ends at
// start + 86400 + 129600 = start + 216000, and round 2 begins at start + 259200. A next start of
// -1 means that no round follows.
void FirstDayChallengeManager::SetRound(std::int32_t round) {
    const auto &s = n().Settings();
    const double cycle = (s.LimiteTime + s.Countdown) * kHour;
    _endTime = _startTime + s.LimiteTime * kHour + round * cycle;
    _nextRoundStartTime = s.Loops() < round + 1 ? -1 : _startTime + (round + 1) * cycle;
    BuildNewModels(round);
}

void FirstDayChallengeManager::PublishStateChange() {
    FirstDayChallengeStateChangeEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
}

// Takes one of three ways: an unlocked challenge is brought up to the present round, a player
// below UnlockLevel waits for a level change, and a player already at that level unlocks at once.
void FirstDayChallengeManager::Init() {
    auto &bus = Nerith::Framework::EventBus::Global();
    _adToken = bus.Subscribe<AdWatchedSuccessEvent>([this](const AdWatchedSuccessEvent &) { OnAdWatched(); });
    const auto &s = n().Settings();
    if (IsUnlock) {
        _waitLoginView = true;
        const double cycle = (s.LimiteTime + s.Countdown) * kHour;
        const double elapsed = n().Now() - _startTime;
        // Whole cycles since the start give the round: 80 h into cycles of 36 h is 2.22, so round
        // 2. A cycle of zero length gives round 0 instead of a division by zero.
        std::int32_t round = cycle > 0 ? static_cast<std::int32_t>(std::floor(static_cast<float>(elapsed / cycle))) : 0;
        // A clock set back never returns to an earlier period: its claims and ads would be handed out again.
        round = std::max({round, _currRound, 0});
        if (round > s.Loops()) {
            // Every period ended while the game was closed: the challenge is over, no period comes next.
            _endTime = _startTime + s.LimiteTime * kHour + s.Loops() * cycle;
            _nextRoundStartTime = -1;
            BuildNewModels(0);
            // Set after BuildNewModels, because UpdateStates inside it recomputes this flag.
            _allRewardIsClaimed = true;
        } else {
            SetRound(round);
            if (round != _currRound) { // a period reached while the game was closed starts empty
                RH::RecordTransaction transaction(RH::ETransactionName::FirstDayChallengeUnlock);
                _currRound = round;
                // This also drops the models SetRound has just built, whose states came from the
                // old round's ads and claims. The BuildNewModels call below fills them in again
                // with empty progress.
                ResetRoundData();
                transaction.Dispose();
            }
            BuildNewModels(_currRound);
        }
        CheckNeedShowRedPoint();
        PublishStateChange();
    } else if (n().GlobalPlayerLevel() < s.UnlockLevel) {
        _globalPlayerLevelChangeToken =
            bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) {
                if (n().GlobalPlayerLevel() >= n().Settings().UnlockLevel) {
                    // The subscription ends before the unlock, so a further level change cannot
                    // unlock again and restart the schedule.
                    _globalPlayerLevelChangeToken.Dispose();
                    UnlockSystem();
                }
            });
    } else {
        UnlockSystem();
    }
    DrawDebugPage();
}

void FirstDayChallengeManager::UnlockSystem() {
    RH::RecordTransaction transaction(RH::ETransactionName::FirstDayChallengeUnlock);
    _waitLoginView = true;
    IsUnlock = true;
    _currRound = 0;
    _startTime = n().Now();
    // The reset comes before SetRound, which builds the models and derives their states from the
    // cleared ads and claims.
    ResetRoundData();
    SetRound(0);
    _waitPopIconPage = true;
    _waitPopPage = true;
    CheckNeedShowRedPoint();
    transaction.Dispose();
    // Published after the transaction is closed, so listeners find the new period fully set up.
    FirstDayChallengeUnlockEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
}

void FirstDayChallengeManager::OnAdWatched() {
    if (!IsUnlock)
        return;
    WatchedAdCount += 1; // saved with the ad reward's own transaction
    UpdateStates();
    CheckNeedShowRedPoint();
}

// Tick calls this once its timer reaches one second, and the timer starts again from zero here.
void FirstDayChallengeManager::RunTimeCheck() {
    _tickTimer = 0;
    if (!IsUnlock)
        return;
    // Repeats at each check for as long as the time is up, so listeners must bear getting the
    // event many times.
    if (GetTimeLeft() <= 0)
        PublishStateChange();
    if (_nextRoundStartTime > 0 && _nextRoundStartTime < n().Now()) {
        PublishStateChange();
        RH::RecordTransaction transaction(RH::ETransactionName::FirstDayChallengeNewRound);
        // Moves one round per check. If the clock jumped past several starts, SetRound leaves a
        // next start that is still in the past, and the following checks catch up.
        _currRound += 1;
        if (_currRound <= n().Settings().Loops()) {
            ResetRoundData();
            SetRound(_currRound);
        } else {
            _nextRoundStartTime = -1;
        }
        transaction.Dispose();
        CheckNeedShowRedPoint();
    }
}

void FirstDayChallengeManager::TryTriggerEventFirstDayChallenge() {
    // The flag is not cleared here but in SetUnlockPageState, so a pop-up that was not queued can
    // be tried again.
    if (_waitPopPage)
        n().QueuePagePopup();
}

void FirstDayChallengeManager::TryTriggerEventFirstDayChallengeIcon() {
    if (_waitPopIconPage)
        n().QueueIconPopup();
}

bool FirstDayChallengeManager::IsOpen() const { return IsUnlock && GetTimeLeft() > 0 && !_allRewardIsClaimed; }

// The pointers lead into ModelsDict and hold only until ResetRoundData clears it, so callers
// should not keep them across rounds. The at() lookup finds each id because the map and
// _modelOrder are filled and cleared together.
std::vector<const FirstDayChallengeModel *> FirstDayChallengeManager::GetAllModels() const {
    std::vector<const FirstDayChallengeModel *> out;
    for (std::int32_t id : _modelOrder)
        out.push_back(&ModelsDict.at(id));
    return out;
}

// In seconds; zero or negative once the period has ended.
double FirstDayChallengeManager::GetTimeLeft() const { return _endTime - n().Now(); }

// Seeing the page takes away the extra point that Init or UnlockSystem added to the red dot.
void FirstDayChallengeManager::ViewPage() {
    _waitLoginView = false;
    CheckNeedShowRedPoint();
}

bool FirstDayChallengeManager::CheckRewardIsClaimed(std::int32_t id) const {
    return std::find(_claimedIdList.begin(), _claimedIdList.end(), id) != _claimedIdList.end();
}

// Counts goals ready to claim, plus one while the page has not been viewed since login or unlock:
// 2 ready goals and an unseen page show 3. It also sends the number to the red dot, so it is
// called for that effect even where the result is ignored.
bool FirstDayChallengeManager::CheckNeedShowRedPoint() {
    const auto count = static_cast<std::int32_t>(std::count_if(ModelsDict.begin(), ModelsDict.end(), [](const auto &m) {
                           return m.second.RewardState == ChallengeRewardState::Unlock;
                       })) +
                       (_waitLoginView ? 1 : 0);
    n().SetRedDot(count);
    return count > 0;
}

bool FirstDayChallengeManager::TryClaimReward(std::int32_t id, const engine::Transform *flyStartTrans) {
    auto it = ModelsDict.find(id);
    // A claimed, unknown or still locked goal changes nothing and returns false, so a second click
    // cannot grant twice.
    if (CheckRewardIsClaimed(id) || it == ModelsDict.end() || it->second.RewardState != ChallengeRewardState::Unlock)
        return false;
    n().ReportFinish(id);
    RH::RecordTransaction transaction(RH::ETransactionName::FirstDayChallengeClaimReward);
    const auto &rewards = it->second.Reward;
    // Only these three currencies are reported; others are granted without a report.
    const auto report = [this](const GameCurrencyNum &c) {
        if (c.Type == GameCurrencyType::Cash || c.Type == GameCurrencyType::Diamond ||
            c.Type == GameCurrencyType::TenantExpCard)
            n().ReportCurrency(kSource, c);
    };
    const auto reportCash = [this](const GameItem &item) {
        if (const auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(&item))
            n().ReportCash(kSource, n().DynamicCash(cash->RewardMinutes));
    };
    // Several rewards share one dialog. A single currency or dynamic cash reward skips the dialog
    // and flies from the clicked button instead, and another single item falls back to the dialog
    // with no report.
    if (rewards.size() > 1) {
        n().ApplyReward(rewards, true, true, report, reportCash);
    } else if (!rewards.empty() && rewards.front()) {
        const auto &reward = rewards.front();
        if (reward->GameCurrencyReward) {
            n().ApplyReward(rewards, false, false,
                            [this, report, flyStartTrans](const GameCurrencyNum &c) {
                                report(c);
                                if (CurrencyFlies(c.Type))
                                    n().FlyCurrency(c, flyStartTrans);
                            },
                            {});
        } else if (dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(reward->GameItemReward.get())) {
            n().ApplyReward(rewards, false, false, {},
                            [this, reportCash, flyStartTrans](const GameItem &item) {
                                // The fly is given Cash with amount 0; the reported amount is
                                // worked out separately from RewardMinutes.
                                n().FlyCurrency(GameCurrencyNum(GameCurrencyType::Cash, 0), flyStartTrans);
                                reportCash(item);
                            });
        } else {
            n().ApplyReward(rewards, true, true, {}, {});
        }
    }
    // The id must be in the list before UpdateStates, which reads it to mark the goal Claimed and
    // to see whether it was the last one.
    _claimedIdList.push_back(id);
    UpdateStates();
    if (_allRewardIsClaimed && GetTimeLeft() > 0) {
        // The countdown starts now, and every later period moves earlier by the same time.
        _startTime -= GetTimeLeft();
        // Example with LimiteTime 24, Countdown 12, round 0 and start 0: claiming the last goal at
        // 50000 leaves 36400 s, so the start becomes -36400. The end is then -36400 + 86400 =
        // 50000, which is now, and the next round starts at 93200, a full 12 h countdown later.
        const auto &s = n().Settings();
        const double cycle = (s.LimiteTime + s.Countdown) * kHour;
        _endTime = _startTime + s.LimiteTime * kHour + _currRound * cycle;
        _nextRoundStartTime = s.Loops() < _currRound + 1 ? -1 : _startTime + (_currRound + 1) * cycle;
        PublishStateChange();
    }
    CheckNeedShowRedPoint();
    FirstDayChallengeClaimRewardEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    transaction.Dispose();
    return true;
}

std::string FirstDayChallengeManager::StatusLine() const {
    if (!IsUnlock)
        return "challenge: locked";
    // The order of the tests matters: "over" is ruled out first, so the line for the time between
    // periods can rely on a real next start.
    const bool over = _nextRoundStartTime < 0 && GetTimeLeft() <= 0;
    if (over || (_allRewardIsClaimed && _nextRoundStartTime < 0))
        return "challenge: over";
    if (GetTimeLeft() <= 0 || _allRewardIsClaimed)
        return "challenge: between periods, period " + std::to_string(_currRound + 1) + " in " +
               std::to_string(static_cast<long long>(_nextRoundStartTime - n().Now())) + " s";
    int claimable = 0;
    for (const auto &[id, m] : ModelsDict)
        claimable += m.RewardState == ChallengeRewardState::Unlock ? 1 : 0;
    return "challenge: period " + std::to_string(_currRound) + " open, left " +
           std::to_string(static_cast<long long>(GetTimeLeft())) + " s, ads " + std::to_string(WatchedAdCount) +
           ", goals " + std::to_string(ModelsDict.size()) + ", claimable " + std::to_string(claimable) +
           ", claimed " + std::to_string(_claimedIdList.size());
}

void FirstDayChallengeManager::Load(const RH::GameRecord &record) {
    const auto &saved = record.FirstDayChallengeRecord;
    // Everything is put back to the locked state first, so a record without a version leaves
    // nothing from an earlier load.
    IsUnlock = false;
    WatchedAdCount = 0;
    _claimedIdList.clear();
    _currRound = 0;
    _startTime = 0;
    if (saved.Version == RH::FirstDayChallengeRecordVersion::NoVersion)
        return; // an absent record: the challenge starts locked
    IsUnlock = saved.IsUnlock;
    WatchedAdCount = saved.WatchedAdCount;
    if (saved.ClaimedIdArray)
        _claimedIdList.assign(saved.ClaimedIdArray->begin(), saved.ClaimedIdArray->end());
    _currRound = saved.Round;
    _startTime = saved.StartTime;
    // A record that holds only an end time gets its start worked back: end 186400 with LimiteTime
    // 24 gives 186400 - 86400 = 100000.
    if (_startTime == 0 && saved.EndTime > 0)
        _startTime = saved.EndTime - n().Settings().LimiteTime * kHour;
}

void FirstDayChallengeManager::Save(RH::GameRecord &record) {
    auto &out = record.FirstDayChallengeRecord;
    out.VersionStr.reset();
    out.Version = RH::FirstDayChallengeRecordVersion::Init;
    out.IsUnlock = IsUnlock;
    out.WatchedAdCount = WatchedAdCount;
    // The end is derived from StartTime on load, so none is stored.
    out.EndTime = 0;
    out.ClaimedIdArray.emplace(_claimedIdList.begin(), _claimedIdList.end());
    out.StartTime = _startTime;
    out.Round = _currRound;
}

} // namespace AppLogic
