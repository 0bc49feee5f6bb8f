#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}

// `ad ID`: a rewarded ad of that ad point, as a feature's button asks for it.
void registerAdScriptCommands(Nerith::Framework::ScriptRunner &runner);
