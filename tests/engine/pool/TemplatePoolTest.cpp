/*
 * Drives a template pool inside a live world, from prewarmed copies through spawn, despawn and
 * respawn. The fixture builds an inactive prefab, a displaced parent and a pool that prewarms two
 * copies when its holder is activated. The tests then follow counts, parents, active flags and
 * enable callbacks, so their expected totals rest on that prewarm.
 */
#include "engine/pool/TemplatePool.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Marker : Behaviour {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

struct PoolFixture : ::testing::Test {
    Harness h;
    GameObject* prefab = nullptr;
    TemplatePool* pool = nullptr;
    GameObject* layer = nullptr;

    PoolFixture() {
        auto& registry = data::TypeRegistry::instance();
        scene::registerTypes(registry);
        pool::registerTypes(registry);
        registry.add<Marker>("PoolTestMarker");
        auto& w = world();
        prefab = w.createObject("Marker");
        prefab->addComponent<Marker>();
        prefab->transform().setLocalPosition({1, 2, 3});
        prefab->setActive(false);
        layer = w.createObject("Layer");
        // The offset makes the kept pose visible: a copy under this parent must still read (1, 2,
        // 3) locally, whereas keeping its world position would give x = 1 - 100 = -99.
        layer->transform().setLocalPosition({100, 0, 0});
        auto* holder = w.createObject("Pool");
        holder->setActive(false);   // fields first, then awake
        pool = holder->addComponent<TemplatePool>();
        pool->prefab = prefab;
        pool->prewarm = 2;
        holder->setActive(true);
    }
};
} // namespace

TEST_F(PoolFixture, SpawnReusesParkedCopiesUnderTheParentKeepingTheirLocalPose) {
    EXPECT_EQ(pool->countAll(), 2);
    EXPECT_EQ(pool->countInactive(), 2);
    GameObject* a = pool->spawn(&layer->transform());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), &layer->transform());
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->name, "Marker");
    EXPECT_EQ(pool->countInactive(), 1);

    pool->spawn(&layer->transform());
    GameObject* c = pool->spawn(&layer->transform());   // the pool runs dry and makes another
    EXPECT_EQ(pool->countAll(), 3);

    pool->despawn(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->spawn(&layer->transform()), c);
    // One enable for each of the two spawns of this copy; being made and being parked add none.
    EXPECT_EQ(c->getComponent<Marker>()->enables, 2);
}

TEST_F(PoolFixture, DespawningTwiceOrAStrangerIsALoggedNoOp) {
    GameObject* a = pool->spawn(&layer->transform());
    pool->despawn(a);
    pool->despawn(a);
    pool->despawn(layer);
    EXPECT_EQ(h.log().count(LogLevel::Warning), 2);
    // Both prewarmed copies are parked after the first despawn. Parking one of them twice, or
    // taking in the layer, would give 3.
    EXPECT_EQ(pool->countInactive(), 2);
    EXPECT_TRUE(layer->activeSelf());
}
