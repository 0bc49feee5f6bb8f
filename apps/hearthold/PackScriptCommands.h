#pragma once
#include <string>
#include <vector>
namespace Nerith::Framework {
class ScriptRunner;
}
// packslot tap <n>: a tap on the main page's pack slot n (the column expanded first when it hides it);
// threeday open novice|pet: a tap on the pack's entry; threeday claim novice|pet: the open claim page's button.
void registerPackScriptCommands(Nerith::Framework::ScriptRunner &runner);
// "pack slots: 1 goods 3, 2 goods 53, 3 none, ..." for the main page's slots; empty without a main page.
std::string PackSlotsLine();
// "threeday pet page: rows claimed locked locked, countdown 13:59:59" for each open claim page.
std::vector<std::string> ThreeDayPageLines();
