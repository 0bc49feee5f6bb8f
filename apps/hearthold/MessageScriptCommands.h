#pragma once
// Script lines that open the message pages on the live game: reward pages and tenant experience previews.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerMessageScriptCommands(Nerith::Framework::ScriptRunner &runner);
