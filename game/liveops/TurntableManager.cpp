/*
 * Runs the prize wheel from config tables to the save. One archive holds the running cycle: its
 * group, start time, spin counts and claimed stages. End times, phase and stage models are derived
 * from it and rebuilt whenever it is replaced. Load has to run before Init, since Init decides
 * from the loaded unlock flag whether to resume, unlock or wait for the player's level. After that
 * a one-second tick moves the phase, while spins and stage claims change the archive inside record
 * transactions and then publish events, which the scene wheel follows.
 */
#include "game/liveops/TurntableManager.h"

#include "cfg/Tables.h"
#include "cfg/TbTurntableConfig.h"
#include "cfg/TbTurntableGuarantees.h"
#include "cfg/TbTurntableProcessReward.h"
#include "cfg/TbTurntableWheelReward.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GuaranteesItemInfo.h"
#include "cfg/rows/ProcessRewardInfo.h"
#include "cfg/rows/TurntableConfigInfo.h"
#include "cfg/rows/TurntableGuaranteesInfo.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "cfg/rows/TurntableProcessRewardInfo.h"
#include "cfg/rows/TurntableWheelRewardInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/CurrencyFlies.h"
#include "game/liveops/TurntableWheel.h"
#include "game/record/GameRecord.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::GameItem;

namespace {

template <class E> void publish(E e) { Nerith::Framework::EventBus::Global().Publish(e); }

// Adds in 64 bits so the sum cannot overflow before it is clamped to 0..kIntMax. A negative step
// stops at zero: 5 plus -8 gives 0.
std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, TurntableManager::kIntMax));
}

} // namespace

// ---- tables ----

TurntableSettings TurntableSettings::FromConfig(const cfg::Tables &tables) {
    // Joins three tables by GroupId into one Group per wheel row. The two Has...Row flags are set
    // even when the row's list is empty, so PlayableGroups can tell a missing row from one with no
    // entries.
    TurntableSettings s;
    const auto &config = tables.TbTurntableConfig().Data();
    s.WheelEnable = config.WheelEnable;
    s.ADS = config.ADS;
    s.Costs = config.Costs;
    s.ExactlyNum = config.ExactlyNum;
    s.FreeUseCountLimite = config.FreeUseCountLimite;
    for (const auto &row : tables.TbTurntableWheelReward().DataList()) {
        if (!row)
            continue;
        Group g;
        g.GroupId = row->GroupId;
        g.RequireLevel = row->RequireLevel;
        g.LifeTime = row->LifeTime;
        g.CD = row->CD;
        // Null entries are copied too, so an index into Slots matches the config list. That is why
        // each later loop over the slots tests the pointer first.
        g.Slots.assign(row->TurntableItemList.begin(), row->TurntableItemList.end());
        if (const auto *fixed = tables.TbTurntableGuarantees().GetOrDefault(row->GroupId)) {
            g.HasGuaranteesRow = true;
            for (const auto &item : fixed->GuaranteesItemList)
                if (item)
                    g.Guarantees.emplace_back(item->Id, item->RewardId);
        }
        if (const auto *stages = tables.TbTurntableProcessReward().GetOrDefault(row->GroupId)) {
            g.HasStagesRow = true;
            for (const auto &stage : stages->ProcessRewardList)
                if (stage)
                    g.Stages.push_back(stage);
        }
        s.Groups.push_back(std::move(g));
    }
    return s;
}

// Returns copies of the groups the manager can run and logs one fault for each group it drops. The
// rest of the code leans on these checks: a weighted draw needs a positive total, and the walk in
// StartNextCycle moves forward only if a cycle has a length.
std::vector<TurntableSettings::Group> TurntableSettings::PlayableGroups(const std::vector<Group> &groups) {
    std::vector<Group> out;
    for (const auto &g : groups) {
        std::string fault;
        // Summed in 64 bits, since many 32-bit weights may add to more than an int32 holds.
        std::int64_t weights = 0, bigWeights = 0;
        for (const auto &slot : g.Slots)
            if (slot) {
                weights += slot->Probability;
                bigWeights += slot->Bigprobability;
            }
        const auto hasSlot = [&](std::int32_t id) {
            return std::any_of(g.Slots.begin(), g.Slots.end(), [id](const auto &s) { return s && s->Id == id; });
        };
        // An empty list also has weights of 0, so this test comes first to log the more exact
        // reason.
        if (g.Slots.empty())
            fault = "has no slots";
        else if (weights < 1 || bigWeights < 1)
            fault = "has weights adding to less than 1";
        else if (static_cast<std::int64_t>(g.LifeTime) + g.CD <= 0)
            fault = "has no running time and no cool-down";
        else if (!g.HasGuaranteesRow)
            fault = "has no TbTurntableGuarantees row";
        else if (!g.HasStagesRow)
            fault = "has no TbTurntableProcessReward row";
        else
            for (const auto &[spin, slotId] : g.Guarantees)
                if (!hasSlot(slotId)) {
                    fault = "gives spin " + std::to_string(spin) + " the unknown slot " + std::to_string(slotId);
                    // The first unknown slot is enough to reject the group, so the others are not
                    // reported.
                    break;
                }
        if (fault.empty())
            out.push_back(g);
        else
            engine::logError("TbTurntableWheelReward group " + std::to_string(g.GroupId) + " " + fault +
                             ": left out of the turntable");
    }
    return out;
}

// The shared object is static so the returned reference stays valid after the call. It holds no
// groups, and with none Init keeps the turntable locked.
const TurntableSettings &TurntableNeighbours::Settings() const {
    static const TurntableSettings none;
    return none;
}

// ---- stage-reward model ----

void TurntableProcessRewardModel::UpdateModel(const TurntableManager &manager) {
    // NeedPlayAnim is true only when this very call moved the stage from Lock to UnClaimed. With a
    // threshold of 10, the update after the tenth spin sets it and the next update clears it
    // again, even if the page has not played it.
    const auto old = State;
    NeedPlayAnim = false;
    State = RewardInfo ? manager.GetTurntableProcessRewardState(*RewardInfo) : TurntableProcessRewardState::Lock;
    if (old == TurntableProcessRewardState::Lock && State == TurntableProcessRewardState::UnClaimed)
        NeedPlayAnim = true;
}

// ---- manager ----

namespace {
TurntableManager *g_turntable = nullptr;
}

TurntableManager::TurntableManager() { g_turntable = this; }
// Clears the pointer only if it still names this object, so destroying an older manager does not
// unhook a newer one.
TurntableManager::~TurntableManager() {
    if (g_turntable == this)
        g_turntable = nullptr;
}
TurntableManager *TurntableManager::Instance() { return g_turntable; }

// The pointer refers into _groups and stays valid until Init assigns that list again. Null means
// the id is not among the playable groups, which can happen to an id read from a save.
const TurntableSettings::Group *TurntableManager::GroupById(std::int32_t id) const {
    for (const auto &g : _groups)
        if (g.GroupId == id)
            return &g;
    return nullptr;
}

// Picks the group with the highest RequireLevel the player has reached. With levels 1, 10 and 20,
// a level 15 player gets the group of 10. Among equal levels the one later in the config wins,
// because the sort is stable and the last match is kept. A player below every level gets the first
// group in config order, and an empty list gives 0.
std::int32_t TurntableManager::PickGroupForLevel() const {
    if (_groups.empty())
        return 0;
    std::vector<const TurntableSettings::Group *> sorted;
    for (const auto &g : _groups)
        sorted.push_back(&g);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto *a, const auto *b) { return a->RequireLevel < b->RequireLevel; });
    const std::int32_t level = n().GlobalPlayerLevel();
    const TurntableSettings::Group *picked = nullptr;
    for (const auto *g : sorted) {
        if (g->RequireLevel > level)
            break;
        picked = g;
    }
    return picked ? picked->GroupId : _groups.front().GroupId;
}

const TurntableSettings::Group *TurntableManager::CurrentTurntableWheelRewardInfo() const {
    return _runningTurntableWheel ? GroupById(_runningTurntableWheel->TurntableGroupId) : nullptr;
}

std::vector<std::shared_ptr<cfg::Hearthold::TurntableItemInfo>> TurntableManager::GetTurntableRewardData() const {
    const auto *g = CurrentTurntableWheelRewardInfo();
    return g ? g->Slots : std::vector<std::shared_ptr<cfg::Hearthold::TurntableItemInfo>>{};
}

std::int32_t TurntableManager::CurrentGroupId() const {
    return _runningTurntableWheel ? _runningTurntableWheel->TurntableGroupId : 1;
}

std::int32_t TurntableManager::GetTurntableWheelCount() const {
    return _runningTurntableWheel ? _runningTurntableWheel->WheelCount : 0;
}

std::int32_t TurntableManager::GetTurntableGuaranteesCount() const {
    return _runningTurntableWheel ? _runningTurntableWheel->GuaranteesCount : 0;
}

// Can be zero or negative for a moment, when the end has passed and the next Tick has not yet
// changed the phase. Phases without a running countdown give 0.
std::int64_t TurntableManager::SecondsToNextPhase() const {
    const std::int64_t now = n().NowSecond();
    if (CurrentPhase == TurntablePhase::Running)
        return _closeTimeStamp - now;
    if (CurrentPhase == TurntablePhase::CoolDown)
        return _coolDownEndStamp - now;
    return 0;
}

void TurntableManager::Init() {
    // Keeps the red dot lit until the page is entered for the first time after Init.
    _firstSignInRedPoint = true;
    // Filtered before anything below picks a group. The subscriptions also come before the unlock,
    // so the scene wheel hears the events that Unlock and BuildCycleModels publish from inside
    // Init.
    _groups = TurntableSettings::PlayableGroups(S().Groups);
    auto &bus = Nerith::Framework::EventBus::Global();
    _tokens.push_back(bus.Subscribe<TurntableSystemUnlockEventData>([this](const auto &) { UpdateSceneWheel(); }));
    _tokens.push_back(bus.Subscribe<TurntableCycleStartEvent>([this](const auto &) { UpdateSceneWheel(); }));
    _tokens.push_back(bus.Subscribe<TurntableCloseEvent>([this](const auto &) { UpdateSceneWheel(); }));
    _tokens.push_back(bus.Subscribe<TurntableWheelModelBuildUpEvent>([this](const auto &) { UpdateSceneWheel(); }));
    if (_groups.empty()) {
        // Nothing to play: the turntable stays locked, whatever the save says.
        IsBaseFunctionValid = false;
    } else {
        // A saved unlock counts whatever the level is now. Load sets an archive whenever it takes
        // over this flag, so BuildCycleModels has a cycle to work on.
        IsBaseFunctionValid = _hasTurntableSystemUnlock;
        if (IsBaseFunctionValid) {
            BuildCycleModels();
        } else if (n().GlobalPlayerLevel() >= S().WheelEnable) {
            Unlock();
        } else {
            _globalPlayerLevelChangeEventToken =
                bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) {
                    if (n().GlobalPlayerLevel() >= S().WheelEnable) {
                        // Dropped before Unlock, so that further level changes, even one raised
                        // during the unlock, cannot start the first cycle a second time.
                        _globalPlayerLevelChangeEventToken.Dispose();
                        Unlock();
                    }
                });
        }
    }
    DrawDebugPage();
    _currencyChangedEventToken = bus.Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) {
        if (e.Type == GameCurrencyType::TurntableRaffleTicket)
            CheckWheelHaveRedPoint();
    });
    // Update and ResetOnDayPass do nothing until this is set.
    _isInited = true;
}

// The flags are set before the first cycle starts because the steps below read them:
// CheckWheelHaveRedPoint turns the dot off while IsBaseFunctionValid is false, and Save writes the
// cycle only with _hasTurntableSystemUnlock. The two wait flags let the TryTrigger methods queue
// their popups.
void TurntableManager::Unlock() {
    _waitPopIconPage = true;
    _waitPopPage = true;
    IsBaseFunctionValid = true;
    _hasTurntableSystemUnlock = true;
    StartFirstCycle();
    publish(TurntableSystemUnlockEventData{});
}

// Replaces any archive with a new one that starts now, with no spins counted and no stage claimed.
// The inner block ends the transaction before the start event goes out.
void TurntableManager::StartFirstCycle() {
    const std::int32_t group = PickGroupForLevel();
    {
        RH::RecordTransaction transaction(RH::ETransactionName::TurnTableWheelStart);
        _runningTurntableWheel = TurntableWheelArchive{group, n().NowSecond(), 0, 0, {}};
        BuildCycleModels();
        transaction.Dispose();
    }
    CurrentPhase = TurntablePhase::Running;
    CheckWheelHaveRedPoint();
    TurntableCycleStartEvent e;
    e.GroupId = group;
    publish(e);
}

// LifeTime and CD are in minutes, the stamps in seconds. A start of 1000 with LifeTime 2 and CD 1
// closes at 1120 and ends its cool-down at 1180. Without a known group the old stamps stay as they
// are.
void TurntableManager::ComputeEndTimes() {
    const auto *g = CurrentTurntableWheelRewardInfo();
    if (!g || !_runningTurntableWheel)
        return;
    _closeTimeStamp = _runningTurntableWheel->TurntableGroupStartTimestamp + static_cast<std::int64_t>(g->LifeTime) * 60;
    _coolDownEndStamp = _closeTimeStamp + static_cast<std::int64_t>(g->CD) * 60;
}

// Each span includes its first second and excludes its last. With stamps 1000, 1120 and 1180,
// second 1119 is Running, 1120 is CoolDown and 1180 is Closing. It reads the two end stamps, so
// ComputeEndTimes must have run for the current archive.
TurntablePhase TurntableManager::PhaseAt(std::int64_t t) const {
    if (!_runningTurntableWheel)
        return TurntablePhase::None;
    const std::int64_t s = _runningTurntableWheel->TurntableGroupStartTimestamp;
    if (t < s)
        return TurntablePhase::None;
    if (t < _closeTimeStamp)
        return TurntablePhase::Running;
    if (t < _coolDownEndStamp)
        return TurntablePhase::CoolDown;
    return s > 0 ? TurntablePhase::Closing : TurntablePhase::None;
}

// Rebuilds everything derived from the archive: stage models, end stamps, phase and red dot. It is
// used after a load as well as for each new cycle.
void TurntableManager::BuildCycleModels() {
    if (!_runningTurntableWheel)
        return;
    const auto *g = CurrentTurntableWheelRewardInfo();
    // The saved group is no longer playable, so a fresh cycle takes its place. StartFirstCycle
    // calls back into this method, but with an id taken from _groups, so the second pass finds its
    // group and the recursion ends.
    if (!g) {
        StartFirstCycle();
        return;
    }
    _processRewardModelList.clear();
    for (const auto &stage : g->Stages) {
        TurntableProcessRewardModel model;
        model.Id = stage->Id;
        model.RewardInfo = stage;
        model.UpdateModel(*this);
        _processRewardModelList.push_back(std::move(model));
    }
    ComputeEndTimes();
    CurrentPhase = PhaseAt(n().NowSecond());
    CheckWheelHaveRedPoint();
    // A saved cycle may have run out while the game was closed; Tick then starts the next one
    // before it returns. The group id for the event is therefore read afterwards and names the
    // cycle that is really running.
    Tick();
    TurntableWheelModelBuildUpEvent e;
    e.GroupId = CurrentGroupId();
    publish(e);
}

// Counts unscaled time, so the game's time scale does not slow the wheel. The leftover fraction
// can be dropped at the reset because Tick reads the clock and does not count seconds itself.
void TurntableManager::Update(float unscaledDeltaTime) {
    if (!_isInited || !IsBaseFunctionValid)
        return;
    _updateCounter += unscaledDeltaTime;
    if (_updateCounter < 1.0f)
        return;
    _updateCounter = 0;
    Tick();
}

// Moves the phase by at most one step per call. If both the close and the cool-down end have
// passed while the phase is Running, this call closes the wheel and the next one starts a new
// cycle, so listeners still get the close event.
void TurntableManager::Tick() {
    if (!_runningTurntableWheel)
        return;
    ComputeEndTimes();
    const std::int64_t now = n().NowSecond();
    // A clock behind the cycle's start keeps the cycle, its spins and its claims: closed until the clock
    // reaches the start again.
    if (now < _runningTurntableWheel->TurntableGroupStartTimestamp) {
        CurrentPhase = TurntablePhase::None;
        return;
    }
    // Reached once the clock is back at or past the start, to find the phase the cycle is in by
    // now.
    if (CurrentPhase == TurntablePhase::None)
        CurrentPhase = PhaseAt(now);
    switch (CurrentPhase) {
    case TurntablePhase::Running:
        if (now >= _closeTimeStamp) {
            // Set before the event is published, because UpdateSceneWheel reads CurrentPhase in
            // its handler.
            CurrentPhase = TurntablePhase::CoolDown;
            TurntableCloseEvent e;
            e.GroupId = CurrentGroupId();
            publish(e);
        }
        break;
    case TurntablePhase::CoolDown:
        if (now >= _coolDownEndStamp)
            StartNextCycle();
        break;
    // None is left here only for an archive whose start is 0 or less and whose end has passed.
    // Like a finished cycle, it is replaced.
    case TurntablePhase::None:
    case TurntablePhase::Closing:
        StartNextCycle();
        break;
    }
}

// Works out when the new cycle began, which may lie in the past, so that its remaining time
// accounts for an absence. Take an old and picked group of 7200 s and a total over all groups of
// 10800 s. With an old start of 100000 and the present at 130000, the start is aligned to 121600,
// that cycle ends at 128800, and 128800 becomes the new start, leaving 6000 s.
void TurntableManager::StartNextCycle() {
    if (!_runningTurntableWheel || _groups.empty())
        return;
    const std::int64_t now = n().NowSecond();
    std::int64_t total = 0;
    for (const auto &g : _groups)
        total += (static_cast<std::int64_t>(g.LifeTime) + g.CD) * 60;
    const std::int32_t group = PickGroupForLevel();
    // Not null, since the id comes from the non-empty _groups.
    const auto *picked = GroupById(group);
    const std::int64_t pickedLength = (static_cast<std::int64_t>(picked->LifeTime) + picked->CD) * 60;
    const auto *old = CurrentTurntableWheelRewardInfo();
    std::int64_t s = _runningTurntableWheel->TurntableGroupStartTimestamp;
    // If the old group has gone from the config, its length is unknown and the picked group's
    // length stands in for it.
    std::int64_t length = old ? (static_cast<std::int64_t>(old->LifeTime) + old->CD) * 60 : pickedLength;
    // The cycles that would have run meanwhile, walked once: aligned to whole totals from the old start, then
    // cycle after cycle of the picked group until one reaches the present.
    std::int64_t start = now;
    for (;;) {
        // The jump leaves less than one total to walk, so a long absence does not cost one loop
        // step per missed cycle.
        if (total > 0 && s + total < now)
            s = now - (now - s) % total;
        const std::int64_t e = s + length;
        // A passed end becomes the next start, so cycles follow each other without a gap. If the
        // aligned cycle still covers the present, the new one starts now.
        start = now >= e ? e : now;
        if (start <= 0 || now < start + pickedLength)
            break;
        s = start;
        length = pickedLength;
    }
    {
        RH::RecordTransaction transaction(RH::ETransactionName::TurntableGroupChange);
        // Spin count, guarantee count and claimed stages all start over, so a stage reward left
        // unclaimed in the old cycle is gone. The ad and free-spin counters live outside the
        // archive and are kept.
        _runningTurntableWheel = TurntableWheelArchive{group, start, 0, 0, {}};
        BuildCycleModels();
        transaction.Dispose();
    }
    // The start may lie far enough back for the new cycle to be cooling down already. The next
    // Tick then sees the passed close time and closes the wheel with the usual event.
    CurrentPhase = TurntablePhase::Running;
    TurntableCycleStartEvent e;
    e.GroupId = group;
    publish(e);
}

// Ages the running cycle as if that many seconds had gone by. Start and both ends move together so
// the lengths stay the same; the phase follows on the next Tick.
void TurntableManager::MoveTimeBack(std::int64_t seconds) {
    if (!_runningTurntableWheel)
        return;
    _runningTurntableWheel->TurntableGroupStartTimestamp -= seconds;
    _closeTimeStamp -= seconds;
    _coolDownEndStamp -= seconds;
}

std::int64_t TurntableManager::SpinCost() const { return S().Costs; }
std::int64_t TurntableManager::RaffleTickets() const { return n().Balance(GameCurrencyType::TurntableRaffleTicket); }
std::int64_t TurntableManager::DynamicCash(float minutes) const { return n().DynamicCash(minutes); }
void TurntableManager::FlyCurrency(const GameCurrencyNum &c, const engine::Transform *from, const engine::Transform *to) {
    if (CurrencyFlies(c.Type))
        n().FlyCurrencyTo(c, from, to);
}

// Lit by any of three reasons: the page not yet entered since Init, a free spin left, or a
// claimable stage. It reads the states stored in the models, so they have to be updated before
// this call. A locked turntable clears the dot.
bool TurntableManager::CheckWheelHaveRedPoint() {
    bool on = false;
    if (IsBaseFunctionValid)
        on = _firstSignInRedPoint || _freeUseWheelCount < S().FreeUseCountLimite ||
             std::any_of(_processRewardModelList.begin(), _processRewardModelList.end(), [](const auto &m) {
                 return m.State == TurntableProcessRewardState::UnClaimed;
             });
    n().SetRedDot(on ? 1 : 0);
    return on;
}

void TurntableManager::TryTriggerEventTurntable() {
    if (_waitPopPage)
        n().QueuePagePopup();
}

void TurntableManager::TryTriggerEventTurntableIcon() {
    if (_waitPopIconPage)
        n().QueueIconPopup();
}

void TurntableManager::EnterTurntablePage() {
    if (!IsBaseFunctionValid)
        return;
    // Cleared before the check so that this visit already counts. The page pointer kept below is
    // how a finished ad spin finds the page to show its result on.
    _firstSignInRedPoint = false;
    CheckWheelHaveRedPoint();
    _turntablePageCache = n().OpenPage();
}

void TurntableManager::ExitTurntablePage() {
    if (!_turntablePageCache)
        return;
    n().ClosePage();
    _turntablePageCache = nullptr;
}

// Starts a new day for the ad limit alone; the free-spin count runs on across days and cycles.
void TurntableManager::ResetOnDayPass() {
    if (!_isInited || !IsBaseFunctionValid || !_runningTurntableWheel)
        return;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::TurntableDailyWheelReset);
        _adsWatchNum = 0;
        transaction.Dispose();
    }
    CheckWheelHaveRedPoint();
    publish(TurntableDailyWheelReset{});
}

// ---- scene wheel ----

void TurntableManager::OnEnterLevel() {
    // A level without a wheel gives null, and the scene methods then return early.
    // UpdateSceneWheel is called at once because the events that would set the wheel's state may
    // have been published before this level was entered.
    _objTurntableWheel = n().FindSceneWheel();
    if (!_objTurntableWheel)
        return;
    _bubbleOpen = n().OpenBubble(*_objTurntableWheel);
    UpdateSceneWheel();
}

void TurntableManager::OnExitLevel() {
    if (_objTurntableWheel && _bubbleOpen)
        n().CloseBubble();
    // Forgotten on exit, so events arriving between levels do not touch the wheel of the level
    // just left.
    _objTurntableWheel = nullptr;
    _bubbleOpen = false;
}

void TurntableManager::UpdateSceneWheel() {
    if (!_objTurntableWheel)
        return;
    const bool shown = IsBaseFunctionValid && CurrentPhase == TurntablePhase::Running;
    _objTurntableWheel->gameObject().setActive(shown);
    if (_bubbleOpen)
        n().SetBubbleButtonShown(shown);
}

// ---- spins ----

bool TurntableManager::IsRaffleTicketsEnough(std::int64_t cost) const {
    return n().CanCost(GameCurrencyType::TurntableRaffleTicket, cost);
}

// With a limit of 3 and 2 used, a cost of 1 still passes and a cost of 2 does not.
bool TurntableManager::IsFreeUseWheelCountEnough(std::int32_t cost) const {
    return S().FreeUseCountLimite - _freeUseWheelCount >= cost;
}

bool TurntableManager::CanWatchAdGetRewardInToday() const { return _adsWatchNum < S().ADS; }

// Both ends are included: flooring a real from min up to max + 1 gives each integer an equal span.
// The outer min catches a float that rounds up to max + 1. A set RandomIntSource replaces the
// built-in draw.
std::int32_t TurntableManager::RandomInt(std::int32_t min, std::int32_t max) {
    if (RandomIntSource)
        return RandomIntSource(min, max);
    std::uniform_real_distribution<float> real(static_cast<float>(min), static_cast<float>(max) + 1.0f);
    return std::min(static_cast<std::int32_t>(std::floor(real(_random))), max);
}

// Weighted draw by subtraction. With weights 10, 30 and 60, a roll of 35 drops to 25 and then to
// -5, so the second key is returned. The roll starts at 1, so an entry of weight 0 is never
// chosen. If no entry brings it to 0, the result is 0.
std::int32_t TurntableManager::RandomRate(const std::vector<std::pair<std::int32_t, std::int32_t>> &weights) {
    std::int64_t total = 0;
    for (const auto &[key, weight] : weights)
        total += weight;
    if (total < 1) {
        engine::logWarning(" RandomRate total = 0 !!! ");
        total = 1;
    }
    std::int64_t r = RandomInt(1, static_cast<std::int32_t>(std::min<std::int64_t>(total, kIntMax)));
    for (const auto &[key, weight] : weights) {
        r -= weight;
        if (r <= 0)
            return key;
    }
    return 0;
}

// Draws a prize without changing any counter. The offset says how many spins ahead to look;
// callers pass 1 and must call this before ApplyWheelReward raises the counts, or the wrong spin
// would be judged.
WheelResultData TurntableManager::GetWheelReward(std::int32_t offset) {
    const auto slots = GetTurntableRewardData();
    const std::int32_t c = GetTurntableWheelCount(), g = GetTurntableGuaranteesCount();
    const auto weigh = [&](bool big) {
        std::vector<std::pair<std::int32_t, std::int32_t>> w;
        for (const auto &s : slots)
            if (s)
                w.emplace_back(s->Id, big ? s->Bigprobability : s->Probability);
        return RandomRate(w);
    };
    std::int32_t key = 0;
    // The guarantee comes before the fixed spins. With ExactlyNum 50 and a count of 49, this spin
    // uses the big weights. Comparing for equality is enough because ApplyWheelReward sets the
    // count back to 0 when it gets there.
    if (g + offset == S().ExactlyNum) {
        key = weigh(true);
    } else {
        // A fixed entry names a spin of the current cycle: with 4 spins done, an entry for spin 5
        // decides this one and no weights are rolled.
        const auto *group = CurrentTurntableWheelRewardInfo();
        std::optional<std::int32_t> fixed;
        if (group)
            for (const auto &[spin, slotId] : group->Guarantees)
                if (spin == c + offset) {
                    fixed = slotId;
                    break;
                }
        key = fixed ? *fixed : weigh(false);
    }
    // The position is the index in the full slot list, null entries included. A key without a slot
    // leaves the reward data empty; ApplyWheelReward then pays no prize but still counts the spin.
    WheelResultData result;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && slots[i]->Id == key) {
            result.turntableRewardData = slots[i];
            result.pos = static_cast<std::int32_t>(i);
            break;
        }
    return result;
}

// The balance is read on both sides of the payment, so the event reports what was really taken.
void TurntableManager::CostRaffleTickets(std::int64_t amount) {
    RaffleTicketsChangedEvent e;
    e.oldValue = n().Balance(GameCurrencyType::TurntableRaffleTicket);
    n().Cost(GameCurrencyType::TurntableRaffleTicket, amount);
    e.newValue = n().Balance(GameCurrencyType::TurntableRaffleTicket);
    publish(e);
    CheckWheelHaveRedPoint();
}

void TurntableManager::AddWheelCount(std::int32_t times) {
    if (!_runningTurntableWheel)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::WheelCountChange);
    _runningTurntableWheel->WheelCount = clampedSum(_runningTurntableWheel->WheelCount, times);
    transaction.Dispose();
    publish(WheelCountChangedEvent{});
}

// Kept apart from WheelCount because a big prize resets this one, while WheelCount grows through
// the whole cycle and unlocks the stages.
void TurntableManager::AddWheelGuaranteesCount(std::int32_t times) {
    if (!_runningTurntableWheel)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::WheelGuaranteesCountChange);
    _runningTurntableWheel->GuaranteesCount = clampedSum(_runningTurntableWheel->GuaranteesCount, times);
    transaction.Dispose();
}

void TurntableManager::ResetWheelGuaranteesCount() {
    if (!_runningTurntableWheel)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::WheelGuaranteesCountChange);
    _runningTurntableWheel->GuaranteesCount = 0;
    transaction.Dispose();
}

void TurntableManager::AddWheelAdsCount(std::int32_t times) {
    if (!_runningTurntableWheel)
        return;
    RH::RecordTransaction transaction(RH::ETransactionName::WheelAdsWathchNumChange);
    _adsWatchNum = clampedSum(_adsWatchNum, times);
    transaction.Dispose();
}

// Takes the payment, counts the spins and grants the prizes under one outer transaction. The
// number of spins paid for comes from times, not from the size of results. The returned value is
// that of the last item added; a prize in currency leaves it at its default.
GameItemAddResult TurntableManager::ApplyWheelReward(const std::vector<WheelResultData> &results, bool isAd,
                                                     bool isDiamond, bool isFreeUse, std::int32_t times) {
    RH::RecordTransaction transaction(RH::ETransactionName::TurntableWheelReward);
    if (!isAd) {
        // One payment at most: an ad spin costs nothing, a free use goes before diamonds, and with
        // neither flag each spin takes one ticket.
        if (isFreeUse) {
            _freeUseWheelCount = clampedSum(_freeUseWheelCount, times);
        } else if (isDiamond) {
            const std::int64_t cost = static_cast<std::int64_t>(S().Costs) * times;
            n().Cost(GameCurrencyType::Diamond, cost);
            n().ReportGemConsume("turntable_costs", cost);
        } else {
            CostRaffleTickets(times);
        }
    }
    // Counted before the stage models are updated further down, since their states compare
    // WheelCount with each threshold.
    AddWheelCount(times);
    AddWheelGuaranteesCount(times);
    GameItemAddResult last;
    bool big = false;
    if (!results.empty())
        _lastSpin = results.front();
    for (const auto &result : results) {
        const auto &slot = result.turntableRewardData;
        if (!slot || !slot->Reward)
            continue;
        // A reward pays either its currency or its item; the item is looked at only when there is
        // no currency.
        if (const auto &currency = slot->Reward->GameCurrencyReward) {
            n().AddCurrency(*currency);
            if (currency->Type == GameCurrencyType::Cash || currency->Type == GameCurrencyType::Diamond ||
                currency->Type == GameCurrencyType::TenantExpCard)
                n().ReportCurrency(kSpinSource, *currency);
        } else if (const auto &item = slot->Reward->GameItemReward) {
            last = n().AddItem(*item);
            if (const auto *cash = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item.get()))
                n().ReportCash(kSpinSource, n().DynamicCash(cash->RewardMinutes));
        }
        big = big || slot->IsBig;
    }
    // Tested after this spin was counted, so the guaranteed spin itself starts the count again, as
    // does an earlier big prize. With ExactlyNum 50, the count goes from 49 to 50 and then to 0.
    if (GetTurntableGuaranteesCount() >= S().ExactlyNum || big)
        ResetWheelGuaranteesCount();
    UpdateAllProcessRewardModels();
    publish(FinishOnceWheelEvent{});
    transaction.Dispose();
    return last;
}

// Runs at once when no ad has to be shown, otherwise as the callback of the ad. The prize is drawn
// before it is applied because the draw looks one spin ahead of the counters.
WheelResultData TurntableManager::OnWheelAdsReward() {
    RH::RecordTransaction transaction(RH::ETransactionName::TurntableWheelAdsWheelReward);
    AddWheelAdsCount(1);
    // The spin is granted here, page or not; an open page only shows it.
    const WheelResultData result = GetWheelReward(1);
    const GameItemAddResult grant = ApplyWheelReward({result}, true, false, false, 1);
    transaction.Dispose();
    if (_turntablePageCache)
        _turntablePageCache->OnGetADReward(result, grant);
    CheckWheelHaveRedPoint();
    return result;
}

// Without an ad service the state counts as Ready, so the request goes on to TryCallAd, whose
// answer decides.
TurntableManager::SpinOutcome TurntableManager::RequestSpin(SpinWay way) {
    return RequestSpin(way, AdEventBtnCtrl::Service() ? AdEventBtnCtrl::Service()->GetAdEventState(
                                                            cfg::Hearthold::AdEventId::TurntableRaffleTicket)
                                                      : AdEventState::Ready);
}

// A refused request leaves spun false and gives the reason in why. The ad branch returns on its
// own; the other ways need the Running phase and then their own payment check before the shared
// lambda draws and applies the spin.
TurntableManager::SpinOutcome TurntableManager::RequestSpin(SpinWay way, AdEventState adState) {
    SpinOutcome out;
    if (!IsBaseFunctionValid) {
        out.why = "the turntable is locked";
        return out;
    }
    const auto spin = [&](bool isDiamond, bool isFreeUse) {
        out.result = GetWheelReward(1);
        out.grant = ApplyWheelReward({out.result}, false, isDiamond, isFreeUse, 1);
        out.spun = true;
    };
    if (way == SpinWay::Ad) {
        if (!CanWatchAdGetRewardInToday()) {
            out.why = "no ad spin left today";
            return out;
        }
        if (adState == AdEventState::NoAds) {
            out.result = OnWheelAdsReward();
            out.spun = true;
        } else if (adState == AdEventState::Ready) {
            // The spin happens later, in the callback, so spun stays false and adStarted tells the
            // caller to wait. The callback holds this manager, which must still exist when the ad
            // ends.
            out.adStarted = n().TryCallAd([this] { OnWheelAdsReward(); });
            if (!out.adStarted)
                out.why = "no video ready";
        } else {
            out.why = "the ad is not ready";
        }
        return out;
    }
    if (CurrentPhase != TurntablePhase::Running) {
        n().ShowHint("Turntable_End");
        out.why = "the turntable is closed";
        return out;
    }
    switch (way) {
    case SpinWay::Ticket:
        if (!IsRaffleTicketsEnough(1)) {
            out.why = "no raffle ticket";
            return out;
        }
        spin(false, false);
        break;
    case SpinWay::Diamond: {
        const std::int64_t cost = S().Costs;
        if (!n().CanCost(GameCurrencyType::Diamond, cost)) {
            // Passes on only the missing amount: a cost of 100 with a balance of 30 asks for 70.
            n().OpenQuickDiamondPage(cost - n().Balance(GameCurrencyType::Diamond));
            out.why = "not enough diamonds";
            return out;
        }
        spin(true, false);
        break;
    }
    case SpinWay::Free:
        if (!IsFreeUseWheelCountEnough(1)) {
            out.why = "no free spin left";
            return out;
        }
        spin(false, true);
        break;
    case SpinWay::Ad:
        break;
    }
    return out;
}

// ---- stage rewards ----

TurntableProcessRewardState
TurntableManager::GetTurntableProcessRewardState(const cfg::Hearthold::ProcessRewardInfo &info) const {
    // Claimed is tested before the count, because WheelCount stays at or above the threshold after
    // a claim and the stage would otherwise look claimable again.
    if (!_runningTurntableWheel)
        return TurntableProcessRewardState::Lock;
    if (_runningTurntableWheel->FinishedProcessWheelIds.count(info.Id))
        return TurntableProcessRewardState::Claimed;
    if (_runningTurntableWheel->WheelCount >= info.ContionValue)
        return TurntableProcessRewardState::UnClaimed;
    return TurntableProcessRewardState::Lock;
}

void TurntableManager::UpdateAllProcessRewardModels() {
    for (auto &m : _processRewardModelList)
        m.UpdateModel(*this);
    CheckWheelHaveRedPoint();
}

// Finds the first stage that is locked or claimable. When all are claimed it gives the last index,
// and with no stages it gives -1, so check the result before indexing.
std::int32_t TurntableManager::GetFirstUnClaimedProcessRewardIndex() const {
    for (std::size_t i = 0; i < _processRewardModelList.size(); ++i)
        if (_processRewardModelList[i].State != TurntableProcessRewardState::Claimed)
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(_processRewardModelList.size()) - 1;
}

void TurntableManager::CloseAllProcessRewardAnim() {
    for (auto &m : _processRewardModelList)
        m.NeedPlayAnim = false;
}

void TurntableManager::ApplyTurntableWheelProcessReward(const cfg::Hearthold::ProcessRewardInfo &info,
                                                        const engine::Transform *flyStartTrans) {
    // The stage's state is not tested here, so callers must pass one that is UnClaimed. The
    // claimed mark and the reward are written inside the same transaction.
    if (!_runningTurntableWheel)
        return;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::TurntableWheelProcessRewardChange);
        _runningTurntableWheel->FinishedProcessWheelIds.insert(info.Id);
        n().ReportStageReward(info.Id);
        const auto &reward = info.Reward;
        if (reward && reward->GameCurrencyReward) {
            const auto &c = *reward->GameCurrencyReward;
            if (c.Type == GameCurrencyType::Diamond || c.Type == GameCurrencyType::TenantExpCard)
                n().ReportCurrency(kStageSource, c);
            // A currency without a counter to fly to is granted all the same, without a flight.
            n().ApplyReward(reward, false, false,
                            [this, flyStartTrans](const GameCurrencyNum &granted) {
                                if (CurrencyFlies(granted.Type))
                                    n().FlyCurrency(granted, flyStartTrans);
                            },
                            {});
        } else if (reward && dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(reward->GameItemReward.get())) {
            // The flight carries an amount of 0 and is there for show; the cash itself comes from
            // the item passed to ApplyReward.
            n().ApplyReward(reward, false, false, {}, [this, flyStartTrans](const GameItem &) {
                n().FlyCurrency(GameCurrencyNum(GameCurrencyType::Cash, 0), flyStartTrans);
            });
        } else if (reward) {
            n().ApplyReward(reward, true, true, {}, {});
        }
        transaction.Dispose();
    }
    // Done after the id is marked, so the stage now reads as Claimed and no longer lights the red
    // dot.
    UpdateAllProcessRewardModels();
    CheckWheelHaveRedPoint();
    publish(TurntableClaimedProcessRewardEvent{});
}

// ---- status and record ----

std::string TurntableManager::StatusLine() const {
    if (!IsBaseFunctionValid)
        return "turntable: locked";
    // Indexed by the enum's value, so the names must keep the order of TurntablePhase.
    static const char *kPhases[] = {"None", "Running", "CoolDown", "Closing"};
    int claimable = 0;
    for (const auto &m : _processRewardModelList)
        claimable += m.State == TurntableProcessRewardState::UnClaimed ? 1 : 0;
    return std::string("turntable: ") + kPhases[static_cast<int>(CurrentPhase)] + " group " +
           std::to_string(CurrentGroupId()) + ", left " + std::to_string(static_cast<long long>(SecondsToNextPhase())) +
           " s, spins " + std::to_string(GetTurntableWheelCount()) + ", guarantee " +
           std::to_string(GetTurntableGuaranteesCount()) + ", free left " +
           std::to_string(std::max(0, S().FreeUseCountLimite - _freeUseWheelCount)) + ", ads " +
           std::to_string(_adsWatchNum) + "/" + std::to_string(S().ADS) + ", stages claimable " +
           std::to_string(claimable);
}

// Resets all four saved values first, so a record with NoVersion leaves a locked turntable with no
// cycle. Models, end times and phase are not touched; Init builds them.
void TurntableManager::Load(const RH::GameRecord &record) {
    const auto &saved = record.TurntableRecord;
    _runningTurntableWheel.reset();
    _adsWatchNum = 0;
    _freeUseWheelCount = 0;
    _hasTurntableSystemUnlock = false;
    if (saved.TurntableVersion == RH::TurntableSystemVersion::NoVersion)
        return;
    _hasTurntableSystemUnlock = saved.HasTurntableSystemUnlock;
    _adsWatchNum = saved.AdsWatchNum;
    _freeUseWheelCount = saved.FreeUseWheelCount;
    const auto &w = saved.TurntableWheelRecord;
    TurntableWheelArchive archive{w.TurntableGroupId, w.TurntableGroupStartTimestamp, w.WheelCount, w.GuaranteesCount,
                                  {}};
    if (w.FinishedProcessWheelIds)
        archive.FinishedProcessWheelIds.insert(w.FinishedProcessWheelIds->begin(), w.FinishedProcessWheelIds->end());
    // Kept even if the saved turntable is still locked; Unlock then replaces it with a first
    // cycle.
    _runningTurntableWheel = std::move(archive);
}

// Marks the record with a version so that the next Load reads it.
void TurntableManager::Save(RH::GameRecord &record) {
    auto &out = record.TurntableRecord;
    out.TurntableVersion = RH::TurntableSystemVersion::Init;
    out.HasTurntableSystemUnlock = _hasTurntableSystemUnlock;
    out.AdsWatchNum = _adsWatchNum;
    out.FreeUseWheelCount = _freeUseWheelCount;
    // Cleared first and filled only for an unlocked turntable with a cycle, so no old cycle stays
    // in the record.
    out.TurntableWheelRecord = RH::TurntableWheelRecord{};
    if (_runningTurntableWheel && _hasTurntableSystemUnlock) {
        auto &w = out.TurntableWheelRecord;
        w.TurntableGroupId = _runningTurntableWheel->TurntableGroupId;
        w.TurntableGroupStartTimestamp = _runningTurntableWheel->TurntableGroupStartTimestamp;
        w.WheelCount = _runningTurntableWheel->WheelCount;
        w.GuaranteesCount = _runningTurntableWheel->GuaranteesCount;
        // Created even when no stage has been claimed, so the saved cycle holds an empty set and
        // not a missing one.
        w.FinishedProcessWheelIds.emplace();
        for (std::int32_t id : _runningTurntableWheel->FinishedProcessWheelIds)
            w.FinishedProcessWheelIds->insert(id);
    }
}

} // namespace AppLogic
