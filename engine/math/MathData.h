#pragma once
// How colours, rects and bounds are written in content files: [r, g, b, a], [x, y, width, height] and
// {"center": [...], "extents": [...]}. Colours are also read from {"r", "g", "b", "a"}.
#include "engine/data/Codec.h"
#include "engine/math/Math.h"

namespace engine::data {

template <> struct Codec<Color> {
    static void read(const Json& j, Color& c, ReadContext& ctx);
    static void write(const Color& c, Json& out, WriteContext& ctx);
};

template <> struct Codec<Color32> {
    static void read(const Json& j, Color32& c, ReadContext& ctx);
    static void write(const Color32& c, Json& out, WriteContext& ctx);
};

template <> struct Codec<Rect> {
    static void read(const Json& j, Rect& r, ReadContext& ctx);
    static void write(const Rect& r, Json& out, WriteContext& ctx);
};

template <> struct Codec<Bounds> {
    static void read(const Json& j, Bounds& b, ReadContext& ctx);
    static void write(const Bounds& b, Json& out, WriteContext& ctx);
};

} // namespace engine::data
