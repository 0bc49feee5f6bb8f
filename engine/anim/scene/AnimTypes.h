#pragma once
// Data forms of the animation types: curves as fields, the clip, timeline and animator file formats, and
// the animated components for scenes and templates.
#include "engine/anim/Curve.h"
#include "engine/data/Codec.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace data {
// A curve field: {"keys": [[t, v, inTangent, outTangent], ...], "pre": "ClampForever", "post": "Loop"};
// a plain key array reads too. Stepped tangents are written "inf".
template <> struct Codec<Curve> {
    static void read(const Json& j, Curve& c, ReadContext& ctx);
    static void write(const Curve& c, Json& out, WriteContext& ctx);
};
} // namespace data

namespace anim {
// Registers the animation types, their enums and the "engine.clip/1", "engine.timeline/1" and
// "engine.animator/1" formats (idempotent; also done at start-up).
void registerTypes(data::TypeRegistry& registry);
} // namespace anim

} // namespace engine
