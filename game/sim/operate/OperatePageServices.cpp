/*
 * Keeps the process-wide choice of page services and supplies the base class's sprite lookup.
 */
#include "game/sim/operate/OperatePageServices.h"

#include "engine/assets/AssetTypes.h"
#include "game/framework/assets/GameAssetHelper.h"

namespace AppLogic {

namespace {
OperatePageServices *g_installed = nullptr;
}

OperatePageServices &OperatePageServices::Get() {
    // Built on first use and kept as the fallback, so Get always has an object to return.
    static OperatePageServices cautious;
    return g_installed ? *g_installed : cautious;
}

// Only the pointer is kept, without ownership: install null or another object before destroying
// the current one.
void OperatePageServices::Install(OperatePageServices *services) { g_installed = services; }

engine::Sprite *OperatePageServices::FindSprite(const std::string &address) const {
    if (address.empty()) return nullptr;
    // Outside a game run (no asset service) nothing is found.
    if (!Nerith::Framework::GameAssetHelper::IsInit()) return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

} // namespace AppLogic
