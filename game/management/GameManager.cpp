/*
 * Keeps the management panel's unlock state and red dots, and buys a whole level's upgrades in one
 * run. Once the player's level is high enough the system unlocks; the dots are then computed and
 * kept current by event handlers until the player leaves the level. The upgrade run begins with a
 * dry run that counts cash and diamonds without paying, and its totals cap what the coroutine may
 * spend, zone by zone, with a zone's facilities after the zone itself. Game data comes through the
 * neighbours object, and the coroutine fetches its zone again after each wait, because the state
 * may have changed meanwhile.
 */
#include "game/management/GameManager.h"

#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/account/UpgradeConsumeTracker.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/routines/IRoutineHost.h"
#include "game/management/ManagementEvents.h"
#include "game/ui/framework/RedDotSystem.h"

#include <algorithm>

namespace AppLogic {

namespace {

using cfg::Hearthold::DevZoneType;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;

constexpr const char *kEntry = "Root.Main.GameManagerEntry";
constexpr float kFramedZoneWait = 0.3f;
constexpr float kFacilityLevelWait = 0.03f;

// Disposal runs in this order of the subscription slots (the tenant level and renewal listeners last).
constexpr std::array<int, 12> kDisposalOrder = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 4, 3};

Hearthold::RedDotSystem *Dots() {
    return Hearthold::RedDotSystem::Instance();
}

// The zones of the level with the first power room first and every other power room left out.
template <class Zones, class Visit> void InUpgradeOrder(const Zones &zones, Visit &&visit) {
    // Zones A, P1, B, P2 with two power rooms are visited as P1, A, B. The dry run and the run
    // share this order, so the budget is counted in the same sequence as it is spent.
    auto power =
        std::find_if(zones.begin(), zones.end(), [](const auto &z) { return z.Type == DevZoneType::PowerRoom; });
    if (power != zones.end())
        visit(*power);
    for (const auto &zone : zones)
        if (zone.Type != DevZoneType::PowerRoom)
            visit(zone);
}

// Adds up every entry of the type, as a cost may list one currency more than once; a currency not
// listed gives 0.
std::int64_t AmountOf(const UpgradeCost &cost, GameCurrencyType type) {
    std::int64_t sum = 0;
    for (const auto &c : cost)
        if (c.Type == type)
            sum += c.Num;
    return sum;
}

} // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() {
    // The handlers and the coroutine hold this, so all of them have to end before the object goes.
    _globalPlayerFameChangeEventToken.Dispose();
    for (auto &token : _redPointTokens)
        token.Dispose();
    if (_upgradeRoutine)
        _upgradeRoutine.stop();
}

void GameManager::SetNeighbours(GameManagerNeighbours *neighbours) {
    // Null brings back the built-in neighbours, so the pointer is not left empty.
    _neighbours = neighbours ? neighbours : &_defaultNeighbours;
}

// --- Unlock.

bool GameManager::MeetsUnlockLevel() const {
    return N().GlobalPlayerLevel() >= N().GameManagerOpenLevel();
}

void GameManager::Init() {
    DrawDebugPage();
    _isUnlock = MeetsUnlockLevel();
    if (_isUnlock) {
        // The dots wait for the next level entry.
        UnlockRankSystem();
        return;
    }
    // The event serves only as a signal: the handler reads the player's level again through
    // MeetsUnlockLevel.
    _globalPlayerFameChangeEventToken = EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](const GlobalPlayerLevelChangeEvent &) { OnGlobalPlayerFameChangeEvent(); });
}

void GameManager::UnlockRankSystem() {
    // Set before the event goes out, so a listener that asks at once already finds the system
    // unlocked.
    _isUnlock = true;
    EventBus::Global().Publish(GameManagerSystemUnlockEventData{});
}

void GameManager::OnGlobalPlayerFameChangeEvent() {
    // Level changes below the threshold end here and leave the subscription in place for the next
    // one.
    if (_isUnlock || !MeetsUnlockLevel())
        return;
    UnlockRankSystem();
    // Unlocked in the middle of a level: every dot at once.
    InitGameManagerRedPoint();
    // Comes last because this method runs inside that very subscription's handler.
    _globalPlayerFameChangeEventToken.Dispose();
}

// --- Red dots.

void GameManager::InitGameManagerRedPoint() {
    if (!_isUnlock)
        return;
    // The dots are brought up to date first; the listeners then only have to follow changes.
    UpDateRedPoint();
    RegisterRedPointListener();
}

void GameManager::OnLeaveLevelPre() {
    // Ends the updates but clears no dot: the counts stay as last set until the next refresh.
    RemoveRedPointListener();
}

void GameManager::RegisterRedPointListener() {
    // A second entry without a leave in between must not subscribe twice.
    RemoveRedPointListener();
    // Each token sits in the slot numbered by its event's enum value. kDisposalOrder names slots
    // by the same numbers, so adding or reordering events means changing the array and the order
    // together.
    auto on = [this](ManagementDotEvent which, auto handler) {
        _redPointTokens[static_cast<std::size_t>(which)] = N().Subscribe(which, handler);
    };
    using E = ManagementDotEvent;
    on(E::GlobalPlayerLevelChange, [this](std::int32_t) { UpDateRedPoint(); });
    on(E::SignTenantContract, [this](std::int32_t) { UpdateGameManagerTenantRedPoint(); });
    on(E::UnSignTenantContract, [this](std::int32_t) { UpdateGameManagerTenantRedPoint(); });
    on(E::TenantContractReNew, [this](std::int32_t) { UpdateGameManagerTenantRedPoint(); });
    on(E::TenantLevelChange, [this](std::int32_t) { UpdateGameManagerTenantRedPoint(); });
    on(E::DevZoneStatusChanged, [this](std::int32_t) { UpdateGameManagerTenantRedPoint(); });
    on(E::DevZoneUpgrade, [this](std::int32_t zoneLevel) {
        // A zone reported at level 1 or below raises the unread flag for pets; at level 2 and
        // above the flag is left alone. The build dots are recomputed either way.
        if (zoneLevel <= 1)
            IsPetRedPointUnRead = true;
        UpdateGameManagerBuildRedPoint();
    });
    on(E::PetSign, [this](std::int32_t) { UpdateGameManagerPetRedPoint(); });
    on(E::PetUnSign, [this](std::int32_t) { UpdateGameManagerPetRedPoint(); });
    on(E::PetLevelUp, [this](std::int32_t) { UpdateGameManagerPetRedPoint(); });
    on(E::DevZonePetSickTrouble, [this](std::int32_t) { UpdateGameManagerPetRedPoint(); });
    on(E::DevZonePetSickTroubleFinish, [this](std::int32_t) { UpdateGameManagerPetRedPoint(); });
}

void GameManager::RemoveRedPointListener() {
    // Also runs over empty slots, since RegisterRedPointListener calls it before subscribing for
    // the first time.
    for (int slot : kDisposalOrder) {
        _redPointTokens[static_cast<std::size_t>(slot)].Dispose();
        _redPointTokens[static_cast<std::size_t>(slot)] = {};
    }
}

void GameManager::UpDateRedPoint() {
    UpdateGameManagerBuildRedPoint();
    UpdateGameManagerTenantRedPoint();
    UpdateGameManagerPetRedPoint();
}

void GameManager::SetLevelLeaf(int levelId, const std::string &suffix, int count) const {
    // The tree is addressed by the level's number, not its id; a number outside 1 to 4 sets
    // nothing.
    const int number = N().LevelNumber(levelId);
    auto *dots = Dots();
    if (!dots || number < 1 || number > 4)
        return;
    // suffix is "Build.LevelN.Room" style with N filled in here.
    std::string path = std::string(kEntry) + "." + suffix;
    // For level number 2, "Build.Level{N}.Room" ends up as
    // "Root.Main.GameManagerEntry.Build.Level2.Room". The suffix must contain "{N}": without it
    // find returns npos and replace throws.
    path.replace(path.find("{N}"), 3, std::to_string(number));
    dots->Set(path, count);
}

void GameManager::UpdateGameManagerBuildRedPoint() {
    for (const int level : N().EnteredLevels()) {
        const auto zones = N().LevelZones(level);
        // A level without zone data keeps the dots it had; they are not reset to 0.
        if (!zones)
            continue;
        SetLevelLeaf(level, "Build.Level{N}.Room", BuildDot(*zones, GameManagerDevZoneType::Room));
        SetLevelLeaf(level, "Build.Level{N}.NonRoom", BuildDot(*zones, GameManagerDevZoneType::NonRoom));
        SetLevelLeaf(level, "Build.Level{N}.Manager", BuildDot(*zones, GameManagerDevZoneType::Manager));
        SetLevelLeaf(level, "Build.Level{N}.Special", BuildDot(*zones, GameManagerDevZoneType::Special));
    }
}

void GameManager::UpdateGameManagerTenantRedPoint() {
    for (const int level : N().EnteredLevels())
        if (const auto zones = N().LevelZones(level))
            SetLevelLeaf(level, "Tenant.Level{N}", TenantNeedsCare(*zones) ? 1 : 0);
}

void GameManager::UpdateGameManagerPetRedPoint() {
    for (const int level : N().EnteredLevels())
        if (const auto zones = N().LevelZones(level))
            SetLevelLeaf(level, "Pet.Level{N}", PetDot(*zones));
}

// The first matching test wins, so the order matters: an ordinary room is taken first, while a
// special room falls through to the later tests. A zone that matches none gets None, a category
// for which no dot is set.
GameManagerDevZoneType GameManager::BuildCategory(const ManagedZone &zone) {
    if (zone.IsRoomType && !zone.IsSpecial)
        return GameManagerDevZoneType::Room;
    if (zone.IsPublicType)
        return GameManagerDevZoneType::NonRoom;
    if (zone.IsManagerType)
        return GameManagerDevZoneType::Manager;
    if ((zone.IsRoomType && zone.IsSpecial) || zone.IsSpecialType)
        return GameManagerDevZoneType::Special;
    return GameManagerDevZoneType::None;
}

// Answers 1 or 0, not a count: three buildable zones still give 1. Only unbuilt zones matter here,
// so a built zone ready for its next level raises no build dot.
int GameManager::BuildDot(const std::vector<ManagedZone> &zones, GameManagerDevZoneType category) {
    for (const ManagedZone &zone : zones)
        if (BuildCategory(zone) == category && !zone.IsBuilt() && zone.MeetNextLevelUnlockCondition &&
            !zone.IsUpgrading)
            return 1;
    return 0;
}

int GameManager::BuildDot(int levelId, GameManagerDevZoneType category) const {
    const auto zones = N().LevelZones(levelId);
    return zones ? BuildDot(*zones, category) : 0;
}

int GameManager::GetBuildLevelRedPointRoom(int l) const {
    return BuildDot(l, GameManagerDevZoneType::Room);
}
int GameManager::GetBuildLevelRedPointNonRoom(int l) const {
    return BuildDot(l, GameManagerDevZoneType::NonRoom);
}
int GameManager::GetBuildLevelRedPointManager(int l) const {
    return BuildDot(l, GameManagerDevZoneType::Manager);
}
int GameManager::GetBuildLevelRedPointSpecial(int l) const {
    return BuildDot(l, GameManagerDevZoneType::Special);
}

// One room is enough. A built room without a tenant counts, and so does a tenant who can level up
// or whose lease has expired; a protest counts by itself, whatever the other flags say. Zones that
// are not rooms are passed over.
bool GameManager::TenantNeedsCare(const std::vector<ManagedZone> &zones) {
    for (const ManagedZone &zone : zones) {
        if (!zone.IsRoomType)
            continue;
        if (zone.IsBuilt() && !zone.IsSignTalent)
            return true;
        if (zone.IsSignTalent && (zone.TenantCanLevelUp || zone.LeaseExpired))
            return true;
        if (zone.RoomReqProtest)
            return true;
    }
    return false;
}

int GameManager::GetTenantLevelRedPoint(int enteredLevel) const {
    const auto zones = N().LevelZones(enteredLevel);
    return zones && TenantNeedsCare(*zones) ? 1 : 0;
}

int GameManager::PetDot(const std::vector<ManagedZone> &zones) const {
    if (!N().PetIsUnlock())
        return 0;
    // The empty-room test needs a built room, but a sick pet counts without that condition.
    for (const ManagedZone &zone : zones)
        if (zone.IsRoomType && ((zone.IsBuilt() && !zone.HasPet) || zone.PetSick))
            return 1;
    return 0;
}

int GameManager::GetPetLevelRedPoint(int enteredLevel) const {
    const auto zones = N().LevelZones(enteredLevel);
    return zones ? PetDot(*zones) : 0;
}

bool GameManager::GetTenantLevelRedPointMainPag(int enteredLevel) const {
    // The level the player is in shows its own needs; outside the panel only the others call.
    if (enteredLevel == N().TargetLevelId())
        return false;
    const auto zones = N().LevelZones(enteredLevel);
    return zones && TenantNeedsCare(*zones);
}

// With levels 1, 2 and 3 entered and the player in 2, only 1 and 3 can light this dot.
bool GameManager::IsGameManagerEnterRedPoint() const {
    for (const int level : N().EnteredLevels())
        if (GetTenantLevelRedPointMainPag(level))
            return true;
    return false;
}

std::string GameManager::StatusLine() const {
    // The group counts are read from the dot tree as last set, while the outside dot is worked out
    // afresh from the zones, so the two can differ for a moment.
    auto *dots = Dots();
    auto count = [&](const char *group) {
        return std::to_string(dots ? dots->GetRedDotCount(std::string(kEntry) + "." + group) : 0);
    };
    return std::string("management: ") + (_isUnlock ? "unlocked" : "locked") + ", dots build " + count("Build") +
           " tenant " + count("Tenant") + " pet " + count("Pet") + ", outside dot " +
           (IsGameManagerEnterRedPoint() ? "yes" : "no");
}

void GameManager::UpdateRedDotCache() {
    // Cleared before the null check, so without a dot system the cache is empty and not stale.
    _redDotCache.clear();
    auto *dots = Dots();
    if (!dots)
        return;
    for (const std::string &path : Hearthold::RedDotSystem::RedDotTreeList())
        if (path != "Root")
            _redDotCache[path] = dots->GetRedDotCount(path);
}

// --- The dry run.

bool GameManager::Fits(GameCurrencyType type, std::int64_t counted, std::int64_t amount) const {
    // The dry run pays nothing, so the wallet stays full and counted stands for what is already
    // claimed. With 1000 in the wallet and 700 counted, 300 more fits and 301 does not.
    return N().GetCurrency(type) >= counted + amount;
}

// Returns whether anything was counted, so an empty cost gives false. With wholeOrNothing, a
// shortfall in either currency leaves the totals untouched; without it each entry stands alone:
// for 500 cash and 20 diamonds with only 10 diamonds left, the cash is counted and the result is
// true.
bool GameManager::TryConsumeCurrency(const UpgradeCost &cost, const std::string &source, const std::string &subSource,
                                     Totals &totals, UpgradeConsumeTracker &tracker, const std::string &reason,
                                     bool wholeOrNothing) const {
    if (wholeOrNothing) {
        // A zone level is bought whole or not at all: count it only when all of it fits.
        const std::int64_t cash = AmountOf(cost, GameCurrencyType::Cash);
        const std::int64_t gems = AmountOf(cost, GameCurrencyType::Diamond);
        if (!Fits(GameCurrencyType::Cash, totals.cash, cash) || !Fits(GameCurrencyType::Diamond, totals.gems, gems))
            return false;
    }
    bool counted = false;
    for (const auto &entry : cost) {
        // Only cash and diamonds have a running total; an entry in another currency is neither
        // checked nor counted.
        std::int64_t *total = entry.Type == GameCurrencyType::Cash      ? &totals.cash
                              : entry.Type == GameCurrencyType::Diamond ? &totals.gems
                                                                        : nullptr;
        if (!total || !Fits(entry.Type, *total, entry.Num))
            continue;
        *total += entry.Num;
        tracker.AddLog(source, subSource, entry.Type, entry.Num, reason);
        counted = true;
    }
    return counted;
}

bool GameManager::TryConsumeForUpgrade(const ManagedZone &zone, Totals &totals, UpgradeConsumeTracker &tracker) const {
    // The run climbs every zone as far as it can pay, so the dry run counts every level it would buy: each
    // level's price, then the diamonds that finish its build at once (a build under 1 s needs none).
    std::size_t step = 0;
    // Follows the level the zone would reach. The result says whether that is at least 1, which is
    // what CountUpgradeConsume needs before it counts the zone's facilities.
    int level = zone.Level;
    auto finish = [&](float seconds, const char *reason) {
        const std::int64_t gems = N().EvaluateDevZoneUpgradeCompleteAtOnceCost(seconds);
        if (!Fits(GameCurrencyType::Diamond, totals.gems, gems))
            return false;
        totals.gems += gems;
        tracker.AddLog(zone.Name, "", GameCurrencyType::Diamond, gems, reason);
        return true;
    };
    // A build under way is the first of the LevelSteps and its price is not counted again, just
    // the diamonds for the time left; the climb then goes on from the second step.
    if (zone.IsUpgrading && !zone.LevelSteps.empty()) {
        if (!finish(zone.UpgradeTimeRemain, "加速剩余升级时间"))
            return level >= 1;
        ++level;
        step = 1;
    }
    // Take level 0, two steps of 400 cash with 10 diamonds each to finish, and a wallet of 1000
    // cash and 15 diamonds. The first step counts 400 and 10 and reaches level 1. The second
    // counts 400 more, but 20 diamonds exceed 15, so the loop ends at level 1 with 800 and 10: a
    // price stays counted even when its finish does not fit.
    for (; step < zone.LevelSteps.size(); ++step) {
        const auto &next = zone.LevelSteps[step];
        if (!TryConsumeCurrency(next.Cost, zone.Name, "", totals, tracker, "建造/升级", true))
            break;
        if (next.BuildSeconds >= 1 && !finish(next.BuildSeconds, "加速升级时间"))
            break;
        ++level;
    }
    return level >= 1;
}

void GameManager::ConsumeFacilityUpgrades(const ManagedZone &zone, Totals &totals,
                                          UpgradeConsumeTracker &tracker) const {
    // LevelCosts starts with the level after the current one: a facility at level 3 logs its first
    // entry as Lv.4. Here each currency entry is counted by itself, and one that does not fit does
    // not end the loop.
    for (const ManagedFacility &facility : zone.Facilities)
        for (std::size_t i = 0; i < facility.LevelCosts.size(); ++i)
            TryConsumeCurrency(facility.LevelCosts[i], zone.Name, facility.Name, totals, tracker,
                               "设施升级到Lv." + std::to_string(facility.Level + static_cast<int>(i) + 1), false);
}

void GameManager::CountUpgradeConsume(int targetLevel, Totals &totals, UpgradeConsumeTracker &tracker) const {
    const auto zones = N().LevelZones(targetLevel);
    if (!zones)
        return;
    InUpgradeOrder(*zones, [&](const ManagedZone &zone) {
        if (TryConsumeForUpgrade(zone, totals, tracker))
            ConsumeFacilityUpgrades(zone, totals, tracker);
    });
}

void GameManager::CheckUpgradeConsumeNum(int targetLevel, std::int64_t &totalCash, std::int64_t &totalGems) {
    UpgradeConsumeTracker tracker;
    // The incoming values count as already claimed, so a caller can carry the totals from one
    // level to the next, or pass zeros to start afresh.
    Totals totals{totalCash, totalGems};
    CountUpgradeConsume(targetLevel, totals, tracker);
    tracker.PrintLogs();
    totalCash = totals.cash;
    totalGems = totals.gems;
}

// --- The run.

void GameManager::OneLevelUp() {
    if (_isUpgrading)
        return;
    // Set before the start because the run clears it at its end, which can come within the start
    // call itself; the flag then decides whether the handle is kept.
    _isUpgrading = true;
    N().OpenPage(UIPageId::OneLevelupPage, true);
    // The run never pays more than the dry run of this level showed.
    UpgradeConsumeTracker dryRun;
    // Both are reset for each run, or the last run's spending would eat into the new budget.
    _budget = {};
    _spent = {};
    CountUpgradeConsume(N().TargetLevelId(), _budget, dryRun);
    // Without a routine host the engine starts the run directly.
    auto *host = Nerith::Framework::IRoutineHost::Current();
    engine::RoutineHandle handle =
        host ? host->StartHostedRoutine(UpgradeRun()) : engine::routines::start(UpgradeRun());
    // A run with nothing to do has ended already.
    _upgradeRoutine = _isUpgrading ? handle : engine::RoutineHandle{};
}

void GameManager::StopUpgrade() {
    if (_upgradeRoutine)
        _upgradeRoutine.stop();
    _upgradeRoutine = {};
    // Remembered before the flag is cleared, so the page is closed only for a run that was active.
    // With the flag already down, a call that comes back here from closing the page finds nothing
    // running. Levels bought so far are kept.
    const bool wasRunning = _isUpgrading;
    _isUpgrading = false;
    if (wasRunning && N().IsPageOpen(UIPageId::OneLevelupPage))
        N().ClosePage(UIPageId::OneLevelupPage, false);
}

// Given a budget of 800 cash and 10 diamonds with 400 and 10 spent, a 400 cash price passes, since
// reaching the limit exactly is allowed, but one more diamond does not.
bool GameManager::WithinBudget(const UpgradeCost &cost) const {
    return _spent.cash + AmountOf(cost, GameCurrencyType::Cash) <= _budget.cash &&
           _spent.gems + AmountOf(cost, GameCurrencyType::Diamond) <= _budget.gems;
}

void GameManager::Spend(const UpgradeCost &cost) {
    _spent.cash += AmountOf(cost, GameCurrencyType::Cash);
    _spent.gems += AmountOf(cost, GameCurrencyType::Diamond);
}

// Decides only whether the camera frames the zone, not what is bought. Both halves must hold: the
// zone is built or can move on now, and at least one facility below its top level can be upgraded.
// A zone that has just its own level to gain gives false.
bool GameManager::HasPayableWork(const ManagedZone &zone) const {
    bool zoneWork = false;
    if (zone.IsBuilt())
        zoneWork = true;
    else if (zone.IsUpgrading)
        zoneWork = N().GetCurrency(GameCurrencyType::Diamond) >=
                   N().EvaluateDevZoneUpgradeCompleteAtOnceCost(zone.UpgradeTimeRemain);
    else
        zoneWork = zone.CanUpgradeNow;
    if (!zoneWork)
        return false;
    return std::any_of(zone.Facilities.begin(), zone.Facilities.end(),
                       [](const ManagedFacility &f) { return f.Level < f.MaxLevel && f.CanUpgradeNow; });
}

engine::Routine GameManager::UpgradeRun() {
    // Lives in this coroutine's frame and is passed on by reference, which holds because each
    // zone's routine is awaited before the next begins.
    UpgradeConsumeTracker tracker;
    std::vector<std::int32_t> order;
    // Ids are collected, not zones: the purchases change the zones during the run, so each one is
    // read when its turn comes.
    InUpgradeOrder(N().CurrentLevelZones(), [&](const ManagedZone &zone) { order.push_back(zone.Id); });
    for (const std::int32_t zoneId : order)
        co_await UpgradeDevZoneWithFacilities(zoneId, tracker);
    tracker.PrintLogs();
    N().ClosePage(UIPageId::OneLevelupPage, true);
    // The handle is emptied and the flag dropped at the end, so a later StopUpgrade has nothing to
    // stop and OneLevelUp may start again.
    _upgradeRoutine = {};
    _isUpgrading = false;
}

engine::Routine GameManager::UpgradeDevZoneWithFacilities(std::int32_t zoneId, UpgradeConsumeTracker &tracker) {
    auto zone = N().Zone(zoneId);
    if (!zone)
        co_return;
    if (N().IsInOneLevelupState() && HasPayableWork(*zone))
        if (auto *area = N().OneLevelupFocusArea()) {
            N().FocusCameraAtSimObject(zoneId, area);
            co_await engine::wait::seconds(kFramedZoneWait);
        }
    // One zone level a frame: a build is started on one frame and finished with diamonds on the next.
    for (;;) {
        // Read anew on every pass, since the last purchase and the frame in between have changed
        // it; LevelSteps.front() is thus the next step from where the zone stands now.
        zone = N().Zone(zoneId);
        if (!zone || zone->Level >= zone->MaxLevel || zone->LevelSteps.empty())
            break;
        // A level of 400 cash that takes 10 diamonds to finish is two passes: the first pays 400
        // and leaves the zone upgrading, the second finds it so and prices the 10 diamonds, or
        // fewer if time has run off.
        UpgradeCost price = zone->IsUpgrading
                                ? UpgradeCost{{GameCurrencyType::Diamond,
                                               N().EvaluateDevZoneUpgradeCompleteAtOnceCost(zone->UpgradeTimeRemain)}}
                                : zone->LevelSteps.front().Cost;
        // The budget is asked first, so a price beyond it is not even tried. Either refusal ends
        // the climb of this zone but not the run: its facilities and the other zones still follow.
        if (!WithinBudget(price) || !N().TryStartUpgradeDevZoneOneLeveUp(zoneId, tracker))
            break;
        // Books the price read before the purchase, as the zone may already show its next step by
        // now.
        Spend(price);
        co_await engine::wait::nextFrame();
    }
    // Sent even if nothing was bought, and once more on leaving, whichever way the routine goes
    // from here. A zone not found at the very start sends none.
    EventBus::Global().Publish(GlobalPlayerLevelEffectFlyDone{});
    zone = N().Zone(zoneId);
    if (!zone || !zone->IsBuilt()) {
        EventBus::Global().Publish(GlobalPlayerLevelEffectFlyDone{});
        co_return;
    }
    // A copy, because zone is reassigned inside the loop and iterating over its own list would
    // then be left dangling.
    const auto facilities = zone->Facilities;
    for (const ManagedFacility &start : facilities) {
        for (;;) {
            zone = N().Zone(zoneId);
            if (!zone)
                break;
            // Matched by id in the fresh zone, as start still holds the levels and costs from
            // before the first purchase.
            auto it = std::find_if(zone->Facilities.begin(), zone->Facilities.end(),
                                   [&](const ManagedFacility &f) { return f.Id == start.Id; });
            if (it == zone->Facilities.end() || it->LevelCosts.empty())
                break;
            const UpgradeCost price = it->LevelCosts.front();
            // A refusal ends this facility alone; the next one may be cheaper and still fit the
            // budget.
            if (!WithinBudget(price) || !N().TryUpgradeFacilityOneLvlUp(start.Id, tracker))
                break;
            Spend(price);
            co_await engine::wait::seconds(kFacilityLevelWait);
        }
    }
    EventBus::Global().Publish(GlobalPlayerLevelEffectFlyDone{});
}

} // namespace AppLogic
