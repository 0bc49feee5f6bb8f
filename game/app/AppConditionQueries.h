#pragma once
// The features' answers to the account's unlock conditions, each from the manager that owns the state.
#include "game/account/AccountNeighbours.h"
#include "game/tenant/TenantNeighbours.h"

namespace NxGame::GameApp {

class App;

class AppConditionQueries final : public AppLogic::ConditionQueries {
public:
    explicit AppConditionQueries(App &app) : app_(app) {}

    bool CheckHomeDevZoneLevel(int devZoneId, int level) const override;
    bool CheckHistoryMapId(int levelId) const override;
    std::optional<int> ApartmentCurrStarLevel(int levelId) const override;
    bool IsGuideCompleted(const std::string &guideId) const override;
    int GetGoodsQuantityLeft(int goodsItemId) const override;
    bool IsGoodsItemExpired(int goodsItemId) const override;
    bool CheckTenantUnLock(int tenantId) const override;
    bool IsFirstDayChallengeFinished() const override;
    bool CheckIsZevedizAdozFinished() const override;

private:
    App &app_;
};

// What the tenants read of the account: the player level and the shared unlock-condition check.
class AppTenantAccount final : public AppLogic::ITenantAccount {
public:
    explicit AppTenantAccount(App &app) : app_(app) {}

    std::int32_t GlobalPlayerLevel() const override;
    // Staff buffs come with the staff feature; until then no employee raises anything.
    double GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType type) const override;
    bool CheckByLogical(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> &conditions,
                        cfg::Hearthold::LogicalOperator logicOperator) const override;
    // Prices, spends and grants through the account's shared currency road.
    bool CheckCurrency(const cfg::Hearthold::GameCurrencyNum &price) const override;
    void CostCurrency(const cfg::Hearthold::GameCurrencyNum &price) override;
    void AddCurrency(const cfg::Hearthold::GameCurrencyNum &amount) override;
    std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType type) const override;

private:
    App &app_;
};

} // namespace NxGame::GameApp
