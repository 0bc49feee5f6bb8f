// One grant per item kind, each through the feature that owns it.
#include "RewardFixture.h"

#include "cfg/rows/GameCurrency.h"
#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemBattlePass.h"
#include "cfg/rows/GameItemBuildQueueExpand.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemGrowthFund.h"
#include "cfg/rows/GameItemMonthSignIn.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemNovicePetThreeDaySignIn.h"
#include "cfg/rows/GameItemNoviceThreeDaySignIn.h"
#include "cfg/rows/GameItemOnlineTimePetBank.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/GameItemSevenDaySignIn.h"
#include "cfg/rows/GameItemTenantExp.h"

namespace messagetest {

using GameItemUtility = RewardTest;
namespace H = cfg::Hearthold;

// The fixture alias takes the short name here, so calls to the code under test are written with
// the AppLogic qualifier. The test grants thirteen items in one pass and compares what their
// owners recorded, in order, then looks into selected results.
TEST_F(GameItemUtility, EachKindCallsItsOwner) {
    auto exp = Make<H::GameItemTenantExp>();
    // Minutes are handed on as seconds: 3 minutes arrive at the owner as 3 * 60 = 180, the
    // "TenantExp 180" entry below.
    exp->RewardMinutes = 3;
    auto gacha = Make<H::GameItemPetGacha>();
    gacha->PetGachaType = H::PetGachaType::PremiumUnboxing;
    auto pass = Make<H::GameItemBattlePass>();
    pass->BattlePassType = 1;
    // The two passes differ only in their type, 1 and 0, and together they leave a single
    // "BattlePass" entry, so one of the two types grants nothing through its owner.
    auto otherPass = Make<H::GameItemBattlePass>();
    otherPass->BattlePassType = 0;
    auto fund = Make<H::GameItemGrowthFund>();
    fund->GrowthFundGradeId = 4;
    auto month = Make<H::GameItemMonthSignIn>();
    month->ID = 6;
    auto queueExpand = Make<H::GameItemBuildQueueExpand>();
    queueExpand->ExpandAmount = 2;
    auto periphery = Make<H::GameItemPeripheryBuild>();
    periphery->ID = 12;
    // The order matters twice: the owners' entries are compared in it, and the results are read by
    // position. The tenant experience is 0, the gacha 1, the queue expansion 11 and the periphery
    // build 12, so a kind inserted in the middle shifts the indices used below.
    std::vector<std::shared_ptr<H::GameItem>> items = {exp,
                                                       gacha,
                                                       pass,
                                                       otherPass,
                                                       fund,
                                                       month,
                                                       Make<H::GameItemOnlineTimePetBank>(),
                                                       Make<H::GameItemNoviceThreeDaySignIn>(),
                                                       Make<H::GameItemNovicePetThreeDaySignIn>(),
                                                       Make<H::GameItemNoAd>(),
                                                       Make<H::GameItemSevenDaySignIn>(),
                                                       queueExpand,
                                                       periphery};
    std::vector<AppLogic::GameItemAddResult> results;
    for (const auto &item : items)
        results.push_back(AppLogic::GameItemUtility::Add(*item, "", true, false));
    // Thirteen items leave ten entries. One of the passes, the seven day sign-in and the periphery
    // build add none, and comparing the whole vector also catches a call made twice or out of
    // order.
    EXPECT_EQ(owners.calls, (std::vector<std::string>{"TenantExp 180", "Gacha 2", "BattlePass", "Fund 4", "Month 6",
                                                      "PetBank", "Novice", "NovicePet", "NoAds 1", "Queue 2"}));
    // Each kind answers with its own alternative of the result variant. std::get throws when
    // another alternative is held, so these lines check the result type as well as its value.
    EXPECT_EQ(std::get<std::vector<AppLogic::TenantExpProcess>>(results[0]).size(), 1u);
    EXPECT_EQ(std::get<AppLogic::GachaResult>(results[1]).PetIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(std::get<bool>(results[11]));
    // The periphery build has no owner entry; its result is the ID it was given, 12.
    EXPECT_EQ(std::get<std::int32_t>(results[12]), 12);
    EXPECT_EQ(h.log().texts(engine::LogLevel::Info),
              (std::vector<std::string>{"[GameItem] 建造队列扩容成功，增加容量: 2"}));
}

// The expected amounts follow from 1.5 minutes giving 15, which is 10 cash per minute in this
// setup. Both calls must return the amount and pay it out.
TEST_F(GameItemUtility, CashByMinutesIsGrantedAndReportedWithItsSource) {
    auto cash = Make<H::GameItemDynamicCash>();
    cash->RewardMinutes = 1.5f;
    // The balance is read first so that the check measures only the change, whatever the fixture
    // starts with.
    std::int64_t held = Held(GameCurrencyType::Cash);
    EXPECT_EQ(AppLogic::GameItemUtility::Add(*cash, "任务", true, false), 15);
    EXPECT_EQ(AppLogic::GameItemUtility::Add(*cash, "", true, false), 15);
    EXPECT_EQ(Held(GameCurrencyType::Cash), held + 30);
    // Two grants leave one report, the one carrying the source text of the first call, although
    // the balance above rose by both amounts.
    EXPECT_EQ(owners.calls, (std::vector<std::string>{"CashGet 任务 15"}));
}

// A result of 0 has two meanings here: the manager was hired, or it was already owned and has
// nothing to convert. The owner's calls and the diamond balance tell them apart.
TEST_F(GameItemUtility, AManagerIsHiredOnceAndLaterGivesItsConvertGems) {
    auto manager = Make<H::GameItemAssistant>();
    manager->AssistantId = 1; // ConvertGems 50
    std::int64_t diamonds = Held(GameCurrencyType::Diamond);
    EXPECT_EQ(AppLogic::GameItemUtility::Add(*manager), 0);
    EXPECT_EQ(owners.calls, (std::vector<std::string>{"Employee 1"}));
    // Ownership is set by hand, for both ids at once, so the next grants of 1 and 3 each meet a
    // manager that is already owned.
    owners.boughtEmployees = {1, 3};
    EXPECT_EQ(AppLogic::GameItemUtility::Add(*manager), 50);
    EXPECT_EQ(Held(GameCurrencyType::Diamond), diamonds + 50);
    // Manager 3 is owned as well but converts to nothing, so the balance stays at the 50 gained
    // from manager 1.
    manager->AssistantId = 3; // no ConvertGems
    EXPECT_EQ(AppLogic::GameItemUtility::Add(*manager), 0);
    EXPECT_EQ(Held(GameCurrencyType::Diamond), diamonds + 50);
}

TEST_F(GameItemUtility, KindsWithoutAGrantAreRefusedAndAnUnknownDrawIsOutOfRange) {
    auto currency = Make<H::GameCurrency>();
    // The refusal is an empty result, std::monostate, plus one error in the log, not an exception.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(AppLogic::GameItemUtility::Add(*currency, "", true, false)));
    EXPECT_EQ(
        h.log().texts(engine::LogLevel::Error),
        (std::vector<std::string>{"[游戏物品] GameCurrency 类型的游戏物品，未实现通用添加方法，无法通过通用接口添加"}));
    auto gacha = Make<H::GameItemPetGacha>();
    // 9 is cast into the enum to get a draw type without an entry. Unlike the refused currency,
    // this ends in an exception.
    gacha->PetGachaType = static_cast<H::PetGachaType>(9);
    EXPECT_THROW(AppLogic::GameItemUtility::Add(*gacha), std::out_of_range);
    // Checked last so that it covers both the refused currency and the failed draw: neither may
    // reach an owner.
    EXPECT_TRUE(owners.calls.empty());
}

} // namespace messagetest
