#pragma once
// The input script's tutorial lines: `tutorial` (the status line), `tutorial complete-all` and
// `tutorial complete ID`, which complete guides through the game's own paths and wait until the tutorial has
// let go of pop-ups and other guides.
namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterTutorialScriptCommands(Nerith::Framework::ScriptRunner& runner);
}
