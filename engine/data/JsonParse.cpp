/*
 * Parses text or raw bytes without throwing; callers must check is_discarded() before they use the
 * result.
 */
#include "engine/data/JsonParse.h"

#include "engine/data/Json.h"

namespace engine::data {

Json parseJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

Json parseJson(std::span<const std::uint8_t> bytes) { return Json::parse(bytes.begin(), bytes.end(), nullptr, false); }

} // namespace engine::data
