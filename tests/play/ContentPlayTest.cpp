#include "PlayGame.h"

#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tutorial/TutorialManager.h"

// What the sample's guides and rows let a player meet: the tenant lesson that ends the tenants' first
// anxiety.

namespace play {
namespace {

using cfg::Hearthold::TenantMoodType;

// Taps through every line of the open dialog.
void readDialog(PlayGame &g) {
    while (g.pageOpen(UIPageId::Tutorial_Dialog)) {
        g.frames(60 * 4); // the line has typed out
        if (!PlayGame::shown("NextButton"))
            break;
        g.tap("NextButton");
        g.frames(10);
    }
}

TEST(Play, ContentATenantSignedInANewGameIsNoLongerAnxiousOnceTheTenantLessonHasRun) {
    PlayerFolder folder("content-tenant-lesson");
    PlayGame g(folder.path, 1767225600, Tutorial::Play);
    ASSERT_TRUE(g.booted());
    for (const char *done : {"初次进入游戏", "建造房间", "新关卡解锁提示", "电力故障"})
        EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
    g.script("close-popups");
    signFirstListedTenant(g);
    for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
        g.backKey();
        g.frames(10);
    }
    auto &tutorial = *g.app().TutorialManager();
    AppLogic::TenantModel *tenant = nullptr;
    ASSERT_TRUE(g.stepUntil(
        60 * 60,
        [&] {
            tenant = g.app().TenantManager()->GetTenantModelById(g.sim().GetDevZoneModelById(1001)->SignTenantId());
            return tenant != nullptr;
        },
        "the tenant to move in"));
    if (!tutorial.IsGuideRunning())
        EXPECT_EQ(tenant->CurrentTalentMood, TenantMoodType::Anxious) << "before the lesson every tenant is anxious";

    ASSERT_TRUE(g.stepUntil(
        60 * 120, [&] { return tutorial.IsGuideRunning("租客需求"); }, "the tenant lesson to start"));
    ASSERT_TRUE(g.stepUntil(
        60 * 30, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the tenant"));
    g.frames(60 * 4);
    EXPECT_EQ(PlayGame::text("DialogueText").find("Boss, how happy a tenant is"), 0u);
    readDialog(g);
    ASSERT_TRUE(g.stepUntil(
        60 * 30, [&] { return tutorial.IsGuideCompleted("租客需求"); }, "the lesson to end"));
    // The room's page reads the tenant's mood again, now by the room and its services.
    g.frames(60 * 5);
    g.script("close-popups");
    openOperatePage(g);
    ASSERT_TRUE(g.pageOpen(UIPageId::DevZoneOperatePage));
    EXPECT_TRUE(tenant->CurrentTalentMood == TenantMoodType::Satisfied ||
                tenant->CurrentTalentMood == TenantMoodType::Discontent)
        << cfg::Hearthold::EnumName(tenant->CurrentTalentMood);
    EXPECT_EQ(PlayGame::text("TenantMoodText").find("Anxious"), std::string::npos) << PlayGame::text("TenantMoodText");
}

} // namespace
} // namespace play
