// The phone as a new player meets it: building the first rooms takes the player to level 4, the main page's
// phone button opens the home screen, the chat app lists the NPCs who write, and a conversation is answered,
// chosen and claimed on its own buttons; what it pays is kept in the save.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/pages/PhoneChatPages.h"
#include "game/ui/phone/PhoneUI.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// A tap at the centre of one shown object, through the input system (for objects whose names repeat).
void tapObject(PlayGame &g, engine::GameObject &target) {
    const auto hit = engine::ui::tapScreen(engine::ui::screenCenter(target), [&] { g.frames(1); });
    EXPECT_TRUE(hit.clicked) << "tap on " << target.name << " missed";
}

AppLogic::PhoneChat::PhoneChatManager &chat(PlayGame &g) { return *g.app().PhoneChatManager(); }
int playerLevel() { return AppLogic::AccountManager::Instance()->GlobalPlayerLevel; }
std::int64_t diamonds() { return PlayGame::currency(GameCurrencyType::Diamond); }

void reachLevelFour(PlayGame &g) {
    g.script("close-popups");
    buildZone(g, 1006);
    buildZone(g, 1002);
    ASSERT_TRUE(g.stepUntil(600, [] { return playerLevel() >= 4; }, "player level 4"));
    g.script("close-popups");
}

// The phone button, the chat entry, then the NPC listed at row `row` (0 first).
void openConversation(PlayGame &g, int row) {
    if (!g.pageOpen(UIPageId::IPonePage)) {
        g.tap("PhoneEntry");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::IPonePage); }, "the home screen"));
    }
    g.tap("@mPhoneChatEntry");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::PhoneChatPage); }, "the chat list"));
    g.frames(2);
    auto *list = dynamic_cast<AppLogic::PhoneChatPage *>(g.app().UIManager()->GetPage(UIPageId::PhoneChatPage));
    ASSERT_TRUE(list);
    ASSERT_GT(list->Listed().size(), static_cast<std::size_t>(row));
    auto *cell = list->Scroller()->cellAtDataIndex(row);
    ASSERT_TRUE(cell);
    tapObject(g, cell->transform().find("_mainButton")->gameObject());
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::PhoneChatDetailPage); }, "the conversation"));
}

AppLogic::PhoneChatDetailPage &conversation(PlayGame &g) {
    return *dynamic_cast<AppLogic::PhoneChatDetailPage *>(g.app().UIManager()->GetPage(UIPageId::PhoneChatDetailPage));
}

TEST(Play, PhoneAppsThePhoneButtonOpensTheChatWhereTheFirstDialogueIsPlayedToItsTenDiamonds) {
    PlayerFolder folder("phoneapps");
    std::int64_t before = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        reachLevelFour(g);
        EXPECT_TRUE(chat(g).HasPhoneRedPoint) << "the main page's phone lights up";

        g.tap("PhoneEntry");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::IPonePage); }, "the home screen"));
        const std::string clock = PlayGame::text("@m_txtTimeCount");
        ASSERT_EQ(clock.size(), 5u) << clock;
        EXPECT_EQ(clock[2], ':');
        EXPECT_TRUE(PlayGame::shown("@mPhoneChat_Redpoint"));
        EXPECT_TRUE(PlayGame::shown("@mRankEntry")) << "the wealth ladder opens with a new game";

        g.tap("@mPhoneChatEntry");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::PhoneChatPage); }, "the chat list"));
        g.frames(2);
        auto *list = dynamic_cast<AppLogic::PhoneChatPage *>(g.app().UIManager()->GetPage(UIPageId::PhoneChatPage));
        ASSERT_EQ(list->Listed().size(), 2u) << "NPCs 1 and 2; 3 waits for level 102";
        EXPECT_EQ(list->Listed()[0]->Id, 1);
        EXPECT_EQ(list->Listed()[1]->Id, 2);

        tapObject(g, list->Scroller()->cellAtDataIndex(0)->transform().find("_mainButton")->gameObject());
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::PhoneChatDetailPage); }, "the conversation"));
        g.wait(3);
        auto &page = conversation(g);
        ASSERT_EQ(page.Cells().size(), 3u) << "three NPC lines, then the choice";
        EXPECT_TRUE(PlayGame::shown("_playerOptionBtn"));

        g.tap("_playerOptionBtn");
        g.wait(0.5);
        g.tap("_option1Btn");
        g.tap("_optionSelectBtn");
        g.wait(2);
        ASSERT_EQ(page.Cells().size(), 5u) << "the reply after the choice, then the reward card";
        EXPECT_FALSE(page.Cells()[3]->Text1()->text.empty()) << "the sent reply";
        EXPECT_EQ(number(page.Cells().back()->Text2()->text), 10);

        before = diamonds();
        g.tap("_mainBtn");
        EXPECT_EQ(diamonds(), before + 10);
        g.frames(2);
        EXPECT_TRUE(page.Cells()[4]->LooksClaimed()) << "a claimed card greys";
        g.wait(3);
        EXPECT_EQ(chat(g).FindNpc(1)->CurrnetDialogueModel, nullptr) << "dialogue 2 waits for level 102";

        // Home shuts the chat pages and leaves the home screen; Close shuts it.
        g.tap("PhoneHomeBtn");
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::PhoneChatPage); }, "the chat pages closed"));
        EXPECT_FALSE(g.pageOpen(UIPageId::PhoneChatDetailPage));
        EXPECT_TRUE(g.pageOpen(UIPageId::IPonePage));
        EXPECT_EQ(AppLogic::PhoneUI::StatusLine(), "phone apps: none");
        g.wait(1);
        // The handbook and the help page open from the home screen and wear the same frame.
        g.tap("@mTenantHoodbookEntry");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook"));
        g.wait(1);
        g.tap("PhoneHomeBtn");
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook closed"));
        EXPECT_TRUE(g.pageOpen(UIPageId::IPonePage));
        g.wait(1);
        g.tap("@mToDoListEntry");
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::GameHelpPage); }, "the help page"));
        g.wait(1);
        g.tap("PhoneCloseBtn");
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::IPonePage); }, "the phone closed"));
        EXPECT_FALSE(g.pageOpen(UIPageId::GameHelpPage));
    }
    PlayGame again(folder.path, 1767225600 + 60);
    ASSERT_TRUE(again.booted());
    auto *npc = chat(again).FindNpc(1);
    ASSERT_EQ(npc->DialogueModelsOver.size(), 1u);
    EXPECT_EQ(npc->DialogueModels.front()->ProgressId(), -1);
    EXPECT_EQ(diamonds(), before + 10);
}

// NPC 2 sets the player two tasks: earn 200 cash (its card counts, then claims 5 diamonds) and raise room
// 1001's fame, whose card's button closes the phone and opens the room.
TEST(Play, PhoneChatATaskCardClaimsOnceItsGoalIsReachedAndItsJumpOpensTheRoom) {
    PlayerFolder folder("phonechat");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    reachLevelFour(g);
    openConversation(g, 1);
    auto *npc = chat(g).FindNpc(2);
    ASSERT_TRUE(g.stepUntil(600, [&] { return npc->CurrnetDialogueModel->ProgressId() == 2; }, "the cash task"));
    g.frames(2);
    EXPECT_TRUE(PlayGame::shown("_taskLayer")) << "the task is open";
    EXPECT_FALSE(PlayGame::shown("_mainBtn2"));

    // Away from the phone the rooms earn the cash.
    g.tap("PhoneCloseBtn");
    ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::IPonePage); }, "the phone closed"));
    ASSERT_TRUE(g.stepUntil(60 * 900, [&] { return npc->CurrnetDialogueModel->CanCurrentContentComplete(); },
                            "200 cash earned"));
    openConversation(g, 1);
    g.frames(2);
    ASSERT_TRUE(PlayGame::shown("_mainBtn2")) << "the card offers its reward";
    const std::int64_t before = diamonds();
    g.tap("_mainBtn2");
    EXPECT_EQ(diamonds(), before + 5);

    ASSERT_TRUE(g.stepUntil(600, [&] { return npc->CurrnetDialogueModel->ProgressId() == 3; }, "the fame task"));
    g.frames(2);
    auto &page = conversation(g);
    auto *card = page.Cells().back();
    ASSERT_TRUE(card->MainBtn() && card->MainBtn()->gameObject().activeInHierarchy()) << "room 1001 is in this level";
    tapObject(g, card->MainBtn()->gameObject());
    ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::IPonePage); }, "the phone closed"));
    EXPECT_TRUE(g.stepUntil(120, [&] {
        return g.pageOpen(UIPageId::DevZoneOperatePage) || g.pageOpen(UIPageId::DevZoneBuildPage);
    }, "room 1001's page"));
}

} // namespace
