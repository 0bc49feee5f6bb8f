/*
 * Gives the pet settings their field names and looks up the sprite for a rarity. The describe
 * methods pair a name with a member, for one pod and for the whole config, and RegisterAll adds
 * the enum names and then the class itself to the type registry. The end of the file calls that
 * registration twice, once during static initialisation and once from a startup hook, so it has to
 * stand being repeated.
 */
#include "game/pet/PetConfig.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

namespace AppLogic::Pet {

// The string is the name a member is described under, so it has to keep matching the name used in
// the settings asset.
void GachaInfo::describe(engine::data::Describe<GachaInfo> &d) {
    d.field("IsAd", &GachaInfo::IsAd)
        .field("PetBoxType", &GachaInfo::PetBoxType)
        .field("CostCurrencyType", &GachaInfo::CostCurrencyType)
        .field("CostCurrencyNumOnce", &GachaInfo::CostCurrencyNumOnce)
        .field("CostCurrencyNumTenth", &GachaInfo::CostCurrencyNumTenth)
        .field("GachaRarityInfos", &GachaInfo::GachaRarityInfos)
        .field("OneTinMin", &GachaInfo::OneTinMin)
        .field("OneTinMax", &GachaInfo::OneTinMax)
        .field("TenTinMin", &GachaInfo::TenTinMin)
        .field("TenTinMax", &GachaInfo::TenTinMax);
}

// Describes the base first, then the config's own members. Some names have unusual spellings that
// match their members; changing such a string changes the field's name in the data. A new setting
// needs a line here as well as its declaration.
void PetConfig::describe(engine::data::Describe<PetConfig> &d) {
    d.base<Nerith::Framework::GameConfig<PetConfig>>()
        .field("UnlockMapLevel", &PetConfig::UnlockMapLevel)
        .field("UnlockPlayerLevel", &PetConfig::UnlockPlayerLevel)
        .field("PetChangeNameDiamondCost", &PetConfig::PetChangeNameDiamondCost)
        .field("TutorialPetId", &PetConfig::TutorialPetId)
        .field("SickCheckMinMin", &PetConfig::SickCheckMinMin)
        .field("SickCheckMinMax", &PetConfig::SickCheckMinMax)
        .field("SickCD", &PetConfig::SickCD)
        .field("PetSickDiamondCost", &PetConfig::PetSickDiamondCost)
        .field("PetSickMedicalKitCost", &PetConfig::PetSickMedicalKitCost)
        .field("PetProtestUnlockMapLevel", &PetConfig::PetProtestUnlockMapLevel)
        .field("NoPetProtestCheckMinMin", &PetConfig::NoPetProtestCheckMinMin)
        .field("NoPetProtestCheckMinMax", &PetConfig::NoPetProtestCheckMinMax)
        .field("NoPetProtestCheckProbability", &PetConfig::NoPetProtestCheckProbability)
        .field("NoPetProtestDiamondCost", &PetConfig::NoPetProtestDiamondCost)
        .field("PetSignCameraSize", &PetConfig::PetSignCameraSize)
        .field("PetGchaDiamondExchageDic", &PetConfig::PetGchaDiamondExchageDic)
        .field("PetPiecesDiamondExchageDic", &PetConfig::PetPiecesDiamondExchageDic)
        .field("TinDiamondExchage", &PetConfig::TinDiamondExchage)
        .field("AdGachaTimesMax", &PetConfig::AdGachaTimesMax)
        .field("AdGachaTimesRecoverSeconds", &PetConfig::AdGachaTimesRecoverSeconds)
        .field("AdGachaInfo", &PetConfig::AdGachaInfo)
        .field("NormalGachaInfo", &PetConfig::NormalGachaInfo)
        .field("AdvanceGachaInfo", &PetConfig::AdvanceGachaInfo)
        .field("PetCommonBGDic", &PetConfig::PetCommonBGDic)
        .field("PetCommonBG2Dic", &PetConfig::PetCommonBG2Dic)
        .field("PetCommonWhiteBG2Dic", &PetConfig::PetCommonWhiteBG2Dic)
        .field("PetCommonBGHeadDic", &PetConfig::PetCommonBGHeadDic)
        .field("PetCommonTextBGHeadDic", &PetConfig::PetCommonTextBGHeadDic)
        .field("PetBigBGDic", &PetConfig::PetBigBGDic)
        .field("PetCommonTextBGDic", &PetConfig::PetCommonTextBGDic)
        .field("PetPieceSprites", &PetConfig::PetPieceSprites)
        .field("PetGcahaInfoSprites", &PetConfig::PetGcahaInfoSprites)
        .field("PetWikiRarityBGDic", &PetConfig::PetWikiRarityBGDic)
        .field("PetWikiRarityDic", &PetConfig::PetWikiRarityDic);
}

// A rarity without an entry gives null, and the lookup adds nothing to the map. The asset is
// resolved again on each call, as no pointer is kept here.
engine::Sprite *PetConfig::Find(const SpriteMap &map, Rarity r) {
    auto it = map.find(r);
    return it == map.end() ? nullptr : it->second.FindGameAsset<engine::Sprite>().get();
}

void PetConfig::RegisterAll() {
    auto &r = engine::data::TypeRegistry::instance();
    using R = cfg::Hearthold::PetRarityType;
    // The names are listed by hand, so a new rarity or box type needs an entry here to be known by
    // name.
    r.addEnum<R>({{"Normal", R::Normal}, {"Rare", R::Rare}, {"SuperRare", R::SuperRare}, {"UltraRare", R::UltraRare}});
    r.addEnum<PetBoxType>({{"Ad", PetBoxType::Ad}, {"Normal", PetBoxType::Normal}, {"Advance", PetBoxType::Advance}});
    PetConfig::Register();
}

} // namespace AppLogic::Pet

// Every binary that links the pets keeps this file, so the settings asset finds its class.
extern "C" void hh_game_pet_register() {
    // C linkage gives the function a plain symbol name, so other code can call it with a one-line
    // declaration and without the config header.
    AppLogic::Pet::PetConfig::RegisterAll();
}

namespace {
// The comma expression runs the registration and then yields true; the constant exists for the
// sake of that call during static initialisation.
const bool s_types = (hh_game_pet_register(), true);
// Repeats the registration at the startup hook, which is harmless because RegisterAll is
// idempotent.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "pet types",
                                         &hh_game_pet_register);
} // namespace
