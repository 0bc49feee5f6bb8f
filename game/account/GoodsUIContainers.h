#pragma once
// Goods cards: a scene component that shows one goods item (its price) and starts its purchase from the buy
// button. The quick-purchase pages place fixed cards and hand each its goods, a purchase callback and the
// show type the purchase reports.
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class GoodsItemModel;

class GoodsUIContainerBase : public engine::Behaviour {
public:
    // Run after a successful purchase (from the purchase's own success action).
    std::function<void()> OnPurchaseSuccess;

    void SetData(GoodsItemModel *goods);
    void SetData(GoodsItemModel *goods, std::function<void()> onPurchaseSuccess, const std::string &showType = {});
    GoodsItemModel *Goods() const { return goods_; }
    const std::string &ShowType() const { return showType_; }

    // Starts the purchase; false when it did not start (no goods, sold out, locked, another one running).
    bool OnBtnBuyClick();
    // A start refused for want of diamonds opens the quick-diamond page.
    void OnPurchaseRefused();
    // Redraws the price.
    virtual void Refresh();

    engine::Button *BtnBuy();
    engine::Text *TxtPrice();

    void awake() override;
    static void describe(engine::data::Describe<GoodsUIContainerBase> &d);

private:
    GoodsItemModel *goods_ = nullptr;
    std::string showType_;
    engine::Ref<engine::Button> btnBuy_;
    engine::Ref<engine::Text> txtPrice_;
};

// The kinds the quick-purchase pages place; they share the base's card.
class GoodsUIContainer_DiamondPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_DiamondPurchase> &d);
};
class GoodsUIContainer_CashPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_CashPurchase> &d);
};
class GoodsUIContainer_ContractPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_ContractPurchase> &d);
};
class GoodsUIContainer_TenantExpNewPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_TenantExpNewPurchase> &d);
};
class GoodsUIContainer_TenantExpPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_TenantExpPurchase> &d);
};


void RegisterGoodsContainerTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
