// A luck-drop box as a new player meets it: the main page's luck-drop button offers a box per ad; the box is
// tapped until it opens, shows exactly what the player's counters gained, and closing it leaves the offer
// with one draw fewer.
#include "PlayGame.h"

#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "engine/ui/Text.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/framework/format/FormatUtility.h"
#include "game/platform/AnalyticsManager.h"
#include "tests/game/platform/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace play;
using cfg::Hearthold::GameCurrencyType;

// Two independent tallies must agree: what the currency counters gained in the step the ad paid,
// and what the cells of the opened page say. Neither amount is fixed in advance, so the test holds
// whichever rewards the box draws.
TEST(Play, LuckDropPopUpOpensABoxPerAdThatShowsWhatItGranted) {
    PlayerFolder folder("luckdrop");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    ASSERT_TRUE(g.tap("LuckDropEntry"));
    ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::LuckDropPopPage); }, "the pop-up"));
    EXPECT_EQ(PlayGame::text("@_adGachaTimesText"), "3/3");

    // The box is granted in the frame the ad pays: the counters' jump in that frame is the box's.
    auto &boxes = *AppLogic::LuckDropManager::Instance();
    // Only these three counters are compared below; a cell of another currency would enter the
    // shown sums without being checked against a gain.
    const GameCurrencyType kinds[] = {GameCurrencyType::Cash, GameCurrencyType::Diamond,
                                      GameCurrencyType::TenantExpCard};
    std::map<GameCurrencyType, std::int64_t> last, gained;
    for (auto k : kinds)
        last[k] = PlayGame::currency(k);
    // The recorder goes in just before the tap, so events from the start-up and from opening the
    // pop-up are not counted.
    hh::testsupport::RecordingAnalytics analytics;
    auto *handler = AppLogic::SdkAnalyticsManager::Handler();
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    ASSERT_TRUE(g.tap("@_adGachaBtn"));
    ASSERT_TRUE(g.stepUntil(600, [&] {
        // While the box is unopened each check only moves the baseline, which keeps rent out of
        // the gain. With cash going 500, 503, 703 and the box opening at 703, the gain is 200, not
        // 203.
        const bool opened = boxes.OpenTime() > 0;
        for (auto k : kinds) {
            const auto now = PlayGame::currency(k);
            if (opened)
                gained[k] = now - last[k];
            last[k] = now;
        }
        return opened;
    }, "the ad to pay"));
    ASSERT_TRUE(g.stepUntil(300, [&] { return g.pageOpen(UIPageId::LuckDropPage); }, "the opening page"));
    AppLogic::SdkAnalyticsManager::Init(handler);
    int fromTheMainPage = 0;
    for (const auto &c : analytics.calls)
        if (c.sink == "event" && c.text("res_source") == "主页广告获取")
            ++fromTheMainPage;
    EXPECT_EQ(fromTheMainPage, 2) << "the box's event and its get, each named after the main page's ad";

    auto *page = dynamic_cast<AppLogic::LuckDropPage *>(g.app().UIManager()->GetPage(UIPageId::LuckDropPage));
    ASSERT_NE(page, nullptr);
    // The number of taps a box needs varies, so the loop stops at the reward or after ten taps;
    // the assertion after it tells the two apart.
    for (int taps = 0; taps < 10 && !page->IsRewardTake(); ++taps) {
        ASSERT_TRUE(g.tap("@_btnClickRoll"));
        g.frames(60);
    }
    ASSERT_TRUE(page->IsRewardTake());
    ASSERT_TRUE(g.stepUntil(400, [&] { return page->IsClosable(); }, "the rewards to lay out"));

    std::map<GameCurrencyType, std::int64_t> shown;
    const auto &rows = page->Data().LuckDropRewardData;
    // One index walks both lists, so the cells must stand in the order of the reward rows.
    for (std::size_t k = 0; k < page->RewardItems().size(); ++k) {
        auto *item = page->RewardItems()[k].get();
        ASSERT_TRUE(item);
        // Minutes of income show as the cash they are worth now, in the cash group.
        const auto *minutes = dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(
            rows[k]->RewardInfo->GameItemReward.get());
        // A cell without a currency number is priced from its minutes; if it has none either, the
        // -1 lowers the cash sum, so the cell cannot pass as an empty one.
        const auto amount = item->gameCurrencyNum
                                ? *item->gameCurrencyNum
                                : cfg::Hearthold::GameCurrencyNum{
                                      GameCurrencyType::Cash,
                                      minutes ? AppLogic::LuckDropPageHooks::Installed().DynamicCash(minutes->RewardMinutes)
                                              : -1};
        if (!item->gameCurrencyNum) {
            EXPECT_TRUE(item->CashRoot()->activeSelf());
            EXPECT_EQ(item->CashText()->text, "x" + AppLogic::FormatUtility::FormatMoney(amount.Num));
            shown[amount.Type] += amount.Num;
            continue;
        }
        // Several cells may hold the same currency, so amounts are added up: cells of 100 and 50
        // cash must match one gain of 150.
        shown[amount.Type] += amount.Num;
        const std::string face = amount.Type == GameCurrencyType::Cash ? item->CashText()->text : item->ItemText()->text;
        EXPECT_EQ(number(face), amount.Num) << face;
    }
    ASSERT_FALSE(shown.empty());
    // A currency without a cell reads as 0 here, so a counter that rose with nothing shown for it
    // fails too.
    for (auto k : kinds)
        EXPECT_EQ(gained[k], shown[k]) << cfg::Hearthold::EnumName(k);

    ASSERT_TRUE(g.tap("@_btnClose"));
    ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::LuckDropPage); }, "the page to close"));
    g.frames(10);
    EXPECT_TRUE(g.pageOpen(UIPageId::LuckDropPopPage)) << "draws are left";
    EXPECT_EQ(PlayGame::text("@_adGachaTimesText"), "2/3");
}

} // namespace
