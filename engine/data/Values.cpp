/*
 * Holds the out-of-line half of the content value kinds: JsonValue's deep copies, base64 text to
 * and from byte vectors, and the dispatch of wired calls. A call goes from its target to the
 * target's registered type, from there to the method by name, and is then run with a ReadContext
 * of its own.
 */
#include "engine/data/Values.h"
#include "engine/data/Json.h"

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"

#include <cstring>
#include <span>

namespace engine::data {

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    return crypto::base64Encode(std::as_bytes(std::span(bytes)));
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    auto b = crypto::base64Decode(text);
    if (!b) return std::nullopt;
    std::vector<std::uint8_t> out(b->size());
    // memcpy must not be given a null pointer even for zero bytes, and an empty vector's data()
    // may be null.
    if (!b->empty()) std::memcpy(out.data(), b->data(), b->size());
    return out;
}

JsonValue::JsonValue() noexcept = default;
JsonValue::JsonValue(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonValue::JsonValue(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other) : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

// Unset values share one static null, so that reference stays good; a set value's reference lasts
// only until the value is reassigned or destroyed.
const Json& JsonValue::get() const {
    static const Json null;
    return value_ ? *value_ : null;
}

bool JsonValue::is_null() const { return !value_ || value_->is_null(); }

void EventList::invoke() const {
    auto& registry = TypeRegistry::instance();
    // By index and on a copy of the entry: a call may destroy this list's owner (its memory lasts until
    // the world's next safe point) or change the list.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call c = calls[i];
        Object* o = c.target.get();
        if (!o) {
            log(LogLevel::Warning, "wired call '" + c.method + "': its target no longer exists");
            continue;
        }
        const TypeInfo* type = registry.typeOf(*o);
        const MethodInfo* m = type ? type->method(c.method) : nullptr;
        if (!m) {
            log(LogLevel::Warning, "wired call '" + c.method + "': no such method on " +
                                       (type ? type->name : std::string("an unregistered type")));
            continue;
        }
        // A throw ends only this entry: it is logged and the loop goes on. fromObject turns the
        // Object pointer into the described type that MethodInfo::call expects.
        try {
            ReadContext ctx;
            m->call(type->fromObject(o), c.arg, ctx);
            ctx.finish();
        } catch (const std::exception& e) {
            log(LogLevel::Error, "wired call '" + c.method + "' threw: " + e.what());
        } catch (...) {
            log(LogLevel::Error, "wired call '" + c.method + "' threw a non-exception");
        }
    }
}

} // namespace engine::data
