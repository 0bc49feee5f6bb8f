#pragma once
// The quick-purchase pages: small shops that open when a price cannot be paid. Each shows a fixed row of goods
// cards, filled from the shop settings' list of goods ids, and closes once a purchase brings the balance up to
// the amount its caller needed.
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class GoodsUIContainerBase;
class GoodsItemModel;

class QuickPurchasePageBase : public Nerith::LightWeightUI::UIPage {
public:
    void OnCreate() override;
    // The back key closes the page like its close button and goes no further.
    bool OnMobileNativeBackEvent() override;
    virtual void OnBtnCloseClick();

    engine::Button *BtnClose();
    // The cards placed in the template, in order.
    const std::vector<GoodsUIContainerBase *> &GoodsContainers();
    const std::vector<int> &GoodsIds() const { return goodsIds_; }

protected:
    // The page's goods ids from the shop settings.
    virtual std::vector<int> ReadGoodsIds() const = 0;
    // Hands card i the goods of id i.
    void FillContainers(const std::function<void(GoodsUIContainerBase &, GoodsItemModel *)> &handOver);
    // Shows the pack group when the player has reached the level.
    void ShowPackGroupFrom(int openLevel);
    // Closes when the balance of the currency has reached the amount.
    void CloseWhenReached(cfg::Hearthold::GameCurrencyType type, std::int64_t amount);
    void Close();
    virtual void CloseSelf();

private:
    std::vector<int> goodsIds_;
    std::vector<GoodsUIContainerBase *> containers_;
    bool containersFound_ = false;
    engine::Ref<engine::Button> btnClose_;
    engine::Ref<engine::GameObject> packGroup_;
};

class QuickDiamondPage final : public QuickPurchasePageBase, public IQuickPurchasePage {
public:
    std::int64_t requireDiamondAmount = 0;
    bool isTriggedClose = false;
    void Init(std::int64_t requireAmount) override;
    void OnBuySuccess();
    // Closing by hand offers the one-time gift while it can still be bought.
    void OnBtnCloseClick() override;
    static void describe(engine::data::Describe<QuickDiamondPage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override;
};

class QuickCashPage final : public QuickPurchasePageBase, public IQuickPurchasePage {
public:
    std::int64_t requireCashAmount = 0;
    void Init(std::int64_t requireAmount) override;
    void OnOpenBefore() override;
    void OnBuySuccess();
    static void describe(engine::data::Describe<QuickCashPage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override;
};

class QuickContractPage final : public QuickPurchasePageBase, public IQuickPurchasePage {
public:
    std::int64_t requireContractAmount = 0;
    void Init(std::int64_t requireAmount) override;
    void OnBuySuccess();
    static void describe(engine::data::Describe<QuickContractPage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override;
};

// Fills its cards on every opening; a purchase leaves it open.
class QuickTenantExpNewPage final : public QuickPurchasePageBase, public IQuickTenantExpPage {
public:
    std::int64_t requireCashAmount = 0;
    void SetRequireCashAmount(std::int64_t requireCashAmount) override;
    void OnOpenBefore() override;
    void OnBuySuccess() {}
    static void describe(engine::data::Describe<QuickTenantExpNewPage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override;
};

// The older tenant-experience page: minutes of experience for the tenants on screen; a purchase reports and
// leaves it open.
class QuickTenantExpPage final : public QuickPurchasePageBase, public IQuickPurchasePage {
public:
    std::int64_t requireCashAmount = 0;
    void Init(std::int64_t requireAmount) override;
    void OnOpenBefore() override;
    void OnBuySuccess();
    static void describe(engine::data::Describe<QuickTenantExpPage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override;
};

// A bare page for any cards placed under its parent; it reads no goods ids and closes without changing the
// UI state.
class QuickPurchasePage final : public QuickPurchasePageBase {
public:
    engine::Text *Title();
    engine::RectTransform *Parent();
    static void describe(engine::data::Describe<QuickPurchasePage> &d);

protected:
    std::vector<int> ReadGoodsIds() const override { return {}; }
    void CloseSelf() override;

private:
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::RectTransform> parent_;
};

void RegisterQuickPurchaseTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
