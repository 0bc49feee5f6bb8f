/*
 * Drives the components that show and hide level art by switching child objects on and off. A test
 * builds a small object tree in the engine world, adds the component to its holder, fills in the
 * references, calls an update and reads the children's active flags or the captured log. Where a
 * component takes its settings on waking, the holder stays inactive until they are set. The door
 * tests add an actor manager and move actors about, and the last test runs an hourly schedule
 * through its alarm.
 */
#include "tests/game/sim/PresentationFixture.h"

#include "game/actor/engine/ActorManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/sim/SimArtControls.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace AppLogic;

namespace {

class LevelArtControls : public PresentationTest {
protected:
    engine::GameObject *Obj(const std::string &name, engine::GameObject *parent = nullptr) {
        return engine::world().createObject(name, parent ? &parent->transform() : nullptr);
    }
    // Builds one child object per level and registers it with the control in the same order, so
    // arts[i] is the look of levels[i]. The caller's vector holds plain pointers; the objects
    // belong to the world.
    ArtControlUpgradable *Levels(std::vector<int> levels, std::vector<engine::GameObject *> &arts) {
        auto *holder = Obj("Art");
        auto *control = holder->addComponent<ArtControlUpgradable>();
        for (int level : levels) {
            arts.push_back(Obj("Lv" + std::to_string(level), holder));
            control->UpgradableItemLevelArts.push_back({level, engine::Ref<engine::GameObject>(arts.back())});
        }
        return control;
    }
    // Reads each object's own flag in the order of arts, so a whole state compares as one list.
    static std::vector<bool> Shown(const std::vector<engine::GameObject *> &arts) {
        std::vector<bool> out;
        for (auto *a : arts) out.push_back(a->activeSelf());
        return out;
    }
};

TEST_F(LevelArtControls, TheHighestLevelAtMostTheTargetShows) {
    std::vector<engine::GameObject *> arts;
    ArtControlUpgradable *art = Levels({1, 3, 5}, arts);
    // Of 1, 3 and 5 the highest entry not above 4 is 3, at index 1. The next entry above the
    // target, 5, is where the look changes again.
    art->UpdateArt(4, false, 1);
    EXPECT_EQ(Shown(arts), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(art->CurrentHighLightArtShowed, arts[1]);
    EXPECT_EQ(art->NextChangeLevel, 5);
    // The same shown level again changes nothing, even after the art was switched by hand.
    arts[0]->setActive(true);
    // Targets 3 and 4 both resolve to the level 3 entry, so the update ends before it touches a
    // flag and arts[0] keeps its manual state.
    art->UpdateArt(3, false, 1);
    EXPECT_EQ(Shown(arts), (std::vector<bool>{true, true, false}));
    // Force-disabled: nothing shows.
    art->UpdateArt(5, true, 1);
    EXPECT_EQ(Shown(arts), (std::vector<bool>{false, false, false}));
    // With nothing shown there is no current entry, which the index reports as -1. The dropdown is
    // unaffected: it pairs a label, "level 3" in Chinese, with the level number for each entry.
    EXPECT_EQ(art->CurrentRealIndex(), -1);
    EXPECT_EQ(art->CurrentLevelDropdown()[1], (std::pair<std::string, int>{"等级3", 3}));
}

TEST_F(LevelArtControls, BelowEveryLevelTheFirstBuiltLookIsTheHighlight) {
    std::vector<engine::GameObject *> arts;
    ArtControlUpgradable *art = Levels({1, 2}, arts);
    // Target 0 lies below the lowest entry, so no look qualifies to show, yet the highlight still
    // needs an object and falls to the level 1 entry.
    art->UpdateArt(0, false, 1);
    EXPECT_EQ(Shown(arts), (std::vector<bool>{false, false}));
    EXPECT_EQ(art->CurrentHighLightArtShowed, arts[0]);
    // With a level-0 entry (the plinth) the plinth shows and the level-1 look is still the highlight.
    std::vector<engine::GameObject *> withPlinth;
    ArtControlUpgradable *zone = Levels({0, 1, 2}, withPlinth);
    // Here entry 0 does qualify and shows. The highlight passes over it to index 1, so the shown
    // object and the highlighted one differ.
    zone->UpdateArt(0, false, 1);
    EXPECT_EQ(Shown(withPlinth), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(zone->CurrentHighLightArtShowed, withPlinth[1]);
    EXPECT_EQ(zone->NextChangeLevel, 1);
}

TEST_F(LevelArtControls, BuildStateSetsFollowTheState) {
    auto *holder = Obj("State");
    auto *state = holder->addComponent<ArtControlDevZoneState>();
    // Makes a set of one new child under the holder, so entry 0 speaks for the whole set in the
    // checks.
    auto set = [&](const char *name) { return ArtSet{engine::Ref<engine::GameObject>(Obj(name, holder))}; };
    state->BeforeBuildArts = set("Before");
    state->BuiltArts = set("Built");
    state->UpgradingArts = set("Upgrading");
    state->CanUpgradeArts = set("CanUpgrade");
    // The second of the three flags lights the CanUpgrade set. It comes on beside the set of the
    // state, not instead of it.
    state->UpdateState(DevZoneState::Upgrading, false, true, false);
    EXPECT_TRUE(state->UpgradingArts[0]->activeSelf());
    EXPECT_FALSE(state->BuiltArts[0]->activeSelf());
    EXPECT_FALSE(state->BeforeBuildArts[0]->activeSelf());
    EXPECT_TRUE(state->CanUpgradeArts[0]->activeSelf());
    // Setting the property re-applies with no signs.
    state->SetCurrentState(DevZoneState::Operational);
    EXPECT_TRUE(state->BuiltArts[0]->activeSelf());
    EXPECT_FALSE(state->CanUpgradeArts[0]->activeSelf());
}

TEST_F(LevelArtControls, EachRoomStatusShowsItsOwnSetAndTheAnchorsNameTheZone) {
    auto *holder = Obj("Tenant");
    auto *tenant = holder->addComponent<ArtControlDevZoneTenantState>();
    for (int i = 0; i < ArtControlDevZoneTenantState::kStatusCount; ++i)
        tenant->ArtsOf(i)->push_back(engine::Ref<engine::GameObject>(Obj("Set" + std::to_string(i), holder)));
    tenant->TutorialBoundsGarbage = engine::Ref<engine::GameObject>(Obj("Bag", holder));
    for (int status = 0; status < ArtControlDevZoneTenantState::kStatusCount; ++status) {
        SCOPED_TRACE(status);
        // The status number doubles as the index for ArtsOf, so the status values have to run from
        // 0 without gaps. Each pass must also hide the set shown by the pass before.
        tenant->UpdateState(static_cast<DevZoneRoomStatus>(status), -1);
        for (int i = 0; i < ArtControlDevZoneTenantState::kStatusCount; ++i)
            EXPECT_EQ((*tenant->ArtsOf(i))[0]->activeSelf(), i == status) << i;
    }
    EXPECT_TRUE(presentation.calls.empty()); // id -1 registers no anchor
    // The zone id is appended to the anchor name, 12 giving TutorialBoundsGarbage12, which keeps
    // the anchors of different zones apart. Comparing the whole list also proves that one call was
    // made.
    tenant->UpdateState(DevZoneRoomStatus::Garbage, 12);
    EXPECT_EQ(presentation.calls, std::vector<std::string>{"anchor TutorialBoundsGarbage12 on Bag"});

    auto *bags = holder->addComponent<ArtControlDevZoneGarbageState>();
    // The order of this array has to follow the values of ArtGarbageType, as the loop below
    // matches index against value.
    ArtSet *sets[] = {&bags->NoGarbage, &bags->GarbageGeneration, &bags->GarbageStinking, &bags->GarbageCleaning};
    for (ArtSet *s : sets) s->push_back(engine::Ref<engine::GameObject>(Obj("Bag", holder)));
    // Runs one value past the four sets: type 4 matches no index, so all four must be hidden.
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        bags->UpdateState(static_cast<ArtGarbageType>(type));
        for (int i = 0; i < 4; ++i) EXPECT_EQ((*sets[i])[0]->activeSelf(), i == type);
    }
}

TEST_F(LevelArtControls, TheMaintainHintPlaysOnTheTwoMaintainStatuses) {
    auto *holder = Obj("Tenant");
    auto *tenant = holder->addComponent<ArtControlDevZoneTenantState>();
    auto *power = Obj("Power", holder)->addComponent<Nerith::Framework::SimpleAnimation>();
    auto *garbage = Obj("Garbage", holder)->addComponent<Nerith::Framework::SimpleAnimation>();
    tenant->_animPowerMaintain = engine::Ref<Nerith::Framework::SimpleAnimation>(power);
    tenant->_animGarbageMaintain = engine::Ref<Nerith::Framework::SimpleAnimation>(garbage);
    // Capturing starts after the setup, so the count covers the three updates alone.
    engine::LogCapture log;
    tenant->UpdateState(DevZoneRoomStatus::PowerOutageMaintain, -1);
    tenant->UpdateState(DevZoneRoomStatus::GarbageCleaning, -1);
    tenant->UpdateState(DevZoneRoomStatus::Garbage, -1);
    // Neither player has the clip: each of the two asks logs that it is missing, the third asks nothing.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

TEST_F(LevelArtControls, OnlyTopLevelParticlesPlay) {
    auto *holder = Obj("Particles");
    auto *top = Obj("Top", holder);
    auto *topSystem = top->addComponent<engine::ParticleSystem>();
    Obj("Child", top)->addComponent<engine::ParticleSystem>();
    auto *other = Obj("Other", holder);
    // Switched off to show two things: collecting still finds a system on an inactive object, and
    // Play turns that object on.
    other->setActive(false);
    other->addComponent<engine::ParticleSystem>();
    auto *control = holder->addComponent<ArtControlUpgradeParticle>();
    control->CollectParticles();
    // Three systems exist, but Child hangs below Top, which already has one, so the list holds Top
    // and Other.
    ASSERT_EQ(control->_particleList.size(), 2u);
    EXPECT_EQ(control->_particleList[0], topSystem);
    control->Play();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(topSystem->isPlaying());
}

TEST_F(LevelArtControls, WeatherWithoutLoopStopsOnTheThirdChild) {
    auto *holder = Obj("Weather");
    // Inactive while the children and settings are put in place, so the component wakes with all
    // of them present.
    holder->setActive(false);
    std::vector<engine::GameObject *> kids;
    for (const char *n : {"Sun", "Cloud", "Rain"}) kids.push_back(Obj(n, holder));
    auto *weather = holder->addComponent<ArtControlWeather>();
    weather->loop = false;
    weather->carouselInterval = 0.01f; // below the floor of 0.1 s
    holder->setActive(true);
    h.step(1);
    EXPECT_EQ(Shown(kids), (std::vector<bool>{true, false, false}));
    // 0.15 s is enough for one change at the 0.1 s floor and too short for two. At the raw 0.01 s
    // the carousel would already have run to its end.
    h.stepFor(0.15);
    EXPECT_EQ(weather->currentIndex, 1);
    // One second is far more than the remaining change needs. Without looping it stays on Rain and
    // stops playing instead of going back to Sun.
    h.stepFor(1.0);
    EXPECT_FALSE(weather->isPlaying);
    EXPECT_EQ(Shown(kids), (std::vector<bool>{false, false, true}));
    weather->SetCarouselInterval(0);
    EXPECT_FLOAT_EQ(weather->carouselInterval, 0.1f);
    weather->JumpToChild(7); // out of range: ignored
    EXPECT_EQ(weather->currentIndex, 2);
}

TEST_F(LevelArtControls, SurroundingBuildingsIgnoreUnmappedZonesAndLogEmptyArt) {
    auto *holder = Obj("外围建筑交互");
    auto *control = holder->addComponent<SurroundBuildInteractionControl>();
    auto *building = Obj("Neighbour", holder);
    control->buildInteractionMap[6] = engine::Ref<engine::GameObject>(building);
    // A key with an empty reference is a different case from an unmapped id: 99 is passed over and
    // leaves the neighbour alone, while 7 is expected to log an error.
    control->buildInteractionMap[7] = {};
    engine::LogCapture log;
    control->UpdateBuildingState(99, false);
    EXPECT_TRUE(building->activeSelf());
    control->UpdateBuildingState(6, false);
    EXPECT_FALSE(building->activeSelf());
    control->UpdateBuildingState(7, true);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "建筑ID 7 的交互美术资产为空"));
    control->UpdateAllBuildingsState(); // no zones loaded: nothing is built
    EXPECT_FALSE(building->activeSelf());
}

// Doors open for actors standing within a range in the x-z plane.
class ArtDoors : public PresentationTest {
protected:
    ActorManager actors;
    void SetUp() override { actors.Init(); }
    ActorHandle Actor(glm::vec3 at) {
        return actors.Spawn(at, glm::quat(1, 0, 0, 0), 1, 2, "", "", 0, nullptr, nullptr);
    }
    // The door stands at x = 10 with a range of the given radius around it, so the default 1.5
    // reaches to x = 11.5. It is activated last, once type and range are set.
    ArtControlDoor *Door(ArtControlDoorOpenType type, float radius = 1.5f) {
        auto *go = engine::world().createObject("Door");
        go->setActive(false);
        go->transform().setPosition({10, 0, 0});
        auto *door = go->addComponent<ArtControlDoor>();
        door->OpenType = type;
        door->OpenRanges = {{{0, 0}, radius, {0, 0}}};
        go->setActive(true);
        return door;
    }
};

TEST_F(ArtDoors, ARelatedActorExactlyAtTheRadiusOpensAndADespawnedOneCloses) {
    ArtControlDoor *door = Door(ArtControlDoorOpenType::CheckRelated);
    // 11.5 - 10 = 1.5 is exactly the radius, which counts as inside.
    ActorHandle resident = Actor({11.5f, 5, 0}); // heights do not count
    Actor({10, 0, 0});                             // not related
    door->CheckDoor();
    EXPECT_FALSE(door->_isOpenDoor);
    door->AddRelatedActor(resident);
    door->CheckDoor();
    EXPECT_TRUE(door->_isOpenDoor);
    // At 11.6 the distance is 1.6, just outside, so the next check closes the door again.
    resident.SetPosition({11.6f, 0, 0});
    door->CheckDoor();
    EXPECT_FALSE(door->_isOpenDoor);
    resident.SetPosition({10, 0, 1});
    door->CheckDoor();
    EXPECT_TRUE(door->_isOpenDoor);
    // The handle is still in the door's list when the actor goes. The next check has to notice
    // that, drop the entry and close.
    actors.Despawn(resident);
    door->CheckDoor();
    EXPECT_FALSE(door->_isOpenDoor);
    EXPECT_TRUE(door->_relatedActors.empty());
}

TEST_F(ArtDoors, CheckAllOpensForAnyActorAndTheLeafSwings) {
    ArtControlDoor *door = Door(ArtControlDoorOpenType::CheckAll);
    ActorHandle a = Actor({0, 0, 0});
    // No call to CheckDoor here: the door does its own checking as frames run.
    h.step(1);
    EXPECT_FALSE(door->_isOpenDoor);
    // Half a unit off on both axes is a distance of about 0.71, within the 1.5.
    a.SetPosition({10.5f, 0, 0.5f});
    // Leaves time for the door to notice the actor and finish its swing to 100 degrees; the same
    // time brings it back to 0 below.
    h.stepFor(0.6);
    EXPECT_TRUE(door->_isOpenDoor);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 100, 0.5f);
    a.SetPosition({0, 0, 0});
    h.stepFor(0.6);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 0, 0.5f);
}

TEST_F(ArtDoors, AnUnknownOpenTypeLogsOnceAndStaysClosed) {
    // In place before the door is created, so an error logged on waking would be counted too.
    engine::LogCapture log;
    ArtControlDoor *door = Door(static_cast<ArtControlDoorOpenType>(7));
    Actor({10, 0, 0});
    // Three frames and one error: the message must not repeat per frame. The actor at the centre
    // would open a door of a known type.
    h.step(3);
    EXPECT_FALSE(door->_isOpenDoor);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

} // namespace

namespace {

struct CountingAction final : AppLogic::ActionBase {
    int done = 0;
    void DoAction() override { ++done; }
};

TEST_F(LevelArtControls, TheScheduleRunsTheActionOfTheHourOnItsAlarm) {
    auto *holder = engine::world().createObject("Schedule");
    holder->setActive(false);
    auto *morning = holder->addComponent<CountingAction>();
    auto *schedule = holder->addComponent<OnTimeSchedule>();
    // Both entries share one action, so a count of 1 proves that just the entry of the current
    // hour ran. At hour 15 the other one sits at (15 + 12) % 24 = 3.
    schedule->PerformanceActions = {{sim.SimTimeHour(), engine::Ref<ActionBase>(morning)},
                                    {(sim.SimTimeHour() + 12) % 24, engine::Ref<ActionBase>(morning)}};
    holder->setActive(true); // wakes: one alarm per hour
    schedule->OnAlarm();      // the alarm of the current hour
    EXPECT_EQ(morning->done, 1);
    engine::world().destroy(holder);
    // Runs one more frame with the schedule gone.
    h.step();
}

} // namespace
