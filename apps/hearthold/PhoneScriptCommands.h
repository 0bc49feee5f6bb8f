#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// chat open NPC | chat send | chat choose OPTION | chat claim | chat skip | chat close: the conversation
// page's buttons until the phone's chat pages are in the game.
void registerPhoneScriptCommands(Nerith::Framework::ScriptRunner &runner);
