#pragma once
// Built-in resources: read-only files shipped under <dataPath>/Resources. An object resource is the
// content file <path>.json (loaded synchronously, cached per path); raw bytes are <path>.bytes.
// Main thread only.
#include "engine/object/Object.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::resources {

// The file's main object; empty (no warning) when there is no such file, empty with a warning when the
// file cannot be read or holds no object.
Ref<Object> loadObject(std::string_view path);

// The main object when it is a T; empty otherwise.
template <class T> Ref<T> load(std::string_view path) { return loadObject(path).as<T>(); }

std::optional<std::vector<std::byte>> loadBytes(std::string_view path);

// Drops cached objects that no Ref points to any more.
void unloadUnused();
// Drops one cached object at once (Refs to it read dead), as an engine unloading an asset would.
void unload(std::string_view path);

} // namespace engine::resources
