#pragma once
// Script lines that show the HUD's overlay on the live game.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerHudScriptCommands(Nerith::Framework::ScriptRunner &runner);
