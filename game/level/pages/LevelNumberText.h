#pragma once
// Numbers as the map's texts print them: a float in the shortest form that reads back the same ("10",
// "2.5"), and a table price parsed as a whole number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace AppLogic {

std::string PlainNumber(float value);
// None when the text is not a whole number.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

} // namespace AppLogic
