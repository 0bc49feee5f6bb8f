#pragma once
// Small text helpers: rich-text tags, UTF-16 lengths (what a text field's limit counts) and a hash that
// is the same in every run.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace richtext {
// Removes <tag> and </tag> markup; a lone '<' without a closing '>' stays.
std::string strip(std::string_view utf8);
// Code points left after strip().
int visibleLength(std::string_view utf8);
} // namespace richtext

namespace utf16 {
// UTF-16 code units of UTF-8 text (an emoji beyond the basic plane counts 2).
int length(std::string_view utf8);
// At most `units` UTF-16 units, cut on a code point boundary, never through a surrogate pair.
std::string truncate(std::string_view utf8, int units);
} // namespace utf16

// 32-bit FNV-1a of the bytes.
std::uint32_t stableHash(std::string_view bytes);

} // namespace engine
