#pragma once
// The lease pages' script lines.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerLeaseScriptCommands(Nerith::Framework::ScriptRunner &runner);
