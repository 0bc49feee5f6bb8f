#pragma once
// The features' answers to the account's unlock conditions, each from the manager that owns the state.
#include "game/account/AccountNeighbours.h"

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

} // namespace NxGame::GameApp
