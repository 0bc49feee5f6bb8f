/*
 * Creates the empty containers that ToJson fills, moving each finished child in.
 */
#include "game/record/RecordJsonForm.h"

namespace Nerith::Framework::RecordHelper::detail {

nlohmann::ordered_json jsonObject() { return nlohmann::ordered_json::object(); }
nlohmann::ordered_json jsonArray() { return nlohmann::ordered_json::array(); }
// A new key is appended; a repeated one keeps its place and takes the later value.
void jsonSet(nlohmann::ordered_json& object, std::string key, nlohmann::ordered_json&& value) {
    object[std::move(key)] = std::move(value);
}
void jsonPush(nlohmann::ordered_json& array, nlohmann::ordered_json&& value) { array.push_back(std::move(value)); }

} // namespace Nerith::Framework::RecordHelper::detail
