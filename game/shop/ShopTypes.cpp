/*
 * Registers the shop's pages, cells, buttons and smaller items with the engine's type registry,
 * each under a string name. One function holds the whole list, and two static objects at the end
 * of the file tie it to program start: the first calls it during static initialisation, the second
 * hands it to an engine startup hook. A new shop type needs its header included here and a line in
 * the list.
 */
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/shop/BattlePassPages.h"
#include "game/shop/BattlePassStar.h"
#include "game/shop/GrowthFundPage.h"
#include "game/shop/OnlyOneGiftPage.h"
#include "game/shop/ConfirmBuyGrowthFundPage.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/ItemTipsPages.h"
#include "game/shop/CommonPackGroup.h"
#include "game/shop/DiamondPackCells.h"
#include "game/shop/PetCommonGachaItem.h"
#include "game/shop/PigBankPages.h"
#include "game/shop/ShopAdButtons.h"
#include "game/shop/ShopPage.h"

// Every binary that links the shop keeps this file (its CMakeLists.txt names the symbol), so the shop's
// page templates find their types.
extern "C" void hh_game_shop_register() {
    using namespace AppLogic;
    // Each string repeats the spelling of its class, odd ones such as GoodsItemPopCommom included.
    // The compiler does not compare the two, so a renamed class still builds with its old string,
    // and data that uses the name depends on that string.
    auto &r = engine::data::TypeRegistry::instance();
    r.add<ShopPage>("ShopPage");
    r.add<ShopPageTab>("ShopPageTab");
    // ShopPageCell has pure virtual methods and cannot be instantiated itself; it is registered
    // beside the six concrete cells that follow, one for each cell template field of ShopPage.
    r.add<ShopPageCell>("ShopPageCell");
    r.add<ShopPageCell_List>("ShopPageCell_List");
    r.add<ShopPageCell_Diamonds>("ShopPageCell_Diamonds");
    r.add<ShopPageCell_Cash>("ShopPageCell_Cash");
    r.add<ShopPageCell_TenantExp>("ShopPageCell_TenantExp");
    r.add<ShopPageCell_Pet>("ShopPageCell_Pet");
    r.add<ShopPageCell_LuckDrop>("ShopPageCell_LuckDrop");
    r.add<GoodsItemPopCommomPage>("GoodsItemPopCommomPage");
    r.add<GoodsItemPopCommomBase>("GoodsItemPopCommomBase");
    r.add<GoodsItemPopCommom>("GoodsItemPopCommom");
    r.add<DailyPackVIP>("DailyPackVIP");
    r.add<Level3Pack>("Level3Pack");
    r.add<DailyPackVIPLimit>("DailyPackVIPLimit");
    r.add<BeginnersChooseOneMoreGiftPack>("BeginnersChooseOneMoreGiftPack");
    r.add<ManagerNoads>("ManagerNoads");
    r.add<DailyGiftPackThreePage>("DailyGiftPackThreePage");
    r.add<AdEventBtnShopExtraCash>("AdEventBtnShopExtraCash");
    r.add<AdEventBtnShopExtraDiamond>("AdEventBtnShopExtraDiamond");
    r.add<CommonBtnPurchaseIap>("CommonBtnPurchaseIap");
    r.add<PetCommonGachaItem>("PetCommonGachaItem");
    r.add<CommonPackGroup>("CommonPackGroup");
    r.add<PigBankPage>("PigBankPage");
    r.add<PigBankHelpPage>("PigBankHelpPage");
    r.add<PigBankExtraRewardItem>("PigBankExtraRewardItem");
    r.add<PigBank3D>("PigBank3D");
    r.add<ItemTipsBase>("ItemTipsBase");
    r.add<ItemsTipsPage>("ItemsTipsPage");
    r.add<TenantBuffPage>("TenantBuffPage");
    r.add<TenantBuffDescItem>("TenantBuffDescItem");
    r.add<KnotUnit>("KnotUnit");
    r.add<DiamondsPackGroupCell>("DiamondsPackGroupCell");
    r.add<DiamondsPackGroupCell_DiamondsPack>("DiamondsPackGroupCell_DiamondsPack");
    r.add<DiamondsPackGroupCell_AdDiamonds>("DiamondsPackGroupCell_AdDiamonds");
    r.add<DiamondPackGroupCell_FreeDiamond>("DiamondPackGroupCell_FreeDiamond");
    r.add<DiamondsParkGroupGrid>("DiamondsParkGroupGrid");
    r.add<BattlePassStar>("BattlePassStar");
    r.add<BattlePassPage>("BattlePassPage");
    r.add<BattlePassRewardArea>("BattlePassRewardArea");
    r.add<BattlePassRewardBtn>("BattlePassRewardBtn");
    r.add<BattlePasRewardShowItem>("BattlePasRewardShowItem");
    r.add<BattlePassPurchasePage>("BattlePassPurchasePage");
    r.add<BattlePassPosterPage>("BattlePassPosterPage");
    r.add<PickupStarPage>("PickupStarPage");
    r.add<GrowthFundPage>("GrowthFundPage");
    r.add<GrowthFundTargetGroupCell>("GrowthFundTargetGroupCell");
    r.add<OnlyOneGiftPage>("OnlyOneGiftPage");
    r.add<ConfirmBuyGrowthFundPage>("ConfirmBuyGrowthFundPage");
}

namespace {
// The comma expression calls the function and then yields true, which gives the call a constant to
// initialise and so runs it before main or when the library loads.
const bool s_types = (hh_game_shop_register(), true);
// The same function is passed to the hook, so the list can run more than once in a process and
// must stay repeatable: keep one-time work out of it.
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "shop page types",
                                         &hh_game_shop_register);
} // namespace
