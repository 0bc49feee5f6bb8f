#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/core/FileSystem.h"
#include "game/app/AppPassScriptCommands.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace passplay {

using namespace play;
namespace RH = Nerith::Framework::RecordHelper;

constexpr std::int64_t kStart = 1767225600; // 2026-01-01 00:00 UTC

std::optional<RH::GameRecord> savedRecord(const std::filesystem::path &folder) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::PosixFileSystem().readAll(folder / "Save" / "SaveData.sav");
    } catch (const engine::FileSystemError &) {
        return std::nullopt;
    }
    return RH::DeserializeGameRecord(bytes);
}

std::string statusLine(PlayGame &g) {
    return g.app().BattlePassManager()->StatusLine();
}

} // namespace passplay

using namespace passplay;
using ::testing::HasSubstr;

// A new game's season runs at once; a tenant's room drops stars, a tap collects them for experience, the
// premium bought in the store doubles what a star gives, and a box bought for diamonds changes the save and
// the diamonds by exactly its price and what it drew.
TEST(BattlePassPlay, StarsTappedRaiseTheSeasonAndABoughtBoxPaysWhatItDrew) {
    PlayerFolder folder("pass");
    std::int64_t diamondsAfter = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        NxGame::GameApp::RegisterPassScriptCommands(g.runner());
        EXPECT_EQ(statusLine(g),
                  "battle pass: season 1 Activation, level 0/5, exp 0/10, premium no, claimable 0, stars 0");

        signFirstListedTenant(g);
        g.backKey();
        auto &pass = *g.app().BattlePassManager();
        // A leased room tries for a star every 30-90 s of game time.
        for (int i = 0; i < 400 && pass.GetBattlePassStars(1001).empty(); ++i)
            g.wait(10, 0.25);
        ASSERT_FALSE(pass.GetBattlePassStars(1001).empty()) << "no star over room 1001 in 4000 s";
        const int stars = static_cast<int>(pass.GetBattlePassStars(1001).size());
        EXPECT_THAT(g.script("battlepass star 1001"),
                    HasSubstr("battlepass star 1001: collecting " + std::to_string(stars)));
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return !pass.IsCollecting(); }, "the collection to end"));
        EXPECT_EQ(pass.GetCurrBattlePassCurrExp(), stars);
        EXPECT_THAT(g.script("battlepass star 1001"), HasSubstr("refused (no star)"));

        PlayStore store;
        EXPECT_THAT(g.script("battlepass buy"), HasSubstr("battlepass buy: premium of season 1"));
        EXPECT_EQ(store.bought.size(), 1u);
        EXPECT_TRUE(pass.HasCurrBattlePassPremiumUnlocked());
        EXPECT_THAT(g.script("battlepass buy"), HasSubstr("refused (premium is bought already)"));

        ASSERT_TRUE(g.stepUntil(
            300, [] { return PlayGame::shown("ShopEntry"); }, "the shop button"));
        g.tap("ShopEntry");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
        g.frames(20);
        const std::string box = "UIRoot/Normal Layer/ShopPage/Main/mainScroller/Content/ShopPageCell_LuckDrop/Box0/";
        EXPECT_EQ(PlayGame::text(box + "@_btnBuy/@_txtPrice"), "20") << "the one-star box's price";
        // Read around the tap alone: the signed tenant's rent lands every few seconds.
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        g.tap(box + "@_btnBuy");
        diamondsAfter = PlayGame::currency(GameCurrencyType::Diamond);
        const std::int64_t drawnDiamonds = diamondsAfter - (diamonds - 20);
        const std::int64_t drawnCash = PlayGame::currency(GameCurrencyType::Cash) - cash;
        // The box opens on its page with the rows it drew (a box may rise as it rolls and pay more rows): the
        // diamonds are those rows' diamonds, the cash at least their fixed cash (minutes of cash and the room's
        // income come on top).
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::LuckDropPage); }, "the box's page"));
        auto *page = dynamic_cast<AppLogic::LuckDropPage *>(g.app().UIManager()->GetPage(UIPageId::LuckDropPage));
        ASSERT_NE(page, nullptr);
        std::int64_t rowDiamonds = 0, rowCash = 0;
        for (const auto *row : page->Data().LuckDropRewardData) {
            const auto &c = row && row->RewardInfo ? row->RewardInfo->GameCurrencyReward : std::nullopt;
            if (c && c->Type == GameCurrencyType::Diamond) rowDiamonds += c->Num;
            if (c && c->Type == GameCurrencyType::Cash) rowCash += c->Num;
        }
        EXPECT_FALSE(page->Data().LuckDropRewardData.empty());
        EXPECT_EQ(drawnDiamonds, rowDiamonds);
        EXPECT_GE(drawnCash, rowCash);
        EXPECT_EQ(g.app().LuckDropManager()->OpenTime(), 1);
    }
    const auto saved = savedRecord(folder.path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LuckDropRecord.LuckDropVersion, RH::LuckDropVersion::Init);
    EXPECT_EQ(saved->LuckDropRecord.OpenTime, 1);
    EXPECT_EQ(saved->LuckDropRecord.AdGachaLeft, 3);
    const auto &pass = saved->BattlePassSystemRecord;
    EXPECT_EQ(pass.Version, RH::BattlePassRecordVersion::Init);
    EXPECT_EQ(pass.CurrentId, 1);
    ASSERT_TRUE(pass.BattlePassRecordDict && pass.BattlePassRecordDict->find(1));
    const auto &season = *pass.BattlePassRecordDict->find(1);
    EXPECT_EQ(season.CurrState, RH::BattlePassState::Activation);
    EXPECT_GE(season.ActivationTimestamp, static_cast<double>(kStart));
    EXPECT_TRUE(season.HasUnlockedPremium);

    PlayGame again(folder.path, kStart + 60);
    NxGame::GameApp::RegisterPassScriptCommands(again.runner());
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamondsAfter);
    EXPECT_TRUE(again.app().BattlePassManager()->HasCurrBattlePassPremiumUnlocked());
    EXPECT_EQ(again.app().BattlePassManager()->GetCurrBattlePassCurrExp(), season.CurrExp);
}
