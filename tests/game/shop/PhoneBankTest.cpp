/*
 * Checks how the phone bank picks its level and cash limit from a country's ladder, and when it
 * reports that the player can raise it. The manager asks for country and player level through
 * callbacks into the fixture. A test loads a record, calls Init to find the matching ladder row,
 * then changes the fixture's values and triggers the manager by a direct call or a bus event. The
 * last test checks the country tables without a bank object.
 */
#include "game/liveops/PhoneBankManager.h"

#include "cfg/rows/BankInfo.h"
#include "cfg/rows/PhoneBankData.h"

#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using AppLogic::PhoneBankManager;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::PhoneBankRecordVersion;

namespace {

// Sample ladders: country 1 levels 1-3 (limits 5000, 50000, 500000; player levels 3, 6, 9), country 2
// levels 1-2 (20000, 200000; player levels 5, 8).
class PhoneBank : public ::testing::Test {
protected:
    engine::Harness h;
    PhoneBankManager bank;
    // Read through the callbacks at the time of use. Changing them does nothing by itself until
    // the bank is called or a level event is published.
    int country = 1, level = 2, events = 0;
    Nerith::Framework::SubscriptionToken token;

    void SetUp() override {
        bank.SetTargetCountry([this] { return country; });
        bank.SetPlayerLevel([this] { return level; });
        token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::BankLevelStateChangeEvent>(
            [this](auto &) { ++events; });
    }
    // Loads a record marked with the current version. It does not look up the ladder; Init or
    // UpdateBankInfo must follow before limits are read.
    void load(int mapId, int bankLevel) {
        GameRecord r;
        r.PhoneBankRecord.Version = PhoneBankRecordVersion::Init;
        r.PhoneBankRecord.MapId = mapId;
        r.PhoneBankRecord.PhoneBankLevel = bankLevel;
        bank.Load(r);
    }
};

} // namespace

TEST_F(PhoneBank, ANewGameStartsAtLevelOneOfItsCountryAndIsNeverFull) {
    // An untouched record stands for a new game: Init takes the country from the callback and
    // begins at level 1.
    bank.Load(GameRecord{});
    bank.Init();
    EXPECT_EQ(bank.MapId(), 1);
    EXPECT_EQ(bank.BankLevel(), 1);
    EXPECT_EQ(bank.CashLimit, 5000);
    EXPECT_FALSE(bank.CashIsMax());
    GameRecord saved;
    bank.Save(saved);
    EXPECT_EQ(saved.PhoneBankRecord.Version, PhoneBankRecordVersion::Init);
    EXPECT_EQ(saved.PhoneBankRecord.MapId, 1);
    EXPECT_EQ(saved.PhoneBankRecord.PhoneBankLevel, 1);
}

TEST_F(PhoneBank, ASavedLevelIsKeptAndALevelOffTheLadderUsesItsNearestEnd) {
    struct Case {
        int level;
        std::int64_t limit;
        bool error;
    };
    const Case cases[] = {{3, 500000, false}, {7, 500000, true}, {0, 5000, true}};
    for (const auto &c : cases) {
        // Keeps errors logged for an earlier row out of this row's check.
        h.log().clear();
        load(1, c.level);
        bank.Init();
        // The saved number itself is kept even off the ladder. Just the limit falls back: 7 lies
        // above the top and uses level 3's 500000, 0 lies below and uses level 1's 5000, each with
        // an error.
        EXPECT_EQ(bank.BankLevel(), c.level);
        EXPECT_EQ(bank.CashLimit, c.limit) << c.level;
        EXPECT_EQ(h.log().contains(engine::LogLevel::Error, "没有找到对应的银行等级: " + std::to_string(c.level)), c.error);
    }
}

TEST_F(PhoneBank, AnotherCountryStartsAgainAtLevelOne) {
    load(1, 2);
    bank.Init();
    bank.OnEnterNewLevel(); // the same country: nothing changes
    EXPECT_EQ(bank.BankLevel(), 2);
    country = 2;
    // The new country is noticed here. Level 2 of country 1 is not carried over, so the limit
    // becomes the 20000 of country 2's first level.
    bank.OnEnterNewLevel();
    EXPECT_EQ(bank.MapId(), 2);
    EXPECT_EQ(bank.BankLevel(), 1);
    EXPECT_EQ(bank.CashLimit, 20000);
}

TEST_F(PhoneBank, ThePlayerLevelThatReachesTheNextBankLevelIsAnnouncedEveryTime) {
    load(1, 2);
    bank.Init();
    // One short of the 9 that bank level 3 asks for.
    level = 8;
    Nerith::Framework::EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(events, 0);
    level = 9;
    Nerith::Framework::EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    Nerith::Framework::EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    // Two publishes at the same player level give two announcements, so listeners must cope with
    // repeats.
    EXPECT_EQ(events, 2);
    load(1, 3); // the top: never
    // Brings the bank's row in line with the loaded level 3, in place of a second Init.
    bank.UpdateBankInfo();
    Nerith::Framework::EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(events, 2);
    EXPECT_EQ(bank.GetNextLevelBankInfo(), nullptr);
}

// Every country the player can enter needs a ladder with a level; the first one without names its country.
TEST(ShopTables, EveryCountryNeedsAPhoneBankLadder) {
    engine::Harness h;
    // Builds a row with bank levels 1 to the given number; 0 gives a row whose list is empty,
    // which is a different error from having no row.
    auto ladder = [](int mapId, int levels) {
        auto row = std::make_shared<cfg::Hearthold::PhoneBankData>();
        row->MapId = mapId;
        for (int l = 1; l <= levels; ++l) {
            auto info = std::make_shared<cfg::Hearthold::BankInfo>();
            info->BankLevel = l;
            row->BankInfoList.push_back(info);
        }
        return row;
    };
    // These own the rows; the cases below hold raw pointers, so the owners must outlive the loop.
    const auto one = ladder(1, 3), two = ladder(2, 1), empty = ladder(2, 0);
    struct Case {
        std::vector<const cfg::Hearthold::PhoneBankData *> ladders;
        const char *error;
    } cases[] = {
        {{two.get(), one.get()}, ""},
        {{one.get()}, "TbPhoneBankData has no row for TbCountryDataInfo row 2"},
        {{one.get(), empty.get()}, "TbPhoneBankData has no bank level for TbCountryDataInfo row 2"},
    };
    // The first case lists country 2 before country 1, so rows have to be matched by MapId and not
    // by position.
    for (const auto &c : cases) {
        EXPECT_EQ(PhoneBankManager::CheckCountryLadders({1, 2}, c.ladders), *c.error == 0) << c.error;
        if (*c.error) {
            EXPECT_TRUE(h.log().contains(c.error)) << c.error;
        }
        h.log().clear();
    }
}
