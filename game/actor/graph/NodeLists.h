#pragma once
// The small list helpers the node classes share: their per-actor lists are plain vectors searched linearly.
#include "game/messages/ActorHandle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace AppLogic::NodeLists {

// Removes the actor's first entry: true when there was one.
inline bool EraseFirst(std::vector<ActorHandle> &list, ActorHandle actor) {
    auto it = std::find(list.begin(), list.end(), actor);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

inline bool Contains(const std::vector<int> &ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace AppLogic::NodeLists
