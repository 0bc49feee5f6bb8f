// The phone's home screen, chat list and conversation on their sample templates: what each shows and where
// each button leads.
#include "PhonePagesFixture.h"

#include "cfg/rows/GameItemDynamicCash.h"
#include "game/framework/events/EventBus.h"
#include "game/phone/PhoneChatEvents.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffects.h"

#include <gtest/gtest.h>

namespace {

using namespace phonepages;
using pagetest::SamplePages;

// --- The home screen.

// The suites share one small world each; a test builds the rows it needs.
struct IPonePage : ::testing::Test, PhoneWorld {
    // Null until a test opens the page. The dot test opens it itself instead of through openHome,
    // because the entry states have to be in the fake before the page builds.
    AppLogic::IPonePage *home = nullptr;
    // Builds one NPC with one waiting line, so the chat has content, then opens the page. It
    // returns void because ASSERT_TRUE can only leave a void function, and a failure ends this
    // helper alone, not the test that called it.
    void openHome() {
        dialogue(1, {text(1, {"Hi"})});
        npc(1, {1});
        init();
        home = open<AppLogic::IPonePage>(UIPageId::IPonePage);
        ASSERT_TRUE(home);
    }
};
// The suites carry the same names as the pages they test, so the tests write AppLogic:: in front
// of a page class to reach it.
struct PhoneChatPage : ::testing::Test, PhoneWorld {};
struct PhoneChatDetailPage : ::testing::Test, PhoneWorld {};

TEST_F(IPonePage, EachEntryShowsItsDotAndOpensItsApp) {
    struct Case {
        PhoneAppEntry entry;
        bool shown, dot;
        // The first call the fake records for a click. It is either "open" with a page name or
        // "entry" with a number.
        std::string opens;
    };
    const std::vector<Case> cases = {
        {PhoneAppEntry::Income, true, false, "entry 0"},
        {PhoneAppEntry::PhoneChat, true, true, "open PhoneChatPage"},
        {PhoneAppEntry::TenantHoodbook, true, true, "open TenantHoodBookNewPage"},
        {PhoneAppEntry::ToDoList, true, false, "open GameHelpPage"},
        {PhoneAppEntry::Rank, true, true, "entry 4"},
        {PhoneAppEntry::CardCollection, true, false, "entry 5"},
    };
    dialogue(1, {text(1, {"Hi"})});
    npc(1, {1});
    init();
    // All states are set before the page opens and no refresh is called, so opening alone has to
    // read them.
    for (const auto &c : cases) {
        fake.shown[c.entry] = c.shown;
        fake.dots[c.entry] = c.dot;
    }
    home = open<AppLogic::IPonePage>(UIPageId::IPonePage);
    ASSERT_TRUE(home);
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        auto *button = home->EntryButton(c.entry);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->gameObject().activeSelf(), c.shown);
        // An entry may have no dot widget, and then only its visibility and its click are checked.
        if (auto *dot = home->EntryRedPoint(c.entry)) {
            EXPECT_EQ(dot->activeSelf(), c.dot);
        }
        // Cleared for each entry, so front() below is the call of this click and not of an earlier
        // one.
        fake.calls.clear();
        button->onClick.invoke();
        ASSERT_FALSE(fake.calls.empty());
        EXPECT_EQ(fake.calls.front(), c.opens);
        // The chat entry can leave a real page open. It is closed before the next entry is
        // clicked; for the other entries IsOpen skips this step.
        for (auto id : {UIPageId::PhoneChatPage})
            if (pages.IsOpen(id))
                pages.ui->ClosePage(id, false);
    }
    // Hidden entries: the chat before it unlocks, the others as their features say; a locked album hints.
    chat.IsUnlocked = false;
    // Emptying the map also drops the answer stored for Income, yet Income is still expected to
    // show below.
    fake.shown.clear();
    home->RefreshEntries();
    for (auto e : {PhoneAppEntry::PhoneChat, PhoneAppEntry::TenantHoodbook, PhoneAppEntry::ToDoList,
                   PhoneAppEntry::Rank, PhoneAppEntry::CardCollection})
        EXPECT_FALSE(home->EntryButton(e)->gameObject().activeSelf()) << static_cast<int>(e);
    EXPECT_TRUE(home->EntryButton(PhoneAppEntry::Income)->gameObject().activeSelf());
    fake.calls.clear();
    // The handler is called directly because the entry's button is hidden at this point. The hint
    // has to be the only call recorded, so no page may open beside it.
    home->OnEntryClicked(PhoneAppEntry::CardCollection);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"hint General_Tips_No_Level"});
}

TEST_F(IPonePage, AnAllHiddenRowGroupHidesAndComesBackWhenTheAlbumUnlocks) {
    openHome();
    // Index 3 is the fourth row group. It holds the album entry, and with that entry hidden
    // nothing in the row shows, so the whole group is switched off.
    auto *group4 = home->_verticalGroups[3].get();
    ASSERT_TRUE(group4);
    EXPECT_FALSE(group4->gameObject().activeSelf()) << "the album row before the album unlocks";
    EXPECT_TRUE(home->_verticalGroups[0]->gameObject().activeSelf()) << "the chat row";
    fake.shown[PhoneAppEntry::CardCollection] = true;
    ASSERT_TRUE(fake.changed) << "the open home screen listens";
    // Only the change notice is sent, without RefreshEntries, so the page's own listener has to
    // bring the row back.
    fake.changed(PhoneAppEntry::CardCollection, true);
    EXPECT_TRUE(group4->gameObject().activeSelf());
    // Closing has to clear the listener, or a later unlock would still call into a page that is no
    // longer open.
    pages.ui->ClosePage(UIPageId::IPonePage, false);
    EXPECT_FALSE(fake.changed) << "a hidden home screen stops listening";
}

TEST_F(IPonePage, TheClockReadsTwoDigitsEach) {
    openHome();
    // Both values have a single digit, so padding is tested on each side: 7 and 5 have to read
    // "07:05". They change after the page is open, so the label must follow in the next frames.
    fake.hour = 7;
    fake.minute = 5;
    h.step(2);
    EXPECT_EQ(home->ClockText()->text, "07:05");
}

TEST_F(IPonePage, AppButtonsPastTheListUseTheFirstAndNoneWithoutButtons) {
    openHome();
    ASSERT_EQ(home->PhoneMainButtons.size(), 6u);
    // With six buttons, index 1 gives button 1, while index 9 is past the end and falls back to
    // button 0. An empty list has no first button to fall back to and gives null.
    EXPECT_EQ(home->GetMainButtonTransform(1), home->PhoneMainButtons[1].get());
    EXPECT_EQ(home->GetMainButtonTransform(9), home->PhoneMainButtons[0].get());
    // The list is kept aside and put back at the end, so the page has its buttons again when the
    // fixture is torn down.
    auto kept = home->PhoneMainButtons;
    home->PhoneMainButtons.clear();
    EXPECT_EQ(home->GetMainButtonTransform(0), nullptr);
    home->PhoneMainButtons = kept;
}

TEST_F(IPonePage, ThePhoneButtonOpensTheHomeScreenAndEndsTheOneTimeDot) {
    auto task = content<PhoneChatContent_Task>(1);
    task->TaskType = PhoneChatTaskType::PlayerLevelReach;
    // Level 20 is not reached in this world, so the task stays open and the dialogue stops there,
    // waiting.
    task->TaskTarget = 20;
    task->Reward = diamonds(5);
    dialogue(1, {task});
    npc(1, {1});
    init();
    // Plays the dialogue with no page open: SetUpdatingModel chooses the NPC, run lets time pass
    // and StopUpdating ends the playing. The progress made stays in the model.
    chat.SetUpdatingModel(&model(1));
    run(1);
    chat.StopUpdating();
    ASSERT_TRUE(chat.HasPhoneRedPoint) << "a task wait lights the phone until it first opens";
    auto *go = engine::world().createUiObject("PhoneEntry", &pages.root->transform());
    // Image and Button go on before IPoneSystemEntry. The test wires no click itself, so the entry
    // has to find the button on its own object.
    go->addComponent<engine::Image>();
    auto *button = go->addComponent<engine::Button>();
    go->addComponent<IPoneSystemEntry>();
    button->onClick.invoke();
    EXPECT_EQ(fake.calls.front(), "open IPonePage");
    EXPECT_TRUE(pages.IsOpen(UIPageId::IPonePage));
    // The two dots end differently. Opening the home screen clears the phone's dot, but the task
    // is still waiting, so the chat's own dot stays lit.
    EXPECT_FALSE(chat.HasPhoneRedPoint);
    EXPECT_TRUE(chat.HasRedPoint) << "the chat entry keeps its dot";
}

// --- The chat list.

TEST_F(PhoneChatPage, ListsUnlockedNpcsWithTheirSummaryAndDot) {
    dialogue(1, {text(1, {"Hello there"})});
    dialogue(2, {text(1, {"Later"})});
    npc(1, {1});
    // The last argument is the player level that unlocks the NPC. NPC 2 stays out of the list
    // until the level is set to 6 further down.
    npc(2, {2}, 6);
    init();
    auto *list = open<AppLogic::PhoneChatPage>(UIPageId::PhoneChatPage);
    ASSERT_TRUE(list);
    // The scroller gets two frames to create its cells before one is asked for by index.
    h.step(2);
    ASSERT_EQ(list->Listed().size(), 1u) << "NPC 2 is locked";
    auto *cell = dynamic_cast<PhoneChatNpcCell *>(list->Scroller()->cellAtDataIndex(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->transform().find("_dialogueText")->gameObject().getComponent<engine::Text>()->text, "Hello there");
    EXPECT_TRUE(cell->transform().find("_redPoint")->gameObject().activeSelf()) << "a dialogue waits to start";
    EXPECT_FALSE(cell->transform().find("_readText")->gameObject().activeSelf());

    // NPC 2 unlocks while the list is open: listed at the next rebuild.
    game.level = 6;
    chat.CheckNPCUnlock();
    // The unlock changes the chat's data but not the open list, which keeps its own copy of the
    // rows until RebuildList.
    EXPECT_EQ(list->Listed().size(), 1u);
    list->RebuildList();
    EXPECT_EQ(list->Listed().size(), 2u);

    // NPC 1 plays its only dialogue to the end: it keeps its last summary and loses its dot.
    chat.SetUpdatingModel(&model(1));
    run(2);
    chat.StopUpdating();
    ASSERT_TRUE(model(1).DialogueModelsOver.size() == 1u);
    list->RebuildList();
    h.step(2);
    // Fetched again because a rebuild may put another cell object on row 0, and the old pointer
    // could then show a different row or none.
    cell = dynamic_cast<PhoneChatNpcCell *>(list->Scroller()->cellAtDataIndex(0));
    EXPECT_EQ(cell->transform().find("_dialogueText")->gameObject().getComponent<engine::Text>()->text, "Hello there");
    EXPECT_FALSE(cell->transform().find("_redPoint")->gameObject().activeSelf());
    EXPECT_TRUE(cell->transform().find("_readText")->gameObject().activeSelf());

    // A tap on a row opens that NPC's conversation.
    fake.calls.clear();
    cell->OnClick();
    EXPECT_EQ(fake.calls.front(), "open PhoneChatDetailPage");
    auto *detail = pages.Page<AppLogic::PhoneChatDetailPage>(UIPageId::PhoneChatDetailPage);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Model(), &model(1));
}

// The task is the dialogue's only content. No unread line and no unstarted dialogue is left to
// light the dot, so the waiting task alone must do it.
TEST_F(PhoneChatPage, AnNpcWaitingOnlyForATaskKeepsItsDot) {
    auto task = content<PhoneChatContent_Task>(1);
    task->TaskType = PhoneChatTaskType::PlayerLevelReach;
    task->TaskTarget = 20;
    task->Reward = diamonds(5);
    dialogue(1, {task});
    npc(1, {1});
    init();
    chat.SetUpdatingModel(&model(1));
    run(1);
    chat.StopUpdating();
    ASSERT_TRUE(model(1).IsTaskWaitForComplete);
    auto *list = open<AppLogic::PhoneChatPage>(UIPageId::PhoneChatPage);
    h.step(2);
    auto *cell = list->Scroller()->cellAtDataIndex(0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->transform().find("_redPoint")->gameObject().activeSelf());
}

// --- The conversation.


TEST_F(PhoneChatDetailPage, ReopeningShowsFinishedDialoguesWithSeparatorsAndTheCurrentOneUnanimated) {
    dialogue(1, {text(1, {"a", "b"})});
    dialogue(2, {text(1, {"c"})});
    dialogue(3, {text(1, {"d", "e", "f"}), reply(2, "me")});
    dialogue(4, {text(1, {"x"})});
    dialogue(5, {text(1, {"y"})});
    npc(1, {1, 2, 3});
    npc(2, {4, 5});
    init();
    // True once the NPC is in the given dialogue, at its first content and on the given line,
    // counted from 0. The null check comes first because an NPC whose dialogues are all finished
    // has no current one.
    auto at = [&](int npcId, int dialogueId, int line) {
        auto *d = model(npcId).CurrnetDialogueModel;
        return d && d->Id == dialogueId && d->ProgressId() == 1 && d->Archive->CurrentProgressNum == line;
    };
    chat.SetUpdatingModel(&model(1));
    runUntil([&] { return at(1, 3, 1); });
    chat.StopUpdating();
    ASSERT_EQ(model(1).DialogueModelsOver.size(), 2u);

    auto &page = conversation(1);
    EXPECT_EQ(kinds(page).size(), 2u + 1u + 2u) << "a, b | c | d, e: up to the current line";
    EXPECT_EQ(page.SeparatorCount(), 2) << "between the three dialogues";
    for (auto *cell : page.Cells())
        EXPECT_FALSE(cell->IsTyping()) << "nothing animates on reopening";
    pages.ui->ClosePage(UIPageId::PhoneChatDetailPage, false);

    // Everything finished: no separator after the last dialogue.
    chat.SetUpdatingModel(&model(2));
    // The current dialogue becomes null only when the last one has ended. Here "x" and "y" give
    // two cells with a single separator between them.
    runUntil([&] { return model(2).CurrnetDialogueModel == nullptr; });
    chat.StopUpdating();
    auto &done = conversation(2);
    EXPECT_EQ(kinds(done).size(), 2u);
    EXPECT_EQ(done.SeparatorCount(), 1);
}

TEST_F(PhoneChatDetailPage, RepliesShowOnceSentAndOptionsNeverAsBubbles) {
    // Content 2 offers options 1 and 2. The last argument of a reply ties it to an option: "yes"
    // belongs to 1, "no" to 2, and "bye" comes after either.
    dialogue(1, {text(1, {"hi"}), options(2, 1, 2), reply(3, "yes", 1), reply(4, "no", 2), reply(5, "bye")});
    npc(1, {1});
    init();
    auto &page = conversation(1);
    run(1.5f);
    ASSERT_EQ(model(1).CurrnetDialogueModel->ProgressId(), 2);
    EXPECT_EQ(kinds(page), std::vector<std::string>{"Text"}) << "the choice has no bubble";
    EXPECT_TRUE(page.Widget("_playerOptionLayer")->activeSelf());

    page.OnOptions();
    EXPECT_TRUE(page.Widget("_optionLayer")->activeSelf());
    // Picking and confirming are separate calls, and the bubble is checked after both. Option 2
    // sends "no" without OnSend, unlike a reply that follows no choice.
    page.OnOption(2);
    page.OnOptionSelect();
    EXPECT_EQ(kinds(page), (std::vector<std::string>{"Text", "PlayerText"})) << "the reply after a choice goes at once";
    run(1);
    // Reply 3 belongs to the option not taken and is passed over. Content 5 has no option, so it
    // waits in the bottom bar until OnSend.
    ASSERT_EQ(model(1).CurrnetDialogueModel->ProgressId(), 5);
    EXPECT_EQ(kinds(page).size(), 2u) << "an unsent reply is no bubble";
    EXPECT_TRUE(page.Widget("_playerTextBtnArrow")->activeSelf());
    EXPECT_EQ(page.Widget("_bottomText")->getComponent<engine::Text>()->text, "bye");
    page.OnSend();
    EXPECT_EQ(kinds(page).size(), 3u);
    EXPECT_FALSE(page.Widget("_playerTextBtnArrow")->activeSelf());
}

TEST_F(PhoneChatDetailPage, ALongConversationScrollsWithDragsBlockedAndClosingStopsIt) {
    std::vector<std::string> few = {"1", "2"}, many;
    for (int i = 0; i < 14; ++i)
        many.push_back(std::to_string(i));
    dialogue(1, {text(1, few)});
    dialogue(2, {text(1, many)});
    npc(1, {1});
    npc(2, {2});
    init();
    auto &page = conversation(1);
    run(2);
    EXPECT_FALSE(page.ScrollRunning()) << "two lines fit";
    EXPECT_FALSE(page.Widget("_contentCover")->activeSelf());
    pages.ui->ClosePage(UIPageId::PhoneChatDetailPage, false);

    model(2).CurrnetDialogueModel->Archive->ProgressId = 1;
    model(2).CurrnetDialogueModel->Archive->CurrentProgressNum = 13;
    auto &longer = conversation(2);
    h.step(1);
    ASSERT_TRUE(longer.ScrollRunning()) << "fourteen lines do not fit";
    EXPECT_TRUE(longer.Widget("_contentCover")->activeSelf()) << "drags are blocked while it scrolls";
    h.stepFor(0.35);
    EXPECT_FALSE(longer.ScrollRunning());
    EXPECT_FALSE(longer.Widget("_contentCover")->activeSelf());
    EXPECT_GT(longer.ContentRect()->anchoredPosition.y, 0) << "the end is in view";

    // Closing mid-scroll stops the routine and the tween and takes the cover away.
    longer.ReloadData();
    h.step(2);
    ASSERT_TRUE(longer.ScrollRunning());
    // The close hook is called directly, without closing the page, so the cover and the scroll
    // state can still be read afterwards.
    longer.OnCloseBefore();
    EXPECT_FALSE(longer.ScrollRunning());
    EXPECT_FALSE(longer.SizeRoutinePending());
    EXPECT_FALSE(longer.Widget("_contentCover")->activeSelf());
}

TEST_F(PhoneChatDetailPage, AClaimedCardGreysAndAnotherItemClearsWhatAPooledCellShowed) {
    // A reward that holds an item and no currency amount. Drawing it gives the card no number to
    // write over the old "10".
    auto luck = std::make_shared<CommonRewardInfo>();
    luck->GameItemReward = std::make_shared<GameItemLuckDrop>();
    dialogue(1, {reward(1, diamonds(10))});
    dialogue(2, {reward(1, luck)});
    npc(1, {1});
    npc(2, {2});
    init();
    auto &page = conversation(1);
    run(1);
    ASSERT_EQ(page.Cells().size(), 1u);
    auto *card = page.Cells().front();
    EXPECT_FALSE(card->LooksClaimed());
    EXPECT_EQ(card->Text2()->text, "10");
    card->OnMainBtn();
    EXPECT_TRUE(card->LooksClaimed()) << "through the completion event";

    // The same pooled card drawn for an item reward shows no stale amount.
    pages.ui->ClosePage(UIPageId::PhoneChatDetailPage, false);
    auto &other = conversation(2);
    run(1);
    ASSERT_EQ(other.Cells().size(), 1u);
    // The same pointer must come back, or the checks below would look at a fresh card and prove
    // nothing about clearing an old one.
    EXPECT_EQ(other.Cells().front(), card) << "the pool gave the card back";
    EXPECT_EQ(card->Text2()->text, "");
    EXPECT_FALSE(card->Image1()->sprite);
}

TEST_F(PhoneChatDetailPage, TheFirstContentShowsWithoutDotsAndLaterLinesType) {
    dialogue(1, {text(1, {"first", "second"})});
    npc(1, {1});
    init();
    auto &page = conversation(1);
    // Stops in the frame in which the first cell appears. A later check could miss typing dots
    // that had already ended.
    runUntil([&] { return page.Cells().size() == 1; });
    EXPECT_FALSE(page.Cells()[0]->IsTyping()) << "a new NPC's first content";
    EXPECT_EQ(page.Cells()[0]->ContentGroup()->alpha, 1.f);
    runUntil([&] { return page.Cells().size() == 2; });
    auto *second = page.Cells()[1];
    EXPECT_TRUE(second->IsTyping());
    EXPECT_EQ(second->DotsGroup()->alpha, 1.f);
    EXPECT_EQ(second->ContentGroup()->alpha, 0.f);
    // After 0.75 s the 0.83 s of dots are not over, so the text is still hidden. Another 0.25 s
    // makes 1.0 s, and the text must be fully visible.
    h.stepFor(0.75);
    EXPECT_EQ(second->ContentGroup()->alpha, 0.f) << "the dots for 0.83 s";
    h.stepFor(0.25);
    EXPECT_EQ(second->ContentGroup()->alpha, 1.f);
}

TEST_F(PhoneChatDetailPage, OnlyItsOwnNpcsEventsAddCellsAndALockedNpcPlaysNothing) {
    dialogue(1, {text(1, {"one"})});
    dialogue(2, {text(1, {"two"})});
    npc(1, {1});
    npc(2, {2}, 9);
    init();
    auto &page = conversation(1);
    run(1);
    ASSERT_EQ(page.Cells().size(), 1u);
    // Another NPC's dialogue announces a line: this page adds nothing.
    PhoneChatPushEvent push;
    // The event is built by hand from NPC 2's own data and sent over the global bus. It reaches
    // the open page like a real one, and only the page's check of the NPC can turn it away.
    push.Dialogue = model(2).DialogueModels.front().get();
    push.Content = push.Dialogue->Info->ContentData.front().get();
    Nerith::Framework::EventBus::Global().Publish(push);
    EXPECT_EQ(page.Cells().size(), 1u);
    pages.ui->ClosePage(UIPageId::PhoneChatDetailPage, false);

    auto &locked = conversation(2);
    run(2);
    EXPECT_TRUE(locked.Cells().empty());
    EXPECT_EQ(chat.UpdatingModel(), nullptr) << "nothing plays";
}

TEST_F(PhoneChatDetailPage, APictureEnlargesAndCloses) {
    auto picture = content<PhoneChatContent_Image>(1);
    picture->ImagePath = "photo.png";
    dialogue(1, {picture});
    npc(1, {1});
    init();
    auto &page = conversation(1);
    run(1);
    ASSERT_EQ(page.Cells().size(), 1u);
    page.Cells()[0]->OnMainBtn();
    EXPECT_TRUE(page.Widget("_imageLayer")->activeSelf());
    // The picture gets 0.4 s to open before the close is asked for, and the same again to go away.
    // The layer is expected to be off only after that second wait.
    h.stepFor(0.4);
    page.OnImageClose();
    h.stepFor(0.4);
    EXPECT_FALSE(page.Widget("_imageLayer")->activeSelf());
}

} // namespace
