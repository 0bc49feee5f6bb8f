#include "PlayGame.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;

constexpr std::int64_t kStart = 1767225600; // 2026-01-01 00:00 UTC

std::int64_t number(const std::string &shownText) {
    std::string digits;
    for (char c : plain(shownText))
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// Zone 1001's operate page, opened by a tap on the room in the scene.
void openOperatePage(PlayGame &g) {
    g.tapScene("DevZone_1001");
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page");
}

// The listing's first tenant signed into room 1001 for its cash fee; answers the fee and the rent shown.
struct Signed {
    std::int64_t fee = 0, rent = 0;
    std::string name;
};
Signed signFirstListedTenant(PlayGame &g) {
    Signed s;
    openOperatePage(g);
    g.tap("SignBtn");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantApplicationListPage); }, "the listing page");
    g.tap("@_btnPostRentalListing");
    g.stepUntil(
        60, [&] { return PlayGame::shown("@_btnFreePost"); }, "the posting panel");
    g.tap("@_btnFreePost");
    g.stepUntil(
        600, [&] { return PlayGame::shown("@_btnSignBtn"); }, "a listed tenant");
    g.tap("@_btnSignBtn");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantContractPage); }, "the contract page");
    s.fee = number(PlayGame::textIn("BtnCurrencyPurchase", "Value"));
    s.rent = number(PlayGame::text("RentDesc"));
    s.name = PlayGame::textIn("PartyB", "@_txtPartyBName");
    EXPECT_EQ(plain(PlayGame::text("InComeDesc")),
              "Rent paid every " + std::to_string(g.sim().GetCurrentRealTimeCd()) + "s");
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("BtnCurrencyPurchase");
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::TenantContractPage); }, "the contract page to close");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - s.fee);
    return s;
}

TEST(Play, ATenantSignedThroughTheListingPaysRentAndRenewsAfterItsLease) {
    PlayerFolder folder("sign");
    Signed s;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        const int incomeBefore = g.incomePerSettlement();
        s = signFirstListedTenant(g);
        ASSERT_GT(s.fee, 0);
        ASSERT_GT(s.rent, 0);
        // The rent reaches the settlement (the tenant's mood scales it by at least four fifths) ...
        EXPECT_GE(g.incomePerSettlement() - incomeBefore, s.rent * 4 / 5);
        // ... and the operate page shows the tenant in place of the sign button.
        EXPECT_TRUE(PlayGame::shown("SignTenantUnit"));
        EXPECT_FALSE(PlayGame::shown("NoSignTenantUnit"));
        EXPECT_EQ(PlayGame::textIn("SignTenantUnit", "TalentName"), s.name);
        // A settlement pays the raised income.
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const int income = g.incomePerSettlement();
        g.stepUntil(
            60 * 12, [&] { return PlayGame::currency(GameCurrencyType::Cash) != cash; }, "a settlement");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash) - cash, income);
    }
    // A later start past the one-hour lease: the room's selection opens the renew page.
    PlayGame g(folder.path, kStart + 3700);
    ASSERT_TRUE(g.booted());
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline earnings page");
    g.tap("btnExit");
    g.tapScene("DevZone_1001");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantRenewContractPage); }, "the renew page"));
    EXPECT_EQ(PlayGame::textIn("TenantRenewContractPage", "TalentName"), s.name);
    g.tap("btnExtend");
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TenantRenewContractConfirmPage); }, "the renew confirmation");
    const std::int64_t price = number(PlayGame::textIn("TenantRenewContractConfirmPage", "textSingleCurrencyValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("BtnCurrencyPurchase");
    g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::TenantRenewContractConfirmPage); }, "the confirmation to close");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - price);
    auto *tenant = g.app().TenantManager()->GetTenantModelById(g.sim().GetDevZoneModelById(1001)->SignTenantId());
    ASSERT_NE(tenant, nullptr);
    EXPECT_FALSE(tenant->LeaseExpired());
    EXPECT_GT(tenant->SecondsToTenantLeaseExpired(), 3000);
}

// Time away: a start one hour later opens the offline earnings page, and each claim pays what it showed.
TEST(Play, TimeAwayPaysEachOfflineClaimAsThePageShowsIt) {
    struct Case {
        const char *claim;  // the button tapped
        const char *amount; // the text of what it pays
        bool costsDiamonds;
    } cases[] = {
        {"btnClaim", "txtBaseAmount", false},
        {"AdBtn", "txtAdAmount", false},
        {"@_btnDiamond", "@_txtMissedMoney", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.claim);
        PlayerFolder folder(std::string("away") + (c.costsDiamonds ? "d" : c.claim[0] == 'A' ? "a" : "p"));
        // An hour after the first start ends (past the tutorial it runs a few seconds longer than a bare boot).
        std::int64_t back = kStart + 3600;
        {
            PlayGame first(folder.path, kStart);
            ASSERT_TRUE(first.booted());
            back = static_cast<std::int64_t>(Nerith::Framework::AppTimeUtil::GetNow()) + 3600;
        }
        PlayGame g(folder.path, back);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page"));
        const std::int64_t shown = number(PlayGame::text(c.amount));
        const std::int64_t price = c.costsDiamonds ? number(PlayGame::text("@_txtDiamondPrice")) : 0;
        ASSERT_GT(shown, 0);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap(c.claim);
        g.stepUntil(
            600, [&] { return !g.pageOpen(UIPageId::OfflineEarningsPage); }, "the page to close");
        g.stepUntil(
            600, [&] { return PlayGame::currency(GameCurrencyType::Cash) >= cash + shown; }, "the claim");
        // Settlements may add their income while the claim flies in: never less, never a second claim.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
        EXPECT_GE(gained, shown);
        EXPECT_LT(gained, shown + 100);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
    }
}

// Builds a zone from its build page, as the scene tap and the build button do, and waits out its timer.
void buildZone(PlayGame &g, int zone) {
    const std::string name = "DevZone_" + std::to_string(zone);
    g.tapScene(name);
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page of " + name);
    const std::int64_t cost = number(PlayGame::text("tmpBuildCostValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("btnBuild");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - cost) << name;
    g.tap("btnClose");
    g.stepUntil(
        60 * 120, [&] { return g.sim().GetDevZoneModelById(zone)->IsBuilt(); }, name + " to be built");
}

// A new game: the power room and zone 1002 built from their build pages, then a facility of zone 1001
// upgraded from its operate page; the cash falls by the shown cost and the level is in the save.
TEST(Play, ANewGameBuildsZonesAndUpgradesAFacilityByTap) {
    PlayerFolder folder("build");
    int facility = 0, level = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        buildZone(g, 1006);
        buildZone(g, 1002);
        openOperatePage(g);
        g.tap("SimObjectCell1");
        facility = g.sim().GetDevZoneModelById(1001)->FacilityModelList.at(1)->Id();
        level = g.sim().GetFacilityModelById(facility)->Level();
        const std::int64_t cost = number(PlayGame::text("TextSelectedTargetCostValue"));
        ASSERT_GT(cost, 0);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        g.tap("BtnUpgrade");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - cost);
        EXPECT_EQ(g.sim().GetFacilityModelById(facility)->Level(), level + 1);
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(again.sim().GetFacilityModelById(facility)->Level(), level + 1);
}

// The power room built: its operate page's meter shows the generated power and the share used, as the top
// bar shows them.
TEST(Play, ThePowerMeterOfTheOperatePageMatchesTheTopBar) {
    PlayerFolder folder("power");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    buildZone(g, 1006);
    g.tapScene("DevZone_1006");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the power room's page"));
    // The top bar counts its numbers up to the new values.
    g.wait(2);
    const std::int64_t generated = number(PlayGame::textIn("powerGeneratedText", "Value"));
    const std::int64_t used = number(PlayGame::textIn("powerCostText", "Value"));
    ASSERT_GT(generated, 0);
    EXPECT_EQ(number(PlayGame::text("@_txtPower")), generated);
    EXPECT_EQ(number(PlayGame::text("@_txtPowerProgress")), used * 100 / generated);
}

// The handbook lists the signed tenant first, and its card opens the tenant's detail.
TEST(Play, TheHandbookListsTheSignedTenant) {
    PlayerFolder folder("book");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    Signed s = signFirstListedTenant(g);
    g.tap("BtnClose");
    g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page to close");
    g.tap("BtnTenantHoodBook");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantHoodBookNewPage); }, "the handbook"));
    EXPECT_EQ(PlayGame::textIn("TenantHoodBookNewItem", "@_txtName"), s.name);
    g.tap("@m_btnShowTenantDetail");
    EXPECT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::TenantDetailPage); }, "the tenant's detail"));
}

} // namespace
