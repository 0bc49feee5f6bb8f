#pragma once
// The input script's actor lines, for trying the actor engine from the executable (nothing is saved):
//   actor spawn <TbAi id> <place>   spawns an actor of that row ("actor spawn 3: (0, 1) at (x, y, z)")
//   actor move <n> <place>          walks the script's n-th spawn there ("actor move 0: ok to (x, y, z)")
//   actor interact <n> <point id>   uses that interaction point for its own time ("actor interact 0: ok")
//   actor queue <n> <queue id>      joins that queue ("actor queue 0: ok")
//   actor cancel <n>                ends its queue or interaction behaviour ("actor cancel 0: ok")
//   actor schedule <n>              puts it under its TbAi row's schedule ("actor schedule 0: ok")
//   actor graph <n> <address>       sends it into that graph's Default entry ("actor graph 0: ok")
// A place is "x,y,z" or the name of an active scene object. And the actor lines of --print-ui.
#include <string>
#include <vector>

namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterActorScriptCommands(Nerith::Framework::ScriptRunner &runner);
// "actors: <n> live, capacity <c>, shadows <q>", "points: <n> interaction (<o> occupied), <m> move, <q> queues
// (<h> held)", one "actor (i, v) at (x, y, z) <nav state> <group> <behaviour state> <node>" per live actor,
// where <node> is "<class> of <graph>" or "none", then "graphs: <n> loaded" and one "schedule <id>: block
// <hh:mm>, <k> actors" per running schedule; nothing before the actor engine starts.
std::vector<std::string> ActorStatusLines();
} // namespace AppLogic
