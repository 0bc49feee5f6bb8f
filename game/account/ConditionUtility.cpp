/*
 * Decides whether unlock conditions hold by switching on each condition's type id and comparing
 * its table values with live state. The account answers for player level, login day and purchases
 * itself, and passes zone, facility and feature questions on to its Sim() and Conditions()
 * interfaces. The list and And/Or forms both go through the single check, so a kind added to the
 * switch works in all of them. Nothing is cached here, so each call reflects the state at that
 * moment.
 */
#include "game/account/ConditionUtility.h"

#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_FinishIAAChallenge.h"
#include "cfg/rows/Condition_FinishZevedizAdozTask.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_GoodsItemExpired.h"
#include "cfg/rows/Condition_GoodsItemSoldOut.h"
#include "cfg/rows/Condition_GoodsItemTenantIsBuy.h"
#include "cfg/rows/Condition_HistoryMapId.h"
#include "cfg/rows/Condition_HomeDevZoneLevel.h"
#include "cfg/rows/Condition_InWhatLevel.h"
#include "cfg/rows/Condition_PlayerIsPurchase.h"
#include "cfg/rows/Condition_PlayerLoginDay.h"
#include "cfg/rows/Condition_SelfDevZoneLevel.h"
#include "cfg/rows/Condition_TutorialEnd.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"

#include <stdexcept>
#include <string>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {

// The cast is unchecked. It relies on the case label: each use must name the same type as the
// kTypeId it stands under, or the fields are read from the wrong type.
template <class T> const T &As(const ConditionBase &c) {
    return static_cast<const T &>(c);
}

// A null target and a target without a zone both end up as an empty optional, so one branch logs
// and refuses both.
bool SelfDevZoneLevel(const AccountManager &account, const ConditionTarget *target, int level) {
    const std::optional<int> zoneLevel = target ? account.Sim().SelfDevZoneLevel(*target) : std::nullopt;
    if (!zoneLevel) {
        engine::logError("UnlockCondition_SelfDevZoneLevel: Target is not DevZoneModel or FacilityModel, Target=" +
                         (target ? target->ConditionTargetName() : std::string("null")));
        return false;
    }
    return *zoneLevel >= level;
}

} // namespace

bool ConditionUtility::Check(const ConditionTarget *target, const ConditionBase &c) {
    const AccountManager *account = AccountManager::Instance();
    // Without an account there is no state to compare with, so every condition counts as unmet,
    // even those that a fresh player would meet.
    if (!account) {
        engine::logError("ConditionUtility: 没有 AccountManager");
        return false;
    }
    const SimManagerQueries &sim = account->Sim();
    const ConditionQueries &features = account->Conditions();
    switch (c.GetTypeId()) {
    case Condition_GlobalPlayerLevel::kTypeId:
        return account->GlobalPlayerLevel >= As<Condition_GlobalPlayerLevel>(c).Level;
    case Condition_PlayerLoginDay::kTypeId:
        return account->PlayerLoginDay >= As<Condition_PlayerLoginDay>(c).PlayerLoginDay;
    case Condition_PlayerIsPurchase::kTypeId:
        // The flag is compared, not just required: true asks for at least one purchase, false
        // holds only while there is none.
        return !account->PurchaseIAPSet.empty() == As<Condition_PlayerIsPurchase>(c).PlayerIsPurchase;
    case Condition_DevZoneLevel::kTypeId: {
        const auto &z = As<Condition_DevZoneLevel>(c);
        return sim.CheckCountryDevZoneLevel(z.Id, z.Level);
    }
    case Condition_FacilityLevel::kTypeId: {
        const auto &f = As<Condition_FacilityLevel>(c);
        return sim.CheckFacilityLevel(f.Id, f.Level);
    }
    case Condition_SelfDevZoneLevel::kTypeId:
        return SelfDevZoneLevel(*account, target, As<Condition_SelfDevZoneLevel>(c).Level);
    case Condition_InWhatLevel::kTypeId:
        // Needs the exact level; unlike the level comparisons above, a higher id does not satisfy
        // it.
        return sim.TargetLevelId() == As<Condition_InWhatLevel>(c).LevelId;
    case Condition_HomeDevZoneLevel::kTypeId: {
        const auto &h = As<Condition_HomeDevZoneLevel>(c);
        return features.CheckHomeDevZoneLevel(h.Id, h.Level);
    }
    case Condition_HistoryMapId::kTypeId:
        return features.CheckHistoryMapId(As<Condition_HistoryMapId>(c).HistoryMapId);
    case Condition_ApartmentStarLevel::kTypeId: {
        const auto &s = As<Condition_ApartmentStarLevel>(c);
        const std::optional<int> star = features.ApartmentCurrStarLevel(s.LevelId);
        // An apartment without a star level fails even when the required level is 0.
        return star && *star >= s.StarLevel;
    }
    case Condition_TutorialEnd::kTypeId:
        return features.IsGuideCompleted(As<Condition_TutorialEnd>(c).TutorialId);
    case Condition_GoodsItemSoldOut::kTypeId:
        return features.GetGoodsQuantityLeft(As<Condition_GoodsItemSoldOut>(c).GoodsItemId) < 1;
    case Condition_GoodsItemExpired::kTypeId:
        return features.IsGoodsItemExpired(As<Condition_GoodsItemExpired>(c).GoodsItemsId);
    case Condition_GoodsItemTenantIsBuy::kTypeId:
        return features.CheckTenantUnLock(As<Condition_GoodsItemTenantIsBuy>(c).TenantId);
    case Condition_FinishIAAChallenge::kTypeId:
        return features.IsFirstDayChallengeFinished();
    case Condition_FinishZevedizAdozTask::kTypeId:
        return features.CheckIsZevedizAdozFinished();
    default:
        engine::logError("ConditionUtility: 未知的解锁条件类型 " + std::to_string(c.GetTypeId()) + " " + c.ToString());
        return false;
    }
}

bool ConditionUtility::Check(const ConditionList &list, const ConditionTarget *target, ConditionList *outFailedList) {
    bool all = true;
    for (const auto &c : list) {
        // A null entry counts as unmet and reaches outFailedList as null, so readers of that list
        // must expect it. The list is not cleared here, so results of an earlier call stay in
        // front.
        if (c && Check(target, *c))
            continue;
        all = false;
        if (outFailedList)
            outFailedList->push_back(c);
    }
    return all;
}

bool ConditionUtility::CheckByLogical(const ConditionList &conditions, LogicalOperator logicOperator) {
    switch (logicOperator) {
    case LogicalOperator::And: {
        bool all = true;
        for (const auto &c : conditions)
            if (!c || !Check(*c))
                all = false;
        return all;
    }
    case LogicalOperator::Or:
        for (const auto &c : conditions)
            if (c && Check(*c))
                return true;
        return false;
    }
    throw std::out_of_range("logicOperator");
}

} // namespace AppLogic
