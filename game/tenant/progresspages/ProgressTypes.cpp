/*
 * Registers the progress pages, their cells and the reward item in the type registry, under the
 * names their templates use. One function does it all and is started from two places below.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/tenant/progresspages/ExpCardHelpPage.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/progresspages/TenantGridPage.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"
#include "game/tenant/progresspages/TenantTaskPage.h"

// Every binary that links the progress pages keeps this file, so their templates find the page types.
extern "C" void hh_game_tenant_progresspages_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::TenantExpOperatePage>("TenantExpOperatePage");
    r.add<AppLogic::TenantLevelUpPage>("TenantLevelUpPage");
    r.add<AppLogic::ExpCardHelpPage>("ExpCardHelpPage");
    r.add<AppLogic::TenantTaskPage>("TenantTaskPage");
    r.add<AppLogic::TenantTaskGridCell>("TenantTaskGridCell");
    r.add<AppLogic::CommonRewardItem>("CommonRewardItem");
    r.add<AppLogic::TenantGridPage>("TenantGridPage");
    r.add<AppLogic::TenantGridCell>("TenantGridCell");
}

namespace {
// Runs the registration during static initialisation; the comma expression turns the void call
// into a value for the bool. The hook below runs the same function at subsystem registration, so
// it has to bear repeated calls.
const bool s_types = (hh_game_tenant_progresspages_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "tenant progress page types",
                                         &hh_game_tenant_progresspages_register);
} // namespace
