#pragma once
// A page's children found by path once and kept while they live: the pages read the same children at every
// refresh.
#include "engine/object/Object.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace AppLogic {

using ChildCache = std::map<std::string, engine::Ref<engine::GameObject>>;

engine::GameObject *CachedChild(ChildCache &cache, engine::Transform &root, const std::string &path);

} // namespace AppLogic
