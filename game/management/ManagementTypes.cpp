/*
 * Adds the management panel's page, content and item types to the engine's type registry, each
 * under a string equal to its class name. One function does all the adding, and two file-level
 * constants at the end tie it to start-up: the first calls it during static initialisation, the
 * second hands it to the engine as a start-up hook. A new panel type needs its own line in that
 * function.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/management/ManagementPages.h"
#include "game/management/OneLevelupPage.h"

// Every binary that links the management panel keeps this file, so its page templates find their types.
extern "C" void hh_game_management_register() {
    using namespace AppLogic::UI;
    auto &r = engine::data::TypeRegistry::instance();
    r.add<OneLevelupPage>("OneLevelupPage");
    r.add<GameManagerPage>("GameManagerPage");
    r.add<GameManagerBuildContent>("GameManagerBuildContent");
    r.add<GameManagerBuildItem>("GameManagerBuildItem");
    r.add<GameManagerGoldContentItem>("GameManagerGoldContentItem");
    r.add<GameManagerGoldTabItem>("GameManagerGoldTabItem");
    r.add<GameManagerGoldItem>("GameManagerGoldItem");
    r.add<GameManagerIncomeRootItem>("GameManagerIncomeRootItem");
    r.add<GameManagerInComeItem>("GameManagerInComeItem");
    r.add<GameManagerPetContent>("GameManagerPetContent");
    r.add<GameManagerPetItem>("GameManagerPetItem");
    r.add<GameManagerTenantContent>("GameManagerTenantContent");
    r.add<GameManagerTenantItem>("GameManagerTenantItem");
    r.add<ZevedizAdozPage>("ZevedizAdozPage");
    r.add<ZevedizAdozRewardCell>("ZevedizAdozRewardCell");
    r.add<IncomeStatisticsPage>("IncomeStatisticsPage");
    r.add<IncomeStatisticsLevelItem>("IncomeStatisticsLevelItem");
    r.add<IncomeStatisticsCountryItem>("IncomeStatisticsCountryItem");
    r.add<IncomeStatisticsBuffPopPage>("IncomeStatisticsBuffPopPage");
    r.add<IncomeStatisticsApartmentPopPage>("IncomeStatisticsApartmentPopPage");
}

namespace {
// The comma operator runs the function and then yields true, so the constant exists only for the
// call made while it is initialised.
const bool s_types = (hh_game_management_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "management page types",
                                         &hh_game_management_register);
} // namespace
