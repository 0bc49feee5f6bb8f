#pragma once
// Steps several scenarios share, each only what a player does: the shown number of a text, a zone's operate
// page, a tenant signed through the listing, a zone built from its build page.
#include "PlayGame.h"

#include "game/sim/DevZoneModel.h"

#include <string>

namespace play {

// The digits of a shown text as one number; -1 without digits.
inline std::int64_t number(const std::string &shownText) {
    std::string digits;
    for (char c : plain(shownText))
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// A zone's operate page (1001 unless named), opened by a tap on the room in the scene.
inline void openOperatePage(PlayGame &g, int zone = 1001) {
    g.tapScene("DevZone_" + std::to_string(zone));
    g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page");
}

// The listing's first tenant signed into room 1001 for its cash fee; answers the fee and the rent shown.
struct Signed {
    std::int64_t fee = 0, rent = 0;
    std::string name;
};
inline Signed signFirstListedTenant(PlayGame &g) {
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

// Builds a zone from its build page, as the scene tap and the build button do, and waits out its timer.
inline void buildZone(PlayGame &g, int zone) {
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

} // namespace play
