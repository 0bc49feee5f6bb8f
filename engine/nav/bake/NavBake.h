#pragma once
// Baking a navigation mesh with Recast: walkable triangles, each in a named area, and the agent's size go in;
// the bytes of a ".navmesh.bin" come out (the area-name table, then one Detour tile per square of the floor
// that holds walkable ground). tools/navbake runs this on floor files; tests bake small floors in memory.
//
// A floor file (JSON):
//   {"agent": {"radius": 0.25, "height": 1.8, "maxClimb": 0.3, "maxSlope": 45, "cellSize": 0.1,
//              "cellHeight": 0.05, "tileSize": 64},
//    "areas": ["Walkable", "Not Walkable", "Jump"],
//    "floors": [{"name": "Room", "area": "Walkable", "rect": [x0, z0, x1, z1], "y": 0},
//               {"name": "Stairs", "area": "Walkable", "quad": [[x, y, z], [x, y, z], [x, y, z], [x, y, z]]},
//               {"area": "Jump", "triangles": [[[x, y, z], [x, y, z], [x, y, z]]]}]}
// Every agent field is optional. A triangle's winding does not matter: each is turned to face up.
#include <glm/vec3.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nav {

struct NavAgentSettings {
    float radius = 0.25f;
    float height = 1.8f;
    float maxClimb = 0.3f;
    float maxSlope = 45.0f; // degrees
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 64; // cells along a tile's side
};

struct NavFloorInput {
    std::vector<std::string> areas;   // index = area of the baked polygons
    std::vector<glm::vec3> triangles; // three corners per triangle
    std::vector<int> triangleAreas;   // one per triangle
    NavAgentSettings agent;

    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area);
    // An axis-aligned floor at height y.
    void addRect(float x0, float z0, float x1, float z1, float y, int area);
};

struct NavBakeResult {
    std::vector<std::byte> bytes;
    int polygons = 0;
    int tiles = 0;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

NavBakeResult bakeNavMesh(const NavFloorInput &input);

// A floor file's text read into `out`; false with a message that starts with `source` when it is not one.
bool parseFloorFile(std::string_view text, const std::string &source, NavFloorInput &out, std::string &error);
// Reads and bakes a floor file; errors name the file.
NavBakeResult bakeFloorFile(const std::filesystem::path &file);

} // namespace engine::nav
