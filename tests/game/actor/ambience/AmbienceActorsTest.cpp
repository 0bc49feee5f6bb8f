// The path-driven walker: segments and actions in order, a zero-length animation, a delayed toggle of a
// control item, the daily spawn time and its reset at midnight.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/DailyShowActor.h"
#include "game/actor/ambience/PathDrivenActor.h"
#include "game/actor/ambience/SkinnedFigures.h"

#include "tests/game/actor/engine/ActorFixture.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"
#include "engine/render/MeshRenderer.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <new>

namespace ambiencetest {
namespace {

using namespace AppLogic;

// Takes the game's place for the actors: tests set the clock by hand, spawning goes through the
// fixture, and alarms, integer draws and removals are recorded for the checks.
struct ScriptHost final : AmbienceHost {
    actortest::ActorFixture *fixture = nullptr;
    std::function<ActorHandle(glm::vec3)> spawn;
    ActorManager *actors = nullptr;
    int hour = 9, minute = 0;
    std::vector<std::function<void()>> midnight;
    int despawned = 0;
    ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &) override { return {}; }
    ActorHandle SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &, glm::vec3 at, float) override {
        return spawn(at);
    }
    void Despawn(ActorHandle a) override {
        ++despawned;
        actors->Despawn(a);
    }
    bool IsCoreGameplayGuideCompleted() const override { return true; }
    int SimHour() const override { return hour; }
    int SimMinute() const override { return minute; }
    // Only an alarm for midnight is expected. The callback is kept and not run by the clock, so a
    // test starts a new day by calling it. The id is the list's size after the push, so the first
    // one is 1.
    int AddSimTimeAlarm(int h, int m, std::function<void()> f) override {
        EXPECT_EQ(h * 60 + m, 0);
        midnight.push_back(std::move(f));
        return static_cast<int>(midnight.size());
    }
    float Range(float min, float) override { return min; }
    // Integer draws: the bounds asked for are kept; the answer is `draw` clamped into them.
    int draw = 0;
    std::vector<std::pair<int, int>> intRanges;
    // The upper bound is exclusive: for (-60, 60) a draw of 1000 becomes 59. With an empty range
    // the inner max keeps the high bound from falling below the low one, which std::clamp does not
    // allow.
    int Range(int min, int maxExclusive) override {
        intRanges.emplace_back(min, maxExclusive);
        return std::clamp(draw, min, std::max(min, maxExclusive - 1));
    }
};

class AmbienceActors : public actortest::ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The host has to be installed before the walker is added, because the walker registers
        // its midnight alarm with it on being enabled.
        host.actors = &actors;
        host.spawn = [this](glm::vec3 at) { return Spawn(at); };
        AmbienceHost::Installed = &host;
        auto *object = engine::world().createObject("Walker");
        walker = object->addComponent<PathDrivenActor>();
        walker->Prefab = {Nerith::Framework::AssetPathRef(1, 1, 1, 1, 0)};
        walker->SpawnTime = {8, 30};
        walker->CommonWalk = "walk";
        walker->_prePath = {{{-1.5f, 0, -1.5f}, {-0.5f, 0, -1.5f}},
                            {{-0.5f, 0, -1.5f}, {0.5f, 0, -1.5f}},
                            {{0.5f, 0, -1.5f}, {1.5f, 0, -1.5f}},
                            {{1.5f, 0, -1.5f}, {1.5f, 0, 0}}};
        PasserAction one;
        // The animation lasts 3 s and the umbrella flips back after 2, so the flip falls inside
        // the action and the test can see both states.
        one.AnimList = {{"cheer", 3.0f, {{"Umbrella", true, true, 2.0f}}}};
        one.MoveSpeed = 2;
        PasserAction three;
        three.AnimList = {{"cheer", 0.0f, {}}};
        // Segments count from 0, and the key of an action is the number of segments walked before
        // it: action 1 plays after segment 0, action 3 after segment 2.
        walker->Actions.entries = {{1, one}, {3, three}};
    }
    void TearDown() override {
        AmbienceHost::Installed = nullptr;
        ActorFixture::TearDown();
    }
    // One frame of the actors and the walker.
    void Step(float dt = 1.0f / 30) {
        Frame(dt);
        walker->Step(host, dt);
    }
    ScriptHost host;
    PathDrivenActor *walker = nullptr;
};

TEST_F(AmbienceActors, AWalkerWalksItsSegmentsPlaysItsActionsAndIsRemoved) {
    walker->setEnabled(false); // stepped by hand
    std::vector<std::string> seen;
    int framesOfThree = 0;
    engine::GameObject *umbrella = nullptr;
    std::vector<bool> umbrellaStates;
    // The count stops a walker that does not finish: 3,000 steps of 1/30 s are 100 s.
    for (int i = 0; i < 3000 && host.despawned == 0; ++i) {
        Step();
        if (!walker->Actor().IsValid())
            continue;
        // Names the state w or a with a number. While an action plays, CurrentSegment is still the
        // segment just walked, so one is added to get the action's key: an action at segment 0
        // reads a1.
        const std::string now = (walker->PlayingAction() ? "a" : "w") +
                                std::to_string(walker->CurrentSegment() + (walker->PlayingAction() ? 1 : 0));
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
        if (now == "a3")
            ++framesOfThree;
        // The item can be hung on the actor only once it has spawned. That happens during w0,
        // ahead of the action that switches it, and it starts off so that switching it on is
        // visible.
        if (!umbrella) {
            umbrella = engine::world().createObject("Umbrella", walker->Actor().Transform());
            umbrella->setActive(false);
        }
        if (now == "a1" && (umbrellaStates.empty() || umbrellaStates.back() != umbrella->activeSelf()))
            umbrellaStates.push_back(umbrella->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"w0", "a1", "w1", "w2", "a3", "w3"}));
    EXPECT_EQ(framesOfThree, 1) << "a zero-length animation lasts one frame";
    EXPECT_EQ(host.despawned, 1);
    EXPECT_FALSE(walker->Actor().IsValid());
    EXPECT_EQ(umbrellaStates, (std::vector<bool>{true, false})) << "switched on, flipped back once after 2 s";
}

TEST_F(AmbienceActors, AWalkerComesOnceADayFromItsTime) {
    walker->setEnabled(false);
    host.hour = 8;
    host.minute = 29;
    Step();
    EXPECT_FALSE(walker->HasSpawned()) << "before 08:30";
    host.minute = 30;
    Step();
    EXPECT_TRUE(walker->HasSpawned());
    ASSERT_TRUE(FrameUntil([&] {
        walker->Step(host, 1.0f / 60);
        return host.despawned == 1;
    }, 6000));
    // The clock still stands at 08:30, when the walker may come, so only the record of today's
    // visit holds it back. The midnight callback clears that record.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(walker->Actor().IsValid()) << "once a day";
    ASSERT_EQ(host.midnight.size(), 1u) << "the midnight alarm registered when enabled";
    host.midnight.front()();
    Step();
    EXPECT_TRUE(walker->Actor().IsValid()) << "a new day: it walks again";
}

TEST_F(AmbienceActors, AShowWindowAcrossMidnightAndItsRandomEnds) {
    auto *show = engine::world().createObject("Show")->addComponent<DailyShowActor>();
    show->StartTime = {23, 30};
    show->EndTime = {0, 20};
    show->StartTimeRandomOffset = show->EndTimeRandomOffset = {0, 0};
    host.intRanges.clear();
    show->CalculateRandomTimeOffset(host);
    EXPECT_TRUE(host.intRanges.empty()) << "no offset range, no draw";
    EXPECT_EQ(show->FinalStartTime(), glm::ivec2(23, 30));
    // The start is later on the clock than the end, so a time is inside if it is past the start or
    // not past the end. The end minute itself still counts: 00:20 is in, 00:30 is out.
    struct Case {
        int hour, minute;
        bool inside;
    } cases[] = {{23, 45, true}, {0, 10, true}, {0, 20, true}, {0, 30, false}, {23, 29, false}, {12, 0, false}};
    for (const Case &c : cases) {
        host.hour = c.hour;
        host.minute = c.minute;
        EXPECT_EQ(show->IsCurrentTimeInFinalWindow(host), c.inside) << c.hour << ":" << c.minute;
    }
    // Late entry counts from the start through midnight: 00:10 is 40 minutes in.
    host.hour = 0;
    host.minute = 10;
    EXPECT_TRUE(show->NeedSkipEntry(host));
    host.hour = 23;
    host.minute = 35;
    EXPECT_FALSE(show->NeedSkipEntry(host));

    show->StartTimeRandomOffset = {1, 0};
    host.draw = -1000;
    show->CalculateRandomTimeOffset(host);
    // The last range is the start's, as the end's offset is still zero and draws nothing. One hour
    // of offset reaches 60 minutes either way with the top excluded, so 23:30 becomes 22:30 at -60
    // and 00:29 at +59.
    EXPECT_EQ(host.intRanges.back(), std::make_pair(-60, 60)) << "[-60, 59]";
    EXPECT_EQ(show->FinalStartTime(), glm::ivec2(22, 30));
    host.draw = 1000;
    show->CalculateRandomTimeOffset(host);
    EXPECT_EQ(show->FinalStartTime(), glm::ivec2(0, 29)) << "wraps past midnight";
}

TEST_F(AmbienceActors, ALateShowStartsAtItsPointAndAnEarlyOneWalksIn) {
    // Being 15 minutes late skips the entry and 5 minutes do not; the limit lies somewhere between
    // and is not pinned here.
    struct Case {
        int minutesLate;
        bool performsAtOnce;
    } cases[] = {{15, true}, {5, false}};
    for (const Case &c : cases) {
        auto *show = engine::world().createObject("Show")->addComponent<DailyShowActor>();
        show->setEnabled(false);
        show->Prefab = {Nerith::Framework::AssetPathRef(1, 1, 1, 1, 0)};
        show->StartTime = {9, 0};
        show->EndTime = {12, 0};
        show->StartTimeRandomOffset = show->EndTimeRandomOffset = {0, 0};
        show->_prePath = {{{-1.5f, 0, -1.5f}, {0, 0, -1.5f}}, {{0, 0, -1.5f}, {1.5f, 0, -1.5f}},
                          {{1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}}};
        show->_splineList = {{-1.5f, 0, -1.5f}, {0, 0, -1.5f}};
        PasserAction dance;
        dance.AnimList = {{"Cheer", 5.0f, {}}};
        show->PerformanceActions.entries = {{1, dance}};
        // Has to follow the times, since the final window is computed from them. With zero offsets
        // it stays 09:00 to 12:00.
        show->CalculateRandomTimeOffset(host);
        host.hour = 9;
        host.minute = c.minutesLate;
        show->Step(host, 1.0f / 30);
        ASSERT_TRUE(show->Actor().IsValid()) << c.minutesLate;
        EXPECT_EQ(show->PlayingAction(), c.performsAtOnce) << c.minutesLate;
        if (c.performsAtOnce) {
            // Compared exactly after a single step: the actor is put at the point, not walked to
            // it.
            EXPECT_EQ(show->Actor().Position(), glm::vec3(0, 0, -1.5f)) << "set down at its point";
        } else {
            ASSERT_TRUE(FrameUntil([&] {
                show->Step(host, 1.0f / 60);
                return show->PlayingAction();
            })) << "walks in, then performs";
            // Unlike the path-driven walker, the show already counts segment 1 as current while
            // action 1 plays.
            EXPECT_EQ(show->CurrentSegment(), 1);
        }
        // The window closes: it walks out and is gone.
        host.hour = 12;
        // One minute past the end, because the end minute still belongs to the window.
        host.minute = 1;
        ASSERT_TRUE(FrameUntil([&] {
            show->Step(host, 1.0f / 60);
            return !show->Actor().IsValid();
        }));
        EXPECT_FALSE(show->HasPerformed());
    }
}

TEST_F(AmbienceActors, ASequencePlaysEachEntryForItsTimeThenLoopsRestartsOrKeepsTheLast) {
    struct Case {
        bool loop, loopLast;
        // Index 3 is one past the last entry: the list is through and the last animation carries
        // on.
        int indexAfter;        // index after 2 s
        bool lastLoopingAfter; // looping the last entry after 2 s
    } cases[] = {{false, true, 3, true}, {true, false, 0, false}};
    for (const Case &c : cases) {
        auto *figure = engine::world().createObject("Figure")->addComponent<SequenceActor>();
        figure->setEnabled(false);
        figure->AnimList = {{"idle", 0.5f, {}}, {"walk", 0.5f, {}}, {"cheer", 0.5f, {}}};
        figure->Loop = c.loop;
        figure->LoopLast = c.loopLast;
        std::vector<int> indices;
        // Each entry: the frame it starts, then half a second of frames (10 of 0.05 s), the last moving on.
        for (int i = 0; i < 32; ++i) {
            // An entry takes 11 steps, so three take 33; 32 steps stop one short and show the list
            // once in order. The 8 that follow make 40 steps, or 2 s, and cross the end.
            figure->Step(0.05f);
            if (indices.empty() || indices.back() != figure->CurrentIndex())
                indices.push_back(figure->CurrentIndex());
        }
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
        for (int i = 0; i < 8; ++i)
            figure->Step(0.05f);
        EXPECT_EQ(figure->CurrentIndex(), c.indexAfter) << c.loop;
        EXPECT_EQ(figure->LastLooping(), c.lastLoopingAfter) << c.loop;
    }
}

// A figure's skeleton is prepared once a run, even when a skeleton of a later scene is made where a gone one
// lay (a figure of the second would never play).
TEST_F(AmbienceActors, AFiguresSkeletonMadeWhereAGoneOneLayIsPreparedToo) {
    namespace fs = Nerith::Engine::FastSkin;
    engine::Material srp, instanced;
    // The storage lies outside the loop, so both skeletons get the same address. A record of
    // prepared skeletons that went by address alone would skip the second.
    alignas(fs::SkeletonAsset) std::byte storage[sizeof(fs::SkeletonAsset)];
    for (int round = 0; round < 2; ++round) {
        auto *skeleton = ::new (storage) fs::SkeletonAsset();
        fastskintest::FillSkeleton(skeleton, {{"idle", 10}}, 3);
        auto mesh = fastskintest::MakeMesh(skeleton, {8}, &srp, &instanced);
        auto *object = engine::world().createObject("Figure");
        // Kept inactive, and with play on start off, so that the preparation checked below comes
        // from the Register calls.
        object->setActive(false);
        object->addComponent<engine::MeshFilter>();
        object->addComponent<engine::MeshRenderer>();
        object->addComponent<fs::FastSkinMesh>()->SetSkeletalMeshAsset(mesh.get());
        auto *figure = object->addComponent<MinorActor>();
        figure->isPlayOnStart = false;
        MinorActor::Register(*figure);
        MinorActor::Register(*figure);
        EXPECT_TRUE(skeleton->_isInit) << "round " << round;
        // Torn down from user to used: the figure, the mesh, then the skeleton the mesh was made
        // with. The skeleton was built by placement new, so its destructor has to be called by
        // hand before the storage is used again.
        engine::world().destroyImmediate(object);
        mesh.reset();
        skeleton->~SkeletonAsset();
    }
}

} // namespace
} // namespace ambiencetest
