/*
 * Registers the world map's page, cell and effect types under their string names in the shared
 * TypeRegistry. One function does all the work, and this file triggers it twice: once while its
 * statics are initialized and once from the SubsystemRegistration startup hook.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/level/pages/CloudLoadPage.h"
#include "game/level/pages/InvestmentBuildCell.h"
#include "game/level/pages/InvestmentBuildPages.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/LevelUnlockPopPage.h"
#include "game/ui/framework/PinchScale.h"

#include <typeindex>

// Every binary that links the world map keeps this file, so its templates find the page types.
extern "C" void hh_game_level_register() {
    // This can run more than once in a process, so whatever is added here must bear being added
    // again.
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::UI::CloudLoadPage>("CloudLoadPage");
    r.add<AppLogic::UI::EnterNewLevelPage>("EnterNewLevelPage");
    r.add<AppLogic::UI::LevelNamePage>("LevelNamePage");
    r.add<AppLogic::UI::LevelSystemPage>("LevelSystemPage");
    r.add<AppLogic::UI::AreaUI>("AreaUI");
    r.add<AppLogic::UI::SimLevelBtn>("SimLevelBtn");
    r.add<AppLogic::LevelArea>("LevelArea");
    r.add<AppLogic::UI::LevelUnlockPopPage>("LevelUnlockPopPage");
    r.add<AppLogic::InvestmentBuildCell>("InvestmentBuildCell");
    r.add<AppLogic::UIShadowEffect>("UIShadowEffect");
    r.add<AppLogic::UI::InvestmentBuildPanelPage>("InvestmentBuildPanelPage");
    r.add<AppLogic::UI::InvestmentBuildBuildPage>("InvestmentBuildBuildPage");
    r.add<AppLogic::UI::InvestmentBuildInfoPage>("InvestmentBuildInfoPage");
    r.add<AppLogic::UI::InvestmentBuildSelectSkinPage>("InvestmentBuildSelectSkinPage");
    r.add<AppLogic::UI::InvestmentBuildSkinCell>("InvestmentBuildSkinCell");
    // The map's zoom: the UI toolkit declares it, but nothing else in the game registers it yet.
    if (!r.find(std::type_index(typeid(Nerith::Ugui::PinchScale))))
        r.add<Nerith::Ugui::PinchScale>("PinchScale");
}

namespace {
// The comma expression calls the function for its effect and yields true, so the constant has a
// value to hold. This makes the types known before main code runs, without waiting for the startup
// hook.
const bool s_types = (hh_game_level_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "world map page types",
                                         &hh_game_level_register);
} // namespace
