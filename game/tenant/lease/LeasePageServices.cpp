/*
 * Holds which service object the lease pages talk to, and gives the base class the two answers
 * that need currency and time formatting helpers. Get falls back to a static base instance.
 */
#include "game/tenant/lease/LeasePageServices.h"

#include "engine/assets/AssetTypes.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/format/FormatUtility.h"

namespace AppLogic {

namespace {
LeasePageServices s_cautious;
LeasePageServices *s_installed = nullptr;
} // namespace

LeasePageServices &LeasePageServices::Get() { return s_installed ? *s_installed : s_cautious; }
// Only the pointer is kept, so the object must outlive its installation; null restores the
// fallback.
void LeasePageServices::Install(LeasePageServices *services) { s_installed = services; }

engine::Sprite *LeasePageServices::CurrencySprite(cfg::Hearthold::GameCurrencyType type) const {
    return GameCurrencyUtility::GetCurrencySprite(type, GameCurrencySpriteType::Standard).get();
}

std::string LeasePageServices::FormatTimeLocalize(double seconds) const {
    return FormatUtility::FormatTimeLocalize(seconds, "0");
}

} // namespace AppLogic
