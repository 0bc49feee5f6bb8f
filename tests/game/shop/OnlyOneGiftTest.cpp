/*
 * Walks the one-time gift offer through its states with a clock and player facts that the test
 * controls. Time passes when a test moves facts.now; the manager reads the facts through a
 * callback and changes state when it is queried, so the order of queries matters as much as the
 * minutes. The last test takes the state through a GameRecord and back.
 */
#include "game/shop/OnlyOneGiftManager.h"

#include "game/record/GameRecord.h"

#include <gtest/gtest.h>

using AppLogic::OnlyOneGiftManager;
using AppLogic::OnlyOneGiftState;
using Nerith::Framework::RecordHelper::GameRecord;

namespace {

// Countdown 30 minutes, cooling 60; the conditions: level 6, two login days, nothing bought.
class OnlyOneGift : public ::testing::Test {
protected:
    OnlyOneGiftManager gift;
    // Player level, login days, bought anything, and the time in seconds. The settings below name
    // login days first and level second, the reverse of this order.
    OnlyOneGiftManager::Facts facts{6, 2, false, 1000.0};

    void SetUp() override {
        gift.SetDefault();
        gift.SetSettings({2, 6, 30, 60});
        // The lambda returns the fixture's facts as they are at the moment of the query, so a test
        // can change them between two calls.
        gift.SetFacts([this] { return facts; });
    }
    void minutes(double m) { facts.now += m * 60; }
};

} // namespace

TEST_F(OnlyOneGift, AnOfferIsPushableForItsCountdownThenCoolsAndComesBack) {
    EXPECT_TRUE(gift.IsAvailablePushPack());
    EXPECT_EQ(gift.State(), OnlyOneGiftState::Available);
    EXPECT_DOUBLE_EQ(gift.GetTimeLeft(), 30 * 60);
    minutes(29);
    EXPECT_TRUE(gift.IsAvailablePushPack());
    minutes(2);
    EXPECT_FALSE(gift.IsAvailablePushPack());
    EXPECT_EQ(gift.State(), OnlyOneGiftState::Cooling);
    // 31 minutes into a 30-minute countdown the time left is below zero; it is not held at 0.
    EXPECT_LT(gift.GetTimeLeft(), 0);
    // Now 90 minutes in, exactly the 30 + 60 of the period, and the offer is still not re-armed.
    minutes(59);
    EXPECT_FALSE(gift.IsAvailable());
    EXPECT_EQ(gift.PushCount(), 3);
    // Past the whole period: the first query re-arms (one re-offer used), the next starts a new offer.
    minutes(1);
    EXPECT_FALSE(gift.IsUnlock());
    EXPECT_EQ(gift.PushCount(), 2);
    EXPECT_EQ(gift.State(), OnlyOneGiftState::Unlock);
    EXPECT_TRUE(gift.IsUnlock());
    EXPECT_EQ(gift.State(), OnlyOneGiftState::Available);
}

TEST_F(OnlyOneGift, AfterTheFourthOfferTheGiftIsWithdrawn) {
    // Each round lasts 91 minutes, one past the period. The first three use up the three
    // re-offers, so the end of the fourth finds none left and closes the gift.
    for (int offer = 0; offer < 4; ++offer) {
        EXPECT_TRUE(gift.IsAvailablePushPack()) << offer;
        minutes(31);
        EXPECT_FALSE(gift.IsAvailablePushPack());
        minutes(60);
        EXPECT_FALSE(gift.IsUnlock());
    }
    EXPECT_EQ(gift.State(), OnlyOneGiftState::CloseForever);
    minutes(1000);
    EXPECT_FALSE(gift.IsUnlock());
    EXPECT_FALSE(gift.IsAvailablePushPack());
}

TEST_F(OnlyOneGift, ConditionsAndPurchases) {
    struct Case {
        const char *name;
        int level, days;
        bool bought;
        bool available;
    };
    const Case cases[] = {
        {"all met", 6, 2, false, true},
        {"level too low", 5, 2, false, false},
        {"too few login days", 6, 1, false, false},
        {"bought something before", 6, 2, true, false},
    };
    for (const auto &c : cases) {
        // A new manager for each row, without SetDefault: its initial state must already allow an
        // offer.
        OnlyOneGiftManager g;
        g.SetSettings({2, 6, 30, 60});
        g.SetFacts([&] { return OnlyOneGiftManager::Facts{c.level, c.days, c.bought, 1000.0}; });
        EXPECT_EQ(g.IsAvailable(), c.available) << c.name;
    }
    // A store purchase ends the conditions, but an offer already running stays until its period ends.
    EXPECT_TRUE(gift.IsAvailable());
    facts.boughtAnything = true;
    EXPECT_TRUE(gift.IsAvailable());
    // Buying the gift itself makes every query false for good.
    gift.SetPurchased(true);
    EXPECT_FALSE(gift.IsAvailable());
    EXPECT_FALSE(gift.IsAvailablePushPack());
}

TEST_F(OnlyOneGift, TheRecordRoundTripsAndAnOldSaveLoadsTheDefaults) {
    EXPECT_TRUE(gift.IsUnlock());
    minutes(31);
    // Called for its effect: the query moves the ended offer to Cooling, the state the record then
    // carries.
    gift.IsAvailablePushPack();
    gift.SetPurchased(true);
    GameRecord record;
    gift.Save(record);
    OnlyOneGiftManager loaded;
    loaded.Load(record);
    EXPECT_EQ(loaded.State(), OnlyOneGiftState::Cooling);
    EXPECT_EQ(loaded.PushCount(), 3);
    EXPECT_TRUE(loaded.IsPurchased());
    EXPECT_DOUBLE_EQ(loaded.UnlockTimeStamp, 1000.0);

    GameRecord old; // written before the gift was saved: NoVersion
    // Both values differ from the defaults, 3 and false, so the checks below would show it if they
    // were taken over.
    old.OnlyOneGiftRecord.pushCount = 0;
    old.OnlyOneGiftRecord.isPurchased = true;
    // The manager still holds the cooling, purchased state loaded above, so Load has to reset each
    // field and not merely skip the record.
    loaded.Load(old);
    EXPECT_EQ(loaded.State(), OnlyOneGiftState::Unlock);
    EXPECT_EQ(loaded.PushCount(), 3);
    EXPECT_FALSE(loaded.IsPurchased());
    EXPECT_DOUBLE_EQ(loaded.UnlockTimeStamp, 0);
}
