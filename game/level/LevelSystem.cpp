/*
 * Answers which areas and levels of the current country are open, sells levels for cash, runs the
 * price-off clock, switches the played level and keeps the building models with their record. Rows
 * come from the tables, while live state such as unlocked areas, bought levels, cash and player
 * level is read through the installed neighbours on each query. Changes to areas, levels and the
 * price-off are made inside a record transaction and announced on the event bus after it is
 * disposed. Load or SetDefault fills the models, and the entry coroutine keeps one level switch
 * running at a time through shared flags.
 */
#include "game/level/LevelSystem.h"

#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/LevelInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelTables.h"
#include "game/ui/framework/UIPage.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

// Finishes at once, so a caller awaiting the default simply goes on with no level switched.
engine::Task<void> LevelNeighbours::SimEntryLevel(std::int32_t) {
    co_return;
}

LevelSystem::LevelSystem() = default;
// Lets go of the subscription held in the token, so the event bus keeps no handler of a destroyed
// system.
LevelSystem::~LevelSystem() {
    _fameToken.Dispose();
}

// Null goes back to the built-in default, which keeps N() valid at all times. The object passed in
// is not owned and has to outlive its use here.
void LevelSystem::SetNeighbours(LevelNeighbours *neighbours) {
    _neighbours = neighbours ? neighbours : &_defaultNeighbours;
}
void LevelSystem::SetTables(std::shared_ptr<const LevelTables> tables) {
    _tables = std::move(tables);
}
const LevelTables &LevelSystem::Tables() const {
    // Null tables, at the start or after SetTables(nullptr), are read from the config on the next
    // use. The reference handed out is tied to _tables, so do not keep it across a SetTables call.
    if (!_tables)
        _tables = LevelTables::FromConfig(cfg::TableManager::Tables());
    return *_tables;
}

void LevelSystem::Init() {
    // Until this is set, LevelSystemUIEnter shows the unlock hint and goes no further. It is a
    // separate condition from IsMapEntryUnlocked, which compares the player level.
    _isUnlocked = true;
    Init_InvestmentBuildPart();
    DrawDebugPage();
}

// --- Level numbers -------------------------------------------------------------------------------------------

std::int32_t LevelSystem::GetLevelNumber(std::int32_t levelId) const {
    // A null row still takes up its number: with rows 101, null, 103 the level 103 is number 3,
    // and number 2 gives 0 in GetLevelIdByNumber. Reordering the table therefore renumbers the
    // levels.
    const auto &levels = Tables().SimLevels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->Id == levelId)
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

std::int32_t LevelSystem::GetLevelIdByNumber(std::int32_t number) const {
    const auto &levels = Tables().SimLevels;
    // The lower bound must be tested first, since 0 would pass the size test and index before the
    // start of the list.
    if (number < 1 || static_cast<std::size_t>(number) > levels.size() || !levels[number - 1])
        return 0;
    return levels[number - 1]->Id;
}

// --- Areas and levels ----------------------------------------------------------------------------------------

const cfg::Hearthold::CountryDataInfo *LevelSystem::CurrentCountry() const {
    // Without a sim the default country id is 0, which would be logged as a missing row, so most
    // callers ask HasSim before coming here.
    const auto *country = Tables().Country(N().TargetCountryId());
    if (!country)
        engine::logError("LevelSystem: no country row " + std::to_string(N().TargetCountryId()));
    return country;
}

// An area carries the id of the level it opens, so one id serves for both lookups. The pointer
// belongs to the tables, not to the caller.
const cfg::Hearthold::LevelInfo *LevelSystem::FindArea(std::int32_t levelId) const {
    const auto *country = CurrentCountry();
    if (!country)
        return nullptr;
    for (const auto &area : country->LevelInfo)
        if (area && area->Id == levelId)
            return area.get();
    return nullptr;
}

std::optional<std::int32_t> LevelSystem::PreviousLevelInCountry(std::int32_t levelId) const {
    const auto *country = CurrentCountry();
    if (!country)
        return std::nullopt;
    // Null entries are stepped over, so in the list 101, null, 103 the level before 103 is 101.
    // The first level and an id that is not in the list both end in nullopt.
    const cfg::Hearthold::LevelInfo *previous = nullptr;
    for (const auto &area : country->LevelInfo) {
        if (area && area->Id == levelId)
            return previous ? std::optional<std::int32_t>(previous->Id) : std::nullopt;
        if (area)
            previous = area.get();
    }
    return std::nullopt;
}

// Anything missing (sim, country state or area row) reads as Locked, so callers need no separate
// error path. Otherwise the row itself picks the state from two facts: whether the area is in the
// unlocked set and the player level.
AreaState LevelSystem::GetAreaState(std::int32_t levelId) const {
    if (!N().HasSim())
        return AreaState::Locked;
    const auto *unlocked = N().TargetCountryUnlockedAreas();
    if (!unlocked)
        return AreaState::Locked;
    const auto *area = FindArea(levelId);
    if (!area)
        return AreaState::Locked;
    return area->GetAreaState(unlocked->count(levelId) != 0, N().GlobalPlayerLevel());
}

// A result of 0 can mean an unknown area or no country state as well as a requirement of 0, so it
// does not prove that the area can be opened.
std::int32_t LevelSystem::GetAreaUnlockFameRequirement(std::int32_t levelId) const {
    if (!N().HasSim() || !N().TargetCountryUnlockedAreas())
        return 0;
    const auto *area = FindArea(levelId);
    return area ? area->FameToUnlock : 0;
}

// Player level and country are not looked at here; a caller that wants those rules applied asks
// GetAreaState first.
void LevelSystem::UnlockArea(std::int32_t levelId) {
    if (!N().HasSim())
        return;
    auto *unlocked = N().TargetCountryUnlockedAreas();
    if (!unlocked)
        return;
    // An area that is already open opens no new transaction, but the event below still goes out,
    // so handlers must cope with hearing of the same area twice.
    if (!unlocked->count(levelId)) {
        RecordTransaction t(ETransactionName::UnlockArea);
        unlocked->insert(levelId);
        t.Dispose();
    }
    EventBus::Global().Publish(AreaUnlockedEvent(levelId));
}

bool LevelSystem::IsLevelUnlocked(std::int32_t levelId) const {
    const auto *row = Tables().SimLevel(levelId);
    if (!row) {
        engine::logError("LevelSystem: no level row " + std::to_string(levelId));
        return false;
    }
    // Default levels count as owned even with no sim or saved state, which is why this test comes
    // before the sim is asked.
    if (row->UnlockInDefault)
        return true;
    if (!N().HasSim() || !N().TargetCountryUnlockedAreas())
        return false;
    // A level without a saved state yet counts as not bought.
    return N().LevelRecordIsUnlocked(levelId).value_or(false);
}

std::string LevelSystem::GetLevelName(std::int32_t levelId) const {
    const auto *row = Tables().SimLevel(levelId);
    return row ? N().GetText(row->NameIdt.str()) : std::string();
}
std::string LevelSystem::GetLevelDesc(std::int32_t levelId) const {
    const auto *row = Tables().SimLevel(levelId);
    return row ? N().GetText(row->DescIdt.str()) : std::string();
}
std::string LevelSystem::GetLevelIcon(std::int32_t levelId) const {
    const auto *row = Tables().SimLevel(levelId);
    return row ? row->IconImagePath.str() : std::string();
}
// Returns 0 for an unknown level too. TryUnlockLevel reads the row itself, so an unknown id is
// refused there and not sold for nothing.
std::int64_t LevelSystem::GetLevelUnlockPrice(std::int32_t levelId) const {
    const auto *row = Tables().SimLevel(levelId);
    return row ? row->CashToUnlock : 0;
}

// True means the level is owned when the call returns, not that it was bought just now: an owned
// level returns true with no cost, event or report. False leaves cash and ownership as they were.
bool LevelSystem::TryUnlockLevel(std::int32_t levelId) {
    if (!N().HasSim() || !N().TargetCountryUnlockedAreas())
        return false;
    const auto *row = Tables().SimLevel(levelId);
    if (!row) {
        engine::logError("LevelSystem: no level row " + std::to_string(levelId));
        return false;
    }
    if (IsLevelUnlocked(levelId))
        return true;
    // A level is bought only through its own open area, in the country being played.
    if (row->CountryId != N().TargetCountryId() || GetAreaState(levelId) != AreaState::Unlocked)
        return false;
    // The row's price is charged whether or not a price-off runs; its end time is not consulted.
    // By the default check, a price of 500 is refused at 499 cash and accepted at 500.
    const std::int64_t price = row->CashToUnlock;
    if (!N().CheckCurrencyCost(GameCurrencyType::Cash, price))
        return false;
    {
        // Every check that can refuse the purchase stands above this block, so cash is not taken
        // for a level that is then turned down. Payment and ownership stay together in one
        // transaction.
        RecordTransaction t(ETransactionName::UnlockLevel);
        N().CostCurrency(GameCurrencyType::Cash, price);
        N().Report("OnCashConsume", "购买新关卡", static_cast<double>(price));
        N().SetLevelRecordUnlocked(levelId);
        t.Dispose();
    }
    // Published after the ownership mark is set and the transaction is disposed, so a handler that
    // asks about the level meets the finished purchase.
    EventBus::Global().Publish(LevelUnlockedEvent(levelId));
    N().Report("OnMapSwitch", "购买新关卡", levelId);
    N().Report("OnKeyLevelSwitch_Buy", {}, levelId);
    N().Report("ShuShuUserSetOnce", "first_purcharse_map", static_cast<float>(levelId));
    return true;
}

bool LevelSystem::IsMapEntryUnlocked() const {
    return N().HasSim() && N().GlobalPlayerLevel() >= Tables().LevelSystemMapEntryUnlockLevel;
}

bool LevelSystem::IsNewAreaUnlockable() const {
    if (!N().HasSim())
        return false;
    const auto *unlocked = N().TargetCountryUnlockedAreas();
    if (!unlocked)
        return false;
    const auto *country = CurrentCountry();
    if (!country)
        return false;
    const std::int32_t p = N().GlobalPlayerLevel();
    // Looks for an area the player could open now but has not. An area with FameToUnlock 30 counts
    // from player level 30 on, not at 29; areas open by default are left out because they need no
    // action.
    for (const auto &area : country->LevelInfo)
        if (area && !area->UnlockInDefault && !unlocked->count(area->Id) && area->FameToUnlock <= p)
            return true;
    return false;
}

// With checkCost false this asks whether a level is for sale at all, and with true whether the
// player can also pay. At 400 cash, a level costing 500 counts in the first case and is passed
// over in the second.
bool LevelSystem::IsNewLevelUnlockable(bool checkCost) const {
    if (!N().HasSim() || !N().TargetCountryUnlockedAreas() || Tables().SimLevels.empty())
        return false;
    const std::int64_t cash = N().GetCurrency(GameCurrencyType::Cash);
    const std::int32_t country = N().TargetCountryId();
    for (const auto &row : Tables().SimLevels) {
        if (!row || row->UnlockInDefault || row->CountryId != country)
            continue;
        // The country was compared first because the area lookup searches the current country's
        // list, where a level of another country has no place.
        if (GetAreaState(row->Id) != AreaState::Unlocked)
            continue;
        if (N().LevelRecordIsUnlocked(row->Id).value_or(false))
            continue;
        if (checkCost && cash < row->CashToUnlock)
            continue;
        return true;
    }
    return false;
}

std::vector<std::int32_t> LevelSystem::GetPreviouslyEnteredLevelsId() const {
    const auto entered = N().EnteredLevels();
    // The last valid id in the list is the one left out, so 101, 102, 103 gives 101, 102. The list
    // is in order of first entry, so going back to 101 does not make it the newest. An id below 1
    // cannot become the newest.
    std::int32_t newest = 0;
    for (std::int32_t id : entered)
        if (id >= 1)
            newest = id;
    std::vector<std::int32_t> out;
    // The linear search drops repeated ids while keeping the order of first entry, which a set
    // would lose.
    for (std::int32_t id : entered)
        if (id != newest && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

bool LevelSystem::CheckHistoryMapId(std::int32_t mapId) const {
    const auto previous = GetPreviouslyEnteredLevelsId();
    return std::find(previous.begin(), previous.end(), mapId) != previous.end();
}

// --- Price-off -----------------------------------------------------------------------------------------------

double LevelSystem::UnlockLevelPriceOffTimeLeft() const {
    return _unlockLevelPriceOffEndTime - Nerith::Framework::AppTimeUtil::GetNow();
}

void LevelSystem::StartUnlockLevelPriceOff() {
    {
        RecordTransaction t(ETransactionName::StartUnlockLevelPriceOff);
        // Starting again sets a new end and does not add to the old one: a start at 1000 ends at
        // 4600, and another at 2000 moves the end to 5600.
        _unlockLevelPriceOffEndTime = Nerith::Framework::AppTimeUtil::GetNow() + 3600;
        t.Dispose();
    }
    EventBus::Global().Publish(LevelUnlockPriceOffEvent{});
}

void LevelSystem::UseUnlockLevelPriceOff() {
    {
        // The name stays the start's: saves already carry it.
        RecordTransaction t(ETransactionName::StartUnlockLevelPriceOff);
        // An end one second in the past makes the time left negative at once. With now at 2000 the
        // end becomes 1999 and the time left -1, without waiting for the clock to move.
        _unlockLevelPriceOffEndTime = Nerith::Framework::AppTimeUtil::GetNow() - 1;
        t.Dispose();
    }
    EventBus::Global().Publish(LevelUnlockPriceOffEvent{});
}

// --- The map and entering a level ----------------------------------------------------------------------------

void LevelSystem::LevelSystemUIEnter() {
    using Nerith::LightWeightUI::UIPageId;
    if (!_isUnlocked) {
        N().AddHintToast(N().GetText("General_SystemUnlock", std::to_string(Tables().LevelSystemMapEntryUnlockLevel)));
        return;
    }
    // The flag silences only the log line: each later call still tries to open the page. The top
    // bar and the exposure report wait for success, so a failed open leaves neither behind.
    if (!N().OpenPage(UIPageId::LevelSystemPage, true)) {
        // The map's page is not in the game yet: say so once, and leave the main page as it is.
        if (!_uiEnterLogged)
            engine::logInfo("LevelSystem: the world map page is not in the game yet");
        _uiEnterLogged = true;
        return;
    }
    N().OpenTopInfoPageWithoutSetting();
    N().Report("OnMapSwitch", "大地图页面曝光", -1);
}

engine::Task<void> LevelSystem::EntryLevel(std::int32_t levelId, std::function<void()> onEnterSuccess) {
    using Nerith::LightWeightUI::UIPageId;
    // The page ids only fill the parameters here, since with useCustomUIFlow false the cloud page
    // opens over the current UI and closes neither of them.
    return EntryLevelInternal(levelId, false, UIPageId::MainPage, UIPageId::MainPage, std::move(onEnterSuccess));
}

engine::Task<void> LevelSystem::EntryLevel(std::int32_t levelId, Nerith::LightWeightUI::UIPageId grandParentPageId,
                                           Nerith::LightWeightUI::UIPageId parentPageId,
                                           std::function<void()> onEnterSuccess) {
    return EntryLevelInternal(levelId, true, grandParentPageId, parentPageId, std::move(onEnterSuccess));
}

// The callback is taken by value so that it lives in the coroutine across its waits. Failures
// derived from std::exception are logged and not passed on, and a refused entry also ends
// normally, so onEnterSuccess is the caller's only sign that the level was entered.
engine::Task<void> LevelSystem::EntryLevelInternal(std::int32_t levelId, bool useCustomUIFlow,
                                                   Nerith::LightWeightUI::UIPageId grandParentPageId,
                                                   Nerith::LightWeightUI::UIPageId parentPageId,
                                                   std::function<void()> onEnterSuccess) {
    // One entry at a time: a second one would switch the sim under the first one's clouds.
    if (_entering) {
        engine::logWarning("LevelSystem: level " + std::to_string(levelId) + " is not entered, an entry runs");
        co_return;
    }
    // Set before the first wait, so a call made while this one is suspended already finds the
    // entry running.
    _entering = true;
    _enteringLevelId = levelId;
    _cloudsIn = false;
    ICloudLoadPage *cloud = nullptr;
    bool entered = false;
    try {
        N().GoToGameState(LevelGameState::SimLevelSwitchState);
        cloud = dynamic_cast<ICloudLoadPage *>(N().OpenCloudLoadPage(useCustomUIFlow, grandParentPageId, parentPageId));
        // Covers both a page that did not open and one that is not an ICloudLoadPage, as the cast
        // gives null for each. Throwing sends both through the common failure path below.
        if (!cloud)
            throw std::runtime_error("the cloud page did not open");
        // The sim switches only once the clouds cover the screen. Music, game state and the
        // new-level event follow under that cover, before the clouds part.
        co_await cloud->WaitUntilCloudIn();
        co_await N().SimEntryLevel(levelId);
        N().PlayMainBGM();
        N().GoToGameState(LevelGameState::SimState);
        EventBus::Global().Publish(EnterNewLevelEvent(levelId));
        _cloudsIn = true;
        co_await cloud->WaitUntilCloudOut();
        // The page closes itself as the clouds go out. Dropping the pointer keeps the failure path
        // from closing it again if the delay below throws.
        cloud = nullptr;
        co_await engine::loop::delay(0.3, engine::TimeKind::Scaled, engine::Timing::Update);
        entered = true;
    } catch (const std::exception &e) {
        engine::logError("LevelSystem: entering level " + std::to_string(levelId) + " failed: " + e.what());
    }
    if (!entered) {
        // The game goes on where it was: back in the sim's state, the clouds gone.
        N().GoToGameState(LevelGameState::SimState);
        if (cloud)
            cloud->ClosePage();
    }
    // The entry is over before the callback runs, so the callback may start another one without
    // being refused. An empty callback is allowed; the debug page passes nullptr.
    _entering = false;
    _enteringLevelId = 0;
    if (entered && onEnterSuccess)
        onEnterSuccess();
}

std::string LevelSystem::EntryLine() const {
    if (!_entering)
        return {};
    // The text names the phase being waited for, the reverse of what the flag's name suggests:
    // while _cloudsIn is false it reads "clouds in", and after the level has loaded "clouds out".
    return "level entry: " + std::to_string(_enteringLevelId) + (_cloudsIn ? " clouds out" : " clouds in");
}

// --- Record --------------------------------------------------------------------------------------------------

std::unique_ptr<InvestmentBuildModel> LevelSystem::FreshModel(const cfg::Hearthold::InvestmentBuildInfo &row) {
    // The model gets the address of the _neighbours member and not its present value, which lets
    // it follow a later SetNeighbours without being rebuilt.
    return std::make_unique<InvestmentBuildModel>(row, &_neighbours, Tables().IconPathPrefix);
}

// Adds a model only for rows that have none, so after a load it supplies the buildings the save
// did not hold, placed behind the saved ones. If the table repeats an id, the first row wins.
void LevelSystem::FreshModels() {
    _producingValid = false;
    for (const auto &row : Tables().Investments) {
        if (!row || _investmentBuildModelMap.count(row->Id))
            continue;
        _models.push_back(FreshModel(*row));
        // The map's raw pointer stays good when _models grows, because only the unique_ptr moves
        // and not the model. It dies with the vector's entry, so the two containers must be
        // cleared together.
        _investmentBuildModelMap[row->Id] = _models.back().get();
    }
}

void LevelSystem::Load(const GameRecord &record) {
    using Nerith::Framework::RecordHelper::LevelSystemVersion;
    _models.clear();
    _investmentBuildModelMap.clear();
    // The cached production list holds raw pointers to the models just destroyed and must not be
    // used again before it is rebuilt.
    _producingValid = false;
    const auto &saved = record.LevelSystemRecord;
    // A record that was never saved by this system starts like SetDefault, with fresh buildings
    // and no price-off.
    if (saved.LevelSystemVersion == LevelSystemVersion::NoVersion) {
        FreshModels();
        _unlockLevelPriceOffEndTime = 0;
        return;
    }
    if (saved.InvestmentBuildRecords)
        for (const auto &entry : *saved.InvestmentBuildRecords) {
            // A saved building whose row is gone gets no model, so the next Save no longer writes
            // it.
            const auto *row = Tables().Investment(entry.Id);
            if (!row) {
                engine::logWarning("未找到对应建筑数据" + std::to_string(entry.Id));
                continue;
            }
            // A save holding one building twice keeps the first entry.
            if (_investmentBuildModelMap.count(entry.Id)) {
                engine::logWarning("LevelSystem: a second saved entry of building " + std::to_string(entry.Id) +
                                   " is dropped");
                continue;
            }
            _models.push_back(
                std::make_unique<InvestmentBuildModel>(entry, *row, &_neighbours, Tables().IconPathPrefix));
            _investmentBuildModelMap[entry.Id] = _models.back().get();
        }
    FreshModels();
    _unlockLevelPriceOffEndTime = saved.UnlockLevelPriceOffEndTime;
}

void LevelSystem::Save(GameRecord &record) {
    using Nerith::Framework::RecordHelper::LevelSystemVersion;
    auto &out = record.LevelSystemRecord;
    // This mark makes the next Load read the entries; with NoVersion it would ignore them and
    // start fresh.
    out.LevelSystemVersion = LevelSystemVersion::Init;
    std::vector<Nerith::Framework::RecordHelper::InvestmentBuildRecord> entries;
    entries.reserve(_models.size());
    for (const auto &m : _models)
        entries.push_back(m->ToRecord());
    out.InvestmentBuildRecords = std::move(entries);
    // The moment of the end is stored, not the seconds left, so loading needs no correction.
    out.UnlockLevelPriceOffEndTime = _unlockLevelPriceOffEndTime;
}

void LevelSystem::SetDefault() {
    _models.clear();
    _investmentBuildModelMap.clear();
    _producingValid = false;
    FreshModels();
    _unlockLevelPriceOffEndTime = 0;
}

// --- Run reports ---------------------------------------------------------------------------------------------

std::string LevelSystem::LevelsLine() const {
    // Indexed by the numeric value of AreaState, so the order must match the enum, and a new state
    // needs a name here or the lookup reads past the array.
    static const char *const kStates[] = {"Locked", "Preview", "Unlockable", "Unlocked"};
    std::string line = "levels:";
    // Asks the table directly and not through CurrentCountry, so a report made without a country
    // prints "none" and logs no error.
    const auto *country = N().HasSim() ? Tables().Country(N().TargetCountryId()) : nullptr;
    if (!country)
        return line + " none";
    const auto entered = N().EnteredLevels();
    bool first = true;
    for (const auto &area : country->LevelInfo) {
        if (!area)
            continue;
        const AreaState state = GetAreaState(area->Id);
        line += (first ? " " : ", ") + std::to_string(area->Id) + " " + kStates[static_cast<int>(state)];
        first = false;
        if (IsLevelUnlocked(area->Id))
            line += " owned";
        if (std::find(entered.begin(), entered.end(), area->Id) != entered.end())
            line += " entered";
        // Player level against the level needed: "2/30" is a player at level 2 before an area that
        // opens at 30.
        if (state == AreaState::Preview)
            line += " " + std::to_string(N().GlobalPlayerLevel()) + "/" + std::to_string(area->FameToUnlock);
    }
    return line;
}

std::string LevelSystem::InvestmentLine() const {
    std::string line = "investment:";
    const auto *area = N().HasSim() ? GetLevelInfo(N().TargetLevelId()) : nullptr;
    bool any = false;
    if (area)
        for (std::int32_t id : area->InvestmentBuild) {
            const auto *m = TryGetInvestmentBuildModel(id);
            // A building listed for the area but without a model is left out of the line.
            if (!m)
                continue;
            // An unbuilt building shows its first level's storage.
            const auto *data = m->CurrLevelData;
            if (!data && !m->Data->LevelData.empty())
                data = m->Data->LevelData.front().get();
            char amount[32];
            // %g drops trailing zeros and keeps six significant digits, so 12.50 prints as 12.5
            // and 1234567 as 1.23457e+06.
            std::snprintf(amount, sizeof amount, "%g", static_cast<double>(m->ProductionAmount));
            line += (any ? ", " : " ") + std::to_string(id) + " L" + std::to_string(m->CurrLevel) + " stored " +
                    amount + "/" + std::to_string(data ? data->StorageLimit : 0);
            any = true;
        }
    // "none" covers a missing sim, an unknown level and an area without any modelled building
    // alike.
    return any ? line : line + " none";
}

} // namespace AppLogic
