#include "game/account/AccountTypes.h"

#include "game/account/CurrencyGainEffect.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsUIContainers.h"
#include "game/account/QuickPurchasePages.h"

#include "engine/core/Engine.h"

namespace AppLogic {

void RegisterAccountTypes(engine::data::TypeRegistry& r) {
    CurrencyGainEffectConfig::RegisterTypes(r);
    r.add<CurrencyGainEffectBase>("CurrencyGainEffectBase");
    r.add<UIParticleGainEffect>("UIParticleGainEffect");
    r.add<CurrencyGainEffectHelper>("CurrencyGainEffectHelper");
    RegisterGoodsContainerTypes(r);
    RegisterQuickPurchaseTypes(r);
}

} // namespace AppLogic

// Every binary that links the account library keeps this file (its CMakeLists.txt names the symbol), so
// fly-effect templates load in any binary.
extern "C" void hh_game_account_register() { AppLogic::RegisterAccountTypes(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_game_account_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "account types",
                                         &hh_game_account_register);
} // namespace
