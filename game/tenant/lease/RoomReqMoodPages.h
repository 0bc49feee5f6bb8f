#pragma once
// A tenant protesting against its room: the notice that names the tenant and offers to go and fix the
// room or to calm the tenant at once, and the page that calms it for a price or for an ad.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class ITenantZone;

class DevZoneRoomReqMoodProtestPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;

    void SetData(ITenantZone *room);
    ITenantZone *Room() const { return _devZoneModel; }
    void OnBtnClose();
    void OnBtnCostMoney();
    void OnBtnSolve();
    bool OnMobileNativeBackEvent() override {
        OnBtnClose();
        return false;
    }

    // Found by path below the page on first use.
    engine::Text *txtDescText();
    engine::Button *btnCostMoney();
    engine::Button *btnSolve();

    void OnCreate() override;
    static void describe(engine::data::Describe<DevZoneRoomReqMoodProtestPage> &d);

private:
    ITenantZone *_devZoneModel = nullptr;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Button> _costMoney, _solve;
};

class TenantRoomReqMoodSolvePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, btnCurrencyPurchase;
    engine::Ref<AdEventBtnCtrlBasic> _btnAd;
    engine::Ref<engine::Image> imgSingleCurrencyIcon;
    engine::Ref<engine::Text> textSingleCurrencyValue;

    ITenantZone *RefDevZoneModel() const { return _room; }
    void SetData(ITenantZone *room, bool isFromGameManagerPage);
    void UpdateCurrentBtn();
    void OnClick_MoneySolve();
    void OnAdEventBtnClick();
    void OnBtnClose();
    bool OnMobileNativeBackEvent() override {
        OnBtnClose();
        return false;
    }

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<TenantRoomReqMoodSolvePage> &d);

private:
    ITenantZone *_room = nullptr;
    bool _isFromGameManagerPage = false;
    // Set once the protest was ended from here, so a late second answer ends nothing more.
    bool _solved = false;
    Nerith::Framework::SubscriptionToken _currencyChangedEventToken;
};

} // namespace AppLogic
