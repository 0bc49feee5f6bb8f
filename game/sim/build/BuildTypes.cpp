/*
 * Registers the build pages' types under string names and installs the simulation's page hooks.
 * The same function runs during static initialisation and is also handed to the engine's
 * SubsystemRegistration hook, so its body has to tolerate being repeated.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/sim/build/AdEventBtnDevZoneUpgradeAcc.h"
#include "game/sim/build/BuildQueuePage.h"
#include "game/sim/build/DevZoneBuildPage.h"
#include "game/sim/build/OfflineEarningsPage.h"
#include "game/sim/build/PlayerLevelHelpPage.h"

// Every binary that links the build pages keeps this file, so their templates find the pages' types.
extern "C" void hh_game_sim_build_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::DevZoneBuildPage>("DevZoneBuildPage");
    r.add<AppLogic::AdEventBtnDevZoneUpgradeAcc>("AdEventBtnDevZoneUpgradeAcc");
    r.add<AppLogic::BuildQueuePage>("BuildQueuePage");
    r.add<AppLogic::BuildQueueItem>("BuildQueueItem");
    r.add<AppLogic::OfflineEarningsPage>("OfflineEarningsPage");
    r.add<AppLogic::OfflineEarningsPageADBtn>("OfflineEarningsPageADBtn");
    r.add<AppLogic::PlayerLevelHelpPage>("PlayerLevelHelpPage");
    AppLogic::InstallSimPageHooks();
}

namespace {
// The comma expression runs the registration for its side effect and yields true, which gives the
// constant something to hold.
const bool s_types = (hh_game_sim_build_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "build page types",
                                         &hh_game_sim_build_register);
} // namespace
