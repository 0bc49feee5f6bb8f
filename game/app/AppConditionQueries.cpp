/*
 * Turns condition and account questions into calls on the managers that hold the state. Neither
 * adapter caches anything: each keeps a reference to the app, which must outlive it, and looks the
 * manager up again when asked. The condition queries are plain forwards, while the tenant account
 * mixes two routes, with level, buff and balance coming from the account manager and the condition
 * check and currency changes going through static utilities. The forwards use their manager
 * without a null test, so the managers must exist before the first query.
 */
#include "game/app/AppConditionQueries.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/home/HomeManager.h"
#include "game/level/LevelSystem.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tutorial/TutorialManager.h"

namespace NxGame::GameApp {

bool AppConditionQueries::CheckHomeDevZoneLevel(int devZoneId, int level) const {
    return app_.HomeManager()->CheckDevZoneLevel(devZoneId, level);
}
bool AppConditionQueries::CheckHistoryMapId(int levelId) const {
    return app_.LevelSystem()->CheckHistoryMapId(levelId);
}
// The optional is passed through as it is, so an empty answer stays distinct from a star level of
// 0.
std::optional<int> AppConditionQueries::ApartmentCurrStarLevel(int levelId) const {
    return app_.ApartmentStarLevelManager()->GetCurrStarLevel(levelId);
}
bool AppConditionQueries::IsGuideCompleted(const std::string &guideId) const {
    return app_.TutorialManager()->IsGuideCompleted(guideId);
}
int AppConditionQueries::GetGoodsQuantityLeft(int goodsItemId) const {
    return app_.GoodsItemManager()->GetGoodsQuantityLeft(goodsItemId);
}
bool AppConditionQueries::IsGoodsItemExpired(int goodsItemId) const {
    return app_.GoodsItemManager()->IsGoodsItemExpired(goodsItemId);
}
bool AppConditionQueries::CheckTenantUnLock(int tenantId) const {
    return app_.TenantManager()->CheckTenantUnLock(tenantId);
}
bool AppConditionQueries::IsFirstDayChallengeFinished() const {
    return app_.FirstDayChallengeManager()->CheckChallengeIsFinish();
}
bool AppConditionQueries::CheckIsZevedizAdozFinished() const {
    return app_.ScenePlotEventManager()->CheckIsZevedizAdozFinished();
}

std::int32_t AppTenantAccount::GlobalPlayerLevel() const { return app_.AccountManager()->GlobalPlayerLevel; }
double AppTenantAccount::GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType type) const {
    return app_.AccountManager()->GetCurrentEmployeeBuffFactor(type);
}
// How the operator joins the conditions, and what an empty list yields, is left entirely to the
// shared utility.
bool AppTenantAccount::CheckByLogical(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> &conditions,
                                      cfg::Hearthold::LogicalOperator logicOperator) const {
    return AppLogic::ConditionUtility::CheckByLogical(conditions, logicOperator);
}

// Answers only yes or no and sets nothing aside; CostCurrency does not repeat this check, so a
// caller asks here first and spends afterwards.
bool AppTenantAccount::CheckCurrency(const cfg::Hearthold::GameCurrencyNum &price) const {
    return AppLogic::GameCurrencyUtility::Check(price);
}
void AppTenantAccount::CostCurrency(const cfg::Hearthold::GameCurrencyNum &price) {
    AppLogic::GameCurrencyUtility::Cost(price);
}
void AppTenantAccount::AddCurrency(const cfg::Hearthold::GameCurrencyNum &amount) {
    AppLogic::GameCurrencyUtility::Add(amount);
}
// Goes through the 64-bit getter, so a balance beyond the int range is not narrowed on its way to
// the tenants.
std::int64_t AppTenantAccount::GetCurrency(cfg::Hearthold::GameCurrencyType type) const {
    return app_.AccountManager()->GetCurrencyLong(type);
}

} // namespace NxGame::GameApp
