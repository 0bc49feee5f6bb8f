#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// The script's "buildpage ZONEID": the page a tap on that zone opens while it is not operational.
void registerBuildScriptCommands(Nerith::Framework::ScriptRunner &runner);
