#pragma once
// The novice pack's offer (page 171): what the pack grants at once (diamonds, cash worth its minutes, a
// tenant) and its price button. It sells the goods item only; the delivery reaches the pack's manager through
// the goods layer. Closed without buying while still on offer, a star flies to the pack's main-page entry.
#include "game/liveops/ChildCache.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Button;
class Text;
class Behaviour;
} // namespace engine
namespace cfg::Hearthold {
struct CommonRewardInfo;
struct GameItemTenant;
} // namespace cfg::Hearthold

namespace AppLogic::UI {

class NoviceThreeDaySignInNewPage final : public Nerith::LightWeightUI::UIPage, public AppLogic::IClickShowPage {
public:
    int ModelId = 53;
    engine::Ref<engine::Text> _textDesc, cash_txt, diamond_txt;
    engine::Ref<engine::Button> Btn_Close;
    engine::Ref<engine::Behaviour> AdsBtnPurchaseIap2;
    // The shared reward cell that shows the pack's tenant.
    engine::Ref<engine::Behaviour> ZevedizAdozRewardCell;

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
    // The tenant's item tip at the page's pivot.
    void openTipPage();
    void SetIsClickShow(bool isClickShow) override { _isClickShow = isClickShow; }
    bool IsClickShow() const { return _isClickShow; }
    // The show type a purchase and the exposure report: "1" opened by the player, "0" pushed.
    std::string ShowType() const { return _isClickShow ? "1" : "0"; }

    static void describe(engine::data::Describe<NoviceThreeDaySignInNewPage> &d);

private:
    engine::GameObject *child(const std::string &path);
    template <class T> T *childOf(const std::string &path) {
        auto *go = child(path);
        return go ? go->getComponent<T>() : nullptr;
    }
    void showTenantBuff(int tenantId);

    ChildCache children_;
    std::shared_ptr<cfg::Hearthold::GameItemTenant> _gameItem;
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> _tenantReward;
    int _goodsId = 0;
    int _tenantId = 0;
    bool _isClickShow = true;
};

} // namespace AppLogic::UI
