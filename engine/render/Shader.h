#pragma once
// Shader property ids: one id per property name for the run, so materials and property blocks are set by
// number. Main thread only.
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Texture2D;
struct ShaderProperties;
} // namespace engine

namespace engine::shader {

int propertyToId(std::string_view name);
// The name an id was made from; empty for an id never handed out.
std::string_view propertyName(int id);

// Values every shader sees unless its material sets its own, kept per engine. A colour is kept as a vector.
void setGlobalFloat(int id, float v);
void setGlobalVector(int id, vec4 v);
void setGlobalColor(int id, Color c);
void setGlobalTexture(int id, Texture2D* t);
const ShaderProperties& globals();
// Moves with every change of a global above, in any engine (setting the value held is none).
std::uint64_t globalsChanges();

} // namespace engine::shader
