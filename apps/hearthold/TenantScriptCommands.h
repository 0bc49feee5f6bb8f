#pragma once
// Script lines that drive the tenants on the live game: the free listing and the tenant tasks.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerTenantScriptCommands(Nerith::Framework::ScriptRunner &runner);
