/*
 * Checks how actors walk, turn, change targets and carry their scene proxies and shadows with
 * them. Tests that need exact distances hand over a path with PathMove and call Update with chosen
 * steps; those that use MoveTo or AppendMoveTarget mostly run whole frames, because their path
 * comes from a navigation query. Update takes unscaled time as its second argument and, as its
 * third, the scaled time that walking and turning use. The record behind _hot is read and at times
 * written directly, to see or force state the handle does not show.
 */
#include "tests/game/actor/engine/ActorFixture.h"

#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/AiInfo.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <functional>
#include <iterator>

namespace actortest {
namespace {

// Room A of the two-room floor, and a point that no path reaches (off every floor).
const glm::vec3 kInA{-1, 0, 1.5f};
const glm::vec3 kInA2{1, 0, 0};
const glm::vec3 kOff{50, 0, 50};

// The angle in degrees between two rotations. As q and -q are the same rotation, the dot product
// is taken without its sign; it is capped at 1 because rounding can push it just above, where acos
// gives NaN.
float AngleDeg(glm::quat a, glm::quat b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class ActorMovement : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        for (const char *name : {"Idle", "Walk", "Run"}) {
            auto &g = rows.Group<cfg::Hearthold::ActorAnimGroup_Random>(name);
            // One clip per group and an interval fixed at 1 take chance out of the random groups:
            // a re-pick can only choose that clip, and the time it sets is known, which the time
            // scale test reads back.
            g.MinInterval = g.MaxInterval = 1;
            std::string clip = name;
            // The clip has the group's name with a small first letter: group Walk plays clip walk.
            clip[0] = static_cast<char>(std::tolower(clip[0]));
            rows.Weighted(g, rows.Anim(name, clip), 1);
        }
    }
};

// The proxy pass keeps what it works out of a proxy's parent; each frame the proxy must still take the very
// local values setPosition and setRotation would give, whatever moved up its chain since.
TEST_F(ActorMovement, AProxyUnderAParentTakesTheLocalPoseSetPositionWouldGiveAfterAnyMoveAbove) {
    engine::GameObject *top = engine::world().createObject("Top");
    engine::GameObject *mid = engine::world().createObject("Mid");
    engine::GameObject *twin = engine::world().createObject("Twin");
    mid->transform().setParent(&top->transform());
    // The twin hangs beside the proxy under the same parent and serves as the reference for its
    // local values.
    twin->transform().setParent(&mid->transform());
    ActorHandle a = Spawn(glm::vec3(0.5f, 0, 0.25f));
    Actor &r = a.GetRef();
    engine::Transform *proxy = r._hot->_sceneProxyTransform.get();
    ASSERT_NE(proxy, nullptr);
    proxy->setParent(&mid->transform());
    // Written straight into the frame record, so that the frames have a rotation other than the
    // identity to bring into the parent's space.
    r._hot->_rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    // One frame follows each entry. The empty ones give frames in which nothing above the proxy
    // moved, so values kept from the frame before must still hold; the others move the parent,
    // turn and scale the grandparent, change the parent and then move the new one.
    const std::function<void()> moves[] = {
        [] {},
        [&] { mid->transform().setPosition({1, 2, 3}); },
        [&] { top->transform().setRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); },
        [&] { top->transform().setLocalScale({2, 2, 2}); },
        [] {},
        [&] {
            // Both change parent together, since local values can only be compared under the same
            // parent. From here on Mid is above neither of them.
            proxy->setParent(&top->transform());
            twin->transform().setParent(&top->transform());
        },
        [&] { top->transform().setPosition({-4, 0, 1}); },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        moves[i]();
        Frame();
        // Set after the frame, so the twin's local values are worked out from the parents as they
        // now stand. The comparison below is exact, without a tolerance.
        twin->transform().setPosition(r._hot->_position);
        twin->transform().setRotation(r._hot->_rotation);
        EXPECT_EQ(proxy->localPosition(), twin->transform().localPosition()) << "move " << i;
        EXPECT_EQ(proxy->localRotation(), twin->transform().localRotation()) << "move " << i;
    }
}

// At speed 2 a step of 0.5 covers 1 unit, more than the first leg holds, so a single Update has to
// spend what is left on the next leg.
TEST_F(ActorMovement, AStepWalksThroughACornerAndOnTowardTheNext) {
    ActorHandle a = Spawn(glm::vec3(0), 2);
    a.PathMove({glm::vec3(0), glm::vec3(0.4f, 0, 0), glm::vec3(0.4f, 0, 5)});
    EXPECT_EQ(a.GetActorNavState(), ActorNavState::Moving);
    EXPECT_EQ(a.GetRef()._animGroup, "Walk");
    actors.Update(0, 0.5f, 0.5f);
    const glm::vec3 p = a.Position();
    EXPECT_NEAR(p.x, 0.4f, 1e-5f);
    EXPECT_NEAR(p.z, 0.6f, 1e-5f) << "0.4 to the corner, 0.6 beyond it";
    // The index names the point now being walked to: point 1 is behind the actor, so it reads 2.
    EXPECT_EQ(a.GetRef()._hot->_navPathIndex, 2);
}

// The point being walked to is kept beside the path: a path given mid-walk, or a step that passes several
// points, must walk toward the new path's points, not the one the actor was heading for.
TEST_F(ActorMovement, ANewPathMidWalkIsWalkedFromItsOwnPoints) {
    ActorHandle a = Spawn(glm::vec3(0), 1);
    a.PathMove({glm::vec3(0), glm::vec3(0, 0, 10)});
    actors.Update(0, 0.5f, 0.5f);
    EXPECT_NEAR(a.Position().z, 0.5f, 1e-5f);
    // Starts at z 0.5, where half a second at speed 1 has brought the actor.
    a.PathMove({glm::vec3(0, 0, 0.5f), glm::vec3(2, 0, 0.5f), glm::vec3(2, 0, 0.6f), glm::vec3(2, 0, 5)});
    actors.Update(0, 1, 1);
    EXPECT_NEAR(a.Position().x, 1, 1e-5f);
    EXPECT_NEAR(a.Position().z, 0.5f, 1e-5f);
    // 1.2 units from x 1: the first 1 reaches the corner at x 2, 0.1 the next corner at z 0.6, and
    // the last 0.1 ends at z 0.7.
    actors.Update(0, 1.2f, 1.2f);
    EXPECT_NEAR(a.Position().x, 2, 1e-5f);
    EXPECT_NEAR(a.Position().z, 0.7f, 1e-4f) << "through the first corner and the second, on toward the last";
    EXPECT_EQ(a.GetRef()._hot->_navPathIndex, 3);
}

TEST_F(ActorMovement, TurningRunsAt360DegreesASecondAndSnapsWhenClose) {
    // So slow that the actor hardly leaves its place, which keeps the wanted direction along +z,
    // the identity rotation.
    ActorHandle a = Spawn(glm::vec3(0), 0.001f);
    const glm::quat back = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    a.SetRotation(back);
    a.PathMove({glm::vec3(0), glm::vec3(0, 0, 10)});
    // A quarter of a second turns 0.25 * 360 = 90 of the 180 degrees, so the actor ends halfway
    // between the old rotation and the wanted one.
    actors.Update(0, 0.25f, 0.25f);
    EXPECT_NEAR(AngleDeg(a.Rotation(), back), 90, 0.5f);
    EXPECT_NEAR(AngleDeg(a.Rotation(), glm::quat(1, 0, 0, 0)), 90, 0.5f);
    // Within 0.999999 of the wanted rotation: exactly the wanted one.
    a.SetRotation(glm::angleAxis(glm::radians(0.1f), glm::vec3(0, 1, 0)));
    // 0.0001 seconds turn only 0.036 of the 0.1 degrees left, so landing exactly on the identity
    // shows the snap. The dot product here is cos(0.05 degrees), about 0.9999996, which is above
    // the limit.
    actors.Update(0, 0.0001f, 0.0001f);
    EXPECT_EQ(a.Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(ActorMovement, ATimeScaleOfZeroStopsWalkingAndTurningButNotTheRandomGroups) {
    ActorHandle a = Spawn(glm::vec3(0), 2);
    a.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    a.PathMove({glm::vec3(0), glm::vec3(0, 0, 10)});
    const glm::quat before = a.Rotation();
    Actor &r = a.GetRef();
    // With 0.2 left and 0.3 of unscaled time passing, the group picks again and its time starts at
    // the full interval of 1; the 0.1 it ran over is not taken off.
    r._hot->_animGroupState1 = 0.2f;
    actors.Update(0, 0.3f, 0);
    EXPECT_EQ(a.Position(), glm::vec3(0));
    EXPECT_EQ(a.Rotation(), before);
    EXPECT_FLOAT_EQ(r._hot->_animGroupState1, 1) << "the walk group re-picked on unscaled time";
}

// A turn held while no time passes keeps what it worked out; once its rotation, its place or its point
// changes, it turns exactly as a turn that kept nothing does. The actors stand (no walking speed), so only
// the turn and the hand move them.
TEST_F(ActorMovement, AHeldTurnFollowsEveryChangeOfRotationPlaceAndPoint) {
    // Both actors get the same orders at the same moments, so a difference between them can only
    // come from what the first one kept.
    ActorHandle kept = Spawn(glm::vec3(0), 0), fresh = Spawn(glm::vec3(0), 0);
    auto both = [&](auto &&change) {
        change(kept);
        change(fresh);
    };
    both([](ActorHandle a) {
        a.SetRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0)));
        a.PathMove({glm::vec3(0), glm::vec3(3, 0, 10)});
    });
    auto frame = [&](float dt, const char *what) {
        // Cleared ahead of each Update, which makes this actor work its turn out anew every time.
        fresh.GetRef()._hot->_turnKnown = false;
        actors.Update(0, dt, dt);
        const glm::quat a = kept.Rotation(), b = fresh.Rotation();
        // Compared byte by byte, which is stricter than ==: even 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << what;
        EXPECT_EQ(kept.Position(), fresh.Position()) << what;
    };
    // No time passes, so the frames after the first have nothing new to work from and can use what
    // was kept.
    for (int i = 0; i < 3; ++i)
        frame(0, "held");
    // Turns 18 degrees. The point (3, 0, 10) lies at about 16.7 degrees, some 153 from the start
    // at 170, so the turn stays unfinished and goes on being held.
    frame(0.05f, "turning");
    frame(0, "held after a turn");
    both([](ActorHandle a) { a.SetRotation(glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 1, 0))); });
    frame(0, "held, turned by hand");
    frame(0.05f, "turning from the new rotation");
    frame(0, "held again");
    // The path stays, so the actor still turns to (3, 0, 10), now seen at about -16.7 degrees. It
    // has come from -60 to -42 by then, and the next 18 degrees leave it some 7 short.
    both([](ActorHandle a) { a.SetPosition(glm::vec3(6, 0, 0)); });
    frame(0, "held, moved by hand");
    frame(0.05f, "turning from the new place");
    frame(0, "held once more");
    both([](ActorHandle a) { a.PathMove({glm::vec3(6, 0, 0), glm::vec3(-4, 0, -3)}); });
    frame(0, "held, a new point");
    frame(0.05f, "turning to the new point");
    EXPECT_TRUE(kept.GetRef()._hot->_turnKnown) << "still short of the point: the case kept";
}

TEST_F(ActorMovement, AnUnplaceableTargetIsGivenUpTheActorIdlesWhereItStands) {
    ActorHandle a = Spawn(kInA);
    // Giving the order does not decide anything yet: the move counts as under way until the frames
    // below find that the point cannot be reached.
    a.MoveTo(kOff);
    EXPECT_FALSE(a.IsMoveComplete());
    ASSERT_TRUE(FrameUntil([&] { return a.IsMoveComplete(); }, 30));
    EXPECT_EQ(a.Position(), kInA);
    EXPECT_EQ(a.GetActorNavState(), ActorNavState::None);
    EXPECT_EQ(a.GetRef()._animGroup, "Idle");
    EXPECT_TRUE(a.GetRef()._lastTargetGivenUp) << "remembered, so nothing places it on the target";
}

TEST_F(ActorMovement, ChainedTargetsStopWhereAutoNextEnds) {
    ActorHandle a = Spawn(kInA);
    Actor &r = a.GetRef();
    // The flag belongs to the target being added and says whether the actor goes on to it by
    // itself from the one before. The true on the second target is therefore what carries the
    // actor past the first.
    r.AppendMoveTarget(kInA2, false);
    r.AppendMoveTarget(kInA, true);
    bool stoppedAtFirst = false;
    ASSERT_TRUE(FrameUntil([&] {
        // Looked at each time the condition runs, since a stop that lasted one frame would leave
        // no trace at the end.
        stoppedAtFirst = stoppedAtFirst || r._hot->_navState == ActorNavState::TargetComplete;
        return a.IsMoveComplete(1);
    }));
    EXPECT_FALSE(stoppedAtFirst) << "walked through the first target's end";
    EXPECT_LT(glm::distance(a.Position(), kInA), 0.05f);

    // Without auto-next the actor waits at the first target until told to go on.
    r.AppendMoveTarget(kInA2, false);
    // The earlier move is over, so targets are counted from 0 again; the checks on indices 0 and 1
    // below rely on that.
    r.AppendMoveTarget(kInA, false);
    ASSERT_TRUE(FrameUntil([&] { return r._hot->_navState == ActorNavState::TargetComplete; }));
    EXPECT_TRUE(a.IsMoveComplete(0));
    EXPECT_FALSE(a.IsMoveComplete(1));
    EXPECT_EQ(r._animGroup, "Idle");
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(r._hot->_navState, ActorNavState::TargetComplete);
    // Returns the index of the target it starts. The state becomes WaitNavQuery and not yet
    // Moving, as the path still has to be found.
    EXPECT_EQ(r.StartNextMoveTarget(), std::optional<int>(1));
    EXPECT_EQ(r._hot->_navState, ActorNavState::WaitNavQuery);
    ASSERT_TRUE(FrameUntil([&] { return a.IsMoveComplete(); }));
    EXPECT_LT(glm::distance(a.Position(), kInA), 0.05f);
}

TEST_F(ActorMovement, RunningMidMoveSwitchesSpeedAndGroupStandingOnlyTheSpeed) {
    // Walks at 2 and runs at 5.
    ActorHandle a = Spawn(glm::vec3(0), 2, 5);
    a.SetMoveMode(ActorMoveMode::Run);
    EXPECT_EQ(a.GetRef()._hot->_finalMoveSpeed, 5);
    // No move is on, so the group keeps the empty name it had after spawning.
    EXPECT_EQ(a.GetRef()._animGroup, "");
    a.SetMoveMode(ActorMoveMode::Walk);
    a.PathMove({glm::vec3(0), glm::vec3(0, 0, 10)});
    a.SetMoveMode(ActorMoveMode::Run);
    EXPECT_EQ(a.GetRef()._animGroup, "Run");
    // Running covers 5 * 0.1 = 0.5; at walking speed it would be 0.2.
    actors.Update(0, 0.1f, 0.1f);
    EXPECT_NEAR(a.Position().z, 0.5f, 1e-5f);
}

TEST_F(ActorMovement, MovesWithoutGroupNamesPlayTheDefaultsOfTheActorsKind) {
    const struct {
        cfg::Hearthold::RoleAIType role;
        const char *walk, *idle;
    } cases[] = {{cfg::Hearthold::RoleAIType::Tenant, "Walk", "Idle"},
                 {cfg::Hearthold::RoleAIType::Pet, "PetWalk", "PetIdle"}};
    for (const auto &c : cases) {
        cfg::Hearthold::AiInfo row;
        row.RoleAIType = c.role;
        ActorHandle a = Spawn();
        a.SetAiInfo(&row);
        // No group names are passed, so they have to come from the role in the row.
        a.PathMove({glm::vec3(0), glm::vec3(0, 0, 1)});
        EXPECT_EQ(a.GetRef()._moveAnimGroup, c.walk);
        EXPECT_EQ(a.GetRef()._moveIdleAnimGroup, c.idle);
        EXPECT_EQ(ActorManager::GetDefaultIdleAnimGroup(&row), c.idle);
        // The row was given by address and ends with this pass of the loop, so its actor goes
        // first.
        actors.Despawn(a);
    }
    EXPECT_EQ(ActorManager::GetDefaultIdleAnimGroup(nullptr), "Idle");
}

TEST_F(ActorMovement, ProxiesFollowTheRecordHiddenActorsCastNoShadow) {
    ActorHandle shown = Spawn(glm::vec3(1, 0, 1));
    ActorHandle hidden = Spawn(glm::vec3(3, 0, 3));
    // Hidden first and moved afterwards, so the position check below passes only if hidden proxies
    // are still placed.
    hidden.SetHideSceneProxy(true);
    hidden.SetPosition(glm::vec3(4, 0, 4));
    actors.Update(0, 0.1f, 0.1f);
    // Shadows are cast from the poses Update leaves behind, so Tick comes after it.
    shadows->Tick();
    EXPECT_EQ(shadows->LastFrameQuads(), 1);
    EXPECT_EQ(hidden.Transform()->position(), glm::vec3(4, 0, 4)) << "kept in step while hidden";
    EXPECT_FALSE(hidden.Transform()->gameObject().activeSelf());
    // The shown actor's shadow lies between its feet (x -0.2 and 0.6, z 0.4 under the proxy), at its height.
    const auto &v = shadows->shadowMesh->vertices;
    ASSERT_EQ(v.size(), 4u);
    // Corners 0 and 3 lie opposite each other, so their midpoint is the centre: x is 1 + (-0.2 +
    // 0.6) / 2 = 1.2 and z is 1 + 0.4 = 1.4.
    const glm::vec3 centre = (v[0] + v[3]) * 0.5f;
    EXPECT_NEAR(centre.x, 1.2f, 1e-5f);
    EXPECT_NEAR(centre.z, 1.4f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.1f, 1e-5f);

    // A swapped mesh brings its own feet (here both at x 0, z -1); one without a mesh casts under the record.
    auto *other = Template("Actors/other");
    AddSkin(other, "Skeleton_Other", {{0, 1.7f, 0}, {0, 0, 0}, {0, 0, -1}, {0, 0, -1}});
    shown.GetRef().SetMesh("Actors/other", false);
    actors.Update(0, 0.1f, 0.1f);
    shadows->Tick();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(((v[0] + v[3]) * 0.5f).x, 1.f, 1e-5f);
    EXPECT_NEAR(((v[0] + v[3]) * 0.5f).z, 0.f, 1e-5f);
    // An empty address leaves no feet to go by, so the centre falls back to the record's own z of
    // 1.
    shown.GetRef().SetMesh("", false);
    actors.Update(0, 0.1f, 0.1f);
    shadows->Tick();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(((v[0] + v[3]) * 0.5f).z, 1.f, 1e-5f);
}

// The proxy's placement and the shadow's ground point are kept while the actor rests; each thing they were
// worked from moves them again.
TEST_F(ActorMovement, AKeptPlacementAndShadowFollowTheParentTheProxyTheMeshAndTheFeet) {
    ActorHandle a = Spawn(glm::vec3(1, 0, 1));
    const auto &v = shadows->shadowMesh->vertices;
    // Runs one frame and returns the centre of the shadow on the ground plane. Without exactly one
    // quad it returns a point far away, so the comparison fails instead of reading vertices that
    // are not there.
    auto centre = [&] {
        actors.Update(0, 0.1f, 0.1f);
        shadows->Tick();
        return v.size() == 4 ? glm::vec2((v[0].x + v[3].x) / 2, (v[0].z + v[3].z) / 2) : glm::vec2(-99);
    };
    auto near = [](glm::vec2 got, glm::vec2 want) { return glm::distance(got, want) < 1e-5f; };
    EXPECT_TRUE(near(centre(), {1.2f, 1.4f}));
    EXPECT_TRUE(near(centre(), {1.2f, 1.4f})) << "a frame at rest casts where the last one did";
    // Refers into the frame records, which move when the arrays grow; no actor is spawned after
    // this, so it holds to the end of the test.
    ActorFrame &f = *a.GetRef()._hot;
    f._meshTransform->setLocalPosition(glm::vec3(0, 0, 1));
    EXPECT_TRUE(near(centre(), {1.2f, 2.4f})) << "the mesh moved under the proxy";
    a.SetPosition(glm::vec3(3, 0, 1));
    EXPECT_TRUE(near(centre(), {3.2f, 2.4f})) << "the proxy moved";
    engine::GameObject *holder = engine::world().createObject("Holder");
    a.Transform()->setParent(&holder->transform(), true);
    EXPECT_TRUE(near(centre(), {3.2f, 2.4f}));
    // Left alone, the proxy at (3, 0, 1) would swing round the holder to (1, 0, -3), so the next
    // frame has to work out new local values to keep it in place.
    holder->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(near(centre(), {3.2f, 2.4f})) << "the proxy keeps the record's pose under a turned parent";
    EXPECT_LT(glm::distance(a.Transform()->position(), glm::vec3(3, 0, 1)), 1e-5f);
    a.Transform()->setLocalPosition(glm::vec3(9));
    EXPECT_TRUE(near(centre(), {3.2f, 2.4f})) << "a proxy moved by hand is placed back";
    EXPECT_LT(glm::distance(a.Transform()->position(), glm::vec3(3, 0, 1)), 1e-5f);
    f._meshTransform->setLocalPosition(glm::vec3(0));
    // The feet's midpoint (0.2, 0.4) doubles to (0.4, 0.8), which from the record at x 3, z 1
    // gives (3.4, 1.8).
    f._meshTransform->setLocalScale(glm::vec3(2));
    EXPECT_TRUE(near(centre(), {3.4f, 1.8f})) << "the mesh grew";
    // The left foot goes from x -0.2 to 0.2, so the midpoint becomes (0.2 + 0.6) / 2 = 0.4, and
    // the mesh's scale doubles it to 0.8.
    f._leftFoot->setLocalPosition(glm::vec3(0.2f, 0, 0.4f));
    EXPECT_TRUE(near(centre(), {3.8f, 1.8f})) << "a foot moved";
}

TEST_F(ActorMovement, WithEveryQuerySlotTakenTheMoveIsGivenUpWithoutACrash) {
    std::vector<NavMeshQueryManager::NavMeshQueryHandle> taken;
    for (int i = 0; i < 128; ++i)
        taken.push_back(NavMeshQueryManager::AddRequest(kInA, kInA2, {"Walkable"}));
    ActorHandle a = Spawn(kInA);
    a.MoveTo(kInA2);
    Frame();
    // Giving up counts as complete, so whoever waits for this move is let go after one frame.
    EXPECT_TRUE(a.IsMoveComplete());
    EXPECT_EQ(a.Position(), kInA);
    for (auto &q : taken)
        q.Release();
}

// A finished slot read through a handle that no longer owns it gives no corner: the target is given up
// instead of walking an empty path.
TEST_F(ActorMovement, ACompleteQueryWithNoCornerIsGivenUp) {
    ActorHandle a = Spawn(kInA);
    auto [index, query] = a.GetRef().AppendMoveTarget(kInA2, true);
    // Frees the slot while the actor's target still refers to it. The next request lands in the
    // same slot, which the check on the slot index makes sure of before the test goes on.
    query.Release();
    auto other = NavMeshQueryManager::AddRequest(kInA, kInA2, {"Walkable"});
    ASSERT_EQ(other.SlotIndex(), query.SlotIndex());
    h.step(3);
    // The old handle reports the state of its slot, so it reads Complete although the finished
    // request is another one.
    ASSERT_EQ(query.Status(), NavQuerySystem::JobSlotStatus::Complete);
    actors.Update(0, 0.1f, 0.1f);
    EXPECT_TRUE(a.IsMoveComplete());
    EXPECT_EQ(a.Position(), kInA);
    other.Release();
}

TEST_F(ActorMovement, AnEmptyGivenPathStopsTheMoveWithAWarning) {
    ActorHandle a = Spawn(glm::vec3(0));
    a.PathMove({glm::vec3(0), glm::vec3(0, 0, 10)});
    // Comes while the first path is still set, so it has to drop that path: the Update of a full
    // second below must not move the actor.
    a.PathMove({});
    EXPECT_EQ(a.GetActorNavState(), ActorNavState::None);
    EXPECT_EQ(a.GetRef()._animGroup, "Idle");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "path is empty"));
    actors.Update(0, 1, 1);
    EXPECT_EQ(a.Position(), glm::vec3(0));
}

} // namespace
} // namespace actortest
