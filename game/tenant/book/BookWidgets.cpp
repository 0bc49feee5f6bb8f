/*
 * Registers the tenant book's page and item types by name with the engine's type registry. One
 * function does the work, and two static objects at the end of the file trigger it, so no page has
 * to register itself.
 */
#include "game/tenant/book/TenantDetailPages.h"
#include "game/tenant/book/TenantHandbookPages.h"
#include "game/tenant/book/TenantStoryPages.h"

// Every binary that links the tenant book pages keeps this file, so templates find their types.
#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

// A new page or item class needs a line here, with the name its templates use.
extern "C" void hh_game_tenant_book_register() {
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::TenantDetailPage>("TenantDetailPage");
    r.add<AppLogic::TenantDescDetailPage>("TenantDescDetailPage");
    r.add<AppLogic::TenantHoodBookNewItem>("TenantHoodBookNewItem");
    r.add<AppLogic::TenantHoodBookNewPage>("TenantHoodBookNewPage");
    r.add<AppLogic::TenantHoodBookItem>("TenantHoodBookItem");
    r.add<AppLogic::TenantHoodBookPage>("TenantHoodBookPage");
    r.add<AppLogic::HoodBookRewardPage>("HoodBookRewardPage");
    r.add<AppLogic::TenantStoryChatItem>("TenantStoryChatItem");
    r.add<AppLogic::TenantStoryUnlockItem>("TenantStoryUnlockItem");
    r.add<AppLogic::TenantStoryItem>("TenantStoryItem");
    r.add<AppLogic::TenantStoryPage>("TenantStoryPage");
}

namespace {
// The comma expression runs the registration during static initialization and leaves true as the
// value.
const bool s_types = (hh_game_tenant_book_register(), true);
// Hands the same function to the engine's SubsystemRegistration startup hook.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "tenant book types",
                                         &hh_game_tenant_book_register);
} // namespace
