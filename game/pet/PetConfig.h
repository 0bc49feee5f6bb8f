/*
 * Holds the pet tuning as public members with defaults, which describe exposes by name. A pod is a
 * GachaInfo value, and the three pods are optional, so code must test one before using it. The
 * sprite getters pass their own map to the private Find, which gives null for a rarity without an
 * entry.
 */
#pragma once
// The pet feature's settings asset: unlock levels, the rename and heal prices, the sickness and protest
// timers, the three pods, the ad-draw stock and the sprites each rarity shows with.
#include "cfg/Enums.h"
#include "engine/math/MathData.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace engine {
class Sprite;
}

namespace AppLogic::Pet {

// The values are written out and the size is fixed at 32 bits, so reordering the names leaves the
// numbers alone. RegisterAll lists the names separately.
enum class PetBoxType : std::int32_t { Ad = 0, Normal = 1, Advance = 2 };

// One pod. Only rarities in GachaRarityInfos can be drawn.
struct GachaInfo {
    // A draw from an ad pod uses up the ad stock; the currency check and the payment are skipped.
    bool IsAd = false;
    ::AppLogic::Pet::PetBoxType PetBoxType = ::AppLogic::Pet::PetBoxType::Ad;
    cfg::Hearthold::GameCurrencyType CostCurrencyType{};
    std::int32_t CostCurrencyNumOnce = 0;
    // The full price of ten openings, not a price per draw: with 100 for one and 900 here, a
    // tenfold draw costs 900 in one payment.
    std::int32_t CostCurrencyNumTenth = 0;
    // Relative weights, which need not add up to 1 or 100. With unlocked pets in both rarities,
    // weights 3 and 1 give chances of 75% and 25%. A weight of 0 or less takes the rarity out.
    std::map<cfg::Hearthold::PetRarityType, float> GachaRarityInfos;
    // Both ends are included: 2 and 4 give 2, 3 or 4. When the maximum is not above the minimum,
    // the minimum is paid without a roll.
    std::int32_t OneTinMin = 0, OneTinMax = 0, TenTinMin = 0, TenTinMax = 0;
    static void describe(engine::data::Describe<GachaInfo> &d);
};

class PetConfig : public Nerith::Framework::GameConfig<PetConfig> {
public:
    using Rarity = cfg::Hearthold::PetRarityType;
    using AssetPathRef = Nerith::Framework::AssetPathRef;
    using SpriteMap = std::map<Rarity, AssetPathRef>;
    static constexpr std::string_view kName = "PetConfig";

    std::int32_t UnlockMapLevel{2};
    std::int32_t UnlockPlayerLevel{30};
    std::int32_t PetChangeNameDiamondCost{20};
    // While the pet guide runs, draws give this pet; if no model has this id, the normal weighted
    // roll is used.
    std::int32_t TutorialPetId{11001};
    float SickCheckMinMin{2};
    float SickCheckMinMax{5};
    float SickCD{5};
    std::int32_t PetSickDiamondCost{5};
    std::int32_t PetSickMedicalKitCost{1};
    std::int32_t PetProtestUnlockMapLevel{3};
    float NoPetProtestCheckMinMin{2};
    float NoPetProtestCheckMinMax{5};
    float NoPetProtestCheckProbability{0.5f};
    std::int32_t NoPetProtestDiamondCost{5};
    float PetSignCameraSize{5};
    std::map<cfg::Hearthold::GameCurrencyType, std::int32_t> PetGchaDiamondExchageDic{};
    std::map<Rarity, std::int32_t> PetPiecesDiamondExchageDic{};
    std::int32_t TinDiamondExchage{5};
    // The refill stops at this many ad draws.
    std::int32_t AdGachaTimesMax{3};
    // The time for one refilled draw, not for the whole stock: with the defaults, three draws take
    // 3 x 7200 = 21600 seconds.
    std::int32_t AdGachaTimesRecoverSeconds{7200};
    // When this is empty, an ad draw ends with NoPet before any ad is requested.
    std::optional<GachaInfo> AdGachaInfo{};
    std::optional<GachaInfo> NormalGachaInfo{};
    std::optional<GachaInfo> AdvanceGachaInfo{};
    SpriteMap PetCommonBGDic{};
    SpriteMap PetCommonBG2Dic{};
    SpriteMap PetCommonWhiteBG2Dic{};
    SpriteMap PetCommonBGHeadDic{};
    // Holds colours, so it has no getter through Find as the sprite maps do.
    std::map<Rarity, engine::Color> PetCommonTextBGHeadDic{};
    SpriteMap PetBigBGDic{};
    SpriteMap PetCommonTextBGDic{};
    SpriteMap PetPieceSprites{};
    SpriteMap PetGcahaInfoSprites{};
    SpriteMap PetWikiRarityBGDic{};
    SpriteMap PetWikiRarityDic{};

    engine::Sprite *GetPetCommonBG(Rarity r) const { return Find(PetCommonBGDic, r); }
    engine::Sprite *GetPetCommon2BG(Rarity r) const { return Find(PetCommonBG2Dic, r); }
    engine::Sprite *GetPetCommonWhiteBG2Dic(Rarity r) const { return Find(PetCommonWhiteBG2Dic, r); }
    engine::Sprite *GetPetCommonBGHead(Rarity r) const { return Find(PetCommonBGHeadDic, r); }
    engine::Sprite *GetPetBigBG(Rarity r) const { return Find(PetBigBGDic, r); }
    engine::Sprite *GetPetCommonTextBG(Rarity r) const { return Find(PetCommonTextBGDic, r); }
    engine::Sprite *GetPetPieceSprite(Rarity r) const { return Find(PetPieceSprites, r); }
    engine::Sprite *GetPetGachaInfoSprite(Rarity r) const { return Find(PetGcahaInfoSprites, r); }
    engine::Sprite *GetPetWikiRarityBGDicSprite(Rarity r) const { return Find(PetWikiRarityBGDic, r); }
    engine::Sprite *GetPetWikiRarityDicSprite(Rarity r) const { return Find(PetWikiRarityDic, r); }

    static void describe(engine::data::Describe<PetConfig> &d);
    // Registers the class and the names of the pet enums it reads (idempotent).
    static void RegisterAll();

private:
    static engine::Sprite *Find(const SpriteMap &map, Rarity r);
};

} // namespace AppLogic::Pet
