// The staff a player of the sample meets at work: the manager walks his office, a hired clerk works the clerks'
// room, the caretaker walks to an outage in his own office and repairs it there, and a tap on a room's garbage
// art sends the manager, as the tap's answer says.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimStaff.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace play {
namespace {

// The scene position of a zone's point, by its name under the zone's "Points".
glm::vec3 PointOf(int zone, const std::string &point) {
    auto *spot = engine::world().find("DevZone_" + std::to_string(zone) + "/区域位置/Points/" + point);
    EXPECT_NE(spot, nullptr) << point;
    return spot ? spot->transform().position() : glm::vec3(1e9f);
}

// Steps until the actor has stood at each of the points (within a move point's range), in any order.
bool VisitsEach(PlayGame &g, AppLogic::ActorHandle actor, const std::vector<glm::vec3> &points, int maxFrames,
                const std::string &what) {
    std::vector<bool> seen(points.size(), false);
    return g.stepUntil(
        maxFrames,
        [&] {
            for (std::size_t i = 0; i < points.size(); ++i)
                seen[i] = seen[i] || glm::distance(actor.Position(), points[i]) < 0.6f;
            return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
        },
        what);
}

// The property office built and its caretaker hired, once he has walked in.
void HireCaretaker(PlayGame &g) {
    buildZone(g, 1006);
    buildZone(g, 1005);
    upgradeFacility(g, 1005, 10052);
    g.script("close-popups");
    ASSERT_TRUE(g.stepUntil(
        60 * 60, [&] { return g.sim().Staff().Repairmen().size() == 1; }, "the caretaker's walk-in to end"));
}

TEST(Play, ContentTheManagerShowsInHisOfficeAndWalksBetweenItsPoints) {
    PlayerFolder folder("staff-manager");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    const AppLogic::ActorHandle manager = g.sim().Staff().GetManagerActor();
    ASSERT_TRUE(manager.IsValid()) << g.sim().Staff().Summary();
    ASSERT_NE(manager.Transform(), nullptr);
    EXPECT_TRUE(manager.Transform()->gameObject().activeInHierarchy()) << "the manager is drawn";
    EXPECT_TRUE(VisitsEach(g, manager, {PointOf(1009, "1009_Staff_1"), PointOf(1009, "1009_Staff_2")}, 60 * 180,
                           "the manager at both of his office's points"));
    EXPECT_EQ(manager.CleanerTarget(), nullptr);
    EXPECT_EQ(manager.PowerRepairTarget(), nullptr);
}

TEST(Play, ContentAHiredClerkWalksIntoTheClerksRoomAndWorksItsDesks) {
    PlayerFolder folder("staff-clerk");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    buildZone(g, 1006);
    buildZone(g, 1008);
    upgradeFacility(g, 1008, 10081);
    g.script("close-popups");
    const std::vector<glm::vec3> desks = {PointOf(1008, "1008_Staff_1"), PointOf(1008, "1008_Staff_2")};
    ASSERT_TRUE(g.stepUntil(
        60 * 60, [&] { return g.sim().Staff().Clerks().size() == 1; }, "the clerk on the staff list"));
    const AppLogic::ActorHandle clerk = g.sim().Staff().Clerks().front();
    ASSERT_TRUE(clerk.IsValid());
    // He walks in from the street, then keeps to the room's desks.
    EXPECT_TRUE(VisitsEach(g, clerk, desks, 60 * 240, "the clerk at both desks of the clerks' room"));
    EXPECT_EQ(clerk.RelatedDevZoneIdList(), std::vector<int>{1008});
}

TEST(Play, ContentAnOutageInThePropertyOfficeIsRepairedByTheCaretakerOnItsRepairSpot) {
    PlayerFolder folder("staff-repair-1005");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    HireCaretaker(g);
    const AppLogic::ActorHandle repairman = g.sim().Staff().Repairmen().front();
    AppLogic::DevZoneModel *office = g.sim().GetDevZoneModelById(1005);
    // Outages roll on the minutes of the game's hours in every zone that can have one: the wait steps
    // quarter-second frames over the hours it may take.
    ASSERT_TRUE(g.stepUntil(
        4 * 60 * 60 * 8, [&] { return office->IsInPowerOutage(); }, "an outage in the property office", 0.25));
    const glm::vec3 spot = PointOf(1005, "1005_Repair");
    bool sent = false;
    float start = 0, nearest = 1e9f;
    ASSERT_TRUE(g.stepUntil(
        60 * 60 * 5,
        [&] {
            if (repairman.PowerRepairTarget() != office)
                return !office->IsInPowerOutage();
            if (!sent)
                start = glm::distance(repairman.Position(), spot);
            sent = true;
            nearest = std::min(nearest, glm::distance(repairman.Position(), spot));
            return !office->IsInPowerOutage();
        },
        "the office's repair"));
    EXPECT_TRUE(sent) << "the caretaker was sent";
    EXPECT_GT(start, 2.f) << "he walked over from where he waited";
    EXPECT_LT(nearest, 1.f) << "he repaired on the office's repair spot";
    EXPECT_FALSE(office->IsTroubleMaintains);
    g.closePopups(); // hours of play bring the rating prompt
}

TEST(Play, ContentATapOnARoomsGarbageArtIsAnsweredAsTakenAndSendsTheManager) {
    PlayerFolder folder("staff-garbage-tap");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    signFirstListedTenant(g);
    for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
        g.backKey();
        g.frames(10);
    }
    // Outages come with the garbage: the caretaker repairs them, so the room's garbage can pile up.
    HireCaretaker(g);
    ASSERT_GE(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, 3);
    AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
    ASSERT_TRUE(g.stepUntil(
        4 * 60 * 60 * 4, [&] { return room->IsInGarbage(); }, "garbage in the tenant's room", 0.25));
    ASSERT_TRUE(g.stepUntil(
        120, [] { return PlayGame::shown("LevelArt_StatusGarbage"); }, "the garbage art"));
    // A pass star dropped over the room takes the tap before the art under it: the player collects it first,
    // and sends away the offers hours of play bring.
    for (int i = 0; i < 5; ++i) {
        const int closed = g.closePopups();
        if (!PlayGame::shown("WorldUI_BattlePassStar")) {
            if (closed == 0)
                break;
            continue;
        }
        g.tap("WorldUI_BattlePassStar");
        g.wait(3);
    }
    const AppLogic::ActorHandle manager = g.sim().Staff().GetManagerActor();
    ASSERT_EQ(manager.CleanerTarget(), nullptr);
    const std::string answer = g.script("tap LevelArt_StatusGarbage");
    EXPECT_NE(answer.find("tap LevelArt_StatusGarbage: ok"), std::string::npos) << answer;
    EXPECT_EQ(manager.CleanerTarget(), room) << answer;
    EXPECT_TRUE(room->IsGarbageCleaning);
    ASSERT_TRUE(g.stepUntil(
        60 * 120, [&] { return !room->IsInGarbage(); }, "the manager's cleaning"));
    EXPECT_EQ(manager.CleanerTarget(), nullptr);
    g.closePopups();
}

} // namespace
} // namespace play
