/*
 * Enters the operate page's types in the type registry under the names a template uses to find
 * them. One function does all the adding, and it is both run during static initialization and
 * handed to a startup hook.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneTenantSignReqCell.h"
#include "game/sim/operate/PlayerLevelStarCell.h"
#include "game/sim/operate/SimObjectPropertyCell.h"
#include "game/sim/operate/SimObjectCell.h"

// Every binary that links the operate page keeps this file, so its template finds the page's types.
extern "C" void hh_game_sim_operate_register() {
    // A type's string must match the name used in the template, so renaming a class here means
    // keeping the two in step.
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::DevZoneOperatePage>("DevZoneOperatePage");
    r.add<AppLogic::SimObjectCell>("SimObjectCell");
    r.add<AppLogic::PlayerLevelStarCell>("PlayerLevelStarCell");
    r.add<AppLogic::SimObjectPropertyCell>("SimObjectPropertyCell");
    r.add<AppLogic::FramePropertyCell>("FramePropertyCell");
    r.add<AppLogic::ClerkRoomPanel>("ClerkRoomPanel");
    r.add<AppLogic::SimLevelSwitchPage>("SimLevelSwitchPage");
    r.add<AppLogic::DevZoneTenantSignReqCell>("DevZoneTenantSignReqCell");
}

namespace {
// The comma expression runs the registration for its effect and yields true just to initialize the
// constant.
const bool s_types = (hh_game_sim_operate_register(), true);
// The hook gets the same function, so the registration has to tolerate running more than once.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "operate page types",
                                         &hh_game_sim_operate_register);
} // namespace
