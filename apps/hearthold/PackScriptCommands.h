#pragma once
#include <string>
namespace Nerith::Framework {
class ScriptRunner;
}
// packslot tap <n>: a tap on the main page's pack slot n (the column expanded first when it hides it).
void registerPackScriptCommands(Nerith::Framework::ScriptRunner &runner);
// "pack slots: 1 goods 3, 2 goods 53, 3 none, ..." for the main page's slots; empty without a main page.
std::string PackSlotsLine();
