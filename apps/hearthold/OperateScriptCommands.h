#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// The operate page's live neighbours, and the script's "sim select ZONEID".
void registerOperateScriptCommands(Nerith::Framework::ScriptRunner &runner);
