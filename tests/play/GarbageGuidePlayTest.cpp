/*
 * Plays one tutorial lesson from its trigger to its reward, then boots again from the same folder
 * to see that the save kept it. Scripted commands, a signed tenant and a built room first bring
 * the game to the lesson's starting conditions, and after that taps drive it. The tutorial
 * manager, the room's model and the manager's actor are checked side by side, since each holds
 * part of the lesson's state. The first game lives in an inner block so that it is gone before the
 * second one opens the folder.
 */
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimStaff.h"
#include "game/tutorial/TutorialManager.h"

#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

// The garbage guide: once the power-cut lesson is done and the player has reached level 3, the tenant's room
// fills with garbage, the secretary says so, the player taps the room, the manager walks over and cleans it,
// and the lesson ends with its reward; from then on garbage piles up on its own.

namespace play {
namespace {

// Compared as exact text with the ids in the save, so it has to stay the guide's id to the letter.
constexpr const char *kGuide = "垃圾清理";

TEST(Play, TheGarbageGuideFillsTheTenantsRoomAndTheTapSendsTheManagerToCleanIt) {
    PlayerFolder folder("garbage-guide");
    std::int64_t diamonds = 0;
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        // Each command's answer is checked, so a lesson that could not be completed is reported by
        // name here and not later as a guide that fails to start.
        for (const char *done :
             {"初次进入游戏", "建造房间", "新关卡解锁提示", "电力故障", "租客需求", "通行证", "大额现金", "大额经验"})
            EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
        g.script("close-popups");
        auto &tutorial = *g.app().TutorialManager();
        signFirstListedTenant(g);
        for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
            g.backKey();
            g.frames(10);
        }
        // Time has to pass before the negative check, or a guide just about to start would go
        // unnoticed.
        g.wait(10);
        EXPECT_FALSE(tutorial.IsGuideRunning()) << "below player level 3 the guide waits";

        // The power room's building brings player level 3.
        buildZone(g, 1006);
        ASSERT_GE(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, 3);
        g.script("close-popups");
        ASSERT_TRUE(g.stepUntil(
            60 * 60, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the garbage"));
        EXPECT_NE(g.script("tutorial").find("running 垃圾清理 at DialogNode"), std::string::npos);
        AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
        EXPECT_EQ(tutorial.GuideTargetDevZoneId, 1001);
        EXPECT_TRUE(room->IsInGarbage());
        g.frames(60 * 5); // the line has typed out
        // Position 0 means the line begins with these words; whatever follows them is left open.
        EXPECT_EQ(PlayGame::text("DialogueText").find("Boss, a room is full of garbage!"), 0u);
        ASSERT_TRUE(g.tap("NextButton"));

        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::Tutorial_Input); }, "the click area over the room"));
        // Read just before the tap, so that the gain of 10 checked at the end leaves out anything
        // earned on the way here.
        diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const AppLogic::ActorHandle manager = g.sim().Staff().GetManagerActor();
        ASSERT_TRUE(manager.IsValid());
        auto *spot = engine::world().find("DevZone_1001/区域位置/Points/1001_Repair");
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(g.tap("TutorialClickArea"));
        EXPECT_EQ(manager.CleanerTarget(), room) << "the tap sends the manager";
        EXPECT_TRUE(room->IsGarbageCleaning);
        float nearest = 1e9f;
        ASSERT_TRUE(g.stepUntil(
            60 * 50,
            [&] {
                // The condition doubles as a probe: each time it is evaluated it keeps the closest
                // approach so far, so distances of 6, 2.5 and 0.4 leave 0.4. Sampling before the
                // return also counts the step on which the room turns clean.
                nearest = std::min(nearest, glm::distance(manager.Position(), spot->transform().position()));
                return !room->IsInGarbage();
            },
            "the manager's cleaning"));
        EXPECT_LT(nearest, 1.f) << "the manager cleaned on the spot";
        EXPECT_EQ(manager.CleanerTarget(), nullptr);
        ASSERT_TRUE(g.stepUntil(
            60 * 10, [&] { return tutorial.IsGuideCompleted(kGuide); }, "the guide to end with the room clean"));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
        g.wait(5);
        EXPECT_NE(g.script("tutorial").find("tutorial: idle"), std::string::npos);
    }
    PlayGame again(folder.path, 1767225600 + 600, Tutorial::Play);
    ASSERT_TRUE(again.booted());
    const auto &ids = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord()->TutorialRecord.CompletedGuideIds;
    ASSERT_TRUE(ids);
    // Entries are pointers that may be null, so each is tested before its text is compared.
    EXPECT_TRUE(std::any_of(ids->begin(), ids->end(), [](const auto &id) { return id && *id == kGuide; }))
        << "the save keeps the guide done";
}

} // namespace
} // namespace play
