#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "game/app/AppPassScriptCommands.h"
#include "game/liveops/LuckDropManager.h"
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
        // A box can rise to a bigger one as it rolls, and a bigger one pays more rows: a fixed draw keeps this
        // one to the pools named below.
        engine::random::initState(7);
        // Read around the tap alone: the signed tenant's rent lands every few seconds.
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        g.tap(box + "@_btnBuy");
        diamondsAfter = PlayGame::currency(GameCurrencyType::Diamond);
        const std::int64_t drawnDiamonds = diamondsAfter - (diamonds - 20);
        const std::int64_t drawnCash = PlayGame::currency(GameCurrencyType::Cash) - cash;
        // Pool 1 (or pool 2 after a rise) gives one row: 300 or 600 cash, 5 or 10 diamonds, or tenant experience.
        // The frames of the tap may also bring the room's income (a few dozen cash at most), never a box's 300.
        const std::int64_t income = drawnCash % 300;
        const std::int64_t boxCash = drawnCash - income;
        EXPECT_TRUE(income >= 0 && income < 100) << drawnCash << " cash";
        EXPECT_TRUE((drawnDiamonds == 0 && (boxCash == 300 || boxCash == 600 || boxCash == 0)) ||
                    ((drawnDiamonds == 5 || drawnDiamonds == 10) && boxCash == 0))
            << drawnDiamonds << " diamonds, " << drawnCash << " cash";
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
