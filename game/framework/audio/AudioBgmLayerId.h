#pragma once
#include <cstdint>

namespace Nerith::Framework::Audio {

// The music layers; of the layers that are neither muted nor silenced, the lowest value plays.
enum class AudioBgmLayerId : std::int32_t {
    CollectionBook = 96,
    CarDealerShip = 97,
    WorldMap = 98,
    Sim = 99,
    LoginBGM = 999,
};

} // namespace Nerith::Framework::Audio
