// The card album on the sample album: cards 101-106 (stars 1, 1, 2, 2, 3, 4), sub-themes 11 (101-103) and 12
// (104-106) in theme 1; pack 1 gives 3 cards for 10 diamonds, pack 2 four with one of 3 stars or more.
#include "tests/game/account/AccountFixture.h"

#include "cfg/TbCardCollectionCard.h"
#include "cfg/TbCardCollectionConfig.h"
#include "cfg/TbCardCollectionSubTheme.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardCollectionCongigInfo.h"
#include "cfg/rows/CardCollectionSubThemeInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "cfg/rows/CardPackProbabilityInfo.h"
#include "cfg/rows/CardQualityInfo.h"
#include "engine/core/Random.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/events/EventBus.h"

#include <cstdio>

namespace {

using namespace accounttest;
using AppLogic::CardCollectionManager;
using AppLogic::CardCollectionRewardClaimState;

// Plays the game around the album: it answers ad requests from adReady and records the pages and
// red dots the album asks for.
struct AlbumServices final : AppLogic::FeatureServices {
    bool adReady = true;
    std::vector<std::int64_t> quickDiamonds, quickCash;
    std::map<std::string, int> redDots;
    // The reward runs before the call returns, so a test sees its effect at once. When no ad is
    // ready the reward is not run and false goes back to the album.
    bool TryCallAdEvent(cfg::Hearthold::AdEventId, std::function<void()> reward) override {
        if (!adReady) return false;
        reward();
        return true;
    }
    void OpenQuickDiamondPage(std::int64_t amount) override { quickDiamonds.push_back(amount); }
    void OpenQuickCashPage(std::int64_t amount) override { quickCash.push_back(amount); }
    void SetRedDot(const std::string &path, int count) override { redDots[path] = count; }
};

// Counts the album's events on the global bus. The handlers capture this, so the object must stay
// at its address while subs holds the subscriptions.
struct AlbumEvents {
    int unlocks = 0, views = 0, opens = 0, subClaims = 0;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
    AlbumEvents() {
        auto &bus = Nerith::Framework::EventBus::Global();
        subs.emplace_back(bus.Subscribe<AppLogic::CardCollectionSystemUnlockEvent>([this](auto &) { ++unlocks; }));
        subs.emplace_back(bus.Subscribe<AppLogic::ViewNewCardEvent>([this](auto &) { ++views; }));
        subs.emplace_back(bus.Subscribe<AppLogic::OpenCardPackEvent>([this](auto &) { ++opens; }));
        subs.emplace_back(bus.Subscribe<AppLogic::ClaimSubThemeCollectionRewardEvent>([this](auto &) { ++subClaims; }));
    }
};

class CardAlbumTest : public AccountTest {
public:
    CardAlbumTest() : AccountTest(true) { AppLogic::FeatureServices::Install(&services); }
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // cleared while services is still alive.
    ~CardAlbumTest() override { AppLogic::FeatureServices::Install(nullptr); }

    // Edits the row inside the built table set, not a copy, so the album reads the changed value
    // through its own references.
    template <class T> static T &Mutable(const T &row) { return const_cast<T &>(row); }
    // Searches the pairs by key and throws for an unknown id, so a mistyped pack number stops the
    // test at once.
    static cfg::Hearthold::CardPackInfo &Pack(int id) {
        for (const auto &[k, p] : cfg::TableManager::Tables().TbCardCollectionConfig().Data().CardPackInfo)
            if (k == id) return Mutable(*p);
        throw std::out_of_range("pack");
    }
    // The weights are handed out in the order of ProbabilityMap, so w needs at least one entry for
    // each star in it; the index is not checked.
    static void Weights(int id, std::vector<int> w) {
        int i = 0;
        for (auto &[star, p] : Pack(id).ProbabilityMap) Mutable(*p).CardWeight = w[i++];
    }
    void Give(GameCurrencyType type, int n) { account.AddCurrency(type, n); }
    std::int64_t Held(GameCurrencyType type) { return account.GetCurrencyLong(type); }
    // Kept out of the constructor so that a test can load a save or change table rows before
    // Init() runs.
    CardAlbumTest &Start() {
        album.Init();
        return *this;
    }

    // Members are destroyed in reverse order, so the album goes first, while the services and the
    // event counters it may reach still exist.
    AlbumServices services;
    AlbumEvents events;
    CardCollectionManager album;
};

class CardAlbum : public CardAlbumTest {};
class CardPackOpening : public CardAlbumTest {};

TEST_F(CardAlbum, APackUnlocksOnceAndASavedCardUnlocks) {
    GameRecord none;
    album.Load(none); // NoVersion: an empty, locked album
    Start();
    EXPECT_FALSE(album.IsUnlock);
    EXPECT_EQ(album.StatusLine(), "locked");
    EXPECT_EQ(services.redDots[CardCollectionManager::kPackRedDotPath], 0);
    Give(GameCurrencyType::CardPackBase, 1);
    EXPECT_TRUE(album.IsUnlock);
    EXPECT_EQ(services.redDots[CardCollectionManager::kPackRedDotPath], 1);
    account.CostCurrency(GameCurrencyType::CardPackBase, 1);
    // Spending the last pack does not lock the album again, and the single unlock event shows the
    // switch happened once.
    EXPECT_TRUE(album.IsUnlock);
    EXPECT_EQ(events.unlocks, 1);
    EXPECT_EQ(album.StatusLine(), "unlocked, 0 of 6 cards, packs 0/0/0, ad packs left 2/2, red point no");

    GameRecord saved;
    saved.CardCollectionRecord.Version = CardCollectionRecordVersion::Init;
    saved.CardCollectionRecord.AllCardsInfo = std::vector<CardCollectionCardRecord>{{std::nullopt, 104, 2, true}, {std::nullopt, 999, 1, false}};
    // A fresh manager, since the first one is already unlocked. IsUnlock is not set on this
    // record, so the saved card has to do it.
    CardCollectionManager again;
    again.Load(saved);
    again.Init();
    EXPECT_TRUE(again.IsUnlock);
    EXPECT_EQ(again.TryGetTargetCardModel(104)->CurrentCollectionAmount, 2);
    EXPECT_EQ(again.TryGetTargetCardModel(999), nullptr); // no row: dropped
}

TEST_F(CardAlbum, ClaimStatesLinesBandsAndNewMarks) {
    // Emptied before Start(), so the models are set up from a sub-theme that has no cards.
    Mutable(*cfg::TableManager::Tables().TbCardCollectionSubTheme().GetOrDefault(12)).CardIDList = std::vector<int>{};
    Start();
    auto *sub11 = album.TryGetTargetSubThemeModel(11);
    auto *sub12 = album.TryGetTargetSubThemeModel(12);
    EXPECT_EQ(sub11->LineIndex, 0);
    EXPECT_EQ(sub12->LineIndex, 1);
    // A set without cards never completes.
    EXPECT_EQ(sub12->RewardClaimState, CardCollectionRewardClaimState::Locked);
    // Progress over zero cards is 0, not the result of 0 / 0.
    EXPECT_EQ(sub12->CollectionProgress, 0.f);

    // Bands of 3, 5 and 6 stars: above every band, the last one with a warning.
    const auto &bands = album.Config->CardQualityInfo;
    // Pairs of stars and expected band index. 4 stars lie above the 3-star band and within the
    // 5-star one, so index 1; 7 lie above all three and take the last, index 2, with the one
    // warning counted below.
    const std::pair<int, int> cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {7, 2}};
    h.log().clear();
    for (auto [stars, band] : cases) EXPECT_EQ(album.GetCardQualityInfo(stars), bands[band].get()) << stars;
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1);

    Give(GameCurrencyType::CardPackBase, 1);
    Weights(1, {10, 0, 0}); // stars of 1 only: cards 101 and 102
    // Draws are random, so packs are opened until both cards are in; the bound ends the loop even
    // if one never comes.
    for (int i = 0; i < 20 && sub11->CurrentCollectionCardsAmount < 2; ++i) album.OpenCardPack(1, false);
    ASSERT_EQ(sub11->CurrentCollectionCardsAmount, 2);
    EXPECT_TRUE(sub11->HasNew);
    EXPECT_FALSE(album.NeedShowRedPoint()); // new cards and held packs do not count
    album.ViewCard(101);
    album.ViewCard(101);
    // The second look at card 101 finds no new mark and sends no event.
    EXPECT_EQ(events.views, 1);
    EXPECT_TRUE(sub11->HasNew); // 102 is still new
    // Two stars now, so cards 103 and 104. Only 103 belongs to sub-theme 11 and a draw of 104 does
    // not help, hence the higher bound.
    Weights(1, {0, 10, 0});
    for (int i = 0; i < 40 && sub11->CurrentCollectionCardsAmount < 3; ++i) album.OpenCardPack(1, false);
    EXPECT_EQ(sub11->RewardClaimState, CardCollectionRewardClaimState::UnClaimed);
    EXPECT_TRUE(album.HasRewardUnClaim());
}

// Entry i wins for r in [sum before i, sum through i); a zero weight never wins.
TEST_F(CardPackOpening, EveryDrawOfTheWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> wins; // of stars 1, 2, 3 over every r
    };
    const Case cases[] = {{{0, 10, 0}, {0, 10, 0}}, {{70, 25, 5}, {70, 25, 5}}, {{5, 0, 5}, {5, 0, 5}}};
    for (const Case &c : cases) {
        std::vector<int> wins(3);
        const int total = c.weights[0] + c.weights[1] + c.weights[2];
        // Running r over every value makes the wins equal the weights. With {70, 25, 5}, r 0-69
        // gives star 1, 70-94 star 2 and 95-99 star 3. The star less 1 is the index into wins.
        for (int r = 0; r < total; ++r) ++wins[CardCollectionManager::SelectCardByWeightAt({1, 2, 3}, c.weights, r) - 1];
        EXPECT_EQ(wins, c.wins);
    }
    h.log().clear();
    // A sum of 0 leaves no r to draw, so the answer is 0, which is none of the entries, and one
    // warning.
    EXPECT_EQ(CardCollectionManager::SelectRandomCardByWeight({1, 2}, {0, 0}), 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1);
}

TEST_F(CardPackOpening, GuaranteesMissingStarsAndTwins) {
    // A fixed seed makes the draws below repeat from run to run.
    engine::random::initState(7);
    Mutable(*cfg::TableManager::Tables().TbCardCollectionCard().GetOrDefault(105)).StarRating = 4; // no card of 3 stars
    Start();
    // With no ordinary cards, the one card in the result must come from the guarantee. Card 105
    // was the only one of 3 stars, so the guarantee has to accept 4 stars too.
    Pack(2).CardCount = 0; // the guarantee alone
    auto result = album.OpenCardPack(2, false);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Cards.size(), 1u);
    EXPECT_GE(result->Cards[0]->Info.StarRating, 3);

    Weights(1, {0, 0, 10}); // every draw asks for a missing star: one line each, no card
    h.log().clear();
    result = album.OpenCardPack(1, false);
    // A pack whose draws find nothing still gives a result, with an empty list; null is kept for a
    // pack that was not opened.
    EXPECT_TRUE(result->Cards.empty());
    EXPECT_EQ(h.log().count(engine::LogLevel::Info), 3 + 2); // three lines and the transaction

    Weights(1, {10, 0, 0});
    std::map<int, int> seen;
    for (int i = 0; i < 10; ++i) {
        const auto opened = album.OpenCardPack(1, false);
        for (auto *card : opened->Cards) ++seen[card->ID];
    }
    for (auto [id, n] : seen) EXPECT_EQ(album.TryGetTargetCardModel(id)->CurrentCollectionAmount, n);
    // Ten packs of three cards make 30 draws, all from the two cards of 1 star. Twins add to a
    // card's amount, so the amounts match the draws one for one.
    EXPECT_EQ(seen[101] + seen[102], 30);
    // One guaranteed pack, one empty pack and ten of 1 star: the empty one counts as opened.
    EXPECT_EQ(events.opens, 12);
}

TEST_F(CardPackOpening, PaymentsAdPacksAndClaims) {
    Start();
    account.CostCurrency(GameCurrencyType::Diamond, static_cast<int>(Held(GameCurrencyType::Diamond) - 10)); // exactly the price
    EXPECT_TRUE(album.TryBuyTargetCardPack(1));
    EXPECT_EQ(Held(GameCurrencyType::Diamond), 0);
    EXPECT_FALSE(album.TryBuyTargetCardPack(2));
    // Nothing is held after the first purchase, so the whole 30 is passed to the quick-diamond
    // page.
    EXPECT_EQ(services.quickDiamonds, std::vector<std::int64_t>{30});
    // A pack whose theme has no cards is never paid for.
    Pack(3).CardPackThemeID = 9;
    Give(GameCurrencyType::Diamond, 60);
    EXPECT_FALSE(album.TryBuyTargetCardPack(3));
    // The refusal comes before payment, so the 60 diamonds are untouched.
    EXPECT_EQ(Held(GameCurrencyType::Diamond), 60);
    EXPECT_EQ(album.OpenCardPack(3, false), nullptr);

    int opened = 0;
    auto count = [&](std::shared_ptr<AppLogic::CardPackOpenResult> r) { opened += r ? 1 : 0; };
    services.adReady = false;
    // A failed ad uses up none of the day's two packs: both calls after it still succeed, and only
    // the next is refused although an ad is ready.
    EXPECT_FALSE(album.TryWatchAdToGetCardPack(count)); // the ad's answer
    services.adReady = true;
    EXPECT_TRUE(album.TryWatchAdToGetCardPack(count));
    EXPECT_TRUE(album.TryWatchAdToGetCardPack(count));
    EXPECT_TRUE(album.IsAdTimeUseUp());
    EXPECT_FALSE(album.TryWatchAdToGetCardPack(count));
    EXPECT_EQ(opened, 2);
    album.ResetOnDayPass();
    EXPECT_TRUE(album.TryWatchAdToGetCardPack(count));

    album.DebugCollectAll();
    // Read after collecting everything, so the difference below holds the claim's reward alone: 20
    // once, with nothing added by the repeated or the unknown claim.
    const std::int64_t before = Held(GameCurrencyType::Diamond);
    EXPECT_TRUE(album.TryClaimSubThemeReward(11));
    EXPECT_FALSE(album.TryClaimSubThemeReward(11));
    EXPECT_FALSE(album.TryClaimSubThemeReward(77));
    EXPECT_EQ(Held(GameCurrencyType::Diamond) - before, 20);
    EXPECT_EQ(events.subClaims, 1);
    EXPECT_EQ(album.TryGetTargetSubThemeModel(11)->RewardClaimState, CardCollectionRewardClaimState::Claimed);
}

TEST(FeatureRecords, CardCollectionRecordBytes) {
    CardCollectionRecord record;
    record.Version = CardCollectionRecordVersion::Init;
    record.AllCardsInfo = std::vector<CardCollectionCardRecord>{{std::nullopt, 101, 2, true}};
    record.ClaimedRewardThemeIdList = OrderedSet<int>{};
    record.ClaimedRewardSubThemeIdList = OrderedSet<int>{11};
    record.TodayGetAdCardPackTime = 1;
    record.IsUnlock = true;
    std::vector<std::uint8_t> bytes;
    {
        // The writer's scope closes before the bytes are read.
        RecordWriter w(bytes);
        WriteMember(w, record);
    }
    std::string hex;
    char b[3];
    // Two hex digits and the terminator fill the three characters of b.
    for (std::uint8_t x : bytes) std::snprintf(b, sizeof b, "%02X", x), hex += b;
    // Integers are written low byte first: card 101 is 0x65 and appears as 65000000. An empty set
    // is just its count of 0.
    EXPECT_EQ(hex, "07" "FFFFFFFF" "01000000" "01000000" "04" "FFFFFFFF" "65000000" "02000000" "01" // Init, card 101 x2, new
                   "00000000" "01000000" "0B000000" "01000000" "01");                            // {}, {11}, 1 ad pack, unlocked
}

} // namespace
