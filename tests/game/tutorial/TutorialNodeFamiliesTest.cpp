// The guide nodes that act on the building as a graph runs them on fakes: which actor, room or page each
// one reaches, when the waiting ones end, and what they leave behind.
#include "NodeServicesFixture.h"

#include "game/tutorial/nodes/ActorNodes.h"
#include "game/tutorial/nodes/CameraNodes.h"
#include "game/tutorial/nodes/ClickNodes.h"
#include "game/tutorial/nodes/DialogNodes.h"
#include "game/tutorial/nodes/FeatureNodes.h"
#include "game/tutorial/nodes/GraphGameItem.h"
#include "game/tutorial/nodes/PetNodes.h"
#include "game/tutorial/nodes/SimNodes.h"
#include "game/tutorial/nodes/TroubleNodes.h"

#include "engine/data/Json.h"
#include "engine/data/SettingsAsset.h"


namespace tutorialtest {
namespace {

using Zone = TutorialNodeServices::Zone;

// The tenant id is ten times the room id, so room 1001 signs tenant 10010; without a tenant it is
// 0. TroubleIds is filled so that a power cut is possible, and a test that wants none has to clear
// it. TenantActor is not set here.
Zone room(int id, bool tenant, bool trouble = false) {
    Zone z;
    z.Id = id;
    z.HasTenant = tenant;
    z.InTrouble = trouble;
    z.SignTenantId = tenant ? id * 10 : 0;
    z.TroubleIds = {1, 2};
    return z;
}

// ---- Actors ---------------------------------------------------------------------------------------------

TEST(TutorialActorNodes, ASecondSpawnUnderOneNameRebindsItAndTheDespawnTakesOnlyThatActor) {
    NodeTutorial t;
    Graph g;
    auto a = g.add<SpawnActorNode>();
    auto b = g.add<SpawnActorNode>();
    auto gone = g.add<DespawnActorNode>();
    a->aiId = 5;
    b->aiId = 6;
    // One name for all three nodes: the second spawn has to take it over from the first, and the
    // despawn looks it up last.
    a->actorRefId = b->actorRefId = gone->actorRefId = "guest";
    chain(g, a, b, gone);
    ASSERT_GE(t.runToEnd(g), 0);
    // The fake numbers its actors from 1 in spawn order, so "despawn 2" is the actor of b. The
    // first actor gets no despawn call: rebinding the name does not remove it.
    EXPECT_EQ(t.n.actorCalls, (std::vector<std::string>{"spawn 5", "spawn 6", "despawn 2"}));
    EXPECT_FALSE(t.m->HasActor("guest"));
}

TEST(TutorialActorNodes, ATeleportEndsInItsFrameAndKeepsTheRotation) {
    NodeTutorial t;
    t.m->CreateActor(5, {0, 0, 0}, glm::quat(1, 0, 0, 0), "guest");
    const glm::quat facing = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
    // Set after the spawn and different from the spawn rotation, so a teleport that put back the
    // starting rotation would show. Key 1 is the first actor spawned.
    t.n.actorRotation[1] = facing;
    Graph g;
    auto move = g.add<MoveActorNode>();
    move->actorRefId = "guest";
    move->isTeleportation = true;
    move->targetPosition = {3, 0, 4};
    chain(g, move);
    EXPECT_EQ(t.runToEnd(g), 1) << "ends in the frame it starts";
    EXPECT_EQ(t.n.actorPosition[1], glm::vec3(3, 0, 4));
    EXPECT_EQ(t.n.actorRotation[1], facing);
    // The one call is the spawn made by CreateActor above.
    EXPECT_TRUE(t.n.actorCalls.size() == 1) << "no walk was started";
}

TEST(TutorialActorNodes, AWalkEndsWhenItHasBegunAndPlaysAtTheNodesSpeedFromThatFrame) {
    struct Case {
        const char* name;
        int navStateThen;
    };
    // State 3 stands for a walk that is already over when the node next looks. A node that waited
    // for state 2 alone would hang on such a short walk, so both states must count as begun.
    for (const Case c : {Case{"moving", 2}, Case{"arrived between two tests", 3}}) {
        SCOPED_TRACE(c.name);
        NodeTutorial t;
        t.m->CreateActor(5, {0, 0, 0}, glm::quat(1, 0, 0, 0), "guest");
        t.n.navState[1] = 1;   // waiting for its path
        Graph g;
        auto move = g.add<MoveActorNode>();
        move->actorRefId = "guest";
        move->targetPosition = {3, 0, 4};
        move->AnimPlaySpeed = 2;
        chain(g, move);
        auto done = t.start(g);
        t.frames(5);
        EXPECT_FALSE(*done);
        // While the actor waits for its path the play speed is left alone, so the idle actor is
        // not sped up.
        EXPECT_EQ(t.n.animSpeed.count(1), 0u);
        t.n.navState[1] = c.navStateThen;
        // The change of state is seen in this frame and sets the speed; the node ends in the next
        // one.
        t.frame();
        EXPECT_EQ(t.n.animSpeed[1], 2.f) << "doubled in the frame the walk is seen";
        t.frame();
        EXPECT_TRUE(*done);
    }
}

// A missing actor must not block the guide: the node logs one error that names the id and ends in
// the frame it started, where waiting for a walk would hang.
TEST(TutorialActorNodes, AWalkOfAnUnboundNameEndsAtOnceAfterItsLog) {
    NodeTutorial t;
    Graph g;
    auto move = g.add<MoveActorNode>();
    move->actorRefId = "nobody";
    chain(g, move);
    EXPECT_EQ(t.runToEnd(g), 1);
    EXPECT_EQ(t.h.log().count(engine::LogLevel::Error), 1);
    EXPECT_NE(t.h.log().texts(engine::LogLevel::Error).front().find("移动actor失败：无法找到ID为nobody的角色"),
              std::string::npos);
}

TEST(TutorialActorNodes, VisibilityOfARoomsTenantNeedsTheTenantsActor) {
    NodeTutorial t;
    t.s.zones = {room(1001, true), room(1002, true), room(1003, false)};
    // Gives room 1002 alone an actor. Room 1001 has a tenant whose actor is not there, room 1003
    // has no tenant, and 4040 is not in the list at all.
    t.s.zones[1].TenantActor = ActorHandle(9, 3);
    struct Case {
        int zone;
        std::vector<std::string> calls;
        int errors;
    };
    for (const Case& c : {Case{1001, {}, 0}, Case{1002, {"hide 9"}, 0}, Case{1003, {}, 1}, Case{4040, {}, 1}}) {
        SCOPED_TRACE(c.zone);
        // All four cases share one tutorial, so calls and log are emptied before each, or the
        // "hide 9" of one case would count in the next.
        t.s.calls.clear();
        t.h.log().clear();
        Graph g;
        auto hide = g.add<ControlActorVisibilityNode>();
        hide->selectType = SelectType::DevZone;
        hide->devZoneId = c.zone;
        hide->isVisible = false;
        chain(g, hide);
        ASSERT_GE(t.runToEnd(g), 0);
        EXPECT_EQ(t.s.calls, c.calls);
        EXPECT_EQ(t.h.log().count(engine::LogLevel::Error), c.errors) << "no tenant or no room is logged; no actor is not";
    }
}

// With isManager set, the actor id is ignored and the bubble goes to the manager, whom the fake
// services know as 100. A text row that is not found gives one error and no bubble call, and the
// nodes after it can still run.
TEST(TutorialActorNodes, BubblesGoOverTheManagerWhateverTheIdAndAMissingRowIsLogged) {
    NodeTutorial t;
    Graph g;
    auto manager = g.add<ActorTextBubbleNode>();
    manager->isManager = true;
    manager->actorId = "not bound";   // a lookup of it would fail the node
    manager->textBubbleId = "Bubble_Hello";
    auto missing = g.add<ActorTextBubbleNode>();
    missing->isManager = true;
    missing->textBubbleId = "Bubble_Nope";
    chain(g, manager, missing);
    ASSERT_GE(t.runToEnd(g), 0);
    EXPECT_EQ(t.s.calls, (std::vector<std::string>{"bubble 100 Bubble_Hello"}));
    ASSERT_EQ(t.h.log().count(engine::LogLevel::Error), 1);
    EXPECT_EQ(t.h.log().texts(engine::LogLevel::Error).front(), "文字气泡ID不存在: Bubble_Nope");
}

// ---- Camera and sound -----------------------------------------------------------------------------------

TEST(TutorialCameraNodes, AFootstepGroupPlaysOnEveryIntervalWithinItsDurationAfterTheGraphHasMovedOn) {
    struct Case {
        float duration, interval;
        std::vector<double> at;
        int warnings;
    };
    // With 3 s and an interval of 1 s the sounds come at 0, 1 and 2; the end itself, 3 s, brings
    // none. A duration shorter than the interval plays nothing, not even a first sound. An
    // interval of 0 can't be repeated, so it plays once and warns.
    for (const Case& c : {Case{3, 1, {0, 1, 2}, 0}, Case{0.5f, 1, {}, 0}, Case{3, 0, {0}, 1}}) {
        SCOPED_TRACE(std::to_string(c.duration) + " every " + std::to_string(c.interval));
        NodeTutorial t;
        t.config.AudioGroupMap[TutorialAudioGroupType::FootStep_CommonMan] = {"step_a", "step_b"};
        Graph g;
        auto steps = g.add<PlayAudioNode>();
        steps->IsPlayAudioGroup = true;
        steps->PlayDurationTime = c.duration;
        steps->PlayInterval = c.interval;
        chain(g, steps);
        EXPECT_EQ(t.runToEnd(g), 1) << "the graph goes on at once";
        const double dt = 1.0 / 50;
        // Runs 250 frames of 0.02 s, or 5 s, well past the longest duration, so a sound played too
        // late would raise the count. The services' clock has to be moved by hand with each frame,
        // because the recorded sound times are read from it.
        for (int i = 0; i < 250; ++i) {
            t.s.now += dt;
            t.frame(dt);
        }
        ASSERT_EQ(t.s.sounds.size(), c.at.size());
        // The tolerance is two and a half frames, since a sound can only start on a frame and not
        // exactly on its second.
        for (std::size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(t.s.sounds[i].first, c.at[i], 0.05) << i;
        EXPECT_EQ(t.h.log().count(engine::LogLevel::Warning), c.warnings);
    }
}

TEST(TutorialCameraNodes, TheSecondOfTwoFollowsIsTheOneTheCameraKeeps) {
    NodeTutorial t;
    t.m->CreateActor(5, {}, glm::quat(1, 0, 0, 0), "a");
    t.m->CreateActor(6, {}, glm::quat(1, 0, 0, 0), "b");
    // Keys 1 and 2 are the actors in the order they were created, so "a" is 1 and "b" is 2.
    t.s.positions[1] = {10, 0, 0};
    t.s.positions[2] = {-4, 0, 7};
    Graph g;
    auto first = g.add<StartCameraFollowNode>();
    auto second = g.add<StartCameraFollowNode>();
    first->targetName = "a";
    second->targetName = "b";
    // Short enough for the blend to be over within the 30 frames below, so the camera can be
    // compared exactly with the actor's position.
    first->Config.Duration = second->Config.Duration = 0.1f;
    chain(g, first, second);
    ASSERT_GE(t.runToEnd(g), 0);
    t.frames(30);
    EXPECT_EQ(t.n.camera.Offset, glm::vec3(-4, 0, 7));
    // The graph has ended by now. Moving the actor shows that the camera still tracks it and did
    // not just stop at the place it had reached.
    t.s.positions[2] = {-2, 0, 7};
    t.frame();
    EXPECT_EQ(t.n.camera.Offset, glm::vec3(-2, 0, 7)) << "the follow outlives its graph";
}

TEST(TutorialCameraNodes, AGlideNotWaitedForIsStillRunningWhenTheNextNodeStarts) {
    NodeTutorial t;
    std::vector<std::string> log;
    Graph g;
    auto glide = g.add<MoveCameraPositionNode>();
    glide->needWaitMoveFinished = false;
    glide->Config.Position = {1, 2, 3};
    auto delay = g.add<DelayNode>();
    delay->DelayTime = 0;
    auto after = g.add<ProbeNode>();
    after->log = &log;
    after->name = "after";
    chain(g, glide, delay, after);
    // The fake camera counts this down while it glides. More than 10 left when the graph has ended
    // proves that the graph did not sit through the glide.
    t.n.glideFrames = 20;
    ASSERT_GE(t.runToEnd(g), 0);
    // Only the last entry is compared, because a probe also logs its init.
    EXPECT_EQ(log.back(), "run after");
    EXPECT_GT(t.n.glideFrames, 10) << "the camera was still gliding";
    // The fake takes on the target offset at once, so this shows where the glide is headed and not
    // that it has arrived.
    EXPECT_EQ(t.n.camera.Offset, glm::vec3(1, 2, 3));
}

// ---- Simulation controls and troubles -------------------------------------------------------------------

TEST(TutorialTroubleNodes, TheRecordedRoomIsTheFirstThatMeetsEveryCondition) {
    using C = SelectConditionType;
    struct Case {
        const char* name;
        std::vector<C> conditions;
        int recorded;
        int infos;
    };
    // Room 1001 fails NotTrouble and 1002 fails HaveTenant, which leaves 1003. Naming HaveTenant
    // twice must not change that choice. No room can both have and lack a pet, so the last case
    // records 0.
    for (const Case& c : {Case{"tenant and no trouble", {C::HaveTenant, C::NotTrouble}, 1003, 0},
                          Case{"twice the same", {C::HaveTenant, C::HaveTenant, C::NotTrouble}, 1003, 0},
                          Case{"contradiction", {C::HavePet, C::NotHavePet}, 0, 1}}) {
        SCOPED_TRACE(c.name);
        NodeTutorial t;
        // A: tenant and trouble; B: no tenant; C: tenant, no trouble.
        t.s.zones = {room(1001, true, true), room(1002, false), room(1003, true)};
        // An id from before must not survive a failed search. If it did, the repair node would go
        // to room 1001, which the current guide has not picked.
        t.m->GuideTargetDevZoneId = 1001;   // left by an earlier guide
        Graph g;
        auto pick = g.add<RegisterHaveTenantAndNoTroubleDevZone>();
        pick->SelectConditionList = c.conditions;
        auto repair = g.add<ApplyTroubleMaintainsNode>();
        chain(g, pick, repair);
        // Only messages from the run itself may count below.
        t.h.log().clear();
        ASSERT_GE(t.runToEnd(g), 0);
        EXPECT_EQ(t.m->GuideTargetDevZoneId, c.recorded);
        const auto infos = t.h.log().texts(engine::LogLevel::Info);
        // The text is looked up in the whole list, as other info lines may stand beside it.
        const bool none = std::find(infos.begin(), infos.end(), "没找到有租客且无故障的区域Model") != infos.end();
        const bool noRoom = std::find(infos.begin(), infos.end(), "没找到记录的区域Model") != infos.end();
        EXPECT_EQ(none, c.infos == 1);
        EXPECT_EQ(noRoom, c.infos == 1) << "the later node finds no recorded room";
        // With a room recorded the repair node reaches the services; with 0 recorded it must make
        // no call at all.
        EXPECT_EQ(t.s.calls.empty(), c.infos == 1);
    }
}

TEST(TutorialTroubleNodes, ThePowerCutGoesToTheLowestTenantedRoomOnlyWhenItCanHaveOne) {
    struct Case {
        const char* name;
        bool lowestAlreadyOut;
        bool lowestHasTroubles;
        std::vector<std::string> calls;
        int warnings;
    };
    for (const Case& c : {Case{"cut", false, true, {"outage 1002 1"}, 0},
                          Case{"already cut", true, true, {}, 0},
                          Case{"no trouble rows", false, false, {}, 1}}) {
        SCOPED_TRACE(c.name);
        NodeTutorial t;
        // Out of order on purpose: the choice goes by the lowest id and not by the place in the
        // list. Room 1001 has the lowest id but no tenant, so 1002 is chosen.
        t.s.zones = {room(1005, true), room(1002, true), room(1001, false)};
        t.s.zones[1].PowerOutage = c.lowestAlreadyOut;
        // The chosen room then has no trouble to give. The node warns and stops there; it does not
        // fall back to room 1005, which still has its rows.
        if (!c.lowestHasTroubles) t.s.zones[1].TroubleIds.clear();
        Graph g;
        chain(g, g.add<TriggerRoomPowerOut>());
        ASSERT_GE(t.runToEnd(g), 0);
        EXPECT_EQ(t.s.calls, c.calls) << "room 1005 could have one, but is never chosen";
        EXPECT_EQ(t.h.log().count(engine::LogLevel::Warning), c.warnings);
    }
}

TEST(TutorialTroubleNodes, TheFollowEndsAFrameAfterTheRepairOrAfterSixtyRealSecondsWithTheGamePaused) {
    {
        SCOPED_TRACE("repaired while followed");
        NodeTutorial t;
        t.s.zones = {room(1001, true)};
        // The follow needs a trouble that is still open. Without this flag it would be over at its
        // first step, as in the next block.
        t.s.zones[0].PowerOutage = true;
        t.s.positions[100] = {5, 0, 5};
        Graph g;
        chain(g, g.add<FollowManagerUntilTroubleFinishNode>());
        auto done = t.start(g);
        t.frames(30);
        EXPECT_FALSE(*done);
        EXPECT_EQ(t.n.camera.Offset, glm::vec3(5, 0, 5)) << "on the manager";
        t.s.finishRepair(1001);
        // The first frame after the repair only notes it, so the node is still running; the second
        // one ends it and must also drop the subscription.
        t.frame();
        EXPECT_FALSE(*done);
        t.frame();
        EXPECT_TRUE(*done);
        EXPECT_EQ(t.s.liveSubscriptions(), 0);
    }
    {
        SCOPED_TRACE("repaired before the node");
        NodeTutorial t;
        t.s.zones = {room(1001, true)};
        Graph g;
        chain(g, g.add<FollowManagerUntilTroubleFinishNode>());
        EXPECT_EQ(t.runToEnd(g), 2) << "its first step sees the end, one frame follows";
    }
    {
        SCOPED_TRACE("never repaired, game paused");
        NodeTutorial t;
        t.s.zones = {room(1001, true)};
        t.s.zones[0].Garbage = true;
        // Paused for the whole block, so a limit counted in game time would not run out and the
        // guide would hang.
        Nerith::Framework::AppTimeUtil::PauseGame(Nerith::Framework::PauseGameCause::Tutorial);
        Graph g;
        chain(g, g.add<FollowManagerUntilGarbageTroubleFinishNode>());
        auto done = t.start(g);
        // At 60 frames a second this is 59 s, just short of the limit. The next wait allows 2 s
        // more, which takes in the 60 s mark.
        t.frames(59 * 60);
        EXPECT_FALSE(*done);
        EXPECT_GE(t.framesUntil([&] { return *done; }, 2 * 60), 0);
        // The pause is shared state that outlives this test, so it must be lifted again under the
        // same cause, or later tests would start paused.
        Nerith::Framework::AppTimeUtil::StartGame(Nerith::Framework::PauseGameCause::Tutorial);
    }
}

TEST(TutorialTroubleNodes, AFollowSubscribesOnlyWhileItRuns) {
    NodeTutorial t;
    t.s.zones = {room(1001, true)};
    t.s.zones[0].PowerOutage = true;
    Graph g;
    auto delay = g.add<DelayNode>();
    delay->DelayTime = 0.5f;
    auto follow = g.add<FollowManagerUntilTroubleFinishNode>();
    // Part of the graph but left out of the chain. It shows that being in a graph is not enough to
    // subscribe; the node has to be reached.
    auto unreached = g.add<FollowManagerUntilGarbageTroubleFinishNode>();
    chain(g, delay, follow);
    (void)unreached;
    auto done = t.start(g);
    // Five frames are far less than the 0.5 s delay, so the follow has not started yet. The 60
    // frames after them carry the run past it.
    t.frames(5);
    EXPECT_EQ(t.s.liveSubscriptions(), 0) << "nothing before the node is reached, nothing for an unreached node";
    t.frames(60);
    EXPECT_EQ(t.s.liveSubscriptions(), 1);
    t.s.finishRepair(1001);
    t.frames(3);
    EXPECT_TRUE(*done);
    EXPECT_EQ(t.s.liveSubscriptions(), 0);
    // A second run of the same graph leaves none behind either.
    t.s.zones[0].PowerOutage = true;
    // The same node objects run again, so they must start afresh: the delay counts its 0.5 s anew
    // and the follow subscribes anew. 65 frames reach well into the follow before the repair.
    done = t.start(g);
    t.frames(65);
    t.s.finishRepair(1001);
    t.frames(3);
    EXPECT_TRUE(*done);
    EXPECT_EQ(t.s.liveSubscriptions(), 0);
}

// Where the page can't be found, the node reports it and ends, so a guide does not stop at a map
// that is not there.
TEST(TutorialSimNodes, AMissingWorldMapIsLoggedAndTheGraphGoesOnInTheSameFrame) {
    NodeTutorial t;
    Graph g;
    auto map = g.add<ControlGlobalMap>();
    map->targetLevelId = 102;
    chain(g, map);
    EXPECT_EQ(t.runToEnd(g), 1);
    ASSERT_EQ(t.h.log().count(engine::LogLevel::Error), 1);
    EXPECT_EQ(t.h.log().texts(engine::LogLevel::Error).front(), "LevelSystemPage not found!");
}

TEST(TutorialSimNodes, ABubbleOverACarNeedsItsRowAndACar) {
    struct Case {
        const char* row;
        bool car;
        const char* log;
    };
    // One thing is missing in each case: first the text row, with a car present, then the car,
    // with a valid row.
    for (const Case& c : {Case{"Bubble_Nope", true, "文字气泡ID不存在: Bubble_Nope"},
                          Case{"Bubble_Hello", false, "控制文字气泡节点：目标车辆为空！"}}) {
        SCOPED_TRACE(c.log);
        NodeTutorial t;
        t.s.hasCar = c.car;
        Graph g;
        auto bubble = g.add<ControlTextBubbleNode>();
        bubble->textBubbleId = c.row;
        chain(g, bubble);
        ASSERT_EQ(t.runToEnd(g), 1);
        auto all = t.h.log().texts(engine::LogLevel::Warning);
        auto errors = t.h.log().texts(engine::LogLevel::Error);
        // Warnings and errors are joined, so the test asks for exactly one message of the right
        // text and leaves its level open.
        all.insert(all.end(), errors.begin(), errors.end());
        EXPECT_EQ(all, (std::vector<std::string>{c.log}));
    }
}

// ---- Pets and features ----------------------------------------------------------------------------------

TEST(TutorialPetNodes, PageNodesActOnlyOnTheirOwnOpenPage) {
    struct Case {
        UIPageId open;
        std::vector<std::string> calls;
    };
    // Both nodes run in every case, while at most one of their pages is open. The last case also
    // proves that the sign node, with its page closed, lets the graph go on: the kits node behind
    // it still acts.
    for (const Case& c : {Case{UIPageId::PetHandbookPage, {}},
                          Case{UIPageId::PetSelectPage, {"sign first pet"}},
                          Case{UIPageId::DevZonePetSickPage, {"kits 3"}}}) {
        SCOPED_TRACE(static_cast<int>(c.open));
        NodeTutorial t;
        t.n.open.insert(c.open);
        Graph g;
        auto sign = g.add<PetSignNode>();
        auto kits = g.add<PetSickPageFlyEffectNode>();
        kits->MedicalKitCount = 3;
        chain(g, sign, kits);
        ASSERT_EQ(t.runToEnd(g), 1);
        EXPECT_EQ(t.s.calls, c.calls);
    }
}

TEST(TutorialPetNodes, TheEndOfThePetLessonTakesBackItsCameraLockWithTheGuide) {
    struct Case {
        const char* name;
        bool laterNodeReleases;
    };
    for (const Case c : {Case{"nobody released it", false}, Case{"a later node released it", true}}) {
        SCOPED_TRACE(c.name);
        NodeTutorial t;
        // The locks are counted. One is held by somebody else, so a correct end returns to 1 and
        // not to 0.
        t.s.cameraLocks = 1;   // held by a page of its own
        Graph g;
        auto end = g.add<PetGuideEndNode>();
        auto delay = g.add<DelayNode>();
        // Keeps the guide alive after the end node, so that the second lock can be seen before the
        // guide gives it back.
        delay->DelayTime = 0.2f;
        chain(g, end, delay);
        auto done = t.start(g);
        t.frame();
        EXPECT_EQ(t.s.cameraLocks, 2);
        // Takes the count from 2 to 1 early. The guide must then not release again when it ends,
        // as a second release would take away the page's own lock and leave 0.
        if (c.laterNodeReleases) t.s.ReleaseCameraMove();
        t.framesUntil([&] { return *done; });
        EXPECT_EQ(t.s.cameraLocks, 1) << "the other holder keeps its lock, the guide leaves none of its own";
    }
}

TEST(TutorialFeatureNodes, AStartingRewardGrantsReportsAndShowsEachCurrencyOnce) {
    NodeTutorial t;
    Graph g;
    auto reward = g.add<GetRewardNode>();
    reward->GameCurrencyList = {{GameCurrencyType::Cash, 500}, {GameCurrencyType::Diamond, 10}};
    chain(g, reward);
    EXPECT_EQ(t.runToEnd(g), 1) << "the graph does not wait for the reward pages";
    // Each currency is added and reported before the next one is touched, in list order. The
    // reward pages come last and in a single call, with the counts of currencies, items and tenant
    // experience lines: 2, 0 and 0.
    EXPECT_EQ(t.s.calls, (std::vector<std::string>{"add Cash 500", "cash event 新手引导发放 500", "add Diamond 10",
                                                   "gem event 新手引导发放 10", "reward pages 2 0 0"}));
}

TEST(TutorialFeatureNodes, RewardItemsReadFromAGraphAreGrantedInOrderAndShownWithTheirTenantExperience) {
    NodeTutorial t;
    Graph g;
    auto reward = g.add<GetRewardNode>();
    // "$type" picks the class to create for each entry. The unknown kind keeps its place in the
    // list as a null, so the size stays 4 and the items before it keep their positions; it costs
    // one warning.
    engine::data::fromJson(engine::data::Json::parse(R"([
        {"$type": "GameItemTenant", "TenantId": 5},
        {"$type": "GameItemTenantExp", "RewardMinutes": 30},
        {"$type": "GameItemLuckDrop", "LuckDropType": "ThreeStarBox", "Count": 2},
        {"$type": "GameItemNoSuchKind", "TenantId": 5}])"),
                           reward->GameItemList);
    ASSERT_EQ(reward->GameItemList.size(), 4u);
    EXPECT_EQ(reward->GameItemList[3], nullptr) << "an unknown kind reads as no item";
    EXPECT_EQ(t.h.log().count(engine::LogLevel::Warning), 1);
    // Writing the list back must give the same type name and fields that were read, with the enum
    // again as its text.
    const auto written = engine::data::toJson(reward->GameItemList);
    EXPECT_EQ(written[2], engine::data::Json::parse(R"({"$type": "GameItemLuckDrop", "LuckDropType": "ThreeStarBox", "Count": 2})"));

    // Every grant answers one line of tenant experience; only the experience item's lines are shown.
    t.s.itemExp.resize(1);
    chain(g, reward);
    EXPECT_EQ(t.runToEnd(g), 1);
    // Three grants for four entries, as the null one is skipped and not counted. Each grant
    // answers one experience line, three in all, but the pages get 1, the line of the
    // RewardMinutes item.
    EXPECT_EQ(t.s.calls, (std::vector<std::string>{"add item { TenantId:5,}", "add item { RewardMinutes:30,}",
                                                   "add item { LuckDropType:ThreeStarBox,Count:2,}", "reward pages 0 3 1"}));
}

TEST(TutorialFeatureNodes, AParkedCarIsFollowedForOneFrameAndADrivingOneUntilItStops) {
    {
        NodeTutorial t;
        t.s.hasCar = true;
        t.s.carAt = {8, 0, 2};
        Graph g;
        chain(g, g.add<FollowVehicle>());
        // A standing car meets the end condition at the first step; one more frame closes the
        // node, as with the repair follows.
        EXPECT_EQ(t.runToEnd(g), 2);
    }
    {
        NodeTutorial t;
        t.s.hasCar = t.s.carMoving = true;
        t.s.carAt = {8, 0, 2};
        Graph g;
        auto follow = g.add<FollowVehicle>();
        // The blend lasts about three frames, so after 20 the camera sits exactly on the car.
        follow->camFollowConfig.Duration = 0.05f;
        chain(g, follow);
        auto done = t.start(g);
        t.frames(20);
        EXPECT_FALSE(*done);
        EXPECT_EQ(t.n.camera.Offset, glm::vec3(8, 0, 2));
        t.s.carMoving = false;
        // One frame to see that the car has stopped and one to end.
        EXPECT_EQ(t.framesUntil([&] { return *done; }), 2);
    }
    {
        NodeTutorial t;
        Graph g;
        chain(g, g.add<FollowVehicle>());
        // Without a car there is nothing to wait for: the node logs its error and ends in the
        // frame it started.
        EXPECT_EQ(t.runToEnd(g), 1);
        EXPECT_EQ(t.h.log().texts(engine::LogLevel::Error), (std::vector<std::string>{"跟随车辆节点：目标车辆为空！"}));
    }
}

TEST(TutorialFeatureNodes, OnlyTheListedEntriesShowAndOnlyOnTheOpenMainPage) {
    // The closed page is tried as well: the node must then make no call, yet the graph still ends
    // in one frame.
    for (const bool mainOpen : {false, true}) {
        SCOPED_TRACE(mainOpen);
        NodeTutorial t;
        if (mainOpen) t.n.open.insert(UIPageId::MainPage);
        Graph g;
        auto entries = g.add<MainPageShowEntryStateNode>();
        entries->ControlType = MainPageShowEntryStateNode::ControlShowType::OnlyOneSet;
        chain(g, entries);
        ASSERT_EQ(t.runToEnd(g), 1);
        EXPECT_EQ(t.s.calls, mainOpen ? std::vector<std::string>{"only show 0"} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace tutorialtest
