#include "PlayGame.h"

#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/ApartmentStarLevelModel.h"
#include "game/task/star/StarScriptCommands.h"
#include "game/account/AccountManager.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoScriptCommands.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

// The first level's star as a new player earns it: the player-level task is met at once and pays its cash,
// signing a tenant and building the power room meet the other two, and with all three claimed the star rises with
// its diamonds; a later start keeps the star and pays its daily reward once. The secretary's to-do list names
// the new game's empty room and the rooms it can build, and its jump points at the room with a hand, a count
// the account keeps.

namespace play {
namespace {

constexpr std::int64_t kStarStart = 1767225600;

// A star line's answer without the echoed line.
std::string starLine(PlayGame &g, const std::string &l) {
    std::string out = g.script(l);
    const std::string echo = "> " + l + "\n";
    return out.rfind(echo, 0) == 0 ? out.substr(echo.size()) : out;
}

std::int64_t starCash() { return PlayGame::currency(GameCurrencyType::Cash); }

TEST(Play, TheFirstLevelsStarTasksArePlayedClaimedAndRaiseItsStar) {
    PlayerFolder folder("starlevel");
    {
        PlayGame g(folder.path, kStarStart);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterStarScriptCommands(g.runner());
        g.script("close-popups");
        EXPECT_TRUE(AppLogic::ApartmentStarLevelManager::Instance()->HasArtControl()) << "level 101's building art";
        EXPECT_EQ(starLine(g, "star 101"),
                  "star 101: star 0, next 1, tasks Completed,InProgress,InProgress, daily unclaimed, upgrade no\n");
        std::int64_t before = starCash();
        EXPECT_EQ(starLine(g, "star claim-task 101 0"), "star claim-task 101 0: ok\n");
        EXPECT_EQ(starCash(), before + 200);
        EXPECT_EQ(starLine(g, "star claim-task 101 1"), "star claim-task 101 1: refused (not completed)\n");

        signFirstListedTenant(g);
        buildZone(g, 1006);
        EXPECT_EQ(starLine(g, "star 101"),
                  "star 101: star 0, next 1, tasks Claimed,Completed,Completed, daily unclaimed, upgrade no\n");
        before = starCash();
        EXPECT_EQ(starLine(g, "star claim-task 101 1"), "star claim-task 101 1: ok\n");
        EXPECT_EQ(starLine(g, "star claim-task 101 2"), "star claim-task 101 2: ok\n");
        EXPECT_EQ(starCash(), before + 400);

        const std::int64_t gems = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_EQ(starLine(g, "star upgrade 101"), "star upgrade 101: ok, star 1\n");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), gems + 10);
        EXPECT_EQ(starLine(g, "star upgrade 101"), "star upgrade 101: refused (tasks not claimed)\n");
    }
    {
        PlayGame g(folder.path, kStarStart + 600);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterStarScriptCommands(g.runner());
        EXPECT_EQ(starLine(g, "star 101").substr(0, 33), "star 101: star 1, next 2, tasks I");
        const std::int64_t before = starCash();
        EXPECT_EQ(starLine(g, "star daily 101"), "star daily 101: ok\n");
        EXPECT_EQ(starCash(), before + 100);
        EXPECT_EQ(starLine(g, "star daily 101"), "star daily 101: refused (claimed)\n");
    }
}

TEST(Play, TheToDoListNamesANewGamesEmptyRoomAndItsJumpShowsTheHand) {
    PlayerFolder folder("todolist");
    {
        PlayGame g(folder.path, kStarStart);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterToDoScriptCommands(g.runner());
        auto &todo = *AppLogic::ToDoListManager::Instance();
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return todo.IsItemActive(AppLogic::ToDoEventType::NoTenant); }, "the empty room to be listed"));
        EXPECT_EQ(starLine(g, "todo"), "todo: unlocked yes, entries 6, entry shown yes, NoTenant 1, RoomUnlock 5\n");
        EXPECT_EQ(todo.GetItemDesc(AppLogic::ToDoEventType::NoTenant), "Room 1A has no tenant");
        EXPECT_EQ(starLine(g, "todo jump NoTenant"), "todo jump NoTenant: ok, hand 1 of 3\n");
        EXPECT_TRUE(todo.IsShowingToDoListFinger());
        g.wait(3.5);
        EXPECT_FALSE(todo.IsShowingToDoListFinger()) << "the hand goes after its three seconds";
        EXPECT_EQ(starLine(g, "todo jump PetSick"), "todo jump PetSick: refused (nothing to do)\n");
    }
    PlayGame g(folder.path, kStarStart + 60);
    ASSERT_TRUE(g.booted());
    const auto *count = AppLogic::AccountManager::Instance()->ToDoListFingerCountDic.find(3);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 1);
}

// The secretary strolls the first level between its walk points, and each one is a place she can reach: where
// she comes to rest is one of the points, not the wall of the room nearest to it.
TEST(Play, TheFirstLevelsSecretaryComesToRestOnHerWalkPoints) {
    PlayerFolder folder("secretary-walk");
    PlayGame g(folder.path, kStarStart);
    ASSERT_TRUE(g.booted());
    auto *root = engine::world().find("策划-关卡1秘书闲逛点位");
    ASSERT_NE(root, nullptr);
    std::vector<glm::vec3> points;
    for (auto *child : root->transform().children())
        points.push_back(child->position());
    ASSERT_FALSE(points.empty());
    // The secretary is the one live object made from her template.
    engine::GameObject *secretary = nullptr;
    ASSERT_TRUE(g.stepUntil(
        600,
        [&] {
            engine::world().forEachObject([&](engine::GameObject &o) {
                if (o.tag == "SecretaryActor" && o.activeInHierarchy()) secretary = &o;
            });
            return secretary != nullptr;
        },
        "the secretary to come"));
    auto nearest = [&](glm::vec3 at) {
        float best = 1e9f;
        for (glm::vec3 p : points)
            best = std::min(best, glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)));
        return best;
    };
    // A rest is half a second without a step; every rest must be on a point.
    int rests = 0, still = 0;
    glm::vec3 last = secretary->transform().position();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        g.frames(1);
        const glm::vec3 now = secretary->transform().position();
        still = glm::distance(now, last) < 1e-4f ? still + 1 : 0;
        last = now;
        if (still == 30) {
            ++rests;
            EXPECT_LT(nearest(now), 0.3f) << "at rest at (" << now.x << ", " << now.z << ")";
        }
    }
    EXPECT_GE(rests, 3) << "a minute of strolls comes to rest several times";
}

} // namespace
} // namespace play
