/*
 * Feeds the panels of the operate page with tenants, pets, guide limits and highlights, and opens
 * the pages those panels lead to. Tenants are handed out as small views that keep an id and look
 * the tenant up on each read, so a view can outlast the model behind it. Changes travel the other
 * way: the watch methods subscribe to the global event bus and call the panel back, and the panel
 * then reads the new values through the same services. The views are cached in the services object
 * and shared by all callers that ask for the same id.
 */
#include "game/app/LivePanel.h"
#include "game/tutorial/WeakGuideManager.h"

#include "game/app/LiveApp.h"
#include "game/app/LiveLease.h"
#include "game/app/LiveProgress.h"
#include "game/app/LivePetPages.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/actor/highlight/ModelHighlightPreview.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimSceneComponents.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/OperatePanelServices.h"
#include "game/sim/operate/OperateZonePanels.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantTypes.h"
#include "game/tenant/listing/TenantApplicationListPage.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tenant/widgets/TenantWidgetServices.h"
#include "game/ui/framework/UIManager.h"

#include <map>
#include <memory>

namespace {

using live::app;

// The one road from an id to a tenant model in these services. It gives null without an app,
// without a tenant manager or for an id not found, and the callers turn that null into their own
// fallback.
AppLogic::TenantModel *tenantModel(int id) {
    auto *a = app();
    auto *tenants = a ? a->TenantManager() : nullptr;
    return tenants ? tenants->GetTenantModelById(id) : nullptr;
}

// A tenant of the roster as the operate page reads it, found by id on each call: the roster may be rebuilt.
class LiveTenantView final : public AppLogic::OperateTenantView {
public:
    // Holds the id alone and does not check it. A view of a tenant that has gone answers with the
    // fallbacks below and does not fail.
    explicit LiveTenantView(int id) : id_(id) {}
    int Id() const override { return id_; }
    // A missing tenant counts as not at its maximum level, and the next method says it cannot
    // level up either, so code that offers a level-up should test both.
    bool IsMaxLevel() const override { return read(&AppLogic::TenantModel::IsMaxLevel, false); }
    bool IsCanLevelUp() const override { return read(&AppLogic::TenantModel::IsCanLevelUp, false); }
    bool CheckUseCardExpCanOneLevel() const override {
        return read(&AppLogic::TenantModel::CheckUseCardExpCanOneLevel, false);
    }
    std::string TalentDesc() const override { return field(&AppLogic::TenantModel::TalentDesc); }
    std::string IconPath() const override { return field(&AppLogic::TenantModel::IconPath); }
    std::string PhotoIcon() const override { return field(&AppLogic::TenantModel::PhotoIcon); }
    bool HaveBuff() const override { return read(&AppLogic::TenantModel::HaveBuff, false); }
    std::string BuffIconAddress() const override {
        // The buff helpers take the model by reference, so the null test has to come before the
        // call. The fallback is an empty address here and quality 0 below.
        auto *t = tenantModel(id_);
        return t ? AppLogic::TenantBuffIconAddress(*t) : std::string();
    }
    int BuffQuality() const override {
        auto *t = tenantModel(id_);
        return t ? AppLogic::TenantBuffQualityOf(*t) : 0;
    }
    void UpdateTenantMoodState() override {
        if (auto *t = tenantModel(id_))
            t->UpdateTenantMoodState();
    }
    std::string MoodIconPath() const override { return read(&AppLogic::TenantModel::MoodIconPath, std::string()); }
    std::string GetMoodString() const override { return read(&AppLogic::TenantModel::GetMoodString, std::string()); }
    cfg::Hearthold::TenantMoodType CurrentTalentMood() const override {
        auto *t = tenantModel(id_);
        // Discontent stands in when the tenant is gone, so this value alone does not prove that a
        // tenant is unhappy.
        return t ? t->CurrentTalentMood : cfg::Hearthold::TenantMoodType::Discontent;
    }
    int MoodIncomeBuff() const override {
        auto *t = tenantModel(id_);
        // The mood row can be missing even when the tenant exists, so both are tested. A tenant
        // whose row has an IncomeBuff of 120 gives 120; a tenant without a row, or no tenant,
        // gives 100.
        return t && t->TalentMoodTypeData ? t->TalentMoodTypeData->IncomeBuff : 100;
    }
    std::string MoodBuildExpDescIdt() const override {
        auto *t = tenantModel(id_);
        return t && t->TalentMoodTypeData ? t->TalentMoodTypeData->BuildExpDescIdt : std::string();
    }
    float GetCurrentExpPerfectValue() const override {
        return read(&AppLogic::TenantModel::GetCurrentExpPerfectValue, 0.f);
    }
    std::string GetCurrentExpPerfect() const override {
        return read(&AppLogic::TenantModel::GetCurrentExpPerfect, std::string());
    }
    void SetWidgets(engine::Behaviour *nameQualityItem, engine::Behaviour *starUnit) const override {
        auto *t = tenantModel(id_);
        // Without a tenant the widgets keep what they showed before; nothing is cleared here.
        if (!t)
            return;
        // Widgets arrive as plain behaviours. A null pointer or a widget of another type makes the
        // cast null, and that part is skipped while the other is still filled.
        if (auto *item = dynamic_cast<AppLogic::TenantNameQualityItem *>(nameQualityItem))
            item->SetData(t);
        if (auto *stars = dynamic_cast<AppLogic::TenantStarUnit *>(starUnit))
            stars->SetData(*t);
    }

private:
    // Calls a const getter on the tenant found now, or gives the fallback. R is deduced from both
    // the getter and the fallback, so their types must match exactly: a float getter needs 0.f,
    // since a plain 0 would not compile. A getter that returns a string needs a std::string and
    // not a literal.
    template <class R> R read(R (AppLogic::TenantModel::*f)() const, R none) const {
        auto *t = tenantModel(id_);
        return t ? (t->*f)() : none;
    }
    // The counterpart of read for plain string members, which are copied out, so the caller's text
    // does not depend on the model staying alive.
    std::string field(std::string AppLogic::TenantModel::*f) const {
        auto *t = tenantModel(id_);
        return t ? t->*f : std::string();
    }
    int id_;
};

// What the game has today of the operate page's panel neighbours; pages not in the game yet open nothing.
class LivePanelServices final : public AppLogic::OperatePanelServices {
public:
    void HighlightCurrentArtModel(AppLogic::SimObjectModel &o) override {
        // The object's real type decides which highlight is used. An object that is neither a zone
        // nor a facility changes nothing.
        if (auto *zone = dynamic_cast<AppLogic::DevZoneModel *>(&o))
            AppLogic::ModelHighlightPreview::HighlightDevZoneCurrentArtModel(
                dynamic_cast<AppLogic::DevZone *>(zone->RefController));
        else if (auto *facility = dynamic_cast<AppLogic::FacilityModel *>(&o))
            AppLogic::ModelHighlightPreview::HighlightFacilityCurrentArtModel(
                dynamic_cast<AppLogic::Facility *>(facility->RefController));
    }
    void HideAllHighlights() override { AppLogic::ModelHighlightPreview::HideAll(); }
    void StopWeakGuide() override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StopWeakGuide();
    }
    void StartFacilityUpgradeWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartFacilityUpgradeWeakGuide(forced);
    }
    void StartOtherCanUpgradeFacilityWeakGuide(int facilityId, bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartOtherCanUpgradeFacilityWeakGuide(facilityId, forced);
    }
    void StartTenantSignBtnWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartTenantSignBtnWeakGuide(forced);
    }
    bool IsPetUnlock() const override {
        auto *app = NxGame::GameApp::App::Instance();
        // The app and the pet manager are both tested first, so pets count as locked while either
        // is missing.
        return app && app->PetManager() && app->PetManager()->IsUnlock();
    }
    // Collects what the page shows of the zone's pet. Without a pet manager, or with no pet in the
    // zone, the display comes back with its default values.
    AppLogic::OperatePetDisplay PetDisplay(const AppLogic::DevZoneModel &zone) const override {
        AppLogic::OperatePetDisplay out;
        auto *app = NxGame::GameApp::App::Instance();
        auto *pets = app ? app->PetManager() : nullptr;
        if (!pets)
            return out;
        for (const auto &pet : pets->PetModels()) {
            // Pets are matched by zone id and the first match ends the search. With pets in zones
            // 3, 7 and 7, asking for zone 7 skips the first, reads the second and never reaches
            // the third.
            if (pet->DevZoneId() != zone.Info.Id)
                continue;
            out.HeadSprite = pet->HeadSprite();
            out.RarityBackground = pets->Config().GetPetCommon2BG(pet->Rarity());
            out.Level = pet->Level();
            // The level row may be null; both buffs then keep their defaults while the sprite and
            // the level are still filled.
            if (const auto *row = pet->LevelInfo()) {
                out.IncomeBuff = row->IncomeBuff;
                out.LikabilityBuff = row->LikabilityBuff;
            }
            out.CanPayNextLevel = pets->CheckPetNextLevelCost(pet->Id());
            break;
        }
        return out;
    }
    // The callback is copied into three subscriptions and is not told which event fired, so it has
    // to read the pet display afresh. It is called without a test and must not be empty. The
    // tokens go to the caller, who owns them.
    std::vector<Nerith::Framework::SubscriptionToken> WatchPets(std::function<void()> onChange) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> out;
        out.push_back(bus.Subscribe<AppLogic::PetSignEvent>([onChange](AppLogic::PetSignEvent &) { onChange(); }));
        out.push_back(bus.Subscribe<AppLogic::PetUnSignEvent>([onChange](AppLogic::PetUnSignEvent &) { onChange(); }));
        out.push_back(bus.Subscribe<AppLogic::PetLevelUpEvent>([onChange](AppLogic::PetLevelUpEvent &) { onChange(); }));
        return out;
    }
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
    AppLogic::OperateTenantView *GetTenantModelById(int id) const override {
        // The roster is asked before the cache, so a tenant that has gone gives null even when a
        // view for it is still stored.
        if (!tenantModel(id))
            return nullptr;
        // The map makes an empty slot for a new id and the slot is filled once. Later calls with
        // that id return the same pointer, which the services own and the caller must not delete.
        auto &view = views_[id];
        if (!view)
            view = std::make_unique<LiveTenantView>(id);
        return view.get();
    }
    std::vector<Nerith::Framework::SubscriptionToken>
    WatchTenants(std::function<void(AppLogic::OperateTenantChange)> onChange) override {
        using Change = AppLogic::OperateTenantChange;
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> tokens;
        tokens.push_back(
            bus.Subscribe<AppLogic::SignTenantContractEvent>([onChange](auto &) { onChange(Change::Signed); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::UnSignTenantContractEvent>([onChange](auto &) { onChange(Change::Left); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::TenantMoodChangeEvent>([onChange](auto &) { onChange(Change::Mood); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::TenantLevelChangeEvent>([onChange](auto &) { onChange(Change::Level); }));
        return tokens;
    }
    bool CheckIsTenantExpCardSystemIsOpen() const override {
        auto *a = app();
        auto *tenants = a ? a->TenantManager() : nullptr;
        return tenants && tenants->CheckIsTenantExpCardSystemIsOpen();
    }
    void OpenTenantExpOperatePage(AppLogic::DevZoneModel &zone, int tenantId) override {
        // An id that no longer leads to a tenant opens nothing, because the page needs a real
        // model.
        if (auto *tenant = tenantModel(tenantId))
            openTenantExpOperatePage(zone, *tenant);
    }
    // Releasing and replacing the tenant both end the lease on the unsign page.
    void OpenTenantUnSignPage(AppLogic::DevZoneModel &zone) override { openTenantUnSignPage(zone); }
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        // Without an account the level is 0, which limits that demand a minimum level will treat
        // as not reached.
        return account ? account->GlobalPlayerLevel : 0;
    }
    int FacilityUpgradeActionCount() const override {
        auto *a = app();
        auto *sim = a ? a->SimManager() : nullptr;
        return sim ? sim->FacilityUpgradeActionCount : 0;
    }
    int FacilityUpgradeGuidanceTriggerCountLimit() const override {
        auto *c = Nerith::Framework::WeakGuideConfig::Instance();
        // The limit comes from the weak guide config, with 25 in its place when no config is
        // loaded. The fame limit below works the same way with 20.
        return c ? c->FacilityUpgradeGuidanceTriggerCountLimit : 25;
    }
    int TenantSignGuidancePlayerFameLimit() const override {
        auto *c = Nerith::Framework::WeakGuideConfig::Instance();
        return c ? c->TenantSignGuidancePlayerFameLimit : 20;
    }
    // The sign road: the listing page of the room, with the top bar over it.
    void OpenTenantApplicationListPage(AppLogic::DevZoneModel &zone) override {
        using Nerith::LightWeightUI::UIPageId;
        // The page is opened first and filled afterwards, since SetData needs the page object. If
        // it does not open, or has another type, the method ends before the top bar is shown, so
        // the bar never appears without its list.
        auto *page = dynamic_cast<AppLogic::TenantApplicationListPage *>(
            NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::TenantApplicationListPage));
        if (!page)
            return;
        page->SetData(&zone, AppLogic::TenantGridPageFrom::Normal);
        // The top bar is opened on the UI manager directly and after the list page. This call does
        // not pass through the UI state machine.
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->OpenPage(UIPageId::TopInfoPage, false);
    }
    void OpenPetDetailPage(AppLogic::DevZoneModel &zone) override { NxGame::GameApp::OpenPetDetailPageFor(zone); }
    void OpenPetSelectPage(AppLogic::DevZoneModel &zone) override {
        // From the operate page the choice counts as a normal sign, while OpenPetPageForZone
        // passes false for the same page.
        NxGame::GameApp::OpenPetSelectPageFor(zone, true);
    }
    void OpenDevZonePetSickPage(AppLogic::DevZoneModel &zone) override {
        NxGame::GameApp::OpenPetPageForZone(Nerith::LightWeightUI::UIPageId::DevZonePetSickPage, zone.Info.Id);
    }
    void OpenDevZoneNoPetProtestPage(AppLogic::DevZoneModel &zone) override {
        NxGame::GameApp::OpenPetPageForZone(Nerith::LightWeightUI::UIPageId::DevZoneNoPetProtestPage, zone.Info.Id);
    }
    void TriggerShopPackPushTiming(int typeId) override {
        auto *a = app();
        // The pointer is declared inside the condition, so one test covers both a missing app and
        // a missing goods manager.
        if (auto *goods = a ? a->GoodsItemManager() : nullptr)
            goods->TriggerShopPackPushTiming(typeId);
    }

private:
    // Mutable because the const lookup adds views as it goes. Entries are never removed, and each
    // view sits behind a unique_ptr, so a pointer given out earlier stays valid while the map
    // grows and after its tenant has left.
    mutable std::map<int, std::unique_ptr<LiveTenantView>> views_;
};

} // namespace

void installOperatePanelServices() {
    static LivePanelServices live;
    AppLogic::OperatePanelServices::Install(&live);
    auto &widgets = AppLogic::TenantWidgetServices::Get();
    // The tenant manager is read once, at install time, so the app must exist by then. Without an
    // app the widgets' Manager keeps its earlier value, and nothing in these services sets it
    // later.
    if (auto *a = app())
        widgets.Manager = a->TenantManager();
    // The tenant widgets have their own services object. Its sound call is set even without an
    // app, because it is resolved only when a clip is played.
    widgets.PlaySound = [](const std::string &clip) { NxGame::GameApp::PlayClip(clip); };
}
