/*
 * Copies characters to the heap or into an arena, adds the closing NUL and records in own_ whether
 * the text frees them itself.
 */
#include "game/config/bytes/Text.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "game/config/bytes/RowArena.h"

namespace cfg {

namespace {
std::uint32_t CheckedSize(std::size_t n) {
    // The size is kept in 32 bits, so a longer text throws before anything is allocated.
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("text too long");
    return static_cast<std::uint32_t>(n);
}
} // namespace

void Text::Own(std::string_view s) {
    if (s.empty()) {
        Forget();
        return;
    }
    const std::uint32_t n = CheckedSize(s.size());
    char *p = new char[std::size_t{n} + 1];
    std::memcpy(p, s.data(), n);
    p[n] = '\0';
    p_ = p, n_ = n, own_ = 1;
}

Text Text::InArena(RowArena &arena, const char *s, std::size_t n) {
    Text t;
    if (n == 0)
        return t;
    const std::uint32_t size = CheckedSize(n);
    char *p = static_cast<char *>(arena.Allocate(n + 1, 1));
    std::memcpy(p, s, n);
    p[n] = '\0';
    // own_ stays 0, so Release leaves these bytes to the arena.
    t.p_ = p, t.n_ = size;
    return t;
}

std::ostream &operator<<(std::ostream &os, const Text &t) { return os << t.view(); }

} // namespace cfg
