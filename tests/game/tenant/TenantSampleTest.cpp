/*
 * Checks that the shipped sample tables can drive the tenant code end to end. One test loads a
 * tenant manager from an empty game record and enters level 101; the other builds the tenant
 * tables straight from the config and inspects the listing rows. Both share the process-wide table
 * manager, so each unloads it before reading and again at its end.
 */
#include "cfg/Tables.h"
#include "cfg/TbTenantsData.h"
#include "cfg/rows/FixedPoolListInfo.h"
#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/TenantFixedPoolData.h"
#include "cfg/rows/TenantFrameLevelWeightInfo.h"

#include <set>
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "game/tenant/TenantManager.h"

#include <gtest/gtest.h>

namespace {

using namespace cfg::Hearthold;

TEST(TenantRoster, TheSampleContentBuildsEveryTenantWithoutAnError) {
    engine::Harness h;
    // The tables are global state, so dropping them first keeps rows touched by an earlier test
    // out of this one.
    cfg::TableManager::Unload();
    AppLogic::TenantManager tm;
    tm.Load(Nerith::Framework::RecordHelper::GameRecord{});
    tm.Init();
    tm.OnEnterLevel(101);
    EXPECT_EQ(tm.TenantModelList().size(), cfg::TableManager::Tables().TbTenantsData().DataList().size());
    // Loading, initialising and entering the level must all stay silent at error level.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0);
    // Mood percentages scale rent and experience, 100 leaving them as they are.
    for (auto mood : {TenantMoodType::Discontent, TenantMoodType::Anxious, TenantMoodType::Satisfied}) {
        const auto* row = tm.Tables().Mood(mood);
        ASSERT_NE(row, nullptr);
        EXPECT_GE(row->IncomeBuff, 50);
        EXPECT_GE(row->ExpBuff, 50);
    }
    // Satisfied must be strictly above 100, so it really raises rent.
    EXPECT_GT(tm.Tables().Mood(TenantMoodType::Satisfied)->IncomeBuff, 100);
    cfg::TableManager::Unload();
}

// The listing rows: the fixed pool is found under the country id, and each bracket weighs a quality once.
TEST(TenantRoster, TheSampleListingRowsServeTheFirstCountry) {
    engine::Harness h;
    cfg::TableManager::Unload();
    auto tables = AppLogic::TenantTables::FromConfig(cfg::TableManager::Tables());
    const auto* pool = tables->FixedPool(1);
    ASSERT_NE(pool, nullptr);
    ASSERT_GE(pool->FixedPoolList.size(), 2u);
    EXPECT_EQ(pool->FixedPoolList[0]->Id, 1);
    EXPECT_EQ(pool->FixedPoolList[0]->TenantId, 1);
    EXPECT_EQ(pool->FixedPoolList[1]->TenantId, 2);
    for (auto type : {RentType::BasicRent, RentType::IntermediateRent, RentType::AdvancedRent}) {
        const auto* row = tables->RentType(type);
        ASSERT_NE(row, nullptr);
        for (const auto& bracket : row->FrameLevelWeightData)
            for (const auto* list : {&bracket->RefreshWeight, &bracket->SpecialTenantRefreshWeight}) {
                // A fresh set for each list: a quality may stand in both the normal and the
                // special weights, but not twice in one.
                std::set<TenantQualityType> seen;
                for (const auto& w : *list) EXPECT_TRUE(seen.insert(w.TenantQuality).second) << EnumName(type);
            }
    }
    cfg::TableManager::Unload();
}

} // namespace
