#pragma once
// The script lines of the star levels: "star ID", "star claim-task ID INDEX", "star daily ID", "star upgrade ID".
namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterStarScriptCommands(Nerith::Framework::ScriptRunner &runner);
}
