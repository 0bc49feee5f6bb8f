/*
 * Checks how the actor manager stores its actors and what a handle to one is worth as time goes
 * on. A handle pairs a slot index with a version: freed slots are used again, lowest first, while
 * the version rises with each spawn, so an old handle does not match the slot's next actor. Other
 * tests follow what is tied to an actor's life, such as pooled scene objects, bubble models and
 * light events, and the skeletons the manager prepares after Init. SpawnBare serves where the
 * record is enough, Spawn where the proxy and mesh matter.
 */
#include "tests/game/actor/engine/ActorFixture.h"

#include "game/messages/ActorBubbleManager.h"
#include "game/framework/events/EventBus.h"

#include <unordered_set>

namespace actortest {
namespace {

using ActorStore = ActorFixture;

TEST_F(ActorStore, SlotsAndVersionsFollowSpawnsDespawnsAndTheLevelReset) {
    struct Step {
        const char *what;
        std::function<void(std::vector<ActorHandle> &)> act;
        std::pair<int, int> last; // the handle the step's last spawn got
    };
    std::vector<ActorHandle> hs;
    const Step steps[] = {
        {"first spawns",
         [&](auto &v) {
             for (int i = 0; i < 3; ++i)
                 v.push_back(SpawnBare());
         },
         {2, 3}},
        {"respawn into the freed slot",
         [&](auto &v) {
             // Slot 1 is now the lowest free one, so the next spawn lands there. Its version is 4
             // because versions are counted over all slots, and three were given out before.
             actors.Despawn(v[1]);
             v.push_back(SpawnBare());
         },
         {1, 4}},
        {"after a level reset",
         [&](auto &v) {
             // Empties the slots, so filling starts at 0 again, while the version goes on to 5.
             // Were it to start over, the old handle (0, 1) would match the new actor.
             actors.OnLeaveLevelPre();
             v.push_back(SpawnBare());
         },
         {0, 5}},
    };
    for (const auto &s : steps) {
        s.act(hs);
        EXPECT_EQ(std::make_pair(hs.back().Index(), hs.back().Version()), s.last) << s.what;
    }
    EXPECT_EQ(hs[0], ActorHandle(0, 1));
    EXPECT_EQ(hs[1], ActorHandle(1, 2));
    EXPECT_FALSE(hs[1].IsValid()) << "the despawned (1, 2)";
    EXPECT_EQ(hs[1].Position(), glm::vec3(0));
    EXPECT_FALSE(hs[3].IsValid()) << "the level's actors are gone";
    EXPECT_EQ(actors.ActorCount(), 1);
}

TEST_F(ActorStore, TheThousandAndFirstActorDoublesTheArrayAndOldHandlesLive) {
    std::vector<ActorHandle> hs;
    for (int i = 0; i < 1000; ++i) {
        // Only the first actor gets scene objects, for the proxy check at the end; the others need
        // no more than a record.
        hs.push_back(i == 0 ? Spawn() : SpawnBare());
        hs.back().SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
    }
    // Sent walking before the array grows, so its path has to survive the growth too.
    hs[0].PathMove({{0, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(actors.Capacity(), 1000);
    // The lowest free index equals the capacity: no slot is left, and the next spawn has to
    // enlarge the array.
    EXPECT_EQ(actors.MinFreeActorIndex(), 1000);
    ActorHandle next = SpawnBare();
    EXPECT_EQ(next.Index(), 1000);
    EXPECT_EQ(actors.Capacity(), 2000);
    // Samples 0, 111 and so on up to 999, which covers both ends of the old range.
    for (int i = 0; i < 1000; i += 111)
        EXPECT_EQ(hs[static_cast<std::size_t>(i)].Position().x, static_cast<float>(i));
    // The frame pass still reaches the old actors once the arrays have moved.
    Frame();
    EXPECT_GT(hs[0].Position().z, 0);
    EXPECT_EQ(hs[0].Transform()->position(), hs[0].Position());
}

TEST_F(ActorStore, DespawningTwiceChangesNothing) {
    SpawnBare();
    // Taken from the middle: slot 1 becomes the lowest free one while slot 2 stays the highest in
    // use, so all three numbers have something to lose if a second despawn counted.
    ActorHandle b = SpawnBare();
    SpawnBare();
    actors.Despawn(b);
    const auto before = std::make_tuple(actors.ActorCount(), actors.MinFreeActorIndex(), actors.MaxValidActorIndex());
    actors.Despawn(b);
    actors.Despawn(ActorHandle());
    EXPECT_EQ(std::make_tuple(actors.ActorCount(), actors.MinFreeActorIndex(), actors.MaxValidActorIndex()), before);
}

TEST_F(ActorStore, LatestCreatedIsTheLiveActorWithTheHighestVersion) {
    // With no actor alive the answer is the default handle.
    EXPECT_EQ(actors.GetLatestCreatedActor(), ActorHandle());
    SpawnBare();
    ActorHandle b = SpawnBare();
    ActorHandle c = SpawnBare();
    // The highest version given out is now gone, so the answer has to fall back to the one before
    // it.
    actors.Despawn(c);
    EXPECT_EQ(actors.GetLatestCreatedActor(), b);
}

TEST_F(ActorStore, InvalidHandlesReadDefaultsAndOnlyGetRefThrows) {
    ActorHandle stale = SpawnBare();
    actors.Despawn(stale);
    // The two ways to be invalid: a handle that never named an actor, and one whose actor has
    // gone.
    for (ActorHandle h : {ActorHandle(), stale}) {
        EXPECT_THROW(
            {
                try {
                    h.GetRef();
                } catch (const std::logic_error &e) {
                    EXPECT_STREQ(e.what(), "ActorHandle is invalid");
                    // Thrown on after the text is checked, because the outer EXPECT_THROW has to
                    // see the exception as well.
                    throw;
                }
            },
            std::logic_error);
        // Transform throws just as GetRef does, while the reads below answer with defaults.
        EXPECT_THROW(h.Transform(), std::logic_error);
        // True, so that waiting for the move of an actor that has gone comes to an end.
        EXPECT_TRUE(h.IsMoveComplete());
        EXPECT_TRUE(h.RelatedDevZoneIdList().empty()) << "never null: an empty list";
        EXPECT_TRUE(h.RelatedFacilityIdList().empty());
        EXPECT_EQ(h.GetActorNavState(), ActorNavState::None);
        EXPECT_EQ(h.GetMoveMode(), ActorMoveMode::Walk);
        EXPECT_EQ(h.Rotation(), glm::quat(1, 0, 0, 0));
        h.MoveTo(glm::vec3(1)); // commands do nothing
    }
}

TEST_F(ActorStore, HandlesAreKeysByIndexAndVersion) {
    std::unordered_set<ActorHandle> keys{ActorHandle(3, 7)};
    EXPECT_NE(ActorHandle(3, 7), ActorHandle(3, 8));
    // Same slot, later version: a set that holds the old handle must not find the slot's next
    // actor.
    EXPECT_EQ(keys.count(ActorHandle(3, 8)), 0u);
    EXPECT_EQ(keys.count(ActorHandle(3, 7)), 1u);
}

TEST_F(ActorStore, AnAddressWithoutATemplateIsLoggedOnceAndTheActorLives) {
    auto a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, "NoSuchProxy", "NoSuchMesh", 0, nullptr, nullptr);
    // The same two addresses again, so that a second failure has the chance to log a second line.
    auto b = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, "NoSuchProxy", "NoSuchMesh", 0, nullptr, nullptr);
    EXPECT_TRUE(a.IsValid() && b.IsValid());
    EXPECT_EQ(a.Transform(), nullptr);
    auto errors = h.log().texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string &t) { return t.find("NoSuchProxy") != std::string::npos; }),
              1);
    EXPECT_TRUE(Logged("NoSuchMesh"));
    a.PathMove({glm::vec3(0), glm::vec3(1, 0, 0)});
    Frame(0.5f);
    EXPECT_GT(a.Position().x, 0.f) << "an actor without scene objects still walks";
}

TEST_F(ActorStore, SpawnTakesPooledObjectsAndDespawnGivesThemBack) {
    ActorHandle a = Spawn(glm::vec3(1, 0, 2));
    engine::Transform *proxy = a.Transform();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->position(), glm::vec3(1, 0, 2));
    EXPECT_NE(a.GetRef()._hot->_mesh.get(), nullptr);
    EXPECT_EQ(&a.GetRef()._hot->_mesh->transform().parent()->gameObject(), &proxy->gameObject());
    actors.Despawn(a);
    // The pool switches the object off and keeps it, which is why the pointer taken before the
    // despawn can still be read here and compared below.
    EXPECT_FALSE(proxy->gameObject().activeSelf()) << "parked in its pool";
    ActorHandle b = Spawn();
    EXPECT_EQ(b.Transform(), proxy) << "the parked proxy is handed out again";
}

// The skeletons of every mesh row and every passer mesh prepare on later frames; a skeleton that cannot be
// prepared fails, named, and the wait still ends.
TEST_F(ActorStore, WaitingForTheSkeletonsEndsWhenEachCompletedOrFailed) {
    ActorManager other;
    engine::GameObject *passer = Template("PasserMesh");
    AddSkin(passer, "Skeleton_Empty", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // A texel format no writer knows: its texture-write jobs fail on the workers.
    skeletons.back()->AnimTextureAccuracy_ = static_cast<Nerith::Engine::FastSkin::AnimTextureAccuracy>(7);
    // Every address under Actors/ gets the same template, so the mesh rows come down to a single
    // skeleton; other addresses find nothing.
    other.SetTemplateLookup([this](const std::string &a) -> const engine::Object * {
        return a.rfind("Actors/", 0) == 0 ? templates[kMesh] : nullptr;
    });
    other.SetPasserMeshTemplates([passer] { return std::vector<const engine::Object *>{passer}; });
    other.Init();
    EXPECT_FALSE(other.AsyncInitAssetDone());
    bool ended = false;
    // The coroutine reaches its captures through this lambda object and has no copy of them, so
    // the lambda is kept as a named local for as long as the routine runs.
    auto wait = [&]() -> engine::Routine {
        co_await other.WaitAsyncInitAsset();
        ended = true;
    };
    auto r = engine::routines::start(wait());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(h.stepUntil([&] { return ended; }, 10));
    EXPECT_TRUE(other.AsyncInitAssetDone());
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Skeleton_Empty"));
    EXPECT_FALSE(h.log().contains(engine::LogLevel::Error, "Skeleton_Test")) << "every mesh row shares one skeleton";
    // Points the static instance back at the fixture's manager, since the local one is gone when
    // the test returns.
    ActorManager::Instance = &actors;
}

TEST_F(ActorStore, SwitchingTheLightTellsTheRoomOnlyForATenantWithARoom) {
    std::vector<std::pair<ActorHandle, bool>> seen;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<ActorLightOffEvent>(
        [&](const ActorLightOffEvent &e) { seen.emplace_back(e.Actor, e.IsLightOff); });
    ActorHandle a = SpawnBare();
    a.SetIsLightOff(true);
    EXPECT_TRUE(a.IsLightOff());
    EXPECT_TRUE(seen.empty()) << "no room to tell";
    a.SetTenantRoom(reinterpret_cast<DevZoneModel *>(&seen)); // only passed on, never read
    // The light has been off since before the room was set, so this call changes nothing and sends
    // nothing; the next one is the single change.
    a.SetIsLightOff(true);
    a.SetIsLightOff(false);
    EXPECT_EQ(seen, (std::vector<std::pair<ActorHandle, bool>>{{a, false}})) << "a change only";
}

} // namespace
} // namespace actortest

namespace actortest {
namespace {

// Answers whether an actor is alive from the handle itself, so the bubble manager needs no other
// part of the game here.
class HandleNeighbours final : public ActorBubbleNeighbours {
public:
    bool IsValid(ActorHandle h) const override { return h.IsValid(); }
};

TEST_F(ActorStore, EachActorHasABubbleModelWhileItLives) {
    HandleNeighbours neighbours;
    ActorBubbleManager bubbles;
    bubbles.SetNeighbours(&neighbours);
    actors.SetBubbles(&bubbles);
    ActorHandle a = SpawnBare();
    ActorHandle b = SpawnBare();
    EXPECT_NE(bubbles.ModelOf(a), nullptr);
    actors.Despawn(a);
    EXPECT_EQ(bubbles.ModelOf(a), nullptr);
    actors.OnLeaveLevelPre();
    EXPECT_EQ(bubbles.ModelOf(b), nullptr) << "the level's actors take their models with them";
    // The bubble manager is a local and is destroyed before the fixture's actors are, so the link
    // is cut while both still exist.
    actors.SetBubbles(nullptr);
}

} // namespace
} // namespace actortest
