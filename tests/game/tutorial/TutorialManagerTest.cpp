// The trigger walk: which guide is asked of the pop-up queue, when, and which guides complete on their own.
#include "TutorialFixture.h"

#include <functional>

namespace tutorialtest {
namespace {

// Fills in the type alone, so each case has to set the fields that its condition type reads, such
// as CurrencyType and CurrencyAmount. A field left out keeps its default.
GuideTriggerCondition cond(GuideConditionType type) {
    GuideTriggerCondition c;
    c.Type = type;
    return c;
}

// setUp runs on a fresh Tutorial before init, so it can add guides and change the fake game state.
// requested is the whole expected answer of requested() after two trigger calls; an empty list
// means that no guide may have been asked for.
struct WalkCase {
    const char* what;
    std::function<void(Tutorial&)> setUp;
    std::vector<std::string> requested;
};

TEST(TutorialManager, TheTriggerWalkAsksForTheFirstDueGuideOnly) {
    const std::vector<WalkCase> cases = {
        {"a main-page guide triggers on the idle main page",
         [](Tutorial& t) {
             t.guide("a");
             t.n.exact = kMainPageIdle;
         },
         {"Tutorial_a"}},
        {"an idle-page guide waits on the busy main page",
         [](Tutorial& t) { t.guide("a", nullptr, kMainPageIdle); },
         {}},
        {"an idle-page guide triggers on the idle page",
         [](Tutorial& t) {
             // Differs from the case before only in the exact page. The guide's own page is the
             // same in both, so this assignment alone makes it due.
             t.guide("a", nullptr, kMainPageIdle);
             t.n.exact = kMainPageIdle;
         },
         {"Tutorial_a"}},
        {"of two due guides only the first",
         [](Tutorial& t) {
             t.guide("a");
             t.guide("b");
         },
         {"Tutorial_a"}},
        {"a disabled or completed guide is passed over",
         [](Tutorial& t) {
             t.guide("a").isEnabled = false;
             t.guide("b");
             t.guide("c");
             // Completed before init runs, and the completion must still count afterwards. With a
             // disabled and b complete, c is the first guide left.
             t.m->TryAutoCompleteGuide("b");
         },
         {"Tutorial_c"}},
        {"cash equal to CurrencyMoreThan holds",
         [](Tutorial& t) {
             auto c = cond(GuideConditionType::CurrencyMoreThan);
             c.CurrencyType = GameCurrencyType::Cash;
             // Both currency cases hold 100 against a limit of 100. MoreThan accepts the equal
             // amount and so means "at least"; LessThan refuses it.
             c.CurrencyAmount = 100;
             t.guide("a").TriggerConditionList = {c};
             t.n.money[GameCurrencyType::Cash] = 100;
         },
         {"Tutorial_a"}},
        {"cash equal to CurrencyLessThan does not",
         [](Tutorial& t) {
             auto c = cond(GuideConditionType::CurrencyLessThan);
             c.CurrencyType = GameCurrencyType::Cash;
             c.CurrencyAmount = 100;
             t.guide("a").TriggerConditionList = {c};
             t.n.money[GameCurrencyType::Cash] = 100;
         },
         {}},
        {"any room with no rooms fails",
         [](Tutorial& t) { t.guide("a").TriggerConditionList = {cond(GuideConditionType::AnyRoomMeetRequirements)}; },
         {}},
        {"any room without tests passes any room",
         [](Tutorial& t) {
             t.guide("a").TriggerConditionList = {cond(GuideConditionType::AnyRoomMeetRequirements)};
             t.n.rooms = {{7}};
         },
         {"Tutorial_a"}},
        {"any room tests every entry on one room",
         [](Tutorial& t) {
             auto c = cond(GuideConditionType::AnyRoomMeetRequirements);
             c.SelectConditionList = {SelectConditionType::HaveTenant, SelectConditionType::NotTrouble};
             t.guide("a").TriggerConditionList = {c};
             // Both entries must hold for the same room. Room 2 has no flag set, so it has no
             // tenant and fails HaveTenant however well it does on NotTrouble; it must not lend
             // that to room 1.
             t.n.rooms = {{1, true, false, false, true}, {2, false, false, false, false}};
         },
         {}},
        {"a room id the level does not have fails",
         [](Tutorial& t) {
             auto c = cond(GuideConditionType::TargetRoomNotHavePet);
             // The condition is a negative one, which a missing room might seem to meet. It has to
             // fail all the same, so a wrong id keeps the guide from starting.
             c.RoomId = 99;
             t.guide("a").TriggerConditionList = {c};
             t.n.rooms = {{1}};
         },
         {}},
        {"the current level and the player level",
         [](Tutorial& t) {
             auto level = cond(GuideConditionType::CurrentLevelId);
             level.LevelId = 101;
             auto below = cond(GuideConditionType::PlayerLevelLessThan);
             below.PlayerLevel = 6;
             // The conditions of one list are joined by "and". Neither the level id nor the player
             // level is set here, so the case rests on the fixture's defaults: level 101 and a
             // player below 6.
             t.guide("a").TriggerConditionList = {level, below};
         },
         {"Tutorial_a"}},
        {"a guide on another page waits",
         [](Tutorial& t) {
             t.guide("a");
             t.n.ui = t.n.exact = 9;
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tutorial t;
        c.setUp(t);
        t.init();
        t.m->TriggerTutorialEvent();
        t.m->TriggerTutorialEvent();   // the queue refuses the same guide twice
        // With two guides due, the second walk must not move on to b just because a has already
        // been asked for.
        EXPECT_EQ(t.requested(), c.requested);
    }
}

// The limit is a distance of five from the level the guide asks for, which is 3. At player level 7
// the distance is 4 and the guide is requested as usual; at 8 it is 5, so the guide is completed
// without a request.
TEST(TutorialManager, AGuideFiveLevelsBelowThePlayerCompletesWithoutRunning) {
    for (int level : {7, 8}) {
        Tutorial t;
        auto c = cond(GuideConditionType::PlayerLevelMoreThanOrEqual);
        c.PlayerLevel = 3;
        t.guide("old").TriggerConditionList = {c};
        t.n.playerLevel = level;
        t.init();
        t.m->TriggerTutorialEvent();
        EXPECT_EQ(t.m->IsGuideCompleted("old"), level == 8) << level;
        EXPECT_EQ(t.requested().empty(), level == 8) << level;
        EXPECT_TRUE(t.events.empty()) << "an out-dated guide publishes nothing";
        EXPECT_EQ(t.m->AllTutorialsDone(), level == 8);
    }
}

TEST(TutorialManager, AfterAGuideOnlyBuildRoomMayStartWithinFourSeconds) {
    Tutorial t;
    Graph instant;
    // An entry node with no Output has nothing to run after it, so one frame is enough to complete
    // the guide.
    instant.add<TutorialEntryNode>();
    t.guide("first", &instant);
    // Added ahead of the build-room guide, so it would be the first one due. That it is passed
    // over shows the wait at work and not the order of the list.
    t.guide("其他");
    t.guide(TutorialManager::GuideId_buildRoom);
    t.init();
    ASSERT_TRUE(t.m->StartGuide("first"));
    t.frame();
    ASSERT_TRUE(t.m->IsGuideCompleted("first"));
    t.frames(60);   // 1 s in
    t.m->TriggerTutorialEvent();
    EXPECT_EQ(t.requested(), std::vector<std::string>{"Tutorial_建造房间"});
    t.m->TryAutoCompleteGuide(TutorialManager::GuideId_buildRoom);
    t.queue.Update();   // activates the finished request
    t.queue.Update();   // and lets it go
    t.m->TriggerTutorialEvent();
    EXPECT_TRUE(t.requested().empty()) << "the other guide waits for the 4 s";
    // Comes on top of the one second already run, which puts the walk about 5 s after the first
    // guide, past the 4 s wait.
    t.frames(4 * 60);
    t.m->TriggerTutorialEvent();
    EXPECT_EQ(t.requested(), std::vector<std::string>{"Tutorial_其他"});
}

TEST(TutorialManager, GuidesCompleteOnTheirOwnOnceAndNotWhileTheyRun) {
    Tutorial t;
    Graph waiting;
    auto entry = waiting.add<TutorialEntryNode>();
    auto delay = waiting.add<DelayNode>();
    // Far longer than the few frames run here, so the guide is still running when the upgrade is
    // reported.
    delay->DelayTime = 100;
    entry->Output = delay;
    t.guide(TutorialManager::GuideId_Garbage, &waiting);
    t.guide(TutorialManager::GuideId_EntryNewLevel);
    t.guide(TutorialManager::GuideId_BackToOldLevel);
    t.init();
    ASSERT_TRUE(t.m->StartGuide(TutorialManager::GuideId_Garbage));
    t.frame();
    t.m->OnDevZoneUpgradeForGuide(14);   // a clean room while its guide runs
    EXPECT_FALSE(t.m->IsGuideCompleted(TutorialManager::GuideId_Garbage));

    t.m->OnLevelEntry();
    EXPECT_FALSE(t.m->IsGuideCompleted(TutorialManager::GuideId_BackToOldLevel)) << "needs the new-level guide";
    t.m->TryAutoCompleteGuide(TutorialManager::GuideId_EntryNewLevel);
    // Drops the events published so far, so the list compared below holds only what the two level
    // entries add. Two entries must give one end event, as the guide is complete after the first.
    t.events.clear();
    t.m->OnLevelEntry();
    t.m->OnLevelEntry();
    EXPECT_EQ(t.events, std::vector<std::string>{"end 回到旧关卡"});
}

} // namespace
} // namespace tutorialtest
