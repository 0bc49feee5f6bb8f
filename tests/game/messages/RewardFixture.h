/*
 * Builds the surroundings in which rewards are really granted and lets a test see the outcome from
 * two sides. Currency goes into a real account that is registered with the save system and loaded,
 * while item grants end in an owners object that turns the calls it receives into short text
 * lines. The fixture installs that object globally on construction and takes it away again before
 * its members die. Tests make reward rows with the small builders, apply them, then compare the
 * recorded lines and the account's balances.
 */
#pragma once
// The grant path on the sample tables: a real account and save system (new game), the pop-up queue and a
// recording UI, and recording owners of every reward item.
#include "MessagesFixture.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"
#include "game/account/RewardNeighbours.h"
#include "game/account/RewardUtility.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

namespace messagetest {

using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;

// Fixed answers that put the account in level 101 of country 1, with no zone, facility or
// electricity progress for a condition to count on.
struct RunningLevel final : SimManagerQueries {
    int TargetLevelId() const override { return 101; }
    int TargetCountryId() const override { return 1; }
    bool IsLevelValid() const override { return true; }
    bool CheckCountryDevZoneLevel(int, int) const override { return false; }
    bool CheckFacilityLevel(int, int) const override { return false; }
    int SurplusElectricityCache() const override { return 0; }
    std::optional<int> SelfDevZoneLevel(const ConditionTarget &) const override { return std::nullopt; }
};

// The calls list is shared by the noting methods, so its order is the order of the grants across
// different kinds of item.
struct RecordingOwners final : IGameItemOwners {
    std::vector<std::string> calls;
    std::set<int> boughtEmployees;
    std::int64_t cashPerMinute = 10;
    int nextBox = 0;
    void note(std::string s) { calls.push_back(std::move(s)); }

    std::vector<TenantExpProcess> ApplyTenantExpAdRewards(int seconds) override {
        note("TenantExp " + std::to_string(seconds));
        return {TenantExpProcess{nullptr, seconds}};
    }
    void UnlockTalentByIndex(int id) override { note("Tenant " + std::to_string(id)); }
    void GetPet(int id, const std::string &source, bool check) override {
        note("Pet " + std::to_string(id) + " " + source + (check ? " 1" : " 0"));
    }
    // Whatever the type, the draw yields pets 1 and 2, so a result does not depend on chance.
    GachaResult GachaProcess(cfg::Hearthold::PetGachaType type) override {
        note("Gacha " + std::to_string(int(type)));
        GachaResult r;
        r.PetIds = {1, 2};
        return r;
    }
    // The number noted is the one before the increment, so three boxes read Box 0, Box 1, Box 2.
    // The box carries back the type it was asked for and otherwise keeps its defaults.
    std::optional<LuckDropProcessData> OpenOneLuckDropBox(cfg::Hearthold::LuckDropType type) override {
        note("Box " + std::to_string(nextBox++));
        LuckDropProcessData box;
        box.LuckDropType = type;
        return box;
    }
    // A const query, so it leaves no line in calls. The set starts empty, which means no employee
    // counts as bought until a test inserts the id.
    bool CheckIsEmployeeBoughted(int id) const override { return boughtEmployees.count(id) > 0; }
    void AddEmployeeBuff(int id) override { note("Employee " + std::to_string(id)); }
    // The comma expression notes the call first and then yields true, so the expansion is reported
    // as done.
    bool ExpandQueueCapacityBy(int n) override { return note("Queue " + std::to_string(n)), true; }
    // Multiplies as float and drops the fraction: 2 minutes at 10 a minute give 20. Nothing is
    // noted, so asking for a value does not disturb a test that expects no owner calls.
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return static_cast<std::int64_t>(minutes * static_cast<float>(cashPerMinute));
    }
    void UnlockCurrBattlePassPremium() override { note("BattlePass"); }
    void UnlockIAPGrade(int id) override { note("Fund " + std::to_string(id)); }
    void UnlockMonthSignIn(int id) override { note("Month " + std::to_string(id)); }
    void GiveOnlineTimePetBank() override { note("PetBank"); }
    void UnlockNoviceThreeDaySignIn() override { note("Novice"); }
    void UnlockNovicePetThreeDaySignIn() override { note("NovicePet"); }
    void SetNoAds(bool noAds) override { note(std::string("NoAds ") + (noAds ? "1" : "0")); }
    void OnCashGet(const std::string &source, std::int64_t amount) override {
        note("CashGet " + source + " " + std::to_string(amount));
    }
    void OnLuckyDropEvent(const std::vector<LuckDropProcessData> &results, const std::string &from) override {
        note("LuckyDropEvent " + std::to_string(results.size()) + " " + from);
    }
    void ApplyGoodsDelivery(int goodsId) override { note("Delivery " + std::to_string(goodsId)); }
};

class RewardTest : public MessagesTest {
public:
    RewardTest() {
        using namespace Nerith::Framework::RecordHelper;
        // The tables are reached through static calls and outlast a fixture, so they are unloaded
        // here and again at the end to keep one test's tables from the next.
        cfg::TableManager::Unload();
        account.SetSimManagerQueries(&level);
        // The account joins the handlers before Load, so that it is already registered when the
        // records are read.
        RecordManager::AddRecorderHandler(&account);
        RecordManager::Load();
        IGameItemOwners::Current() = &owners;
        // Drops what the setup logged; tests that count errors then count their own alone.
        h.log().clear();
    }
    // The body runs before the members are destroyed. The global pointer must go while owners
    // still exists, and waiting for the pending writes keeps them from running on after the
    // account is gone.
    ~RewardTest() override {
        IGameItemOwners::Current() = nullptr;
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }

    // Fills just the currency part of the row; a test that wants both parts sets GameItemReward on
    // the result itself.
    static std::shared_ptr<CommonRewardInfo> Currency(GameCurrencyType type, std::int64_t num) {
        auto r = std::make_shared<CommonRewardInfo>();
        r->GameCurrencyReward = GameCurrencyNum(type, num);
        return r;
    }
    template <class Item> static std::shared_ptr<CommonRewardInfo> Reward(std::shared_ptr<Item> item) {
        auto r = std::make_shared<CommonRewardInfo>();
        r->GameItemReward = std::move(item);
        return r;
    }
    template <class Item> static std::shared_ptr<Item> Make() { return std::make_shared<Item>(); }
    // Tests read this before and after a grant and compare the difference, so they do not depend
    // on what a new game starts with.
    std::int64_t Held(GameCurrencyType type) { return account.GetCurrencyLong(type); }

    RunningLevel level;
    AccountManager account;
    RecordingOwners owners;
};

} // namespace messagetest
