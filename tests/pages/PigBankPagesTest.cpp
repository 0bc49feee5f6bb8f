// The pig bank's pages in the complete game, on the sample bank (level 1 holds 50 to 100, level 2 is the top;
// a level-1 and a level-2 process reward).
#include "Shown.h"
#include "PageCheck.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "cfg/Tables.h"
#include "cfg/TbPigBankProcessReward.h"
#include "cfg/rows/PigBankProcessReward.h"
#include "engine/ui/Selectable.h"
#include "game/config/TableManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/PigBankPages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pages {
namespace {

using AppLogic::PigBankManager;
using AppLogic::PigBankPage;

// Unlocks the bank before adding the gems and returns the manager singleton, so a test can go on
// changing the same bank the page reads. The tests construct their Game first and call this after
// it.
PigBankManager &openBank(int gems) {
    auto &bank = *PigBankManager::Instance();
    bank.UnlockPigBankSystem();
    bank.AddGems(gems);
    return bank;
}

using kit::shown;

// The page is opened twice. The first opening finds IsBigBankHelpPageShowAlready unset, brings up
// the help page and sets the flag; the second finds it set and leaves the help page shut.
TEST(PigBankPages, TheFirstOpeningShowsTheHelpPageWhichClosesOnlyOnceEveryPanelHasFadedIn) {
    Game game;
    auto &bank = openBank(0);
    game.open(UIPageId::PigBankPage);
    ASSERT_TRUE(game.isOpen(UIPageId::PigBankHelpPage));
    EXPECT_TRUE(bank.IsBigBankHelpPageShowAlready);
    auto *help = dynamic_cast<AppLogic::PigBankHelpPage *>(game.page(UIPageId::PigBankHelpPage));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->CanClosePage()) << "a second into a second and a half of fades";
    // A click made too early is dropped, not remembered: the help page is still open 30 frames
    // later, and after 30 more, when it may close, it still needs a second click.
    help->OnCloseClick();
    game.step(30);
    EXPECT_TRUE(game.isOpen(UIPageId::PigBankHelpPage));
    game.step(30);
    ASSERT_TRUE(help->CanClosePage());
    help->OnCloseClick();
    // Closing may take some frames, so the test waits up to 120 for it instead of checking
    // straight after the click.
    EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::PigBankHelpPage); }, 120));

    game.backToMain();
    game.open(UIPageId::PigBankPage);
    EXPECT_FALSE(game.isOpen(UIPageId::PigBankHelpPage)) << "shown by itself once only";
}

// Each state of the bank as the panel shows it.
TEST(PigBankPages, ThePanelShowsTheBanksThresholdsPriceOrCantBuyPanelPreviewAndRewards) {
    Game game;
    auto &bank = openBank(20);
    // Set before the page opens, so that the help page does not come up over the panel.
    bank.IsBigBankHelpPageShowAlready = true;
    auto *page = dynamic_cast<PigBankPage *>(game.open(UIPageId::PigBankPage));
    ASSERT_NE(page, nullptr);
    auto *price = page->CommonBtnPurchaseIap.get();
    // The cases run in order on one bank and each change builds on the state the last one left: 20
    // gems, then 20 + 40 = 60, then a purchase that empties the bank and lifts it to level 2, then
    // the rewards taken at that level. Reordering them or dropping one alters what the later ones
    // expect.
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *gems, *level, *min, *max;
        // The fill is gems over the level's maximum, not its minimum: 20 / 100 = 0.2 and 60 / 100
        // = 0.6.
        float fill;
        bool canBuy, preview, rewards;
    } cases[] = {
        {"below the minimum", [] {}, "20", "Level 1", "50", "100", 0.2f, false, true, true},
        {"enough to buy", [&] { bank.AddGems(40); }, "60", "Level 1", "50", "100", 0.6f, true, true, true},
        {"bought: the top level", [&] { bank.OnIapBuySuccess(); }, "0", "Level 2", "50", "200", 0.f, false, false, true},
        {"every reward taken",
         [&] {
             // Takes the rewards through the manager, not by taps on the rows, so the whole extra
             // reward block has nothing left to show.
             for (const auto &row : cfg::TableManager::Tables().TbPigBankProcessReward().DataList())
                 bank.PigBankTakeProcessReward(*row);
         },
         "0", "Level 2", "50", "200", 0.f, false, false, false},
    };
    for (const auto &c : cases) {
        c.change();
        page->RefreshPanel();
        EXPECT_EQ(page->m_txtCurrentGemNum()->text, c.gems) << c.what;
        EXPECT_EQ(page->m_txtCurrentLevel()->text, c.level) << c.what;
        EXPECT_EQ(page->m_txtMinStoreNum()->text, c.min) << c.what;
        EXPECT_EQ(page->m_txtMaxStoreNum()->text, c.max) << c.what;
        EXPECT_FLOAT_EQ(page->m_slicedProcess()->fillAmount(), c.fill) << c.what;
        EXPECT_EQ(shown(&price->gameObject()), c.canBuy) << c.what;
        // The can't-buy panel and the purchase button exclude each other; 60 gems pass the minimum
        // of 50 and swap them.
        EXPECT_EQ(shown(page->m_rectCantbuy()), !c.canBuy) << c.what;
        EXPECT_EQ(shown(page->m_rectNextLevelPreviewRoot()), c.preview) << c.what;
        EXPECT_EQ(shown(page->m_rectExtraRewardRoot()), c.rewards) << c.what;
    }
    // Read after the last case, with the bank empty at level 2: the button is hidden by then but
    // still carries the goods of the current level.
    EXPECT_EQ(price->giftPackTableId, 24) << "the top level's goods";
    EXPECT_FALSE(page->m_txtCantbuyPriceText()->text.empty()) << "the store's price";
}

// The bank holds no gems here, so the first row's claim depends on the level reached, not on the
// amount saved.
TEST(PigBankPages, ARowShowsItsClaimUntilTakenAndTheLockedLevelBeforeAndSurplusRowsAreLeftOut) {
    Game game;
    auto &bank = openBank(0);
    bank.IsBigBankHelpPageShowAlready = true;
    auto *page = dynamic_cast<PigBankPage *>(game.open(UIPageId::PigBankPage));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->PigBankExtraRewardItemList.size(), 2u);
    auto *reached = page->PigBankExtraRewardItemList[0].get();
    auto *locked = page->PigBankExtraRewardItemList[1].get();
    EXPECT_TRUE(shown(&reached->m_btnCanReward->gameObject()));
    EXPECT_FALSE(shown(&reached->m_btnCantReward->gameObject()));
    EXPECT_FALSE(shown(&locked->m_btnCanReward->gameObject()));
    EXPECT_TRUE(shown(&locked->m_btnCantReward->gameObject()));
    EXPECT_EQ(locked->m_txtLevel->text, "Level 2");

    // A tap on the claim: the row goes, the other stays.
    reached->m_btnCanReward->onClick.invoke();
    game.step(2);
    EXPECT_TRUE(bank.IsRewardTake(1));
    // activeSelf shows that the row's own object was switched off, not a parent, which would have
    // hidden the other row too.
    EXPECT_FALSE(reached->gameObject().activeSelf());
    EXPECT_TRUE(locked->gameObject().activeSelf());

    // More rows than widgets: the table's second row has no widget, and the one widget keeps the first.
    page->PigBankExtraRewardItemList.pop_back();
    // Two table rows now meet a list of one widget, so the refresh has to stop at the end of the
    // shorter one. The widget keeps row 1 even though its reward is already taken.
    page->RefreshPanel();
    EXPECT_EQ(reached->Row()->Id, 1);
}

// One texture a page: made as the page shows, the camera's target and the raw image's picture, released as it
// closes.
TEST(PigBankPages, ThePigIsDrawnIntoATextureThatLivesWhileThePageIsOpen) {
    Game game;
    openBank(0).IsBigBankHelpPageShowAlready = true;
    // Counted before the page opens, so textures that already exist do not matter: opening must
    // add exactly one and closing must bring the count back.
    const int before = engine::RenderTexture::liveCount();
    auto *page = dynamic_cast<PigBankPage *>(game.open(UIPageId::PigBankPage));
    ASSERT_NE(page, nullptr);
    auto *texture = page->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "RT_PigBankPage");
    EXPECT_EQ(texture->width, 1000);
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_EQ(engine::RenderTexture::liveCount(), before + 1);
    // The pig is looked up in the world by name, and its camera sits on its first child.
    auto *pig = engine::world().find("PigBank3D");
    ASSERT_NE(pig, nullptr);
    auto *camera = pig->transform().child(0)->gameObject().getComponent<engine::Camera>();
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->targetTexture.get(), texture);
    EXPECT_EQ(page->_rawImagePigBank->texture.get(), texture);
    const auto &frame = game.frame();
    // Finds the pass by its target, since the frame may hold passes of other cameras.
    const auto pass = std::find_if(frame.cameraPasses.begin(), frame.cameraPasses.end(),
                                   [&](const auto &p) { return p.target.get() == texture; });
    ASSERT_NE(pass, frame.cameraPasses.end());
    EXPECT_TRUE(frame.passDraws(*pass, "PigBank3D/Pig")) << "the camera sees the pig model";

    game.backToMain();
    EXPECT_EQ(engine::RenderTexture::liveCount(), before);
    // The pig and its camera outlive the page: closing switches the camera off and clears its
    // target, so the pointer taken while the page was open can still be read.
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
}

} // namespace
} // namespace pages
