/*
 * Registers the HUD's component types and three enums with the engine's type registry, under the
 * names that page templates use. One exported function does all the work. It is called during
 * static initialization of this source and is also handed to the subsystem registration hook, so
 * it must stay repeatable.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/hud/AdditionalFeatureButtons.h"
#include "game/hud/AdditionalFeaturePopPages.h"
#include "game/hud/BattlePassEntry.h"
#include "game/hud/MainPage.h"
#include "game/hud/MainPageEntries.h"
#include "game/hud/ManagementEntries.h"
#include "game/hud/PigBankEntryItem.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/SystemUnlockOverlay.h"
#include "game/hud/TopInfoPage.h"

// Every binary that links the HUD keeps this file (its CMakeLists.txt names the symbol), so the page
// templates find the HUD's types in any binary.
extern "C" void hh_game_hud_register() {
    // The strings are lookup keys, separate from the C++ names: renaming a class leaves templates
    // working as long as its string stays, while changing a string cuts off the templates that
    // still use the old one.
    auto& r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::UI::MainPage>("MainPage");
    r.add<AppLogic::UI::BattlePassEntry>("BattlePassEntry");
    r.add<AppLogic::UI::TopInfoPage>("TopInfoPage");
    r.add<AppLogic::UI::ResourceBar>("ResourceBar");
    r.add<AppLogic::UI::MainPageActivityItem>("MainPageActivityItem");
    r.add<AppLogic::UI::MainPageActivityFixedItem>("MainPageActivityFixedItem");
    r.add<AppLogic::UI::FirstDayChallengeEntry>("FirstDayChallengeEntry");
    r.add<AppLogic::UI::MainPageActivities>("MainPageActivities");
    r.add<AppLogic::UI::ExternalDisplayShopPackSlot>("ExternalDisplayShopPackSlot");
    r.add<AppLogic::UI::ExternalDisplayShopPackSlotManager>("ExternalDisplayShopPackSlotManager");
    r.add<AppLogic::UI::MainPageButtonBTN>("MainPageButtonBTN");
    r.add<AppLogic::UI::ContractBarController>("ContractBarController");
    r.add<AppLogic::UI::MainPageToDoListTip>("MainPageToDoListTip");
    r.add<AppLogic::UI::DoubleIncomeEntry>("DoubleIncomeEntry");
    r.add<AppLogic::UI::GlobalMapEntry>("GlobalMapEntry");
    r.add<AppLogic::UI::TaskEntry>("TaskEntry");
    r.add<AppLogic::UI::ZevedizAdozEntry>("ZevedizAdozEntry");
    r.add<AppLogic::UI::GameManagerEntry>("GameManagerEntry");
    r.add<AppLogic::UI::PigBankEntryItem>("PigBankEntryItem");
    using Offer = AppLogic::GameAdditionalFeatureId;
    // Maps text to enum values, so a value added to the enum also needs a pair here before data
    // can name it.
    r.addEnum<Offer>({{"ExtraCash", Offer::ExtraCash}, {"ExtraExp", Offer::ExtraExp}, {"ShopDiamond", Offer::ShopDiamond},
                      {"ShopExtraCash", Offer::ShopExtraCash}, {"PickupStar", Offer::PickupStar}});
    r.add<AppLogic::UI::AdditionalFeatureBtnBase>("AdditionalFeatureBtnBase");
    r.add<AppLogic::UI::AdditionalFeatureBtnInterval>("AdditionalFeatureBtnInterval");
    r.add<AppLogic::UI::AdditionalFeatureBtnOfflineEarning>("AdditionalFeatureBtnOfflineEarning");
    r.add<AppLogic::UI::AdditionalFeatureBtnPetGacha>("AdditionalFeatureBtnPetGacha");
    r.add<AppLogic::UI::AdditionalFeatureBtnLuckDrop>("AdditionalFeatureBtnLuckDrop");
    r.add<AppLogic::UI::AdditionalFeaturePopPage_ExtraCash>("AdditionalFeaturePopPage_ExtraCash");
    r.add<AppLogic::UI::AdditionalFeaturePopPage_ExtraExp>("AdditionalFeaturePopPage_ExtraExp");
    using Icon = AppLogic::UI::SystemUnlockIconType;
    // These pairs tie each icon name to its enumerator by name, not by position, so their order
    // here does not matter.
    r.addEnum<Icon>({{"Task", Icon::Task}, {"Turntable", Icon::Turntable}, {"PigBank", Icon::PigBank},
                     {"Phone", Icon::Phone}, {"Pet", Icon::Pet}, {"OnlineReward", Icon::OnlineReward},
                     {"MonthSign", Icon::MonthSign}, {"IAAChallenge", Icon::IAAChallenge},
                     {"RerorazWose", Icon::RerorazWose}, {"CardCollection", Icon::CardCollection}});
    r.add<AppLogic::UI::TutorialMainPage_CommonSystemUnlock>("TutorialMainPage_CommonSystemUnlock");
    using Hand = AppLogic::UI::UITipHand::HandType;
    // HandType is nested in UITipHand, yet it is registered as a separate enum beside the
    // component.
    r.addEnum<Hand>({{"DoubleIncome", Hand::DoubleIncome}, {"Task", Hand::Task}});
    r.add<AppLogic::UI::UITipHand>("UITipHand");
}

namespace {
// The comma expression runs the registration and then yields true; the constant exists only to
// force that call before main.
const bool s_types = (hh_game_hud_register(), true);
// Hands the same function to the startup hook, so the types are registered again whenever that
// hook runs.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "hud types", &hh_game_hud_register);
} // namespace
