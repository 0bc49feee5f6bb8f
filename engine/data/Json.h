#pragma once
// The content JSON type with the whole library. Headers that only pass Json values along see the forward
// declaration (engine/data/TypeRegistry.h); a source file that builds, reads or prints them includes this.
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>
