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
    virtual void BuySucc() {}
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
class DailyPackVIP final : public GoodsItemPopCommomBase {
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

class GoodsItemPopCommomPage final : public Nerith::LightWeightUI::UIPage, public IGoodsItemPopPage {
public:
    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void SetModelId(int goodsId, bool isClickShow) override;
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
