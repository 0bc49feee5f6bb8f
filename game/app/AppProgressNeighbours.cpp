/*
 * Carries requests from the account's progression and from the sim's offline settlement to the
 * managers of the running app. AppAccountProgress forwards level, unlock and daily reset calls and
 * turns bus events into plain callbacks, keeping their tokens until it is destroyed. AppSimOffline
 * opens and closes the earnings page, reports paid cash and passes the time away on to levels and
 * tenants. Calls that need tenant data first ask whether the tenant manager has its tables, as it
 * can exist before they are loaded. Most other managers are used without a check and must already
 * be set up.
 */
#include "game/app/AppProgressNeighbours.h"

#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeManager.h"
#include "game/level/LevelSystem.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/pet/PetManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantTypes.h"

namespace NxGame::GameApp {

using AppLogic::DailyReset;
using Nerith::Framework::EventBus;

// Ends the subscriptions explicitly. The handlers hold callbacks given by the account side, which
// must not be called once this object is gone.
AppAccountProgress::~AppAccountProgress() {
    for (auto &token : tokens_)
        token.Dispose();
}

void AppAccountProgress::RebuildSimContrastTable() { app_.SimManager()->RebuildSimContrastTable(); }
void AppAccountProgress::InitSimPlayerLevelPart() { app_.SimManager()->InitSimPlayerLevelPart(); }
int AppAccountProgress::GetTargetSimPlayerLevel(int levelId) const {
    return app_.SimManager()->GetTargetSimPlayerLevel(levelId);
}
// Tenants without tables count as level 0, so the account can add up its levels before the tenants
// have started.
int AppAccountProgress::GetTotalTenantLevel() const {
    auto *tenants = app_.TenantManager();
    return tenants->HasTables() ? tenants->GetTotalTenantLevel() : 0;
}

// Refreshes the lock state of sim objects, then of home objects, then of tenants. The tenant step
// is left out while their tables are missing; the first two run regardless.
void AppAccountProgress::UpdateAllSimObjectUnlockCondition() {
    app_.SimManager()->UpdateAllSimObjectUnlockCondition(true);
    app_.HomeManager()->UpdateAllSimObjectUnlockCondition();
    if (app_.TenantManager()->HasTables())
        app_.TenantManager()->TenantRefreshLockState();
}

// Passes on changes, not totals: the callbacks get the event's delta and the receiver has to add
// it up. Each callback is copied into its handler, so the caller's own function objects may go,
// but whatever they capture must live as long as this object. A second call adds further handlers
// and does not replace the first ones.
void AppAccountProgress::SubscribeLevelSources(std::function<void(int)> onSimScore,
                                               std::function<void(int)> onTenantLevel) {
    auto &bus = EventBus::Global();
    tokens_.push_back(bus.Subscribe<AppLogic::SimPlayerLevelChangeEvent>(
        [onSimScore](AppLogic::SimPlayerLevelChangeEvent &e) { onSimScore(e.ScoreDelta); }));
    tokens_.push_back(bus.Subscribe<AppLogic::TotalTenantLevelChangeEvent>(
        [onTenantLevel](AppLogic::TotalTenantLevelChangeEvent &e) { onTenantLevel(e.LevelDelta); }));
}

void AppAccountProgress::SubscribeDevZoneUpgrade(std::function<void(int, int)> onUpgrade) {
    tokens_.push_back(EventBus::Global().Subscribe<AppLogic::DevZoneUpgradeEvent>(
        [onUpgrade](AppLogic::DevZoneUpgradeEvent &e) {
            // An event without a model is dropped, because there is no id or level to report. The
            // two integers go out as id first and level second, and the compiler would not notice
            // a swap.
            if (e.DevZoneModel)
                onUpgrade(e.DevZoneModel->Id(), e.DevZoneModel->Level());
        }));
}

// Resets a single feature per call, which leaves the order of the resets to the caller. There is
// no default case: a value without a case here does nothing, and a compiler that warns about
// unhandled enum values can point it out.
void AppAccountProgress::ResetOnDayPass(DailyReset reset) {
    switch (reset) {
    case DailyReset::GoodsItem: app_.GoodsItemManager()->ResetOnDayPass(); break;
    case DailyReset::GameAdditionalFeature: app_.GameAdditionalFeatureManager()->ResetOnDayPass(); break;
    // Tenants can only be reset once their tables are there; before that the day change passes
    // them by.
    case DailyReset::Tenant:
        if (app_.TenantManager()->HasTables())
            app_.TenantManager()->ResetOnDayPass();
        break;
    case DailyReset::NoviceThreeDaySignIn: app_.NoviceThreeDaySignInManager()->ResetOnDayPass(); break;
    case DailyReset::NovicePetThreeDaySignIn: app_.NovicePetThreeDaySignInManager()->ResetOnDayPass(); break;
    case DailyReset::CardCollection: app_.CardCollectionManager()->ResetOnDayPass(); break;
    case DailyReset::MonthSignIn: app_.MonthSignInManager()->ResetOnDayPass(); break;
    case DailyReset::OnlineTimeReward: app_.OnlineTimeRewardManager()->ResetOnDayPass(); break;
    // The pet manager's method has another name but is called at the same point as the other
    // resets.
    case DailyReset::Pet: app_.PetManager()->OnDayPass(); break;
    case DailyReset::ApartmentStarLevel: app_.ApartmentStarLevelManager()->ResetOnDayPass(); break;
    case DailyReset::Turntable: app_.TurntableManager()->ResetOnDayPass(); break;
    }
}

void AppAccountProgress::OnScoreValueUp(int delta, const std::string &source) {
    AppLogic::AnalyticsManager::OnScoreValueUp(delta, source);
}
void AppAccountProgress::OnNoAdChanged(bool noAds) { AppLogic::AnalyticsManager::OnNoAdChanged(noAds); }

double AppSimOffline::DoubleIncomeEndTime() const { return app_.DoubleIncomeManager()->BuffEndTime(); }

bool AppSimOffline::IsInActivityState() const { return GameStateMachine::IsInGameState(GameStateId::Activity); }

void AppSimOffline::OpenOfflineEarningsPage() {
    UIStateMachine::OpenPage(Nerith::LightWeightUI::UIPageId::OfflineEarningsPage, true);
}
void AppSimOffline::CloseOfflineEarningsPage() {
    UIStateMachine::ClosePage(Nerith::LightWeightUI::UIPageId::OfflineEarningsPage, true);
}

// Handles what follows a payment: the cash flies from the given transform if the app has an effect
// helper, and analytics hears of the amount in either case.
void AppSimOffline::OnOfflineCashPaid(std::int64_t amount, engine::Transform *start) {
    if (auto *effects = app_.CurrencyEffectHelper.get())
        effects->FlyItem(AppLogic::FlyEffectsType::Cash, start, nullptr, {}, false);
    // The text is the source label sent with the amount, not something shown to the player.
    // Changing it would put the same income under a different source in the reports.
    AppLogic::AnalyticsManager::OnCashGet("离线收益获取", amount);
}

// The level system takes seconds as a double. A count such as 7200 converts exactly, as does any
// whole number up to 2 to the power 53.
void AppSimOffline::OfflineProduction(std::int64_t seconds) {
    app_.LevelSystem()->OfflineProduction(static_cast<double>(seconds));
}

// Applies mood experience for the time away to one tenant. It does nothing when the tables are
// missing, the id is unknown or the tenant cannot gain experience at present, so the caller may
// pass ids without checking them.
void AppSimOffline::ApplyTenantOfflineMoodExp(int tenantId, std::int64_t steps, double lastUpdateAppNow) {
    auto *tenants = app_.TenantManager();
    if (!tenants->HasTables())
        return;
    // The null test has to stand before IsCanPlusExp, since the lookup can find no tenant.
    if (auto *tenant = tenants->GetTenantModelById(tenantId); tenant && tenant->IsCanPlusExp())
        tenant->ApplyTenantOfflineMoodExp(steps, lastUpdateAppNow);
}

} // namespace NxGame::GameApp
