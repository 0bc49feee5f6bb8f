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

} // namespace
} // namespace play
