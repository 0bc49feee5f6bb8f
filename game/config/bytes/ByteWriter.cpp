/*
 * Appends values to one growing byte buffer, so the order of calls is the layout. Compact integers
 * go high byte first, and the count of leading one bits in the first byte tells how many bytes
 * follow; floats go low byte first. Signed values pass through the unsigned writers, so a negative
 * one takes the longest form.
 */
#include "game/config/bytes/ByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace cfg {

void ByteWriter::WriteCompactUint32(std::uint32_t v) {
    if (v < 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        // Below 0x4000 the top two bits of the first byte are free for the 10 tag: 300 (0x12C)
        // becomes 81 2C.
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(0x80 | (v >> 8)), static_cast<std::uint8_t>(v)});
    } else if (v < 0x200000) {
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(0xC0 | (v >> 16)), static_cast<std::uint8_t>(v >> 8),
                                     static_cast<std::uint8_t>(v)});
    } else if (v < 0x10000000) {
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(0xE0 | (v >> 24)), static_cast<std::uint8_t>(v >> 16),
                                     static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    } else {
        bytes_.insert(bytes_.end(),
                      {std::uint8_t{0xF0}, static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                       static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    }
}

void ByteWriter::WriteCompactUint64(std::uint64_t v) {
    if (v < 0x10000000) { // up to four bytes the two forms agree
        WriteCompactUint32(static_cast<std::uint32_t>(v));
        return;
    }
    int len;
    std::uint8_t lead;
    if (v < (std::uint64_t{1} << 35)) {
        len = 5, lead = static_cast<std::uint8_t>(0xF0 | (v >> 32));
    } else if (v < (std::uint64_t{1} << 42)) {
        len = 6, lead = static_cast<std::uint8_t>(0xF8 | (v >> 40));
    } else if (v < (std::uint64_t{1} << 49)) {
        len = 7, lead = static_cast<std::uint8_t>(0xFC | (v >> 48));
    } else if (v < (std::uint64_t{1} << 56)) {
        len = 8, lead = 0xFE;
    } else {
        len = 9, lead = 0xFF;
    }
    bytes_.push_back(lead);
    // The lead byte is already out, so len - 1 bytes remain: for len 5 the shifts run 24, 16, 8,
    // 0.
    for (int i = len - 2; i >= 0; --i)
        bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::WriteFloat(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::WriteString(std::string_view s) {
    // Checked before anything is appended, so a string whose size does not fit the signed count
    // leaves the buffer unchanged.
    if (s.size() > 0x7FFFFFFF)
        throw std::length_error("string too long for a table file");
    WriteSize(static_cast<std::int32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

} // namespace cfg
