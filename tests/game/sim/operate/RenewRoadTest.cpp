// Selecting a room whose lease has run out leads to its renew page instead of the operate page.
#include "tests/game/sim/operate/OperateFixture.h"

#include "game/sim/operate/DevZoneSelection.h"

namespace operatetest {
namespace {

// Swaps the fixture's services for ones that record which page was asked for. The opens flag
// decides whether the renew page reports success.
struct RenewRoad : OperatePageTest {
    struct Services : FakeServices {
        bool opens = true;
        bool OpenTenantRenewContractPage(DevZoneModel &zone) override {
            calls.push_back("renew " + std::to_string(zone.Id()));
            return opens;
        }
        DevZoneOperatePage *OpenOperatePage() override {
            calls.push_back("operate");
            return nullptr;
        }
    } road;
    RenewRoad() { OperatePageServices::Install(&road); }
    // The derived destructor body runs before road is destroyed, so putting fake back here keeps
    // the installed pointer from outliving its object.
    ~RenewRoad() override { OperatePageServices::Install(&fake); }
};

TEST_F(RenewRoad, AnExpiredLeaseOpensTheRenewPageOrSaysWhy) {
    FakeTenant tenant;
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    SignTenant(room, tenant);
    tenant.leaseExpired = true;
    EXPECT_EQ(AppLogic::SelectDevZone(room, -1, false, NxGame::GameApp::UIStateId{}, true), "");
    // A refused renew page must turn into a message for the caller and not into a fallback to the
    // operate page.
    road.opens = false;
    EXPECT_EQ(AppLogic::SelectDevZone(room, -1, false, NxGame::GameApp::UIStateId{}, true),
              "the tenant's lease has expired");
    EXPECT_EQ(road.calls, (std::vector<std::string>{"renew 1001", "renew 1001"})) << "never the operate page";

    road.calls.clear();
    // With the same tenant and a running lease, the operate page is the single call expected, even
    // though the fake returns null for it.
    tenant.leaseExpired = false;
    AppLogic::SelectDevZone(room, -1, false, NxGame::GameApp::UIStateId{}, true);
    EXPECT_EQ(road.calls, std::vector<std::string>{"operate"});
}

} // namespace
} // namespace operatetest
