// The SDL window back end: what it draws (offscreen, read back as a PNG) and how the mouse reaches the UI
// (SDL's dummy video driver, with mouse events pushed as the desktop would send them).
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "engine/window/XEventWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace {
using namespace engine;

struct Rgb {
    int r, g, b;
};

// Owns a PNG read back from disk.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    // x, y from the picture's top-left.
    Rgb at(int x, int y) const {
        auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

void expectNear(Rgb got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r * 255, 3) << where;
    EXPECT_NEAR(got.g, want.g * 255, 3) << where;
    EXPECT_NEAR(got.b, want.b * 255, 3) << where;
}

// A small PNG, made with SDL: red on the left half, blue on the right.
std::vector<std::uint8_t> twoColourPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto file = std::filesystem::temp_directory_path() / ("hh-two-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return bytes;
}

struct WindowTest : ::testing::Test {
    Harness h;
    GameObject* cv = nullptr;
    WindowTest() {
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
        cv = world().createUiObject("C");
        cv->addComponent<Canvas>();
        cv->addComponent<GraphicRaycaster>();
    }
    template <class T> T* add(const std::string& name, vec2 pos, vec2 size) {
        GameObject* g = world().createUiObject(name, &cv->transform());
        g->rectTransform()->anchoredPosition = pos;
        g->rectTransform()->sizeDelta = size;
        return g->addComponent<T>();
    }
    std::filesystem::path shot() { return h.persistentDataPath() / "shot.png"; }
};

TEST_F(WindowTest, OffscreenDrawsQuadsSpritesPlaceholdersAndTextAtHalfSize) {
    auto window = window::open({.offscreen = true});
    ASSERT_EQ(window->pixelSize(), vec2(540, 960));
    // Engine y is up; picture rows count from the top. At half size, (540, 960) on screen is (270, 480).
    add<Image>("Solid", {-300, 600}, {200, 200})->color = {0, 1, 0, 1};

    Texture2D tex;
    tex.name = "two";
    tex.width = 8;
    tex.height = 4;
    tex.pixels.data = twoColourPng();
    Sprite right;
    right.name = "right";
    right.texture = &tex;
    right.rect = {4, 0, 4, 4};
    add<Image>("Sprite", {300, 600}, {200, 200})->sprite = &right;

    Sprite blank;
    blank.name = "ui_placeholder_block";
    add<Image>("Placeholder", {-300, -600}, {200, 200})->sprite = &blank;

    auto* label = add<Text>("Label", {0, 0}, {800, 200});
    label->text = "Hearthold";
    label->fontSize = 120;
    label->color = Color::white();
    h.step();
    ASSERT_TRUE(window->screenshot(shot()));

    Picture p(shot());
    ASSERT_NE(p.s, nullptr);
    EXPECT_EQ(p.s->w, 540);
    EXPECT_EQ(p.s->h, 960);
    expectNear(p.at(120, 180), {0, 1, 0, 1}, "solid quad");
    expectNear(p.at(420, 180), {0, 0, 1, 1}, "the sprite's half of its texture");
    expectNear(p.at(120, 780), window::placeholderColor("ui_placeholder_block"), "placeholder");
    expectNear(p.at(5, 5), {0, 0, 0, 1}, "background");
    // The label's box (from 70 to 470 across, 430 to 530 down) has lit pixels: glyphs were drawn.
    int lit = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 70; x < 470; ++x) lit += p.at(x, y).r > 128;
    EXPECT_GT(lit, 200);
}

// A 6 x 6 PNG: a 2-pixel red border around a centre of the given colour.
std::vector<std::uint8_t> framePng(SDL_Color centre) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect mid{2, 2, 2, 2};
    SDL_FillRect(s, &mid, SDL_MapRGBA(s->format, centre.r, centre.g, centre.b, centre.a));
    auto file = std::filesystem::temp_directory_path() / ("hh-frame-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return bytes;
}

TEST_F(WindowTest, SlicedSpritesKeepTheirBordersAndFilledImagesShowTheirShare) {
    auto window = window::open({.offscreen = true});
    Texture2D solid, hollow;
    solid.name = "solid";
    hollow.name = "hollow";
    solid.width = solid.height = hollow.width = hollow.height = 6;
    solid.pixels.data = framePng({0, 0, 255, 255});
    hollow.pixels.data = framePng({0, 0, 0, 0});
    // 2 texture pixels at 10 pixels per unit: 20 screen pixels of border, 10 in the half-size window.
    auto sprite = [](Sprite& sp, Texture2D& t) {
        sp.texture = &t;
        sp.rect = {0, 0, 6, 6};
        sp.border = {2, 2, 2, 2};
        sp.pixelsPerUnit = 10;
    };
    Sprite a, b;
    a.name = "a";
    b.name = "b";
    sprite(a, solid);
    sprite(b, hollow);
    auto* left = add<Image>("Solid", {-270, 480}, {400, 400});
    left->sprite = &a;
    left->type = ImageType::Sliced;
    add<Image>("Under", {270, 480}, {400, 400})->color = {0, 1, 0, 1};
    auto* right = add<Image>("Hollow", {270, 480}, {400, 400});
    right->sprite = &b;
    right->type = ImageType::Sliced;
    auto* bar = add<Image>("Bar", {0, -480}, {800, 100});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0.25f);
    bar->color = {1, 1, 0, 1};
    h.step();
    ASSERT_TRUE(window->screenshot(shot()));
    Picture p(shot());
    ASSERT_NE(p.s, nullptr);
    // The solid frame spans x 35..235, y 140..340 in the picture.
    expectNear(p.at(40, 240), {1, 0, 0, 1}, "inside the left border");
    expectNear(p.at(135, 240), {0, 0, 1, 1}, "the stretched centre");
    expectNear(p.at(135, 335), {1, 0, 0, 1}, "inside the bottom border");
    expectNear(p.at(55, 240), {0, 0, 1, 1}, "just past the left border");
    expectNear(p.at(135, 155), {0, 0, 1, 1}, "just below the top border");
    // The hollow one shows what lies under its clear centre.
    expectNear(p.at(405, 240), {0, 1, 0, 1}, "through the clear centre");
    expectNear(p.at(310, 240), {1, 0, 0, 1}, "the hollow frame's border");
    // The bar spans x 70..470 at y 695..745; a quarter of it is filled from the left.
    expectNear(p.at(120, 720), {1, 1, 0, 1}, "the filled quarter");
    expectNear(p.at(300, 720), {0, 0, 0, 1}, "past the fill");
}

TEST_F(WindowTest, AMaskClipsWhatItsChildrenDraw) {
    auto window = window::open({.offscreen = true});
    auto* viewport = add<RectMask2D>("Viewport", {0, 0}, {400, 200});
    GameObject* cell = world().createUiObject("Cell", &viewport->transform());
    cell->rectTransform()->sizeDelta = {600, 600};
    cell->addComponent<Image>()->color = {1, 0, 1, 1};
    h.step();
    ASSERT_TRUE(window->screenshot(shot()));
    Picture p(shot());
    // The mask spans x 170..370, y 430..530 in the picture; the cell would reach 120..420, 330..630.
    expectNear(p.at(270, 480), {1, 0, 1, 1}, "inside the mask");
    expectNear(p.at(150, 480), {0, 0, 0, 1}, "left of the mask");
    expectNear(p.at(270, 400), {0, 0, 0, 1}, "above the mask");
}

TEST_F(WindowTest, AnUnchangedFrameIsNotDrawnAgain) {
    auto window = window::open({.offscreen = true});
    auto* img = add<Image>("Solid", {0, 0}, {200, 200});
    h.step();
    EXPECT_EQ(window->framesDrawn(), 1);
    h.step(5);
    EXPECT_EQ(window->framesDrawn(), 1);
    img->color = {1, 0, 0, 1};
    h.step();
    EXPECT_EQ(window->framesDrawn(), 2);
    ASSERT_TRUE(window->screenshot(shot()));
    expectNear(Picture(shot()).at(270, 480), {1, 0, 0, 1}, "the changed quad");
}

// Idle, the window draws and presents nothing; a tap that changes the page costs one frame.
TEST(WindowIdle, AnIdleWindowPresentsNothingUntilATapChangesThePage) {
    Harness h;
    ui::setScreenSize({1080, 1920});
    EventSystem::current();
    GameObject* cv = world().createUiObject("C");
    cv->addComponent<Canvas>();
    cv->addComponent<GraphicRaycaster>();
    auto window = window::open({.offscreen = true});
    GameObject* b = world().createUiObject("Ok", &cv->transform());
    b->rectTransform()->sizeDelta = {300, 150};
    b->addComponent<Image>();
    auto* button = b->addComponent<Button>();
    button->transition = Transition::None;
    GameObject* l = world().createUiObject("Label", &b->transform());
    l->rectTransform()->sizeDelta = {300, 150};
    auto* label = l->addComponent<Text>();
    label->text = "Collect";
    button->onClick.addListener([&] { label->text = "Collected"; });
    h.step(5);
    int drawn = window->framesDrawn();
    EXPECT_GE(drawn, 1);
    h.step(60);
    EXPECT_EQ(window->framesDrawn(), drawn);
    inputSystem().testDriver()->touchDown(0, {540, 960});
    h.step();
    inputSystem().testDriver()->touchUp(0);
    h.step(60);
    EXPECT_EQ(label->text, "Collected");
    EXPECT_EQ(window->framesDrawn(), drawn + 1);
}

// A bar creeping by a tenth of a window pixel a frame is drawn when it has grown a pixel, not each frame.
TEST(WindowIdle, ACreepingFillIsDrawnOncePerPixelItGains) {
    Harness h;
    ui::setScreenSize({1080, 1920});
    GameObject* cv = world().createUiObject("C");
    cv->addComponent<Canvas>();
    auto window = window::open({.offscreen = true});
    ASSERT_EQ(window->pixelSize().x, 540);
    GameObject* bar = world().createUiObject("Bar", &cv->transform());
    bar->rectTransform()->sizeDelta = {200, 20};
    auto* fill = bar->addComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->setFillAmount(0.2f);
    h.step(2);
    int drawn = window->framesDrawn();
    // 200 screen units are 100 window pixels: 0.001 of the fill a frame is a tenth of a pixel.
    for (int i = 1; i <= 60; ++i) {
        fill->setFillAmount(0.2f + 0.001f * static_cast<float>(i));
        h.step();
    }
    EXPECT_GE(window->framesDrawn() - drawn, 5);
    EXPECT_LE(window->framesDrawn() - drawn, 7);
}

// A fill that changes by less than a pixel is drawn again exactly when the window's pixels change: the
// kept picture then matches a whole redraw of the frame, and a change that rounds to the same columns costs
// no frame. The bar spans 100 window pixels from a whole one, so the fill is its width in pixels / 100.
TEST(WindowIdle, ASubPixelFillPresentsExactlyWhenItsColumnsChange) {
    struct Case {
        float from, to;
        bool presents;
    };
    const Case cases[] = {
        {0.499f, 0.501f, true},    // 49.9 to 50.1 pixels: the 50th column fills
        {0.504f, 0.506f, false},   // 50.4 to 50.6: still 50 columns
        {0.301f, 0.309f, false},
    };
    for (const Case& c : cases) {
        Harness h;
        ui::setScreenSize({1080, 1920});
        GameObject* cv = world().createUiObject("C");
        cv->addComponent<Canvas>();
        GameObject* bar = world().createUiObject("Bar", &cv->transform());
        bar->rectTransform()->sizeDelta = {200, 20};
        auto* fill = bar->addComponent<Image>();
        fill->color = {0, 1, 0, 1};
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->setFillAmount(c.from);
        // Green columns on the bar's middle row (window pixel 480).
        auto columns = [](const std::filesystem::path& file) {
            Picture p(file);
            int n = 0;
            for (int x = 0; p.s && x < p.s->w; ++x) n += p.at(x, 480).g > 128;
            return n;
        };
        const auto kept = h.persistentDataPath() / "kept.png", whole = h.persistentDataPath() / "whole.png";
        {
            auto window = window::open({.offscreen = true, .gl = false});
            h.step(2);
            const int drawn = window->framesDrawn();
            fill->setFillAmount(c.to);
            h.step();
            EXPECT_EQ(window->framesDrawn() - drawn, c.presents ? 1 : 0) << c.from << " to " << c.to;
            ASSERT_TRUE(window->screenshot(kept));
        }
        render::renderSystem().setBackend(render::Backend::Off);
        auto fresh = window::open({.offscreen = true, .gl = false});
        h.step();
        ASSERT_TRUE(fresh->screenshot(whole));
        EXPECT_EQ(columns(kept), columns(whole)) << c.from << " to " << c.to;
        EXPECT_EQ(columns(whole), static_cast<int>(c.to * 100)) << c.from << " to " << c.to;
    }
}

// A change drawn over the kept picture (a bar's fill, a counter's digits, under a translucent panel) leaves
// the picture a whole redraw of the same page makes.
TEST(WindowIdle, APartRedrawLeavesThePictureAWholeRedrawMakes) {
    Harness h;
    ui::setScreenSize({1080, 1920});
    GameObject* cv = world().createUiObject("C");
    cv->addComponent<Canvas>();
    auto add = [&](const char* name, vec2 pos, vec2 size) {
        GameObject* g = world().createUiObject(name, &cv->transform());
        g->rectTransform()->anchoredPosition = pos;
        g->rectTransform()->sizeDelta = size;
        return g;
    };
    add("Bg", {0, 0}, {1080, 1920})->addComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 1};
    auto* fill = add("Bar", {0, 300}, {400, 40})->addComponent<Image>();
    fill->color = {0.4f, 0.9f, 0.4f, 1};
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->setFillAmount(0.3f);
    // Digits running past a narrow rect: the old ones must go too.
    auto* count = add("Count", {240, 360}, {40, 80})->addComponent<Text>();
    count->overflow = true;
    count->wrap = false;
    count->fontSize = 60;
    count->text = "5,071,000";
    add("Panel", {100, 330}, {300, 120})->addComponent<Image>()->color = {1, 1, 1, 0.5f};
    const auto before = h.persistentDataPath() / "part.png", after = h.persistentDataPath() / "whole.png";
    {
        auto window = window::open({.offscreen = true});
        h.step(2);
        int drawn = window->framesDrawn();
        fill->setFillAmount(0.8f);
        count->text = "7";
        h.step();
        EXPECT_EQ(window->framesDrawn(), drawn + 1);
        ASSERT_TRUE(window->screenshot(before));
    }
    render::renderSystem().setBackend(render::Backend::Off);
    auto fresh = window::open({.offscreen = true});
    h.step();
    ASSERT_TRUE(fresh->screenshot(after));
    Picture part(before), whole(after);
    ASSERT_TRUE(part.s && whole.s);
    int differ = 0;
    for (int y = 0; y < whole.s->h; ++y)
        for (int x = 0; x < whole.s->w; ++x) {
            Rgb a = part.at(x, y), b = whole.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
        }
    EXPECT_EQ(differ, 0);
    expectNear(part.at(238, 330), {0.4f, 0.9f, 0.4f, 1}, "the bar's new fill, left of the panel");
}

TEST_F(WindowTest, PlaceholderColoursAreStablePerAddress) {
    EXPECT_EQ(window::placeholderColor("icon_coin"), window::placeholderColor("icon_coin"));
    EXPECT_NE(window::placeholderColor("icon_coin"), window::placeholderColor("icon_diamond"));
    EXPECT_EQ(window::placeholderColor("icon_coin").a, 1);
}

TEST_F(WindowTest, AClickInTheWindowArrivesAsATapOnTheButton) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = window::open();
    auto* button = add<Button>("Ok", {200, -300}, {300, 150});
    button->gameObject().addComponent<Image>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    h.step();
    // The button's centre (740, 660) on screen, in window pixels from the top-left.
    vec2 px = window->pixelSize();
    float k = px.x / 1080;
    auto send = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(740 * k);
        e.button.y = static_cast<int>((1920 - 660) * k);
        SDL_PushEvent(&e);
    };
    send(SDL_MOUSEBUTTONDOWN);
    h.step();
    EXPECT_EQ(inputSystem().touchCount(), 1);
    EXPECT_EQ(inputSystem().touch(0).fingerId, 0);
    send(SDL_MOUSEBUTTONUP);
    h.step(2);
    EXPECT_EQ(clicks, 1);
    // A press and release between two frames is still one tap.
    send(SDL_MOUSEBUTTONDOWN);
    send(SDL_MOUSEBUTTONUP);
    h.step(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, EscapeIsTheBackKeyTheWheelScrollsResizingChangesTheScreenAndClosingAsksToQuit) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = window::open();
    h.step();
    // Screen pixels per window pixel stay as they were at the start.
    float k = 1080 / window->pixelSize().x;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.windowID = window->windowId();
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 600;
    resize.window.data2 = 400;
    SDL_PushEvent(&resize);
    h.step();
    EXPECT_EQ(screen().width, static_cast<int>(std::round(600 * k)));
    EXPECT_EQ(screen().height, static_cast<int>(std::round(400 * k)));
    EXPECT_EQ(window->pixelSize(), vec2(600, 400));
    EXPECT_EQ(h.lastRender().screenSize, vec2(screen().width, screen().height));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    bool back = false;
    for (int i = 0; i < 3 && !back; ++i) {
        h.step();
        back = input::backPressed();
    }
    EXPECT_TRUE(back);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    SDL_PushEvent(&wheel);
    h.step();
    EXPECT_GT(input::axis("Mouse ScrollWheel"), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    h.step(2);
    EXPECT_TRUE(h.engine().quitDone());
}

// True once `done` holds, checked until two seconds have passed.
template <class Done> bool within2s(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done())
        if (std::chrono::steady_clock::now() > end) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// On X a quiet frame leaves SDL's pump out: the watch must see what X sends, and the window must still get
// what X and SDL's own queue hold on the next frame. Without a display the test runs itself under Xvfb.
TEST_F(WindowTest, OnXAQuietWindowStillGetsWhatXAndSdlSend) {
    if (!std::getenv("DISPLAY")) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no X display and no xvfb-run";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 1280x1024x24' " + self +
                                " --gtest_filter=WindowTest.OnXAQuietWindowStillGetsWhatXAndSdlSend";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto window = window::open({.width = 540, .height = 960, .gl = false});
    SDL_Window* sdl = SDL_GetWindowFromID(window->windowId());
    window::XEventWatch watch(sdl);
    ASSERT_TRUE(watch.watching());
    // Mapping the window brings a few events; then X has nothing to say.
    SDL_Event e;
    EXPECT_TRUE(within2s([&] {
        while (SDL_PollEvent(&e)) {}
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !watch.mayHaveEvents();
    }));
    // A new title comes back as a property event on the socket.
    SDL_SetWindowTitle(sdl, "Quiet");
    EXPECT_TRUE(within2s([&] { return watch.mayHaveEvents(); }));

    h.step();
    const float k = 1080 / window->pixelSize().x;
    SDL_SetWindowSize(sdl, 400, 300);
    EXPECT_TRUE(within2s([&] {
        h.step();
        return window->pixelSize() == vec2(400, 300);
    }));
    EXPECT_EQ(screen().width, static_cast<int>(std::round(400 * k)));
    // A press in SDL's queue arrives on the very next frame, X quiet or not.
    h.step();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = window->windowId();
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = 100;
    down.button.y = 100;
    SDL_PushEvent(&down);
    h.step();
    EXPECT_EQ(inputSystem().touchCount(), 1);
}

} // namespace

namespace {

// The scene under the UI: a camera and a red quad renderer filling the middle of the screen, and a green
// image at the top of a canvas.
struct SceneAndUi {
    Mesh mesh;
    Material material;
    explicit SceneAndUi() {
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
        auto* cam = world().createObject("Cam");
        cam->addComponent<Camera>()->orthographicSize = 3;
        cam->transform().setPosition({0, 0, -10});
        const vec3 v[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh.setVertices(v);
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        mesh.setTriangles(idx, 0);
        material.shader = "Hearthold/Static";
        material.setVector(shader::propertyToId("_BaseColor"), {1, 0, 0, 1});
        auto* quad = world().createObject("Quad");
        quad->addComponent<MeshFilter>()->mesh = &mesh;
        quad->addComponent<MeshRenderer>()->setSharedMaterial(&material);
        GameObject* cv = world().createUiObject("C");
        cv->addComponent<Canvas>();
        GameObject* g = world().createUiObject("Top", &cv->transform());
        g->rectTransform()->anchoredPosition = {0, 800};
        g->rectTransform()->sizeDelta = {200, 100};
        g->addComponent<Image>()->color = {0, 1, 0, 1};
    }
};

TEST(GlWindow, WithGlTurnedOffTheWindowDrawsTheUiAloneWithoutAWarning) {
    Harness h;
    SceneAndUi scene;
    auto window = window::open({.offscreen = true, .gl = false});
    EXPECT_EQ(window->name(), "sdl");
    h.step();
    const auto shot = h.persistentDataPath() / "shot.png";
    ASSERT_TRUE(window->screenshot(shot));
    Picture p(shot);
    expectNear(p.at(270, 80), {0, 1, 0, 1}, "the UI");
    expectNear(p.at(270, 480), {0, 0, 0, 1}, "no scene under it");
    EXPECT_EQ(h.log().count(LogLevel::Warning), 0);
    EXPECT_FALSE(render::renderSystem().lastFrame().cameraPasses.empty()) << "the frame still holds the scene";
}

TEST(GlWindow, AShaderThatDoesNotCompileIsNamedOnceItsObjectsAreSkippedAndTheUiStillDraws) {
    struct Folder {
        std::filesystem::path path;
        ~Folder() { std::filesystem::remove_all(path); }
    } folder{std::filesystem::temp_directory_path() / ("hh-badshader-" + std::to_string(::getpid()))};
    const auto& data = folder.path;
    const auto shaders = data / "Resources" / "Shaders";
    std::filesystem::create_directories(shaders);
    std::filesystem::copy_file(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders" / "Static.frag",
                               shaders / "Static.frag", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(shaders / "Static.vert") << "#version 330 core\nvoid main() { this is not a shader; }\n";
    std::ofstream(shaders / "Shaders.json")
        << R"({"shaders": [{"name": "Hearthold/Static", "files": ["Static.frag", "Static.vert"], "keywords": []}]})";
    Harness h({.dataPath = data});
    SceneAndUi scene;
    auto window = window::open({.offscreen = true});
    if (window->name() == "sdl") GTEST_SKIP() << "no OpenGL 3.3 context";
    h.step(3);
    const auto shot = h.persistentDataPath() / "shot.png";
    ASSERT_TRUE(window->screenshot(shot));
    Picture p(shot);
    expectNear(p.at(270, 80), {0, 1, 0, 1}, "the UI");
    expectNear(p.at(270, 480), {0, 0, 0, 1}, "the quad of the broken shader is skipped");
    int named = 0;
    for (const auto& line : h.log().lines()) named += line.text.find("Static.vert") != std::string::npos;
    EXPECT_EQ(named, 1) << "the driver's text is logged once, with the file";
}

// The scene's signature reads a material's values only when its count moved: every way of changing what the
// quad draws with still shows in the frame it happens, and a value set again to itself draws nothing.
TEST(GlWindow, EveryChangeOfAQuadsMaterialOrBlockShowsInItsFrame) {
    Harness h({.dataPath = HH_DATA_DIR});
    SceneAndUi scene;
    auto window = window::open({.offscreen = true});
    if (window->name() == "sdl") GTEST_SKIP() << "no OpenGL 3.3 context";
    const int base = shader::propertyToId("_BaseColor");
    auto* renderer = world().find("Quad")->getComponent<MeshRenderer>();
    Material blue;
    blue.copyFrom(scene.material);
    blue.setVector(base, {0, 0, 1, 1});
    h.step(2);
    const std::vector<std::tuple<const char*, std::function<void()>, Color>> changes = {
        {"the material's value", [&] { scene.material.setVector(base, {0, 1, 0, 1}); }, {0, 1, 0, 1}},
        {"a block over it", [&] {
             MaterialPropertyBlock block;
             block.setVector(base, {1, 1, 0, 1});
             renderer->setPropertyBlock(block);
         }, {1, 1, 0, 1}},
        {"the block taken off", [&] { renderer->setPropertyBlock({}); }, {0, 1, 0, 1}},
        {"another material copied over it", [&] { scene.material.copyFrom(blue); }, {0, 0, 1, 1}},
        {"the material swapped", [&] {
             blue.setVector(base, {1, 0, 1, 1});
             renderer->setSharedMaterial(&blue);
         }, {1, 0, 1, 1}},
    };
    const auto shot = h.persistentDataPath() / "shot.png";
    for (const auto& [what, change, colour] : changes) {
        SCOPED_TRACE(what);
        const int drawn = window->framesDrawn();
        change();
        h.step();
        EXPECT_EQ(window->framesDrawn(), drawn + 1);
        ASSERT_TRUE(window->screenshot(shot));
        expectNear(Picture(shot).at(270, 480), colour, what);
    }
    const int drawn = window->framesDrawn();
    blue.setVector(base, {1, 0, 1, 1});
    h.step();
    EXPECT_EQ(window->framesDrawn(), drawn) << "the same value again draws nothing";
}

// A raw image showing a render texture: what its camera drew with GL, a flat colour of the image without.
TEST(GlWindow, ARawImageShowsWhatItsTexturesCameraDrewOrAFlatColourWithoutGl) {
    for (const bool gl : {true, false}) {
        SCOPED_TRACE(gl ? "gl" : "no gl");
        Harness h({.dataPath = HH_DATA_DIR});
        SceneAndUi scene;
        Camera* screenCam = Camera::allCameras().front();
        screenCam->cullingMask = 0;
        auto* go = world().createObject("PictureCam");
        go->transform().setPosition({0, 0, -10});
        auto* cam = go->addComponent<Camera>();
        cam->orthographicSize = 2;
        cam->backgroundColor = {0, 0, 1, 1};
        RenderTexture texture(64, 64, 24, RenderTextureFormat::ARGB32);
        ASSERT_TRUE(texture.create());
        cam->targetTexture = &texture;
        GameObject* cv = world().createUiObject("Pictures");
        cv->addComponent<Canvas>();
        GameObject* g = world().createUiObject("Picture", &cv->transform());
        g->rectTransform()->sizeDelta = {400, 400};
        auto* raw = g->addComponent<RawImage>();
        raw->texture = &texture;
        auto window = window::open({.offscreen = true, .gl = gl});
        if (gl && window->name() == "sdl") {
            std::printf("no OpenGL 3.3 context: only the flat colour is checked\n");
            continue;
        }
        h.step(2);
        const auto shot = h.persistentDataPath() / "shot.png";
        ASSERT_TRUE(window->screenshot(shot));
        Picture p(shot);
        if (gl) {
            // The picture spans window pixels 170..370; its camera's quad the middle half of it.
            const Rgb mid = p.at(270, 480);
            EXPECT_GT(mid.r, 100) << "the camera's quad";
            EXPECT_LT(mid.g + mid.b, 10);
            expectNear(p.at(190, 480), {0, 0, 1, 1}, "the camera's background");
            expectNear(p.at(100, 480), {0, 0, 0, 1}, "the screen camera sees nothing");
        } else {
            expectNear(p.at(270, 480), {1, 1, 1, 1}, "the image's own colour");
        }
    }
}

// A still scene is not drawn again: not when its mesh is refilled with what it held, nor under a changed UI
// (which goes over the kept picture); a material that changes colour is.
TEST(WindowIdle, AStillSceneIsDrawnOnlyWhenWhatItShowsChanges) {
    Harness h({.dataPath = HH_DATA_DIR});
    SceneAndUi scene;
    auto window = window::open({.offscreen = true});
    if (window->name() == "sdl") GTEST_SKIP() << "no OpenGL 3.3 context";
    h.step(3);
    const int drawn = window->framesDrawn();
    h.step(30);
    EXPECT_EQ(window->framesDrawn(), drawn) << "idle";
    const std::vector<vec3> same = scene.mesh.vertices;
    const std::vector<std::uint32_t> triangles = scene.mesh.subMeshes[0];
    scene.mesh.clear();
    scene.mesh.setVertices(same);
    scene.mesh.setTriangles(triangles, 0);
    h.step();
    EXPECT_EQ(window->framesDrawn(), drawn) << "refilled with the same content";
    scene.material.setVector(shader::propertyToId("_BaseColor"), {0, 0, 1, 1});
    h.step();
    EXPECT_EQ(window->framesDrawn(), drawn + 1) << "a new colour";
    world().find("C/Top")->getComponent<Image>()->color = {1, 1, 0, 1};
    h.step();
    EXPECT_EQ(window->framesDrawn(), drawn + 2) << "a changed UI";
    const auto shot = h.persistentDataPath() / "shot.png";
    ASSERT_TRUE(window->screenshot(shot));
    Picture p(shot);
    expectNear(p.at(270, 80), {1, 1, 0, 1}, "the changed UI");
    const Rgb mid = p.at(270, 480);
    EXPECT_GT(mid.b, 100) << "the kept scene's blue quad";
    EXPECT_LT(mid.r + mid.g, 10);
}

} // namespace
