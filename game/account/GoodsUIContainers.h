#pragma once
// Goods cards: scene components that show one goods item (name, contents, price, tags, stock, countdowns) and
// start its purchase from the buy button. The shop spawns them from their table rows; the quick-purchase and
// pet pages place fixed cards and hand each its goods, a purchase callback and the show type the purchase
// reports. The kinds differ in what they show, how they buy, what a refused start leads to and what they
// redraw afterwards.
#include "game/framework/events/Event.h"

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GoodsUIContainerInfo;
class GoodsContentInfo;
class EmployeeBuffInfo;
class GameItemTenantExp;
} // namespace cfg::Hearthold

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

// Published after a purchase of goods whose content holds no-ads; every enabled pack card holding no-ads
// redraws on it.
struct GoodsPurchaseSuccessWithAds : Nerith::Framework::IEvent {};

class GoodsUIContainerBase : public engine::Behaviour {
public:
    using ContainerRowLookup = std::function<const cfg::Hearthold::GoodsUIContainerInfo *(int goodsId)>;

    // Run after a successful purchase (from the purchase's own success action).
    std::function<void()> OnPurchaseSuccess;

    // (Re)draws the card for these goods.
    virtual void SetData(GoodsItemModel *goods);
    // The fixed cards' form: callback and show type, then draw.
    void SetData(GoodsItemModel *goods, std::function<void()> onPurchaseSuccess, const std::string &showType = {});
    GoodsItemModel *Goods() const { return _refGoodsItemModel; }
    const std::string &ShowType() const { return _showType; }

    // The buy button: click sound, then the kind's purchase. False when nothing started.
    bool OnBtnPurchase();
    bool OnBtnBuyClick() { return OnBtnPurchase(); }
    // The preview button, where the template has one.
    virtual void OnBtnPreview();
    // Redraws from the goods last given.
    void Refresh() { Draw(); }

    engine::Button *BtnBuy();
    engine::Text *TxtPrice();

    // The card's TbGoodsUIContainer row; tests swap the table.
    static const cfg::Hearthold::GoodsUIContainerInfo *ContainerRow(int goodsId);
    static ContainerRowLookup &RowLookupForTests();
    // The full price before a discount in percent: the price's prefix and the amount divided by
    // (1 - discount / 100), two decimals; "..." when the price is no number or the discount is outside 0..100.
    static std::string OriginalPriceStr(const std::string &price, double discountPercent);

    void awake() override;
    static void describe(engine::data::Describe<GoodsUIContainerBase> &d);

protected:
    virtual void Draw() {}
    // Starts the purchase; the kinds without their own rules use the plain one.
    virtual bool Purchase();
    // What the purchase's success action does.
    virtual void OnPurchased();
    bool StartPurchase(bool showRewardsDialog, const std::string &showType, std::function<void()> success);
    // Starts it with OnPurchased as the success action.
    bool StartWithSuccess(bool showRewardsDialog, const std::string &showType);

    // --- Shared building blocks.
    template <class T> T *Opt(const char *path) const;
    void SetText(const char *path, const std::string &text) const;
    void SetShown(const char *path, bool shown) const;
    // The price on the buy button: the store's text, or the exchange currency and amount; the tag "value%".
    void CurrencyPriceBlock(const char *sign);
    // The pack price and its discount tag; withTag false shows the full price only.
    void PackPriceBlock(const char *sign, bool withTag = true);
    void StockText();
    void LeftTopTips(bool refreshOnly);
    void RefreshTipTime(bool refreshOnly);
    void ContentCells();
    void Availability();
    const cfg::Hearthold::GameItemTenantExp *TryGetTenantExpItem() const;
    void UpdateExpPreview(bool withRoot);
    // Opens the tenant-experience preview (or its no-tenant page) for that many seconds.
    void OpenExpPreview(int seconds);
    // False (with the no-tenant hint) when the goods give tenant experience and no tenant can gain.
    bool PassesNoTenantGuard(int seconds);
    // A pack shown in its own page: opens that page from the card.
    bool OpenSecondPanel();
    // The packs' preview of the tenant experience they hold, and their purchase (second panel, no-tenant guard).
    void PreviewPackTenantExp();
    bool PurchasePack();
    // A refused currency purchase: the toast in the shop, else the quick-diamond page for the amount.
    void OnCurrencyPurchaseRefused(bool onlyMissingDiamonds);
    void NoAdsRefreshOrRedraw();
    void PetCoinToasts();
    // Subscribes to the no-ads refresh while enabled.
    void ListenForNoAds(bool on);

    GoodsItemModel *_refGoodsItemModel = nullptr;
    std::string _showType;
    float _refreshTimer = 0;
    int _diamondSpriteType = 1; // GameCurrencySpriteType, Few unless the template says otherwise

private:
    engine::Ref<engine::Button> btnBuy_;
    engine::Ref<engine::Text> txtPrice_;
    Nerith::Framework::SubscriptionToken noAdsToken_;
};

// Cash worth minutes of income.
class GoodsUIContainer_CashPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_CashPurchase> &d);

protected:
    void Draw() override;
    bool Purchase() override;
};

class GoodsUIContainer_ContractPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_ContractPurchase> &d);

protected:
    void Draw() override;
    bool Purchase() override;
};

class GoodsUIContainer_TenantExpNewPurchase final : public GoodsUIContainerBase {
public:
    static void describe(engine::data::Describe<GoodsUIContainer_TenantExpNewPurchase> &d);

protected:
    void Draw() override;
    bool Purchase() override;
};

// Minutes of tenant experience; the preview button shows who would gain.
class GoodsUIContainer_TenantExpPurchase final : public GoodsUIContainerBase {
public:
    int cashItemRewardMinutes = 0; // seconds, despite the name
    void OnBtnPreview() override;
    static void describe(engine::data::Describe<GoodsUIContainer_TenantExpPurchase> &d);

protected:
    void Draw() override;
    bool Purchase() override;
};

class GoodsUIContainer_DiamondPurchase final : public GoodsUIContainerBase {
public:
    // The one-argument form drops the callback and keeps the show type.
    void SetData(GoodsItemModel *goods) override;
    using GoodsUIContainerBase::SetData;
    static void describe(engine::data::Describe<GoodsUIContainer_DiamondPurchase> &d);

protected:
    void Draw() override;
};

class GoodsUIContainer_CommonPack : public GoodsUIContainerBase {
public:
    void OnBtnPreview() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void describe(engine::data::Describe<GoodsUIContainer_CommonPack> &d);

protected:
    void Draw() override;
    bool Purchase() override;
    void OnPurchased() override;
    virtual bool RefreshOnly() const { return false; }
};

class GoodsUIContainer_DailyGiftPack final : public GoodsUIContainer_CommonPack {
public:
    static constexpr int DailyCardPackGoodsId = 54;
    // Without goods it keeps what it shows.
    void SetData(GoodsItemModel *goods) override;
    using GoodsUIContainerBase::SetData;
    static void describe(engine::data::Describe<GoodsUIContainer_DailyGiftPack> &d);

protected:
    void Draw() override;
    void OnPurchased() override;
    bool RefreshOnly() const override { return true; }
};

class GoodsUIContainer_OneMoreGiftPack final : public GoodsUIContainerBase {
public:
    void OnBtnPreview() override;
    void onEnable() override { ListenForNoAds(true); }
    void onDisable() override { ListenForNoAds(false); }
    static void describe(engine::data::Describe<GoodsUIContainer_OneMoreGiftPack> &d);

protected:
    void Draw() override;
    bool Purchase() override;
    void OnPurchased() override;
};

// Luck-drop boxes: the name, the price in its currency (or the store's), a "+n%" badge, buy and the box preview.
class GoodsUIContainer_LuckDropPurchase final : public GoodsUIContainerBase {
public:
    void awake() override;
    // Opens the boxes' reward preview.
    void OnBtnRewardPreverw();
    static void describe(engine::data::Describe<GoodsUIContainer_LuckDropPurchase> &d);

protected:
    void Draw() override;
    bool Purchase() override;

private:
    engine::Ref<engine::Button> _btnRewardPreverw;
};

// One staff manager sold on its own.
class GoodsUIContainer_Manager final : public GoodsUIContainerBase {
public:
    const cfg::Hearthold::EmployeeBuffInfo *_managerInfo = nullptr;
    void SetData(GoodsItemModel *goods) override;
    using GoodsUIContainerBase::SetData;
    void UpdateUI() { Draw(); }
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<GoodsUIContainer_Manager> &d);

protected:
    void Draw() override;
    bool Purchase() override;

private:
    Nerith::Framework::SubscriptionToken token_;
};

// Every manager in one pack; managers bought already turn into diamonds.
class GoodsUIContainer_ManagerCombinedGift final : public GoodsUIContainerBase {
public:
    void UpdateUI() { Draw(); }
    int GetGiftGemSum() const;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<GoodsUIContainer_ManagerCombinedGift> &d);

protected:
    void Draw() override;

private:
    Nerith::Framework::SubscriptionToken token_;
};

void RegisterGoodsContainerTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
