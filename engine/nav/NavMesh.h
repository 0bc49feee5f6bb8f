#pragma once
// A navigation mesh: Detour tiles and the table of area names, read from a ".navmesh.bin" (written by
// tools/navbake) or from an "engine.navmesh/1" asset of a bundle
//   {"format": "engine.navmesh/1", "guid": "…", "data": {"$file": "Level.navmesh.bin"}}
// Polygon areas index the name table; polygon flags are 1 << area. The mesh is read-only once loaded and is
// shared by every thread; queries run on it through NavQuery.
#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class dtNavMesh;

namespace engine {

class NavMesh : public Object {
public:
    ~NavMesh() override;

    // The mesh in `bytes`, or nullptr with the reason in `error` when they are not a whole, undamaged mesh.
    static std::unique_ptr<NavMesh> load(std::span<const std::byte> bytes, std::string &error);

    // The area's index, or -1 for a name the mesh does not know.
    int areaFromName(std::string_view name) const;
    const std::vector<std::string> &areaNames() const { return areas_; }
    int polygonCount() const { return polygons_; }
    int tileCount() const { return tiles_; }

    const dtNavMesh &detour() const { return *mesh_; }

private:
    NavMesh() = default;
    struct Free {
        void operator()(dtNavMesh *m) const;
    };
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::vector<std::string> areas_;
    int polygons_ = 0;
    int tiles_ = 0;
};

namespace nav {
inline constexpr const char *kNavMeshFormat = "engine.navmesh/1";
inline constexpr int kMaxAreas = 16; // polygon flags are 16 bits wide

// The mesh path queries run on by default (a level sets its mesh when it opens); nullptr when none is set
// or it was unloaded. Per engine, main thread.
NavMesh *defaultMesh();
void setDefaultMesh(NavMesh *mesh);

// Registers the "engine.navmesh/1" format with the asset loader (idempotent; also done at engine start).
void registerContent();
} // namespace nav

} // namespace engine
