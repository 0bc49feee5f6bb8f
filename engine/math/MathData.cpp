/*
 * Converts the math types to and from Json. Each read checks the shape of the value first and,
 * when it doesn't fit, passes a warning with the offending Json to the context and leaves the
 * target as it was, so a caller's defaults survive bad content. Writes give one fixed form that
 * the matching read accepts.
 */
#include "engine/math/MathData.h"

#include "engine/data/Json.h"

namespace engine::data {

void Codec<Color>::read(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha is optional: [0.2, 0.4, 0.6] reads with a = 1, fully opaque.
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    } else if (j.is_object()) {
        c = {j.value("r", 0.f), j.value("g", 0.f), j.value("b", 0.f), j.value("a", 1.f)};
    } else {
        ctx.warn("not a colour: " + j.dump());
    }
}
void Codec<Color>::write(const Color& c, Json& out, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }

void Codec<Color32>::read(const Json& j, Color32& c, ReadContext& ctx) {
    // Stricter than Color: four channels are required and there is no object form.
    if (j.is_array() && j.size() == 4)
        c = {j[0].get<std::uint8_t>(), j[1].get<std::uint8_t>(), j[2].get<std::uint8_t>(), j[3].get<std::uint8_t>()};
    else
        ctx.warn("not a colour: " + j.dump());
}
void Codec<Color32>::write(const Color32& c, Json& out, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }

void Codec<Rect>::read(const Json& j, Rect& r, ReadContext& ctx) {
    if (j.is_array() && j.size() == 4)
        r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    else
        ctx.warn("not a rect: " + j.dump());
}
void Codec<Rect>::write(const Rect& r, Json& out, WriteContext&) { out = Json::array({r.x, r.y, r.width, r.height}); }

void Codec<Bounds>::read(const Json& j, Bounds& b, ReadContext& ctx) {
    if (!j.is_object()) return ctx.warn("not bounds: " + j.dump());
    // A missing key keeps the centre or extents that b already had, without a warning.
    if (j.contains("center")) readValue(j["center"], b.center, ctx);
    if (j.contains("extents")) readValue(j["extents"], b.extents, ctx);
}
void Codec<Bounds>::write(const Bounds& b, Json& out, WriteContext& ctx) {
    out = Json{{"center", writeValue(b.center, ctx)}, {"extents", writeValue(b.extents, ctx)}};
}

} // namespace engine::data
