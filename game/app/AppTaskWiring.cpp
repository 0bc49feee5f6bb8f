/*
 * Joins the task manager and the task pages to the running game through two adapters held in the
 * Impl. The manager pulls plain snapshots of zones and facilities from one adapter and sends
 * rewards, ads, camera moves and analytics out through it; the pages reach UI states, weak guides
 * and flying items through the other. The constructor installs both adapters before it subscribes
 * to the bus, so an event handler finds them in place. The destructor goes the other way round for
 * events: it drops the subscriptions first and unhooks the adapters after that.
 */
#include "game/app/AppTaskWiring.h"
#include "game/tutorial/WeakGuideManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/core/Random.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/hud/MainPage.h"
#include "game/level/LevelSystem.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskNeighbours.h"
#include "game/task/pages/TaskPageServices.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/TenantTypes.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace NxGame::GameApp {

namespace {

using AppLogic::TaskFacility;
using AppLogic::TaskZone;
using Nerith::LightWeightUI::UIPageId;

// Copies a facility into a plain value, so the task code holds no pointer into the sim and sees
// the state as it was at the time of the call.
TaskFacility taskFacilityOf(const AppLogic::FacilityModel &f) {
    TaskFacility t;
    t.Id = f.Id();
    t.Type = f.Info.Type;
    t.Level = f.Level();
    // A facility without an owner zone gets zone id 0 and, two lines down, OwnerBuilt false.
    t.OwnerZoneId = f.OwnerDevZoneModel ? f.OwnerDevZoneModel->Id() : 0;
    t.IsBuilt = f.IsBuilt();
    t.OwnerBuilt = f.OwnerDevZoneModel && f.OwnerDevZoneModel->IsBuilt();
    t.IsMaxLevel = f.IsMaxLevel();
    t.IsSpecial = f.IsSpecial();
    t.MeetNextLevelUnlockCondition = f.MeetNextLevelUnlockCondition();
    // Both the consume check and the cost check have to pass; when the first fails the second is
    // not run.
    t.CanPayNextLevel = f.CheckUpgradeConsume(nullptr) && f.CheckUpgradeCost(nullptr);
    return t;
}

// Sim queries go through sim(), so until the sim is initialised they answer 0, an empty optional,
// an empty list or an empty string. The account calls use AccountManager() without a null check,
// so the account has to exist before tasks read the player level or grant anything.
class LiveTaskNeighbours final : public AppLogic::ITaskNeighbours {
public:
    explicit LiveTaskNeighbours(App &app) : app_(app) {}

    std::int32_t TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    // No sim, an unknown id and a null map entry all come back as nullopt, so the caller can't
    // tell them apart.
    std::optional<TaskZone> Zone(std::int32_t devZoneId) const override {
        auto *s = sim();
        if (!s)
            return std::nullopt;
        auto it = s->DevZoneModelMap().find(devZoneId);
        if (it == s->DevZoneModelMap().end() || !it->second)
            return std::nullopt;
        const auto &z = *it->second;
        TaskZone out;
        out.Id = z.Id();
        out.Level = z.Level();
        out.NameIdt = z.NameIdt();
        out.AccumulatedSignedTenantCount = z.AccumulatedSignedTenantCount();
        for (const auto *f : z.FacilityModelList)
            if (f)
                out.Facilities.push_back(taskFacilityOf(*f));
        return out;
    }
    // Covers the facilities of the whole level list, whereas Zone() lists those of a single zone.
    std::vector<TaskFacility> LevelFacilities() const override {
        std::vector<TaskFacility> out;
        if (auto *s = sim())
            for (const auto *f : s->FacilityModelList())
                if (f)
                    out.push_back(taskFacilityOf(*f));
        return out;
    }
    std::string FacilityLevelNameIdt(std::int32_t facilityId, std::int32_t level) const override {
        auto *f = sim() ? sim()->GetFacilityModelById(facilityId) : nullptr;
        return f ? f->GetLevelNameIdt(level) : std::string();
    }
    // Counts rooms that pass all the tests at once: right level, room type, signed, with a tenant
    // model whose mood is satisfied. With three signed rooms on the level and one tenant
    // unsatisfied the result is 2. The level is compared per zone, so levelId need not be the
    // sim's target level.
    std::int32_t SatisfiedTenantRooms(std::int32_t levelId) const override {
        std::int32_t n = 0;
        if (auto *s = sim())
            for (const auto *z : s->CountryDevZoneModelList())
                if (z && z->Info.Level == levelId && z->IsRoomType() && z->IsSignTalent() && z->TenantModel &&
                    z->TenantModel->IsMoodSatisfied())
                    ++n;
        return n;
    }
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return sim() ? sim()->Income().EvaluateDynamicCashByRealTime(minutes) : 0;
    }
    std::int64_t ExtraCashAmount() override {
        return AppLogic::AdditionalFeatureControllerExtraCash::GetExtraCashAmount();
    }
    std::int32_t LevelIdByNumber(std::int32_t number) const override {
        return app_.LevelSystem() ? app_.LevelSystem()->GetLevelIdByNumber(number) : 0;
    }
    std::int32_t LevelNumber(std::int32_t levelId) const override {
        return app_.LevelSystem() ? app_.LevelSystem()->GetLevelNumber(levelId) : 0;
    }

    // Closes the task page if it is open, then selects the zone. The closing doesn't depend on the
    // zone: with an unknown id the page is gone and nothing gets selected.
    void GoToZone(std::int32_t devZoneId, std::int32_t facilityId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        UIStateId from = UIStateMachine::GetCurrentState();
        if (ui && ui->IsPageOpen(UIPageId::TaskPage))
            if (auto *page = ui->GetPage(UIPageId::TaskPage)) {
                // The state the task page was opened from replaces the current one, because the
                // current state belongs to the page about to close. It is read before ClosePage,
                // while the page is still open.
                from = page->FromState;
                ui->ClosePage(page, true, {});
            }
        // A non-null zone implies that sim() was non-null, which is why the next step uses sim()
        // without another check.
        auto *zone = sim() ? sim()->GetDevZoneModelById(devZoneId) : nullptr;
        if (zone)
            sim()->SelectDevZone(*zone, facilityId, false, from, false, true);
    }
    bool HasMainPage() const override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui && ui->GetPage(UIPageId::MainPage);
    }
    void FocusCameraAtZone(std::int32_t devZoneId) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // The cast gives null when the page is missing or is not a MainPage; the camera moves only
        // if both page and zone are there, since the focus area comes from the page.
        auto *page = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
        auto *zone = sim() ? sim()->GetDevZoneModelById(devZoneId) : nullptr;
        if (page && zone)
            sim()->FocusCameraAtSimObject(zone, page->_rectCameraFocusArea(), 1.0f);
    }

    std::int32_t GlobalPlayerLevel() const override { return app_.AccountManager()->GlobalPlayerLevel; }
    bool IsNoAds() const override { return app_.AccountManager()->IsNoAds(); }
    void AddCash(std::int64_t amount) override {
        app_.AccountManager()->AddCurrency(cfg::Hearthold::GameCurrencyType::Cash, amount, false, false);
    }
    void ApplyReward(const cfg::Hearthold::CommonRewardInfo &reward) override {
        // RewardUtility takes a shared pointer, so the reward is copied and the caller's object
        // may go away after the call.
        AppLogic::RewardUtility::ApplyReward(std::make_shared<cfg::Hearthold::CommonRewardInfo>(reward), false, {}, {},
                                             {}, std::nullopt, false, {}, true);
    }
    void AddCurrency(const cfg::Hearthold::GameCurrencyNum &amount) override {
        AppLogic::GameCurrencyUtility::Add(amount, std::nullopt, AppLogic::RoundNumbersType::Round, false, false);
    }
    void CashLimitPrompt(std::int64_t cash, std::function<void()> onConfirm) override {
        app_.AccountManager()->TryPopCashLimitMessagePage(cash, onConfirm);
    }
    // Returns false without an ad manager, and onReward is then never called. The error code stays
    // local, so the caller learns only whether the call was accepted or not.
    bool CallAd(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        auto *ads = app_.AdEventManager();
        if (!ads)
            return false;
        AppLogic::AdEventErrorCode error{};
        // The lambda holds its own copy of onReward, so it can run after CallAd has returned. The
        // check inside matters because calling an empty std::function throws.
        return ads->TryCallAdEvent(
            id,
            [onReward](const void *) {
                if (onReward)
                    onReward();
            },
            error);
    }
    void FlyCashToHud() override {
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(AppLogic::FlyEffectsType::Cash, nullptr, nullptr, {}, false);
    }
    void OnTask(std::int32_t taskId, const std::string &state) override {
        AppLogic::AnalyticsManager::OnTask(taskId, state);
    }
    void OnCashGet(const std::string &source, std::int64_t amount) override {
        AppLogic::AnalyticsManager::OnCashGet(source, amount);
    }
    void OnGemGet(const std::string &source, std::int64_t amount) override {
        AppLogic::AnalyticsManager::OnGemGet(source, amount, nullptr);
    }
    void AddAccomplishedToast(const AppLogic::IAccomplishedToastView::Info &info) override {
        AppLogic::GameMessageManager::AddAccomplishedToast(info);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    float RandomRange(float a, float b) override { return engine::random::range(a, b); }

private:
    // Hands the sim out only once isInit is set, so a manager that exists but is still starting
    // counts as no sim. It is asked again on each use rather than stored.
    AppLogic::SimManager *sim() const {
        auto *s = app_.SimManager();
        return s && s->isInit ? s : nullptr;
    }
    App &app_;
};

// The task pages open and close through the UI state machine, fly through the scene's effects and start
// their finger hints through the weak guide.
class LiveTaskPageServices final : public AppLogic::TaskPageServices {
public:
    explicit LiveTaskPageServices(App &app) : app_(app) {}
    Nerith::LightWeightUI::UIPage *OpenPage(UIPageId id, bool needAnim) override {
        return UIStateMachine::OpenPage(id, needAnim);
    }
    void ClosePage(UIPageId id, bool needAnim) override { UIStateMachine::ClosePage(id, needAnim); }
    void StartTaskButtonWeakGuide(std::int32_t taskId, bool forced) override {
        if (auto *w = app_.WeakGuideManager())
            w->StartTaskButtonWeakGuide(taskId, forced);
    }
    void CheckAndStartWeakGuide(std::int32_t taskId) override {
        if (auto *w = app_.WeakGuideManager())
            w->CheckAndStartWeakGuide(taskId);
    }
    void FlyItem(cfg::Hearthold::GameCurrencyType type, engine::Transform *from, engine::Transform *to,
                 bool isMute) override {
        // Currencies for which FlyKindOf has no answer are skipped before the effects helper is
        // looked up.
        if (!AppLogic::CurrencyGainEffectHelper::FlyKindOf(type))
            return;
        if (auto *effects = app_.CurrencyEffectHelper.get())
            effects->FlyItem(type, from, to, {}, isMute);
    }

private:
    App &app_;
};

} // namespace

// The manager and the page services keep raw pointers to these two adapters, so they must stay at
// one address; the heap-held Impl gives them that. Members are destroyed in reverse order, so
// subs, declared last, goes before the adapters.
struct AppTaskWiring::Impl {
    explicit Impl(App &app) : neighbours(app), pages(app) {}
    LiveTaskNeighbours neighbours;
    LiveTaskPageServices pages;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
};

AppTaskWiring::AppTaskWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    // Used without a null check and captured by the handlers below, so the task manager has to
    // exist before this object and outlive its subscriptions.
    auto *tasks = app.TaskManager();
    tasks->SetNeighbours(&impl_->neighbours);
    AppLogic::TaskPageServices::Install(&impl_->pages);
    auto &bus = Nerith::Framework::EventBus::Global();
    auto &subs = impl_->subs;
    // Zone and facility upgrades end in the same call, and the event's contents are not passed on.
    subs.emplace_back(bus.Subscribe<AppLogic::DevZoneUpgradeEvent>(
        [tasks](const AppLogic::DevZoneUpgradeEvent &) { tasks->OnSimUpgrade(); }));
    subs.emplace_back(bus.Subscribe<AppLogic::FacilityUpgradeEvent>(
        [tasks](const AppLogic::FacilityUpgradeEvent &) { tasks->OnSimUpgrade(); }));
    // Unlike the upgrades above, tenant events are dropped until the task manager is initialised.
    subs.emplace_back(
        bus.Subscribe<AppLogic::TenantLevelChangeEvent>([tasks](const AppLogic::TenantLevelChangeEvent &e) {
            if (tasks->IsInited())
                tasks->OnTenantLevelChange(e.NewLevel);
        }));
    subs.emplace_back(
        bus.Subscribe<AppLogic::SignTenantContractEvent>([tasks](const AppLogic::SignTenantContractEvent &e) {
            // Both models are dereferenced for their ids, so an event lacking either one is
            // ignored.
            if (tasks->IsInited() && e.DevZoneModel && e.TenantModel)
                tasks->OnSignTenantContract(e.DevZoneModel->LevelId(), e.TenantModel->Id);
        }));
    // Republished as the task side's own event type, without its contents, so listeners there
    // don't depend on the tenant event. The extra cash trigger below is treated the same way.
    subs.emplace_back(bus.Subscribe<AppLogic::TenantMoodChangeEvent>([](const AppLogic::TenantMoodChangeEvent &) {
        Nerith::Framework::EventBus::Global().Publish(AppLogic::TaskTenantMoodChangeEvent{});
    }));
    subs.emplace_back(bus.Subscribe<AppLogic::ExtraCashTriggerEvent>([](const AppLogic::ExtraCashTriggerEvent &) {
        Nerith::Framework::EventBus::Global().Publish(AppLogic::TaskExtraCashTriggerEvent{});
    }));
}

AppTaskWiring::~AppTaskWiring() {
    // Goes first so that no handler reaches the task manager while the adapters are being
    // unhooked.
    impl_->subs.clear();
    AppLogic::TaskPageServices::Install(nullptr);
    // The app is looked up again instead of being kept from the constructor; if it or its task
    // manager is already gone, there is nothing to unhook.
    if (auto *app = App::Instance())
        if (auto *t = app->TaskManager())
            t->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
