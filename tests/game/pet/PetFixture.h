/*
 * Builds a pet manager whose surroundings are plain test data, so a test can set a balance, a
 * clock or a sick room and then read back what the manager did. Calls the manager makes to the
 * outside land in the fake game, which either answers from public fields or writes a line to a
 * journal. The order is fixed: construct the fixture, add rows and adjust config or game, then
 * call Start, which hands over the tables, loads the record and enters the level. Rows, config and
 * game are held by pointer, so they live beside the manager in one struct and are declared before
 * it.
 */
#pragma once
// A pet manager on a fake game (tests and the pet benchmarks): small pet rows, a settings object, a recording neighbour
// that holds the currencies, the zones (with their sick flags) and the level numbers, and an injected device clock.
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/PetLevelUpInfo.h"
#include "engine/testing/Harness.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/record/GameRecord.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Nerith::Framework {
class EventBus;
}

namespace pettest {

using namespace AppLogic::Pet;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::PetRarityType;
using cfg::Hearthold::PetUpdateConsumeType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

// Tests write the fields directly, before or between manager calls. The journal keeps calls in the
// order they came, so one comparison checks both what happened and in which sequence; tests clear
// it after their set-up steps.
struct FakeGame final : PetNeighbours {
    std::map<GameCurrencyType, std::int64_t> wallet;
    int playerLevel = 4, levelId = 101, countryId = 1;
    std::map<int, int> levelNumbers{{101, 1}, {102, 2}, {103, 3}};
    std::set<int> zones{1001, 1002, 1003};
    std::set<int> sick;
    std::set<int> protesting;
    std::set<std::string> running, completed;
    bool adReady = true;
    std::function<void()> pendingAd;
    // The two clocks start equal but move separately. The device clock drives the ad stock's
    // refills, while the game clock stamps the time a pet was got, so a test that moves one leaves
    // the other alone.
    std::int64_t deviceNow = 1767225600;
    double gameNow = 1767225600;
    std::vector<std::string> journal;

    std::int64_t DeviceUtcNow() const override { return deviceNow; }
    double GameNow() const override { return gameNow; }
    // A currency that was never set reads as 0, and the lookup adds no entry to the wallet.
    std::int64_t GetCurrency(GameCurrencyType t) const override {
        auto it = wallet.find(t);
        return it == wallet.end() ? 0 : it->second;
    }
    void AddCurrency(GameCurrencyType t, std::int64_t n) override { wallet[t] += n; }
    // Takes the amount without looking at the balance. A manager that charged before checking the
    // price would leave a negative number here, which the exact balance checks in the tests catch.
    void CostCurrency(GameCurrencyType t, std::int64_t n) override { wallet[t] -= n; }
    int GlobalPlayerLevel() const override { return playerLevel; }
    int TargetLevelId() const override { return levelId; }
    int TargetCountryId() const override { return countryId; }
    int GetLevelNumber(int id) const override {
        auto it = levelNumbers.find(id);
        return it == levelNumbers.end() ? 0 : it->second;
    }
    bool HasCountryZone(int zone) const override { return zones.count(zone) > 0; }
    // Sickness belongs to the zone: a pet counts as sick through the room it is signed to.
    bool IsDevZonePetSick(int zone) const override { return sick.count(zone) > 0; }
    bool IsRoomZone(int zone) const override { return zones.count(zone) > 0; }
    std::vector<int> CountryZoneIds() const override { return {zones.begin(), zones.end()}; }
    void SignPetForDevZone(int zone, const PetModel &pet) override {
        journal.push_back("sim sign " + std::to_string(zone) + "=" + std::to_string(pet.Id()));
    }
    void UnSignPetForDevZone(int zone) override { journal.push_back("sim unsign " + std::to_string(zone)); }
    void EvaluateZone(int zone) override { journal.push_back("evaluate " + std::to_string(zone)); }
    // Writes to the journal only when the zone really was protesting, so an ordinary signing
    // leaves no extra line for tests that compare the whole journal.
    void CompleteNoPetProtestTrouble(int zone) override {
        if (protesting.erase(zone))
            journal.push_back("protest ends " + std::to_string(zone));
    }
    bool IsAnyGuideRunning() const override { return !running.empty(); }
    bool IsGuideRunning(const std::string &g) const override { return running.count(g) > 0; }
    bool IsGuideCompleted(const std::string &g) const override { return completed.count(g) > 0; }
    // Keeps the reward instead of running it. The test calls pendingAd() itself to finish the ad,
    // and can look at the state in between. A second ad replaces a reward that has not been run.
    bool CallPetAd(std::function<void()> reward) override {
        if (!adReady)
            return false;
        pendingAd = std::move(reward);
        return true;
    }
    void HintToast(const std::string &key) override { journal.push_back("toast " + key); }
    void OpenQuickDiamondPage(std::int64_t n) override { journal.push_back("quick diamonds " + std::to_string(n)); }
    void PlayRecallSound() override { journal.push_back("recall"); }
    std::set<int> openPages;
    bool IsPageOpen(int id) const override { return openPages.count(id) > 0; }
};

// Pet rows: id, rarity, unlock level id; every pet has three levels, the second costing 3 pieces and 50 Tin.
struct Rows {
    std::vector<std::unique_ptr<cfg::Hearthold::PetInfo>> infos;
    std::vector<std::unique_ptr<cfg::Hearthold::PetLevelUpInfo>> levels;
    PetTables tables;
    // Call it before Start, which passes the tables on. An income of 0 gives a pet that raises
    // likability only, at each of its levels.
    void Add(int id, PetRarityType rarity, int unlockLevel = 101, float income = 2, int country = 1) {
        auto info = std::make_unique<cfg::Hearthold::PetInfo>();
        info->Id = id;
        info->Rarity = rarity;
        info->UnlockLevel = unlockLevel;
        info->CountryId = country;
        info->IdtName = "Pet_" + std::to_string(id) + "_Name";
        info->PiecesGet = 10;
        info->DiamondPerPiece = 2;
        auto up = std::make_unique<cfg::Hearthold::PetLevelUpInfo>();
        up->Id = id;
        std::vector<std::shared_ptr<cfg::Hearthold::PetLevelInfo>> data;
        for (int l = 1; l <= 3; ++l) {
            auto row = std::make_shared<cfg::Hearthold::PetLevelInfo>();
            row->Level = l;
            // A cost stands on the row of the level being reached: going from 1 to 2 pays what row
            // 2 lists, and row 1 has no cost.
            if (l == 2)
                row->UpgradeCost = {{PetUpdateConsumeType::SelfPieces, 3}, {PetUpdateConsumeType::Tin, 50}};
            if (l == 3)
                row->UpgradeCost = {{PetUpdateConsumeType::SelfPieces, 5}};
            // Buffs grow in step with the level: the default income of 2 gives 2, 4 and 6, and
            // likability gives 5, 10 and 15.
            row->IncomeBuff = income * static_cast<float>(l);
            row->LikabilityBuff = 5.0f * static_cast<float>(l);
            data.push_back(row);
        }
        up->LevelData = cfg::List<std::shared_ptr<cfg::Hearthold::PetLevelInfo>>(data);
        // The bare pointers must be taken before the moves below, which leave info and up null.
        tables.Infos.push_back(info.get());
        tables.LevelUps[id] = up.get();
        infos.push_back(std::move(info));
        levels.push_back(std::move(up));
    }
};

// An ad pod costs nothing. The other kind costs 1 coin for one draw and 9 for ten, so ten draws
// are one coin cheaper than ten single ones.
inline GachaInfo Pod(std::map<PetRarityType, float> weights, bool ad = false) {
    GachaInfo g;
    g.IsAd = ad;
    g.CostCurrencyType = ad ? GameCurrencyType::Cash : GameCurrencyType::NormalPetCoin;
    g.CostCurrencyNumOnce = ad ? 0 : 1;
    g.CostCurrencyNumTenth = ad ? 0 : 9;
    g.GachaRarityInfos = std::move(weights);
    g.OneTinMin = 5;
    g.OneTinMax = 10;
    g.TenTinMin = 50;
    g.TenTinMax = 100;
    return g;
}

struct Pets {
    // Only a Pets made while no other is alive gets the harness. In a test with two fixtures the
    // second has an empty h, so time must be stepped through the first.
    static inline int alive = 0;
    std::optional<engine::Harness> h;
    FakeGame game;
    Rows rows;
    PetConfig config;
    PetManager manager;
    Pets() {
        if (alive++ == 0)
            h.emplace();
        // The fake's defaults match the first two limits exactly: level 101 has number 1 and the
        // player is at level 4. The protest limit of 2 lies one level above the start.
        config.UnlockMapLevel = 1;
        config.UnlockPlayerLevel = 4;
        config.TutorialPetId = 1;
        config.PetProtestUnlockMapLevel = 2;
        config.AdGachaInfo = Pod({{PetRarityType::Normal, 70}, {PetRarityType::Rare, 30}}, true);
        config.NormalGachaInfo = Pod({{PetRarityType::Normal, 80}, {PetRarityType::Rare, 20}});
        manager.SetNeighbours(&game);
        manager.SetConfig(&config);
        // A fixed seed makes each run draw the same pets, so tests that rely on chance give the
        // same result every time.
        manager.SeedRandom(7);
    }
    ~Pets() { --alive; }
    // Loads the record (a new game's when none), sets up and enters the current level.
    void Start(const GameRecord &record = {}) {
        manager.SetTables(rows.tables);
        manager.Load(record);
        manager.Init();
        manager.OnLevelEnter();
    }
    // Dereferences the lookup directly, so the id must belong to an added row.
    PetModel &pet(int id) { return *manager.GetPetModelById(id); }
    GameRecord Saved() {
        GameRecord r;
        manager.Save(r);
        return r;
    }
};

} // namespace pettest
