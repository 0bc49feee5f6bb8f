/*
 * Casts rays at box colliders in a harness world and checks hit geometry, ordering, filters and
 * how soon changes take effect. Apart from the deferred destroy at the end, no frame is stepped
 * between a change and the ray that must see it.
 */
#include "engine/physics/Physics.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PhysicsTest : ::testing::Test {
    Harness h;
    // size holds full edge lengths, and yaw turns the box about y in degrees.
    BoxCollider* box(const char* name, vec3 pos, vec3 size, float yaw = 0) {
        GameObject* g = world().createObject(name);
        g->transform().setPosition(pos);
        g->transform().setLocalEulerAngles({0, yaw, 0});
        auto* c = g->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
};

TEST_F(PhysicsTest, RotatedBoxIsMissedWhereOnlyItsBoundsWouldBeHit) {
    // A long thin box turned 45°; a ray beside it, along it, crosses its bounds but not the box.
    BoxCollider* b = box("Thin", {0, 0, 0}, {4, 1, 0.2f}, 45);
    // After the 45° turn, along is the direction of the long side and across that of the 0.2 thick
    // side.
    vec3 along = glm::normalize(vec3(1, 0, -1)), across = glm::normalize(vec3(1, 0, 1));
    // Runs 0.5 from the middle line, outside the half thickness of 0.1; the second ray, at 0.05,
    // is inside it.
    Ray beside{across * 0.5f - along * 10.f, along};
    EXPECT_TRUE(b->bounds().contains(across * 0.5f));
    EXPECT_FALSE(physics::raycast(beside));
    EXPECT_TRUE(physics::raycast(Ray{across * 0.05f - along * 10.f, along}));
    auto hit = physics::raycast(Ray{{0, 0, -10}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, b);
    // The face lies 0.1 from the centre along across, and a step in z covers only 1/√2 of itself
    // that way, so the hit is at z = -0.1 * √2, about -0.141.
    EXPECT_NEAR(hit->point.z, -0.1f * std::sqrt(2.f), 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal), 1, 1e-4f);
}

TEST_F(PhysicsTest, NearestWinsAndMasksAndStateFilter) {
    // Far is created first, so creation order cannot pass for distance order.
    BoxCollider* far = box("Far", {0, 0, 10}, {1, 1, 1});
    BoxCollider* near = box("Near", {0, 0, 5}, {1, 1, 1});
    Ray r{{0, 0, 0}, {0, 0, 1}};
    auto hit = physics::raycast(r);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    // The centre at 5 less half the edge length gives 4.5.
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    std::vector<RaycastHit> all;
    physics::raycastAll(r, 100, physics::kAllLayers, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, far);

    near->gameObject().layer = 5;
    // With bit 5 cleared, the ray passes through the nearer box and hits the one behind.
    EXPECT_EQ(physics::raycast(r, 100, ~(1u << 5))->collider, far);
    EXPECT_EQ(physics::raycast(r, 100, layers::mask({"UI"}))->collider, near);
    // The limit of 4 ends short of the first face at 4.5.
    EXPECT_FALSE(physics::raycast(r, 4, physics::kAllLayers));
    // Two ways to hide a collider: disabling the component, and deactivating its object.
    near->setEnabled(false);
    far->gameObject().setActive(false);
    EXPECT_FALSE(physics::raycast(r));
}

} // namespace

namespace {
TEST_F(PhysicsTest, RaysSeeCollidersAsTheyAreEnabledDisabledAndDestroyed) {
    BoxCollider* c = box("Crate", {0, 0, 5}, {1, 1, 1});
    Ray r{{0, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(physics::raycast(r));
    c->setEnabled(false);
    EXPECT_FALSE(physics::raycast(r));
    c->setEnabled(true);
    EXPECT_TRUE(physics::raycast(r));
    c->gameObject().setActive(false);
    EXPECT_FALSE(physics::raycast(r));
    c->gameObject().setActive(true);
    EXPECT_TRUE(physics::raycast(r));
    BoxCollider* added = c->gameObject().addComponent<BoxCollider>();
    // Takes effect without a step, and c must not be used afterwards. The second collider on the
    // same object has to stay hittable.
    world().destroyImmediate(c);
    EXPECT_EQ(physics::raycast(r)->collider, added);
    // Unlike destroyImmediate, this is checked only after a frame has been stepped.
    world().destroy(&added->gameObject());
    h.step();
    EXPECT_FALSE(physics::raycast(r));
}
} // namespace
