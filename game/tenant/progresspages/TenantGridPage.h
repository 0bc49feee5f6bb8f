#pragma once
// The tenant positions of a room's country as a fixed row of cells (16). An unlocked position shows the tenant
// offered there and whether it can sign into this room; a closed one shows how it opens: for a price, or
// through a pack (at once for a no-ads account). The page refreshes the offered tenants for free once the
// cooldown is over, else by a rewarded ad or for a price, jumps to a facility that holds a signing back and
// shows new players finger hints.
#include "engine/async/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantTypes.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class AdEventBtnCtrlBasic;
class DevZoneModel;
class ITenantZone;
class NumberRoller;
class TenantGridPage;
class TenantNameQualityItem;
class TenantStarUnit;

class TenantGridCell final : public engine::Behaviour {
public:
    static constexpr const char *CellAnimClip = "TenantGridCellAnim";
    static constexpr const char *UnlockClip = "Unlock";
    static constexpr float UnlockSeconds = 1.5f;

    // One root per GridCellState.
    engine::Ref<engine::GameObject> UnlockState, PreviewState, LockState, UnlockAnimation;
    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef; // "TenantNameQualityItem" in the template
    engine::Ref<TenantStarUnit> TalentStarUnit;
    engine::Ref<Nerith::Framework::SimpleAnimation> gridCellSimpleAnimation;
    engine::Ref<engine::Image> Icon, PhotoBg;
    engine::Ref<engine::Text> Rent, TalentJob, ShortDesc;
    engine::Ref<engine::GameObject> SignRoot, UnSignRoot, ConditionUnreachRoot, RoomTypeConditionUnreach;
    engine::Ref<engine::Text> ConditionUnreachText, RoomTypeConditionUnreachIdt;
    engine::Ref<engine::Button> SignButton, btnJump;
    engine::Ref<engine::Button> BtnUnlock;
    engine::Ref<engine::Text> UnlockDiamond_TXT;
    engine::Ref<engine::GameObject> PurchasePack;
    engine::Ref<engine::Button> PurchaseBtn, BtnDirectUnlock;
    engine::Ref<engine::GameObject> LockRoot, OpenState;
    engine::Ref<Nerith::Framework::SimpleAnimation> UnlockSimpleAnimation;
    engine::Ref<engine::RectTransform> WeakGuideUiRefUnReach;

    void SetData(TenantGridPage *pageOwner, ITenantZone *devZoneModel, TenantGridModel *tenantGridModel,
                 bool needRefreshAnim, std::function<void()> jumpAction);
    void RefreshPanel();
    void SetDefaultValue();
    // Forgets the bound position (its model is gone); what it shows stays.
    void Unbind();

    void OnClickSign();
    void OnClickJump();
    void OnClickUnlock();
    // For a template to bind: starts the unlock at once, unless one runs.
    void OnClick_BtnUnlock();

    bool IsUseCurrency() const { return isUseCurrency; }
    bool IsUnlockRunning() const { return _unlockRoutine.running(); }
    TenantGridModel *GridModel() const { return tenantGridModel; }

    void awake() override;
    static void describe(engine::data::Describe<TenantGridCell> &d);

private:
    void StartUnlock();
    engine::Routine UnlockRoutine();
    void PayAndRecord();

    TenantGridPage *pageOwner = nullptr;
    ITenantZone *devZoneModel = nullptr;
    TenantGridModel *tenantGridModel = nullptr;
    TenantModel *tenantModel = nullptr;
    std::function<void()> jumpAction;
    bool isUseCurrency = false;
    engine::RoutineHandle _unlockRoutine;
};

class TenantGridPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> btnClose, btnCloseng;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    engine::Ref<engine::Text> TimeLeft;
    engine::Ref<engine::Button> BtnFreeFreshTenant;
    std::vector<engine::Ref<TenantGridCell>> TenantGridCellList;
    engine::Ref<NumberRoller> powerHaveText;
    engine::Ref<engine::Button> btnCurrencyPurchase;
    engine::Ref<engine::Image> imgSingleCurrencyIcon;
    engine::Ref<engine::Text> textSingleCurrencyValue, nextday_refresh_TXT;

    void SetData(DevZoneModel *refDevZoneModel, TenantGridPageFrom from);
    void SetData(ITenantZone *zone, TenantGridPageFrom from);
    void RefreshData(bool needRefresh);
    void UpdateFreeFreshLeftTime();
    void UpdatePowerLeftValue();
    void UpdateWeakGuide();
    // The room's facility the jump goes to, when there is one.
    std::optional<int> TryGetUpgradeableFacilityId() const;

    void OnClickFreeRefresh();
    void OnClickAdRefresh();
    void OnClickPaidRefresh();
    void OnClickClose();
    void OnJumpToFacility();

    ITenantZone *Zone() const { return refDevZoneModel; }
    TenantGridPageFrom From() const { return tenantGridPageFrom; }
    const std::vector<std::unique_ptr<TenantGridModel>> &GridModels() const { return tenantGridModels; }

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;
    static void describe(engine::data::Describe<TenantGridPage> &d);

    static constexpr const char *NoChangeToastKey = "Tenant_Grid_Refresh_NoChange";

private:
    // A refresh would bring no other tenant: no ad is offered and no price taken.
    bool RefreshWouldChange();

    std::vector<std::unique_ptr<TenantGridModel>> tenantGridModels;
    ITenantZone *refDevZoneModel = nullptr;
    TenantGridPageFrom tenantGridPageFrom = TenantGridPageFrom::Normal;
};

} // namespace AppLogic
