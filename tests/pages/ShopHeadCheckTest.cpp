// The shop's diamond head as a player scrolls to it: the carousel's free-diamond page, then once it is claimed
// the first pack page with its contents, price and tip, the page dots and the free-diamond card.
#include "PageCheck.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

const std::string kOpenDiamonds = "close-popups\ntap ShopEntry\nframes 30\n"
                                  "tap UIRoot/Normal Layer/ShopPage/Main/rectTabContainer/ShopPageTab[4]\nframes 60\n";
const std::string kCarousel =
    "UIRoot/Normal Layer/ShopPage/Main/mainScroller/Content/ShopPageCell_Diamonds/Carousel/DiamondsParkGroupGrid/Content/";

void expectReadable(Game &game, std::size_t logFrom) {
    CheckOptions options;
    options.logFrom = logFrom;
    for (const auto &p : checkPage(game, UIPageId::ShopPage, options).problems)
        ADD_FAILURE() << p;
}

TEST(DiamondPackCells, TheDiamondHeadReadsAsAPlayerSeesIt) {
    Game game;
    const auto logFrom = game.harness().log().lines().size();
    game.script(kOpenDiamonds);
    ASSERT_TRUE(game.isOpen(UIPageId::ShopPage));
    EXPECT_EQ(game.scriptErrors(), 0);
    expectReadable(game, logFrom);

    game.script("tap " + kCarousel + "AdDiamondsPage/BtnClaim\nframes 60\n");
    EXPECT_EQ(game.scriptErrors(), 0);
    expectReadable(game, logFrom);
}

} // namespace
} // namespace pages
