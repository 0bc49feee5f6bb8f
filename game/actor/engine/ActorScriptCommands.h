#pragma once
// The input script's actor lines, for trying the actor engine from the executable (nothing is saved):
//   actor spawn <TbAi id> <place>   spawns an actor of that row ("actor spawn 3: (0, 1) at (x, y, z)")
//   actor move <n> <place>          walks the script's n-th spawn there ("actor move 0: ok to (x, y, z)")
// A place is "x,y,z" or the name of an active scene object. And the actor lines of --print-ui.
#include <string>
#include <vector>

namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterActorScriptCommands(Nerith::Framework::ScriptRunner &runner);
// "actors: <n> live, capacity <c>, shadows <q>", then one "actor (i, v) at (x, y, z) <nav state> <group>"
// per live actor; nothing before the actor engine starts.
std::vector<std::string> ActorStatusLines();
} // namespace AppLogic
