#pragma once
// Script lines that show the shared widgets on the live game: a currency fly, the info tip, the watch-ad
// pop-up and the cloud transition.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerWidgetScriptCommands(Nerith::Framework::ScriptRunner &runner);
