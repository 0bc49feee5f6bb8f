// The registries of interaction points and move points; the queues' run with the queue behaviour cases.
#include "tests/game/actor/engine/ActorFixture.h"
#include "tests/game/actor/engine/PointRegistryCases.h"

#include "cfg/Tables.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/rows/FacilityTypeData.h"
#include "engine/anim/Curve.h"
#include "engine/anim/scene/AnimationClip.h"
#include "game/config/TableManager.h"
#include "game/framework/anim/SimpleAnimation.h"

namespace pointstest {
namespace {

// The registries live in a member, so they are built after the actor fixture and destroyed before
// it. The three static Instance pointers are therefore back to null by the time the base
// destructor runs, and no test inherits the managers of the one before.
class PointsSuite : public actortest::ActorFixture {
protected:
    Registries registries;
};
// Two suite names over one fixture: the shared cases below are instantiated once per registry, and
// the tests written out here are filed under the registry they exercise.
class InteractionPoints : public PointsSuite {};
class MovePoints : public PointsSuite {};

HH_POINT_REGISTRY_CASES(InteractionPoints, InteractionKind)
HH_POINT_REGISTRY_CASES(MovePoints, MoveKind)

TEST_F(InteractionPoints, AFacilityIsIndexedByItsTypesCategory) {
    Registries &r = registries;
    auto *o = engine::world().createObject("Facility");
    auto *facility = o->addComponent<FakeFacility>();
    // The first key is the type and the second the id. They are set before the point is placed,
    // because the point wakes below the facility at the end of Place and its owner should have its
    // keys by then.
    facility->keys = PointOwner::Keys{static_cast<std::int32_t>(cfg::Hearthold::FacilityType::Desk), 10012};
    auto *p = Place<InteractionPoint>("Desk", &o->transform(), glm::vec3(0), [](InteractionPoint &) {});
    // The expected category is read from the config table, not written as a number, so the test
    // follows the table when a desk is moved to another category.
    const auto category = static_cast<std::int32_t>(
        cfg::TableManager::Tables().TbFacilityTypeData().Get(cfg::Hearthold::FacilityType::Desk).FacilityCategory);
    InteractionPointQuery q;
    q.Type = InteractionPointQueryType::FacilityCategory;
    q.FacilityCategory = category;
    std::vector<InteractionPoint *> out;
    r.points.Query({q}, out);
    EXPECT_EQ(out, std::vector<InteractionPoint *>{p});
}

// An environment animation that counts what reaches it.
class CountingEnv : public InteractionPointEnvAnim {
public:
    int occupied = 0, started = 0, released = 0;
    void OnOccupy(ActorHandle) override { ++occupied; }
    void OnStartInteraction(ActorHandle) override { ++started; }
    void OnRelease() override { ++released; }
};

// The ring is checked by sampling. Reversed bounds (2, 1) must give the same radii as (1, 2),
// equal bounds give a circle of one radius, and a lower bound of 0 gives a full disc.
TEST_F(InteractionPoints, TheWaitingRingTakesItsBoundsInEitherOrderAndSpreadsByArea) {
    struct Case {
        float min, max, lo, hi;
    };
    for (const Case &c : {Case{1, 2, 1, 2}, Case{2, 1, 1, 2}, Case{1.5f, 1.5f, 1.5f, 1.5f}, Case{0, 2, 0, 2}}) {
        auto *p = Place<InteractionPoint>("Ring", nullptr, {3, 1, 4}, [&](InteractionPoint &p) {
            p.MinWaitRange = c.min;
            p.MaxWaitRange = c.max;
        });
        int inner = 0;
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 w = p->GetRandomWaitPosition();
            // The radius is measured over x and z from the point's own spot at (3, 4); the height
            // must stay exactly the point's 1. The 1e-4 allowed below covers float rounding at the
            // bounds.
            const float r = glm::distance(glm::vec2(w.x, w.z), glm::vec2(3, 4));
            ASSERT_GE(r, c.lo - 1e-4f) << c.min << " " << c.max;
            ASSERT_LE(r, c.hi + 1e-4f) << c.min << " " << c.max;
            ASSERT_EQ(w.y, 1);
            // Counted for all cases but read only for the disc. Radius 2 has area 4π and radius
            // sqrt(2) has 2π, so an even spread puts half the samples inside. Drawing the radius
            // itself evenly would put about 0.71 there, well outside the allowed 0.45 to 0.55.
            // With 2000 samples the share scatters by about 0.011, so 0.05 leaves ample room for
            // chance.
            inner += r < std::sqrt(2.0f) ? 1 : 0;
        }
        if (c.min == 0) // half the disc's area lies within radius sqrt(2) of 2
            EXPECT_NEAR(inner / 2000.0, 0.5, 0.05);
    }
}

// The second argument of TryOccupy is a set of tag bits. An animation hears of the occupation only
// if its AnimTag bits are all in that set, which holds trivially for one without bits. Release
// does no such matching.
TEST_F(InteractionPoints, UntaggedEnvironmentAnimationsReactToEveryOccupationAndReleaseReachesAll) {
    auto *any = engine::world().createObject("Any")->addComponent<CountingEnv>();
    auto *cook = engine::world().createObject("Cook")->addComponent<CountingEnv>();
    cook->AnimTag = 1;
    auto *p = Place<InteractionPoint>("P", nullptr, {}, [&](InteractionPoint &p) {
        p.MatchMode = EnvAnimMatchMode::Reference;
        p.EnvAnimReferenceList = {any, cook};
        p.AnimMode = InteractionAnimMode::Timeline;
    });
    ActorHandle a = Spawn();
    ASSERT_TRUE(p->TryOccupy(a, 0, {}));
    EXPECT_FALSE(p->TryOccupy(Spawn(), 1, {})) << "one actor at a time";
    p->OnStartInteraction(a);
    EXPECT_EQ((std::pair{any->occupied, any->started}), (std::pair{1, 1}));
    // The actor occupied with tag 0, which lacks bit 1, so neither the occupation nor the start
    // reaches the cook animation.
    EXPECT_EQ((std::pair{cook->occupied, cook->started}), (std::pair{0, 0}));
    p->Release();
    EXPECT_EQ(any->released, 1);
    // The cook animation was not told of the occupation, yet it gets the release, so an OnRelease
    // override must cope with a release that had no OnOccupy before it.
    EXPECT_EQ(cook->released, 1);
    // Release has freed the point, so the same actor can take it again. The tag is now 3, which
    // contains the cook's bit 1.
    ASSERT_TRUE(p->TryOccupy(a, 1 | 2, {}));
    EXPECT_EQ(cook->occupied, 1) << "all of its bits are in the tag";
}

// No MatchMode is set here, so the point gathers by itself from the root its owner names, which
// for the fake is the facility's transform. The lamp is a sibling of the point, not its child, and
// the facility has no keys, yet the lamp is still found.
TEST_F(InteractionPoints, TheEnvironmentAnimationsBelowTheFacilityBelongToItsPoints) {
    auto *o = engine::world().createObject("Facility");
    o->addComponent<FakeFacility>();
    auto *lamp = engine::world().createObject("Lamp", &o->transform());
    auto *env = lamp->addComponent<CountingEnv>();
    lamp->setActive(false); // inactive ones count too
    auto *p = Place<InteractionPoint>("P", &o->transform(), {}, [](InteractionPoint &) {});
    EXPECT_EQ(p->EnvAnims().size(), 1u);
    EXPECT_EQ(p->EnvAnims()[0].get(), env);
}

TEST_F(InteractionPoints, AReleaseMovesBackOnlyAnOccupantThatStartedInThisOccupation) {
    auto *p = Place<InteractionPoint>("Bed", nullptr, {1, 0, 0}, [](InteractionPoint &p) {
        p.ChangePosOnInteraction = true;
        p.AnimGroupName = "Idle";
    });
    auto *lie = engine::world().createObject("Lie", &p->transform());
    // Half a unit above a point at (1, 0, 0), so an actor moved here stands at (1, 0.5, 0).
    lie->transform().setLocalPosition({0, 0.5f, 0});
    // Assigned after the point woke, since the target is the point's own child; the point has to
    // read the field when an interaction starts, not on waking.
    p->ChangePosTransform = &lie->transform();
    ActorHandle a = Spawn({-1, 0, 1}), b = Spawn({0, 0, -1});
    ASSERT_TRUE(p->TryOccupy(a, 0, {}));
    p->OnStartInteraction(a);
    EXPECT_EQ(a.Position(), glm::vec3(1, 0.5f, 0));
    p->Release();
    EXPECT_EQ(a.Position(), glm::vec3(-1, 0, 1)) << "back at its start pose";
    // The pose saved for the first actor must not survive into this occupation. If it did, the
    // release below would put the second actor at (-1, 0, 1).
    ASSERT_TRUE(p->TryOccupy(b, 0, {}));
    p->OnStartInteraction(a); // not the occupant: nothing
    p->Release();
    EXPECT_EQ(b.Position(), glm::vec3(0, 0, -1)) << "never started here: not moved to the earlier pose";
}

// The times are chosen around one moment: Start lasts 0.3 s and the pause 0.2 s, so the looping
// clip is due at 0.5 s. The test looks at 0.4 s, before it, and at 0.7 s, after it.
TEST_F(InteractionPoints, ThePropsPlayStartThenLoopDuringAFifthOfASecondLaterAndEndAtTheEnd) {
    auto clip = [](float length) {
        auto c = std::make_unique<engine::AnimationClip>();
        c->length = length;
        c->curves.push_back({"", "Transform", "localPosition.x", engine::Curve::linear(0, 0, length, 1)});
        return c;
    };
    auto start = clip(0.3f), during = clip(1.0f), end = clip(0.2f);
    auto *prop = engine::world().createObject("Drum");
    // Kept inactive while its clip list is filled, so that the animation component wakes with all
    // three clips in place.
    prop->setActive(false);
    auto *anim = prop->addComponent<Nerith::Framework::SimpleAnimation>();
    auto info = [](const char *name, engine::AnimationClip *c) {
        Nerith::Framework::AnimationClipInfo i;
        i.PlayName = name;
        i.Clip = c;
        return i;
    };
    anim->Clips = {info("Start", start.get()), info("DuringInteraction", during.get()), info("End", end.get())};
    prop->setActive(true);
    auto *p = Place<InteractionPoint>("Washer", nullptr, {}, [&](InteractionPoint &p) {
        p.IsPlaySpecialAnim = true;
        p.SpecialAnim = {anim};
        p.AnimMode = InteractionAnimMode::Timeline;
    });
    ActorHandle a = Spawn();
    p->TryOccupy(a, 0, {});
    p->OnStartInteraction(a);
    ASSERT_TRUE(anim->CurrentClip);
    EXPECT_EQ(anim->CurrentClip->PlayName, "Start");
    h.step(4, 0.1); // "Start" has ended
    // What is current during the pause is left open: no clip at all or a finished Start both pass,
    // as long as the loop has not begun.
    EXPECT_FALSE(anim->CurrentClip && anim->CurrentClip->PlayName == "DuringInteraction");
    h.step(3, 0.1);
    ASSERT_TRUE(anim->CurrentClip);
    EXPECT_EQ(anim->CurrentClip->PlayName, "DuringInteraction");
    EXPECT_EQ(anim->CurrentWrapMode, Nerith::Framework::SimpleAnimation::WrapMode::Loop);
    // Ending switches to the End clip at once, without a frame in between. The release that
    // follows must leave that clip playing.
    p->OnEndInteraction(a);
    EXPECT_EQ(anim->CurrentClip->PlayName, "End");
    p->Release();
    EXPECT_EQ(anim->CurrentClip->PlayName, "End") << "only a looping during-clip is stopped";
}

// The door stands at the origin and measures to the actor, not to the point. The actor starts at
// (1, 5, 0): over x and z that is exactly 1, which is not below the range of 1, and the height of
// 5 does not count.
TEST_F(InteractionPoints, ADoorOpensStrictlyInsideItsRangeStaysForTheLastActorAndRunsOneWatch) {
    auto *doorObject = engine::world().createObject("Door");
    auto *door = doorObject->addComponent<InteractionPointEnvAnim_Door>();
    door->OpenRange = 1;
    auto point = [&](const char *name) {
        return Place<InteractionPoint>(name, nullptr, {1, 0, 0}, [&](InteractionPoint &p) {
            p.MatchMode = EnvAnimMatchMode::Reference;
            p.EnvAnimReferenceList = {door};
            p.AnimMode = InteractionAnimMode::Timeline;
        });
    };
    InteractionPoint *p1 = point("P1"), *p2 = point("P2"); // one door for both
    ActorHandle a = Spawn({1, 5, 0}), b = Spawn({5, 0, 5});
    p1->TryOccupy(a, 0, {});
    Frame();
    EXPECT_FALSE(door->IsOpen) << "exactly at the range, over x and z";
    // About 0.71 from the door, so inside the range.
    a.SetPosition({0.5f, 0, 0.5f});
    Frame();
    EXPECT_TRUE(door->IsOpen);
    // The second actor is about 7.1 away and would not hold the door open by itself.
    p2->TryOccupy(b, 0, {}); // b follows, a is the one before: still close
    Frame();
    EXPECT_TRUE(door->IsOpen);
    EXPECT_EQ(door->RoutineStarts, 1) << "one watch while it runs";
    p2->Release();
    p1->Release();
    // Taking and leaving the point once more makes the near actor the last one known to the door.
    // With nobody occupying, the watch must still run until that actor walks off.
    p1->TryOccupy(a, 0, {});
    p1->Release(); // a is the last actor, near the door
    Frame();
    EXPECT_TRUE(door->IsOpen);
    EXPECT_TRUE(door->RoutineRunning);
    a.SetPosition({4, 0, 0});
    Frame();
    EXPECT_FALSE(door->IsOpen) << "closes once the last actor has gone";
    EXPECT_FALSE(door->RoutineRunning);

    // From here the watch has ended, so the next occupation must start a second one, which brings
    // RoutineStarts to 2.
    door->CloseOnInteraction = true;
    ActorHandle c = Spawn({0.2f, 0, 0});
    p1->TryOccupy(c, 0, {});
    Frame();
    EXPECT_TRUE(door->IsOpen);
    EXPECT_EQ(door->RoutineStarts, 2);
    // The state is written straight into the actor's data, so no real interaction has to run. The
    // actor stays 0.2 from the door, which shows that the state alone closes it.
    c.GetRef()._hot->_behaviorState = ActorBehaviorState::Interaction_WaitComplete;
    Frame();
    EXPECT_FALSE(door->IsOpen) << "closed while its actor interacts";
    actors.Despawn(c);
    Frame();
    EXPECT_FALSE(door->RoutineRunning) << "no actor left: the watch ends";
}

// The zone has type 2 and id 9, and the set's records can be looked up by either. Once the level
// is left, both lookups return null instead of an empty list, and the tag index is empty too.
TEST_F(MovePoints, ASetMakesARecordPerWaypointNamedAfterItAndLeavingTheLevelEmptiesAll) {
    auto *zone = Zone("Zone", PointOwner::Keys{2, 9});
    auto *set = Place<MovePointSet>("Walk", &zone->transform(), {}, [](MovePointSet &s) {
        for (int i = 0; i < 3; ++i)
            s.points.push_back({glm::vec3(static_cast<float>(i), 0, 0), "", {{"Room"}}, 1});
    });
    const auto *byZone = registries.moves.FindActiveMovePointByDevZoneId(9);
    ASSERT_NE(byZone, nullptr);
    ASSERT_EQ(byZone->size(), 3u);
    for (const MovePointData *r : *byZone)
        EXPECT_EQ(r->name, "Walk");
    EXPECT_EQ((*byZone)[2]->Position, glm::vec3(2, 0, 0));
    EXPECT_EQ(set->Records().size(), 3u);
    registries.moves.OnLeaveLevelPre();
    EXPECT_EQ(registries.moves.FindActiveMovePointByDevZoneId(9), nullptr);
    EXPECT_EQ(registries.moves.FindActiveMovePointByDevZoneType(2), nullptr);
    std::vector<MovePointData *> out;
    registries.moves.Query({MovePointQuery{MovePointQueryType::Tag, {}, "Room"}}, out);
    EXPECT_TRUE(out.empty());
    set->gameObject().setActive(false); // finds nothing to remove
}

// The record copies the position when the point wakes, so moving the object afterwards leaves the
// record at (2, 0, 3). A range of 0 must return exactly that spot.
TEST_F(MovePoints, ARecordIsFixedWhenMadeAndARangeOfZeroPicksItsOwnSpot) {
    auto *p = Place<MovePoint>("Spot", nullptr, {2, 0, 3}, [](MovePoint &p) { p.Range = 0; });
    p->transform().setPosition({9, 0, 9});
    EXPECT_EQ(p->Record().Position, glm::vec3(2, 0, 3));
    EXPECT_EQ(p->Record().GetRandomWaitPosition(), glm::vec3(2, 0, 3));
    p->Record().Range = 1;
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 w = p->Record().GetRandomWaitPosition();
        // The bound is per axis, not a radius: an offset of (1, 0, 1), about 1.41 away, would
        // pass.
        ASSERT_LE(std::abs(w.x - 2), 1);
        ASSERT_LE(std::abs(w.z - 3), 1);
    }
}

// Ids decide alone when both are set, so the same id at two places is equal. One id against none
// is unequal even at the same spot. Without ids the positions must match exactly: 1e-6 apart is
// already different, while 0 and -0 are equal and so must hash alike, although their bits differ.
TEST_F(MovePoints, EqualityAndHashAgreeIdsWhenBothHaveOneExactSpotsWhenNeither) {
    struct Case {
        std::string idA, idB;
        glm::vec3 a, b;
        bool equal;
    };
    const Case cases[] = {
        {"x", "x", {0, 0, 0}, {5, 0, 0}, true},   {"x", "y", {0, 0, 0}, {0, 0, 0}, false},
        {"x", "", {0, 0, 0}, {0, 0, 0}, false},   {"", "", {1, 2, 3}, {1, 2, 3}, true},
        {"", "", {0, 0, 0}, {-0.0f, 0, 0}, true}, {"", "", {0, 0, 0}, {1e-6f, 0, 0}, false},
    };
    for (const Case &c : cases) {
        MovePointData a, b;
        a.Id = c.idA, b.Id = c.idB, a.Position = c.a, b.Position = c.b;
        EXPECT_EQ(a.Equals(&b), c.equal) << c.idA << "/" << c.idB;
        EXPECT_EQ(b.Equals(&a), c.equal);
        // Only equal records need equal hashes; unequal ones may collide, so nothing is asked of
        // them.
        if (c.equal)
            EXPECT_EQ(a.HashCode(), b.HashCode()) << c.idA << "/" << c.idB;
    }
    // The query drops duplicates by this same equality, and the record of the point placed first
    // is the one that stays.
    auto *one = Place<MovePoint>("One", nullptr, {4, 0, 4}, [](MovePoint &p) { p.TagList = {{"T"}}; });
    Place<MovePoint>("Two", nullptr, {4, 0, 4}, [](MovePoint &p) { p.TagList = {{"T"}}; });
    std::vector<MovePointData *> out;
    registries.moves.Query({MovePointQuery{MovePointQueryType::Tag, {}, "T"}}, out);
    EXPECT_EQ(out, std::vector<MovePointData *>{&one->Record()}) << "two id-less records at one spot, once";
}

} // namespace
} // namespace pointstest
