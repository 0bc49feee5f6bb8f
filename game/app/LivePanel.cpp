#include "game/app/LivePanel.h"

#include "game/app/LiveApp.h"
#include "game/app/LiveLease.h"
#include "game/app/LiveProgress.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/OperatePanelServices.h"
#include "game/sim/operate/OperateZonePanels.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/listing/TenantApplicationListPage.h"
#include "game/tenant/widgets/TenantWidgetServices.h"
#include "game/ui/framework/UIManager.h"

namespace {

using live::app;

// What the game has today of the operate page's panel neighbours; pages not in the game yet open nothing.
class LivePanelServices final : public AppLogic::OperatePanelServices {
public:
    // The zone panels sit on the page's template; these find and fill them.
    void RoomReqSetData(AppLogic::DevZoneOperatePage &page, AppLogic::DevZoneModel &zone) override {
        AppLogic::OperateZonePanels::RoomReqSetData(page, zone);
    }
    void ServiceReqSetData(AppLogic::DevZoneOperatePage &page, AppLogic::DevZoneModel &zone) override {
        AppLogic::OperateZonePanels::ServiceReqSetData(page, zone);
    }
    void TenantSignReqSetData(AppLogic::DevZoneOperatePage &page, AppLogic::DevZoneModel &zone) override {
        AppLogic::OperateZonePanels::TenantSignReqSetData(page, zone);
    }
    void TenantSignReqPlayCellShakeAnim(AppLogic::DevZoneOperatePage &page) override {
        AppLogic::OperateZonePanels::TenantSignReqPlayCellShakeAnim(page);
    }
    void SpecialTypeSetData(AppLogic::DevZoneOperatePage &page) override {
        AppLogic::OperateZonePanels::SpecialTypeSetData(page);
    }
    void SpecialTypeRefreshSelectedUnit(AppLogic::DevZoneOperatePage &page) override {
        AppLogic::OperateZonePanels::SpecialTypeRefreshSelectedUnit(page);
    }
    AppLogic::TenantModel *GetTenantModelById(int id) const override {
        auto *a = app();
        auto *tenants = a ? a->TenantManager() : nullptr;
        return tenants ? tenants->GetTenantModelById(id) : nullptr;
    }
    bool CheckIsTenantExpCardSystemIsOpen() const override {
        auto *a = app();
        auto *tenants = a ? a->TenantManager() : nullptr;
        return tenants && tenants->CheckIsTenantExpCardSystemIsOpen();
    }
    void OpenTenantExpOperatePage(AppLogic::DevZoneModel &zone, AppLogic::TenantModel &tenant) override {
        openTenantExpOperatePage(zone, tenant);
    }
    // Releasing and replacing the tenant both end the lease on the unsign page.
    void OpenTenantUnSignPage(AppLogic::DevZoneModel &zone) override { openTenantUnSignPage(zone); }
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    int FacilityUpgradeActionCount() const override {
        auto *a = app();
        auto *sim = a ? a->SimManager() : nullptr;
        return sim ? sim->FacilityUpgradeActionCount : 0;
    }
    int FacilityUpgradeGuidanceTriggerCountLimit() const override {
        auto *c = Nerith::Framework::WeakGuideConfig::Instance();
        return c ? c->FacilityUpgradeGuidanceTriggerCountLimit : 25;
    }
    int TenantSignGuidancePlayerFameLimit() const override {
        auto *c = Nerith::Framework::WeakGuideConfig::Instance();
        return c ? c->TenantSignGuidancePlayerFameLimit : 20;
    }
    // The sign road: the listing page of the room, with the top bar over it.
    void OpenTenantApplicationListPage(AppLogic::DevZoneModel &zone) override {
        using Nerith::LightWeightUI::UIPageId;
        auto *page = dynamic_cast<AppLogic::TenantApplicationListPage *>(
            NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::TenantApplicationListPage));
        if (!page)
            return;
        page->SetData(&zone, AppLogic::TenantGridPageFrom::Normal);
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->OpenPage(UIPageId::TopInfoPage, false);
    }
    void TriggerShopPackPushTiming(int typeId) override {
        auto *a = app();
        if (auto *goods = a ? a->GoodsItemManager() : nullptr)
            goods->TriggerShopPackPushTiming(typeId);
    }
};

} // namespace

void installOperatePanelServices() {
    static LivePanelServices live;
    AppLogic::OperatePanelServices::Install(&live);
    auto &widgets = AppLogic::TenantWidgetServices::Get();
    if (auto *a = app())
        widgets.Manager = a->TenantManager();
    widgets.PlaySound = [](const std::string &clip) { NxGame::GameApp::PlayClip(clip); };
}
