#pragma once
// Json::parse(text, nullptr, false): a discarded value when the text is not JSON. The parser is made once,
// in JsonParse.cpp, not in every file that reads a document.
#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine::data {

Json parseJson(std::string_view text);
Json parseJson(std::span<const std::uint8_t> bytes);

} // namespace engine::data
