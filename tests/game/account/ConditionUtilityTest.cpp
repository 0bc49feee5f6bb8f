/*
 * Runs unlock conditions through the static checks of ConditionUtility against the fixture's
 * account, fake sim and fake features. Conditions are built in code rather than read from tables,
 * and a test makes one hold by changing the fake or account field it depends on. The tests go from
 * single conditions to lists, logical operators and lookup by type id. Where the number of checks
 * matters, they use guide conditions, whose queries the fake features count.
 */
#include "tests/game/account/AccountFixture.h"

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
#include "game/account/ConditionUtility.h"

#include <functional>
#include <memory>
#include <typeinfo>

namespace accounttest {
namespace {

using namespace cfg::Hearthold;
using Conditions = AppLogic::ConditionUtility;
using List = Conditions::ConditionList;
using ConditionUtility = AccountTest;

// Builds a condition and lets the caller fill in its fields. Kinds without fields pass nothing,
// and the empty function is then skipped.
template <class T> std::shared_ptr<T> Make(const std::function<void(T &)> &fill = {}) {
    auto c = std::make_shared<T>();
    if (fill)
        fill(*c);
    return c;
}

// A level condition that counts how often it is checked, through the fake player level.
std::shared_ptr<ConditionBase> Level(int level) {
    // Capturing the argument by reference works because Make calls the lambda before it returns.
    return Make<Condition_GlobalPlayerLevel>([&](auto &c) { c.Level = level; });
}
// A check of this condition ends in FakeFeatures::IsGuideCompleted, so it raises features.asked by
// one. The And and Or tests count on that.
std::shared_ptr<ConditionBase> Guide(const std::string &id) {
    return Make<Condition_TutorialEnd>([&](auto &c) { c.TutorialId = id; });
}

TEST_F(ConditionUtility, EachKindAsksTheFeatureThatOwnsIt) {
    struct Case {
        const char *kind;
        std::shared_ptr<ConditionBase> condition;
        // Takes the fixture as a parameter, so the table of cases can be built apart from the
        // state it changes.
        std::function<void(AccountTest &)> makeHold; // from a state where it does not hold
    };
    // All cases run on one fixture and their changes add up, so a new case must not depend on a
    // field that an earlier one has already set.
    const Case cases[] = {
        {"GlobalPlayerLevel", Make<Condition_GlobalPlayerLevel>([](auto &c) { c.Level = 3; }),
         [](AccountTest &t) { t.account.GlobalPlayerLevel = 3; }},
        {"PlayerLoginDay", Make<Condition_PlayerLoginDay>([](auto &c) { c.PlayerLoginDay = 2; }),
         [](AccountTest &t) { t.account.PlayerLoginDay = 2; }},
        {"PlayerIsPurchase true", Make<Condition_PlayerIsPurchase>([](auto &c) { c.PlayerIsPurchase = true; }),
         [](AccountTest &t) { t.account.PurchaseIAPSet.insert("sku.small"); }},
        {"DevZoneLevel", Make<Condition_DevZoneLevel>([](auto &c) {
             c.Id = 11;
             c.Level = 2;
         }),
         [](AccountTest &t) { t.sim.zoneLevels[11] = 2; }},
        {"FacilityLevel", Make<Condition_FacilityLevel>([](auto &c) {
             // Asks for level 4 and later gets 5, which shows that a higher level also passes.
             c.Id = 21;
             c.Level = 4;
         }),
         [](AccountTest &t) { t.sim.facilityLevels[21] = 5; }},
        {"InWhatLevel", Make<Condition_InWhatLevel>([](auto &c) { c.LevelId = 102; }),
         [](AccountTest &t) { t.sim.levelId = 102; }},
        {"HomeDevZoneLevel", Make<Condition_HomeDevZoneLevel>([](auto &c) {
             c.Id = 5;
             c.Level = 1;
         }),
         [](AccountTest &t) { t.features.homeZoneLevels[5] = 1; }},
        {"HistoryMapId", Make<Condition_HistoryMapId>([](auto &c) { c.HistoryMapId = 102; }),
         [](AccountTest &t) { t.features.historyMaps.push_back(102); }},
        {"ApartmentStarLevel", Make<Condition_ApartmentStarLevel>([](auto &c) {
             c.LevelId = 101;
             c.StarLevel = 2;
         }),
         [](AccountTest &t) { t.features.starLevels[101] = 2; }},
        {"TutorialEnd", Guide("租客需求"), [](AccountTest &t) { t.features.completedGuides.push_back("租客需求"); }},
        {"GoodsItemSoldOut", Make<Condition_GoodsItemSoldOut>([](auto &c) { c.GoodsItemId = 19; }),
         [](AccountTest &t) { t.features.goodsLeft[19] = 0; }},
        {"GoodsItemExpired", Make<Condition_GoodsItemExpired>([](auto &c) { c.GoodsItemsId = 83; }),
         [](AccountTest &t) { t.features.expiredGoods.push_back(83); }},
        {"GoodsItemTenantIsBuy", Make<Condition_GoodsItemTenantIsBuy>([](auto &c) { c.TenantId = 7; }),
         [](AccountTest &t) { t.features.unlockedTenants.push_back(7); }},
        {"FinishIAAChallenge", Make<Condition_FinishIAAChallenge>(),
         [](AccountTest &t) { t.features.challengeFinished = true; }},
        {"FinishZevedizAdozTask", Make<Condition_FinishZevedizAdozTask>(),
         [](AccountTest &t) { t.features.plotFinished = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Checked before and after the change, so a condition that is always true or always false
        // fails the test.
        EXPECT_FALSE(Conditions::Check(*c.condition));
        c.makeHold(*this);
        EXPECT_TRUE(Conditions::Check(*c.condition));
    }
    // None of these kinds may log an error, neither while failing nor while holding.
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ConditionUtility, PlayerIsPurchaseFalseHoldsUntilTheFirstPurchase) {
    // The flag is the state wanted, not a switch: with false the condition holds while no purchase
    // is recorded and fails after the first.
    auto notBought = Make<Condition_PlayerIsPurchase>([](auto &c) { c.PlayerIsPurchase = false; });
    EXPECT_TRUE(Conditions::Check(*notBought));
    account.PurchaseIAPSet.insert("sku.small");
    EXPECT_FALSE(Conditions::Check(*notBought));
}

TEST_F(ConditionUtility, SelfDevZoneLevelComparesTheOwningZone) {
    auto atLeast3 = Make<Condition_SelfDevZoneLevel>([](auto &c) { c.Level = 3; });
    FakeZone zone;
    zone.Level = 3;
    FakeZone lowZone;
    lowZone.Level = 2;
    FakeFacility facility; // a high facility in a low zone
    facility.Level = 9;
    facility.Owner = &lowZone;
    EXPECT_TRUE(Conditions::Check(&zone, *atLeast3));
    // The facility's own 9 would pass, but its zone is at 2 and 3 is asked. With the other zone as
    // owner the same facility passes.
    EXPECT_FALSE(Conditions::Check(&facility, *atLeast3));
    facility.Owner = &zone;
    EXPECT_TRUE(Conditions::Check(&facility, *atLeast3));
    // Checked here so that the two errors below can come only from the tenant and the absent
    // target.
    EXPECT_EQ(Errors(), 0);

    FakeTenant tenant;
    EXPECT_FALSE(Conditions::Check(&tenant, *atLeast3));
    // Without a target the check fails in the same way and the message says null, where the
    // tenant's gives its name.
    EXPECT_FALSE(Conditions::Check(*atLeast3));
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "UnlockCondition_SelfDevZoneLevel: Target is not DevZoneModel or FacilityModel, Target=Tenant 7",
                  "UnlockCondition_SelfDevZoneLevel: Target is not DevZoneModel or FacilityModel, Target=null"}));
}

TEST_F(ConditionUtility, ListsCollectEveryFailureAndLogicStopsWhereItMay) {
    // At level 5 the conditions for 9 and 6 fail and the one for 1 holds. Guide a is done and b is
    // not.
    account.GlobalPlayerLevel = 5;
    features.completedGuides = {"a"};
    const List list = {Level(9), Level(1), Guide("b"), Guide("a"), Level(6)};
    List failed;
    EXPECT_FALSE(Conditions::Check(list, nullptr, &failed));
    // The first failure does not end the check, and the failures keep the list's order: positions
    // 0, 2 and 4.
    EXPECT_EQ(failed, (List{list[0], list[2], list[4]}));
    // The list of failures is optional; null gives the result alone.
    EXPECT_FALSE(Conditions::Check(list, nullptr, nullptr));
    EXPECT_TRUE(Conditions::Check(List{list[1], list[3]}, nullptr, &failed));
    // An empty list holds, as nothing in it fails.
    EXPECT_TRUE(Conditions::Check(List{}, nullptr, nullptr));

    using cfg::Hearthold::LogicalOperator;
    // With no conditions, And is true and Or is false, so an empty Or list blocks whatever it
    // guards.
    EXPECT_TRUE(Conditions::CheckByLogical({}, LogicalOperator::And));
    EXPECT_FALSE(Conditions::CheckByLogical({}, LogicalOperator::Or));
    // And checks every one; Or stops at the first that holds.
    const List guides = {Guide("x"), Guide("a"), Guide("y")};
    // Reset before each check, so the count belongs to that check alone.
    features.asked = 0;
    EXPECT_FALSE(Conditions::CheckByLogical(guides, LogicalOperator::And));
    // All three are asked although the first, x, already fails.
    EXPECT_EQ(features.asked, 3);
    features.asked = 0;
    EXPECT_TRUE(Conditions::CheckByLogical(guides, LogicalOperator::Or));
    // x fails, a holds, and y is no longer asked.
    EXPECT_EQ(features.asked, 2);
    features.asked = 0;
    EXPECT_FALSE(Conditions::CheckByLogical({Guide("x"), Guide("y")}, LogicalOperator::Or));
    // With none holding, Or has to ask both.
    EXPECT_EQ(features.asked, 2);
    // A value that is no operator throws instead of counting as true or false.
    EXPECT_THROW(Conditions::CheckByLogical(guides, static_cast<LogicalOperator>(7)), std::out_of_range);
}

TEST_F(ConditionUtility, FindTakesTheFirstOfATypeId) {
    const List list = {Guide("a"), Level(2), Level(3)};
    // Compared as pointers: the result is the list's own object, the condition for level 2, and
    // not the later one for 3.
    EXPECT_EQ(Conditions::Find<Condition_GlobalPlayerLevel>(list, Condition_GlobalPlayerLevel::kTypeId), list[1]);
    EXPECT_EQ(Conditions::Find<Condition_InWhatLevel>(list, Condition_InWhatLevel::kTypeId), nullptr);
    // The id finds the guide condition, but the type asked for is another one. A mismatch of id
    // and type throws, while an id that is absent gives null.
    EXPECT_THROW(Conditions::Find<Condition_InWhatLevel>(list, Condition_TutorialEnd::kTypeId), std::bad_cast);
}

} // namespace
} // namespace accounttest
