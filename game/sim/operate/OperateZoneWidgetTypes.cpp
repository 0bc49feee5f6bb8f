/*
 * Puts the operate page's zone panels and their cells into the type registry by name. One function
 * does the adding, and it is given both to a static initialiser and to a startup hook.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/DevZoneOperateServiceReqNew.h"
#include "game/sim/operate/DevZoneOperateSpecialType.h"
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"

// Every binary that links the operate page keeps this file, so its template finds the zone panels' types.
extern "C" void hh_game_sim_operate_widgets_register() {
    auto &r = engine::data::TypeRegistry::instance();
    // One name stands for the whole set: if it is there, an earlier run has added the types, so a
    // second run adds nothing twice.
    if (r.find("DevZoneOperateRoomReq")) return;
    r.add<AppLogic::DevZoneOperateRoomReqCell>("DevZoneOperateRoomReqCell");
    r.add<AppLogic::DevZoneOperateRoomReq>("DevZoneOperateRoomReq");
    r.add<AppLogic::DevZoneOperateServiceReqCell>("DevZoneOperateServiceReqCell");
    r.add<AppLogic::DevZoneOperateServiceReqNew>("DevZoneOperateServiceReqNew");
    r.add<AppLogic::DevZoneOperateSpecialType>("DevZoneOperateSpecialType");
    r.add<AppLogic::DevZoneOperateTenantSignReqGridCell>("DevZoneOperateTenantSignReqGridCell");
    r.add<AppLogic::DevZoneOperateTenantSignReq>("DevZoneOperateTenantSignReq");
}

namespace {
// The comma expression calls the function while statics are initialised, then yields true to give
// the constant a value.
const bool s_zoneWidgetTypes = (hh_game_sim_operate_widgets_register(), true);
const engine::RuntimeInit s_zoneWidgetRegistration(engine::StartupHook::SubsystemRegistration, "operate zone panel types",
                                         &hh_game_sim_operate_widgets_register);
} // namespace
