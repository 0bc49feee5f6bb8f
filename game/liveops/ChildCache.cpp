/*
 * Finds a child by path and remembers it, searching again once the remembered object is gone.
 */
#include "game/liveops/ChildCache.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace AppLogic {

engine::GameObject *CachedChild(ChildCache &cache, engine::Transform &root, const std::string &path) {
    auto it = cache.find(path);
    if (it != cache.end() && it->second.get())
        return it->second.get();
    // A miss is not stored, so a child added later is still found.
    auto *t = root.find(path);
    if (!t)
        return nullptr;
    cache[path] = engine::Ref<engine::GameObject>(&t->gameObject());
    return &t->gameObject();
}

} // namespace AppLogic
