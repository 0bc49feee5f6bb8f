#pragma once
// One watcher of the tree's shape: told of a transform that changes place in the tree (parent, sibling
// order, scene roots, its type; before and after) or whose object is turned on or off. A module caching
// what lies under part of the tree tells from it whether the change reached that part, where the world's
// structure version goes up for any change anywhere.
namespace engine {

class Transform;

namespace scene {
enum class TreeChange { Moved, Activated };
using TreeWatcher = void (*)(const Transform&, TreeChange);
extern TreeWatcher treeWatcher;
inline void treeChanging(const Transform& t, TreeChange change = TreeChange::Moved) {
    if (treeWatcher) treeWatcher(t, change);
}
} // namespace scene

} // namespace engine
