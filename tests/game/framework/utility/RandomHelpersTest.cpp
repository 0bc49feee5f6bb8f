/*
 * Exercises the random helpers with fixed seeds, so a result repeats from run to run, and checks
 * ranges, shares and permutations over many draws. Each test starts an engine and then seeds the
 * engine's generator, in that order. The last test follows the application's quit flag through a
 * refused and an accepted quit.
 */
#include "game/framework/utility/GameUtility.h"
#include "game/framework/utility/ListExtensions.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

using namespace Nerith::Framework;

TEST(RandomHelpers, RandomIntIncludesBothBounds) {
    engine::Harness h;
    engine::random::initState(42);
    struct Case {
        int lo, hi;
    } cases[] = {{3, 3}, {0, 1}, {-2, 2}, {10, 13}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::map<int, int> seen;
        // The map is sorted by value, so its first and last keys are the smallest and largest
        // draws. A key count of hi - lo + 1 then proves that no value in between was missed: -2..2
        // must give five keys.
        for (int i = 0; i < 4000; ++i) ++seen[GameUtility::RandomInt(c.lo, c.hi)];
        EXPECT_EQ(seen.begin()->first, c.lo);
        EXPECT_EQ(seen.rbegin()->first, c.hi);
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
    for (int i = 0; i < 200; ++i) {
        float f = GameUtility::RandomFloat(-1.5f, 2.f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.f);
    }
}

TEST(RandomHelpers, RandomIntStaysExactAtTheEndsOfTheIntRange) {
    engine::Harness h;
    engine::random::initState(9);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The number of values in these ranges can exceed what an int holds: 0..max has 2^31 of them
    // and min..max 2^32. Computing hi - lo + 1 in int would overflow, so these cases guard the
    // wider arithmetic.
    struct Case {
        int a, b;
        bool bothEnds;   // a range of two: both values must come up
    } cases[] = {{hi - 1, hi, true}, {lo, lo + 1, true}, {0, hi, false}, {lo, hi, false}, {hi, hi, true}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            int r = GameUtility::RandomInt(c.a, c.b);
            ASSERT_GE(r, c.a);
            ASSERT_LE(r, c.b);
            ++seen[r];
        }
        // With two values, 2000 draws are plenty to see both; the single-value range passes here
        // too. The huge ranges cannot be covered, so they only need one draw above half the
        // maximum.
        if (c.bothEnds) {
            EXPECT_EQ(seen.begin()->first, c.a);
            EXPECT_EQ(seen.rbegin()->first, c.b);
        } else {
            EXPECT_GT(seen.rbegin()->first, c.b / 2) << "the upper half is reachable";
        }
    }
}

TEST(RandomHelpers, WeightedRandomFollowsTheWeights) {
    engine::Harness h;
    engine::random::initState(7);
    std::vector<char> two{'a', 'b'};
    // Weights are relative: 3 and 1 give 0.75 and 0.25. When all are zero, index 0 is picked.
    // Surplus weights are ignored, or the 100 would swallow nearly every draw. A missing weight
    // counts as zero and brings a warning.
    struct Case {
        const char* what;
        std::vector<char> list;
        std::vector<int> weights;
        std::vector<double> share;   // expected share of each index
        bool warns;
    } cases[] = {
        {"equal weights", two, {1, 1}, {0.5, 0.5}, false},
        {"first weight 0", two, {0, 5}, {0, 1}, false},
        {"second weight 0", two, {5, 0}, {1, 0}, false},
        {"all weights 0", two, {0, 0}, {1, 0}, false},
        {"weights of 3:1", two, {3, 1}, {0.75, 0.25}, false},
        {"surplus weights ignored", two, {1, 1, 100}, {0.5, 0.5}, false},
        {"fewer weights than elements", two, {4}, {1, 0}, true},
        {"empty list", {}, {}, {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.log().clear();
        // The warning case has a certain outcome, so 50 draws are enough and the log stays short.
        const int n = c.warns ? 50 : 4000;
        // The empty list has to answer index 0, so one slot is kept for it; any other answer would
        // make at() throw.
        std::vector<int> counts(std::max<std::size_t>(c.list.size(), 1), 0);
        for (int i = 0; i < n; ++i) ++counts.at(static_cast<std::size_t>(ListExtensions::WeightedRandom(c.list, c.weights)));
        // For a share of 0.5 over 4000 draws the standard deviation is about 0.008, so 0.04 leaves
        // roughly five of them.
        for (std::size_t i = 0; i < c.share.size(); ++i) EXPECT_NEAR(counts[i] / double(n), c.share[i], 0.04);
        EXPECT_EQ(h.log().contains(engine::LogLevel::Warning, "权重个数应等于列表元素个数"), c.warns);
    }
}

TEST(RandomHelpers, ListHelpers) {
    engine::Harness h;
    // A fixed seed matters for the shuffle check below: one of the 720 orders of six elements is
    // the original, and an unlucky seed would fail it.
    engine::random::initState(1);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(ListExtensions::IsInRange(list, 0));
    EXPECT_TRUE(ListExtensions::IsInRange(list, 5));
    EXPECT_FALSE(ListExtensions::IsInRange(list, 6));
    EXPECT_FALSE(ListExtensions::IsInRange(list, -1));
    int arr[3]{};
    EXPECT_TRUE(ListExtensions::IsInRange(arr, 2));
    EXPECT_FALSE(ListExtensions::IsInRange(arr, 3));

    auto shuffled = list;
    ListExtensions::Shuffle(shuffled);
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list) << "a permutation";
    // The same seed gives the same order.
    engine::random::initState(99);
    auto a = list;
    ListExtensions::Shuffle(a);
    engine::random::initState(99);
    auto b = list;
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);

    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::RandomElement(empty), std::out_of_range);
    std::set<int> seen;
    // The set keeps distinct values, so reaching the list's size means each of the six elements
    // was drawn at least once.
    for (int i = 0; i < 200; ++i) seen.insert(ListExtensions::RandomElement(list));
    EXPECT_EQ(seen.size(), list.size());
}

TEST(GameUtilityQuit, TheQuitFlagIsSetWhenTheQuitGoesAhead) {
    engine::Harness h;
    h.step();
    EXPECT_FALSE(GameUtility::IsApplicationQuit());
    // A handler that returns false stops the quit. Resetting the returned handle takes the handler
    // away, so the second request goes through. A request is acted on during a step, hence the
    // step after each one.
    auto refuse = h.engine().addWantsToQuit([] { return false; });
    h.engine().requestQuit();
    h.step();
    EXPECT_FALSE(h.engine().isQuitting());
    refuse.reset();
    h.engine().requestQuit();
    h.step();
    EXPECT_TRUE(GameUtility::IsApplicationQuit());
}
