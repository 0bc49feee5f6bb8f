// The debug console under a real mouse: clicks in an SDL window (the dummy video driver) open the console from
// its entry, choose a category by its button and close it again, and none reaches the game's UI meanwhile.
#include "engine/core/Screen.h"
#include "engine/debug/DebugGui.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Window.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/GameConsoleWindow.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using Nerith::Framework::GameConsole;
using Nerith::Framework::GameConsoleConfig;

// Holds what the test needs: a game button on its own canvas, an SDL window and the debug console.
// Members are built from the top down, so saved takes the shared flag before the constructor body
// overwrites it, and h exists before the window and is destroyed after it.
struct MouseConsole {
    engine::Harness h;
    bool saved = GameConsoleConfig::Instance()->IsDebug;
    std::shared_ptr<engine::window::Window> window;
    Nerith::Framework::GameConsoleWindow *console = nullptr;
    engine::Button *gameButton = nullptr;
    int gameClicks = 0;

    MouseConsole() {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::ui::setScreenSize({1080, 1920});
        engine::EventSystem::current();
        auto *canvas = engine::world().createUiObject("GameCanvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::GraphicRaycaster>();
        auto *b = engine::world().createUiObject("GameButton", &canvas->transform());
        // Measured from the screen's centre with y upwards: on 1080 x 1920 this is 840 from the
        // left and 1760 from the top, the point clickGameButton aims at.
        b->rectTransform()->anchoredPosition = {300, -800};
        b->rectTransform()->sizeDelta = {200, 120};
        b->addComponent<engine::Image>();
        gameButton = b->addComponent<engine::Button>();
        gameButton->onClick.addListener([this] { ++gameClicks; });
        window = engine::window::open();
        GameConsole::Clear();
        GameConsoleConfig::Instance()->IsDebug = true;
        GameConsole::Init();
        console = GameConsole::Instance();
        h.step(2);
    }
    // The config is a shared instance, so the flag found at the start is put back for later tests.
    ~MouseConsole() {
        GameConsole::Clear();
        GameConsoleConfig::Instance()->IsDebug = saved;
    }
    // A left click at a point of the screen, from its top-left, in the window's pixels.
    void click(float x, float yFromTop) {
        // Window pixels per screen unit: a window 540 pixels wide would give 0.5, and x = 840
        // would become 420. The same factor serves y, which supposes that the window keeps the
        // screen's proportions.
        const float k = window->pixelSize().x / static_cast<float>(engine::screen().width);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(x * k);
            e.button.y = static_cast<int>(yFromTop * k);
            SDL_PushEvent(&e);
            // Stepping after each event puts press and release in different frames.
            h.step(2);
        }
    }
    void clickGameButton() { click(540 + 300, 960 + 800); }
};

TEST(ConsoleWindow, ARealMouseOpensTheConsoleChoosesACategoryAndClosesItWhileTheGameGetsNoClick) {
    MouseConsole m;
    ASSERT_NE(m.console, nullptr);
    // This first click proves the aim; without it an unchanged count later could just mean a miss.
    m.clickGameButton();
    ASSERT_EQ(m.gameClicks, 1) << "the game's button is where the mouse clicks";

    m.click(60, 210);
    ASSERT_TRUE(m.console->IsOpenWindow());
    const auto *log = engine::debug::DebugGui::instance().find("button", "日志");
    ASSERT_NE(log, nullptr);
    // A width of zero would mean a button not laid out yet, with no middle to click.
    ASSERT_GT(log->rect.width, 0);
    m.click(log->rect.x + log->rect.width / 2, log->rect.y + log->rect.height / 2);
    EXPECT_EQ(m.console->CurrentCategoryName(), "日志");
    m.clickGameButton();
    EXPECT_EQ(m.gameClicks, 1) << "the open console keeps the clicks";

    // The point that opened the console also closes it.
    m.click(60, 210);
    EXPECT_FALSE(m.console->IsOpenWindow());
    m.clickGameButton();
    EXPECT_EQ(m.gameClicks, 2);
}

} // namespace
