#pragma once
// The content JSON type with the whole library. Headers that only pass Json values along see the forward
// declaration (engine/data/TypeRegistry.h); a source file that builds, reads or prints them includes this.
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace engine::data {

// Json::parse(text, nullptr, false): a discarded value when the text is not JSON. The parser is made once,
// in Json.cpp, not in every file that reads a document.
Json parseJson(std::string_view text);
Json parseJson(std::span<const std::uint8_t> bytes);

} // namespace engine::data
