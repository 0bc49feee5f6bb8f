#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}

// `wealth rankup|promote`, `tower build N`, `tower claim FLOOR`: what the ladder's and the tower's page
// buttons call, until those pages are in the game.
void registerEventScriptCommands(Nerith::Framework::ScriptRunner &runner);
