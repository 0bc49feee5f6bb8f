/*
 * Runs the gift's pop-up from its first build to its purchase or dismissal. OnCreate wires the
 * buttons and fills the texts once, OnOpenBefore reads the price again, and update keeps the
 * countdown moving and polls the price until the store has answered. The countdown comes from the
 * gift manager and the price from the IAP manager, both through PassPageServices. _isClickShow
 * records whether a tap or a push opened the page and goes into the analytics and the purchase
 * call.
 */
#include "game/shop/OnlyOneGiftPage.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/PassPageServices.h"
#include "game/shop/ShopPageRoads.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <sstream>

namespace AppLogic {

using Nerith::LightWeightUI::UIPageId;

namespace {
// Lets a layout leave out a text: a missing one is skipped.
void giftText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
// Null while no manager is installed, so callers check it.
OnlyOneGiftManager *giftManager() { return PassPageServices::Installed().Gift; }
} // namespace

void OnlyOneGiftPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnClose.get()) b->onClick.addListener({engine::DelegateKey{this, "onlyOneGift.close"}, [this] { Close(); }});
    if (auto *b = _btnBuy.get())
        b->onClick.addListener({engine::DelegateKey{this, "onlyOneGift.buy"}, [this] { PurchaseGift(); }});
    RefreshUI();
}

void OnlyOneGiftPage::RefreshUI() {
    const int id = OnlyOneGiftManager::kGoodsId;
    const auto &tables = cfg::TableManager::Tables();
    // A DisplayDiscount of 20 shows as "-20%"; without a row or a value the text keeps what the
    // layout gave it.
    if (const auto *row = tables.TbGoodsUIContainer().GetOrDefault(id); row && row->DisplayDiscount) {
        std::ostringstream discount;
        discount << *row->DisplayDiscount;
        giftText(_txtDiscount.get(), "-" + discount.str() + "%");
    }
    giftText(_txtBonus.get(), std::to_string(tables.TbGlobalSystemConfig().Data().OnlyOneGiftdiamondMultiple) + "%");
    // _goodsId stays 0 until the goods is found here; the exposure report and the closing star
    // look the goods up by it.
    if (auto *goods = ShopRoads::Goods(id); goods && goods->Info) _goodsId = goods->Info->Id;
    RefreshPrice();
    RefreshTimeLeft();
}

void OnlyOneGiftPage::RefreshPrice() {
    auto *goods = ShopRoads::Goods(OnlyOneGiftManager::kGoodsId);
    const auto *iap = PassPageServices::Installed().Iap;
    std::string price;
    // Each link may be missing, and the price then stays empty, which hides the text and keeps
    // update asking.
    if (goods && goods->Info && goods->Info->IAPId && iap) price = iap->GetPriceStr(*goods->Info->IAPId);
    // The store reads "loading" until it has its products.
    _priceAnswered = !price.empty() && price != "loading";
    if (auto *t = _txtPrice.get()) {
        t->gameObject().setActive(!price.empty());
        t->setText(price);
    }
}

void OnlyOneGiftPage::RefreshTimeLeft() {
    // The manager's value falls below zero after the countdown, so the text is held at zero. This
    // does not advance the offer's state, and the page stays open when time runs out.
    const double left = giftManager() ? giftManager()->GetTimeLeft() : 0;
    giftText(_txtTimeLeft.get(), FormatUtility::FormatTimeLocalize(left > 0 ? left : 0, "0"));
}

// The price is read on every open and while the store has not answered yet, so "loading" never stays.
void OnlyOneGiftPage::update() {
    RefreshTimeLeft();
    if (!_priceAnswered) RefreshPrice();
}

void OnlyOneGiftPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    RefreshPrice();
    AnalyticsManager::OnMainpageGift("com.tavi.brickhaven.android.onlyonce", "仅此一次礼包");
}

void OnlyOneGiftPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    // Reports "1" for a page opened by a tap and "0" for one opened by a push.
    if (auto *goods = ShopRoads::Goods(_goodsId))
        if (const auto *iap = goods->Info ? goods->Info->IAPId_Ref : nullptr)
            AnalyticsManager::OnIAPExposure(_isClickShow ? "1" : "0", iap->Sku(), std::string(iap->DescEAS));
}

void OnlyOneGiftPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // The next opening counts as a tap unless the push sets the flag to false again.
    _isClickShow = true;
    auto *goods = ShopRoads::Goods(_goodsId);
    // The star is only for a gift that can still be bought; after a purchase there is no offer to
    // point back to.
    if (!goods || !goods->IsAvailable()) return;
    engine::GameObject *icon = nullptr;
    // The icon is found by this prefix followed by the goods id, so the name must match the one
    // the icon is registered under. Without an icon there is no flight.
    if (!WeakGuideUiRef::TryFind("外显礼包" + std::to_string(_goodsId), icon) || !icon) return;
    if (auto *effects = PassPageServices::Installed().effects())
        effects->FlyItem(FlyEffectsType::StarSimple, &transform(), &icon->transform(), {}, false);
}

bool OnlyOneGiftPage::OnMobileNativeBackEvent() {
    Close();
    return true;
}

void OnlyOneGiftPage::Close() { ShopRoads::ClosePage(UIPageId::OnlyOneGiftPage); }

void OnlyOneGiftPage::PurchaseGift() {
    // The success callback holds this page, so the page object must still exist when the purchase
    // completes.
    if (auto *goods = GoodsItemManager::Instance())
        goods->StartPurchaseGoodsItem(OnlyOneGiftManager::kGoodsId, true, [this] { BuySucc(); }, _isClickShow ? "1" : "0");
}

// The grant has set the gift's purchased flag: the page only closes and tells the pack slots.
void OnlyOneGiftPage::BuySucc() {
    Close();
    GoodsItemPurchaseEvent e;
    e.PackId = OnlyOneGiftManager::kGoodsId;
    Nerith::Framework::EventBus::Global().Publish(e);
}

// Only the widget references are listed; the goods id and the two flags are run-time state.
void OnlyOneGiftPage::describe(engine::data::Describe<OnlyOneGiftPage> &d) {
    using T = OnlyOneGiftPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose).field("_btnBuy", &T::_btnBuy).field("_txtPrice", &T::_txtPrice)
        .field("_txtDiscount", &T::_txtDiscount).field("_txtTimeLeft", &T::_txtTimeLeft).field("_txtBonus", &T::_txtBonus);
}

} // namespace AppLogic
