#pragma once
// GUIDs stored as four signed 32-bit parts (little-endian each, in order), as settings assets keep them.
#include "engine/core/Guid.h"

#include <array>
#include <cstdint>

namespace Nerith::Framework {

engine::Guid GuidFromParts(std::int32_t val0, std::int32_t val1, std::int32_t val2, std::int32_t val3);
std::array<std::int32_t, 4> GuidToParts(const engine::Guid& guid);

} // namespace Nerith::Framework
