// `hearthold --screenshot` after a fast run: offscreen, and in a real window under Xvfb when it is
// installed. The picture must show the main page's frame and the top bar in their art's colours.
#include "engine/testing/BuildPaths.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string hearthold() {
    return std::string(engine::buildBinaryDir()) + "/apps/hearthold/hearthold";
}

struct Rgb {
    int r, g, b;
};

struct Shot {
    SDL_Surface *s = nullptr;
    explicit Shot(const fs::path &file) {
        if (SDL_Surface *raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() {
        if (s)
            SDL_FreeSurface(s);
    }
    Rgb at(int x, int y) const {
        auto *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4; }

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

fs::path workFolder(const std::string &name) {
    fs::path dir = fs::temp_directory_path() / ("hh-shot-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The colours of content/packages/assets/Assets/UI/Art: the bar's band and the main frame's outer border.
constexpr Rgb kTopBar{47, 111, 115};
constexpr Rgb kMainFrame{59, 91, 122};

void expectMainPageAndTopBar(const fs::path &png) {
    Shot shot(png);
    ASSERT_NE(shot.s, nullptr) << "no PNG at " << png;
    ASSERT_EQ(shot.s->w, 540);
    ASSERT_EQ(shot.s->h, 960);
    // Across the top band, most of a row is the bar's colour (texts or icons may sit on it).
    int bar = 0;
    for (int x = 0; x < 540; x += 4)
        bar += near(shot.at(x, 4), kTopBar);
    EXPECT_GT(bar, 100) << "row 4 at the centre is " << describe(shot.at(270, 4));
    // Down the left edge, below the bar, the main page's frame.
    int frame = 0;
    for (int y = 200; y < 900; y += 10)
        frame += near(shot.at(1, y), kMainFrame);
    EXPECT_GT(frame, 60) << "column 1 at the middle is " << describe(shot.at(1, 480));
}

int run(const std::string &command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

// A new game starts past the tutorial and its unlock pop-ups, then runs its frames: the script the screenshot runs play.
std::string startScript(const fs::path &dir, int frames) {
    fs::path file = dir / "start.txt";
    std::ofstream(file) << "tutorial complete-all\nclose-popups\nframes " << frames << "\n";
    return file.string();
}

TEST(Screenshot, AFastRunWritesTheLastFrameOffscreen) {
    fs::path dir = workFolder("offscreen");
    std::string cmd = hearthold() + " --fast --script " + startScript(dir, 120) + " --screenshot " +
                      (dir / "shot.png").string() + " --data-dir " + (dir / "player").string();
    ASSERT_EQ(run(cmd), 0) << cmd;
    expectMainPageAndTopBar(dir / "shot.png");
    fs::remove_all(dir);
}

TEST(Screenshot, TheWindowUnderXvfbShowsTheMainPageAndTopBar) {
    if (run("command -v xvfb-run") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    fs::path dir = workFolder("xvfb");
    // The desktop libraries behind a real window (D-Bus, the GL driver) keep allocations past exit, which a
    // sanitizer build would report as leaks of the game; the offscreen run above keeps the leak check.
    std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 1280x1024x24' " + hearthold() +
                      " --window --fast --script " + startScript(dir, 120) + " --screenshot " +
                      (dir / "shot.png").string() + " --data-dir " + (dir / "player").string();
    ASSERT_EQ(run(cmd), 0) << cmd;
    expectMainPageAndTopBar(dir / "shot.png");
    fs::remove_all(dir);
}

TEST(Screenshot, AScreenshotThatCannotBeWrittenFailsTheRun) {
    fs::path dir = workFolder("unwritable");
    std::string cmd = hearthold() + " --fast --frames 5 --screenshot " + (dir / "no/such/folder/shot.png").string() +
                      " --data-dir " + (dir / "player").string();
    EXPECT_NE(run(cmd), 0);
    fs::remove_all(dir);
}

} // namespace
