#pragma once
// The kinds of currency fly effect and the settings asset naming each kind's effect template.
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace AppLogic {

enum class FlyEffectsType : std::int32_t {
    Cash = 0,
    Diamond = 1,
    Frame = 2,   // the player-level point
    Contract = 3,
    BattlePassStar = 4,
    MedicalKit = 5,
    NormalPetCoin = 6,
    AdvancePetCoin = 7,
    Tin = 8,
    PlayerLevelPlus = 9,
    CardPackBase = 10,
    CardPackRare = 11,
    CardPackLegend = 12,
    TenantExpCard = 13,
    TurntableStar = 14,
    PigBank = 15,
    TowerEvent = 16,
    StarSimple = 17,
};

const char* EnumName(FlyEffectsType type);

class CurrencyGainEffectConfig : public Nerith::Framework::GameConfig<CurrencyGainEffectConfig> {
public:
    static constexpr std::string_view kName = "CurrencyGainEffectConfig";
    // The effect template of each kind; authored with the asset.
    std::map<FlyEffectsType, Nerith::Framework::AssetPathRef> CurrencyGainEffectDic;

    static void RegisterTypes(engine::data::TypeRegistry& registry);
    static void describe(engine::data::Describe<CurrencyGainEffectConfig>& d);
};

} // namespace AppLogic
