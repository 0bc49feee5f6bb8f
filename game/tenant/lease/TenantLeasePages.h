#pragma once
// The pages that end or continue a tenant's stay: the renew page of an expired lease, the new-tenant offer
// after a max-level tenant, the early unsign page and the maintenance notice. State changes only through
// the roster's contract operations; renewing itself happens on the confirmation page.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <string>

namespace engine {
class ToneEffect;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

class ITenantZone;
class TenantModel;
class TenantNameQualityItem;
class TenantStarUnit;

// The tenant summary both the renew and the new-tenant page show.
struct TenantSummaryWidgets {
    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef;
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<engine::Image> Icon, PhotoBg;
    engine::Ref<engine::Text> TextProgressText;
    engine::Ref<engine::Image> ProgressFill1, ProgressFill2, ProgressFill3, ProgressFill4;
    void ShowTenant(const TenantModel &tenant);
};

class TenantRenewContractPage final : public Nerith::LightWeightUI::UIPage, public TenantSummaryWidgets {
public:
    static constexpr const char *NewTenantLabel = "租约到期后用户选择新租客";

    engine::Ref<engine::Button> ReNewContractBtn, btnExtend;
    engine::Ref<engine::Text> IsMaxLevel, CurrentRent;
    engine::Ref<engine::RectTransform> cameraFocusArea;

    ITenantZone *RefDevZoneModel() const { return _room; }
    // Binds, fills and frames the room with the camera; the second form leaves the camera alone.
    void SetData(ITenantZone *room);
    void SetDataWithCamera(ITenantZone *room);
    void RefreshData();
    void OnReNewClick();
    void OnNewTenantClick();
    // No way out but the two buttons: the back key is swallowed.
    bool OnMobileNativeBackEvent() override { return false; }

    void OnCreate() override;
    static void describe(engine::data::Describe<TenantRenewContractPage> &d);

private:
    ITenantZone *_room = nullptr;
};

class TenantNewPage final : public Nerith::LightWeightUI::UIPage, public TenantSummaryWidgets {
public:
    static constexpr const char *NewTenantLabel = "租客满级后用户选择签约新租客";
    static constexpr const char *KeepTenantLabel = "租客满级后用户未选择签约新租客";

    engine::Ref<engine::Button> btnClose, btnNewTenant;

    void SetData(ITenantZone *room, TenantModel *tenant);
    void OnNewTenantClick();
    void OnCloseClick();
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }

    void OnCreate() override;
    static void describe(engine::data::Describe<TenantNewPage> &d);

private:
    ITenantZone *_room = nullptr;
    TenantModel *_tenant = nullptr;
};

class TenantUnSignPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr int SpawningToastId = 27301;
    static constexpr int ShortageToastId = 11;
    static constexpr const char *FreeLabel = "租客满级后解约租客";
    static constexpr const char *PaidLabel = "通过消耗钻石强制解约租客";

    engine::Ref<engine::Button> btnCloseBg, btnClose, btnFree, btnCurrencyPurchase;
    engine::Ref<engine::Text> timeLeftText, textSingleCurrencyValue;
    engine::Ref<engine::RectTransform> TimeRoot;
    engine::Ref<engine::Image> imgSingleCurrencyIcon;
    engine::Ref<engine::ToneEffect> currencyIconTone;

    // The room's tenant (none when the room has none).
    void SetData(ITenantZone *room);
    void RefreshData();
    void UpdateLeftTime();
    void OnFreeClick();
    void OnPaidClick();
    void OnCloseClick();
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    TenantModel *BoundTenant() const { return _tenant; }

    void OnCreate() override;
    void update() override;
    static void describe(engine::data::Describe<TenantUnSignPage> &d);

private:
    // Refused with a toast while the tenant's actor is still walking in.
    bool RefuseWhileSpawning();
    ITenantZone *_room = nullptr;
    TenantModel *_tenant = nullptr;
};

class TenantMaintainsPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> btnCloseBg;
    void OnCloseClick();
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    void OnCreate() override;
    static void describe(engine::data::Describe<TenantMaintainsPage> &d);
};

} // namespace AppLogic
