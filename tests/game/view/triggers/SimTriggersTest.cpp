/*
 * Tests trigger boxes and the targets that move through them, on a level whose SimColliderManager
 * is ticked by hand. Boxes register when their object is activated, targets by an explicit call.
 * Each tick raises enter, stay or exit for pairs whose tags match, and Level records these as
 * text. The tests go from the coarse grid lookup and the exact bounds check to boxes and targets
 * that move, vanish or come back, and end with a sound that hangs on a box's events.
 */
#include "game/view/triggers/ColliderComponents.h"
#include "game/view/triggers/SimColliderManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace AppLogic;
using engine::vec3;

namespace {

// An app data folder with just the settings the sound service reads.
std::filesystem::path soundData() {
    static int n = 0;
    // Process id and counter keep the folders apart, both between test processes running at once
    // and between Levels in one process.
    auto dir = std::filesystem::temp_directory_path() /
               ("hh-triggers-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir / "Resources" / "GameConfigs");
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the harness gets the folder.
    std::ofstream(dir / "Resources" / "BuildRuntimeConfig.json")
        << R"({"format": "engine.settings/1", "type": "BuildRuntimeConfig", "fields": {}})";
    std::ofstream(dir / "Resources" / "GameConfigs" / "AudioConfig.json")
        << R"({"format": "engine.settings/1", "type": "AudioConfig", "fields": {}})";
    return dir;
}

// A level with the trigger manager: boxes that write what they hear, and cars.
struct Level {
    // Declared before h, which is built from this path.
    std::filesystem::path data = soundData();
    engine::Harness h{engine::HarnessConfig{data}};
    ~Level() { std::filesystem::remove_all(data); }
    SimColliderManager manager;
    std::vector<std::string> heard;

    // The object is inactive during setup because activation registers the box, which should
    // happen with its size, tags and listeners in place. The listeners copy name, since the
    // reference may not outlive this call, and keep a pointer to the Level, which therefore must
    // not move.
    SimBoxCollier *Box(const std::string &name, vec3 at, vec3 size, std::vector<ColliderTag> tags = {ColliderTag::Car}) {
        auto *go = engine::world().createObject(name);
        go->setActive(false);
        go->transform().setPosition(at);
        auto *box = go->addComponent<SimBoxCollier>();
        box->size = size;
        box->ColliderTags = std::move(tags);
        box->ObjEnter.add([this, name] { heard.push_back("enter " + name); });
        box->ObjStay.add([this, name] { heard.push_back("stay " + name); });
        box->ObjExit.add([this, name] { heard.push_back("exit " + name); });
        go->setActive(true);
        return box;
    }
    // Tag is set before RegisterTarget, so the target is registered with its final tag; the tag
    // decides which boxes notice it.
    ColliderTarget *Car(vec3 at, ColliderTag tag = ColliderTag::Car) {
        auto *go = engine::world().createObject("Car");
        go->transform().setPosition(at);
        auto *target = go->addComponent<ColliderTarget>();
        target->Tag = tag;
        target->RegisterTarget();
        return target;
    }
    // Clearing first means that the result holds the events of this one tick.
    std::vector<std::string> Tick() {
        heard.clear();
        manager.Tick();
        return heard;
    }
};

using Heard = std::vector<std::string>;

// The expected reach fits cells 5 units wide: x = 9.9 lies in cell 1, next to the box's cell 0,
// while 10.1 lies in cell 2, beyond a radius of 1. The lookup is coarse: (4.9, 4.9, -4.9) is found
// although it is far outside a box of size 1.
TEST(SimTriggers, TheGridReachesOneCellAroundASmallBox) {
    SpatialGrid grid(SimColliderManager::kCellSize);
    ColliderDataBox box(0, {ColliderTag::Car}, nullptr, vec3(1));
    grid.AddCollider(&box); // centred at the origin: cell (0, 0, 0)
    struct Case {
        vec3 at;
        bool found;
    };
    const Case cases[] = {{{4.9f, 4.9f, -4.9f}, true}, {{9.9f, 0, 0}, true}, {{10.1f, 0, 0}, false},
                          {{0, -10.1f, 0}, false}, {{0, 0, 12}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y << " " << c.at.z);
        EXPECT_EQ(grid.GetNearbyColliders(c.at, 1).count(&box), c.found ? 1u : 0u);
    }
}

TEST(SimTriggers, ABoxSeesACarAnywhereInsideItEvenFarFromItsCentre) {
    Level level;
    // The box spans -15 to 15 on x, so a car at 14.5 is inside it yet beyond the reach seen in the
    // grid test. Filing the box under its centre cell alone and searching one cell around would
    // miss the car.
    level.Box("Long", vec3(0), vec3(30, 2, 2));
    level.Car(vec3(14.5f, 0, 0));
    EXPECT_EQ(level.Tick(), (Heard{"enter Long"}));
}

TEST(SimTriggers, TheTestIsTheWorldAlignedBoxWithItsFacesInside) {
    Level level;
    SimBoxCollier *box = level.Box("Box", vec3(0), vec3(2, 2, 4));
    // If the turn counted, the box would reach 2 on x and 1 on z, and (1.01, 0, 0) would be
    // inside. Points exactly on a face, such as x = 1, count as inside.
    box->transform().setRotation(glm::angleAxis(glm::radians(90.f), vec3(0, 1, 0)));
    struct Case {
        vec3 at;
        bool inside;
    };
    // Rotated a quarter turn, the box still spans 2 on x and 4 on z.
    const Case cases[] = {{{1, 0, 0}, true}, {{0, 0, 2}, true}, {{1.01f, 0, 0}, false}, {{0, 0, 2.01f}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.z);
        // Built by hand and passed straight to the bounds check, so neither the grid nor a tick
        // plays a part.
        ColliderTargetData target{ColliderTag::Car, nullptr};
        auto *go = engine::world().createObject("Point");
        go->transform().setPosition(c.at);
        target.Transform = &go->transform();
        EXPECT_EQ(SimColliderManager::CheckColliderArea(target, *box->Data()), c.inside);
    }
}

TEST(SimTriggers, EachCarAndBoxPairHearsItsOwnEnterStayAndExit) {
    Level level;
    // A covers x from -2 to 2 and B from -1 to 3, so two cars near 0.5 make four pairs. The People
    // box covers them too but lists another tag and stays silent.
    level.Box("A", vec3(0), vec3(4, 2, 4));
    level.Box("B", vec3(1, 0, 0), vec3(4, 2, 4));
    level.Box("People", vec3(0), vec3(4, 2, 4), {ColliderTag::People});
    ColliderTarget *first = level.Car(vec3(0.5f, 0, 0));
    level.Car(vec3(0.6f, 0, 0));
    Heard enter = level.Tick();
    // Sorted, because the order of events within one tick is not part of what is tested.
    std::sort(enter.begin(), enter.end());
    EXPECT_EQ(enter, (Heard{"enter A", "enter A", "enter B", "enter B"}));
    Heard stay = level.Tick();
    std::sort(stay.begin(), stay.end());
    EXPECT_EQ(stay, (Heard{"stay A", "stay A", "stay B", "stay B"}));
    // Past A's face at 2, but short of B's at 3.
    first->transform().setPosition(vec3(2.5f, 0, 0)); // still in B only
    Heard moved = level.Tick();
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (Heard{"exit A", "stay A", "stay B", "stay B"}));
    // Three pairs are left, yet the result is 2, so this is not a count of pairs.
    EXPECT_EQ(level.manager.InsideCount(), 2);
    // A despawned car leaves without an exit.
    first->UnregisterTarget();
    moved = level.Tick();
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (Heard{"stay A", "stay B"}));
}

// Frames with boxes but no car of their tag file nothing; a box moved meanwhile is found where it is now.
TEST(SimTriggers, ACarArrivingAfterFramesWithoutOneFindsTheBoxWhereItIsNow) {
    Level level;
    SimBoxCollier *box = level.Box("Box", vec3(0), vec3(4, 2, 4));
    // A target with another tag: the level is not empty, but the box has nobody to look for.
    level.Car(vec3(30, 0, 0), ColliderTag::People);
    EXPECT_EQ(level.Tick(), Heard{});
    box->transform().setPosition(vec3(20, 0, 0));
    EXPECT_EQ(level.Tick(), Heard{});
    // The old place, -2 to 2, must be empty now. A box still filed there from an earlier tick
    // would be heard here.
    level.Car(vec3(0));
    EXPECT_EQ(level.Tick(), Heard{});
    // The box now covers 18 to 22 on x.
    level.Car(vec3(20.5f, 0, 0));
    EXPECT_EQ(level.Tick(), (Heard{"enter Box"}));
}

TEST(SimTriggers, ABoxReEnabledGetsANewIdAndAFreshEnter) {
    Level level;
    SimBoxCollier *box = level.Box("Box", vec3(0), vec3(4, 2, 4));
    const int firstId = box->Data()->Id;
    level.Car(vec3(0));
    EXPECT_EQ(level.Tick(), (Heard{"enter Box"}));
    box->gameObject().setActive(false);
    EXPECT_EQ(level.Tick(), Heard{}); // unregistered while the car is inside: no exit, nothing fails
    EXPECT_EQ(level.Tick(), Heard{});
    box->gameObject().setActive(true);
    // Data() is asked for again, as enabling the box registers it anew. The car has not moved, but
    // its old pair is gone, so the next tick reports an enter and not a stay.
    EXPECT_GT(box->Data()->Id, firstId);
    EXPECT_EQ(level.Tick(), (Heard{"enter Box"}));
    // Disabling removed the old entry, so the box is not listed twice.
    EXPECT_EQ(level.manager.ColliderCount(), 1);
}

TEST(SimTriggers, TheParkingBoxPlaysTheArrivalSoundOncePerEnter) {
    Level level;
    SimBoxCollier *box = level.Box("Parking", vec3(0), vec3(3, 2, 5));
    auto *player = box->gameObject().addComponent<VehicleArriveSoundPlayer>();
    player->ColliderBase = engine::Ref<ColliderBase>(box);
    // Called by hand because the object was already active when the component was added, before
    // ColliderBase was set.
    player->onEnable();
    ColliderTarget *car = level.Car(vec3(0, 0, 1));
    // The first tick is an enter, the second a stay, which adds no sound.
    level.Tick();
    level.Tick();
    EXPECT_EQ(player->PlayedCount, 1);
    // The box reaches 2.5 either way on z, so 9 gives an exit and -2 below a second enter.
    car->transform().setPosition(vec3(0, 0, 9));
    level.Tick();
    car->transform().setPosition(vec3(0, 0, -2));
    level.Tick();
    EXPECT_EQ(player->PlayedCount, 2);
}

} // namespace
