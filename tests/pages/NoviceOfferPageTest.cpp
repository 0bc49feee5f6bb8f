// The novice pack's offer (goods 53) in the complete game on the sample content: 100 diamonds, an hour of cash
// and tenant 11, whose everyone's-rent buff (a purple buff) tops out at 6 %.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/liveops/NoviceThreeDaySignInNewPage.h"
#include "game/management/ManagementPages.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

using AppLogic::UI::NoviceThreeDaySignInNewPage;

// Ends in a slash so that child names can be appended directly. It is relative to the page,
// whereas the tap script below spells its path from UIRoot.
const std::string kSignIn = "MainLayer/BG/rotate_root/rect_mask/root/SignInLayer/";

// Null when nothing lies at the path, so a caller asserts before it dereferences.
engine::GameObject *at(NoviceThreeDaySignInNewPage &page, const std::string &path) {
    auto *t = page.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Pop-ups are closed first so that none lies over the offer. The result is null both when no page
// comes back and when it has another type.
NoviceThreeDaySignInNewPage *openOffer(Game &game) {
    game.script("close-popups\n");
    return dynamic_cast<NoviceThreeDaySignInNewPage *>(game.open(UIPageId::NoviceThreeDaySignInNewPage));
}

TEST(NoviceOfferPage, ThePacksTenantShowsWithItsBuffItsRewardCellAndItsTip) {
    Game game;
    auto *page = openOffer(game);
    ASSERT_NE(page, nullptr);
    game.step(30);
    auto *buff = at(*page, kSignIn + "Image/@_txtBuffDesc");
    ASSERT_NE(buff, nullptr);
    // 106% is the full rent of 100% plus the buff's top of 6%. On a failure the whole shown text
    // is printed.
    EXPECT_NE(engine::ui::textOf(*buff).find("106%"), std::string::npos) << engine::ui::textOf(*buff);
    // Only the purple backing shows.
    for (const auto &[name, on] : {std::pair{"@_imgBuffIconBg1", false}, {"@_imgBuffIconBg2", true},
                                   {"@_imgBuffIconBg3", false}}) {
        auto *bg = at(*page, kSignIn + "@_rectBuffRoot/" + name);
        ASSERT_NE(bg, nullptr) << name;
        EXPECT_EQ(bg->activeSelf(), on) << name;
    }
    // The reference is tested before its object is used, so a missing cell object and a missing
    // component both end at the assertion below.
    auto *cell = page->ZevedizAdozRewardCell.get()
                     ? page->ZevedizAdozRewardCell->gameObject().getComponent<AppLogic::UI::ZevedizAdozRewardCell>()
                     : nullptr;
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Shown(), nullptr) << "the cell holds the tenant";
    EXPECT_FALSE(cell->ValueText().empty());
    // Searching for an empty string would always succeed, so this check only means something
    // together with the non-empty one above.
    EXPECT_NE(page->_textDesc->text.find(cell->ValueText()), std::string::npos) << "the description names the tenant";
    EXPECT_EQ(page->cash_txt->text.empty(), false);

    const std::string answer = game.script(
        "tap UIRoot/Popup Layer/NoviceThreeDaySignInNewPage/MainLayer/BG/rotate_root/rect_mask/root/top_bg/@redPoint\n"
        "frames 30\n");
    EXPECT_TRUE(game.isOpen(UIPageId::ItemsTipsPage)) << "the tenant's tip: " << answer;
}

TEST(NoviceOfferPage, APushedOfferReportsZeroUntilItClosesAndTheBackKeyIsPassedOn) {
    Game game;
    auto *page = openOffer(game);
    ASSERT_NE(page, nullptr);
    page->SetIsClickShow(false);
    EXPECT_EQ(page->ShowType(), "0");
    EXPECT_TRUE(page->OnMobileNativeBackEvent()) << "the walk goes on to the page below";
    game.step(60);
    EXPECT_FALSE(game.isOpen(UIPageId::NoviceThreeDaySignInNewPage));
    // The pointer is used after the close, so the test relies on the page object outliving it.
    EXPECT_EQ(page->ShowType(), "1") << "opened again by the player";
}

} // namespace
} // namespace pages
