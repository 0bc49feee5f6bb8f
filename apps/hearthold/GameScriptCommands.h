#pragma once
// The script lines of the game beyond the runner's own, and the --print-ui report; shared by the executable and
// the page check, so both play the game through the same lines.
namespace Nerith::Framework {
class ScriptRunner;
}

void printUi();
void registerGameScriptCommands(Nerith::Framework::ScriptRunner &runner);
