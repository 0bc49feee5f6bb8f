/*
 * Turns event values into display text and into JSON, and runs a listener's wired calls with that
 * JSON. ValueEventListenerBase::HandleEvent picks the ValueJson overload by the value's type and
 * passes the result to InvokeWithValue.
 */
#include "game/framework/events/channels/EventChannel.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

// The value texts and data forms the listeners hand on; kept apart from the class registrations, which
// need no JSON library.
namespace Nerith::Framework {
namespace detail {
namespace {
// The largest float has 39 digits before the point, so with a sign and five decimals it still fits
// the buffer.
std::string fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
} // namespace

std::string ValueText(bool v) { return v ? "True" : "False"; }
std::string ValueText(int v) { return std::to_string(v); }
// to_chars writes the shortest text that reads back as the same float, so 0.1f gives "0.1". It
// adds no terminator, hence the string is built up to r.ptr.
std::string ValueText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string ValueText(const std::string& v) { return v; }
std::string ValueText(const glm::vec2& v) { return "(" + fixed(v.x, 2) + ", " + fixed(v.y, 2) + ")"; }
std::string ValueText(const glm::vec3& v) {
    return "(" + fixed(v.x, 2) + ", " + fixed(v.y, 2) + ", " + fixed(v.z, 2) + ")";
}
std::string ValueText(const glm::quat& v) {
    return "(" + fixed(v.x, 5) + ", " + fixed(v.y, 5) + ", " + fixed(v.z, 5) + ", " + fixed(v.w, 5) + ")";
}
std::string ObjectText(const engine::Object* o) { return o ? o->name : "null"; }

engine::data::Json ValueJson(bool v) { return v; }
engine::data::Json ValueJson(int v) { return v; }
engine::data::Json ValueJson(float v) { return v; }
engine::data::Json ValueJson(const std::string& v) { return v; }
engine::data::Json ValueJson(const glm::vec2& v) { return engine::data::Json::array({v.x, v.y}); }
engine::data::Json ValueJson(const glm::vec3& v) { return engine::data::Json::array({v.x, v.y, v.z}); }
// The order is x, y, z, w, the same as in the text form.
engine::data::Json ValueJson(const glm::quat& v) { return engine::data::Json::array({v.x, v.y, v.z, v.w}); }

void InvokeWithValue(const engine::data::EventList& response, const engine::data::Json* value) {
    if (!value) {
        response.invoke();
        return;
    }
    // Filling in a copy keeps the listener's own arguments null, so the next event can supply its
    // value instead of repeating this one.
    engine::data::EventList withValue = response;
    for (auto& c : withValue.calls)
        if (c.arg.is_null()) c.arg = *value;
    withValue.invoke();
}

} // namespace detail
} // namespace Nerith::Framework
