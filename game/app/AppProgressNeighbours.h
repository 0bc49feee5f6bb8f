/*
 * Declares two adapters through which the account's progression and the sim's offline settlement
 * reach the running app without knowing its managers. Both keep a reference to the App and look
 * managers up when called, so they can be built before those managers are ready, but the App must
 * outlive them.
 */
#pragma once
// The account's progression and the sim's time away as the running app answers them: the managers of the
// scene root, the game state, the pages, the fly effect and analytics.
#include "game/account/AccountProgressNeighbours.h"
#include "game/framework/events/Event.h"
#include "game/sim/SimOfflineNeighbours.h"

#include <vector>

namespace NxGame::GameApp {

class App;

// Also holds event subscriptions, which is why it has a destructor of its own while AppSimOffline
// needs none.
class AppAccountProgress final : public AppLogic::AccountProgressNeighbours {
public:
    explicit AppAccountProgress(App &app) : app_(app) {}
    ~AppAccountProgress() override;
    void RebuildSimContrastTable() override;
    void InitSimPlayerLevelPart() override;
    int GetTargetSimPlayerLevel(int levelId) const override;
    int GetTotalTenantLevel() const override;
    void UpdateAllSimObjectUnlockCondition() override;
    void SubscribeLevelSources(std::function<void(int)> onSimScore, std::function<void(int)> onTenantLevel) override;
    void SubscribeDevZoneUpgrade(std::function<void(int, int)> onUpgrade) override;
    void ResetOnDayPass(AppLogic::DailyReset reset) override;
    void OnScoreValueUp(int delta, const std::string &source) override;
    void OnNoAdChanged(bool noAds) override;

private:
    App &app_;
    // Grows with every Subscribe call and is disposed only in the destructor; a single
    // subscription cannot be ended earlier.
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

// Keeps no state besides the App reference, so its calls do not depend on each other.
class AppSimOffline final : public AppLogic::SimOfflineNeighbours {
public:
    explicit AppSimOffline(App &app) : app_(app) {}
    double DoubleIncomeEndTime() const override;
    bool IsInActivityState() const override;
    void OpenOfflineEarningsPage() override;
    void CloseOfflineEarningsPage() override;
    void OnOfflineCashPaid(std::int64_t amount, engine::Transform *start) override;
    void OfflineProduction(std::int64_t seconds) override;
    void ApplyTenantOfflineMoodExp(int tenantId, std::int64_t steps, double lastUpdateAppNow) override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
