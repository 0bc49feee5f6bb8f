#include "cfg/Tables.h"
#include "cfg/TbTenantsData.h"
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
    cfg::TableManager::Unload();
    AppLogic::TenantManager tm;
    tm.Load(Nerith::Framework::RecordHelper::GameRecord{});
    tm.Init();
    tm.OnEnterLevel(101);
    EXPECT_EQ(tm.TenantModelList().size(), cfg::TableManager::Tables().TbTenantsData().DataList().size());
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0);
    // Mood percentages scale rent and experience, 100 leaving them as they are.
    for (auto mood : {TenantMoodType::Discontent, TenantMoodType::Anxious, TenantMoodType::Satisfied}) {
        const auto* row = tm.Tables().Mood(mood);
        ASSERT_NE(row, nullptr);
        EXPECT_GE(row->IncomeBuff, 50);
        EXPECT_GE(row->ExpBuff, 50);
    }
    EXPECT_GT(tm.Tables().Mood(TenantMoodType::Satisfied)->IncomeBuff, 100);
    cfg::TableManager::Unload();
}

} // namespace
