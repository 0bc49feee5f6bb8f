/*
 * Sets up the star levels in memory: FakeGame answers the manager's questions from plain fields
 * and writes the actions asked of it into lists, sample() makes the rows, and Stars joins both to
 * a real ApartmentStarLevelManager and RecordManager. A test changes fields on the fake, calls the
 * manager, then compares paid, did and the task states with what it expects. Work that finishes
 * later is kept as a callback, not run, so the test picks the moment by calling rewardsDone or
 * entrySuccess. Stars leaves InitDelay to the test, and until it runs the tasks of a new game stay
 * Locked.
 */
#pragma once
// The star levels on their own: a recording fake of the game around them, star rows made in code and the real
// save system with a handler that counts saves.
#include "cfg/rows/ApartmentStarLevelData.h"
#include "cfg/rows/ApartmentStarLevelInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/StarLevelTask.h"
#include "cfg/rows/StartLevelTaskTargetInfo.h"
#include "game/account/AccountEvents.h"
#include "game/task/TaskTypes.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/ApartmentStarLevelModel.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/task/star/StarLevelNeighbours.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace startest {

using namespace AppLogic;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::StarLevelTaskType;
using Progress = ApartmentStarLevelTaskProgressType;
namespace Rec = Nerith::Framework::RecordHelper;

// The scene calls, such as HasArtControl and PlaceStarSign, keep the interface's defaults here. A
// test that wants to see them derives from this fake and overrides them.
struct FakeGame : IStarLevelNeighbours {
    int playerLevel = 2;
    int level = 101;
    // With 101 alone in the set, 102 counts as never entered and its tasks stay locked until a
    // test inserts it.
    std::set<int> levelRecords{101};
    std::map<int, int> diffTenants;              // level -> distinct tenants signed
    std::map<std::pair<int, int>, int> reached;  // (level, tenant level) -> count
    std::vector<StarZone> zones;                 // the whole country
    bool entryOk = true;

    // What the star levels did.
    std::vector<std::string> paid; // "task Cash 200", "daily Cash 100", "star Diamond 10"
    // Holds the callback of the latest GrantStarRewards. Calling it plays the moment when the
    // reward pages are closed.
    std::function<void()> rewardsDone;
    std::vector<std::string> did; // "unlock", "refresh", "main", "map", "select 1003 guide", "enter 102", "record 1003"
    // Filled by an EntryLevel that entryOk allows and empty before that, so call it only after
    // such an entry was asked for.
    std::function<void()> entrySuccess;

    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::int32_t TargetLevelId() const override { return level; }
    bool HasLevelRecord(std::int32_t id) const override { return levelRecords.count(id) > 0; }
    std::int32_t LevelRecordCount() const override { return static_cast<std::int32_t>(levelRecords.size()); }
    // Uses find rather than operator[], because a const query may not insert; a level with no
    // entry reads as 0.
    std::int32_t DifferentTenantRecruitedCount(std::int32_t id) const override {
        auto it = diffTenants.find(id);
        return it == diffTenants.end() ? 0 : it->second;
    }
    // Matches the exact pair and adds up nothing: with reached[{101, 3}] = 1 and reached[{101, 2}]
    // = 9, asking for tenant level 3 gives 1.
    std::int32_t LevelReachedTenantCount(std::int32_t id, std::int32_t lv) const override {
        auto it = reached.find({id, lv});
        return it == reached.end() ? 0 : it->second;
    }
    std::optional<StarZone> CountryZone(std::int32_t id) const override {
        for (const auto &z : zones)
            if (z.Id == id)
                return z;
        return std::nullopt;
    }
    // A level without zones yields nullopt, never an empty list, so this fake plays a level whose
    // zone list is absent simply by leaving zones empty.
    std::optional<std::vector<StarZone>> LevelZones(std::int32_t id) const override {
        std::vector<StarZone> out;
        for (const auto &z : zones)
            if (z.LevelId == id)
                out.push_back(z);
        return out.empty() ? std::nullopt : std::optional<std::vector<StarZone>>(out);
    }
    // Gives the text after the prefix in paid, for instance "Cash 200", with no thousands
    // separator. A currency other than Cash prints as Diamond, and a reward without currency
    // prints as item.
    static std::string currency(const cfg::Hearthold::CommonRewardInfo &r) {
        if (!r.GameCurrencyReward)
            return "item";
        return std::string(r.GameCurrencyReward->Type == GameCurrencyType::Cash ? "Cash" : "Diamond") + " " +
               std::to_string(r.GameCurrencyReward->Num);
    }
    void GrantTaskReward(const cfg::Hearthold::CommonRewardInfo &r) override { paid.push_back("task " + currency(r)); }
    void GrantDailyReward(const cfg::Hearthold::CommonRewardInfo &r) override { paid.push_back("daily " + currency(r)); }
    // Records the payments at once but keeps onDone back, so a test can look at the state between
    // paying and the end of the reward pages.
    void GrantStarRewards(const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rs,
                          std::function<void()> onDone) override {
        for (const auto &r : rs)
            paid.push_back("star " + currency(*r));
        rewardsDone = std::move(onDone);
    }
    void RefreshDevZones() override { did.push_back("refresh"); }
    void UpdateAllSimObjectUnlockCondition() override { did.push_back("unlock"); }
    // The attempt is recorded before entryOk is looked at, so a refused entry also leaves "enter
    // 102" in did. A refusal runs onFail inside the call, while a success waits in entrySuccess.
    void EntryLevel(std::int32_t id, std::function<void()> onSuccess, std::function<void()> onFail) override {
        did.push_back("enter " + std::to_string(id));
        if (!entryOk) {
            if (onFail)
                onFail();
            return;
        }
        // Captures id and onSuccess by value because it runs after EntryLevel has returned. The
        // level changes before onSuccess, so code run from there already sees the new level as the
        // one on screen.
        entrySuccess = [this, id, onSuccess] {
            level = id;
            onSuccess();
        };
    }
    void BackToMainPage() override { did.push_back("main"); }
    void OpenWorldMapBehindClouds() override { did.push_back("map"); }
    void SelectZone(std::int32_t id, bool guide) override {
        did.push_back("select " + std::to_string(id) + (guide ? " guide" : ""));
    }
    void AddFromTaskPageRecord(std::int32_t id) override { did.push_back("record " + std::to_string(id)); }
};

inline std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward(GameCurrencyType type, std::int64_t n) {
    auto r = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    r->GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(type, n);
    return r;
}

// The parameters mean what the type makes of them: PlayerLevel {2} wants player level 2, while
// Tenantfavorability {4, 3} wants four tenants at level 3.
inline std::shared_ptr<cfg::Hearthold::StarLevelTask> task(StarLevelTaskType type, std::vector<int> params,
                                                           std::int64_t cash = 200) {
    auto t = std::make_shared<cfg::Hearthold::StarLevelTask>();
    t->StartLevelTaskTarget = std::make_shared<cfg::Hearthold::StartLevelTaskTargetInfo>();
    t->StartLevelTaskTarget->StarLevelTaskType = type;
    t->StartLevelTaskTarget->Parameter = std::vector<std::int32_t>(params.begin(), params.end());
    t->Reward = reward(GameCurrencyType::Cash, cash);
    return t;
}

using Tasks = std::vector<std::shared_ptr<cfg::Hearthold::StarLevelTask>>;

// An apartment with stars 0..N; star s pays s x 100 cash a day and s x 10 diamonds on reaching it.
inline std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData> apartment(int id, std::vector<Tasks> starTasks) {
    auto a = std::make_shared<cfg::Hearthold::ApartmentStarLevelData>();
    a->Id = id;
    std::vector<std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo>> infos;
    // Runs up to and including size(), because star 0 has an entry but no task list: two task
    // lists make the stars 0, 1 and 2.
    for (std::size_t s = 0; s <= starTasks.size(); ++s) {
        auto i = std::make_shared<cfg::Hearthold::ApartmentStarLevelInfo>();
        i->StarLevel = static_cast<int>(s);
        // Star 0 gets a daily reward of 0 cash rather than none, so a claim there still succeeds
        // and is recorded as "daily Cash 0".
        i->DailyReward = reward(GameCurrencyType::Cash, static_cast<std::int64_t>(s) * 100);
        // Tasks and reward sit on the star they lead to. Star 0 is the start and has neither, and
        // star s takes list s - 1.
        if (s > 0) {
            i->StarLevelReward = std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>{
                reward(GameCurrencyType::Diamond, static_cast<std::int64_t>(s) * 10)};
            i->Task = starTasks[s - 1];
        }
        infos.push_back(i);
    }
    a->ApartmentStarLevelInfoList = infos;
    return a;
}

// 101: star 1 = player level 2, one distinct tenant, zone 1003 built; star 2 = player level 6. 102: one star,
// player level 3.
inline StarLevelTables sample(int unlockLevel = 1) {
    StarLevelTables t;
    // The default of 1 lies below the fake's player level 2, so sweeps run from the start. Tests
    // pass 5 to hold them back.
    t.UnlockLevel = unlockLevel;
    // In each apartment the outer braces list the stars from 1 up and the inner ones the tasks of
    // that star. Tests rely on this order, with task 0 of 101 being the player level.
    t.Rows = {apartment(101, {{task(StarLevelTaskType::PlayerLevel, {2}),
                               task(StarLevelTaskType::CumulativeSignTenant, {1}),
                               task(StarLevelTaskType::UnlockTargetRoom, {1003})},
                              {task(StarLevelTaskType::PlayerLevel, {6})}}),
              apartment(102, {{task(StarLevelTaskType::PlayerLevel, {3})}})};
    return t;
}

// Allows every save and accepts every record, so saves goes up by one for each Save the record
// system makes. Load does nothing: the record under test reaches the manager through the Stars
// constructor.
struct SaveCounter : Rec::IRecorderHandler {
    int saves = 0;
    void Load(const Rec::GameRecord &) override {}
    void Save(Rec::GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const Rec::GameRecord &) override { return true; }
};

// The order of the members matters. They are destroyed from last to first, so the manager goes
// before the fake it points to, and the harness goes last.
struct Stars {
    engine::Harness h;
    FakeGame game;
    SaveCounter counter;
    std::unique_ptr<ApartmentStarLevelManager> m = std::make_unique<ApartmentStarLevelManager>();

    // Tables and neighbours are set before Load, which matches the stored models against the rows,
    // and Init comes after it. The default record is an empty one, as for a new game.
    explicit Stars(StarLevelTables tables = sample(), const Rec::GameRecord &record = {}) {
        m->SetTables(std::move(tables));
        m->SetNeighbours(&game);
        Rec::RecordManager::AddRecorderHandler(&counter);
        Rec::RecordManager::Load();
        m->Load(record);
        m->Init();
    }
    // Runs while counter is still alive, so a write still under way can't reach it after its end.
    ~Stars() { Rec::RecordManager::WaitForPendingWrites(); }

    // The pointer is followed without a check, so the id must belong to one of the apartments in
    // the tables.
    ApartmentStarLevelModel &apt(int id) const { return *m->GetApartmentStarLevelModelById(id); }
    // Keeps the order of the rows, so index i here is the index TryClaimTaskReward takes.
    std::vector<Progress> states(int id) const {
        std::vector<Progress> out;
        for (const auto &t : apt(id).CurrentTasks)
            out.push_back(t->CurrentProgressType);
        return out;
    }
    // Calls the manager's Save on a blank record directly, past RecordManager, so counter.saves
    // does not move.
    Rec::GameRecord saved() const {
        Rec::GameRecord r;
        m->Save(r);
        return r;
    }
};

} // namespace startest
