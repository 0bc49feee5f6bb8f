#pragma once
// 16-byte identifiers. The text form is the mixed-endian one the game's records use: 36 lower-case hex
// characters, bytes in the order 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10 11 12 13 14 15.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    bool isEmpty() const;
    std::string toString() const;
    // Only the 36-character dashed form (hex digits of either case); anything else is nullopt.
    static std::optional<Guid> parse(std::string_view text);

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

// Version 4 from the OS secure random source; throws std::runtime_error when that source fails.
Guid newGuid();

} // namespace engine

template <> struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& g) const noexcept {
        std::size_t h = 1469598103934665603ULL;
        for (auto b : g.bytes) h = (h ^ b) * 1099511628211ULL;
        return h;
    }
};
