/*
 * Drives the AnalyticsManager calls for ads, currencies, levels, maps, purchases, tenants and
 * reward boxes, and checks which sinks receive which events. Expected calls are written as
 * "sink:name" and compared as a whole ordered list, so an extra, missing or reordered call fails.
 * The largest test runs a table of cases against one fixture, and its rows build on each other:
 * balances, levels and once-only marks left by one row are still there for the next.
 */
#include "tests/game/platform/AnalyticsFixture.h"

using namespace hh::testsupport;
using AppLogic::AnalyticsManager;
using AppLogic::LuckDropProcessReport;
using AppLogic::LuckDropRewardReport;
using cfg::Hearthold::AdEventId;
using cfg::Hearthold::LuckDropType;
using Type = cfg::Hearthold::GameCurrencyType;

namespace {
class AnalyticsEvents : public AnalyticsFixture {};
} // namespace

// The no-ads state silences the first two calls, while the last two pass with the same ad id.
// Comparing the full list proves the silence as well as the sending.
TEST_F(AnalyticsEvents, ANoAdsPlayerSendsNoProductAdEventWhileDirectAttributionCallsGo) {
    game.noAds = true;
    AnalyticsManager::ShuShuVideo(AdEventId::ExtraCash, "ss_ad_end", "", 0.5);
    AnalyticsManager::OnRewardVideoBtnShow(AdEventId::ExtraCash);
    AnalyticsManager::OnAFAdsEvent("af_ad_end", AdEventId::ExtraCash, 0);
    AnalyticsManager::OnFirebaseAdsEvent("fb_ad_end", AdEventId::ExtraCash, 0);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"af:af_ad_end", "firebase:fb_ad_end"}));
    EXPECT_EQ(analytics.calls[0].text("af_ad_id"), "ExtraCash");
}

TEST_F(AnalyticsEvents, ARevenueGoesIntoTheAdMapsOnlyAboveZero) {
    for (double revenue : {0.0, 0.02}) {
        // Keeps each round to its own three calls, so indexes 0 to 2 name the same sinks both
        // times.
        analytics.clear();
        AnalyticsManager::ShuShuVideo(AdEventId::DoubleIncome, "ss_ad_end", "max", revenue);
        AnalyticsManager::OnAFAdsEvent("af_ad_start", AdEventId::DoubleIncome, revenue);
        AnalyticsManager::OnFirebaseAdsEvent("fb_ad_start", AdEventId::DoubleIncome, revenue);
        ASSERT_EQ(analytics.calls.size(), 3u);
        EXPECT_EQ(analytics.calls[0].has("ad_price"), revenue > 0);
        EXPECT_EQ(analytics.calls[1].has("af_revenue"), revenue > 0);
        EXPECT_EQ(analytics.calls[2].has("firebase_ad_revenue"), revenue > 0);
        EXPECT_EQ(analytics.calls[0].text("event_page"), "DoubleIncome");
        // The comparison yields 0 or 1, so the expected size is 16 without a price and 17 with
        // one: 15 base parameters, the page and, for 0.02, the price.
        EXPECT_EQ(analytics.calls[0].params.size(), 16u + (revenue > 0)) << "base + page (+ price)";
    }
    // The recording still holds the last round of the loop, the one with revenue 0.02.
    EXPECT_EQ(analytics.calls[0].text("ad_price"), "0.02");
    EXPECT_EQ(analytics.calls[1].text("af_revenue"), "0.02");
}

// Rows may not be moved freely. The second diamond spend expects no first_diamonduse because the
// row before it already sent one, and the repeated switch to map 1 depends on the first in the
// same way. What a row sets on the game, such as the level or the open shop, also stays set.
TEST_F(AnalyticsEvents, EdgeCasesByFeature) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> sent;   // "sink:name" in order
        // May be empty for rows where the list of sent calls says enough.
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"cash gain", [&] { game.currencies[Type::Cash] = 1000; AnalyticsManager::OnCashGet("iap", 300); },
         {"event:cashget"},
         [&] {
             // The game already holds the balance after the gain when the event is made, so the
             // earlier balance is worked out backwards: 1000 less the 300 gained is 700.
             EXPECT_EQ(analytics.calls[0].text("last_cash"), "700");
             EXPECT_EQ(analytics.calls[0].text("new_cash"), "1000");
             EXPECT_EQ(counters.PendingTotalGetCashUserAdd(), 300);
         }},
        {"diamond spend", [&] { game.currencies[Type::Diamond] = 20; AnalyticsManager::OnGemConsume("加速建造", 50); },
         {"event:diamonduse", "firebase:first_diamonduse", "af:first_diamonduse"},
         [&] {
             // A spend is worked out the other way round: the 20 still held plus the 50 spent
             // gives 70.
             EXPECT_EQ(analytics.calls[0].text("last_diamond"), "70");
             EXPECT_EQ(analytics.calls[0].text("new_diamond"), "20");
             EXPECT_EQ(analytics.calls[2].text("consumed_amount"), "50");
         }},
        {"second diamond spend", [&] { AnalyticsManager::OnGemConsume("加速建造", 5); }, {"event:diamonduse"}, {}},
        {"level 13", [&] { game.level = 13; AnalyticsManager::OnScoreValueUp(1, "建造设施"); },
         {"event:Key_Level_ACH", "af:af_Lv_13_ACH", "event:globle_player_level_up_event"},
         [&] {
             EXPECT_EQ(analytics.calls[0].params.size(), 1u) << "no base parameters";
             EXPECT_EQ(analytics.calls[0].text("Lv_ACH"), "Lv_13_ACH达成13级");
             // A rise of 1 that ends at level 13 gives 12 as the earlier level. The rows after
             // this one show the limits: a rise of 0 sends nothing, level 14 sends the level event
             // without a milestone, and level 0 sends nothing even with a rise of 1.
             EXPECT_EQ(analytics.calls[2].text("last_rank_event"), "12");
         }},
        {"level 13 again", [&] { AnalyticsManager::OnScoreValueUp(0, "建造设施"); }, {}, {}},
        {"level 14", [&] { game.level = 14; AnalyticsManager::OnScoreValueUp(1, "升级租客"); },
         {"event:globle_player_level_up_event"}, {}},
        {"level 0", [&] { game.level = 0; AnalyticsManager::OnScoreValueUp(1, "升级租客"); }, {}, {}},
        {"buy level 4", [&] { AnalyticsManager::OnKeyLevelSwitch_Buy(4); }, {}, {}},
        {"buy level 2", [&] { AnalyticsManager::OnKeyLevelSwitch_Buy(2); }, {"event:Key_Level_Switch", "af:af_Buy_Level_2"},
         [&] { EXPECT_EQ(analytics.calls[0].text("Level_Act"), "Buy_Level_2购买新关卡2"); }},
        {"back to 1", [&] { AnalyticsManager::OnMapSwitchEvent("地图系统切关", 2, 1); },
         {"event:mapswitchevent", "event:firstbackmap1", "event:FirstEnterNewMap"},
         [&] { EXPECT_EQ(analytics.calls[2].text("FirstEnterNewMap"), "1"); }},
        {"back to 1 again", [&] { AnalyticsManager::OnMapSwitchEvent("地图系统切关", 2, 1); }, {"event:mapswitchevent"}, {}},
        {"19-character order",
         [&] { AnalyticsManager::OnShopPurchase("1", "sku", "$0.99", std::string(19, '7'), 0.99f, "Pack"); },
         {"event:shoppurchasesucess", "firebase:in_app_purchase_firebase"},
         [&] { EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1); }},
        {"20-character order",
         [&] { game.shopOpen = true; AnalyticsManager::OnShopPurchase("1", "sku", "$0.99", std::string(20, '7'), 0.99f, "Pack"); },
         {"event:shoppurchasesucess", "firebase:in_app_purchase_firebase", "af:af_purchase"},
         [&] {
             // Together with the row before, this fixes the length limit for the order number: 19
             // characters log a warning and send no af_purchase, 20 characters send it. The other
             // two events go out in both cases.
             EXPECT_EQ(analytics.calls[0].text("Is_Active"), "2") << "bought with the shop open";
             EXPECT_EQ(analytics.calls[0].text("page_from"), "商城内拉起的购买");
             EXPECT_EQ(analytics.calls[2].text("af_revenue"), "0.99");
             EXPECT_EQ(analytics.calls[1].text("user_id"), "user-1");
         }},
        {"renewal without tenant", [&] { AnalyticsManager::OnReNewContract("租约到期后用户选择续约", -1); }, {"event:extend"},
         [&] {
             // A tenant id of -1 still sends the event but neither names a tenant nor raises the
             // renewal total; the next row, with id 12, raises it to 1.
             EXPECT_FALSE(analytics.calls[0].has("tenant_id"));
             EXPECT_EQ(counters.GetAnalyticsData("tenant_renew_total_count"), 0);
         }},
        {"renewal", [&] { AnalyticsManager::OnReNewContract("租约到期后用户选择续约", 12); }, {"event:extend"},
         [&] { EXPECT_EQ(counters.GetAnalyticsData("tenant_renew_total_count"), 1); }},
        {"signing", [&] { AnalyticsManager::OnSignTenant(12); AnalyticsManager::OnSignTenant(12); },
         {"event:signtenant", "event:signtenant"},
         [&] {
             // The action signs the same tenant twice, so the second call is the one that must
             // already show 2.
             EXPECT_EQ(analytics.calls[1].text("sign_amount"), "2");
             EXPECT_EQ(counters.GetAnalyticsData("tenant_sign_total_count"), 2);
         }},
        {"first home facility upgrade",
         [&] {
             AnalyticsManager::OnHomeLevelUp(false, static_cast<cfg::Hearthold::HomeDevZoneType>(0),
                                             static_cast<cfg::Hearthold::HomeFacilityType>(0), 3);
         },
         {"event:homelevelup"},
         [&] {
             // The event says 1 although "total_up_item" stays 0, so home upgrades are counted
             // apart from those of the building.
             EXPECT_EQ(analytics.calls[0].text("total_up_item"), "1");
             EXPECT_EQ(analytics.calls[0].text("home_levelup_type"), "设施");
             EXPECT_EQ(counters.GetAnalyticsData("total_up_item"), 0) << "the building's counters are untouched";
             EXPECT_EQ(counters.GetAnalyticsData("total_up_area"), 0);
         }},
        {"zone level-up", [&] { AnalyticsManager::OnAreaItemLeUp(true, static_cast<cfg::Hearthold::DevZoneType>(0), std::nullopt, 2); },
         {"event:levelup"},
         [&] {
             EXPECT_EQ(analytics.calls[0].text("total_up_area"), "1");
             // No facility is passed for a zone upgrade, and the item id then repeats the text of
             // the area.
             EXPECT_EQ(analytics.calls[0].text("item_id"), analytics.calls[0].text("area"));
         }},
        {"shop entry", [&] { AnalyticsManager::OnShopEnter("钻石不足"); }, {"event:shopenter", "firebase:to_ol_store"}, {}},
        {"guest login failure", [&] { AnalyticsManager::OnGuestLoginFailure("-2", "user not login"); },
         {"event:GuessLoginFailure"}, [&] { EXPECT_EQ(analytics.calls[0].params.size(), 2u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the recording and the log start empty for each row. The counters and the game are
        // left alone, because later rows rely on them.
        analytics.clear();
        h.log().clear();
        c.act();
        EXPECT_EQ(analytics.names(), c.sent);
        // The checks index into the recorded calls, so they run only when the expected calls are
        // really there; otherwise a failed row could read past the end.
        if (c.check && analytics.names() == c.sent) c.check();
    }
}

TEST_F(AnalyticsEvents, LuckDropBoxesNumberTheirRewardsAndNameTheirTypes) {
    using K = LuckDropRewardReport::Kind;
    // Each reward gives its kind, currency, amount and gacha type, and kinds that do not use a
    // field leave it empty or zero. The five rewards cover one named currency, one kind without
    // output, a pet, dynamic cash and one currency without a name.
    LuckDropProcessReport clicked{LuckDropType::OneStarBox, {LuckDropType::TwoStarBox, LuckDropType::ThreeStarBox},
                                  {{K::Currency, Type::Cash, 500, {}},
                                   {K::Other, {}, 0, {}},
                                   {K::PetGacha, {}, 0, cfg::Hearthold::PetGachaType::PremiumUnboxing},
                                   {K::DynamicCash, {}, 7000, {}},
                                   {K::Currency, Type::WealthValue, 5, {}}}};
    LuckDropProcessReport unclicked{LuckDropType::TwoStarBox, {}, {}};
    LuckDropProcessReport broken{static_cast<LuckDropType>(9), {}, {}};
    // The invalid box stands in the middle, so the second call proves that the loop goes on after
    // logging the error.
    AnalyticsManager::OnLuckyDropEvent({clicked, broken, unclicked}, "财务室");
    ASSERT_EQ(analytics.calls.size(), 2u) << "the box outside the five is skipped";
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    const auto& a = analytics.calls[0];
    EXPECT_EQ(a.text("last_luckydrop_level"), "1星幸运宝箱");
    // With clicks, the new level comes from the last type in the click list, here the three-star
    // box.
    EXPECT_EQ(a.text("new_luckydrop_level"), "3星幸运宝箱");
    EXPECT_EQ(a.text("luckydrop_output_1"), "现金");
    EXPECT_EQ(a.text("reward_num_1"), "500");
    // The number in the key is the reward's position in the list, not a count of the rewards
    // written. A skipped reward therefore leaves a gap: 1, 3 and 4 are present, 2 and 5 are not.
    EXPECT_FALSE(a.has("luckydrop_output_2"));
    EXPECT_EQ(a.text("luckydrop_output_3"), "史诗宠物");
    // The report holds amount 0 for the pet, yet the event states 1.
    EXPECT_EQ(a.text("reward_num_3"), "1");
    EXPECT_EQ(a.text("luckydrop_output_4"), "动态现金");
    EXPECT_EQ(a.text("reward_num_4"), "7000");
    EXPECT_FALSE(a.has("luckydrop_output_5")) << "a currency without a name";
    EXPECT_EQ(analytics.calls[1].text("new_luckydrop_level"), "2星幸运宝箱") << "no clicks: its own type";
    // The name lookup itself throws for a value it does not know, whereas the event call above
    // logs an error and skips the box.
    EXPECT_THROW(AnalyticsManager::GetLuckDropTypeString(static_cast<LuckDropType>(5)), std::out_of_range);
}
