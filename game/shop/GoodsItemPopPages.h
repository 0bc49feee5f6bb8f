#pragma once
// The gift-pack pop-up: one panel per specially designed pack and a default one, each showing the pack's
// title, contents, stock and timers over the price button, which shows the store price, the discount badge and
// the undiscounted price.
#include "game/account/GameCurrencyUtility.h"
#include "game/messages/MessagePages.h"
#include "engine/scene/Transform.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace cfg::Hearthold {
class GameItemTenantExp;
}

namespace AppLogic {

class GoodsItemModel;
class GoodsUIContainerBase;

class CommonBtnPurchaseIap final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> buyText, textDiscount, discountPriceText;
    engine::Ref<engine::GameObject> buyAnim;
    bool isShowOriginPrice = true;
    int giftPackTableId = 0;
    std::function<void()> buyClick;

    void awake() override;
    void SetModelId(int id, std::function<void()> click, bool isClickShow);
    void UpdateStates();
    // The no-tenant guard, then the buy action.
    void OnBuyClicked();
    // The first tenant-experience item of the pack's contents, or none.
    const cfg::Hearthold::GameItemTenantExp *TryGetTenantExpItem() const;
    bool IsClickShow() const { return _isClickShow; }
    static void describe(engine::data::Describe<CommonBtnPurchaseIap> &d);

private:
    bool _isClickShow = false;
};

class GoodsItemPopCommomBase : public engine::Behaviour {
public:
    int ModelId = -1;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<AppLogic::CommonBtnPurchaseIap> CommonBtnPurchaseIap;
    engine::Ref<engine::Text> titleText;

    void awake() override;
    void SetModelId(int id, bool isClickShow);
    virtual void OnBuyClicked();
    // The pet coins fly to their toast; the pick-one pack reports its card packs and luck drops.
    virtual void BuySucc();
    virtual void OnCloseClick();
    virtual void UpdateStates();
    void HidePanel();
    void ShowPanel();
    int GiftPackTableId() const { return giftPackTableId; }
    static void describe(engine::data::Describe<GoodsItemPopCommomBase> &d);

protected:
    int giftPackTableId = 0;
    bool _isClickShow = false;
    GoodsItemModel *_model = nullptr;
};

// The generic pack: stock, timer, one corner tip and the contents.
class GoodsItemPopCommom final : public GoodsItemPopCommomBase {
public:
    engine::Ref<engine::GameObject> quantityLeftLayer, timeLayer, _objPermanentlyTip, _objRefreshTimeTip,
        _objExpiresTimeTip, _shopPackItemCell;
    engine::Ref<engine::Text> quantityLeftText, timeText, _textRefreshTime, _textExpiresTime;
    engine::Ref<engine::RectTransform> _rectCellContent;

    void UpdateStates() override;
    static void describe(engine::data::Describe<GoodsItemPopCommom> &d);
};

class ShopPackItemCell;

// The daily VIP pack: fixed content cells, the pack's diamonds and cash, and the tenant-experience preview.
class DailyPackVIP : public GoodsItemPopCommomBase {
public:
    std::vector<engine::Ref<ShopPackItemCell>> GiftShopPackItemCell;
    engine::Ref<engine::Button> btnPreview;
    engine::Ref<engine::Text> CashText, GemsText;
    GameCurrencySpriteType _diamondSpriteType = GameCurrencySpriteType::Few;

    void awake() override;
    void UpdateStates() override;
    void OnBtnPreview();
    static void describe(engine::data::Describe<DailyPackVIP> &d);
};

// The daily VIP pack that also counts down the time left of the pack of its ModelId.
class Level3Pack final : public DailyPackVIP {
public:
    engine::Ref<engine::Text> timedown;
    void UpdateStates() override;
    static void describe(engine::data::Describe<Level3Pack> &d);
};

// The limited VIP pack: its rows open one after another, a live timer and the price before both discounts.
class DailyPackVIPLimit final : public GoodsItemPopCommomBase {
public:
    engine::Ref<engine::Transform> _transDailyPackVIPContentRoot;
    engine::Ref<engine::Text> ByTwoDiscountText, ByTwoDiscountValueText, TimeText, CashText, GemsText;
    void onEnable() override;
    void update() override;
    void UpdateStates() override;
    static void describe(engine::data::Describe<DailyPackVIPLimit> &d);

private:
    float _refreshTimer = 0;
};

// The three pick-one packs (goods 49, 50, 51) under the timer of the all-in-one pack (52).
class BeginnersChooseOneMoreGiftPack final : public GoodsItemPopCommomBase {
public:
    static constexpr int kAllInOneGoodsId = 52;
    engine::Ref<GoodsUIContainerBase> GoodsUIContainer_OneMoreGiftPack1, GoodsUIContainer_OneMoreGiftPack2,
        GoodsUIContainer_OneMoreGiftPack3;
    engine::Ref<engine::Text> TextTimeLeft;
    void update() override;
    void UpdateStates() override;
    void RefreshTimer();
    static void describe(engine::data::Describe<BeginnersChooseOneMoreGiftPack> &d);

private:
    float _updateInterval = 1.f, _updateTimer = 0;
};

// Panels whose looks are all their templates'.
class ManagerNoads final : public GoodsItemPopCommomBase {
public:
    static void describe(engine::data::Describe<ManagerNoads> &d);
};
class DailyGiftPackThreePage final : public GoodsItemPopCommomBase {
public:
    static void describe(engine::data::Describe<DailyGiftPackThreePage> &d);
};

class GoodsItemPopCommomPage final : public Nerith::LightWeightUI::UIPage, public IGoodsItemPopPage {
public:
    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void SetModelId(int goodsId, bool isClickShow) override;
    // A pack still on sale sends a star to its main-page slot.
    void OnCloseAfter() override;
    // The panel shown now, or null.
    GoodsItemPopCommomBase *ShownPanel() const;
    // "panel default, shown 1": the panel's kind (its ModelId, or default) and the show type.
    std::string StatusLine() const;
    static void describe(engine::data::Describe<GoodsItemPopCommomPage> &d);

private:
    std::vector<GoodsItemPopCommomBase *> panels;
    std::map<int, GoodsItemPopCommomBase *> panelMap;
    int _goodsId = 0;
    bool _isClickShow = false;
};

} // namespace AppLogic
