#pragma once
// Random numbers. Rng is xorshift128 seeded through splitmix64, so a seed gives the same sequence on every
// machine. random:: is one shared generator per engine (seeded from the clock until initState is called);
// main thread only.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

struct RandomState {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class Rng {
public:
    Rng();   // seeded from the clock
    explicit Rng(std::uint64_t seed) { seed_(seed); }

    void seed(std::uint64_t seed) { seed_(seed); }
    // In line: a crowd's frame draws a few every frame.
    std::uint32_t nextU32() {
        std::uint32_t t = s_.x ^ (s_.x << 11);
        s_.x = s_.y;
        s_.y = s_.z;
        s_.z = s_.w;
        s_.w = s_.w ^ (s_.w >> 19) ^ t ^ (t >> 8);
        return s_.w;
    }
    // [0, 1)
    float value();
    // [a, b); a when the range is empty (b <= a).
    int range(int a, int b);
    // [a, b], both ends reachable; the order of a and b does not matter.
    float range(float a, float b);
    // A point inside (or on) the unit sphere.
    glm::vec3 insideUnitSphere();

    RandomState state() const { return s_; }
    void setState(RandomState s);

private:
    void seed_(std::uint64_t seed);
    RandomState s_;
};

namespace random {
float value();
int range(int a, int b);
float range(float a, float b);
glm::vec3 insideUnitSphere();
void initState(std::uint64_t seed);
RandomState state();
void setState(RandomState s);
// The shared generator itself, for code that wants to hand it on.
Rng& shared();
} // namespace random

} // namespace engine
