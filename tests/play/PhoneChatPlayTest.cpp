// Phone chat as a new player meets it: building the first rooms takes the player to level 4, an NPC writes,
// and playing the first dialogue to its end pays its ten diamonds, kept in the save.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/phone/PhoneChatManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

AppLogic::PhoneChat::PhoneChatManager &chat(PlayGame &g) { return *g.app().PhoneChatManager(); }
int playerLevel() { return AppLogic::AccountManager::Instance()->GlobalPlayerLevel; }

// A zone built from its build page, as the scene tap and the build button do.
void build(PlayGame &g, int zone) {
    const std::string name = "DevZone_" + std::to_string(zone);
    g.tapScene(name);
    ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page of " + name));
    g.tap("btnBuild");
    g.tap("btnClose");
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return g.sim().GetDevZoneModelById(zone)->IsBuilt(); }, name + " built"));
}

TEST(Play, PhoneChatANewGameReachesLevelFourAndItsFirstDialoguePaysTenDiamonds) {
    PlayerFolder folder("phonechat");
    std::int64_t diamonds = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        EXPECT_FALSE(chat(g).IsUnlocked);
        build(g, 1006);
        build(g, 1002);
        ASSERT_TRUE(g.stepUntil(600, [] { return playerLevel() >= 4; }, "player level 4"));
        g.script("close-popups");
        EXPECT_TRUE(chat(g).IsUnlocked);
        EXPECT_TRUE(chat(g).HasPhoneRedPoint) << "the main page's phone lights up";
        // What the conversation page's buttons call (the page itself comes with the phone's apps).
        auto *npc = chat(g).FindNpc(1);
        chat(g).DeletePhoneChatRedpoint(); // the phone button
        chat(g).SetUpdatingModel(npc);     // the conversation opens
        g.wait(3);
        auto &dialogue = *npc->CurrnetDialogueModel;
        ASSERT_EQ(dialogue.ProgressId(), 2) << "three lines, then the choice";
        ASSERT_TRUE(chat(g).TrySelectOption(dialogue, 1));
        EXPECT_EQ(dialogue.ProgressId(), 3);
        EXPECT_TRUE(dialogue.IsCurrnetProgressComplete()) << "the reply after a choice goes at once";
        g.wait(2);
        ASSERT_EQ(dialogue.ProgressId(), 5) << "the sticker of option 2 is skipped";
        diamonds = PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond);
        ASSERT_TRUE(chat(g).TrySetCurrnetProgressComplete(dialogue, &g.app().UiRootCanvas->transform()));
        EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 10);
        g.wait(3);
        ASSERT_EQ(npc->DialogueModelsOver.size(), 1u);
        EXPECT_EQ(npc->CurrnetDialogueModel, nullptr) << "dialogue 2 waits for level 102";
        // The handbook wears the phone frame: Home shuts it.
        g.tap("BtnTenantHoodBook");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook"));
        g.tap("PhoneHomeBtn");
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook closed"));
    }
    PlayGame again(folder.path, 1767225600 + 60);
    ASSERT_TRUE(again.booted());
    auto *npc = chat(again).FindNpc(1);
    ASSERT_EQ(npc->DialogueModelsOver.size(), 1u);
    EXPECT_EQ(npc->DialogueModels.front()->ProgressId(), -1);
    EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 10);
}

} // namespace
