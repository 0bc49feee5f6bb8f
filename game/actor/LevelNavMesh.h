#pragma once
// LevelNavMesh: the navigation mesh of the level being played. Loading a level's mesh loads the level's
// package, finds its mesh asset (the sim names both from its settings: "SimScene_Level_101" and
// "SimLevel_101_NavMesh") and makes it the mesh that path queries run on. Main thread.
#include "engine/async/Task.h"

#include <string>

namespace AppLogic {

class LevelNavMesh {
public:
    // False, with the reason logged, when the package or its mesh is missing.
    static engine::Task<bool> Load(std::string package, std::string meshAddress);
    // The level's package is released and path queries have no mesh until the next Load.
    static void Unload(const std::string &package);
};

} // namespace AppLogic
