#pragma once
// The novice pack's offer (page 171): what the pack grants at once (diamonds, cash worth its minutes, a
// tenant) and its price button. It sells the goods item only; the delivery reaches the pack's manager through
// the goods layer. Closed without buying while still on offer, a star flies to the pack's main-page entry.
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

namespace engine {
class Button;
class Text;
class Behaviour;
} // namespace engine

namespace AppLogic::UI {

class NoviceThreeDaySignInNewPage final : public Nerith::LightWeightUI::UIPage, public AppLogic::IClickShowPage {
public:
    int ModelId = 53;
    engine::Ref<engine::Text> _textDesc, cash_txt, diamond_txt;
    engine::Ref<engine::Button> Btn_Close;
    engine::Ref<engine::Behaviour> AdsBtnPurchaseIap2;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    void OnCloseAfter() override;
    // The back key closes the offer and goes on to the page below.
    bool OnMobileNativeBackEvent() override;

    void InitUI();
    void buyClick();
    void BuySucc() { Close(); }
    void Close();
    void SetIsClickShow(bool isClickShow) override { _isClickShow = isClickShow; }
    bool IsClickShow() const { return _isClickShow; }
    // The show type a purchase and the exposure report: "1" opened by the player, "0" pushed.
    std::string ShowType() const { return _isClickShow ? "1" : "0"; }

    static void describe(engine::data::Describe<NoviceThreeDaySignInNewPage> &d);

private:
    int _goodsId = 0;
    int _tenantId = 0;
    bool _isClickShow = true;
};

} // namespace AppLogic::UI
