/*
 * Holds the non-template steps of FromJsonArray: parse, drop unknown members, log.
 */
#include "game/framework/utility/JsonHelper.h"

#include "engine/core/Log.h"

namespace Nerith::Framework {

bool JsonHelper::ParseArray(std::string_view text, engine::data::Json &out) {
    // With exceptions off, bad text comes back as a discarded value, tested next.
    out = engine::data::Json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded() || !out.is_array()) {
        engine::logError("JsonHelper.FromJsonArray: the text is not a JSON array");
        out = engine::data::Json::array();
        return false;
    }
    return true;
}

void JsonHelper::KeepKnownMembers(const engine::data::TypeInfo &type, engine::data::Json &element) {
    for (auto it = element.begin(); it != element.end();) {
        if (type.field(it.key()))
            ++it;
        else
            it = element.erase(it);
    }
}

void JsonHelper::LogReadError(const char *what) {
    engine::logError(std::string("JsonHelper.FromJsonArray: ") + what);
}

} // namespace Nerith::Framework
