/*
 * Sets up all that a home test needs around one HomeManager, without the real game. A test makes a
 * HomeWorld, fills the tables through sample() or the single row helpers, adjusts levels and
 * wallet on the fake, and then calls start(), which loads a record and runs the start-up. From
 * then on the home asks FakeGame for levels, money, pages and scenes; the fake answers from plain
 * public fields and logs many of the calls as text. Tests compare the models, the wallet, that log
 * or the record returned by saved().
 */
#pragma once
// A small home for the home tests: three zones (a built villa, a garden, a garage with two spots) and cars made
// by hand, a recording fake of the game behind the home's neighbours, and a counter of the saves asked for.
#include "cfg/rows/BuffInfo_WealthValue.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_HomeDevZoneLevel.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeCarShopData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeDevZoneUpgradeInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "cfg/rows/HomeFacilityLevelInfo.h"
#include "cfg/rows/HomeFacilityUpgradeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeSceneObjects.h"
#include "game/home/HomeTables.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace home_test {

using namespace AppLogic;
using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

// Stands in for everything the home asks of the game. The fields are public, so a test can change
// an answer between two calls; the default levels of 2 open the home and meet the sample's
// player-level conditions.
struct FakeGame final : HomeNeighbours {
    // Not owned. While it is null, a condition on a zone's level counts as unmet.
    HomeManager *home = nullptr;
    std::int32_t playerLevel = 2, homeLevel = 2, carLevel = 2;
    // A currency without an entry counts as zero. Wealth is kept here like money, under its own
    // currency type.
    std::map<GameCurrencyType, std::int64_t> wallet;
    std::vector<std::string> calls; // pages, quick pages, reports and sounds, in order
    int loads = 0;
    bool loadFails = false;
    bool loadDone = true; // false: the load waits until set
    int uiState = 0;
    int blocks = 0;

    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::int32_t HomeEntryUnlockLevel() const override { return homeLevel; }
    std::int32_t CarEntryUnlockLevel() const override { return carLevel; }
    bool CanPay(const GameCurrencyNum &c) const override {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method. Without a Diamond entry a price of 300 is refused and a price of 0 passes.
        auto it = wallet.find(c.Type);
        return (it == wallet.end() ? 0 : it->second) >= c.Num;
    }
    // Takes the amount without looking at the balance, which can go negative, so CanPay has to be
    // asked first.
    void Cost(const GameCurrencyNum &c) override { wallet[c.Type] -= c.Num; }
    void Add(const GameCurrencyNum &c) override { wallet[c.Type] += c.Num; }
    // Walks the whole list instead of stopping at the first miss, so that out receives each unmet
    // condition. Out may be null and is appended to, not emptied. An empty list passes, and a
    // condition of a type not handled here counts as unmet.
    bool CheckConditions(const ConditionList &list, ConditionList *out) const override {
        bool ok = true;
        for (const auto &c : list) {
            bool met = false;
            if (auto *p = dynamic_cast<const Condition_GlobalPlayerLevel *>(c.get()))
                met = playerLevel >= p->Level;
            else if (auto *z = dynamic_cast<const Condition_HomeDevZoneLevel *>(c.get()))
                met = home && home->CheckDevZoneLevel(z->Id, z->Level);
            if (!met) {
                ok = false;
                if (out)
                    out->push_back(c);
            }
        }
        return ok;
    }
    void OpenQuickPage(GameCurrencyType t, std::int64_t n) override {
        // Any currency other than diamonds is logged as Cash.
        calls.push_back(std::string("QuickPage ") + (t == GameCurrencyType::Diamond ? "Diamond " : "Cash ") +
                        std::to_string(n));
    }
    void Report(std::string_view call, const std::string &text, double value) override {
        // The value is cut to a whole number, so a test compares "500" and not "500.000000".
        calls.push_back(std::string(call) + " " + text + " " + std::to_string(static_cast<long long>(value)));
    }
    void PlaySound(std::int32_t clip) override { calls.push_back("sound " + std::to_string(clip)); }
    void Toast(const std::string &t) override { calls.push_back("toast " + t); }
    // Counts each attempt, failed ones included, then waits frame by frame while loadDone is
    // false. The result is read after the wait, so a test can still set loadFails while the load
    // hangs.
    engine::Task<bool> LoadHomeScenes() override {
        ++loads;
        while (!loadDone)
            co_await engine::loop::nextFrame();
        co_return !loadFails;
    }
    bool OpenPage(Nerith::LightWeightUI::UIPageId id, bool) override {
        // Logs and succeeds but leaves uiState alone, so a page opened this way does not count as
        // open in IsPageOpen.
        calls.push_back("OpenPage " + std::to_string(static_cast<int>(id)));
        return true;
    }
    std::int32_t CurrentUIState() const override { return uiState; }
    bool OpenPageAssignState(Nerith::LightWeightUI::UIPageId id, std::int32_t state) override {
        calls.push_back("OpenPage " + std::to_string(static_cast<int>(id)) + " state " + std::to_string(state));
        // This is the value IsPageOpen compares with, whichever page is asked about. The state
        // passed in is only logged, and no method here sets uiState back, so a later selection
        // finds the page open.
        uiState = 43;
        return true;
    }
    bool IsPageOpen(Nerith::LightWeightUI::UIPageId) const override { return uiState == 43; }
    void SetOperatePageData(std::int32_t zone) override { calls.push_back("operate zone " + std::to_string(zone)); }
    void SelectOperatePageFacility(std::int32_t f) override { calls.push_back("operate spot " + std::to_string(f)); }
    bool SetMainCamera(const std::string &name, const std::string &, const std::string &) override {
        calls.push_back("camera " + name);
        return true;
    }
    // A car instance: the car controller on its root, the visible model as its first child.
    engine::GameObject *InstantiateCar(const std::string &address, engine::Transform *parent) override {
        auto &w = engine::world();
        auto *car = w.createObject(address, parent);
        w.createObject("Model", &car->transform());
        car->addComponent<HomeCarController>();
        return car;
    }
    // Counts nested blocks and stops at zero: two blocks and one release leave 1, and a release
    // without a block leaves 0.
    void BlockCameraMoves(bool block) override { blocks += block ? 1 : (blocks > 0 ? -1 : 0); }
    int CameraMoveBlocks() const override { return blocks; }
    std::vector<std::string> only(const std::string &prefix) const {
        std::vector<std::string> out;
        for (const auto &c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
};

// Counts the saves that reach the handlers and leaves the record untouched. It allows and accepts
// everything, so it does not hold a save back itself.
struct SaveCounter final : Nerith::Framework::RecordHelper::IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

// One level: its cash (and diamond) cost, player-level condition (0: none) or home-zone condition, reward.
struct Lv {
    // Filled by position: {1000, 0, 2, 0, 0, 200} is 1000 cash, no diamonds, player level 2, no
    // zone condition and 200 wealth. Values left out keep their defaults, so {2000} still brings
    // 100 wealth.
    std::int64_t cash = 1000, diamonds = 0;
    std::int32_t playerLevel = 0, zoneId = 0, zoneLevel = 0;
    std::int32_t wealth = 100; // negative: no wealth buff
};

// The order of the members matters. The harness is built first and destroyed last, while the home,
// declared last, goes first, when the tables, the fake and the counter it was given still exist.
struct HomeWorld {
    engine::Harness h;
    std::shared_ptr<HomeTables> tables = std::make_shared<HomeTables>();
    FakeGame n;
    SaveCounter counter;
    HomeManager home;

    HomeWorld() {
        Nerith::Framework::RecordHelper::RecordManager::AddRecorderHandler(&counter);
        Nerith::Framework::RecordHelper::RecordManager::Load();
        n.home = &home;
        home.SetNeighbours(&n);
        // The tables are shared, so rows added after this call still reach the home. Tests add
        // them before start().
        home.SetTables(tables);
    }
    // The body runs before any member is destroyed, so a record write still under way ends while
    // the world is whole.
    ~HomeWorld() { Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites(); }
    // A template, because zone levels and spot levels are separate types with the same field
    // names. A zero cost or condition is left out, and a level may have both conditions at once.
    template <class L> static void fill(L &level, const Lv &lv) {
        if (lv.cash)
            level.UpgradeCost.push_back(GameCurrencyNum(GameCurrencyType::Cash, lv.cash));
        if (lv.diamonds)
            level.UpgradeCost.push_back(GameCurrencyNum(GameCurrencyType::Diamond, lv.diamonds));
        if (lv.playerLevel) {
            auto c = std::make_shared<Condition_GlobalPlayerLevel>();
            c->Level = lv.playerLevel;
            level.UnlockConditions.push_back(c);
        }
        if (lv.zoneId) {
            auto c = std::make_shared<Condition_HomeDevZoneLevel>();
            c->Id = lv.zoneId;
            c->Level = lv.zoneLevel;
            level.UnlockConditions.push_back(c);
        }
        // Unlike the costs, zero is kept here as a buff of 0; a negative number leaves the buff
        // out.
        if (lv.wealth >= 0) {
            auto b = std::make_shared<BuffInfo_WealthValue>();
            b->Value = lv.wealth;
            level.BuffList.push_back(b);
        }
    }
    // Adds two rows tied by the same id, one for the zone and one for its levels. The number of
    // levels sets the top: the garden has two and stops at level 2.
    void zone(std::int32_t id, HomeDevZoneType type, bool initBuilt, std::vector<Lv> levels) {
        auto row = std::make_shared<HomeDevZoneInfo>();
        row->Id = id;
        row->Type = type;
        row->InitBuilt = initBuilt;
        auto up = std::make_shared<HomeDevZoneUpgradeInfo>();
        up->Id = id;
        for (const auto &lv : levels) {
            auto l = std::make_shared<HomeDevZoneLevelInfo>();
            fill(*l, lv);
            up->LevelData.push_back(l);
        }
        tables->Zones.push_back(row);
        tables->ZoneLevels.push_back(up);
    }
    // Works like zone(), with the spot tied to its zone by id. A default level of 0 leaves the
    // spot unbuilt, 1 has it built from the start.
    void spot(std::int32_t id, std::int32_t zoneId, std::int32_t defaultLevel, std::vector<Lv> levels) {
        auto row = std::make_shared<HomeFacilityInfo>();
        row->Id = id;
        row->DevZone = zoneId;
        row->DefaultLevel = defaultLevel;
        row->Type = HomeFacilityType::ParkingSpace;
        auto up = std::make_shared<HomeFacilityUpgradeInfo>();
        up->Id = id;
        for (const auto &lv : levels) {
            auto l = std::make_shared<HomeFacilityLevelInfo>();
            fill(*l, lv);
            up->LevelData.push_back(l);
        }
        tables->Facilities.push_back(row);
        tables->FacilityLevels.push_back(up);
    }
    // Sets the price in cash or in diamonds, with 0 for the currency not used. Each car can be
    // sold for half its price.
    void car(std::int32_t id, std::int32_t shop, float cash, float gems, std::int32_t wealth = 100,
             HomeCarQualityType q = HomeCarQualityType::General) {
        auto row = std::make_shared<HomeCarData>();
        row->VehicleId = id;
        row->ShopId = shop;
        row->PriceCash = cash;
        row->PriceGem = gems;
        row->SaleProportion = 0.5f;
        row->CanSale = true;
        row->WealthBonus = wealth;
        row->Quality = q;
        tables->Cars.push_back(row);
    }
    void shop(std::int32_t id, std::int32_t playerLevel) {
        auto row = std::make_shared<HomeCarShopData>();
        row->ShopId = id;
        auto c = std::make_shared<Condition_GlobalPlayerLevel>();
        c->Level = playerLevel;
        row->UnlockCondition.push_back(c);
        tables->Shops.push_back(row);
    }
    // The sample's shape: a built villa, a garden and a garage with spots 31 (built) and 32.
    void sample() {
        // The villa's second and third levels ask for the villa itself at level 1 and 2, a
        // condition that needs the fake's pointer back to the home.
        zone(1, HomeDevZoneType::Villa, true, {{5000, 0, 2}, {10000, 0, 0, 1, 1}, {15000, 0, 0, 1, 2}});
        zone(2, HomeDevZoneType::Garden, false, {{1000, 0, 2, 0, 0, 200}, {2000}});
        zone(3, HomeDevZoneType::Garage1, false, {{1000, 0, 2, 0, 0, 300}, {2000}});
        // The spots follow their garage: their first level asks for zone 3 at level 1, their
        // second for level 2.
        spot(31, 3, 1, {{3000, 0, 0, 3, 1, 50}, {6000, 0, 0, 3, 2, 100}});
        spot(32, 3, 0, {{3000, 0, 0, 3, 1, 50}, {6000, 0, 0, 3, 2, 100}});
        car(1, 1, 1000, 0);
        car(2, 1, 0, 300, 600, HomeCarQualityType::Luxury);
        shop(1, 2);
    }
    // Loads the record (none: a new player) and runs the start-up to its end.
    void start(const GameRecord &record = GameRecord{}) {
        // The record has to be in place before Init, which builds on it.
        home.Load(record);
        auto init = engine::routines::start(home.Init());
        // Steps frames until the routine ends, 20 at most, so a load held back by loadDone does
        // not hang the test.
        for (int i = 0; i < 20 && init.running(); ++i)
            h.step();
    }
    std::int64_t cash() { return n.wallet[GameCurrencyType::Cash]; }
    std::int64_t wealth() { return n.wallet[GameCurrencyType::WealthValue]; }
    // The pointer is followed without a check, as in the two accessors below, so the id must be in
    // the tables and the home must be loaded.
    HomeDevZoneModel &z(int id) { return *home.DevZoneModel(id); }
    HomeFacilityModel &f(int id) { return *home.FacilityModel(id); }
    HomeCarModel &c(int id) { return *home.CarModel(id); }
    GameRecord saved() {
        // Starts from an empty record each time, so the result holds just what the home writes.
        GameRecord r;
        home.Save(r);
        return r;
    }
};

} // namespace home_test
