/*
 * Pins down three small building blocks: the random generator, Guid text and delegate equality.
 * The random tests use fixed seeds or states, so a failure repeats exactly. The Guid tests fix the
 * byte order and the one accepted layout, and the delegate tests settle when two callables count
 * as the same.
 */
#include "engine/core/Delegate.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(Random, SameSeedSameSequenceAndStateRoundTrips) {
    Rng a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i) sa.push_back(a.nextU32()), sb.push_back(b.nextU32()), sc.push_back(c.nextU32());
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    // Taken after eight draws, so the test restores a point in the middle of the sequence, not
    // just a seed.
    auto saved = a.state();
    float x = a.value();
    a.setState(saved);
    EXPECT_EQ(a.value(), x);

    // Seed 0 must not leave xorshift stuck at zero.
    Rng z(0);
    // A stuck generator would return 0 twice; the OR is zero only in that case.
    EXPECT_NE(z.nextU32() | z.nextU32(), 0u);
}

TEST(Random, RangesStayInBounds) {
    Rng r(7);
    std::set<int> ints;
    bool low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        // The integer range leaves out its upper bound, while the float range below includes it.
        int k = r.range(-2, 3);
        ASSERT_GE(k, -2);
        ASSERT_LT(k, 3);
        ints.insert(k);
        float f = r.range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        auto p = r.insideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0001f);
        // About 20 of the 20000 draws should fall in each outer thousandth, and the fixed seed
        // makes the result repeatable.
        low |= f < 1.001f;
        high |= f > 1.999f;
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_TRUE(low && high);
    EXPECT_EQ(r.range(5, 5), 5);
    // Equal or reversed integer bounds give the first argument instead of failing.
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    // x = 0 and this w make the next output all ones, i.e. the top of the range.
    const RandomState top{0, 1, 2, 0xFFFFE000u};
    struct Case {
        float a, b;
    };
    for (auto c : {Case{0.1f, 0.3f}, Case{-1.f, 1.f}, Case{3.f, -7.25f}, Case{0.7f, 0.7f}, Case{1e-3f, 12345.678f}}) {
        Rng r;
        // In a 128-bit xorshift step, x = 0 leaves w ^ (w >> 19): 0xFFFFE000 ^ 0x1FFF =
        // 0xFFFFFFFF.
        r.setState(top);
        // Compared exactly, also for reversed and equal bounds. Computing a + (b - a) can round to
        // a neighbour of b, so the end needs care.
        EXPECT_EQ(r.range(c.a, c.b), c.b) << c.a << ".." << c.b;
        r.setState({0, 0, 0, 0});   // stands for the zero state: the generator replaces it
        float v = r.range(c.a, c.b);
        EXPECT_GE(v, std::min(c.a, c.b));
        EXPECT_LE(v, std::max(c.a, c.b));
    }
}

TEST(Random, SharedGeneratorIsSeedable) {
    random::initState(99);
    float a = random::value();
    int b = random::range(0, 1000);
    random::initState(99);
    EXPECT_EQ(random::value(), a);
    EXPECT_EQ(random::range(0, 1000), b);
}

TEST(Guid, TextUsesMixedEndianByteOrder) {
    Guid g;
    for (int i = 0; i < 16; ++i) g.bytes[i] = static_cast<std::uint8_t>(i);
    // The first three groups print their bytes reversed (00 01 02 03 becomes 03020100) and the
    // last eight bytes keep their order.
    EXPECT_EQ(g.toString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    auto back = Guid::parse("03020100-0504-0706-0809-0A0B0C0D0E0F");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, g);
}

TEST(Guid, ParseRejectsOtherForms) {
    // In turn: empty, hyphens missing, braces, one digit short, a non-hex digit, and a hyphen one
    // place early with the total length still right.
    for (const char* bad : {"", "03020100050407060809-0a0b0c0d0e0f", "{03020100-0504-0706-0809-0a0b0c0d0e0f}",
                            "03020100-0504-0706-0809-0a0b0c0d0e0", "03020100-0504-0706-0809-0a0b0c0d0e0g",
                            "0302010-00504-0706-0809-0a0b0c0d0e0f"})
        EXPECT_FALSE(Guid::parse(bad)) << bad;
}

TEST(Guid, NewGuidIsVersion4AndUnique) {
    std::set<Guid> seen;
    for (int i = 0; i < 100; ++i) {
        auto g = newGuid();
        auto s = g.toString();
        ASSERT_EQ(s.size(), 36u);
        // Index 14 opens the third group and holds the version; index 19 opens the fourth, where
        // the variant bits 10xx allow only 8, 9, a or b.
        EXPECT_EQ(s[14], '4') << s;
        EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
        EXPECT_EQ(Guid::parse(s), g);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100u);
}

namespace {
int twice(int v) { return 2 * v; }
int thrice(int v) { return 3 * v; }
struct Counter {
    int base = 0;
    int add(int v) { return base + v; }
    int sub(int v) { return base - v; }
};
} // namespace

// Functions compare by address and methods by object and method together. Keyed lambdas compare by
// key alone, even when their bodies differ.
TEST(Delegate, EqualityByTargetAndFunctionOrKey) {
    Counter a{10}, b{20};
    using D = Delegate<int(int)>;
    EXPECT_EQ(D(&twice), D(&twice));
    EXPECT_NE(D(&twice), D(&thrice));
    EXPECT_EQ(D(&a, &Counter::add), D(&a, &Counter::add));
    EXPECT_NE(D(&a, &Counter::add), D(&b, &Counter::add));
    EXPECT_NE(D(&a, &Counter::add), D(&a, &Counter::sub));
    EXPECT_EQ(D(DelegateKey{&a, "k"}, [](int) { return 1; }), D(DelegateKey{&a, "k"}, [](int) { return 2; }));
    EXPECT_NE(D(DelegateKey{&a, "k"}, [](int) { return 1; }), D(DelegateKey{&b, "k"}, [](int) { return 1; }));
    int captured = 5;
    D l1([captured](int v) { return v + captured; });
    D l2([captured](int v) { return v + captured; });
    D copy = l1;
    EXPECT_EQ(l1, copy);
    // Same text and same capture, yet unequal: a lambda without a key equals only copies of its
    // own delegate. To remove one later, keep a copy or give it a key.
    EXPECT_NE(l1, l2);
    EXPECT_EQ(D(), D());
    EXPECT_FALSE(D());
    EXPECT_EQ(D(&b, &Counter::add)(1), 21);
    EXPECT_EQ(l1(1), 6);
}
