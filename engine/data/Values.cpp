#include "engine/data/Values.h"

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
    if (!b->empty()) std::memcpy(out.data(), b->data(), b->size());
    return out;
}

void EventList::invoke() const {
    auto& registry = TypeRegistry::instance();
    for (const auto& c : calls) {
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
        ReadContext ctx;
        m->call(type->fromObject(o), c.arg, ctx);
        ctx.finish();
    }
}

} // namespace engine::data
