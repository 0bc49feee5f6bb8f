/*
 * Checks the reuse contract by pointer identity: a released object must come out of the next get
 * already reset, while a get with nothing parked makes a new one. A reset hook passed to the pool
 * takes the place of the object's own reset. For lists, the end of the handle's scope does the
 * releasing.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Wait {
    float elapsed = 0;
    void reset() { elapsed = 0; }
};
} // namespace

TEST(ObjectPool, ReturnedObjectsAreResetAndReused) {
    ObjectPool<Wait> pool;
    Wait* a = pool.get();
    a->elapsed = 3;
    pool.release(a);
    Wait* b = pool.get();
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->elapsed, 0);
    Wait* c = pool.get();
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.countAll(), 2u);

    int hooked = 0;
    ObjectPool<Wait> custom([&](Wait& w) {
        ++hooked;
        w.elapsed = -1;
    });
    auto* w = custom.get();
    custom.release(w);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(custom.get()->elapsed, -1);
}

TEST(ObjectPool, SecondOrForeignReleaseIsLoggedAndIgnored) {
    LogCapture log;
    ObjectPool<Wait> pool;
    Wait* a = pool.get();
    pool.release(a);
    pool.release(a);
    Wait stranger;
    pool.release(&stranger);
    // Only the first release parks the object; the repeat and the stack object each add one
    // warning instead.
    EXPECT_EQ(pool.countInactive(), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.countInactive(), 0u);
}

TEST(ListPool, ListsComeBackClearedAtScopeExit) {
    std::vector<int>* first;
    {
        auto list = ListPool<int>::get();
        list->assign({1, 2, 3});
        first = list.get();
    }
    auto again = ListPool<int>::get();
    EXPECT_EQ(again.get(), first);
    EXPECT_TRUE(again->empty());
    // Room for 3 ints shows the list was cleared but kept its storage.
    EXPECT_GE(again->capacity(), 3u);
    auto second = ListPool<int>::get();
    EXPECT_NE(second.get(), first);
}
