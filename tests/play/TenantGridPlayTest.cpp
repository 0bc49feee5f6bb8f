// The tenant grid as a player meets it: an offered tenant shows the rent it signs at.
#include "PlayGame.h"

#include "game/app/UIStateMachine.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/progresspages/TenantGridPage.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// The grid of room 1001 after its free refresh: the first offered tenant's rent is the one its contract page
// shows and the one its signing keeps.
TEST(Play, TheTenantGridShowsTheRentAnOfferedTenantSignsAt) {
    PlayerFolder folder("tenantgrid");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    // As the management panel's room opens it.
    auto *page = dynamic_cast<AppLogic::TenantGridPage *>(
        NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::TenantGridPage, true));
    ASSERT_NE(page, nullptr);
    page->SetData(g.sim().GetDevZoneModelById(1001), AppLogic::TenantGridPageFrom::Normal);
    g.frames(10);
    g.tap("BtnFreeFreshTenant");
    ASSERT_TRUE(g.stepUntil(
        120, [] { return PlayGame::shown("SignButton"); }, "an offered tenant"));
    ASSERT_FALSE(page->GridModels().empty());
    AppLogic::TenantModel *tenant = page->GridModels().front()->TenantModel;
    ASSERT_NE(tenant, nullptr);
    const std::int64_t shown = number(PlayGame::textIn("TenantGridCell0", "Rent"));
    EXPECT_GT(shown, 0) << "an offered tenant shows its rent";
    EXPECT_EQ(tenant->TenantRent(), shown) << "the rent a signing keeps";
    g.tap("SignButton");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantContractPage); }, "the contract page"));
    EXPECT_EQ(number(PlayGame::text("RentDesc")), shown);
}

} // namespace
