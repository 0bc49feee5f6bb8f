/*
 * Checks the calculations and decisions that config rows offer on top of their data: upgrade
 * costs, store product ids, chat sides, bank levels, area states, settlement times, tenant rolls
 * and day segments. Most tests fill a row by hand, call one method over a list of cases and
 * compare the results. Only the day segment test loads a table from bytes, because its check needs
 * to know which phases exist. The current SDK target is shared by the whole process, so the test
 * that changes it puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "cfg/TbDayNightTypeData.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/PhoneBankData.h"
#include "cfg/rows/BankInfo.h"
#include "cfg/rows/PhoneChatContentBase.h"
#include "cfg/rows/PhoneChatContent_Text.h"
#include "cfg/rows/PhoneChatContent_SystemText.h"
#include "cfg/rows/PhoneChatContent_PlayerText.h"
#include "cfg/rows/PhoneChatContent_PlayerOption.h"
#include "cfg/rows/PhoneChatContent_Emoji.h"
#include "cfg/rows/PhoneChatContent_PlayerEmoji.h"
#include "cfg/rows/PhoneChatContent_Image.h"
#include "cfg/rows/PhoneChatContent_Reward.h"
#include "cfg/rows/PhoneChatContent_Task.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/TimeScaleSegment.h"
#include "cfg/rows/LevelInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/RentTypeInfo.h"
#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/ByteWriter.h"

using namespace cfg::Hearthold;

namespace {

// The result is rounded down, and an entry that comes to zero is dropped from the list rather than
// kept with amount 0. A multiplier that is zero, negative, NaN or infinite yields an empty list.
TEST(FacilityCost, UpgradeCostBuffStaysExactAndSkipsWhatRoundsToNothing) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::int64_t num;
        float multiplier;
        std::int64_t expected; // 0: the entry is left out
    };
    // 16777217 is the first whole number a float cannot hold, so the amount must not pass through
    // one. 0.7f is slightly below 0.7, so 1000 times it, cut off directly, would give 699 instead
    // of 700. Doubling the largest 64-bit value stays at that value instead of wrapping.
    const Case cases[] = {
        {1000, 0.0f, 0},
        {1000, -0.5f, 0},
        {1000, kNaN, 0},
        {3, 0.5f, 1},
        {1, 0.5f, 0},
        {16777217, 1.0f, 16777217},
        {3000000000LL, 1.0f, 3000000000LL},
        {1000, 0.7f, 700},
        {100, 0.29f, 29},
        {3000000001LL, 0.5f, 1500000000LL},
        {999, 0.85f, 849},
        {std::numeric_limits<std::int64_t>::max(), 2.0f, std::numeric_limits<std::int64_t>::max()},
        {1000, std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case &c : cases) {
        FacilityLevelInfo level;
        // The Diamond entry costs 0 and must vanish from every result, which is why a successful
        // case has exactly one entry.
        level.UpgradeCost = {GameCurrencyNum(GameCurrencyType::Cash, c.num),
                             GameCurrencyNum(GameCurrencyType::Diamond, 0)};
        const auto result = level.GetUpgradeCostBuff(c.multiplier);
        if (c.expected == 0) {
            EXPECT_TRUE(result.empty()) << c.num << " x " << c.multiplier;
        } else {
            ASSERT_EQ(result.size(), 1u) << c.num << " x " << c.multiplier;
            EXPECT_EQ(result[0].Type, GameCurrencyType::Cash);
            EXPECT_EQ(result[0].Num, c.expected) << c.num << " x " << c.multiplier;
        }
        EXPECT_EQ(level.UpgradeCost.size(), 2u); // the row is never changed
    }
}

TEST(StoreProducts, SkuFollowsTheBuildTarget) {
    IAPItemInfo item;
    item.SKUAndroidGooglePlay = "com.game.gems";
    item.SKUIOSGL = "ios.gems";
    // Only IOS_GL picks the iOS id here. The other targets listed, IOS_CN among them, use the
    // Google Play id.
    const std::pair<SdkTarget, const char *> cases[] = {
        {SdkTarget::None, "com.game.gems"},
        {SdkTarget::Android_GooglePlay, "com.game.gems"},
        {SdkTarget::IOS_GL, "ios.gems"},
        {SdkTarget::IOS_CN, "com.game.gems"},
        {SdkTarget::WebGl_WeiXin, "com.game.gems"},
    };
    for (const auto &[target, sku] : cases) {
        SetCurrentSdkTarget(target);
        EXPECT_EQ(item.Sku(), sku) << static_cast<int>(target);
    }
    item.SKUIOSGL.clear(); // no iOS product: empty on iOS even though Android has one
    SetCurrentSdkTarget(SdkTarget::IOS_GL);
    EXPECT_EQ(item.Sku(), "");
    // Restores the target for tests that run later in the same process. The checks above are
    // EXPECT, which do not leave the test on failure, so this line is still reached.
    SetCurrentSdkTarget(SdkTarget::None);
}

// The objects are held through the base type, so the answer has to come from each kind's own
// override. A new chat kind needs a line here.
TEST(PhoneChat, IsPlayerByKind) {
    const std::pair<std::shared_ptr<PhoneChatContentBase>, bool> cases[] = {
        {std::make_shared<PhoneChatContent_Text>(), false},
        {std::make_shared<PhoneChatContent_SystemText>(), false},
        {std::make_shared<PhoneChatContent_PlayerText>(), true},
        {std::make_shared<PhoneChatContent_PlayerOption>(), true},
        {std::make_shared<PhoneChatContent_Emoji>(), false},
        {std::make_shared<PhoneChatContent_PlayerEmoji>(), true},
        {std::make_shared<PhoneChatContent_Image>(), false},
        {std::make_shared<PhoneChatContent_Reward>(), false},
        {std::make_shared<PhoneChatContent_Task>(), false},
    };
    for (const auto &[line, player] : cases)
        EXPECT_EQ(line->IsPlayer(), player) << line->GetTypeId();
}

TEST(PhoneBank, FallsBackToTheNearestEnd) {
    PhoneBankData bank;
    for (int level : {1, 2, 3}) {
        auto info = std::make_shared<BankInfo>();
        info->BankLevel = level;
        bank.BankInfoList.push_back(info);
    }
    // A level above the list takes the last entry, so 5 gives 3, and a level below it takes the
    // first, so 0 and -4 give 1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}, {0, 1}, {-4, 1}};
    for (const auto &[asked, used] : cases) {
        const BankInfo *info = bank.GetBankInfo(asked);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->BankLevel, used) << asked;
    }
    // With no entries there is no nearest end, and callers get null.
    EXPECT_EQ(PhoneBankData().GetBankInfo(1), nullptr);
}

TEST(WorldMap, AreaStateFromPlayerLevel) {
    LevelInfo area;
    area.FameToPreview = 8;
    area.FameToUnlock = 12;
    struct Case {
        bool byDefault, before;
        int playerLevel;
        AreaState state;
    };
    // Both thresholds are inclusive: 8 already previews and 12 can already be unlocked. An area
    // unlocked earlier or by default is Unlocked whatever the player's level, even at 1 or 0.
    const Case cases[] = {
        {false, false, 7, AreaState::Locked},   {false, false, 8, AreaState::Preview},
        {false, false, 11, AreaState::Preview}, {false, false, 12, AreaState::Unlockable},
        {false, true, 1, AreaState::Unlocked},  {true, false, 0, AreaState::Unlocked},
    };
    for (const Case &c : cases) {
        area.UnlockInDefault = c.byDefault;
        EXPECT_EQ(area.GetAreaState(c.before, c.playerLevel), c.state) << c.playerLevel;
    }
}

TEST(DayNight, SettlementInterval) {
    struct Case {
        std::vector<std::int32_t> tips;
        std::int32_t timeScala;
        float engineScale;
        std::int32_t seconds;
    };
    // Sim minutes times 60, divided by the phase's time scale and then by the engine scale: 30 *
    // 60 / 60 / 2 = 15. One minute at 120x is half a second and gives 0. An empty list or a time
    // scale of 0 also gives 0, so no division by zero takes place.
    const Case cases[] = {
        {{0, 30}, 60, 1.0f, 30},                         // 30 sim minutes at 60x
        {{0, 30}, 60, 2.0f, 15}, {{10}, 60, 1.0f, 60},   // one entry: an hour of sim time
        {{0, 7}, 60, 1.0f, 7},   {{0, 1}, 120, 1.0f, 0}, // rounded down
        {{}, 60, 1.0f, 0},       {{0, 30}, 0, 1.0f, 0},
    };
    for (const Case &c : cases) {
        DayNightTypeData phase;
        phase.TipSettlementTime = c.tips;
        phase.TimeScala = c.timeScala;
        EXPECT_EQ(phase.CalculateRealTimeCd(c.engineScale), c.seconds) << c.timeScala << " " << c.tips.size();
    }
}

TEST(RentTypes, SpecialTenantRollsItsPercent) {
    RentTypeInfo rent;
    for (int weight : {0, 1, 20, 100}) {
        rent.SpecialTenantWeight = weight;
        int rolled = 0;
        // Trying each roll from 0 to 99 once makes the count equal the percentage with no
        // randomness. A comparison that also accepted roll == weight would count 21 for a weight
        // of 20, and 1 for a weight of 0.
        for (int roll = 0; roll < 100; ++roll)
            rolled += rent.RollsSpecialTenant(roll) ? 1 : 0;
        EXPECT_EQ(rolled, weight);
    }
}

TEST(SimLevels, TimeSegmentsMustCoverTheDay) {
    cfg::ByteWriter w;
    w.WriteSize(2);
    // Gives the table a row for Day and one for Night, each with time scale 60, an empty string
    // and an empty list. Any other phase number is therefore unknown to the validity check.
    for (DayNightType t : {DayNightType::Day, DayNightType::Night}) {
        w.WriteInt(static_cast<int>(t));
        w.WriteInt(60);
        w.WriteString("");
        w.WriteSize(0);
    }
    cfg::ByteBuf buf(w.take());
    TbDayNightTypeData phases(buf);
    struct Seg {
        int start, end;
        DayNightType type;
    };
    struct Case {
        std::vector<Seg> segs;
        bool valid;
    };
    // Valid segments start at hour 0, each begins where the previous one ended, and the last ends
    // at 24. In the second case the hours run 0-6, 6-20, 20-24 and a phase may occur twice. An
    // empty list covers nothing and is rejected.
    const Case cases[] = {
        {{{0, 24, DayNightType::Day}}, true},
        {{{0, 6, DayNightType::Night}, {6, 20, DayNightType::Day}, {20, 24, DayNightType::Night}}, true},
        {{{0, 12, DayNightType::Day}, {13, 24, DayNightType::Night}}, false}, // a gap
        {{{0, 12, DayNightType::Day}, {12, 23, DayNightType::Night}}, false}, // the day ends at 23
        {{{1, 24, DayNightType::Day}}, false},
        {{{0, 12, DayNightType::Day}, {10, 24, DayNightType::Night}}, false}, // an overlap
        {{{0, 25, DayNightType::Day}}, false},
        {{{0, 24, static_cast<DayNightType>(7)}}, false}, // a phase without a row does not run
        {{}, false},
    };
    for (const Case &c : cases) {
        SimLevelInfo level;
        for (const Seg &s : c.segs) {
            auto seg = std::make_shared<TimeScaleSegment>();
            seg->StartHour = s.start;
            seg->EndHour = s.end;
            seg->DayNightType = s.type;
            level.TimeSegments.push_back(seg);
        }
        EXPECT_EQ(level.HasValidTimeSegments(phases), c.valid) << c.segs.size();
    }
}

} // namespace
