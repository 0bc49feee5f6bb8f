// Pod draws on a fake game: prices, ten openings, the ad stock and its refills, guides, the chance list and
// the weighted draw itself.
#include "PetFixture.h"
#include "tests/game/EventCount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pettest;

// Ten draws cost 9 coins, so 8 and 9 are the two sides of the limit. The refusal must leave the
// wallet alone and send no event.
TEST(PetGacha, TheExactPriceOpensAPodAndOneLessIsRefusedWithNothingTaken) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    const GachaInfo &pod = *p.config.NormalGachaInfo;
    EventCount<PetGachaEvent> draws;
    p.game.wallet[GameCurrencyType::NormalPetCoin] = 8;
    EXPECT_EQ(p.manager.Gacha(pod, true, false), GachaResultType::LackCurrency);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::NormalPetCoin], 8);
    EXPECT_EQ(draws.n, 0);
    p.game.wallet[GameCurrencyType::NormalPetCoin] = 9;
    EXPECT_EQ(p.manager.Gacha(pod, true, false), GachaResultType::Success);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::NormalPetCoin], 0);
    EXPECT_EQ(draws.n, 1);
    const GachaResult &r = p.manager.LastGachaResult();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(r.SingleResults.size(), 10u);
    EXPECT_TRUE(r.SingleResults[0].IsNew);
    // With a single pet in the tables the first draw makes it owned and the other nine are copies
    // worth 10 pieces each, 90 in total.
    EXPECT_EQ(r.SingleResults[1].Pieces, 10);
    EXPECT_GE(r.Tin, 50);
    EXPECT_LE(r.Tin, 100);
    EXPECT_EQ(p.game.wallet[GameCurrencyType::Tin], r.Tin) << "Tin once for ten";
    EXPECT_EQ(p.pet(1).Archive.Pieces, 9 * 10);
}

TEST(PetGacha, APodWithoutADrawablePetAndAnAdThatDidNotPlayAreRefusedBeforeAnything) {
    Pets p;
    // The fixture's pods give weight to Normal and Rare only, so a SuperRare pet leaves them with
    // nothing to draw.
    p.rows.Add(1, PetRarityType::SuperRare);
    p.Start();
    EventCount<PetGachaEvent> draws;
    p.game.wallet[GameCurrencyType::NormalPetCoin] = 5;
    EXPECT_EQ(p.manager.Gacha(*p.config.NormalGachaInfo, false, false), GachaResultType::NoPet);
    EXPECT_EQ(p.manager.AdGacha(), GachaResultType::NoPet);
    EXPECT_TRUE(p.manager.GachaProcess(*p.config.NormalGachaInfo).SingleResults.empty());
    EXPECT_EQ(p.game.wallet[GameCurrencyType::NormalPetCoin], 5);
    EXPECT_EQ(p.manager.AdGachaLeft(), 3);
    EXPECT_EQ(draws.n, 0);

    // A second fixture while p is alive; it runs without a harness, which is enough as no time is
    // stepped.
    Pets q;
    q.rows.Add(1, PetRarityType::Normal);
    q.Start();
    q.game.adReady = false;
    EXPECT_EQ(q.manager.AdGacha(), GachaResultType::AdNotReady);
    EXPECT_EQ(q.manager.AdGachaLeft(), 3);
}

// The draws fall at t, t+100 and t+200, yet the refills count from t, when the stock stopped being
// full. Counting from the last draw would put the first refill at about t+7400.
TEST(PetGacha, AdDrawsRefillOnePeriodAfterTheStockLeftFull) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.Start();
    const std::int64_t t = p.game.deviceNow;
    for (int i = 0; i < 3; ++i) {
        p.game.deviceNow = t + 100 * i;
        ASSERT_EQ(p.manager.AdGacha(), GachaResultType::Success);
        // AdGacha only starts the ad. The reward has to be run here, before the next ad replaces
        // it.
        p.game.pendingAd();
    }
    EXPECT_EQ(p.manager.AdGachaLeft(), 0);
    EXPECT_EQ(p.manager.AdGacha(), GachaResultType::NoMoreAd);
    struct Step {
        std::int64_t at;
        int left;
    };
    // A refill needs more than 7200 s: at exactly 7200 the stock is still 0, and one second later
    // it is 1. The second and third follow at 14401 and 21601.
    for (Step s : {Step{7200, 0}, Step{7201, 1}, Step{14400, 1}, Step{14401, 2}, Step{21601, 3}}) {
        p.game.deviceNow = t + s.at;
        // The clock is moved by hand, so the check is called each time to bring the stock up to
        // date.
        p.manager.CheckAdGachaTime();
        EXPECT_EQ(p.manager.AdGachaLeft(), s.left) << "at t+" << s.at;
    }
    p.game.deviceNow = t + 30000;
    EXPECT_LT(p.manager.NextGachaAdInSeconds(), 0) << "a full stock waits for nothing";
}

TEST(PetGacha, AGuideKeepsTheStockAndThePetGuideForcesItsPet) {
    Pets p;
    p.rows.Add(1, PetRarityType::Rare);
    p.rows.Add(2, PetRarityType::Normal);
    p.Start();
    // The ad pod is drawn directly here, with no ad and no coins, and the running guide keeps that
    // draw from using up the stock.
    p.game.running = {PetManager::kPetGuide};
    ASSERT_EQ(p.manager.Gacha(*p.config.AdGachaInfo, false, false), GachaResultType::Success);
    EXPECT_EQ(p.manager.AdGachaLeft(), 3);
    p.game.wallet[GameCurrencyType::NormalPetCoin] = 9;
    ASSERT_EQ(p.manager.Gacha(*p.config.NormalGachaInfo, true, false), GachaResultType::Success);
    // Pet 1 is the Rare one and the config's tutorial pet. By weight pet 2 would take 80 of 100,
    // so ten times pet 1 shows that the guide overrides the weights.
    for (const auto &single : p.manager.LastGachaResult().SingleResults)
        EXPECT_EQ(single.Model->Id(), 1);
}

TEST(PetGacha, TheChanceListSharesARaritysWeightAmongItsPets) {
    Pets p;
    for (int id = 1; id <= 5; ++id)
        p.rows.Add(id, PetRarityType::Normal);
    p.Start();
    std::vector<PetModel *> list;
    std::vector<float> rates;
    p.manager.GetPetsAndRates(list, rates, *p.config.AdGachaInfo);
    ASSERT_EQ(list.size(), 5u);
    // The pod also gives 30 to Rare, but no pet has that rarity, so its weight drops out. Normal
    // then holds the whole chance and each of five pets gets 1/5; counting the 30 would give 0.14.
    for (float r : rates)
        EXPECT_FLOAT_EQ(r, 0.2f);
}

TEST(PetGacha, SeededDrawsMatchTheChanceListAndAWeightOfZeroIsNeverDrawn) {
    Pets p;
    p.rows.Add(1, PetRarityType::Normal);
    p.rows.Add(2, PetRarityType::Normal);
    p.rows.Add(3, PetRarityType::Rare);
    p.rows.Add(4, PetRarityType::SuperRare);
    p.Start();
    // UltraRare has no pet, so the weights in play add up to 80. The two Normal pets get 50/80/2 =
    // 0.3125 each and the Rare one 30/80 = 0.375. A weight of zero also keeps a pet off the chance
    // list, which leaves three entries.
    const GachaInfo pod = Pod({{PetRarityType::Normal, 50},
                               {PetRarityType::Rare, 30},
                               {PetRarityType::SuperRare, 0},
                               {PetRarityType::UltraRare, 20}});
    std::vector<PetModel *> list;
    std::vector<float> rates;
    p.manager.GetPetsAndRates(list, rates, pod);
    ASSERT_EQ(list.size(), 3u);
    std::map<int, int> seen;
    const int n = 10000;
    for (int i = 0; i < n; ++i)
        for (const auto &single : p.manager.GachaProcess(pod).SingleResults)
            ++seen[single.Model->Id()];
    EXPECT_EQ(seen.count(4), 0u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_NEAR(static_cast<double>(seen[list[i]->Id()]) / n, rates[i], 0.01) << "pet " << list[i]->Id();
}

} // namespace
