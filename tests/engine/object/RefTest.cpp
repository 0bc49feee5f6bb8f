#include "engine/object/Object.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Thing : Object {};
struct Other : Object {};
} // namespace

TEST(Ref, ReadsDeadOnceTheObjectIsGone) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> r(thing.get());
    Ref<Object> base = r;
    EXPECT_EQ(r.get(), thing.get());
    EXPECT_TRUE(base);
    EXPECT_FALSE(base.as<Other>());
    EXPECT_NE(thing->instanceId(), Other().instanceId());
    thing.reset();
    EXPECT_FALSE(r);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(r.assigned());
}
