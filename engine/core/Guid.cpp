/*
 * Converts 16-byte identifiers to and from dashed text and makes random ones. toString and parse
 * walk the same byte order and dash positions, so they undo each other and must change together.
 */
#include "engine/core/Guid.h"

#include <cerrno>
#include <stdexcept>
#include <sys/random.h>

namespace engine {
namespace {
// Text position of each byte, in text order.
constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr bool dashAfter(int i) { return i == 3 || i == 5 || i == 7 || i == 9; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool Guid::isEmpty() const {
    for (auto b : bytes)
        if (b) return false;
    return true;
}

std::string Guid::toString() const {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        auto b = bytes[kOrder[i]];
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
        if (dashAfter(i)) out.push_back('-');
    }
    return out;
}

std::optional<Guid> Guid::parse(std::string_view text) {
    // 32 digits plus 4 dashes; with the length fixed, no index below can pass the end.
    if (text.size() != 36) return std::nullopt;
    Guid g;
    std::size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        int hi = hexValue(text[pos]), lo = hexValue(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Text starting "01020304-" fills bytes 3, 2, 1, 0 in turn, so the array begins 04 03 02
        // 01.
        g.bytes[kOrder[i]] = static_cast<std::uint8_t>(hi << 4 | lo);
        pos += 2;
        if (dashAfter(i)) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
    }
    return g;
}

Guid newGuid() {
    Guid g;
    std::size_t got = 0;
    while (got < g.bytes.size()) {
        // May deliver fewer bytes than asked or be interrupted by a signal, so the loop continues
        // from the bytes already filled.
        ssize_t n = getrandom(g.bytes.data() + got, g.bytes.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("newGuid: the secure random source failed");
        }
        got += static_cast<std::size_t>(n);
    }
    // Version 4 in the high nibble of the third group, variant 10xx in the fourth.
    g.bytes[7] = static_cast<std::uint8_t>((g.bytes[7] & 0x0F) | 0x40);
    // Keeps the low six bits and forces the top two to 10: 0xFF becomes 0xBF.
    g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

} // namespace engine
