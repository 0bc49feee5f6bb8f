#pragma once
// Shader property ids: one id per property name for the run, so materials and property blocks are set by
// number. Main thread only.
#include <string_view>

namespace engine::shader {

int propertyToId(std::string_view name);
// The name an id was made from; empty for an id never handed out.
std::string_view propertyName(int id);

} // namespace engine::shader
