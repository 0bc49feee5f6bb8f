// The phone chat on a fake game: the conversation's timing, choices, claims, tasks, red dots, summaries and
// the saved record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "cfg/rows/LevelUnlock.h"
#include "cfg/rows/PlayerLevelReach.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"
#include "game/phone/PhoneChatEvents.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/record/GameRecord.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/record/RecordFormat.h"
#include "tests/game/record/RecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace AppLogic::PhoneChat;
using namespace cfg::Hearthold;
namespace RH = Nerith::Framework::RecordHelper;
using Nerith::Framework::UiUtility::GetText;

// Makes a content row of any kind with its id filled in. A showWhen of 0 ties the content to no
// option; another value shows it only after that option was chosen.
template <class T> std::shared_ptr<T> content(int id, int showWhen = 0) {
    auto c = std::make_shared<T>();
    c->Id = id;
    c->ShowWhenOption = showWhen;
    return c;
}
// Each line is a separate step of the same content: three lines give progress 0, 1 and 2 under one
// id.
std::shared_ptr<PhoneChatContentBase> text(int id, std::vector<std::string> lines, int showWhen = 0) {
    auto c = content<PhoneChatContent_Text>(id, showWhen);
    for (auto &l : lines) c->Texts.push_back(cfg::Text(l));
    return c;
}
std::shared_ptr<CommonRewardInfo> currency(GameCurrencyType t, int n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(t, n);
    return r;
}
// What the two targets mean depends on the type: a player level uses only the first, while a rank
// or star task keeps the number to reach in the second. The reward is 5 diamonds for every task.
std::shared_ptr<PhoneChatContentBase> task(int id, PhoneChatTaskType type, int target, int target2 = 0) {
    auto c = content<PhoneChatContent_Task>(id);
    c->TaskType = type;
    c->TaskTarget = target;
    c->TaskTarget2 = target2;
    c->Reward = currency(GameCurrencyType::Diamond, 5);
    return c;
}

// Answers the chat's questions from plain fields that a test may change at any time, and logs
// rewards, flights and reports in the order they happen.
struct FakeGame final : PhoneChatNeighbours {
    // Equal to the unlock level returned below, so the phone is unlocked from the start.
    int level = 4;
    std::int64_t cash = 0;
    // Empty until a test sets them, which stands for a rank or star that isn't known. A task on an
    // empty star must not count as achieved.
    std::optional<int> rank, star;
    PhoneChatZoneFacts zone;
    std::vector<std::string> journal;
    // The callback of the latest reward. A test calls it to play the part of the player pressing
    // the get button; the next reward replaces it.
    std::function<void()> pendingGet;
    int GlobalPlayerLevel() const override { return level; }
    int PhoneChatUnlockPlayerLevel() const override { return 4; }
    std::int64_t Cash() const override { return cash; }
    PhoneChatZoneFacts DevZone(int) const override { return zone; }
    std::optional<int> WealthRank(int) const override { return rank; }
    std::optional<int> ApartmentStarLevel(int) const override { return star; }
    bool ApartmentStarIsUnlock() const override { return true; }
    // Logs "page" or "grant" with the currency amount, or "item" when the reward has no currency.
    // It never calls onGet itself, so whatever waits for the button stays waiting until the test
    // acts.
    void ApplyReward(const std::shared_ptr<CommonRewardInfo> &r, bool withPage, std::function<void()> onGet) override {
        journal.push_back(std::string(withPage ? "page " : "grant ") +
                          (r->GameCurrencyReward ? std::to_string(r->GameCurrencyReward->Num) : "item"));
        pendingGet = std::move(onGet);
    }
    void FlyCurrency(GameCurrencyType, engine::Transform *) override { journal.push_back("fly"); }
    void OnChatReward(const std::string &type, std::int64_t n) override {
        journal.push_back(type + " " + std::to_string(n));
    }
};

// Holds the rows, the fake game and a real chat manager. A test declares its dialogues, then the
// NPCs that use them, then calls init(). The harness is the first member, so it exists before the
// manager is built and outlives it.
struct Chat : ::testing::Test {
    engine::Harness h;
    FakeGame game;
    AppLogic::PhoneChat::PhoneChatManager chat;
    std::vector<std::shared_ptr<PhoneChatDialogueData>> dialogues;
    std::vector<std::shared_ptr<PhoneChatNPCData>> npcs;

    // Gives every dialogue the options 1, 2, 5 and 6, whether or not its contents offer them. The
    // returned reference stays valid when more dialogues are added, because the vector holds
    // shared pointers and the row itself doesn't move.
    PhoneChatDialogueData &dialogue(int id, std::vector<std::shared_ptr<PhoneChatContentBase>> contents) {
        auto d = std::make_shared<PhoneChatDialogueData>();
        d->Id = id;
        for (auto &c : contents) d->ContentData.push_back(c);
        for (int o : {1, 2, 5, 6}) {
            auto opt = std::make_shared<PhoneChatOptionData>();
            opt->Id = o;
            opt->TitleIdt = "Opt_" + std::to_string(o);
            d->OptionData.push_back(opt);
        }
        dialogues.push_back(d);
        return *d;
    }
    // Looks the ids up among the dialogues declared so far, so dialogue() must come first; an id
    // with no match is dropped without a word. The NPC keeps raw pointers to rows owned by the
    // dialogues vector. An unlockLevel of 0 adds no condition.
    void npc(int id, std::vector<int> dialogueIds, int unlockLevel = 0) {
        auto n = std::make_shared<PhoneChatNPCData>();
        n->Id = id;
        for (int d : dialogueIds)
            for (auto &row : dialogues)
                if (row->Id == d) n->Dialogues_Ref.push_back(row.get());
        if (unlockLevel) {
            auto c = std::make_shared<PlayerLevelReach>();
            c->Level = unlockLevel;
            n->UnlockCondition.push_back(c);
        }
        npcs.push_back(n);
    }
    // Neighbours are set first because unlocking asks them for the player's level, and the record
    // is loaded before Init so that saved progress is in place. With no record given, an empty one
    // is loaded, as for a new player.
    void init(const RH::GameRecord *saved = nullptr) {
        std::vector<const PhoneChatNPCData *> rows;
        for (auto &n : npcs) rows.push_back(n.get());
        chat.SetNeighbours(&game);
        chat.SetRows(rows);
        chat.Load(saved ? *saved : RH::GameRecord{});
        chat.Init();
    }
    // Goes through both pointers unchecked, so call it only for a known NPC with a dialogue in
    // progress. After the last dialogue ends the current model is null.
    PhoneChatDialogueModel &current(int npcId = 1) { return *chat.FindNpc(npcId)->CurrnetDialogueModel; }
    // Steps the conversation frame by frame for the given seconds; answers the content ids it saw change.
    std::vector<std::string> play(float seconds) {
        std::vector<std::string> seen;
        // Each entry is the content id and its line progress, so "1.2" is the third line of
        // content 1. The subscription ends when play() returns, before the local list it writes to
        // is gone.
        Nerith::Framework::ScopedSubscription token = Nerith::Framework::EventBus::Global().Subscribe<PhoneChatPushEvent>([&](const PhoneChatPushEvent &e) {
            seen.push_back(std::to_string(e.Content->Id) + "." + std::to_string(e.Dialogue->Archive->CurrentProgressNum));
        });
        // Half a frame is added before the cut to a whole number, so that a product such as 28.999
        // still gives 29 frames.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) chat.Update(0.01f);
        return seen;
    }
};

// The suites, each on the same small game.
struct PhoneChatManager : Chat {};
struct PhoneChatTasks : Chat {};
struct PhoneChatModel : Chat {};
struct PhoneChatRecord : Chat {};

TEST_F(PhoneChatManager, TheFirstContentComesAfterAThirdOfASecondThenOneStepEveryPointEightAndLinesOneAStep) {
    dialogue(1, {text(1, {"a", "b", "c"}), content<PhoneChatContent_Emoji>(2)});
    npc(1, {1});
    init();
    // Update advances the conversation chosen here; Init alone selects none for it.
    chat.SetUpdatingModel(chat.FindNpc(1));
    // The checks close in on each moment from both sides: nothing by 0.29 seconds and the first
    // line by 0.31, then nothing for 0.78 more and the second line by 0.81. The small margins
    // absorb rounding in the summed frames.
    EXPECT_TRUE(play(0.29f).empty());
    EXPECT_EQ(play(0.02f), std::vector<std::string>{"1.0"});
    EXPECT_TRUE(play(0.78f).empty());
    EXPECT_EQ(play(0.03f), std::vector<std::string>{"1.1"});
    EXPECT_EQ(play(0.81f), std::vector<std::string>{"1.2"});
    // Skip steps on the next frame; a closing sticker ends the dialogue a frame later, not a step later.
    chat.TryPushContentNow();
    EXPECT_EQ(play(0.01f), std::vector<std::string>{"2.0"});
    EXPECT_TRUE(chat.FindNpc(1)->DialogueModelsOver.empty());
    play(0.01f);
    EXPECT_EQ(chat.FindNpc(1)->DialogueModelsOver.size(), 1u);
    EXPECT_EQ(chat.FindNpc(1)->CurrnetDialogueModel, nullptr);
    EXPECT_FALSE(chat.HasRedPoint);
}

TEST_F(PhoneChatManager, ChoosingOptionTwoSkipsOptionOnesContentsAndSendsTheReplyAtOnce) {
    auto opt = content<PhoneChatContent_PlayerOption>(1);
    opt->Options = {1, 2};
    auto reply = content<PhoneChatContent_PlayerText>(3, 2);
    reply->Texts.push_back(cfg::Text("r"));
    // Content 2 belongs to option 1 and content 3 to option 2, so choosing 2 has to move the
    // progress from 1 straight to 3.
    dialogue(1, {opt, text(2, {"for one"}, 1), reply, content<PhoneChatContent_Emoji>(4)});
    npc(1, {1});
    init();
    chat.SetUpdatingModel(chat.FindNpc(1));
    play(0.31f);
    auto &d = current();
    ASSERT_EQ(KindName(d.CurrentContentData()), "PlayerOption");
    // Option 5 does exist among the dialogue's options, as the fixture adds it, but this content
    // offers only 1 and 2.
    EXPECT_FALSE(chat.TrySelectOption(d, 5)) << "an id that is not one of the two options";
    EXPECT_TRUE(chat.TrySelectOption(d, 2));
    // No frame is played between the choice and these checks, so the reply must arrive and
    // complete within TrySelectOption itself.
    EXPECT_EQ(d.ProgressId(), 3);
    EXPECT_TRUE(d.IsCurrnetProgressComplete());
    EXPECT_FALSE(d.IsContentShow(*d.Content(2)));
    EXPECT_TRUE(d.IsContentShow(*d.Content(3)));
    EXPECT_EQ(d.GetCurrentShortString(), GetText("Message_Short_Reply"));
}

TEST_F(PhoneChatManager, ACashClaimFliesOnAndAnItemClaimWaitsForTheGetButton) {
    auto cash = content<PhoneChatContent_Reward>(1);
    cash->Reward = currency(GameCurrencyType::Diamond, 10);
    auto item = content<PhoneChatContent_Reward>(2);
    // This reward has an item and no currency, which is what sends its claim through the reward
    // page.
    item->Reward = std::make_shared<CommonRewardInfo>();
    item->Reward->GameItemReward = std::make_shared<GameItemLuckDrop>();
    dialogue(1, {cash, item, text(3, {"x"})});
    npc(1, {1});
    init();
    chat.SetUpdatingModel(chat.FindNpc(1));
    play(0.31f);
    // A non-null value matters here: a currency claim with a null transform waits for the get
    // button instead of flying. The fake's FlyCurrency ignores the pointer, so it is never read.
    engine::Transform *from = reinterpret_cast<engine::Transform *>(&game); // only passed through
    EXPECT_TRUE(chat.TrySetCurrnetProgressComplete(current(), from));
    EXPECT_FALSE(chat.TrySetCurrnetProgressComplete(current(), from)) << "nothing is granted twice";
    // Read after the refused second claim, so the three entries also show that it added nothing.
    // The order is grant, flight, then report.
    EXPECT_EQ(game.journal, (std::vector<std::string>{"grant 10", "fly", "钻石 10"}));
    play(0.81f);
    ASSERT_EQ(current().ProgressId(), 2);
    EXPECT_TRUE(chat.TrySetCurrnetProgressComplete(current(), from));
    EXPECT_EQ(game.journal.back(), "page item");
    EXPECT_EQ(chat.UpdatingModel(), nullptr) << "the page pauses the conversation";
    // Stands for the get button. The callback selects the conversation again, which the claim had
    // set to null.
    game.pendingGet();
    EXPECT_NE(chat.UpdatingModel(), nullptr);
}

TEST_F(PhoneChatManager, ATaskWaitLightsThePhoneDotOnlyUntilThePhoneIsFirstOpened) {
    // The target of 9 is above the fake's level of 4, so the task stays unfinished for the whole
    // test.
    dialogue(1, {task(1, PhoneChatTaskType::PlayerLevelReach, 9)});
    npc(1, {1});
    init();
    chat.SetUpdatingModel(chat.FindNpc(1));
    play(0.31f);
    EXPECT_TRUE(chat.HasRedPoint);
    EXPECT_TRUE(chat.HasPhoneRedPoint);
    chat.DeletePhoneChatRedpoint();
    // Opening the phone clears only the phone's own dot; the chat keeps its dot because the task
    // still waits.
    EXPECT_TRUE(chat.HasRedPoint);
    EXPECT_FALSE(chat.HasPhoneRedPoint);
    EXPECT_EQ(current().GetCurrentShortString(), "<color=#FB4C39>" + GetText("Message_Short_TaskNotEnd") + "</color>");
}

TEST_F(PhoneChatTasks, EarnedCashCountsGainsOnlyAndASpendLowersTheNextDifference) {
    dialogue(1, {task(1, PhoneChatTaskType::CashClaim, 900)});
    npc(1, {1});
    // Set before the task begins, so the 5000 already held isn't counted as earned.
    game.cash = 5000;
    init();
    chat.SetUpdatingModel(chat.FindNpc(1));
    play(0.31f);
    // From 5000 to 5600 counts 600. The drop to 5100 is never reported, so the next difference is
    // taken from 5600: 5900 adds 300 and the total is 900. Counting from 5100 would have added
    // 800.
    for (std::int64_t c : {5600, 5100, 5900}) {
        game.cash = c;
        if (c != 5100) chat.TryUpdateTaskCashProgress(); // a spend raises no event
    }
    EXPECT_EQ(current().Archive->CurrentProgressNum, 900);
    EXPECT_TRUE(current().CanCurrentContentComplete());
}

TEST_F(PhoneChatTasks, EachTaskKindIsAchievedByItsOwnSource) {
    dialogue(1, {text(1, {"x"})});
    npc(1, {1});
    init();
    auto &d = current();
    // set prepares the game for the case; achieved and jump are the answers expected from
    // IsTaskAchieved and CanTaskJump.
    struct Case { PhoneChatTaskType type; int target, target2; std::function<void()> set; bool achieved, jump; };
    // A rank is better when lower, so 10 and 9 meet a threshold of 10 and 11 doesn't. Levels and
    // stars work the other way, and equal is enough. The zone at level 5 still fails a target of 2
    // because its first two facts are false. Jumping is a separate question: the LevelUnlock task
    // can jump although it isn't achieved.
    const std::vector<Case> cases = {
        {PhoneChatTaskType::PlayerLevelReach, 4, 0, [] {}, true, false},
        {PhoneChatTaskType::PlayerLevelReach, 5, 0, [] {}, false, false},
        {PhoneChatTaskType::TargetTopRankThreshold, 1, 10, [&] { game.rank = 10; }, true, false},
        {PhoneChatTaskType::TargetTopRankThreshold, 1, 10, [&] { game.rank = 9; }, true, false},
        {PhoneChatTaskType::TargetTopRankThreshold, 1, 10, [&] { game.rank = 11; }, false, false},
        {PhoneChatTaskType::ApartmentRankReach, 101, 2, [&] { game.star.reset(); }, false, false},
        {PhoneChatTaskType::ApartmentRankReach, 101, 2, [&] { game.star = 2; }, true, true},
        {PhoneChatTaskType::UpgradeDevzoneRank, 1001, 2, [&] { game.zone = {false, false, 5, "Zone"}; }, false, false},
        {PhoneChatTaskType::UpgradeDevzoneRank, 1001, 2, [&] { game.zone = {true, true, 2, "Zone"}; }, true, true},
        {PhoneChatTaskType::LevelUnlock, 102, 0, [] {}, false, true},
    };
    for (const auto &c : cases) {
        // All cases share one game, so a value set by one stays for those after it. The order of
        // the list matters when a case is added.
        c.set();
        auto t = std::static_pointer_cast<PhoneChatContent_Task>(task(1, c.type, c.target, c.target2));
        EXPECT_EQ(chat.IsTaskAchieved(d, *t), c.achieved) << static_cast<int>(c.type) << " " << c.target2;
        EXPECT_EQ(chat.CanTaskJump(*t), c.jump) << static_cast<int>(c.type);
    }
    game.zone = {false, false, 5, "Zone"};
    auto other = std::static_pointer_cast<PhoneChatContent_Task>(task(1, PhoneChatTaskType::UpgradeDevzoneRank, 1001, 2));
    // With the zone's first two facts false, the text sends the player to the country first
    // instead of describing the upgrade.
    EXPECT_EQ(chat.GetTaskText(d, *other), "Please go to target country");
    std::string group;
    auto lvl = std::static_pointer_cast<PhoneChatContent_Task>(task(1, PhoneChatTaskType::PlayerLevelReach, 12));
    // The optional last argument receives the progress part: level 4 of 12, with the held number
    // coloured while it is short.
    chat.GetTaskText(d, *lvl, &group);
    EXPECT_EQ(group, "<color=#C32B1D>4</color>/12");
}

TEST_F(PhoneChatModel, BriefsCountCodePointsAndCutBetweenThem) {
    // Each of these Japanese characters takes three bytes in UTF-8, so twelve are 36 bytes. A
    // limit counted in bytes would cut the twelve-character text, which must stay whole.
    const std::string en31(31, 'a'), ja12 = "あいうえおかきくけこさし", ja13 = ja12 + "す";
    // The class is named in full because the bare name means the suite struct declared above. The
    // limit is 30 for English and 12 for Japanese, and the dots are added on top of it.
    EXPECT_EQ(AppLogic::PhoneChat::PhoneChatManager::GetTextBrief(en31, "en"), std::string(30, 'a') + "...");
    EXPECT_EQ(AppLogic::PhoneChat::PhoneChatManager::GetTextBrief(std::string(30, 'a'), "en"), std::string(30, 'a'));
    EXPECT_EQ(AppLogic::PhoneChat::PhoneChatManager::GetTextBrief(ja12, "ja"), ja12);
    EXPECT_EQ(AppLogic::PhoneChat::PhoneChatManager::GetTextBrief(ja13, "ja"), ja12 + "...");
}

TEST_F(PhoneChatModel, UnlocksKeepACurrentDialogueAndNewRowsStartLocked) {
    dialogue(1, {text(1, {"x"})});
    dialogue(2, {text(1, {"y"})});
    npc(1, {1, 2});
    // Level 10 is out of reach for the fake's level of 4, so this NPC stays locked after Init.
    npc(2, {2}, 10);
    init();
    EXPECT_TRUE(chat.IsUnlocked);
    EXPECT_EQ(chat.FindNpc(1)->Archive->CurrentDialogueId, 1);
    EXPECT_FALSE(chat.FindNpc(2)->IsUnlocked());
    // A saved current dialogue that is still available stays, though an earlier one is available too.
    chat.FindNpc(1)->Archive->CurrentDialogueId = 2;
    // Only the saved id was changed, so the refresh has to find the model for 2 and not fall back
    // to the first available dialogue.
    chat.FindNpc(1)->TryRefreshCurrentDialogue();
    EXPECT_EQ(current().Id, 2);
}

TEST_F(PhoneChatRecord, TheRecordRoundTripsAndProgressNamingNoContentLoadsAsFinished) {
    dialogue(1, {text(1, {"x"}), content<PhoneChatContent_Emoji>(2)});
    npc(1, {1});
    RH::GameRecord saved;
    auto &npcs = saved.PhoneChatRecord.NPCRecords.emplace();
    RH::PhoneChatNPCRecord n;
    n.Id = 1;
    n.IsUnlocked = true;
    n.CurrentDialogueId = 1;
    RH::PhoneChatDialogueRecord bad;
    bad.Id = 1;
    bad.IsUnlocked = true;
    // The dialogue has only contents 1 and 2, so 7 names nothing. It must load as finished, with
    // progress -1, and not leave the conversation stuck on a missing content.
    bad.ProgressId = 7;
    bad.OptionSelectedIds = std::vector<std::int32_t>{2};
    RH::PhoneChatDialogueRecord gone;
    gone.Id = 99; // no row: kept as saved
    gone.ProgressId = 3;
    // Makes a list that is present but empty, so the comparison after saving also notices if it
    // came back absent.
    gone.OptionSelectedIds.emplace();
    n.DialogueRecords = std::vector<RH::PhoneChatDialogueRecord>{bad, gone};
    npcs.push_back(n);
    init(&saved);
    // Its only dialogue counts as finished, so the NPC has no current one.
    EXPECT_EQ(chat.FindNpc(1)->CurrnetDialogueModel, nullptr);
    EXPECT_EQ(chat.FindNpc(1)->DialogueModels[0]->ProgressId(), -1);
    RH::GameRecord out;
    chat.Save(out);
    const auto &back = out.PhoneChatRecord;
    EXPECT_EQ(back.PhoneChatRecordVersion, RH::PhoneChatRecordVersion::Init);
    ASSERT_TRUE(back.NPCRecords);
    // The dialogue with a row and the one without are both written back; dropping the second would
    // lose saved progress.
    ASSERT_EQ(back.NPCRecords->at(0).DialogueRecords->size(), 2u);
    EXPECT_EQ(back.NPCRecords->at(0).DialogueRecords->at(1), gone);
    EXPECT_EQ(back.NPCRecords->at(0).DialogueRecords->at(0).OptionSelectedIds, (std::vector<std::int32_t>{2}));
}

TEST_F(PhoneChatModel, UnlockConditionsAreMetOnlyWhenEveryOneIs) {
    game.level = 12;
    auto level = [](int l) {
        auto c = std::make_shared<PlayerLevelReach>();
        c->Level = l;
        // Returned as the base type so that level and map conditions can stand in the same braced
        // list.
        return std::shared_ptr<PhoneChatUnlockType>(c);
    };
    auto map = [](int l) {
        auto c = std::make_shared<LevelUnlock>();
        c->Level = l;
        return std::shared_ptr<PhoneChatUnlockType>(c);
    };
    // The check needs only the neighbours, so no rows are set and Init isn't called.
    chat.SetNeighbours(&game);
    // An empty list is met at once, which is how an NPC without conditions starts unlocked.
    EXPECT_TRUE(chat.CheckUnlockCondition({}));
    EXPECT_TRUE(chat.CheckUnlockCondition({level(10)}));
    EXPECT_FALSE(chat.CheckUnlockCondition({level(10), map(2)})) << "level 2 is locked";
    EXPECT_FALSE(chat.CheckUnlockCondition({level(13)}));
}

TEST_F(PhoneChatModel, EachKindHasItsSummaryAndAFinishedDialogueShowsItsLastOne) {
    auto reward = content<PhoneChatContent_Reward>(2);
    reward->Reward = currency(GameCurrencyType::Cash, 100);
    auto opt = content<PhoneChatContent_PlayerOption>(3);
    opt->Options = {5, 6};
    // Content 4 belongs to option 5 and content 5 to option 6, so only one of them can appear. The
    // reward in sixth place is a placeholder that keeps the list at six entries.
    dialogue(1, {content<PhoneChatContent_Image>(1), reward, opt, text(4, {"only after five"}, 5),
                 content<PhoneChatContent_Emoji>(5, 6), reward});
    // The last content repeats the reward row under its own id.
    auto last = content<PhoneChatContent_Reward>(6);
    last->Reward = reward->Reward;
    // Replaced before init() reads the row, since a dialogue whose contents aren't numbered 1 to n
    // would be skipped. Sharing the row object would have put id 2 in sixth place.
    dialogues.back()->ContentData[5] = last;
    npc(1, {1});
    init();
    auto &d = current();
    EXPECT_EQ(d.GetCurrentShortString(), GetText("Message_Short_Picture")) << "not started: the first content";
    chat.SetUpdatingModel(chat.FindNpc(1));
    play(0.31f);
    play(0.81f);
    ASSERT_EQ(d.ProgressId(), 2);
    EXPECT_EQ(d.GetCurrentShortString(), "<color=#41C881>" + GetText("Message_Short_RewardNot") + "</color>");
    // The same claim now changes the summary from the waiting text to the collected one, each with
    // its own colour.
    chat.TrySetCurrnetProgressComplete(d, nullptr);
    EXPECT_EQ(d.GetCurrentShortString(), "<color=#48AFDD>" + GetText("Message_Short_Reward") + "</color>");
    game.pendingGet(); // without a card to fly from, the reward page's get button resumes
    play(0.81f);
    EXPECT_EQ(d.GetCurrentShortString(), GetText("Message_Short_Choose"));
    chat.TrySelectOption(d, 6);
    EXPECT_FALSE(d.IsContentShow(*d.Content(4))) << "shown only after option 5";
    // Choosing 6 passes over content 4 and reaches the sticker in the same call, with no frame
    // played.
    EXPECT_EQ(KindName(d.CurrentContentData()), "Emoji");
    play(0.81f);
    chat.TrySetCurrnetProgressComplete(d, nullptr);
    game.pendingGet(); // resuming restarts the step timer
    play(0.82f);
    ASSERT_TRUE(d.IsDialogueOver());
    auto *n = chat.FindNpc(1);
    EXPECT_FALSE(n->HasRedPoint);
    // No dialogue is current any more, so the NPC's text comes from the finished one: its last
    // content, the claimed reward.
    EXPECT_EQ(n->GetCurrentShowText(), "<color=#48AFDD>" + GetText("Message_Short_Reward") + "</color>");
}

TEST_F(PhoneChatManager, TheOverEventComesOnlyWhenTheNpcHasANextDialogue) {
    dialogue(1, {content<PhoneChatContent_Emoji>(1)});
    dialogue(2, {content<PhoneChatContent_Emoji>(1)});
    npc(1, {1, 2});
    init();
    int over = 0;
    Nerith::Framework::ScopedSubscription token = Nerith::Framework::EventBus::Global().Subscribe<PhoneChatDialogueOverEvent>(
        [&](const PhoneChatDialogueOverEvent &) { ++over; });
    chat.SetUpdatingModel(chat.FindNpc(1));
    // About 0.3 seconds bring the sticker, and the extra frames let it end the dialogue and move
    // on to the second.
    play(0.32f);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(current().Id, 2);
    // Long enough for one full step of 0.8 seconds and the frame that closes the dialogue.
    play(0.82f);
    EXPECT_EQ(over, 1) << "the last dialogue ends without one";
    EXPECT_EQ(chat.FindNpc(1)->CurrnetDialogueModel, nullptr);
}

TEST_F(PhoneChatManager, ADialogueNumberingItsContentsOutOfOrderIsSkipped) {
    // The ids jump from 1 to 3. The whole dialogue is left out and an error logged, while the NPC
    // goes on with its other one.
    dialogue(1, {text(1, {"a"}), text(3, {"gap"})});
    dialogue(2, {text(1, {"b"})});
    npc(1, {1, 2});
    init();
    EXPECT_EQ(chat.FindNpc(1)->DialogueModels.size(), 1u);
    EXPECT_EQ(current().Id, 2);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "numbers its contents other than 1..n"));
}

// Fixes the saved layout itself. A member moved or added would still survive a save and load by
// the same code, but old saves would no longer read, and only a comparison with fixed bytes shows
// that.
TEST_F(PhoneChatRecord, TheBytesOfASavedChat) {
    RH::PhoneChatRecord r;
    r.PhoneChatRecordVersion = RH::PhoneChatRecordVersion::Init;
    r.IsUnlocked = true;
    RH::PhoneChatDialogueRecord d(1, true, 2, std::vector<std::int32_t>{2}, false, 3);
    RH::PhoneChatNPCRecord n(1, true, std::vector<RH::PhoneChatDialogueRecord>{d}, 1);
    r.NPCRecords.emplace().push_back(n);
    // Version, flag, one NPC (its four members), one dialogue (its six members), the NPC's current dialogue.
    recordtest::expectBytes(r, recordtest::hex("03 01000000 01 01000000 "
                                               "04 01000000 01 01000000 "
                                               "06 01000000 01 02000000 01000000 02000000 00 0300000000000000 "
                                               "01000000"));
}

} // namespace
