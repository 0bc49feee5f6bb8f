/*
 * Answers the pet module's questions and carries out its requests by forwarding them to the
 * account, sim, tutorial, ad, message and UI managers reached through App. Zones are passed as ids
 * and resolved again on every call, so an unknown id gives a neutral answer or no action. The one
 * lasting state towards the sim is views_, which owns the per-pet views whose addresses
 * SignPetForDevZone hands out. InstallViewServices is separate from any instance: it fills static
 * service tables with callbacks that find the app when they run.
 */
#include "game/app/AppPetWiring.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/assets/AssetTypes.h"
#include "engine/ui/Canvas.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/app/LivePetPages.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/level/LevelSystem.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageViewServices.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"
#include "game/pet/PetModel.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimSceneComponents.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/SimTenantActors.h"
#include "game/actor/engine/Actor.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <optional>

namespace NxGame::GameApp {

using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;

// Adapts a PetModel to the interface the sim reads. The level row is fetched on each call rather
// than stored, so a change of the pet's level shows through an existing view; with no row the
// buffs and the sick probability are 0. It holds only a reference, so the model must outlive the
// view.
class AppPetWiring::PetView final : public AppLogic::SimPetView {
public:
    explicit PetView(const AppLogic::Pet::PetModel &pet) : pet_(pet) {}
    float IncomeBuff() const override { return Row() ? Row()->IncomeBuff : 0; }
    float LikabilityBuff() const override { return Row() ? Row()->LikabilityBuff : 0; }
    float SickProbability() const override { return Row() ? Row()->SickProbability : 0; }
    int PetId() const override { return pet_.Id(); }
    int AiId() const override { return pet_.Info.Ai; }

private:
    const cfg::Hearthold::PetLevelInfo *Row() const { return pet_.LevelInfo(); }
    const AppLogic::Pet::PetModel &pet_;
};

// The handler captures this and fetches the goods manager when the event arrives, so that manager
// need not exist yet during construction.
AppPetWiring::AppPetWiring(App &app)
    : app_(app), gachaPush_(Nerith::Framework::EventBus::Global().Subscribe<AppLogic::PetGachaEvent>(
                     [this](AppLogic::PetGachaEvent &) {
                         if (auto *goods = app_.GoodsItemManager())
                             goods->OnPetGachaEvent();
                     })) {}
// Defined here because the header only declares PetView, and destroying views_ needs the complete
// class.
AppPetWiring::~AppPetWiring() = default;

namespace {
// May be null; the getters that use it then answer 0.
AppLogic::AccountManager *Account() {
    return AppLogic::AccountManager::Instance();
}
} // namespace

std::int64_t AppPetWiring::GetCurrency(GameCurrencyType type) const {
    return Account() ? Account()->GetCurrencyLong(type) : 0;
}
// Through the currency utility: it keeps each currency's stored width (diamonds and tin are 32-bit).
void AppPetWiring::AddCurrency(GameCurrencyType type, std::int64_t amount) {
    AppLogic::GameCurrencyUtility::Add({type, amount});
}
void AppPetWiring::CostCurrency(GameCurrencyType type, std::int64_t amount) {
    AppLogic::GameCurrencyUtility::Cost({type, amount});
}
int AppPetWiring::GlobalPlayerLevel() const {
    return Account() ? Account()->GlobalPlayerLevel : 0;
}
int AppPetWiring::TargetLevelId() const {
    // Unlike the account getters, this has no fallback: the sim manager must exist before the
    // sim-backed calls are made.
    return app_.SimManager()->TargetLevelId();
}
int AppPetWiring::TargetCountryId() const {
    return app_.SimManager()->TargetCountryId();
}
int AppPetWiring::GetLevelNumber(int levelId) const {
    return app_.LevelSystem()->GetLevelNumber(levelId);
}

namespace {
// Linear search that skips null entries and returns the first match, or null for an id outside the
// current country's list. The zone methods here rely on that null to do nothing or give a default.
AppLogic::DevZoneModel *CountryZone(App &app, int zoneId) {
    for (auto *zone : app.SimManager()->CountryDevZoneModelList())
        if (zone && zone->Info.Id == zoneId)
            return zone;
    return nullptr;
}
} // namespace

bool AppPetWiring::HasCountryZone(int zoneId) const {
    return CountryZone(app_, zoneId) != nullptr;
}
bool AppPetWiring::IsDevZonePetSick(int zoneId) const {
    return app_.SimManager()->IsDevZonePetSick(zoneId);
}
bool AppPetWiring::IsRoomZone(int zoneId) const {
    auto *zone = CountryZone(app_, zoneId);
    return zone && zone->IsRoomType();
}
// Returns the level id the zone belongs to, the same kind of value as TargetLevelId; 0 means the
// zone was not found.
int AppPetWiring::ZoneLevelId(int zoneId) const {
    auto *zone = CountryZone(app_, zoneId);
    return zone ? zone->Info.Level : 0;
}
std::vector<int> AppPetWiring::CountryZoneIds() const {
    std::vector<int> ids;
    for (auto *zone : app_.SimManager()->CountryDevZoneModelList())
        if (zone)
            ids.push_back(zone->Info.Id);
    return ids;
}

const AppLogic::SimPetView &AppPetWiring::SimView(const AppLogic::Pet::PetModel &pet) {
    // Indexing creates an empty slot for a new id, which is filled once. Later calls with that id
    // return the same heap object, still bound to the model from the first call, so its address
    // stays stable while other pets are added. That model must live as long as this object.
    auto &view = views_[pet.Id()];
    if (!view)
        view = std::make_unique<PetView>(pet);
    return *view;
}

void AppPetWiring::SignPetForDevZone(int zoneId, const AppLogic::Pet::PetModel &pet) {
    // The sim receives a raw pointer to a view owned by views_, so entries must not be erased
    // while a zone may still use them.
    if (auto *zone = CountryZone(app_, zoneId))
        app_.SimManager()->SignPetForDevZone(*zone, &SimView(pet));
}
void AppPetWiring::UnSignPetForDevZone(int zoneId) {
    if (auto *zone = CountryZone(app_, zoneId))
        app_.SimManager()->UnSignPetForDevZone(*zone);
}
void AppPetWiring::EvaluateZone(int zoneId) {
    if (auto *zone = CountryZone(app_, zoneId))
        zone->EvaluateSelfProperties();
}
void AppPetWiring::ResetSickTimeCount(int zoneId) {
    if (auto *zone = CountryZone(app_, zoneId))
        zone->ResetSickTimeCount();
}
void AppPetWiring::CompleteNoPetProtestTrouble(int zoneId) {
    auto *zone = CountryZone(app_, zoneId);
    // Only a running NoPetProtest is completed; a zone with another trouble type is left alone.
    if (zone && zone->CurrentTroubleType == AppLogic::TroubleType::NoPetProtest)
        app_.SimManager()->CompleteNoPetProtestTrouble(*zone);
}
void AppPetWiring::UpdateTenantMood(int zoneId) {
    auto *zone = CountryZone(app_, zoneId);
    // A tenant id of 0 or below counts as no tenant, so the lookup is skipped.
    if (!zone || zone->SignTenantId() <= 0)
        return;
    if (auto *tenant = app_.TenantManager()->GetTenantModelById(zone->SignTenantId()))
        tenant->UpdateTenantMoodState();
}
void AppPetWiring::UpdateAllTenantMoodState() {
    // Covers only the target level: with TargetLevelId 2, a zone whose Info.Level is 3 is passed
    // over even though it is in the country list.
    for (auto *zone : app_.SimManager()->CountryDevZoneModelList())
        if (zone && zone->Info.Level == app_.SimManager()->TargetLevelId())
            UpdateTenantMood(zone->Info.Id);
}
void AppPetWiring::TriggerPetSickDebug() {
    app_.SimManager()->TryTriggerPetSickDebug();
}
void AppPetWiring::TriggerNoPetProtestDebug() {
    app_.SimManager()->TryTriggerNoPetProtestDebug();
}

bool AppPetWiring::IsAnyGuideRunning() const {
    return app_.TutorialManager()->IsGuideRunning();
}
bool AppPetWiring::IsGuideRunning(const std::string &guideId) const {
    return app_.TutorialManager()->IsGuideRunning(guideId);
}
bool AppPetWiring::IsGuideCompleted(const std::string &guideId) const {
    return app_.TutorialManager()->IsGuideCompleted(guideId);
}

// The reward runs only from the ad manager's callback, which ignores its argument. It must not be
// empty, since calling an empty std::function throws. Without an ad manager the result is false
// and the reward is dropped; the error code stays local, so callers see just the bool.
bool AppPetWiring::CallPetAd(std::function<void()> reward) {
    auto *ads = app_.AdEventManager();
    if (!ads)
        return false;
    AppLogic::AdEventErrorCode error{};
    return ads->TryCallAdEvent(
        cfg::Hearthold::AdEventId::PetAdGacha, [reward = std::move(reward)](const void *) { reward(); }, error);
}

void AppPetWiring::HintToast(const std::string &textKey) {
    AppLogic::IHintToastView::Info info;
    info.DescriptionIdt = textKey;
    AppLogic::GameMessageManager::AddHintToast(info);
}
void AppPetWiring::OpenQuickDiamondPage(std::int64_t amount) {
    AppLogic::GameMessageManager::OpenQuickDiamondPage(amount);
}
void AppPetWiring::PlayRecallSound() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_pet_recall);
}
// Picks the analytics call by name; an unknown name is silently ignored. OnGemConsume gets the
// full 64-bit amount and no id, while the others get it narrowed to int. OnPetUse expects a number
// written as text in source: source "12", amount 1 and id 7 become OnPetUse(1, 12, 7), and text
// that doesn't start with a number counts as 0.
void AppPetWiring::Analytics(const std::string &what, const std::string &source, std::int64_t amount, int id) {
    using A = AppLogic::AnalyticsManager;
    const int n = static_cast<int>(amount);
    if (what == "OnPetGet")
        A::OnPetGet(source, n, id);
    else if (what == "OnPetPieceGet")
        A::OnPetPieceGet(source, n, id);
    else if (what == "OnPetPieceUse")
        A::OnPetPieceUse(source, n, id);
    else if (what == "OnGemConsume")
        A::OnGemConsume(source, amount);
    else if (what == "OnPetUse")
        A::OnPetUse(n, std::atoi(source.c_str()), id);
}
std::string AppPetWiring::GetText(const std::string &key) const {
    return Nerith::Framework::UiUtility::GetText(key);
}
bool AppPetWiring::IsPageOpen(int pageId) const {
    return app_.UIManager() && app_.UIManager()->IsPageOpen(static_cast<UIPageId>(pageId));
}
void AppPetWiring::ClosePage(int pageId) {
    UIStateMachine::ClosePage(static_cast<UIPageId>(pageId), true);
}

// Static, so it goes through App::Instance() instead of app_. The price is 0 when the app, the pet
// manager or the pod's config is missing.
std::int32_t AppPetWiring::DrawPriceOnce(GameCurrencyType coin) {
    auto *app = App::Instance();
    if (!app || !app->PetManager())
        return 0;
    const auto &config = app->PetManager()->Config();
    const auto &pod = coin == GameCurrencyType::NormalPetCoin ? config.NormalGachaInfo : config.AdvanceGachaInfo;
    return pod ? pod->CostCurrencyNumOnce : 0;
}

void AppPetWiring::InstallViewServices() {
    // Captures nothing and looks up the app on each call, so the installed callbacks depend on no
    // AppPetWiring instance and yield null while the app or pet manager is absent.
    auto pet = [](int petId) -> AppLogic::Pet::PetModel * {
        auto *app = App::Instance();
        return app && app->PetManager() ? app->PetManager()->GetPetModelById(petId) : nullptr;
    };
    auto &toast = AppLogic::PetToastPage::Services();
    toast.DrawPriceOnce = &AppPetWiring::DrawPriceOnce;
    // A currency getter that is already installed is kept; the other services set here are
    // overwritten on every call.
    if (!toast.GetCurrency)
        toast.GetCurrency = [](GameCurrencyType type) -> std::int64_t {
            return Account() ? Account()->GetCurrencyLong(type) : 0;
        };
    AppLogic::CommonRewardCell::Services().GetPetModelById =
        [pet](int petId) -> std::optional<AppLogic::CommonRewardCellServices::PetLook> {
        auto *m = pet(petId);
        if (!m)
            return std::nullopt;
        // Reward cells take the bust sprite, while the message views below take the head sprite.
        return AppLogic::CommonRewardCellServices::PetLook{engine::Ref<engine::Sprite>(m->BustSprite()), m->Name()};
    };
    auto &views = AppLogic::MessageViewServices::Get();
    views.PetCoinsPerDraw = [](GameCurrencyType type) -> int { return DrawPriceOnce(type); };
    views.GetPetById = [pet](int petId) -> std::optional<AppLogic::MessageViewServices::PetLook> {
        auto *m = pet(petId);
        if (!m)
            return std::nullopt;
        return AppLogic::MessageViewServices::PetLook{m->Name(), engine::Ref<engine::Sprite>(m->HeadSprite())};
    };
}

bool AppPetWiring::HasTopBar() const {
    // Tests only that the page exists, not that it is visible; FadePages also requires it to be
    // active.
    return app_.UIManager() && app_.UIManager()->GetPage(UIPageId::TopInfoPage) != nullptr;
}
namespace {
// An entry whose handle is no longer valid counts as no actor. The result points into the sim's
// own map, so use it at once and don't store it.
const AppLogic::ActorHandle *PetActor(App &app, int petId) {
    const auto &actors = app.SimManager()->TenantActors().PetActors();
    auto it = actors.find(petId);
    return it != actors.end() && it->second.IsValid() ? &it->second : nullptr;
}
} // namespace

bool AppPetWiring::HasPetActor(const AppLogic::Pet::PetModel &pet) const {
    return PetActor(app_, pet.Id()) != nullptr;
}
void AppPetWiring::HidePetActor(const AppLogic::Pet::PetModel &pet, bool hide) {
    if (auto *actor = PetActor(app_, pet.Id()))
        actor->GetRef().SetHideSceneProxy(hide);
}
void AppPetWiring::CloseNoPetProtestPage() {
    UIStateMachine::ClosePage(UIPageId::DevZoneNoPetProtestPage, true);
}
void AppPetWiring::PushCameraAndFocusOnPet(const AppLogic::Pet::PetModel &pet, float cameraSize) {
    auto *camera = app_.SimManager()->MainCamera;
    if (!camera)
        return;
    // Pushed before focusing, so the state saved is the one from before the move. The push happens
    // even when the pet has no actor, so each call made with a camera present needs a matching
    // PopCamera.
    camera->PushCameraState();
    if (auto *actor = PetActor(app_, pet.Id()))
        camera->FocusCameraOnPosition(actor->Position(), cameraSize);
}
void AppPetWiring::PopCamera() {
    if (auto *camera = app_.SimManager()->MainCamera)
        camera->PopCameraState(0, false, false);
}
void AppPetWiring::ReleaseCameraMoveLock() {
    // Clears the same flag that TakeCameraMoveLock sets.
    if (auto *camera = app_.SimManager()->MainCamera)
        camera->SetDisableMoves(false);
}
void AppPetWiring::OpenSealPage(int zoneId) {
    OpenPetSignSealPage(zoneId);
}
void AppPetWiring::CloseSealPage() {
    ClosePetSignSealPage();
}
void AppPetWiring::FadePages(float alpha, float seconds) {
    auto *ui = app_.UIManager();
    if (!ui)
        return;
    for (UIPageId id : {UIPageId::DevZoneOperatePage, UIPageId::TopInfoPage}) {
        auto *page = ui->GetPage(id);
        // Missing or inactive pages are skipped and keep their current alpha.
        if (!page || !page->gameObject().activeInHierarchy())
            continue;
        if (auto *group = page->CanvasGroup()) {
            // Stops any tween still running on this group first; otherwise an earlier fade and the
            // new one would both write its alpha.
            engine::tw::kill(engine::Ref<engine::Object>(group));
            engine::tw::fade(*group, alpha, seconds).unscaled();
        }
    }
}
void AppPetWiring::PlayPropertyAnimation() {
    auto *ui = app_.UIManager();
    // The cast gives null for a page of another type, so that case is skipped just like a missing
    // page or UI manager.
    if (auto *page = ui ? dynamic_cast<AppLogic::DevZoneOperatePage *>(ui->GetPage(UIPageId::DevZoneOperatePage)) : nullptr)
        page->PlayPropertyAnimation();
}
void AppPetWiring::TakeCameraMoveLock() {
    if (auto *camera = app_.SimManager()->MainCamera)
        camera->SetDisableMoves(true);
}

} // namespace NxGame::GameApp
