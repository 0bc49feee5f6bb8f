/*
 * Puts the eight lease and protest page types into the type registry, each under its class name.
 * The same function is called while this file's statics are built and is also handed to the
 * SubsystemRegistration startup hook, so whatever is added to it has to tolerate running more than
 * once.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"

// Every binary that links the lease pages keeps this file, so their templates find the page types.
extern "C" void hh_game_tenant_lease_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::TenantRenewContractPage>("TenantRenewContractPage");
    r.add<AppLogic::TenantNewPage>("TenantNewPage");
    r.add<AppLogic::TenantUnSignPage>("TenantUnSignPage");
    r.add<AppLogic::TenantMaintainsPage>("TenantMaintainsPage");
    r.add<AppLogic::TenantRenewContractConfirmPage>("TenantRenewContractConfirmPage");
    r.add<AppLogic::TenantSignSealPage>("TenantSignSealPage");
    r.add<AppLogic::DevZoneRoomReqMoodProtestPage>("DevZoneRoomReqMoodProtestPage");
    r.add<AppLogic::TenantRoomReqMoodSolvePage>("TenantRoomReqMoodSolvePage");
}

namespace {
// The comma expression turns the void call into a bool initialiser.
const bool s_types = (hh_game_tenant_lease_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "lease page types",
                                         &hh_game_tenant_lease_register);
} // namespace
