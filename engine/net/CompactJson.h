#pragma once
// The one JSON writer whose bytes signatures are computed over: no white space, members in stored order,
// and only printable ASCII left as is (everything else escaped, \uXXXX in upper-case hex); it walks the value
// without recursion, so any depth is safe. Plus lenient readers for replies whose numbers may come as numbers
// or as numeric texts.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

using Json = nlohmann::ordered_json;

std::string writeCompact(const Json& value);
void appendJsonString(std::string& out, std::string_view utf8);

// Deeper nesting than any real reply or receipt: refused before parsing, so a crafted text cannot exhaust the
// stack of whoever walks the value afterwards.
inline constexpr int kMaxJsonDepth = 128;

enum class JsonReadError { None, NotJson, TooDeep };

// Parses without throwing; nothing for text that is not JSON or nests deeper than kMaxJsonDepth (why, when
// given, tells which).
std::optional<Json> parseJson(std::string_view text, JsonReadError* why = nullptr);
// The deepest nesting of arrays and objects in text, counted up to limit + 1 (strings are skipped).
int jsonDepth(std::string_view text, int limit = kMaxJsonDepth);

// A string member's content or a number member's decimal form; nothing when absent or of another kind.
std::optional<std::string> memberText(const Json& object, std::string_view key);
// A number member, or a text member holding only an optionally signed run of decimal digits.
std::optional<std::int64_t> memberInt64(const Json& object, std::string_view key);
// A number member, or a text member holding a decimal number with "." as the decimal point.
std::optional<double> memberDouble(const Json& object, std::string_view key);

} // namespace engine::net
