// What the launch page and the main page draw on the sample content, as the Recording back end keeps it:
// their rects, art and texts in draw order.
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/App.h"
#include "game/ui/framework/UIManager.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace NxGame::GameApp;
using Nerith::LightWeightUI::UIPageId;

struct PagesDraw : ::testing::Test {
    engine::Harness h;
    PagesDraw() { h.engine().setFirstSceneLoader(&BuildBootScene); }
    bool launched() {
        auto *f = GameStateMachine::Fsm();
        auto *boot = f ? dynamic_cast<GameBootState *>(f->state(GameStateId::Boot)) : nullptr;
        return boot && boot->IsLaunchFinished();
    }
    bool pageOpen(UIPageId id) {
        auto *app = App::Instance();
        return app && app->UIManager() && app->UIManager()->IsPageOpen(id);
    }
    // Where each path (by its end) first shows in the frame's draw order; -1 when it does not.
    int indexOf(std::string_view suffix) {
        auto items = h.lastRender().items();
        const auto *found = h.lastRender().find(suffix);
        auto it = std::find(items.begin(), items.end(), found);
        return found ? static_cast<int>(it - items.begin()) : -1;
    }
};

TEST_F(PagesDraw, TheLaunchPageDrawsItsBackgroundThenItsBarAndTexts) {
    ASSERT_TRUE(h.stepUntil([&] { return pageOpen(UIPageId::AppLaunchPage) && h.lastRender().find("AppLaunchPage/Version"); }, 600));
    const auto &frame = h.lastRender();
    const auto *bg = frame.find("AppLaunchPage/Bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->rect, (engine::Rect{0, 0, 1080, 1920}));
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name, "ui_launch_bg");
    ASSERT_TRUE(bg->texture);
    EXPECT_FALSE(bg->texture->pixels.data.empty());
    const auto *version = frame.find("AppLaunchPage/Version");
    ASSERT_EQ(version->kind, engine::render::ItemKind::Text);
    EXPECT_EQ(version->text.text.rfind("0.1.0(", 0), 0u);
    EXPECT_EQ(version->rect, (engine::Rect{240, 20, 600, 40}));
    // The background under everything on the page; the texts over it.
    EXPECT_LT(indexOf("AppLaunchPage/Bg"), indexOf("AppLaunchPage/Version"));
    for (const char *over : {"AppLaunchPage/Progress", "AppLaunchPage/Tip"}) {
        if (frame.find(over)) {
            EXPECT_LT(indexOf("AppLaunchPage/Bg"), indexOf(over)) << over;
        }
    }
}

TEST_F(PagesDraw, TheMainPageDrawsItsFrameUnderTheTopBarAndTheLaunchPageIsGone) {
    ASSERT_TRUE(h.stepUntil([&] { return launched() && !pageOpen(UIPageId::AppLaunchPage); }, 3000));
    h.step(30);
    const auto &frame = h.lastRender();
    EXPECT_EQ(frame.find("AppLaunchPage/Bg"), nullptr);
    const auto *main = frame.find("MainPage/Frame");
    const auto *top = frame.find("TopInfoPage/Frame");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(main->rect, (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(main->sprite->name, "ui_main_frame");
    EXPECT_EQ(main->imageType, 1);   // sliced
    EXPECT_GT(main->border.x, 0);
    // The bar spans the screen's width along its top edge.
    EXPECT_FLOAT_EQ(top->rect.x, 0);
    EXPECT_FLOAT_EQ(top->rect.width, 1080);
    EXPECT_FLOAT_EQ(top->rect.y + top->rect.height, 1920);
    EXPECT_GT(top->rect.height, 0);
    EXPECT_EQ(top->sprite->name, "ui_topbar_frame");
    EXPECT_LT(indexOf("MainPage/Frame"), indexOf("TopInfoPage/Frame"));
}

} // namespace
