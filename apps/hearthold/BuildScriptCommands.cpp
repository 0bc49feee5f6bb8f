/*
 * Adds the command buildpage, which opens the build page of a zone given by its id. It finds the
 * zone through the simulation manager, turns away one that is already operational and leaves the
 * page choice to SelectDevZoneFocusPage.
 */
#include "BuildScriptCommands.h"

#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/build/DevZoneBuildPage.h"

#include <cstdlib>
#include <string>

void registerBuildScriptCommands(Nerith::Framework::ScriptRunner &runner) {
    using Nerith::Framework::ScriptAnswer;
    runner.registerScriptCommand("buildpage", [](Nerith::Framework::ScriptRunner &, const Nerith::Framework::ScriptLine &line) {
        if (line.words.size() != 2) return ScriptAnswer::Failed("buildpage ZONEID");
        auto *app = NxGame::GameApp::App::Instance();
        AppLogic::SimManager *sim = app ? app->SimManager() : nullptr;
        if (!sim) return ScriptAnswer::Failed("no sim");
        // std::atoi gives 0 for a word that does not start with a number, so such a word is looked
        // up as zone 0.
        AppLogic::DevZoneModel *zone = sim->GetDevZoneModelById(std::atoi(line.words[1].c_str()));
        if (!zone) return ScriptAnswer::Refused("no zone " + line.words[1] + " in this level");
        // Checked before the page is requested, so an operational zone gets its own answer and no
        // page is touched.
        if (zone->CurrentState == AppLogic::DevZoneState::Operational) return ScriptAnswer::Refused("the zone is operational");
        if (!AppLogic::SelectDevZoneFocusPage(*zone, false)) return ScriptAnswer::Refused("the build page did not open");
        return ScriptAnswer::Done("buildpage " + line.words[1] + ": ok");
    });
}
