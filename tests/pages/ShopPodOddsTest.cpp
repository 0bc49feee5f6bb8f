// The shop's pod boxes reach the pets' pages in the complete game: a box's odds button opens its pod's page.
#include "PageCheck.h"

#include "game/pet/PetConfig.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/shop/ShopPage.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

TEST(ShopWidgets, APodBoxsOddsOpenItsPodsPage) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    const auto &config = *AppLogic::Pet::PetConfig::Instance();
    ASSERT_TRUE(config.NormalGachaInfo && config.AdvanceGachaInfo);
    auto &hooks = AppLogic::ShopPageHooks::Installed();
    ASSERT_TRUE(hooks.OpenPetGachaInfo);
    struct Case {
        int kind;
        const AppLogic::Pet::GachaInfo *pod;
    };
    for (const Case c : {Case{1, &*config.NormalGachaInfo}, Case{2, &*config.AdvanceGachaInfo}}) {
        hooks.OpenPetGachaInfo(c.kind);
        game.step(30);
        auto *page = dynamic_cast<AppLogic::Pet::PetGachaInfoPage *>(game.page(UIPageId::PetGachaInfoPage));
        ASSERT_TRUE(page && game.isOpen(UIPageId::PetGachaInfoPage)) << c.kind;
        EXPECT_EQ(page->Info(), c.pod) << c.kind;
        game.backToMain();
    }
}

} // namespace
} // namespace pages
