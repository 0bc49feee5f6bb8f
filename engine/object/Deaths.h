#pragma once
// How many objects have died so far: a handle's target going null is no write anyone records, so readers
// that skip comparing handles while nothing was written look here too.
#include <cstdint>

namespace engine {
std::uint64_t objectDeaths();
} // namespace engine
