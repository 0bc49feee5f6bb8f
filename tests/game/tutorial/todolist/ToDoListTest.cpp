// The to-do list on its own, over a fake level: the unlock, the entry's two-entry rule, the row texts, which
// unbuilt zones are listed, and the jump with its hand.
#include "game/framework/events/EventBus.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace AppLogic;

// Stands in for the level with values a test can change between calls. The defaults put player
// level 5 between open level 3 and close level 10, so the list starts unlocked. Actions are logged
// to did as text, where "hand" is a newly opened hand and "move hand" one that was already up.
struct FakeLevel : IToDoListNeighbours {
    int playerLevel = 5, openLevel = 3, closeLevel = 10;
    std::vector<ToDoZone> zones, rooms;
    std::map<int, int> stars;
    std::map<int, int> fingers;
    float dt = 0;
    std::vector<std::string> did;

    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::int32_t OpenLevel() const override { return openLevel; }
    std::int32_t MainPageCloseLevel() const override { return closeLevel; }
    std::vector<ToDoZone> Zones() const override { return zones; }
    std::vector<ToDoZone> Rooms() const override { return rooms; }
    // An id without an entry gives nullopt, which is not the same as a level with 0 stars; the
    // test of unbuilt zones uses both.
    std::optional<std::int32_t> ApartmentStarLevel(std::int32_t id) const override {
        auto it = stars.find(id);
        return it == stars.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }
    // A kind that was never counted reads 0, like a save in which no hand has been shown yet.
    std::int32_t FingerCount(std::int32_t kind) const override {
        auto it = fingers.find(kind);
        return it == fingers.end() ? 0 : it->second;
    }
    void SetFingerCount(std::int32_t kind, std::int32_t n) override { fingers[kind] = n; }
    std::string Text(const std::string &key, const std::string &arg) const override { return key + "(" + arg + ")"; }
    std::string Name(const std::string &key) const override { return "<" + key + ">"; }
    void BackToMainPage() override { did.push_back("main"); }
    void SelectZone(std::int32_t id) override { did.push_back("select " + std::to_string(id)); }
    void FocusCamera(std::int32_t id, std::int32_t size) override {
        did.push_back("camera " + std::to_string(id) + " " + std::to_string(size));
    }
    void ShowHand(std::int32_t id, bool open) override {
        did.push_back((open ? "hand " : "move hand ") + std::to_string(id));
    }
    void CloseHand() override { did.push_back("close hand"); }
    float UnscaledDeltaTime() const override { return dt; }
    int walkPoints = 0;
    // Set by spawning and cleared by despawning. A test may also clear it directly, which makes
    // the actor vanish without the manager having asked for it.
    bool secretary = false;
    std::int32_t SecretaryWalkPointCount() const override { return walkPoints; }
    bool SecretaryValid() const override { return secretary; }
    void SpawnSecretary(std::int32_t at) override {
        secretary = true;
        did.push_back("spawn at " + std::to_string(at));
    }
    void MoveSecretary(std::int32_t to) override { did.push_back("walk to " + std::to_string(to)); }
    void DespawnSecretary() override {
        secretary = false;
        did.push_back("despawn");
    }
    // Returns the upper bound instead of a random number, so strolls are predictable: with 4 walk
    // points the spawn and each walk go to point 3.
    std::int32_t RandomRange(std::int32_t, std::int32_t b) override { return b; }
};

// A built zone whose only trouble is its power. Tests that need a room in another state start from
// it, clear PowerCut and set a Status.
ToDoZone powerCut(int id) {
    ToDoZone z;
    z.Id = id;
    z.NameIdt = "Z" + std::to_string(id);
    z.IsBuilt = true;
    z.PowerCut = true;
    return z;
}

// A manager over the fake level, with a count of the updates it publishes. The subscription is the
// last member, so it is destroyed before the counter its callback changes.
struct ToDo {
    engine::Harness h;
    FakeLevel level;
    ToDoListManager m;
    int updates = 0;
    Nerith::Framework::ScopedSubscription sub =
        Nerith::Framework::EventBus::Global().Subscribe<ToDoListUpdate>([this](const ToDoListUpdate &) { ++updates; });
    ToDo() { m.SetNeighbours(&level); }
};

TEST(ToDoList, BelowTheOpenLevelNothingIsListedOrPublishedAndReachingItUnlocks) {
    ToDo t;
    // One below the open level of 3. The power cut is there from the start, so the empty list
    // comes from the lock and not from a lack of entries.
    t.level.playerLevel = 2;
    t.level.zones = {powerCut(1)};
    t.m.OnLevelEnter();
    EXPECT_FALSE(t.m.IsUnlock());
    EXPECT_FALSE(t.m.HasToDoList());
    EXPECT_EQ(t.updates, 0);
    t.level.playerLevel = 3;
    // Level 3 equals the open level, so the bound is inclusive. The unlock also lists the waiting
    // power cut at once, with a single update and without a zone change.
    t.m.OnGlobalPlayerLevelChange();
    EXPECT_TRUE(t.m.IsUnlock());
    EXPECT_TRUE(t.m.HasToDoList());
    EXPECT_EQ(t.updates, 1);
}

TEST(ToDoList, TheEntryShowsFromTwoEntriesAndStaysUntilTheListIsEmpty) {
    ToDo t;
    t.m.OnLevelEnter();
    struct Step {
        int cuts;
        bool shown;
    };
    // The same count can give different answers, because the entry remembers whether it was shown:
    // 1 hides it on the way up, 2 shows it, 1 keeps it on the way down, 0 hides it, and the last 1
    // starts over hidden. The steps therefore depend on their order and share one manager.
    for (const Step s : {Step{1, false}, Step{2, true}, Step{1, true}, Step{0, false}, Step{1, false}}) {
        t.level.zones.clear();
        for (int i = 0; i < s.cuts; ++i)
            t.level.zones.push_back(powerCut(100 + i));
        t.m.OnZonesChanged();
        EXPECT_EQ(t.m.ToDoListNum(), s.cuts);
        EXPECT_EQ(t.m.HasToDoList(), s.cuts > 0);
        EXPECT_EQ(t.m.IsShowToDoListEntry(), s.shown) << s.cuts;
    }
    // A repair asked for takes the room off at the next zone update.
    t.level.zones[0].PowerCut = false;
    t.m.OnZonesChanged();
    EXPECT_FALSE(t.m.IsItemActive(ToDoEventType::ElectricError));
}

TEST(ToDoList, RowTextsTakeTheNumberedKeysAndTheFirstThreeNames) {
    ToDo t;
    t.m.OnLevelEnter();
    // One name takes the Desc key, two or more take Moti_Desc. Five cuts still give three names,
    // the first in zone order, with no sign of the two left out.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Todolist_Event_Desc_01(<Z100>)"},
        {2, "Todolist_Event_Moti_Desc_01(<Z100>,<Z101>)"},
        {5, "Todolist_Event_Moti_Desc_01(<Z100>,<Z101>,<Z102>)"}};
    for (const auto &[cuts, text] : cases) {
        t.level.zones.clear();
        for (int i = 0; i < cuts; ++i)
            t.level.zones.push_back(powerCut(100 + i));
        t.m.OnZonesChanged();
        EXPECT_EQ(t.m.GetItemDesc(ToDoEventType::ElectricError), text);
    }
    ToDoZone tenant = powerCut(7);
    tenant.PowerCut = false;
    tenant.Status = ToDoRoomStatus::LeaseExpired;
    // The expired lease is told by the tenant's name: the expected text has Amy in it and not the
    // room's own Z7.
    tenant.TenantNameIdt = "Amy";
    t.level.rooms = {tenant};
    t.m.OnRoomsChanged();
    EXPECT_EQ(t.m.GetItemDesc(ToDoEventType::LeaseExpired), "Todolist_Event_Desc_03(<Amy>)");
    // The value 40 matches no row, and its text comes back empty.
    EXPECT_EQ(t.m.GetItemDesc(static_cast<ToDoEventType>(40)), "");
}

TEST(ToDoList, UnbuiltZonesAreListedByTheirCostAndTheirStarCondition) {
    ToDo t;
    // The parameters follow the order of the checks of interest: the unlock condition, whether the
    // first cost is in diamonds, and the level whose stars the zone waits for. The number of stars
    // asked for is 1 throughout.
    const auto unbuilt = [](int id, bool met, bool diamonds, std::optional<int> starLevel = std::nullopt) {
        ToDoZone z;
        z.Id = id;
        z.IsUnbuilt = true;
        z.MeetNextLevelUnlockCondition = met;
        z.FirstCostInDiamonds = diamonds;
        z.StarConditionLevelId = starLevel;
        z.StarConditionStar = 1;
        return z;
    };
    // Zone 1 can be unlocked. Zone 2 is left out for its cost in diamonds and zone 3 for its unmet
    // condition. Zone 4 has the 1 star it needs on level 101 and goes to DevZoneCanBuild instead.
    // Zone 5 has 0 stars on level 102 and zone 6 has no star entry at all, so both stay under
    // RoomUnlock.
    t.level.zones = {unbuilt(1, true, false), unbuilt(2, true, true), unbuilt(3, false, false),
                     unbuilt(4, true, false, 101), unbuilt(5, true, false, 102), unbuilt(6, true, false, 103)};
    t.level.stars = {{101, 1}, {102, 0}}; // 103 has no star model
    t.m.OnLevelEnter();
    std::vector<int> unlock, canBuild;
    for (const auto &z : t.m.List(ToDoEventType::RoomUnlock))
        unlock.push_back(z.Id);
    for (const auto &z : t.m.List(ToDoEventType::DevZoneCanBuild))
        canBuild.push_back(z.Id);
    EXPECT_EQ(unlock, (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(canBuild, (std::vector<int>{4}));
}

TEST(ToDoList, TheHandShowsThreeTimesAKindMovesWhileUpAndTimesOut) {
    ToDo t;
    ToDoZone empty = powerCut(1001);
    empty.PowerCut = false;
    empty.Status = ToDoRoomStatus::NoTenant;
    t.level.rooms = {empty};
    t.level.fingers[3] = -2; // a bad saved count reads 0
    t.m.OnLevelEnter();
    t.m.Jump(ToDoEventType::NoTenant);
    EXPECT_EQ(t.level.did, (std::vector<std::string>{"main", "camera 1001 15", "hand 1001"}));
    // The count is stored under the kind's number, 3 for NoTenant. From -2 a plain increment would
    // give -1; the 1 shows that the bad value was first taken as 0.
    EXPECT_EQ(t.level.fingers[3], 1);
    // Two seconds a frame against the hand's 3 s. The first Update leaves 1 s and the second jump
    // sets it back to 3, so the next Update leaves 1 and the hand is still up; the one after that
    // goes past the end and closes it. Without the restart it would already be gone at the first
    // check.
    t.level.dt = 2;
    t.m.Update();
    t.m.Jump(ToDoEventType::NoTenant); // while the hand is up: moved, its 3 s start again
    EXPECT_EQ(t.level.did.back(), "move hand 1001");
    t.m.Update();
    EXPECT_TRUE(t.m.IsShowingToDoListFinger());
    t.m.Update();
    EXPECT_FALSE(t.m.IsShowingToDoListFinger());
    EXPECT_EQ(t.level.did.back(), "close hand");
    // The third showing: the first jump and the moved hand have already counted as 1 and 2. No
    // Update runs before the next jump, so that one finds the hand still up, and the limit of
    // three holds even then.
    t.m.Jump(ToDoEventType::NoTenant);
    t.level.did.clear();
    t.m.Jump(ToDoEventType::NoTenant); // the fourth: the camera moves, no hand
    EXPECT_EQ(t.level.did, (std::vector<std::string>{"main", "camera 1001 15"}));
    EXPECT_EQ(t.level.fingers[3], 3);

    // A zone the new star allows opens its build page, with no hand; an inactive kind only recounts.
    ToDoZone around;
    around.Id = 2001;
    around.IsUnbuilt = true;
    around.StarConditionLevelId = 101;
    t.level.zones = {around};
    // With 0 stars on level 101 the zone is still listed as buildable, because no star number was
    // set on it, unlike the zones in the test above.
    t.level.stars = {{101, 0}};
    t.m.OnZonesChanged();
    t.level.did.clear();
    // One update is expected from the two jumps together: the build jump publishes none, and the
    // inactive PetSick kind causes the recount.
    const int updates = t.updates;
    t.m.Jump(ToDoEventType::DevZoneCanBuild);
    t.m.Jump(ToDoEventType::PetSick);
    EXPECT_EQ(t.level.did, (std::vector<std::string>{"main", "select 2001"}));
    EXPECT_EQ(t.updates, updates + 1);
}

TEST(ToDoList, TheSecretaryStrollsOnlyWhereTheLevelHasWalkPoints) {
    for (const int points : {4, 0}) {
        ToDo t;
        t.level.walkPoints = points; // the live game has none off level number 1
        // Entering the level spawns the secretary and sends it on a first walk at once, which is
        // why two walks are expected after a single Update.
        t.m.OnLevelEnter();
        t.level.dt = 9.5f;
        t.m.Update(); // past the interval of 9 s: a new stroll
        t.m.OnLevelExit();
        if (points)
            EXPECT_EQ(t.level.did, (std::vector<std::string>{"spawn at 3", "walk to 3", "walk to 3", "despawn"}));
        else
            EXPECT_TRUE(t.level.did.empty());
    }
}

// The next stroll comes a whole interval (9 s here) after the last one, never sooner: also after a time with no
// secretary, which is never walked, and whose return strolls at once and starts the interval again.
TEST(ToDoList, TheSecretaryStrollsAnIntervalAfterItsLastStroll) {
    // One call of Update with the time that has passed. Both flags default to false, so {4.5f} is
    // a plain frame; gone and back take effect before the Update.
    struct Frame {
        float dt;
        bool gone = false; // the secretary's actor is gone before this frame
        bool back = false; // the level is entered again before this frame
    };
    struct Case {
        const char *name;
        std::vector<Frame> frames;
        // Kept apart from the walk that comes with each spawn, so a case in which the secretary
        // returns need not count that one.
        int walks; // strolls after the first, at the spawn
    };
    // The bound is exclusive: 4.5 + 4.5 is exactly 9 and gives no stroll, 4.5 + 4.6 gives one.
    // After the stroll at 9.5 the wait begins again, so 8.0 is too short and 8.0 + 1.1 is enough.
    // In the cases with a return, the 60 s or 30 s away must not count: from the return on, 1.0 +
    // 7.5 is 8.5 and gives none, and a further 1.0 makes 9.5 and gives one.
    const Case cases[] = {
        {"up to the interval", {{4.5f}, {4.5f}}, 0},
        {"past the interval", {{4.5f}, {4.6f}}, 1},
        {"again a whole interval later", {{9.5f}, {8.0f}, {1.1f}}, 2},
        {"none while gone", {{1.0f, true}, {30.0f}, {30.0f}}, 0},
        {"back after a while: one stroll at the spawn, then a whole interval",
         {{1.0f, true}, {30.0f}, {1.0f, false, true}, {7.5f}}, 0},
        {"back after a while, then past the interval", {{1.0f, true}, {30.0f}, {1.0f, false, true}, {7.5f}, {1.0f}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToDo t;
        t.level.walkPoints = 4;
        t.m.OnLevelEnter();
        int spawns = 1;
        for (const Frame &f : c.frames) {
            // Clears the flag without going through DespawnSecretary, so the manager can learn of
            // it only by asking SecretaryValid.
            if (f.gone)
                t.level.secretary = false;
            if (f.back) {
                t.m.OnLevelEnter();
                ++spawns;
            }
            t.level.dt = f.dt;
            t.m.Update();
        }
        int walks = 0;
        for (const auto &d : t.level.did)
            walks += d == "walk to 3";
        // One walk for each spawn plus the strolls the case expects.
        EXPECT_EQ(walks, spawns + c.walks);
    }
}

} // namespace
