/*
 * Runs the "sim" script command, which selects a zone, builds or upgrades a zone, or upgrades a
 * facility in the running sim. The handler checks the words and hands the id on, along with the
 * word as typed for use in the answers. SimBuild and SimUpgrade try the action first and look for
 * a reason only when it fails. They note beforehand the states that the reason depends on, and the
 * try fills the lists that explain a shortfall.
 */
#include "OperateScriptCommands.h"

#include "game/app/LiveApp.h"
#include "game/app/LiveLease.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/core/Log.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using live::sim;

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

// Joins the costs as "Cash 500", with ", " between entries; the empty text marks the first one. An
// empty list gives an empty text, so callers test the list before they use it.
std::string CostText(const std::vector<cfg::Hearthold::GameCurrencyNum> &costs) {
    std::string text;
    for (const auto &c : costs)
        text +=
            (text.empty() ? "" : ", ") + std::string(cfg::Hearthold::EnumName(c.Type)) + " " + std::to_string(c.Num);
    return text;
}

ScriptAnswer SimBuild(AppLogic::SimManager &s, int id, const std::string &word) {
    auto *zone = s.GetDevZoneModelById(id);
    if (!zone)
        return ScriptAnswer::Refused("no zone " + word + " in this level");
    // Read before the try, so the reasons below describe the zone as the line found it.
    const bool wasBuilding = zone->IsUpgrading(), wasMax = zone->IsMaxLevel();
    std::vector<cfg::Hearthold::GameCurrencyNum> costs;
    // The build page's button: a cost list only.
    if (s.TryStartUpgradeDevZone(*zone, &costs, nullptr, nullptr, true))
        return ScriptAnswer::Done("sim build " + word + ": ok");
    // The reasons are tested in a fixed order and the first that holds is reported. With a full
    // queue and a zone at its top level, the answer is "build queue full".
    if (!s.CanStartBuildOrUpgrade(false))
        return ScriptAnswer::Refused("build queue full");
    if (wasBuilding)
        return ScriptAnswer::Refused("building");
    if (wasMax)
        return ScriptAnswer::Refused("max level");
    // The list was handed to the failed try, so entries in it mean that the cost was the obstacle.
    // With none left to name, the general refusal follows.
    if (!costs.empty())
        return ScriptAnswer::Refused("short of " + CostText(costs));
    return ScriptAnswer::Refused("requirements not met");
}

ScriptAnswer SimUpgrade(AppLogic::SimManager &s, int id, const std::string &word) {
    auto *facility = s.GetFacilityModelById(id);
    if (!facility)
        return ScriptAnswer::Refused("no facility " + word + " in this level");
    const bool wasMax = facility->IsMaxLevel();
    std::vector<cfg::Hearthold::GameCurrencyNum> costs;
    // Passed along with the costs so that unmet conditions can be told apart from a lack of
    // currency.
    AppLogic::SimObjectModel::ConditionList conditions;
    // The operate page's button: a cost and a condition list, costs paid.
    if (s.TryUpgradeSimObject(facility, &costs, &conditions, nullptr, true))
        return ScriptAnswer::Done("sim upgrade " + word + ": ok");
    if (wasMax)
        return ScriptAnswer::Refused("max level");
    // Costs are looked at before conditions, so a facility that lacks both is reported as short of
    // currency.
    if (!costs.empty())
        return ScriptAnswer::Refused("short of " + CostText(costs));
    if (!conditions.empty())
        return ScriptAnswer::Refused("conditions not met");
    return ScriptAnswer::Refused("requirements not met");
}

} // namespace

void registerOperateScriptCommands(ScriptRunner &runner) {
    // sim select ZONEID: what a tap on that zone does. sim build ZONEID and sim upgrade FACILITYID: what the
    // build page's and the operate page's upgrade buttons do, costs included.
    runner.registerScriptCommand("sim", [](ScriptRunner &, const ScriptLine &line) {
        const auto &w = line.words;
        if (w.size() != 3 || (w[1] != "select" && w[1] != "build" && w[1] != "upgrade"))
            return ScriptAnswer::Failed("sim select ZONEID | sim build ZONEID | sim upgrade FACILITYID");
        auto *s = sim();
        if (!s)
            return ScriptAnswer::Failed("no sim");
        // A word that does not start with a number becomes 0 and is looked up like any other id.
        // The answers quote the word itself, so they show what was typed.
        const int id = std::atoi(w[2].c_str());
        if (w[1] == "build")
            return SimBuild(*s, id, w[2]);
        if (w[1] == "upgrade")
            return SimUpgrade(*s, id, w[2]);
        // The selection returns its reason for refusing as text, and an empty text means success.
        const std::string reason = AppLogic::SelectDevZoneWithId(*s, id, -1, false, UIStateId::UI_Dummy, true);
        if (!reason.empty())
            return ScriptAnswer::Refused(reason);
        return ScriptAnswer::Done("sim select " + w[2] + ": ok");
    });
}
