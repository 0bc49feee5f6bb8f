/*
 * Follows two templates through the shared set of pools. A take finds or makes the pool for its
 * template and hands out a copy, and giveBack needs only the object to return it to the pool it
 * came from. Its result tells a pooled object from one that no pool made.
 */
#include "engine/pool/TemplatePool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(TemplatePools, OnePoolPerTemplateHandsOutUnderAParentAtAPoseAndParksWhatComesBack) {
    Harness h;
    GameObject* a = world().createObject("A");
    GameObject* b = world().createObject("B");
    a->setActive(false);
    b->setActive(false);
    GameObject* parent = world().createObject("Parent");
    auto& pools = templatePools();
    GameObject* first = pools.take(*a, &parent->transform(), vec3(1, 2, 3), quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_EQ(first->transform().localPosition(), vec3(1, 2, 3));
    pools.take(*b, nullptr);
    EXPECT_EQ(pools.poolCount(), 2);
    EXPECT_EQ(pools.poolFor(*a), pools.poolFor(*a));

    EXPECT_TRUE(pools.giveBack(first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pools.poolFor(*a)->countInactive(), 1);
    EXPECT_EQ(pools.take(*a, nullptr), first) << "the parked copy comes out again";
    pools.giveBack(first);
    pools.giveBack(first);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "already back in the pool"));
    EXPECT_FALSE(pools.giveBack(parent)) << "an object no pool made";
    // The same copy served both takes of this template, so the total stays 1; the repeated return
    // neither adds a copy nor parks it twice.
    EXPECT_EQ(pools.poolFor(*a)->countAll(), 1);
}

} // namespace
