/*
 * Puts a level system between hand-made tables and fakes, and turns what it does into strings a
 * test can compare. Its questions and requests go to the fake neighbours, whose state tests set
 * directly and which log requests in `calls`; its events come back over the global bus into
 * `events`. The two lists are separate, so the order between a call and an event is not kept. A
 * test adds areas, then buildings for them, then calls start, and can look up models only after
 * that.
 */
#pragma once
// A small world for the world-map tests: countries, levels and investment buildings made by hand, a fake
// sim and account behind the level system's neighbours, and a counter of the saves transactions ask for.
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/LevelInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/LevelTables.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIPage.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace level_test {

using namespace AppLogic;
using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

struct FakeNeighbours final : LevelNeighbours {
    bool sim = true;
    std::int32_t country = 1, level = 1;
    std::optional<std::set<std::int32_t>> areas = std::set<std::int32_t>{}; // none: no country state
    std::map<std::int32_t, bool> levelStates;
    std::vector<std::int32_t> entered;
    std::int32_t playerLevel = 1;
    std::map<GameCurrencyType, std::int64_t> wallet;
    std::map<GameCurrencyType, double> exact; // what the double grants added
    std::vector<std::string> calls;           // reports, pages, states and sim calls, in order

    bool HasSim() const override { return sim; }
    std::int32_t TargetCountryId() const override { return country; }
    std::int32_t TargetLevelId() const override { return level; }
    // Gives out the fake's own set, so whatever is added through the pointer shows in `areas`.
    std::set<std::int32_t> *TargetCountryUnlockedAreas() override { return areas ? &*areas : nullptr; }
    std::optional<bool> LevelRecordIsUnlocked(std::int32_t id) const override {
        auto it = levelStates.find(id);
        return it == levelStates.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    void SetLevelRecordUnlocked(std::int32_t id) override { levelStates[id] = true; }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
    void UpdateAllSimObjectUnlockCondition() override { calls.push_back("UpdateAllSimObjectUnlockCondition"); }
    bool entryFails = false; // the sim's switch throws
    // Logs before it can fail and moves `level` only on success, so after a failed switch the
    // attempt is in `calls` and the player is still on the old level. As this is a coroutine, the
    // exception goes to the task's promise.
    engine::Task<void> SimEntryLevel(std::int32_t id) override {
        calls.push_back("SimEntryLevel " + std::to_string(id));
        if (entryFails)
            throw std::runtime_error("the level would not load");
        level = id;
        co_return;
    }
    Nerith::LightWeightUI::UIPage *cloudPage = nullptr; // what the cloud page's opening gives
    Nerith::LightWeightUI::UIPage *OpenCloudLoadPage(bool custom, Nerith::LightWeightUI::UIPageId grand,
                                                    Nerith::LightWeightUI::UIPageId parent) override {
        calls.push_back(custom ? "CloudLoadPage over " + std::to_string(static_cast<int>(grand)) + " " +
                                     std::to_string(static_cast<int>(parent))
                               : std::string("CloudLoadPage"));
        return cloudPage;
    }
    void GoToGameState(LevelGameState s) override {
        calls.push_back(s == LevelGameState::SimState ? "SimState" : "SimLevelSwitchState");
    }
    void PlayMainBGM() override { calls.push_back("PlayMainBGM"); }
    bool pageOpens = true;
    // Logged even when `pageOpens` makes it fail, so a test can see the attempt.
    bool OpenPage(Nerith::LightWeightUI::UIPageId id, bool) override {
        calls.push_back("OpenPage " + std::to_string(static_cast<int>(id)));
        return pageOpens;
    }
    void ClosePage(Nerith::LightWeightUI::UIPageId id, bool) override {
        calls.push_back("ClosePage " + std::to_string(static_cast<int>(id)));
    }
    void OpenTopInfoPageWithoutSetting() override { calls.push_back("TopInfoPage"); }
    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::int64_t GetCurrency(GameCurrencyType t) const override {
        auto it = wallet.find(t);
        return it == wallet.end() ? 0 : it->second;
    }
    // There is no floor: a payment made without checking the balance shows up as a negative
    // amount.
    void CostCurrency(GameCurrencyType t, std::int64_t n) override { wallet[t] -= n; }
    // Whole and double grants go to separate maps, so a test can tell which overload was taken. In
    // the wallet, a grant of 2.5 would lose its half.
    void AddCurrency(GameCurrencyType t, std::int64_t n, bool) override { wallet[t] += n; }
    void AddCurrency(GameCurrencyType t, double n, bool) override { exact[t] += n; }
    void OpenQuickPage(GameCurrencyType t, std::int64_t n) override {
        calls.push_back(std::string("QuickPage ") + EnumName(t) + " " + std::to_string(n));
    }
    std::vector<std::string> toasts;
    void AddHintToast(const std::string &d) override { toasts.push_back(d); }
    std::string GetText(const std::string &key, const std::string &arg) const override { return key + "(" + arg + ")"; }
    void Report(std::string_view call, const std::string &text, double value) override {
        char v[32];
        // %g drops trailing zeros, so 2.0 is logged as 2 and 1000.0 as 1000. It keeps six
        // significant digits: 1234567 would be logged as 1.23457e+06.
        std::snprintf(v, sizeof v, "%g", value);
        calls.push_back(std::string(call) + " " + text + " " + v);
    }
    // rfind at position 0 tests for a prefix. OpenPage and QuickPage entries fail it and drop out;
    // the reports keep their order.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const auto &c : calls)
            if (c.rfind("On", 0) == 0 || c.rfind("ShuShu", 0) == 0)
                out.push_back(c);
        return out;
    }
};

// Counts the saves the transactions ask for.
struct SaveCounter final : Nerith::Framework::RecordHelper::IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

inline std::shared_ptr<DefaultCurrency> price(GameCurrencyType t, std::string value) {
    auto c = std::make_shared<DefaultCurrency>();
    c->CurrencyType = t;
    c->CurrencyValue = value;
    return c;
}

// One level of a building: `minutes` per batch of `batch`, storage, life limit, and the price of the next.
struct Lv {
    // Tests fill these by position and leave out the tail: {1, 100, 500} is a batch of 100 each
    // minute, storage 500, no life limit (-1) and 1000 cash for the upgrade. A new order of fields
    // would change the meaning of those rows.
    float minutes = 2, batch = 100;
    std::int32_t storage = 150, life = -1;
    std::int64_t upgrade = 1000;
    GameCurrencyType currency = GameCurrencyType::Cash;
};

// The order of the members matters. They are destroyed from last to first, so the level system
// goes while the neighbours it was given by pointer still exist. The bus handlers capture `this`,
// so a world must stay where it was made.
struct LevelWorld {
    engine::Harness h;
    std::shared_ptr<LevelTables> tables = std::make_shared<LevelTables>();
    FakeNeighbours n;
    SaveCounter counter;
    LevelSystem levels;
    std::vector<std::string> events;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;

    LevelWorld() {
        Nerith::Framework::RecordHelper::RecordManager::AddRecorderHandler(&counter);
        Nerith::Framework::RecordHelper::RecordManager::Load();
        tables->IconPathPrefix = "ui/invest/";
        tables->LevelSystemMapEntryUnlockLevel = 2;
        levels.SetNeighbours(&n);
        // Shared while still empty: rows added later reach the system through the same object, as
        // long as they are in before start.
        levels.SetTables(tables);
        auto note = [this](const char *what, std::int32_t id) { events.push_back(what + std::to_string(id)); };
        auto &bus = EventBus::Global();
        tokens.push_back(bus.Subscribe<AreaUnlockedEvent>([note](AreaUnlockedEvent &e) { note("area ", e.AreaId); }));
        tokens.push_back(
            bus.Subscribe<LevelUnlockedEvent>([note](LevelUnlockedEvent &e) { note("level ", e.LevelId); }));
        tokens.push_back(bus.Subscribe<LevelUnlockPriceOffEvent>(
            [this](LevelUnlockPriceOffEvent &) { events.push_back("priceoff"); }));
        tokens.push_back(
            bus.Subscribe<EnterNewLevelEvent>([note](EnterNewLevelEvent &e) { note("entered ", e.LevelId); }));
        tokens.push_back(bus.Subscribe<BuildInvestmentBuildEvent>(
            [note](BuildInvestmentBuildEvent &e) { note("build ", e.InvestmentBuildId); }));
        tokens.push_back(bus.Subscribe<ChangeSkinInvestmentBuildEvent>(
            [note](ChangeSkinInvestmentBuildEvent &e) { note("skin ", e.InvestmentBuildId); }));
        tokens.push_back(bus.Subscribe<UpgradeInvestmentBuildEvent>(
            [note](UpgradeInvestmentBuildEvent &e) { note("upgrade ", e.InvestmentBuildId); }));
        tokens.push_back(bus.Subscribe<ClaimInvestmentBuildEvent>(
            [note](ClaimInvestmentBuildEvent &e) { note("claim ", e.InvestmentBuildId); }));
        tokens.push_back(bus.Subscribe<InvestmentBuildProductionEvent>(
            [note](InvestmentBuildProductionEvent &e) { note("produced ", e.InvestmentBuildId); }));
        tokens.push_back(bus.Subscribe<NewInvestmentBuildCanUnlockEvent>(
            [this](NewInvestmentBuildCanUnlockEvent &) { events.push_back("canunlock"); }));
    }
    // The bus outlives the world, so a handler left subscribed would write into a destroyed
    // `events` at the next publish. Pending writes are waited for before the members go.
    ~LevelWorld() {
        for (auto &t : tokens)
            t.Dispose();
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
    }

    CountryDataInfo &country(std::int32_t id) {
        // Finds or makes the country, so an area can name one that is not there yet. The cast is
        // needed because the tables hold const rows, and is allowed because the rows are created
        // non-const here.
        for (auto &c : tables->Countries)
            if (c->Id == id)
                return const_cast<CountryDataInfo &>(*c);
        auto c = std::make_shared<CountryDataInfo>();
        c->Id = id;
        tables->Countries.push_back(c);
        tables->Reindex();
        return *c;
    }
    // An area of the country and its level row (owned from the start when `owned`).
    LevelInfo &area(std::int32_t countryId, std::int32_t levelId, std::int32_t preview, std::int32_t unlock,
                    std::int64_t cash = 300, bool open = false, bool owned = false) {
        // One call makes two rows with the same id: the country's area, with the fame limits and
        // `open`, and the level, with the cash price and `owned`. The two flags are independent of
        // each other.
        auto a = std::make_shared<LevelInfo>();
        a->Id = levelId;
        a->UnlockInDefault = open;
        a->FameToPreview = preview;
        a->FameToUnlock = unlock;
        country(countryId).LevelInfo.push_back(a);
        auto l = std::make_shared<SimLevelInfo>();
        l->Id = levelId;
        l->CountryId = countryId;
        l->UnlockInDefault = owned;
        l->CashToUnlock = cash;
        l->NameIdt = "Level_" + std::to_string(levelId) + "_Name";
        tables->SimLevels.push_back(l);
        tables->Reindex();
        return *a;
    }
    // A building of the area's level with skins 1 (cash 100) and 2 (diamonds 80).
    InvestmentBuildInfo &building(std::int32_t id, BuildType type, std::vector<Lv> lvs, std::int32_t levelId = 1,
                                  std::int32_t unlockLevel = 1) {
        auto b = std::make_shared<InvestmentBuildInfo>();
        b->Id = id;
        b->BuildType = type;
        b->UnlockLevel = unlockLevel;
        b->BuildIconPath = "b" + std::to_string(id);
        for (auto [skin, cur, cost] :
             {std::tuple{1, GameCurrencyType::Cash, "100"}, std::tuple{2, GameCurrencyType::Diamond, "80"}}) {
            auto u = std::make_shared<InvestmentBuildUnlockInfo>();
            u->SkinId = skin;
            u->UnlockRequire = price(cur, cost);
            u->SkinIconPath = "skin" + std::to_string(skin);
            b->UnlockInfo.push_back(u);
        }
        // Levels count from 1, so lvs[0] becomes level 1. Each row's UpgradeCost pays for the step
        // to the row after it.
        for (std::size_t i = 0; i < lvs.size(); ++i) {
            auto d = std::make_shared<InvestmentBuildLevelDataInfo>();
            d->BuildLevel = static_cast<std::int32_t>(i + 1);
            d->Parameter1 = lvs[i].minutes;
            d->Parameter2 = lvs[i].batch;
            d->StorageLimit = lvs[i].storage;
            d->TotalSpawnLimit = lvs[i].life;
            d->UpgradeCost = price(lvs[i].currency, std::to_string(lvs[i].upgrade));
            b->LevelData.push_back(d);
        }
        tables->Investments.push_back(b);
        tables->Reindex();
        // Lists the building in its area, which must already exist: without an area of that id the
        // loop matches nothing and the building belongs to no level.
        for (auto &c : tables->Countries)
            for (auto &a : c->LevelInfo)
                if (a->Id == levelId)
                    const_cast<LevelInfo &>(*a).InvestmentBuild.push_back(id);
        return *b;
    }
    // Loads the record (a fresh game by default) and starts the system.
    void start(const GameRecord &record = {}) {
        // Load makes the models from the tables, so the rows must be complete by now. Init follows
        // and also sets the production multiple back to 1.
        levels.Load(record);
        levels.Init();
    }
    // Needs start first and an id from the tables, since the lookup's result is dereferenced. A
    // later load makes new models, so look the model up again rather than keep the reference.
    InvestmentBuildModel &model(std::int32_t id) { return *levels.TryGetInvestmentBuildModel(id); }
    // A built building with its batch waiting.
    void waiting(std::int32_t id) {
        // Building on the model directly costs nothing and publishes no build event. The 1e6 s are
        // far more than a batch takes in these tests, yet yield just one; other built buildings of
        // the current country produce too.
        model(id).Build(1);
        levels.BuildProduction(1e6f);
    }
};

} // namespace level_test
