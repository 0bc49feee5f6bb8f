#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// fund buy | fund claim TARGET: the growth fund page's buttons; pack novice|pet buy | pack novice|pet claim:
// the three-day pack pages' buttons (the first claimable row).
void registerShopScriptCommands(Nerith::Framework::ScriptRunner &runner);
