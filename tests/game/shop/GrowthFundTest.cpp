// The growth fund on the sample grades: grade 1 (goods 5) pays 50, 100 and 150 diamonds at levels 2, 5 and 10;
// grade 2 (goods 32) 200, 300 and 500 at 12, 15 and 20; the fund opens at level 2.
#include "../messages/RewardFixture.h"

#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopTables.h"

#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GrowTargetFundInfo.h"
#include "cfg/rows/GrowthFundInfo.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "game/config/TableManager.h"

using AppLogic::GrowthFundManager;
using AppLogic::GrowthFundTargetState;
using Nerith::Framework::EventBus;

namespace {

// A fund at level 2 whose surroundings are recorded: purchases by goods id, hints by number,
// events as short words in order of arrival. The level source reads the member, so a test can
// change it later.
class GrowthFund : public messagetest::RewardTest {
protected:
    GrowthFundManager fund;
    int level = 2;
    std::vector<int> purchases;
    std::map<int, bool> hints;
    std::vector<std::string> events;
    // Declared last, so the tokens are destroyed before the events list that the handlers write
    // to.
    std::vector<Nerith::Framework::SubscriptionToken> tokens;

    GrowthFund() {
        // The purchase source drops the success callback; a test delivers the bought grade itself
        // through UnlockIAPGrade.
        fund.SetSources({[this] { return level; },
                         [this](int goodsId, std::function<void()>) { return purchases.push_back(goodsId), true; },
                         [this](int hint, bool on) { hints[hint] = on; }});
        // The handlers are in place before Load and Init, so an event raised by either would show
        // up in the list. The first test's exact match on "confirm" relies on there being none.
        auto &bus = EventBus::Global();
        tokens.push_back(
            bus.Subscribe<AppLogic::OpenConfirmGrowthFundPageEvent>([this](auto &) { events.push_back("confirm"); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::GrowFundSeasonUpEvent>([this](auto &e) { events.push_back("up " + e.Prefix); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::GrowFundRefreshEvent>([this](auto &) { events.push_back("refresh"); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::GrowthFundSystemUnlockEvent>([this](auto &) { events.push_back("unlock"); }));
        fund.Load(Nerith::Framework::RecordHelper::GameRecord{});
        fund.Init();
    }
    // The value is stored before the event goes out, because the fund reads the level through its
    // source when it hears of the change.
    void setLevel(int l) {
        level = l;
        EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    }
    // The target is looked up in the current grade's model, so after the fund moves on to grade 2
    // the ids must be those of grade 2.
    bool claim(int targetId) {
        auto *model = fund.GetGrowthFundModel();
        return fund.TryClaimTargetReward(model->SeasonId, model->FindTarget(targetId), nullptr);
    }
    GrowthFundTargetState state(int targetId) { return fund.GetGrowthFundModel()->FindTarget(targetId)->CurrentState; }
    std::int64_t diamonds() { return Held(messagetest::GameCurrencyType::Diamond); }
};

} // namespace

TEST_F(GrowthFund, AReachedTargetWaitsForThePurchaseThenPaysOnce) {
    EXPECT_EQ(fund.StatusLine(), "growth fund: grade 1, bought no, claimable 1");
    EXPECT_EQ(state(10001), GrowthFundTargetState::WaitingClaim);
    EXPECT_EQ(state(10002), GrowthFundTargetState::Locked);
    // A reached target is WaitingClaim even in an unbought grade; the claim then fails and asks
    // for the confirmation page instead of paying.
    EXPECT_FALSE(claim(10001));
    EXPECT_EQ(events, std::vector<std::string>{"confirm"}) << "the page offers the purchase";

    // Starting the purchase only reaches the store. The grade stays unbought until UnlockIAPGrade,
    // which is why the order of these calls matters.
    fund.StartPurchaseGrowthFundIAPGrade(1, nullptr);
    EXPECT_EQ(purchases, std::vector<int>{5});
    fund.UnlockIAPGrade(1); // the goods' grade item arrives
    fund.StartPurchaseGrowthFundIAPGrade(1, nullptr);
    EXPECT_EQ(purchases, std::vector<int>{5}) << "a bought grade is not sold again";

    const auto before = diamonds();
    EXPECT_TRUE(claim(10001));
    EXPECT_EQ(diamonds(), before + 50);
    EXPECT_EQ(state(10001), GrowthFundTargetState::Claimed);
    EXPECT_FALSE(claim(10001));
    EXPECT_FALSE(claim(10002)) << "not reached";
    EXPECT_EQ(diamonds(), before + 50);
    h.log().clear();
}

TEST_F(GrowthFund, TheLastClaimOfAGradeOpensTheNextAndTheLastGradeStays) {
    // Both grades are bought first, and level 20 reaches the last target of each, so claims are
    // the only thing left to move the fund.
    fund.UnlockIAPGrade(1);
    fund.UnlockIAPGrade(2);
    setLevel(20);
    // Drops what the level change raised, so the exact list below holds only what the claims
    // cause.
    events.clear();
    for (int id : {10001, 10002, 10003})
        ASSERT_TRUE(claim(id)) << id;
    EXPECT_EQ(fund.CurrentSeasonId, 2);
    // The claims of grade 1 are emptied when grade 2 opens, so the set speaks for the current
    // grade alone.
    EXPECT_TRUE(fund.GradeArchiveSet().empty());
    EXPECT_EQ(events,
              (std::vector<std::string>{"up Assets/Diduzodiz/UI/Sprites/Addressable/GrowthFundPage/2/", "refresh"}));
    EXPECT_EQ(fund.GetGrowthFundModel()->SeasonId, 2);
    EXPECT_EQ(state(20001), GrowthFundTargetState::WaitingClaim);

    for (int id : {20001, 20002, 20003})
        ASSERT_TRUE(claim(id)) << id;
    // With no grade after 2 the fund logs a message and stays, and the claims are kept, so target
    // 20003 still reads Claimed.
    EXPECT_EQ(fund.CurrentSeasonId, 2);
    EXPECT_TRUE(h.log().contains("没有下一个档位了"));
    EXPECT_EQ(state(20003), GrowthFundTargetState::Claimed);
    EXPECT_EQ(fund.ClaimableCount(), 0);

    // The save keeps where the fund stands.
    Nerith::Framework::RecordHelper::GameRecord saved;
    fund.Save(saved);
    // A second manager is filled from the save alone. It needs no purchase source because nothing
    // is bought through it.
    GrowthFundManager again;
    again.SetSources({[this] { return level; }, {}, [](int, bool) {}});
    again.Load(saved);
    again.Init();
    EXPECT_EQ(again.CurrentSeasonId, 2);
    EXPECT_TRUE(again.IsGradePurchased(2));
    EXPECT_EQ(again.GetTargetState(2, 20002), GrowthFundTargetState::Claimed);
    h.log().clear();
}

TEST_F(GrowthFund, ReachedTargetsAddUpAndTheHighestIsFocused) {
    struct Case {
        int level;
        int sum;
        int focused;
    };
    // The sum covers all targets reached: level 7 passes those at 2 and 5, giving 50 + 100 = 150,
    // and level 10 adds 150 for 300. Going from the initial level 2 down to 1 must bring it back
    // to 0. With nothing reached, the first target has the focus.
    for (const Case c : {Case{1, 0, 10001}, Case{2, 50, 10001}, Case{7, 150, 10002}, Case{10, 300, 10003}}) {
        setLevel(c.level);
        auto *model = fund.GetGrowthFundModel();
        EXPECT_EQ(model->IAPGradeDiamondsAccumulation, c.sum) << c.level;
        for (const auto &t : model->GetAllTargetGroupModel())
            EXPECT_EQ(t->IsFocused, t->TargetId == c.focused) << c.level << " " << t->TargetId;
    }
    // Four changes are published; the one to level 1 raises nothing, leaving those to 2, 7 and 10.
    EXPECT_EQ(std::count(events.begin(), events.end(), "unlock"), 3) << "every change at or above level 2";
}

TEST_F(GrowthFund, TheDotNeedsABoughtGradeAndTheBubbleGoesOnceThePageHasShownTheTarget) {
    fund.UpdateRedDotHint(false);
    // Reading a missing key creates a false entry, so this also passes if the hint was never
    // reported.
    EXPECT_FALSE(hints[900]);
    EXPECT_TRUE(hints[901]) << "a claimable target the player has not seen";
    // Passing true marks the claimable target as seen, and the later call with false must remember
    // it.
    fund.UpdateRedDotHint(true); // the fund page opens
    fund.UpdateRedDotHint(false);
    EXPECT_FALSE(fund.isShowBubble);
    fund.UnlockIAPGrade(1);
    fund.UpdateRedDotHint(false);
    EXPECT_TRUE(hints[900]);
    ASSERT_TRUE(claim(10001));
    // No UpdateRedDotHint call stands between the claim and these checks: the claim refreshes both
    // hints itself.
    EXPECT_FALSE(hints[900]);
    EXPECT_FALSE(hints[901]) << "nothing left to claim";
    h.log().clear();
}

// A grade whose container advertises no discount has no undiscounted price and no discount text: never "..."
// nor "100%".
TEST_F(GrowthFund, AGradeWithoutAnAdvertisedDiscountShowsOnlyItsPrice) {
    // The shared table row is edited in place, so its discount is kept and put back at the end;
    // other tests read the same table.
    auto *row = const_cast<cfg::Hearthold::GoodsUIContainerInfo *>(
        cfg::TableManager::Tables().TbGoodsUIContainer().GetOrDefault(5));
    ASSERT_NE(row, nullptr);
    const auto kept = row->DisplayDiscount;
    std::string now, origin, discount;
    fund.GetIAPGradePrice(1, now, origin, discount);
    EXPECT_EQ(discount, "50%");
    EXPECT_FALSE(origin.empty());
    row->DisplayDiscount.reset();
    // The same strings are passed again, still holding the earlier price and "50%", so the call
    // must clear them and not merely leave them alone.
    fund.GetIAPGradePrice(1, now, origin, discount);
    EXPECT_EQ(origin, "");
    EXPECT_EQ(discount, "");
    row->DisplayDiscount = kept;
}

TEST(ShopTables, GradesMustRunFromOneAndTheirTargetsFollowTheirGrade) {
    engine::Harness h;
    // Builds a grade row that owns its targets. The cases hold the shared pointers, which keeps
    // the raw pointers given to the check valid.
    auto grade = [](int id, std::vector<int> targets) {
        auto g = std::make_shared<cfg::Hearthold::GrowthFundInfo>();
        g->Id = id;
        for (int t : targets) {
            auto target = std::make_shared<cfg::Hearthold::GrowTargetFundInfo>();
            target->Id = t;
            g->TargetList.push_back(target);
        }
        return g;
    };
    struct Case {
        std::vector<std::shared_ptr<cfg::Hearthold::GrowthFundInfo>> grades;
        bool ok;
        const char *error;
    };
    // A grade's id must equal its place, counted from 1, and its target ids must follow without a
    // gap: after 10001 comes 10002, so 10003 is reported.
    const std::vector<Case> cases = {
        {{grade(1, {10001, 10002}), grade(2, {20001})}, true, ""},
        {{grade(2, {20001})}, false, "TbGrowthFundGrade row 2 stands at place 1"},
        {{grade(1, {10001, 10003})}, false, "target 10003 should be 10002"},
    };
    for (const auto &c : cases) {
        std::vector<const cfg::Hearthold::GrowthFundInfo *> rows;
        for (const auto &g : c.grades)
            rows.push_back(g.get());
        EXPECT_EQ(AppLogic::ShopTables::CheckGrowthFundGrades(rows), c.ok) << c.error;
        if (!c.ok) {
            EXPECT_TRUE(h.log().contains(c.error)) << c.error;
        }
        // Emptied for each case, so a message from an earlier one cannot satisfy the next.
        h.log().clear();
    }
}

TEST(ShopTables, TwoGoodsSoldThroughOneStoreProductAreAContentError) {
    engine::Harness h;
    auto goods = [](int id, std::optional<cfg::Hearthold::IAPID> product) {
        auto g = std::make_shared<cfg::Hearthold::GoodsItemInfo>();
        g->Id = id;
        g->IAPId = product;
        return g;
    };
    using cfg::Hearthold::IAPID;
    // Goods 3 and 4 share the lack of a store product, which is no clash. Goods 5 repeats the
    // product of goods 1 with goods 2 between them, so comparing neighbours would not be enough;
    // the message names the later row first.
    const auto a = goods(1, IAPID::Diamond200), b = goods(2, IAPID::Diamond500), c = goods(3, std::nullopt),
               d = goods(4, std::nullopt), e = goods(5, IAPID::Diamond200);
    EXPECT_TRUE(AppLogic::ShopTables::CheckGoodsStoreProducts({a.get(), b.get(), c.get(), d.get()}));
    EXPECT_FALSE(AppLogic::ShopTables::CheckGoodsStoreProducts({a.get(), b.get(), e.get()}));
    EXPECT_TRUE(h.log().contains("TbGameGoods row 5 is sold through the store product of row 1"));
    h.log().clear();
}

// Pass seasons run 1, 2, ... in table order; a gap or a reordering names the season that breaks it.
TEST(ShopTables, PassSeasonsMustRunFromOneInOrder) {
    // An empty list of seasons is valid. Otherwise the id must equal the place: in {2, 1} both are
    // wrong, and the message starts with season 1.
    struct Case {
        std::vector<int> ids;
        std::string fault;
    } cases[] = {
        {{}, ""},
        {{1, 2, 3}, ""},
        {{1, 3}, "TbBattlePass: season 2 has the id 3"},
        {{2, 1}, "TbBattlePass: season 1 has the id 2"},
    };
    for (const auto &c : cases) {
        AppLogic::BattlePassSettings settings;
        for (int id : c.ids) settings.Seasons.push_back({id, 0, {}});
        const std::string fault = settings.Check();
        // Compares just the beginning, so the message may go on after the expected words. An empty
        // expectation would match any text this way, which the next check rules out.
        EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault);
        EXPECT_EQ(fault.empty(), c.fault.empty());
    }
}
