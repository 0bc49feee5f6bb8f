#pragma once
// The lease contract of one tenant for one room (19): the parties, the rent, the settlement and the lease,
// and three ways to sign (the fee, a rewarded ad a few times a day, or free during a guide). A signing plays
// the seal, then closes this page together with the listing page below it.
#include "game/framework/events/Event.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/listing/ListingWidgets.h"
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"

namespace engine {
class Button;
class Image;
class Shine;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class TenantModel;
class TenantStarUnit;

class TenantContractPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float SealStepSeconds = 0.5f;

    engine::Ref<engine::Image> Quality, PhotoBg, Icon;
    engine::Ref<engine::Text> TalentName, TalentDesc, TalentJob, RentDesc, InComeDesc, TimeDesc;
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<engine::Button> btnCurrencyPurchase;
    engine::Ref<engine::Image> imgSingleCurrencyIcon;
    engine::Ref<engine::Text> textSingleCurrencyValue;
    engine::Ref<engine::GameObject> normalBg, greyBg;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    engine::Ref<engine::Button> noAdsBtn;
    engine::Ref<engine::Text> noAdsText, use_times, nextday_cd;
    engine::Ref<engine::Button> btnTutorialFree, btnClose, btnCloseBg;
    engine::Ref<Nerith::Framework::SimpleAnimation> SignContractAnim;
    engine::Ref<engine::Image> targetImage;
    engine::Ref<engine::Shine> shineEffect; // the stamp's shine
    engine::Ref<engine::GameObject> MaskBlock;

    void SetData(DevZoneModel *devZoneModel, TenantModel *tenantModel);
    void SetData(ITenantZone *zone, TenantModel *tenantModel);
    void OnBtnCurrencyPurchase();
    void OnAdEventTriggered();
    void OnBtnTutorialFreeClick();
    void OnNoAdsBtn();
    void OnClick_Close();
    void PlayAnimation();
    void RefreshFee();
    void RefreshAdButton();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    bool IsFilled() const { return _zone && _tenantModel; }
    bool IsSealing() const { return _sealing; }
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantContractPage> &d);

private:
    bool CanSignNow() const;
    void SetDefaultValue();
    void HideSignButtons();
    bool AdSigningsLeft() const;

    listing::WidgetCache _widgets;
    ITenantZone *_zone = nullptr;
    TenantModel *_tenantModel = nullptr;
    Nerith::Framework::SubscriptionToken _currencyChangedEventToken;
    bool _sealing = false;
    engine::Tween _sealStep;
};

} // namespace AppLogic
