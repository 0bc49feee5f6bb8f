/*
 * Works on raw UTF-8 bytes without validating them: both utf16 functions step by the same
 * lead-byte lengths, so their unit counts agree, while visibleLength counts what strip leaves.
 */
#include "engine/text/TextUtil.h"

namespace engine {
namespace {
// Bytes in the UTF-8 sequence that starts with b (1 for a stray continuation byte).
int sequenceLength(unsigned char b) {
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}
} // namespace

namespace richtext {
std::string strip(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            auto close = s.find('>', i + 1);
            // At least one character must lie between the brackets, so an empty pair stays as
            // text.
            if (close != std::string_view::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

int visibleLength(std::string_view s) {
    int n = 0;
    // Continuation bytes are skipped, so a four-byte emoji adds 1 here but 2 in utf16::length.
    for (unsigned char c : strip(s))
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace richtext

namespace utf16 {
int length(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        int len = sequenceLength(static_cast<unsigned char>(s[i]));
        n += len == 4 ? 2 : 1;
        i += static_cast<std::size_t>(len);
    }
    return n;
}

std::string truncate(std::string_view s, int units) {
    int n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        int len = sequenceLength(static_cast<unsigned char>(s[i]));
        int u = len == 4 ? 2 : 1;
        // With units = 3 and two four-byte emoji, the second would make 4, so only the first is
        // kept.
        if (n + u > units)
            break;
        n += u;
        i += static_cast<std::size_t>(len);
    }
    // A sequence cut short at the end of the input can carry i past s.size().
    return std::string(s.substr(0, std::min(i, s.size())));
}
} // namespace utf16

std::uint32_t stableHash(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace engine
