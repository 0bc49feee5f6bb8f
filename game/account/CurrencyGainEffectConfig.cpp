/*
 * One table pairs each fly kind with its name, serving both the text lookup for log lines and the
 * enum registration with the type registry, so the two cannot drift apart.
 */
#include "game/account/CurrencyGainEffectConfig.h"

#include <utility>

namespace AppLogic {

namespace {
// A kind added to FlyEffectsType needs a row here too, or EnumName answers "?" for it and the
// registry is not given its name.
constexpr std::pair<const char*, FlyEffectsType> kNames[] = {
    {"Cash", FlyEffectsType::Cash},
    {"Diamond", FlyEffectsType::Diamond},
    {"Frame", FlyEffectsType::Frame},
    {"Contract", FlyEffectsType::Contract},
    {"BattlePassStar", FlyEffectsType::BattlePassStar},
    {"MedicalKit", FlyEffectsType::MedicalKit},
    {"NormalPetCoin", FlyEffectsType::NormalPetCoin},
    {"AdvancePetCoin", FlyEffectsType::AdvancePetCoin},
    {"Tin", FlyEffectsType::Tin},
    {"PlayerLevelPlus", FlyEffectsType::PlayerLevelPlus},
    {"CardPackBase", FlyEffectsType::CardPackBase},
    {"CardPackRare", FlyEffectsType::CardPackRare},
    {"CardPackLegend", FlyEffectsType::CardPackLegend},
    {"TenantExpCard", FlyEffectsType::TenantExpCard},
    {"TurntableStar", FlyEffectsType::TurntableStar},
    {"PigBank", FlyEffectsType::PigBank},
    {"TowerEvent", FlyEffectsType::TowerEvent},
    {"StarSimple", FlyEffectsType::StarSimple},
};
} // namespace

const char* EnumName(FlyEffectsType type) {
    // The names are string literals, so the returned pointer stays valid for the whole run and
    // callers need not copy it. A value outside the table, such as a cast 99, falls through to
    // "?".
    for (const auto& [name, value] : kNames)
        if (value == type) return name;
    return "?";
}

void CurrencyGainEffectConfig::RegisterTypes(engine::data::TypeRegistry& registry) {
    std::vector<std::pair<std::string, FlyEffectsType>> names;
    for (const auto& [name, value] : kNames) names.emplace_back(name, value);
    registry.addEnum<FlyEffectsType>(names);
}

void CurrencyGainEffectConfig::describe(engine::data::Describe<CurrencyGainEffectConfig>& d) {
    d.base<Nerith::Framework::GameConfig<CurrencyGainEffectConfig>>().field(
        "CurrencyGainEffectDic", &CurrencyGainEffectConfig::CurrencyGainEffectDic);
}

} // namespace AppLogic
