#pragma once
// The input script's task lines, until the task page is in the game: `task` (one line per slot of the current
// level), `task claim ID` (the task button's plain claim, cash-limit prompt included), `task safe` (the safe
// box) and `task safe open` (the safe panel's open road: cash-limit prompt, then the safe's rewarded ad).
namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterTaskScriptCommands(Nerith::Framework::ScriptRunner &runner);
}
