#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// online claim N | online drop | online bank: the online-time page's buttons.
void registerOnlineTimeScriptCommands(Nerith::Framework::ScriptRunner &runner);
