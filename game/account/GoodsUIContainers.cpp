#include "game/account/GoodsUIContainers.h"

#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GoodsItemInfo.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

engine::Button *GoodsUIContainerBase::BtnBuy() { return FindWidget(*this, btnBuy_, "@_btnBuy"); }
engine::Text *GoodsUIContainerBase::TxtPrice() { return FindWidget(*this, txtPrice_, "@_btnBuy/@_txtPrice"); }

void GoodsUIContainerBase::awake() {
    if (auto *btn = BtnBuy()) btn->onClick.addListener({engine::DelegateKey{this, "GoodsUIContainer.buy"}, [this] { OnBtnBuyClick(); }});
}

void GoodsUIContainerBase::SetData(GoodsItemModel *goods) {
    goods_ = goods;
    Refresh();
}

void GoodsUIContainerBase::SetData(GoodsItemModel *goods, std::function<void()> onPurchaseSuccess,
                                   const std::string &showType) {
    OnPurchaseSuccess = std::move(onPurchaseSuccess);
    showType_ = showType;
    SetData(goods);
}

void GoodsUIContainerBase::Refresh() {
    if (auto *price = TxtPrice()) price->text = goods_ ? goods_->GetIAPPriceStr() : std::string();
}

bool GoodsUIContainerBase::OnBtnBuyClick() {
    auto *manager = GoodsItemManager::Instance();
    if (!goods_ || !manager) return false;
    // The callback runs when the goods are granted, not when the purchase merely starts.
    engine::Ref<GoodsUIContainerBase> self(this);
    auto onSuccess = [self] {
        auto *card = self.get();
        if (!card) return;
        card->Refresh();
        if (card->OnPurchaseSuccess) card->OnPurchaseSuccess();
    };
    const bool started = manager->StartPurchaseGoodsItem(goods_->Id, true, onSuccess, showType_);
    if (!started) OnPurchaseRefused();
    return started;
}

void GoodsUIContainerBase::OnPurchaseRefused() {
    // Only a price the player cannot pay leads to the diamond shop; sold out, locked or busy shows nothing.
    const auto *info = goods_ ? goods_->Info : nullptr;
    auto *account = AccountManager::Instance();
    if (!info || !account || info->PaymentType != cfg::Hearthold::GoodsPaymentType::Exchange || !info->ExchangeCost)
        return;
    const auto &cost = *info->ExchangeCost;
    if (cost.Type == cfg::Hearthold::GameCurrencyType::Diamond && account->GetCurrencyLong(cost.Type) < cost.Num)
        GameMessageManager::OpenQuickDiamondPage(cost.Num);
}

void GoodsUIContainerBase::describe(engine::data::Describe<GoodsUIContainerBase> &d) { d.base<engine::Behaviour>(); }

#define HH_CONTAINER_KIND(Kind)                                                                                        \
    void Kind::describe(engine::data::Describe<Kind> &d) { d.base<GoodsUIContainerBase>(); }
HH_CONTAINER_KIND(GoodsUIContainer_DiamondPurchase)
HH_CONTAINER_KIND(GoodsUIContainer_CashPurchase)
HH_CONTAINER_KIND(GoodsUIContainer_ContractPurchase)
HH_CONTAINER_KIND(GoodsUIContainer_TenantExpNewPurchase)
HH_CONTAINER_KIND(GoodsUIContainer_TenantExpPurchase)
#undef HH_CONTAINER_KIND

void RegisterGoodsContainerTypes(engine::data::TypeRegistry &r) {
    r.add<GoodsUIContainerBase>("GoodsUIContainerBase");
    r.add<GoodsUIContainer_DiamondPurchase>("GoodsUIContainer_DiamondPurchase");
    r.add<GoodsUIContainer_CashPurchase>("GoodsUIContainer_CashPurchase");
    r.add<GoodsUIContainer_ContractPurchase>("GoodsUIContainer_ContractPurchase");
    r.add<GoodsUIContainer_TenantExpNewPurchase>("GoodsUIContainer_TenantExpNewPurchase");
    r.add<GoodsUIContainer_TenantExpPurchase>("GoodsUIContainer_TenantExpPurchase");
}

} // namespace AppLogic
