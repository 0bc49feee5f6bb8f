#pragma once
// The one-time gift's pop-up: the shown discount, the diamond bonus, the store price and the time left; it buys
// the gift's pack and, closed without buying, flies a star to the gift's main-page icon.
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace AppLogic {

class OnlyOneGiftPage final : public Nerith::LightWeightUI::UIPage, public IClickShowPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnBuy;
    engine::Ref<engine::Text> _txtPrice, _txtDiscount, _txtTimeLeft, _txtBonus;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    void OnCloseAfter() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;

    void Close();
    void PurchaseGift();
    void BuySucc();
    void RefreshUI();
    // The price as the store knows it now; hidden while it has none.
    void RefreshPrice();
    void RefreshTimeLeft();
    // The shop-pack push sets false right after it opens the page; a tap on the gift's icon sets true.
    void SetIsClickShow(bool isClickShow) override { _isClickShow = isClickShow; }
    bool IsClickShow() const { return _isClickShow; }
    static void describe(engine::data::Describe<OnlyOneGiftPage> &d);

private:
    int _goodsId = 0;
    bool _isClickShow = false;
    bool _priceAnswered = false;
};

} // namespace AppLogic
