// Actors joining queues and using interaction points on the two-room floor, without world elements.
#include "tests/game/actor/engine/ActorFixture.h"
#include "tests/game/actor/engine/PointRegistryCases.h"

#include "cfg/Tables.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/ui/framework/UIManager.h"

#include <glm/gtc/quaternion.hpp>

namespace actortest {
namespace {

using pointstest::FakeFacility;
using pointstest::FakeZone;
using pointstest::Place;
using pointstest::Registries;

const glm::vec3 kSpot{1, 0, 0};
// Far off the two-room floor, so a walk to it is given up.
const glm::vec3 kUnreachable{50, 0, 50};

// Returns the same tenant for whichever room is asked and notes each value applied. The tenant is
// a marker address that must never be read through.
struct RecordingMood final : ActorTenantMood {
    TenantModel *tenant = reinterpret_cast<TenantModel *>(0x10); // never read, only passed back
    std::vector<int> applied;
    TenantModel *RoomTenant(DevZoneModel *) const override { return tenant; }
    void ApplyTenantMoodExpByTargetValue(TenantModel *, int value) override { applied.push_back(value); }
};

// Gives the behaviour tests the animation groups that behaviours ask for by name, plus builders
// for points and queues. It also puts back the process-wide settings a test may change.
class ActorBehaviours : public ActorFixture {
protected:
    Registries registries;
    float savedFactor = 0;

    void SetUp() override {
        ActorFixture::SetUp();
        for (const char *name : {"Idle", "Walk", "Run", "Work"}) {
            // The four groups share one clip, since these tests look at states, times and
            // positions and not at which clip plays.
            auto &g = rows.Group<cfg::Hearthold::ActorAnimGroup_Random>(name);
            g.MinInterval = g.MaxInterval = 1;
            rows.Weighted(g, rows.Anim(name, "idle"), 1);
        }
        // The factor lives in a shared config row and not in the fixture, so a changed value would
        // carry over into later tests unless it is restored.
        savedFactor = Factor();
    }
    void TearDown() override {
        Factor() = savedFactor;
        // A static hook: left set, it would go on deciding for other tests whether emojis may
        // open.
        Nerith::LightWeightUI::UIManager::IsGuideRunning = nullptr;
        ActorFixture::TearDown();
    }
    // Gives a writable reference into the loaded table, so an assignment is seen at once by code
    // that reads the row.
    static float &Factor() {
        return const_cast<cfg::Hearthold::AiGlobalConfig &>(cfg::TableManager::Tables().TbAiGlobalConfig().Data())
            .AccelerateInteractionFactor;
    }
    // The parent decides who owns the point: under a facility or zone object it counts as theirs.
    // A time of 0 suits tests that need just the end of the interaction.
    InteractionPoint *Point(glm::vec3 at, engine::Transform *parent = nullptr, float time = 5) {
        auto *p = Place<InteractionPoint>("Point", parent, at, [](InteractionPoint &p) { p.AnimGroupName = "Work"; });
        p->gameObject().setActive(true);
        p->InteractionTime = time;
        return p;
    }
    // Fixes the arguments these tests do not vary. Occupying the point and the first state happen
    // inside the call, before a frame runs.
    void Interact(ActorHandle a, InteractionPoint *p, std::optional<ActorMoveMode> mode = std::nullopt,
                  bool changeLook = false, std::vector<int> tenants = {}) {
        a.Behavior_Interaction(p, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, mode, true, true, {}, false,
                               changeLook, tenants);
    }
    // Looks at the state between frames, so one that is entered and left within a single frame is
    // missed. A state the actor already has returns true without a frame.
    bool Reach(ActorHandle a, ActorBehaviorState s) {
        return FrameUntil([&] { return a.BehaviorState() == s; });
    }
    ActorQueue *Queue(int points, float randomRange = 0) {
        auto *root = engine::world().createObject("Queue");
        // Kept inactive until the entrance, range and points are set, so nothing that runs on
        // activation meets a half-built queue.
        root->setActive(false);
        auto *enter = engine::world().createObject("Enter", &root->transform());
        enter->transform().setPosition({-1, 0, 1.5f});
        auto *q = root->addComponent<ActorQueue>();
        q->QueueEnterPointRandomRange = randomRange;
        q->QueueEnterPoint = &enter->transform();
        for (int i = 0; i < points; ++i) {
            auto *p = engine::world().createObject("P" + std::to_string(i), &root->transform());
            // Points run from the head backwards along x: 1.5, 0.5 and -0.5 for three points.
            p->transform().setPosition({1.5f - i, 0, -1});
            // A quarter turn away from the rotation actors spawn with, so an actor that never
            // turned cannot pass a facing check.
            p->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            q->QueuePointList.emplace_back(&p->transform());
        }
        root->setActive(true);
        return q;
    }
};

TEST_F(ActorBehaviours, ATapAddsTheFactorOfTheDurationAndTheInteractionEndsAtItsTime) {
    Factor() = 0.5f;
    ActorHandle a = Spawn();
    InteractionPoint *p = Point(kSpot);
    Interact(a, p);
    EXPECT_EQ(a.BehaviorState(), ActorBehaviorState::Interaction_MoveTo);
    EXPECT_TRUE(p->IsOccupied());
    ASSERT_TRUE(Reach(a, ActorBehaviorState::Interaction_WaitComplete));
    Actor &r = a.GetRef();
    EXPECT_FLOAT_EQ(r._targetInteractionTime, 5);
    // Some time may already have run when the state is first seen, so the test measures the
    // difference and not the total.
    const float before = r._currentInteractionTime;
    a.AccelerateInteraction();
    EXPECT_FLOAT_EQ(r._currentInteractionTime - before, 2.5f);
    int frames = 0;
    // The cap ends the loop if the interaction never completes; the check after it then fails
    // instead of the test hanging.
    while (a.BehaviorState() != ActorBehaviorState::None && frames < 1000)
        Frame(0.1f), ++frames;
    // Of the 5 s the tap gave 2.5, so the frames and the time before the tap make up the other
    // 2.5. With nothing run before the tap that is 25 frames of 0.1 s; the tolerance allows one
    // frame and some rounding.
    EXPECT_NEAR((frames + before / 0.1f) * 0.1f, 2.5f, 0.11f) << "the rest of the 5 s";
    EXPECT_FALSE(p->IsOccupied());
}

TEST_F(ActorBehaviours, ATapOnAnAcceleratingBarSpeedsTheInteractionAndAPlainBarIgnoresIt) {
    Factor() = 0.5f;
    ActorHandle a = Spawn();
    Interact(a, Point(kSpot));
    ASSERT_TRUE(Reach(a, ActorBehaviorState::Interaction_WaitComplete));
    auto *bar = engine::world().createObject("Bar")->addComponent<ActorProgressBar>();
    const float before = a.GetRef()._currentInteractionTime;
    // No frame runs between the reading and the clicks, so a change can come only from a click.
    // The same bar is then set up again with the flag on, and one click adds 0.5 of 5 s.
    bar->Init(a, false);
    bar->OnAccelerateClick();
    EXPECT_FLOAT_EQ(a.GetRef()._currentInteractionTime, before);
    bar->Init(a, true);
    bar->OnAccelerateClick();
    EXPECT_FLOAT_EQ(a.GetRef()._currentInteractionTime - before, 2.5f);
    bar->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);
}

TEST_F(ActorBehaviours, AnEndedInteractionGivesTheOwnersImpressionOrNoneWhenTheFacilityHasNone) {
    RecordingMood mood;
    // The manager gets the address of a local, so it is set back to null at the end of the test.
    actors.SetTenantMood(&mood);
    std::vector<const PointFacilityOwner *> stars;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<SpawnStarInCommonFacilityEvent>(
        [&](const SpawnStarInCommonFacilityEvent &e) { stars.push_back(e.Facility); });
    auto *zoneObject = engine::world().createObject("Zone");
    auto *zone = zoneObject->addComponent<FakeZone>();
    zone->keys = PointOwner::Keys{0, 1};
    zone->impress = 3;
    auto *facilityObject = engine::world().createObject("Facility", &zoneObject->transform());
    auto *facility = facilityObject->addComponent<FakeFacility>();
    facility->keys = PointOwner::Keys{0, 10};
    // A set 0 differs from having no facility: the point takes its nearest owner's value, so the
    // zone's 3 must not stand in for it.
    facility->impress = 0;
    InteractionPoint *inFacility = Point(kSpot, &facilityObject->transform(), 0);
    InteractionPoint *inZone = Point({-1, 0, 1}, &zoneObject->transform(), 0);

    ActorHandle a = Spawn();
    a.SetTenantRoom(reinterpret_cast<DevZoneModel *>(0x20));
    Interact(a, inFacility);
    // The star event marks the end of the interaction. It is sent even when no mood is applied,
    // which makes it safe to wait on in both halves.
    ASSERT_TRUE(FrameUntil([&] { return stars.size() == 1; }));
    EXPECT_TRUE(mood.applied.empty()) << "the facility's 0 replaces the zone's 3";
    EXPECT_EQ(stars[0], facility);
    Interact(a, inZone);
    ASSERT_TRUE(FrameUntil([&] { return stars.size() == 2; }));
    EXPECT_EQ(mood.applied, std::vector<int>{3});
    // The point lies straight under the zone, so the event carries no facility while the zone's 3
    // is applied.
    EXPECT_EQ(stars[1], nullptr);
    actors.SetTenantMood(nullptr);
}

TEST_F(ActorBehaviours, CancellingWhileWaitingForThePointLeavesItToItsHolder) {
    InteractionPoint *p = Point(kSpot);
    ActorHandle holder = Spawn(), waiter = Spawn();
    // The holder must come first: the point is taken in the call itself, so the second actor finds
    // it occupied.
    Interact(holder, p);
    Interact(waiter, p);
    EXPECT_EQ(waiter.BehaviorState(), ActorBehaviorState::Interaction_WaitOccupy);
    const glm::vec3 target = waiter.GetRef()._navTargetList.back().target;
    const float d = glm::distance(glm::vec2(target.x, target.z), glm::vec2(kSpot.x, kSpot.z));
    // The waiter is sent to a place 1 to 2 units from the point on the ground plane, not onto it;
    // 1e-4 covers float rounding.
    EXPECT_GE(d, 1 - 1e-4f);
    EXPECT_LE(d, 2 + 1e-4f);
    waiter.CancelBehavior();
    EXPECT_EQ(waiter.BehaviorState(), ActorBehaviorState::None);
    // Cancelling must release just what the actor holds. Freeing the point here would let a third
    // actor in beside the holder.
    EXPECT_EQ(p->OccupiedActor(), holder);
}

TEST_F(ActorBehaviours, MoveModesComeBackOnCancelAndOnAGrantedQueuePointButNotAfterANormalEnd) {
    InteractionPoint *p = Point(kSpot, nullptr, 0);
    ActorHandle a = Spawn();
    Interact(a, p, ActorMoveMode::Run);
    EXPECT_EQ(a.GetMoveMode(), ActorMoveMode::Run);
    a.CancelBehavior();
    EXPECT_EQ(a.GetMoveMode(), ActorMoveMode::Walk);
    Interact(a, p, ActorMoveMode::Run);
    // Works because the call above has already left the None state; otherwise the wait would end
    // before the walk began.
    ASSERT_TRUE(Reach(a, ActorBehaviorState::None));
    EXPECT_EQ(a.GetMoveMode(), ActorMoveMode::Run) << "a normal end keeps the behaviour's mode";

    // The normal end left Run in place. Without this reset the queue would have Run to come back
    // to, and the last check could not see the change.
    a.SetMoveMode(ActorMoveMode::Walk);
    a.Behavior_Queue(Queue(1), {}, {}, ActorMoveMode::Run, false);
    EXPECT_EQ(a.GetMoveMode(), ActorMoveMode::Run);
    ASSERT_TRUE(Reach(a, ActorBehaviorState::Queue_MoveToQueuePoint));
    // The borrowed mode covers the walk to the entrance and ends once a point is granted, so the
    // last stretch is walked.
    EXPECT_EQ(a.GetMoveMode(), ActorMoveMode::Walk);
}

TEST_F(ActorBehaviours, AGivenUpWalkRunsTheInteractionWhereTheActorStandsWithAWarning) {
    // The short time lets the interaction run out on its own where the actor stopped.
    InteractionPoint *p = Point(kUnreachable, nullptr, 0.5f);
    ActorHandle a = Spawn();
    Interact(a, p);
    ASSERT_TRUE(Reach(a, ActorBehaviorState::Interaction_WaitComplete));
    EXPECT_LT(glm::distance(a.Position(), glm::vec3(0)), 1.0f) << "not placed on the unreached point";
    EXPECT_TRUE(Logged("gave up its walk here"));
    EXPECT_TRUE(Reach(a, ActorBehaviorState::None));
}

TEST_F(ActorBehaviours, ALookChangeWithoutAKnownTenantKeepsTheActorsLook) {
    InteractionPoint *p = Point(kSpot, nullptr, 0.2f);
    // Two ways to have no tenant to copy: an empty list, and an id that is not known.
    for (const std::vector<int> &tenants : {std::vector<int>{}, std::vector<int>{987654}}) {
        ActorHandle a = Spawn();
        const std::string look = a.GetRef()._meshPrefabPath;
        Interact(a, p, std::nullopt, true, tenants);
        ASSERT_TRUE(Reach(a, ActorBehaviorState::Interaction_WaitComplete));
        EXPECT_EQ(a.GetRef()._meshPrefabPath, look);
        // Waiting for the end also frees the point, which the next actor in the loop uses too.
        ASSERT_TRUE(Reach(a, ActorBehaviorState::None));
        EXPECT_EQ(a.GetRef()._meshPrefabPath, look);
    }
}

TEST_F(ActorBehaviours, NoEmojiOpensWhileAGuideRunsAndAnUnknownOneIsNamed) {
    ActorHandle a = Spawn();
    // The hook is asked when an emoji is shown, so the same actor and emoji give the opposite
    // result once it returns false.
    Nerith::LightWeightUI::UIManager::IsGuideRunning = [] { return true; };
    a.ShowEmoji(std::string("Happy"));
    EXPECT_EQ(a.GetRef()._emojiInfo, nullptr);
    Nerith::LightWeightUI::UIManager::IsGuideRunning = [] { return false; };
    a.ShowEmoji(std::string("Happy"));
    EXPECT_NE(a.GetRef()._emojiInfo, nullptr);
    a.ShowEmoji(std::string("NoSuchFace"));
    EXPECT_TRUE(Logged("表情ID不存在: NoSuchFace"));
}

TEST_F(ActorBehaviours, AQueueEntranceAimsWithinItsRandomRangeOnTheGround) {
    ActorQueue *q = Queue(3, 0.5f);
    // The offset is random, so several actors are sampled. The limit holds on x and z separately,
    // which makes a square: a corner lies about 0.71 from the centre, not 0.5.
    for (int i = 0; i < 20; ++i) {
        ActorHandle a = Spawn();
        a.Behavior_Queue(q, {}, {}, std::nullopt, false);
        const glm::vec3 t = a.GetRef()._navTargetList.front().target;
        EXPECT_LE(std::abs(t.x - q->QueueEnterPointPosition().x), 0.5f);
        EXPECT_LE(std::abs(t.z - q->QueueEnterPointPosition().z), 0.5f);
        EXPECT_EQ(t.y, q->QueueEnterPointPosition().y);
        a.CancelBehavior();
    }
    // The cancel in each round must take the actor off the waiting list, or 20 would be left here.
    EXPECT_EQ(q->WaitInQueueActorCount(), 0);
}

TEST_F(ActorBehaviours, TheHeadWaitsToLeaveFacingThePointAndTheOneMovedUpWaitsToMoveOn) {
    ActorQueue *q = Queue(3);
    ActorHandle a = Spawn(), b = Spawn(), c = Spawn();
    for (ActorHandle x : {a, b, c})
        x.Behavior_Queue(q, {}, {}, std::nullopt, false);
    ASSERT_TRUE(FrameUntil([&] {
        return a.BehaviorState() == ActorBehaviorState::Queue_WaitLeaveQueue &&
               c.BehaviorState() == ActorBehaviorState::Queue_WaitMoveToNextQueuePoint;
    }));
    // The two checks form a band around 1. The absolute value is needed because q and -q are the
    // same rotation; an actor that had not turned its 90 degrees would give about 0.71.
    EXPECT_LT(std::abs(glm::dot(a.Rotation(), q->PointStates()[0].PointRotation)) - 1, 1e-5f);
    EXPECT_GT(std::abs(glm::dot(a.Rotation(), q->PointStates()[0].PointRotation)), 0.9999f);
    // Takes out the middle actor, so c moves from index 2 to 1 while the head keeps its place. The
    // new index and state are set in the call, and the walk follows over the next frames.
    EXPECT_EQ(q->Dequeue(1), std::optional<ActorHandle>(b));
    EXPECT_EQ(c.QueuePointIndex(), std::optional<int>(1));
    EXPECT_EQ(c.BehaviorState(), ActorBehaviorState::Queue_MoveToQueuePoint);
    ASSERT_TRUE(Reach(c, ActorBehaviorState::Queue_WaitMoveToNextQueuePoint));
    EXPECT_LT(glm::distance(c.Position(), q->PointStates()[1].PointPosition), 0.05f);
}

TEST_F(ActorBehaviours, QueueTurningRunsOnTheScaledFrameTimeWhileTheSimClockIsHeld) {
    ActorQueue *q = Queue(1);
    ActorHandle a = Spawn();
    a.Behavior_Queue(q, {}, {}, std::nullopt, false);
    // The sim step passes 0 sim seconds (a held clock); the queue still turns.
    ASSERT_TRUE(FrameUntil([&] { return a.BehaviorState() == ActorBehaviorState::Queue_WaitLeaveQueue; }));
}

// --- The queue's own bookkeeping, with actors holding its points.

class ActorQueues : public ActorBehaviours {};

HH_POINT_REGISTRY_CASES(ActorQueues, pointstest::QueueKind)

TEST_F(ActorQueues, DequeueClosesTheGapFrontFirstAndAFullQueueRefuses) {
    ActorQueue *q = Queue(3);
    ActorHandle a = Spawn(), b = Spawn(), c = Spawn(), d = Spawn();
    for (ActorHandle x : {a, b, c})
        x.Behavior_Queue(q, {}, {}, std::nullopt, false);
    // Joining starts with a walk to the entrance, so the points fill some frames after the calls.
    ASSERT_TRUE(FrameUntil([&] { return q->OccupiedPointCount() == 3; }));
    EXPECT_FALSE(q->TryEnqueue(d).has_value());
    EXPECT_EQ(q->AvailablePointCount(), 0);

    // The gap is closed front first, b to 0 and then c to 1, so each moves into a point that has
    // just been emptied, and the last point is the free one.
    EXPECT_EQ(q->Dequeue(0), std::optional<ActorHandle>(a));
    EXPECT_EQ(b.QueuePointIndex(), std::optional<int>(0));
    EXPECT_EQ(c.QueuePointIndex(), std::optional<int>(1));
    EXPECT_EQ(q->PointStates()[0].OccupiedActor, b);
    EXPECT_EQ(q->PointStates()[1].OccupiedActor, c);
    EXPECT_FALSE(q->PointStates()[2].IsOccupied);
    EXPECT_EQ(q->TryEnqueue(d)->Index, 2);
    // An index past the end or below 0 gives an empty result and is not an error.
    EXPECT_FALSE(q->Dequeue(3).has_value());
    EXPECT_FALSE(q->Dequeue(-1).has_value());
}

TEST_F(ActorQueues, ThreeChangesInAFrameAnnounceOnceAndNothingChangedAnnouncesNothing) {
    ActorQueue *q = Queue(3);
    int told = 0;
    q->QueuePointStateChangedEvent.push_back([&] { ++told; });
    ActorHandle a = Spawn(), b = Spawn();
    // Enqueued directly, without the behaviour, so the three changes all fall between two updates.
    // An announcement per change would give 3.
    q->TryEnqueue(a);
    q->TryEnqueue(b);
    q->Dequeue(0);
    registries.queues.Update();
    EXPECT_EQ(told, 1);
    registries.queues.Update();
    EXPECT_EQ(told, 1);
    registries.queues.OnLeaveLevelPre();
    std::vector<ActorQueue *> out;
    registries.queues.Query({ActorQueueQuery{ActorQueueQueryType::Tag, {}, ""}}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(registries.queues.ActiveQueueList().empty());
}

} // namespace
} // namespace actortest
