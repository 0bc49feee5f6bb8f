#pragma once
// How colours, rects and bounds are written in content files: [r, g, b, a], [x, y, width, height] and
// {"center": [...], "extents": [...]}. Colours are also read from {"r", "g", "b", "a"}.
#include "engine/data/Codec.h"
#include "engine/math/Math.h"

namespace engine::data {

template <> struct Codec<Color> {
    static void read(const Json& j, Color& c, ReadContext& ctx) {
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        } else if (j.is_object()) {
            c = {j.value("r", 0.f), j.value("g", 0.f), j.value("b", 0.f), j.value("a", 1.f)};
        } else {
            ctx.warn("not a colour: " + j.dump());
        }
    }
    static Json write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <> struct Codec<Color32> {
    static void read(const Json& j, Color32& c, ReadContext& ctx) {
        if (j.is_array() && j.size() == 4)
            c = {j[0].get<std::uint8_t>(), j[1].get<std::uint8_t>(), j[2].get<std::uint8_t>(), j[3].get<std::uint8_t>()};
        else
            ctx.warn("not a colour: " + j.dump());
    }
    static Json write(const Color32& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <> struct Codec<Rect> {
    static void read(const Json& j, Rect& r, ReadContext& ctx) {
        if (j.is_array() && j.size() == 4)
            r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        else
            ctx.warn("not a rect: " + j.dump());
    }
    static Json write(const Rect& r, WriteContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <> struct Codec<Bounds> {
    static void read(const Json& j, Bounds& b, ReadContext& ctx) {
        if (!j.is_object()) return ctx.warn("not bounds: " + j.dump());
        if (j.contains("center")) readValue(j["center"], b.center, ctx);
        if (j.contains("extents")) readValue(j["extents"], b.extents, ctx);
    }
    static Json write(const Bounds& b, WriteContext& ctx) {
        return Json{{"center", writeValue(b.center, ctx)}, {"extents", writeValue(b.extents, ctx)}};
    }
};

} // namespace engine::data
