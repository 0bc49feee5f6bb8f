/*
 * Hands out the installed services object, or one static default instance while none is installed,
 * and defines the defaults whose bodies need types the header only forward-declares.
 */
#include "game/tenant/progresspages/TenantGridServices.h"

#include "game/account/GoodsItemManager.h"
#include "game/framework/format/FormatUtility.h"

namespace AppLogic {

namespace {
TenantGridServices s_cautiousGrid;
TenantGridServices *s_installedGrid = nullptr;
} // namespace

TenantGridServices &TenantGridServices::Get() { return s_installedGrid ? *s_installedGrid : s_cautiousGrid; }
// The pointer is borrowed, so its owner keeps it alive while installed.
void TenantGridServices::Install(TenantGridServices *services) { s_installedGrid = services; }

GoodsItemLockPhase TenantGridServices::GoodsLockPhase(int) const { return GoodsItemLockPhase::None; }

std::string TenantGridServices::FormatTimeLocalize(double seconds, const std::string &format) const {
    return FormatUtility::FormatTimeLocalize(seconds, format);
}

} // namespace AppLogic
