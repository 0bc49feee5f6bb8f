#pragma once
// LevelNavMesh: the navigation mesh of the level being played. Loading a level's mesh loads the level's
// package (SimConfig.SimLevelGameAssetPackagePrefix + id), finds its mesh (SimConfig.SimRuntimeLevelPrefix + id +
// "_NavMesh") and makes it the mesh that path queries run on. Main thread.
#include "engine/async/Task.h"

namespace AppLogic {

class LevelNavMesh {
public:
    // False, with the reason logged, when the package or its mesh is missing.
    static engine::Task<bool> Load(int levelId);
    // The level's package is released and path queries have no mesh until the next Load.
    static void Unload(int levelId);
};

} // namespace AppLogic
