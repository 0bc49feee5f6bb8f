/*
 * Converts between a 16-byte GUID and four integers, each function undoing the other. Part 0 fills
 * bytes 0 to 3, lowest byte first: 0x04030201 becomes 1, 2, 3, 4.
 */
#include "game/framework/utility/GuidParts.h"

namespace Nerith::Framework {

engine::Guid GuidFromParts(std::int32_t val0, std::int32_t val1, std::int32_t val2, std::int32_t val3) {
    engine::Guid g;
    const std::int32_t parts[4] = {val0, val1, val2, val3};
    for (int p = 0; p < 4; ++p) {
        auto u = static_cast<std::uint32_t>(parts[p]);
        for (int b = 0; b < 4; ++b) g.bytes[static_cast<std::size_t>(p * 4 + b)] = static_cast<std::uint8_t>(u >> (8 * b));
    }
    return g;
}

std::array<std::int32_t, 4> GuidToParts(const engine::Guid& guid) {
    std::array<std::int32_t, 4> out{};
    for (int p = 0; p < 4; ++p) {
        std::uint32_t u = 0;
        // Widened to unsigned before shifting, so a high byte moved by 24 cannot overflow a signed
        // int.
        for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(guid.bytes[static_cast<std::size_t>(p * 4 + b)]) << (8 * b);
        out[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(u);
    }
    return out;
}

} // namespace Nerith::Framework
