#pragma once
// The folders of the build a test or benchmark belongs to: the source tree, the build folder (its tools under
// their target's folder, tools/navbake/navbake) and the app data folder. They are read at run time
// ($HH_SOURCE_DIR, $HH_DATA_DIR when set, else the folders of the build the binary was linked in), so the units
// that use them name no folder and compile alike in every clone of the tree.
namespace engine {
const char *buildSourceDir();
const char *buildBinaryDir();
const char *buildDataDir();
} // namespace engine

#define HH_SOURCE_DIR (::engine::buildSourceDir())
#define HH_DATA_DIR (::engine::buildDataDir())
