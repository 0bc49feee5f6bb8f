/*
 * Feeds a real TaskManager with rows made in code and records what it asks of the game. Rows pass
 * through makeRow and level into a TaskTables, which Tasks hands to the manager together with a
 * FakeGame. The fake answers from plain fields that a test may change at any time, and it appends
 * the manager's orders to lists that the test compares afterwards. Task events travel over the
 * global event bus, where Tasks collects the ids. A test normally calls start first, since that
 * runs Init and then the level entry.
 */
#pragma once
// The task manager on its own: a fake clock, a recording fake of the game around it, task rows made in code
// (two levels, two slots of two tasks on level 101), the real save system with a handler that counts saves.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/LevelTaskData.h"
#include "cfg/rows/SlotTasksData.h"
#include "cfg/rows/TaskData.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AdEvents.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"
#include "game/task/TaskNeighbours.h"

#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tasktest {

using namespace AppLogic;
using cfg::Hearthold::ChapterTaskPurpose;
using cfg::Hearthold::FacilityType;
using cfg::Hearthold::GameCurrencyType;
namespace Rec = Nerith::Framework::RecordHelper;

// Questions are answered from the fields in the first half, and orders are appended to the lists
// in the second half. A changed field is not announced: the manager sees it when it next asks, so
// a test must also trigger an update or publish an event.
struct FakeGame : ITaskNeighbours {
    int level = 101;
    std::map<int, TaskZone> zones;
    std::vector<TaskFacility> facilities;
    std::map<int, int> satisfied; // level id -> satisfied tenant rooms
    std::int64_t extraCash = 100;
    // 0 means not set, and the amount is then worked out from the minutes.
    std::int64_t dynamicCash = 0;
    bool noAds = false, mainPage = true, adReady = true;
    int playerLevel = 2;
    std::map<std::string, std::string> texts;
    float random = 0;

    // What the tasks did.
    std::vector<std::string> paid;      // "Cash 300", "reward Cash 300", "add Diamond 5"
    std::vector<std::string> analytics; // "task 11 领取奖励", "cash 主线任务获取 300"
    std::vector<IAccomplishedToastView::Info> toasts;
    std::vector<std::pair<int, int>> goTo; // zone, facility
    std::vector<int> focused;
    std::vector<cfg::Hearthold::AdEventId> ads;

    std::int32_t TargetLevelId() const override { return level; }
    std::optional<TaskZone> Zone(std::int32_t id) const override {
        auto it = zones.find(id);
        // The caller gets a copy, so a later change to zones shows only when the zone is asked for
        // again. An unknown id gives nullopt.
        return it == zones.end() ? std::nullopt : std::optional<TaskZone>(it->second);
    }
    std::vector<TaskFacility> LevelFacilities() const override { return facilities; }
    std::string FacilityLevelNameIdt(std::int32_t id, std::int32_t lv) const override {
        // Id and level stay readable in the text: facility 10015 at level 1 is "F10015L1".
        return "F" + std::to_string(id) + "L" + std::to_string(lv);
    }
    std::int32_t SatisfiedTenantRooms(std::int32_t levelId) const override {
        auto it = satisfied.find(levelId);
        return it == satisfied.end() ? 0 : it->second;
    }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        // A reward of 5 minutes gives 5 * 10 = 50. With dynamicCash at 700 the answer is 700 for
        // any number of minutes.
        return dynamicCash ? dynamicCash : static_cast<std::int64_t>(minutes * 10);
    }
    std::int64_t ExtraCashAmount() override { return extraCash; }
    // Two levels are known, 101 as number 1 and 102 as number 2. Anything else gives 0, here and
    // in the reverse lookup below.
    std::int32_t LevelIdByNumber(std::int32_t n) const override { return n == 1 ? 101 : n == 2 ? 102 : 0; }
    std::int32_t LevelNumber(std::int32_t id) const override { return id == 101 ? 1 : id == 102 ? 2 : 0; }
    void GoToZone(std::int32_t zone, std::int32_t facility) override { goTo.emplace_back(zone, facility); }
    bool HasMainPage() const override { return mainPage; }
    void FocusCameraAtZone(std::int32_t zone) override { focused.push_back(zone); }
    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    bool IsNoAds() const override { return noAds; }
    // The three ways of paying write different prefixes, none here, then "reward" and "add", so a
    // test can tell which one was used and not just how much was paid.
    void AddCash(std::int64_t amount) override { paid.push_back("Cash " + std::to_string(amount)); }
    void ApplyReward(const cfg::Hearthold::CommonRewardInfo &r) override {
        // A currency hides an item in the same reward. A Row with dynamicCash must therefore have
        // cash 0 if "reward item" is to be recorded.
        paid.push_back(r.GameCurrencyReward ? "reward " + currency(*r.GameCurrencyReward) : std::string("reward item"));
    }
    void AddCurrency(const cfg::Hearthold::GameCurrencyNum &c) override { paid.push_back("add " + currency(c)); }
    bool CallAd(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        // The request is noted before the check, so ads also holds requests that found no ad
        // ready.
        ads.push_back(id);
        if (!adReady)
            return false;
        // The reward runs inside the call, so whatever it does is finished before CallAd returns.
        // No ad event is published here; a test that needs one publishes it itself.
        onReward();
        return true;
    }
    void OnTask(std::int32_t id, const std::string &state) override {
        analytics.push_back("task " + std::to_string(id) + " " + state);
    }
    void OnCashGet(const std::string &source, std::int64_t n) override {
        analytics.push_back("cash " + source + " " + std::to_string(n));
    }
    void OnGemGet(const std::string &source, std::int64_t n) override {
        analytics.push_back("gem " + source + " " + std::to_string(n));
    }
    void AddAccomplishedToast(const IAccomplishedToastView::Info &info) override { toasts.push_back(info); }
    std::string Text(const std::string &key) const override {
        auto it = texts.find(key);
        // A missing text comes back as its key, so tests that don't look at texts need not fill
        // the map.
        return it == texts.end() ? key : it->second;
    }
    // The bounds are ignored, so a test picks the exact value by setting random.
    float RandomRange(float, float) override { return random; }

    static std::string currency(const cfg::Hearthold::GameCurrencyNum &c) {
        return std::string(c.Type == GameCurrencyType::Cash      ? "Cash"
                           : c.Type == GameCurrencyType::Diamond ? "Diamond"
                                                                 : "?") +
               " " + std::to_string(c.Num);
    }
};

// A task row.
struct Row {
    int id;
    ChapterTaskPurpose purpose;
    std::vector<int> params;
    std::optional<int> zone{};
    FacilityType type{};
    // 0 leaves the reward without any currency.
    std::int64_t cash = 100;
    // Three states matter in the table: unset, false and true. Unset is passed on as it is and not
    // turned into false.
    std::optional<bool> hasDouble{};
    std::optional<bool> finger{};
    bool dynamicCash = false;
};

inline std::shared_ptr<cfg::Hearthold::TaskData> makeRow(const Row &r) {
    auto t = std::make_shared<cfg::Hearthold::TaskData>();
    t->TaskId = r.id;
    t->Purpose = r.purpose;
    t->DevZoneId = r.zone;
    t->FacilityType = r.type;
    t->IntParameterList = std::vector<std::int32_t>(r.params.begin(), r.params.end());
    t->Reward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    if (r.dynamicCash) {
        auto item = std::make_shared<cfg::Hearthold::GameItemDynamicCash>();
        // At the fake's rate of 10 a minute these 5 minutes are worth 50 cash.
        item->RewardMinutes = 5;
        t->Reward->GameItemReward = item;
    }
    if (r.cash)
        t->Reward->GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(GameCurrencyType::Cash, r.cash);
    t->HasDoubleReward = r.hasDouble;
    // The amount is filled in for all rows, even those without a double reward, so HasDoubleReward
    // alone marks the difference.
    t->DoubleReward = cfg::Hearthold::GameCurrencyNum(GameCurrencyType::Cash, 50);
    t->DescIDT = "Task_" + std::to_string(r.id) + "_Desc";
    t->IsShowFinger = r.finger;
    return t;
}

// The slots keep the order in which they are given, and so do the rows within a slot. That order
// is the order in which the tasks of a slot open.
inline std::shared_ptr<cfg::Hearthold::LevelTaskData> level(int id,
                                                            std::vector<std::pair<int, std::vector<Row>>> slots) {
    auto l = std::make_shared<cfg::Hearthold::LevelTaskData>();
    l->LevelId = id;
    std::vector<std::shared_ptr<cfg::Hearthold::SlotTasksData>> list;
    for (auto &[index, rows] : slots) {
        auto s = std::make_shared<cfg::Hearthold::SlotTasksData>();
        s->SlotIndex = index;
        std::vector<std::shared_ptr<cfg::Hearthold::TaskData>> tasks;
        for (const auto &r : rows)
            tasks.push_back(makeRow(r));
        s->TasksData = tasks;
        list.push_back(s);
    }
    l->SlotTasksData = list;
    return l;
}

// It keeps no data: loading does nothing, validation passes and saving is allowed, so saves counts
// the times the save system reached its handlers.
struct SaveCounter : Rec::IRecorderHandler {
    int saves = 0;
    void Load(const Rec::GameRecord &) override {}
    void Save(Rec::GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const Rec::GameRecord &) override { return true; }
};

// The two-level fixture: level 101 slot 1 = 11 (player level 2, met) then 12 (player level 5); slot 2 =
// 21 (watch 1 ad) then 22 (player level 3); level 102 slot 1 = 31 (player level 9) then 32.
inline TaskTables twoLevels() {
    TaskTables t;
    t.EnableTaskSystem = true;
    t.SafeBoxLevelRequired = 2;
    t.KList = {0.5f, 1.0f, 1.5f};
    t.KNoAdList = {1.0f, 2.0f, 3.0f};
    t.LevelParams[101] = {0.9f, 0.3f, 0.01f, 200};
    t.LevelParams[102] = {0.8f, 0.25f, 0.01f, 2000};
    using P = ChapterTaskPurpose;
    // The values after the parameters are zone, facility type, cash, double reward and finger. So
    // 11 pays 300 and has both flags, while the shorter rows keep the defaults, such as 100 cash.
    // Task 11 is met from the start because the fake's player level is 2.
    t.Levels = {
        level(101, {{1, {{11, P::PlayerLevelReach, {2}, {}, {}, 300, true, true}, {12, P::PlayerLevelReach, {5}}}},
                    {2, {{21, P::WatchAds, {1}}, {22, P::PlayerLevelReach, {3}}}}}),
        level(102, {{1, {{31, P::PlayerLevelReach, {9}}, {32, P::PlayerLevelReach, {9}}}}})};
    return t;
}

// The order of the members matters, as they are destroyed from last to first. The subscriptions go
// before the lists their handlers write to, and the manager goes before the game it points to.
struct Tasks {
    engine::Harness h;
    FakeGame game;
    SaveCounter counter;
    std::unique_ptr<TaskManager> m = std::make_unique<TaskManager>();
    std::vector<int> progressEvents;
    std::vector<int> completeEvents;
    Nerith::Framework::ScopedSubscription progressSub, completeSub;

    explicit Tasks(TaskTables tables = twoLevels(), Rec::GameRecord record = {}) {
        // Tables and neighbours are in place before the record is loaded, so the manager can match
        // saved tasks with their rows. A test passes its own record to begin from a saved state.
        m->SetTables(std::move(tables));
        m->SetNeighbours(&game);
        Rec::RecordManager::AddRecorderHandler(&counter);
        Rec::RecordManager::Load();
        m->Load(record);
        // Subscribing comes after loading, so events published during the load are not in the
        // lists.
        progressSub = Nerith::Framework::EventBus::Global().Subscribe<ChapterTaskProgressUpdateEvent>(
            [this](const ChapterTaskProgressUpdateEvent &e) { progressEvents.push_back(e.TaskId); });
        completeSub = Nerith::Framework::EventBus::Global().Subscribe<ChapterTaskCompleteEvent>(
            [this](const ChapterTaskCompleteEvent &e) {
                // An event without a model is kept as id 0 and not dropped, so it still shows in a
                // comparison.
                completeEvents.push_back(e.TaskModel ? e.TaskModel->Id() : 0);
            });
    }
    // Waits while the members still exist, so that no pending write outlives the test that caused
    // it.
    ~Tasks() { Rec::RecordManager::WaitForPendingWrites(); }

    // Start-up, then a level entry and the two seconds after it.
    void start(int levelId = 101) {
        m->Init();
        enter(levelId);
    }
    void enter(int levelId) {
        // The level is changed first, because the manager may ask the fake for the target level
        // during the entry.
        game.level = levelId;
        m->OnEnterLevel(levelId);
        // Slightly more than two seconds, so that work delayed by two seconds has surely run.
        h.stepFor(2.1);
    }
    // Searches all levels and slots, so it also finds tasks of a level that has not been entered.
    // An unknown id throws, which fails the test with the id in the message instead of handing out
    // a null.
    TaskModelBase &task(int id) const {
        for (const auto &[levelId, slots] : m->Model()->TaskModels)
            for (const auto &[index, list] : slots)
                for (const auto &t : list)
                    if (t->Id() == id)
                        return *t;
        throw std::out_of_range("no task " + std::to_string(id));
    }
    TaskPhase phase(int id) const { return task(id).CurrPhase; }
    // Asks the manager directly for its data, without going through RecordManager. The result can
    // be given to a second Tasks to check a reload.
    Rec::GameRecord saved() const {
        Rec::GameRecord r;
        m->Save(r);
        return r;
    }
};

} // namespace tasktest
