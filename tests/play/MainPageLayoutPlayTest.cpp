// The main page's right-hand side at player level 3, the activity column shut and opened: every button a player
// sees takes the tap at its centre, so no column, slot or "More" button lies over another.
#include "PlayGame.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "game/account/GoodsItemManager.h"
#include "game/hud/MainPage.h"
#include "game/hud/MainPageEntries.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"

#include <gtest/gtest.h>

namespace play {
namespace {

bool under(const engine::GameObject *hit, const engine::GameObject &button) {
    for (const engine::Transform *t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button) return true;
    return false;
}

// The shown buttons of the main page whose centre another object takes, each as "button under hit".
std::vector<std::string> coveredButtons(PlayGame &g) {
    std::vector<std::string> covered;
    auto *main = g.app().UIManager()->GetPage(UIPageId::MainPage);
    for (auto *sel : main->gameObject().getComponentsInChildren<engine::Selectable>(false)) {
        engine::GameObject &b = sel->gameObject();
        if (!sel->isActiveAndEnabled() || !sel->isInteractable() || !engine::ui::visible(b)) continue;
        engine::GameObject *hit = engine::EventSystem::current().raycast(engine::ui::screenCenter(b)).gameObject;
        if (!under(hit, b)) covered.push_back(b.name + " under " + (hit ? hit->name : std::string("nothing")));
    }
    return covered;
}

TEST(MainPageLayoutPlay, EveryShownButtonTakesATapAtItsCentreWithTheActivityColumnShutAndOpen) {
    PlayerFolder folder("main-page-layout");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    // Level 3 puts the starter bundle and the pick-one pack in the column, past its first three entries.
    buildZone(g, 1006);
    ASSERT_TRUE(g.stepUntil(300, [] {
        return AppLogic::GoodsItemManager::Instance()->GetGoodsItemLockPhase(52) == AppLogic::GoodsItemLockPhase::Unlocked;
    }, "the pick-one packs to go on sale"));
    g.frames(60);
    g.closePopups();
    if (g.pageOpen(UIPageId::GoodsItemPopCommomPage)) g.backKey();
    g.frames(60);
    auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
    ASSERT_TRUE(main && main->CoreShopPackContainer.get());
    auto *column = main->CoreShopPackContainer->gameObject().getComponent<AppLogic::UI::MainPageActivities>();
    ASSERT_TRUE(column && column->_btnExpand.get());
    ASSERT_TRUE(column->_btnExpand->gameObject().activeInHierarchy()) << "more entries than the column shows shut";
    EXPECT_EQ(coveredButtons(g), std::vector<std::string>{});

    ASSERT_TRUE(g.tap("ExpandBtn"));
    g.frames(60);
    int shown = 0;
    for (auto &slot : main->CoreShopPackContainer->_ShopPackSlots)
        shown += slot->IsShow() && slot->View() && slot->View()->gameObject().activeInHierarchy();
    EXPECT_GE(shown, 4) << "the opened column shows the packs past the first entries";
    EXPECT_EQ(coveredButtons(g), std::vector<std::string>{});

    ASSERT_TRUE(g.tap("ExpandBtn"));
    g.frames(60);
    EXPECT_EQ(coveredButtons(g), std::vector<std::string>{});
}

// The luck-drop button keeps its place in the side column while out: once the player has used its last ad
// draw it slides past the screen's right edge instead of staying where the column put it.
TEST(MainPageLayoutPlay, TheLuckDropButtonSlidesOutOfSightOnceItsAdDrawsAreUsed) {
    PlayerFolder folder("main-page-luckdrop");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.closePopups();
    const std::string button = "UIRoot/Normal Layer/MainPage/bg/广告/LuckDropEntry/Btn";
    ASSERT_NE(engine::ui::findPath(button), nullptr);
    ASSERT_TRUE(engine::ui::visible(*engine::ui::findPath(button)));
    auto &boxes = *AppLogic::LuckDropManager::Instance();
    ASSERT_TRUE(g.tap(button));
    for (int draw = boxes.AdGachaLeft(); draw > 0; --draw) {
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::LuckDropPopPage); }, "the pop-up"));
        g.frames(30);
        ASSERT_TRUE(g.tap("@_adGachaBtn"));
        ASSERT_TRUE(g.stepUntil(900, [&] { return g.pageOpen(UIPageId::LuckDropPage); }, "the opening page"));
        auto *page = dynamic_cast<AppLogic::LuckDropPage *>(g.app().UIManager()->GetPage(UIPageId::LuckDropPage));
        ASSERT_NE(page, nullptr);
        for (int taps = 0; taps < 10 && !page->IsRewardTake(); ++taps) {
            ASSERT_TRUE(g.tap("@_btnClickRoll"));
            g.frames(60);
        }
        ASSERT_TRUE(g.stepUntil(400, [&] { return page->IsClosable(); }, "the rewards to lay out"));
        ASSERT_TRUE(g.tap("@_btnClose"));
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::LuckDropPage); }, "the page to close"));
        g.frames(10);
    }
    EXPECT_EQ(boxes.AdGachaLeft(), 0);
    if (g.pageOpen(UIPageId::LuckDropPopPage)) g.backKey();
    g.frames(60);
    auto *moved = engine::ui::findPath(button);
    EXPECT_FLOAT_EQ(moved->rectTransform()->anchoredPosition.x, 300.f);
    EXPECT_FALSE(engine::ui::visible(*moved)) << "past the screen's edge";
}

} // namespace
} // namespace play
