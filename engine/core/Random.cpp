/*
 * Turns raw 32-bit draws into floats, integers in a range and points in a sphere. Seeding and
 * setState both keep the state from being all zero. The functions in random:: forward to one
 * generator that shared() picks on each call.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct SharedRandom {
    Rng rng;
};

} // namespace

Rng::Rng() { seed_(clockSeed()); }

void Rng::seed_(std::uint64_t seed) {
    std::uint64_t sm = seed;
    std::uint64_t a = splitmix64(sm), b = splitmix64(sm);
    s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
          static_cast<std::uint32_t>(b >> 32)};
    if (s_ == RandomState{}) s_.w = 1;   // all-zero is the one state xorshift never leaves
}

void Rng::setState(RandomState s) {
    s_ = s;
    if (s_ == RandomState{}) s_.w = 1;
}

// A float holds 24 significant bits, so the top 24 convert exactly and the largest result is
// 16777215/16777216, just under 1.
float Rng::value() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

int Rng::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow an int. The span stays below 2^32, so the product
    // fits in 64 bits. For range(0, 10), a draw of 2^31 gives 5.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>((nextU32() * span) >> 32));
}

float Rng::range(float a, float b) {
    float u = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
    // Exact at both ends, and rounding never steps outside them.
    float v = a * (1.f - u) + b * u;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Draws points in the enclosing cube until one falls in the sphere, which keeps the spread even.
// About 52% pass, so the number of draws used varies, in steps of three.
glm::vec3 Rng::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

namespace random {

Rng& shared() {
    // The fallback has its own state: a seed set before the engine exists doesn't carry over to
    // the engine's generator.
    if (Engine::exists()) return Engine::current().service<SharedRandom>().rng;
    static Rng fallback;   // before any engine exists
    return fallback;
}

float value() { return shared().value(); }
int range(int a, int b) { return shared().range(a, b); }
float range(float a, float b) { return shared().range(a, b); }
glm::vec3 insideUnitSphere() { return shared().insideUnitSphere(); }
void initState(std::uint64_t seed) { shared().seed(seed); }
RandomState state() { return shared().state(); }
void setState(RandomState s) { shared().setState(s); }

} // namespace random
} // namespace engine
