#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// The script's home lines, each doing what its tap does: "home enter", "home exit", "home build ZONEID",
// "home unlock SPOTID", "home buy CARID" and "home sell SPOTID".
void registerHomeScriptCommands(Nerith::Framework::ScriptRunner &runner);
