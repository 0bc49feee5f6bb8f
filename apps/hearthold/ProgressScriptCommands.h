#pragma once
// The experience, grid, task and level-up pages' script lines.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerProgressScriptCommands(Nerith::Framework::ScriptRunner &runner);
