/*
 * Answers the sim's presentation questions by passing them to the UI state machine, the UI manager
 * and the managers reached through the app. Focus pages come back as DevZoneFocusPage views, so
 * the sim never handles the concrete page classes; one helper picks the view for whichever page
 * was opened or found. The second half copies a tenant's requirements into plain structs for the
 * zone panels, matching room requirements to facilities and service requirements to sim zones by
 * id. Many queries have a fallback for a UI, account or tenant manager that does not exist, such
 * as null, false or 0.
 */
#include "game/app/AppSimPresentation.h"

#include "game/shop/BattlePassManager.h"
#include "game/sim/FocusPageViews.h"
#include "game/sim/build/BuildFocusPage.h"
#include "game/sim/build/DevZoneBuildPage.h"
#include "game/task/TaskManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/lease/TenantLeasePages.h"

#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/sim/SimSceneComponents.h"
#include "game/app/UIStateMachine.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/ShopPage.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/TutorialTargets.h"

namespace NxGame::GameApp {

using AppLogic::DevZoneFocusPage;
using AppLogic::DevZoneFocusPageKind;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Converts by number alone, so each DevZoneFocusPageKind value must equal the UIPageId value of
// its page; renumbering either enum would open or close a different page.
UIPageId pageIdOf(DevZoneFocusPageKind kind) { return static_cast<UIPageId>(static_cast<int>(kind)); }

// The lease-renewal page as a focus page: it shows the room's tenant side of the zone.
class RenewFocusPage final : public DevZoneFocusPage {
public:
    explicit RenewFocusPage(AppLogic::TenantRenewContractPage &page) : _page(&page) {}
    AppLogic::TenantRenewContractPage *Page() const { return _page.get(); }
    AppLogic::DevZoneFocusPageKind Kind() const override { return AppLogic::DevZoneFocusPageKind::RenewContract; }
    // Null until a SetData call has got past its checks.
    AppLogic::DevZoneModel *RefDevZoneModel() const override { return _zone; }
    // The page works on the tenant side's zone, so the sim model is not handed over: its id is
    // looked up again through the tenant manager's own sim interface. When the page, the app or
    // the tenant manager is missing, the call returns before _zone changes, and RefDevZoneModel
    // keeps its previous answer.
    void SetData(AppLogic::DevZoneModel &zone, bool) override {
        auto *page = _page.get();
        auto *app = App::Instance();
        auto *tenants = app ? app->TenantManager() : nullptr;
        if (!page || !tenants) return;
        _zone = &zone;
        page->SetData(tenants->Sim().GetDevZoneModelByIdAllLevel(zone.Id()));
    }
    void SetBackInitCamera(bool) override {} // the renewal page always returns to the room's view

private:
    engine::Ref<AppLogic::TenantRenewContractPage> _page;
    // Borrowed, not owned: the zone of the last SetData that went through.
    AppLogic::DevZoneModel *_zone = nullptr;
};

// Finds the focus view by the page's real type. The build and renewal pages are tried first;
// everything else, including a null page, falls to the last line, where a failed cast hands
// FocusPageOf a null operate page.
DevZoneFocusPage *viewOf(Nerith::LightWeightUI::UIPage *page) {
    if (auto *build = dynamic_cast<AppLogic::DevZoneBuildPage *>(page)) return AppLogic::FocusPageOf(build);
    if (auto *renew = dynamic_cast<AppLogic::TenantRenewContractPage *>(page))
        return AppLogic::FocusPageViewOf<RenewFocusPage>(renew);
    return AppLogic::FocusPageOf(dynamic_cast<AppLogic::DevZoneOperatePage *>(page));
}
} // namespace

// The machine is tested first because this can be asked before one exists; the answer is then
// false.
bool AppSimPresentation::IsInBuildPage() const { return UIStateMachine::Machine() && UIStateMachine::IsInBuildPage(); }

// Gives the UIStateId as a plain number, the same form StateName and OpenFocusPage take back.
// Without a machine the result is 0.
int AppSimPresentation::GetCurrentState() const {
    return UIStateMachine::Machine() ? static_cast<int>(UIStateMachine::GetCurrentState()) : 0;
}

std::string AppSimPresentation::StateName(int state) const {
    return std::string(UIStateIdName(static_cast<UIStateId>(state)));
}

// The page is opened in the state given by the caller, and whatever page the machine returns is
// then turned into its focus view.
DevZoneFocusPage *AppSimPresentation::OpenFocusPage(DevZoneFocusPageKind kind, int assignState, bool needAnim) {
    return viewOf(UIStateMachine::OpenPageAssignState(pageIdOf(kind), static_cast<UIStateId>(assignState), needAnim));
}

DevZoneFocusPage *AppSimPresentation::GetOpenFocusPage(DevZoneFocusPageKind kind) const {
    auto *ui = UIManager::Instance();
    return ui ? viewOf(ui->GetPage(pageIdOf(kind))) : nullptr;
}

// Goes straight to the UI manager and acts only on a page that is open, whereas CloseFocusPage
// sends the close through the state machine.
void AppSimPresentation::TryCloseFocusPage(DevZoneFocusPageKind kind, bool needAnim) {
    if (auto *ui = UIManager::Instance(); ui && ui->IsPageOpen(pageIdOf(kind))) ui->TryClosePage(pageIdOf(kind), needAnim);
}

void AppSimPresentation::CloseFocusPage(int pageId, bool needAnim) {
    UIStateMachine::ClosePage(static_cast<UIPageId>(pageId), needAnim, {});
}

// True only when the machine hands back a target page; a null result is reported as false.
bool AppSimPresentation::CloseAndOpenPage(int pageId, int targetPageId) {
    return UIStateMachine::CloseAndOpenPage(static_cast<UIPageId>(pageId), static_cast<UIPageId>(targetPageId)) != nullptr;
}

bool AppSimPresentation::IsTopBarOpen() const {
    auto *ui = UIManager::Instance();
    return ui && ui->IsPageOpen(UIPageId::TopInfoPage);
}

// Null if there is no UI manager, no main page, or the page under that id is of another type;
// callers must allow for each.
engine::RectTransform *AppSimPresentation::MainPageCameraFocusArea() const {
    auto *ui = UIManager::Instance();
    auto *page = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
    return page ? page->_rectCameraFocusArea() : nullptr;
}

engine::RectTransform *AppSimPresentation::TopBarCameraFocusMask() const {
    auto *ui = UIManager::Instance();
    auto *page = ui ? dynamic_cast<AppLogic::UI::TopInfoPage *>(ui->GetPage(UIPageId::TopInfoPage)) : nullptr;
    return page ? page->CameraFocusMask.get() : nullptr;
}

void AppSimPresentation::OpenTopBar(bool needAnim) {
    if (auto *ui = UIManager::Instance()) ui->OpenPage(UIPageId::TopInfoPage, needAnim);
}

// A null zone is passed on as id 0.
void AppSimPresentation::CheckIsFromTaskPage(AppLogic::DevZoneModel *zone) {
    app_.TaskManager()->CheckIsFromTaskPage(zone ? zone->Id() : 0);
}

// A zone without a drop transform has nowhere for the star to appear, so the battle pass is not
// asked at all.
void AppSimPresentation::TrySpawnStar(AppLogic::DevZone &zone) {
    if (zone.StarDropTransform)
        app_.BattlePassManager()->TrySpawnStar(zone.DevZoneId, zone.StarDropTransform);
}

int AppSimPresentation::GlobalPlayerLevel() const {
    auto *account = app_.AccountManager();
    return account ? account->GlobalPlayerLevel : 0;
}

// The shop must be open before it can scroll. If the machine returns no page, or one of another
// type, the cast gives null and the scroll is skipped.
void AppSimPresentation::OpenShopAtCategory(int categoryId) {
    if (auto *shop = dynamic_cast<AppLogic::ShopPage *>(UIStateMachine::OpenPage(UIPageId::ShopPage)))
        shop->ScrollToCategory(categoryId);
}

void AppSimPresentation::PigBankOnDevZoneSelect() { app_.PigBankManager()->OnDevZoneSelect(); }
void AppSimPresentation::PigBankOnDevZoneUnSelect() { app_.PigBankManager()->OnDevZoneUnSelect(); }

void AppSimPresentation::OnShopEnter(const std::string &source) { AppLogic::AnalyticsManager::OnShopEnter(source); }

// A clip name that does not parse plays nothing and returns null, so the caller may have no source
// to stop later.
engine::AudioSource *AppSimPresentation::PlayLoopSound(const std::string &clipName) {
    auto name = Nerith::Framework::Audio::ParseAudioClipName(clipName);
    if (!name) return nullptr;
    return Nerith::Framework::Audio::AudioManager::PlaySound(*name, std::nullopt, true, true);
}

void AppSimPresentation::StopSound(engine::AudioSource &source, float fadeOutTime) {
    Nerith::Framework::Audio::AudioManager::StopSound(&source, fadeOutTime);
}

void AppSimPresentation::RegisterTutorialAnchor(engine::GameObject &anchor, const std::string &id) {
    AppLogic::TutorialUiRef::RegisterObject(anchor, id);
}

namespace {

// Copies one tenant's requirements into the panel's struct. No tenant gives nullopt, which differs
// from a tenant with empty lists. Both zone and sim may be null: the requirements are still
// listed, but without facility ids or service zones respectively.
std::optional<AppLogic::ZoneTenantReqs> ReqsOf(const AppLogic::TenantModel *tenant, const AppLogic::DevZoneModel *zone,
                                               AppLogic::SimManager *sim) {
    if (!tenant) return std::nullopt;
    AppLogic::ZoneTenantReqs out;
    out.IconPath = tenant->IconPath;
    out.PhotoIcon = tenant->PhotoIcon;
    out.TalentName = tenant->TalentName;
    out.AllRoomMet = tenant->AreAllRoomConditionsMet();
    out.AllServiceMet = tenant->AreAllServiceConditionsMet();
    for (const AppLogic::TenantRoomReqModel *r : tenant->GetRoomReqModelsByOrder()) {
        if (!r) continue;
        // FacilityId starts at 0 and stays 0 when there is no zone or no facility of the required
        // category.
        AppLogic::ZoneTenantRoomReq req{r->IsConditionFit(), r->ReqLevel, r->IconPath, 0};
        // The requirement names the room's first facility of its category.
        if (zone)
            for (const AppLogic::FacilityModel *f : zone->FacilityModelList)
                if (f && f->FacilityCategory() == r->ReqCategory()) {
                    // List order decides between several matches: if facilities 12 and 15 both fit
                    // and 12 comes first, the requirement gets 12.
                    req.FacilityId = f->Id();
                    break;
                }
        out.Rooms.push_back(std::move(req));
    }
    if (const auto &services = tenant->TalentServiceReqModels())
        for (const auto &s : *services) {
            AppLogic::ZoneTenantServiceReq req;
            req.NameIdt = s.NameIdt;
            req.ConditionText = s.GetConditionStringNew();
            req.Met = s.IsConditionFit();
            // The service's zone belongs to the tenant side, so only its type and id are used, and
            // the sim's own model is fetched by that id. With no sim, ZoneType is still filled
            // while Zone is null.
            if (s.DevZoneModel) {
                req.ZoneType = s.DevZoneModel->Type();
                req.Zone = sim ? sim->GetDevZoneModelByIdAllLevel(s.DevZoneModel->Id()) : nullptr;
            }
            out.Services.push_back(std::move(req));
        }
    return out;
}

} // namespace

// The zone's own TenantModel only decides whether there is a tenant; the data comes from the
// roster entry for the signed id. An id the roster does not know ends as nullopt.
std::optional<AppLogic::ZoneTenantReqs> AppOperateZoneTenants::TenantOfZone(const AppLogic::DevZoneModel &zone) const {
    if (!zone.TenantModel) return std::nullopt;
    auto *tenants = app_.TenantManager();
    return ReqsOf(tenants ? tenants->GetTenantModelById(zone.SignTenantId()) : nullptr, &zone, app_.SimManager());
}

// Works for a tenant without a room too: zone then stays null and the room requirements carry
// facility id 0.
std::optional<AppLogic::ZoneTenantReqs> AppOperateZoneTenants::TenantById(int tenantId) const {
    auto *tenants = app_.TenantManager();
    auto *tenant = tenants ? tenants->GetTenantModelById(tenantId) : nullptr;
    auto *sim = app_.SimManager();
    const AppLogic::DevZoneModel *zone = nullptr;
    if (tenant && tenant->DevZoneModel && sim) zone = sim->GetDevZoneModelByIdAllLevel(tenant->DevZoneModel->Id());
    return ReqsOf(tenant, zone, sim);
}

} // namespace NxGame::GameApp
