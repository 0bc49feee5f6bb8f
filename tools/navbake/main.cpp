// navbake: bakes a floor file (walkable triangles with their areas, and the agent's size) into a
// ".navmesh.bin" with Recast.
//   navbake FLOORS.json OUT.navmesh.bin
#include "engine/nav/bake/NavBake.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: navbake FLOORS.json OUT.navmesh.bin\n");
        return 2;
    }
    auto result = engine::nav::bakeFloorFile(argv[1]);
    if (!result.ok()) {
        std::fprintf(stderr, "navbake: %s\n", result.error.c_str());
        return 1;
    }
    std::filesystem::path out = argv[2];
    // A bare file name has an empty parent path, which cannot be created as a folder.
    if (out.has_parent_path())
        std::filesystem::create_directories(out.parent_path());
    // The bytes go to a neighbour of the target first, so a failed write leaves an existing
    // navmesh untouched. Being in the same folder, it can be renamed without a copy.
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream, so the file is flushed before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
        if (!f) {
            std::fprintf(stderr, "navbake: %s: cannot be written\n", out.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(tmp, out);
    std::printf("navbake: %s: %d polygons in %d tiles\n", out.string().c_str(), result.polygons, result.tiles);
    return 0;
}
