#include "game/framework/events/channels/EventChannel.h"

#include "engine/core/Log.h"
#include "engine/data/Codec.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace Nerith::Framework {
namespace detail {
namespace {
std::string fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
} // namespace

std::string ValueText(bool v) { return v ? "True" : "False"; }
std::string ValueText(int v) { return std::to_string(v); }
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
engine::data::Json ValueJson(const glm::quat& v) { return engine::data::Json::array({v.x, v.y, v.z, v.w}); }

void InvokeWithValue(const engine::data::EventList& response, const engine::data::Json* value) {
    if (!value) {
        response.invoke();
        return;
    }
    engine::data::EventList withValue = response;
    for (auto& c : withValue.calls)
        if (c.arg.is_null()) c.arg = *value;
    withValue.invoke();
}

} // namespace detail

void VoidEventListener::onEnable() {
    if (!channel) return;
    _handler = EventChannelSO<VoidEvent>::Listener(engine::DelegateKey{this, "response"},
                                                   [this](VoidEvent&) { response.invoke(); });
    channel->RegisterListener(_handler);
}

void VoidEventListener::onDisable() {
    if (channel && _handler) channel->UnregisterListener(_handler);
}

namespace detail {
void RegisterVectorChannelTypes(engine::data::TypeRegistry& r);   // EventChannelVectors.cpp
}

// The channel classes are large templates: half of them are made in EventChannelVectors.cpp, so neither
// file is slow to compile.
void RegisterEventChannelTypes(engine::data::TypeRegistry& r) {
    r.add<VoidEventChannelSO>("VoidEventChannelSO");
    r.add<VoidEventListener>("VoidEventListener");
    r.add<BoolEventChannelSO>("BoolEventChannelSO");
    r.add<BoolEventListener>("BoolEventListener");
    r.add<FloatEventChannelSO>("FloatEventChannelSO");
    r.add<FloatEventListener>("FloatEventListener");
    r.add<GameObjectEventChannelSO>("GameObjectEventChannelSO");
    r.add<GameObjectEventListener>("GameObjectEventListener");
    r.add<IntEventChannelSO>("IntEventChannelSO");
    r.add<IntEventListener>("IntEventListener");
    detail::RegisterVectorChannelTypes(r);
    r.add<StringEventChannelSO>("StringEventChannelSO");
    r.add<StringEventListener>("StringEventListener");
}

} // namespace Nerith::Framework
