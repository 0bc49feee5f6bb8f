// The world map's sub-record: fresh and restored buildings, what a save cannot hold, and the bytes.
#include "tests/game/level/LevelFixture.h"

#include "game/record/RecordFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace level_test {
namespace {

using Nerith::Framework::RecordHelper::InvestmentBuildRecord;
using Nerith::Framework::RecordHelper::LevelSystemRecord;
using Nerith::Framework::RecordHelper::LevelSystemVersion;

// A world with two table rows: building 1 has five levels, which makes 5 its top, and building 2
// has one. Nothing is started here, because each test first makes the record that start() loads.
struct Saved : LevelWorld {
    Saved() {
        area(1, 1, 0, 0, 0, true, true);
        building(1, BuildType::Cash, {{1, 100, 500}, {1, 100, 500}, {1, 100, 500}, {1, 100, 500}, {1, 100, 500}});
        building(2, BuildType::PlayerLevel, {{1, 5, 50}});
    }
    // The default amounts 0.25, 10 and 30 are finite and above 0, so a test that only spoils the
    // level or the skins can expect them back unchanged.
    static InvestmentBuildRecord entry(std::int32_t id, std::int32_t level, std::vector<std::int32_t> skins,
                                       std::int32_t skin, double process = 0.25, float amount = 10, float total = 30) {
        return InvestmentBuildRecord(std::nullopt, id, level, skins, skin, process, amount, total);
    }
    static GameRecord record(std::vector<InvestmentBuildRecord> entries, double priceOffEnd = 0,
                             LevelSystemVersion v = LevelSystemVersion::Init) {
        GameRecord r;
        r.LevelSystemRecord.LevelSystemVersion = v;
        r.LevelSystemRecord.InvestmentBuildRecords = std::move(entries);
        r.LevelSystemRecord.UnlockLevelPriceOffEndTime = priceOffEnd;
        return r;
    }
    // Saves into a blank GameRecord, so whatever is found in the result was written by Save and
    // not left over from the record that was loaded.
    LevelSystemRecord saved() {
        GameRecord r;
        levels.Save(r);
        return r.LevelSystemRecord;
    }
};

TEST(LevelRecords, ASaveWithoutTheRecordLoadsFreshWhateverItHolds) {
    Saved s;
    // The version alone marks the record as absent. The entry at level 3 and the end time of 5e9
    // are there to be ignored.
    s.start(Saved::record({Saved::entry(1, 3, {1}, 1)}, 5e9, LevelSystemVersion::NoVersion));
    EXPECT_EQ(s.model(1).CurrLevel, 0);
    EXPECT_EQ(s.model(1).CurrSkinId, 1);
    // An end time of 5e9 taken over from the record would leave a positive rest; the fresh end
    // time has already passed.
    EXPECT_LT(s.levels.UnlockLevelPriceOffTimeLeft(), 0);
    const auto out = s.saved();
    EXPECT_EQ(out.LevelSystemVersion, LevelSystemVersion::Init);
    ASSERT_TRUE(out.InvestmentBuildRecords);
    ASSERT_EQ(out.InvestmentBuildRecords->size(), 2u);
    EXPECT_EQ((*out.InvestmentBuildRecords)[0].Id, 1);
    EXPECT_EQ((*out.InvestmentBuildRecords)[1].Id, 2);
    EXPECT_FALSE(out.Str.has_value());
}

TEST(LevelRecords, AnUnknownSavedBuildingIsDroppedAndNewRowsGetFreshModels) {
    // Three entries go in and two come out: 7 has no table row, and 2 appears at level 1 and again
    // at level 3. Level 1 wins because it comes first, not because it is lower. Building 1 has a
    // row but no entry, so it gets a fresh model behind the restored one.
    Saved s;
    // A second entry of one building is dropped too: the first keeps its place.
    s.start(Saved::record({Saved::entry(7, 2, {1}, 1), Saved::entry(2, 1, {1}, 1), Saved::entry(2, 3, {1}, 1)}, 123.5));
    EXPECT_TRUE(s.h.log().contains(engine::LogLevel::Warning, "未找到对应建筑数据7"));
    EXPECT_TRUE(s.h.log().contains(engine::LogLevel::Warning, "a second saved entry of building 2"));
    EXPECT_EQ(s.levels.TryGetInvestmentBuildModel(7), nullptr);
    const auto out = s.saved();
    ASSERT_EQ(out.InvestmentBuildRecords->size(), 2u);
    // The restored entry keeps its place before the fresh one.
    EXPECT_EQ((*out.InvestmentBuildRecords)[0].Id, 2);
    EXPECT_EQ((*out.InvestmentBuildRecords)[0].CurrLevel, 1);
    EXPECT_EQ((*out.InvestmentBuildRecords)[1].Id, 1);
    EXPECT_EQ(out.UnlockLevelPriceOffEndTime, 123.5);
}

TEST(LevelRecords, WhatASaveCannotHoldIsMendedWithAWarning) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row gives one damaged entry and the whole model expected from it, so a repair that also
    // touches a sound field fails. Level 7 falls to 5, the number of levels in the row. Skins {1,
    // 9, 2} lose only 9 and keep their order. A shown skin 2 that is not owned falls back to 1,
    // and skin 1 is also shown when the owned list is empty.
    struct Case {
        const char *what;
        InvestmentBuildRecord in;
        std::int32_t level, skin;
        std::vector<std::int32_t> skins;
        double process;
        float amount, total;
    } cases[] = {
        {"a level below 0", Saved::entry(1, -3, {}, 1), 0, 1, {}, 0.25, 10, 30},
        {"a level above the top", Saved::entry(1, 7, {1}, 1), 5, 1, {1}, 0.25, 10, 30},
        {"skins the row lacks", Saved::entry(1, 1, {1, 9, 2}, 2), 1, 2, {1, 2}, 0.25, 10, 30},
        {"a shown skin not owned", Saved::entry(1, 1, {1}, 2), 1, 1, {1}, 0.25, 10, 30},
        {"amounts not finite or below 0",
         Saved::entry(1, 1, {1}, 1, nan, -4, std::numeric_limits<float>::infinity()),
         1,
         1,
         {1},
         0,
         0,
         0},
    };
    for (const auto &c : cases) {
        // A new world for each case keeps models repaired in one case out of the next.
        Saved s;
        s.start(Saved::record({c.in}));
        const auto &m = s.model(1);
        EXPECT_EQ(m.CurrLevel, c.level) << c.what;
        EXPECT_EQ(m.CurrSkinId, c.skin) << c.what;
        EXPECT_EQ(m.UnlockSkinIdList, c.skins) << c.what;
        EXPECT_DOUBLE_EQ(m.ProductionProcessExact(), c.process) << c.what;
        EXPECT_FLOAT_EQ(m.ProductionAmount, c.amount) << c.what;
        EXPECT_FLOAT_EQ(m.CumulativeProductionAmount, c.total) << c.what;
        if (c.level == 5) {
            // Compares addresses, not contents: at the top level the model points at the last
            // element of the table's own level list, and there is no next level to point at.
            EXPECT_EQ(m.CurrLevelData, s.tables->Investment(1)->LevelData.back().get());
            EXPECT_EQ(m.NextLevelDataInfo, nullptr);
        } else {
            EXPECT_TRUE(s.h.log().count(engine::LogLevel::Warning) >= 1) << c.what;
        }
    }
}

TEST(LevelRecords, TwoBuildingsRoundTripByteForByte) {
    Saved s;
    // The entries stand in the order 2, 1 and the skins in the order {2, 1}, so sorting either on
    // the way through would change the bytes. The fractions 0.5, 0.125 and .25 are exact in
    // binary, which keeps rounding out of the comparison.
    s.start(Saved::record({Saved::entry(2, 1, {1}, 1, 0.5, 5, 5), Saved::entry(1, 3, {2, 1}, 2, 0.125, 40, 240)},
                          1767229200.25));
    const auto first = s.saved();
    const auto bytes = Nerith::Framework::RecordHelper::WriteRecord(first);
    GameRecord r;
    r.LevelSystemRecord = Nerith::Framework::RecordHelper::ReadRecord<LevelSystemRecord>(bytes);
    // The second system is put together by hand on the same neighbours and tables, so it has to go
    // before s does. Only the bytes carry state from the first system to this one.
    LevelSystem again;
    again.SetNeighbours(&s.n);
    again.SetTables(s.tables);
    again.Load(r);
    again.Init();
    GameRecord out;
    again.Save(out);
    // Comparing bytes covers every field the record writes, including those no expectation names.
    EXPECT_EQ(Nerith::Framework::RecordHelper::WriteRecord(out.LevelSystemRecord), bytes);
    const auto *m = again.TryGetInvestmentBuildModel(1);
    EXPECT_EQ(m->UnlockSkinIdList, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(m->CurrSkinId, 2);
}

} // namespace
} // namespace level_test
