// The three-day packs on the sample rows: the novice pack pays 20 diamonds on day 1, 1000 cash on day 2 and a
// tenant on day 3; the pet pack pet coins and a pet.
#include "../messages/RewardFixture.h"

#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/ThreeDaySignInEvents.h"

using AppLogic::NovicePetThreeDaySignInManager;
using AppLogic::NoviceThreeDaySignInManager;
using AppLogic::SignInRewardState;
using AppLogic::ThreeDaySignInModel;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

namespace {

// Both packs share one set of sources, so a test steers them through goodsUnlocked and reads what
// they did from purchases, hints and the event counters.
class ThreeDayPacks : public messagetest::RewardTest {
protected:
    NoviceThreeDaySignInManager novice;
    NovicePetThreeDaySignInManager pet;
    bool goodsUnlocked = true;
    std::vector<std::string> purchases;
    // Holds the last value sent for each hint. Looking up an id that was never sent yields false,
    // so a false check tells something only once the hint has been seen on.
    std::map<int, bool> hints;
    int claimEvents = 0, unlockEvents = 0;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;

    ThreeDayPacks() {
        for (AppLogic::ThreeDaySignInManagerBase *pack : {static_cast<AppLogic::ThreeDaySignInManagerBase *>(&novice),
                                                          static_cast<AppLogic::ThreeDaySignInManagerBase *>(&pet)}) {
            // The purchase source notes the goods id and show type and reports success, but does
            // not call the callback it is given. Delivery is a separate step that a test makes
            // with UnlockPurchaseReward.
            pack->SetSources({[this](int) { return goodsUnlocked; },
                              [this](int goodsId, std::function<void()>, const std::string &showType) {
                                  purchases.push_back(std::to_string(goodsId) + " " + showType);
                                  return true;
                              },
                              [this](int hint, bool on) { hints[hint] = on; },
                              [] { return std::int64_t{1767225600}; }});
            // A default record makes both packs start as new. Init is left to the tests, because
            // some set goodsUnlocked or load another record before it.
            pack->Load(GameRecord{});
        }
        auto &bus = EventBus::Global();
        tokens.push_back(
            bus.Subscribe<AppLogic::NoviceThreeDaySignInClaimRewardEvent>([this](auto &) { ++claimEvents; }));
        tokens.push_back(
            bus.Subscribe<AppLogic::NovicePetThreeDaySignInSystemUnlockEvent>([this](auto &) { ++unlockEvents; }));
    }
    // Lists the states in the model's row order, so a whole pack can be compared at once.
    std::vector<SignInRewardState> states(const AppLogic::ThreeDaySignInManagerBase &pack) {
        std::vector<SignInRewardState> out;
        for (const auto *row : pack.GetThreeDaySignInModel())
            out.push_back(row->RewardState);
        return out;
    }
};

using S = SignInRewardState;

} // namespace

TEST_F(ThreeDayPacks, ADeliveredPackOpensARowEachSignInDayAndEachClaimPaysOnce) {
    novice.Init();
    EXPECT_TRUE(hints[1500]) << "on at every start";
    EXPECT_EQ(states(novice), (std::vector<S>{S::Lock, S::Lock, S::Lock}));
    novice.ResetOnDayPass();
    EXPECT_EQ(novice.CurrentSignInDay(), 0) << "an unbought pack counts no day";

    novice.StartPurchase(nullptr);
    EXPECT_EQ(purchases, std::vector<std::string>{"53 1"});
    // Delivery itself counts as the first sign-in day: the day goes from 0 to 1 and the first row
    // opens without a day passing.
    novice.UnlockPurchaseReward();
    EXPECT_EQ(novice.CurrentSignInDay(), 1);
    EXPECT_EQ(states(novice), (std::vector<S>{S::UnClaimed, S::Lock, S::Lock}));
    novice.StartPurchase(nullptr);
    EXPECT_EQ(purchases.size(), 1u) << "a bought pack is not sold again";

    // The balance is compared with its value before the claims. The refused second claim of day 1
    // has to leave it at 20 more, not 40, and must send no second event.
    const auto diamonds = Held(messagetest::GameCurrencyType::Diamond);
    EXPECT_FALSE(novice.TryClaimReward(2)) << "day 2 has not come";
    EXPECT_TRUE(novice.TryClaimReward(1));
    EXPECT_FALSE(novice.TryClaimReward(1));
    EXPECT_EQ(Held(messagetest::GameCurrencyType::Diamond), diamonds + 20);
    EXPECT_EQ(claimEvents, 1);
    EXPECT_FALSE(hints[1500]);

    // Two days pass without a claim, so rows 2 and 3 both wait. A missed day does not lose its
    // reward.
    novice.ResetOnDayPass();
    novice.ResetOnDayPass();
    EXPECT_EQ(states(novice), (std::vector<S>{S::Claimed, S::UnClaimed, S::UnClaimed}));
    ThreeDaySignInModel *first = nullptr;
    ASSERT_TRUE(novice.TryClaimFirstCanClaimReward(first));
    EXPECT_EQ(first->Id, 2) << "the first claimable row in table order";
    // The hint stays on after this claim because row 3 is still waiting.
    EXPECT_TRUE(hints[1500]);

    GameRecord saved;
    novice.Save(saved);
    NoviceThreeDaySignInManager again;
    // The new manager's clock returns 0, so the sign-in time checked below can only have come from
    // the saved record.
    again.SetSources({[](int) { return true; }, {}, [](int, bool) {}, [] { return std::int64_t{0}; }});
    again.Load(saved);
    again.Init();
    EXPECT_EQ(states(again), states(novice));
    EXPECT_EQ(again.LastSignInDateTime(), 1767225600);
    h.log().clear();
}

TEST_F(ThreeDayPacks, ThePetPackIsOfferedUntilBoughtThenPushedOnlyWhileARowWaits) {
    // Set before Init, so that the pack starts out locked and the unlock can be watched.
    goodsUnlocked = false;
    pet.Init();
    struct Step {
        const char *what;
        std::function<void()> act;
        bool available, push;
    };
    // The steps act on one pack in this order, each starting from the state the last one left.
    // Available means the pack has something to offer; push is narrower and goes off once day 1 is
    // claimed, until the next row opens.
    const std::vector<Step> steps = {
        {"locked", [] {}, false, false},
        {"its goods unlock",
         [this] {
             goodsUnlocked = true;
             // Published twice on purpose: the unlock event counted at the end must have gone out
             // just once.
             EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
             EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
         },
         true, true},
        {"bought (a pushed page)",
         [this] {
             // The false argument is recorded as show type 0, hence "55 0" below.
             pet.StartPurchase(nullptr, false);
             // With the goods gone before delivery, the pack can stay available only because it
             // was bought.
             goodsUnlocked = false; // sold out
             pet.UnlockPurchaseReward();
         },
         true, true},
        {"day 1 claimed", [this] { pet.TryClaimReward(1); }, true, false},
        {"day 2", [this] { pet.ResetOnDayPass(); }, true, true},
        {"all claimed",
         [this] {
             pet.TryClaimReward(2);
             // Row 3 opens only when this day passes, so the call has to stand between the two
             // claims.
             pet.ResetOnDayPass();
             pet.TryClaimReward(3);
         },
         false, false},
    };
    for (const auto &s : steps) {
        s.act();
        EXPECT_EQ(pet.IsAvailable(), s.available) << s.what;
        EXPECT_EQ(pet.IsAvailablePushPack(), s.push) << s.what;
    }
    EXPECT_EQ(unlockEvents, 1) << "once a run";
    EXPECT_EQ(purchases, std::vector<std::string>{"55 0"});
    h.log().clear();
}

TEST_F(ThreeDayPacks, ASaveWithoutThePackStartsFromTheDefaults) {
    GameRecord record;
    // Both fields differ from their defaults, so a Load that read them without looking at the
    // version would show up as day 4 and a bought pack.
    record.NoviceThreeDaySignInRecord.CurrentSignInDay = 4;
    record.NoviceThreeDaySignInRecord.IsPurchased = true; // written by no version: not read
    novice.Load(record);
    novice.Init();
    EXPECT_FALSE(novice.IsPurchased());
    EXPECT_EQ(novice.CurrentSignInDay(), 0);
    GameRecord saved;
    // Saving stamps the record with a version, which sets it apart from the one loaded above.
    novice.Save(saved);
    EXPECT_EQ(saved.NoviceThreeDaySignInRecord.Version,
              Nerith::Framework::RecordHelper::NoviceThreeDayRecordVersion::Init);
}
