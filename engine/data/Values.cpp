#include "engine/data/Values.h"

#include "engine/core/Log.h"

namespace engine::data {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            int v = value(c);
            if (v < 0 || pad) return std::nullopt;
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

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
