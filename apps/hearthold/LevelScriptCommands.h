#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// The script's world-map lines, each doing what its tap does: "level unlock-area ID", "level buy ID",
// "level enter ID" and "invest build|upgrade|claim ID".
void registerLevelScriptCommands(Nerith::Framework::ScriptRunner &runner);
