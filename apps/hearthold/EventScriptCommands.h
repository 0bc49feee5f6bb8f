#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}

// `wealth rankup|promote`, `tower build N`, `tower claim FLOOR`, `cards buy|open PACK`, `cards ad`,
// `cards claim sub|theme ID`: what the ladder's, the tower's and the album's page buttons call, until those
// pages are in the game.
void registerEventScriptCommands(Nerith::Framework::ScriptRunner &runner);
