#pragma once
#include <cstdint>

namespace Nerith::Framework {

// Where a bundle stands; driven only by the asset service's end-of-frame step.
enum class LoadState : std::int32_t {
    None = 0,
    LoadingAB = 1,        // the bundle file is being opened
    LoadedAB = 2,         // open, embedded manifest not yet loaded
    LoadingManifest = 3,
    LoadedManifest = 4,   // ready: objects can be found
    Unloading = 5,
};

} // namespace Nerith::Framework
