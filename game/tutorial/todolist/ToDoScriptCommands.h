#pragma once
// The script lines of the to-do list: "todo" and "todo jump KIND".
namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterToDoScriptCommands(Nerith::Framework::ScriptRunner &runner);
}
