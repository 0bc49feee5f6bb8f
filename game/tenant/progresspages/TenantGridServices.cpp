#include "game/tenant/progresspages/TenantGridServices.h"

#include "game/account/GoodsItemManager.h"
#include "game/account/format/FormatUtility.h"

namespace AppLogic {

namespace {
TenantGridServices s_cautious;
TenantGridServices *s_installed = nullptr;
} // namespace

TenantGridServices &TenantGridServices::Get() { return s_installed ? *s_installed : s_cautious; }
void TenantGridServices::Install(TenantGridServices *services) { s_installed = services; }

GoodsItemLockPhase TenantGridServices::GoodsLockPhase(int) const { return GoodsItemLockPhase::None; }

std::string TenantGridServices::FormatTimeLocalize(double seconds, const std::string &format) const {
    return FormatUtility::FormatTimeLocalize(seconds, format);
}

} // namespace AppLogic
