#pragma once
// The input script's path-query line, for trying the level's navigation mesh from the executable:
//   nav path X Y Z X Y Z [AREA ...]   (areas default to "Walkable" and "Jump")
// requests a path through NavMeshQueryManager, steps frames until it ends, and prints its status and corners.
namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterNavScriptCommands(Nerith::Framework::ScriptRunner &runner);
}
