#pragma once
namespace Nerith::Framework {
class ScriptRunner;
struct ScriptLine;
struct ScriptAnswer;
} // namespace Nerith::Framework
// fund buy | fund claim TARGET: the growth fund page's buttons; pack novice|pet buy | pack novice|pet claim:
// the three-day pack pages' buttons (the first claimable row); shop open|tab; pigbank: the bank's state.
void registerShopScriptCommands(Nerith::Framework::ScriptRunner &runner);
// goods pop <goodsId>: a tap on the shown container of the pack, and the pop-up it opened.
Nerith::Framework::ScriptAnswer goodsPopLine(Nerith::Framework::ScriptRunner &runner,
                                             const Nerith::Framework::ScriptLine &line);
