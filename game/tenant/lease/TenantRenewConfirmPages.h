#pragma once
// Renewing an expired lease: the confirmation pop-up (pay the fee, lowered by the renewal buff, or watch an
// ad) and the stamp that then lands over the room in the scene and closes itself.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/ui/framework/UIPage.h"

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class ITenantZone;
class TenantModel;

// The fee of a button in two layers: the plain value, or the unbuffed value beside the buffed one.
struct CurrencyButtonWidgets {
    engine::Ref<engine::Button> btnCurrencyPurchase;
    engine::Ref<engine::Image> imgSingleCurrencyIcon;
    engine::Ref<engine::Text> textSingleCurrencyValue;
};

class TenantRenewContractConfirmPage final : public Nerith::LightWeightUI::UIPage, public CurrencyButtonWidgets {
public:
    static constexpr const char *RenewLabel = "租约到期后用户选择续约";

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<AdEventBtnCtrlBasic> _btnAd;

    ITenantZone *RefDevZoneModel() const { return _room; }
    void SetData(ITenantZone *room, bool isFromGameManagerPage);
    void UpdateCurrentBtn();
    void OnClick_ReNewContract();
    void OnAdEventBtnClick();
    void OnAdWatched();
    void OnBtnClose();
    bool OnMobileNativeBackEvent() override {
        OnBtnClose();
        return false;
    }

    // Found by path below the page on first use.
    engine::GameObject *rectNoBuffCostLayer();
    engine::GameObject *rectBuffCostLayer();
    engine::Image *imgNormalPropertyIcon();
    engine::Text *txtNormalPropertyValue();
    engine::Image *imgBuffPropertyIcon();
    engine::Text *txtBuffPropertyValue();

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<TenantRenewContractConfirmPage> &d);

private:
    void OpenSealPage();
    TenantModel *Tenant() const;
    ITenantZone *_room = nullptr;
    bool _isFromGameManagerPage = false;
    Nerith::Framework::SubscriptionToken _currencyChangedEventToken;
    engine::Ref<engine::GameObject> _noBuffLayer, _buffLayer;
    engine::Ref<engine::Image> _normalIcon, _buffIcon;
    engine::Ref<engine::Text> _normalValue, _buffValue;
};

class TenantSignSealPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float StepSeconds = 0.5f;

    engine::Ref<engine::RectTransform> SignContractAnim;
    int CanvasActualWidth = 0, CanvasActualHeight = 0;

    // Keeps the point and starts the stamp: 0.5 s later it lands, 1 s after that the page closes.
    void SetPosDelay(LeasePoint3 pos);
    // Without a point to follow the page hands the camera back and closes at once.
    void CloseWithoutStamp();
    bool IsSequenceRunning() const { return _phase != Phase::Idle; }
    bool OnMobileNativeBackEvent() override { return false; }

    void OnCreate() override;
    void OnOpenAfter() override;
    void update() override;
    static void describe(engine::data::Describe<TenantSignSealPage> &d);

private:
    enum class Phase { Idle, Delay, Stamped, Clicked };
    void Finish();
    void Follow();
    LeasePoint3 _pos;
    Phase _phase = Phase::Idle;
    float _elapsed = 0;
};

} // namespace AppLogic
