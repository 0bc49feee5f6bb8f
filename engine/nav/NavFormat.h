#pragma once
// The ".navmesh.bin" layout, shared by the loader and tools/navbake. Little-endian throughout:
//   "HHNAVMSH", u32 version, u32 checksum (FNV-1a of everything after it),
//   u32 area count, per area: u16 byte length + UTF-8 name,
//   f32 origin[3], f32 tile width, f32 tile height, u32 max tiles, u32 max polygons per tile,
//   u32 tile count, per tile: u32 byte length + Detour tile data.
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::nav::format {

inline constexpr char kMagic[8] = {'H', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 16; // magic, version, checksum

inline std::uint32_t checksum(std::span<const std::byte> bytes) {
    std::uint32_t h = 2166136261u;
    for (std::byte b : bytes) {
        h ^= static_cast<std::uint8_t>(b);
        h *= 16777619u;
    }
    return h;
}

} // namespace engine::nav::format
