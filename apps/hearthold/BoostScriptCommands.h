#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}

// `offer ID`, `offer refuse ID`, `offer diamonds ExtraCash`, `double income|intimacy ad`: what the offer slots,
// the shop's offer buttons and the double-buff page's ad button do.
void registerBoostScriptCommands(Nerith::Framework::ScriptRunner &runner);
