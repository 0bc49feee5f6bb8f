// The scene check: each level and the home drawn offscreen with GL at its default view and at the framing of each
// zone a tap frames, and read from the frame as a player sees it: the scene's instances drawn, not mostly one flat
// colour, every world text legible over what is under it, the starting room and every framed target in the screen
// the HUD leaves, and no asset lookup failing. HH_SCENE_SHOTS_DIR keeps each frame as a PNG.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/home/HomeManager.h"
#include "game/hud/MainPage.h"
#include "game/level/LevelSystem.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimMainCamera.h"
#include "game/ui/framework/ScreenFreeArea.h"

#include "engine/render/Render.h"
#include "engine/window/Window.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace play;
using Nerith::LightWeightUI::ScreenFreeArea;
using Nerith::LightWeightUI::UIPageId;

// A drawn frame's pixels at half the screen's size, rows from the top.
struct Shot {
    int width = 0, height = 0;
    float scale = 0.5f;
    std::vector<unsigned char> rgba;
    engine::Color at(float screenX, float screenY) const {
        const int x = std::clamp(static_cast<int>(screenX * scale), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screenY * scale), 0, height - 1);
        const unsigned char *p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
};

float luminance(engine::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The GL window the frames are drawn through, made once; none where no GL context can be made.
engine::window::Window *glWindow(engine::vec2 screen, std::string &why) {
    static std::unique_ptr<engine::window::Window> window;
    static std::string failed;
    if (!window && failed.empty()) {
        engine::window::WindowConfig config;
        config.offscreen = true;
        config.width = static_cast<int>(screen.x / 2);
        config.height = static_cast<int>(screen.y / 2);
        try {
            window = std::make_unique<engine::window::Window>(config);
            if (window->name().find("gl") == std::string::npos)
                failed = "the offscreen window draws without GL (" + window->name() + ")";
        } catch (const std::exception &e) {
            failed = e.what();
        }
        if (!failed.empty())
            window.reset();
    }
    why = failed;
    return window.get();
}

std::optional<Shot> draw(const engine::render::RecordedFrame &frame, const std::string &name, std::string &why) {
    engine::window::Window *window = glWindow(frame.screenSize, why);
    if (!window)
        return std::nullopt;
    window->present(frame);
    const char *dir = std::getenv("HH_SCENE_SHOTS_DIR");
    const std::filesystem::path file = dir && *dir
                                           ? std::filesystem::path(dir) / (name + ".png")
                                           : std::filesystem::temp_directory_path() / ("hh-scene-" + name + ".png");
    if (!window->screenshot(file)) {
        why = "the window wrote no screenshot";
        return std::nullopt;
    }
    Shot shot;
    int channels = 0;
    unsigned char *px = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    if (!px) {
        why = "the screenshot does not read back";
        return std::nullopt;
    }
    shot.rgba.assign(px, px + static_cast<std::size_t>(shot.width) * shot.height * 4);
    stbi_image_free(px);
    shot.scale = shot.width / frame.screenSize.x;
    if (!dir || !*dir)
        std::filesystem::remove(file);
    return shot;
}

// How many of a text's glyphs show a pixel in the text's colour: none when a page draws over the text.
int glyphsSeen(const Shot &shot, const engine::render::DrawItem &text) {
    int seen = 0;
    for (const auto &glyph : text.text.glyphs) {
        bool found = false;
        for (float y = glyph.rect.yMin(); y < glyph.rect.yMax() && !found; y += 1)
            for (float x = glyph.rect.xMin(); x < glyph.rect.xMax() && !found; x += 1) {
                const engine::Color c = shot.at(x, y);
                found =
                    std::abs(c.r - text.color.r) + std::abs(c.g - text.color.g) + std::abs(c.b - text.color.b) < 0.15f;
            }
        seen += found;
    }
    return seen;
}

engine::vec3 focusCentre(const std::string &zone) {
    auto *object = engine::world().find(zone);
    auto *box = object ? object->getComponentInChildren<AppLogic::SimMainCameraFocusBox>() : nullptr;
    return box ? box->Bounds().center : engine::vec3(NAN);
}

bool inside(const engine::Rect &r, engine::vec2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// What the frame shows wrong, one line each.
std::vector<std::string> readFrame(PlayGame &g, const std::string &name, const std::vector<std::string> &targets,
                                   std::size_t logFrom, std::string &skip) {
    std::vector<std::string> problems;
    const auto &frame = engine::render::renderSystem().lastFrame();
    int visible = 0;
    for (const auto &pass : frame.groupPasses)
        visible += pass.output.visibleInstanceCount;
    if (visible == 0)
        problems.push_back(name + ": no instance of the scene is visible");

    const std::optional<Shot> shot = draw(frame, name, skip);
    if (!shot)
        return problems;
    // The scene's share of one colour, read where no opaque page image covers it: a zone's panel is the page's
    // colour, not the scene's.
    std::vector<char> covered(static_cast<std::size_t>(shot->width) * shot->height, 0);
    for (const auto *item : frame.items()) {
        if (item->kind == engine::render::ItemKind::Text || item->color.a < 0.9f ||
            item->path.find("WorldUI_") != std::string::npos)
            continue;
        const int x0 = std::max(0, static_cast<int>(item->rect.xMin() * shot->scale));
        const int x1 = std::min(shot->width, static_cast<int>(item->rect.xMax() * shot->scale));
        const int y0 = std::max(0, shot->height - static_cast<int>(item->rect.yMax() * shot->scale));
        const int y1 = std::min(shot->height, shot->height - static_cast<int>(item->rect.yMin() * shot->scale));
        for (int y = y0; y < y1; ++y)
            std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(y) * shot->width + x0, std::max(0, x1 - x0), 1);
    }
    std::map<std::uint32_t, int> colours;
    int seen = 0;
    for (std::size_t i = 0, p = 0; i + 3 < shot->rgba.size(); i += 4, ++p)
        if (!covered[p]) {
            ++seen;
            ++colours[shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]];
        }
    int most = 0;
    for (const auto &[colour, n] : colours)
        most = std::max(most, n);
    const double share = seen ? static_cast<double>(most) / seen : 0;
    if (share > 0.5)
        problems.push_back(name + ": " + std::to_string(static_cast<int>(share * 100)) +
                           "% of the scene the pages leave is one colour");

    // World texts against the pixels drawn under them (their glyphs' boxes, less the pixels in the text's colour);
    // a text a page draws over (the top bar, a zone's panel) is not seen, and not read.
    const auto items = frame.items();
    for (std::size_t at = 0; at < items.size(); ++at) {
        const auto *item = items[at];
        if (item->kind != engine::render::ItemKind::Text || item->path.find("WorldUI_") == std::string::npos ||
            item->color.a < 0.5f || glyphsSeen(*shot, *item) == 0)
            continue;
        const engine::vec2 mid = item->rect.min() + item->rect.size() * 0.5f;
        if (mid.x < 0 || mid.y < 0 || mid.x > frame.screenSize.x || mid.y > frame.screenSize.y)
            continue;
        std::vector<float> under;
        for (const auto &glyph : item->text.glyphs)
            for (float y = glyph.rect.yMin(); y < glyph.rect.yMax(); y += 2)
                for (float x = glyph.rect.xMin(); x < glyph.rect.xMax(); x += 2) {
                    const engine::Color c = shot->at(x, y);
                    if (std::abs(c.r - item->color.r) + std::abs(c.g - item->color.g) + std::abs(c.b - item->color.b) >
                        0.3f)
                        under.push_back(luminance(c));
                }
        if (under.empty())
            continue;
        std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
        const float l = under[under.size() / 2], t = luminance(item->color);
        const float ratio = (std::max(l, t) + 0.05f) / (std::min(l, t) + 0.05f);
        if (ratio < 3)
            problems.push_back(name + ": the world text \"" + item->text.text + "\" at " + item->path + " stands at " +
                               std::to_string(ratio).substr(0, 4) + ":1 over the scene, at (" +
                               std::to_string(int(item->rect.x)) + ", " + std::to_string(int(item->rect.y)) + ")");
    }

    // The starting room and the framed targets: in the screen the HUD leaves.
    engine::Camera *camera = engine::Camera::main();
    const engine::Rect free = ScreenFreeArea::Get();
    for (const std::string &target : targets) {
        const engine::vec3 centre = focusCentre(target);
        if (!camera || std::isnan(centre.x)) {
            problems.push_back(name + ": no focus box for " + target);
            continue;
        }
        const engine::vec3 at = camera->worldToScreenPoint(centre);
        if (!inside(free, {at.x, at.y}))
            problems.push_back(name + ": " + target + " shows at (" + std::to_string(int(at.x)) + ", " +
                               std::to_string(int(at.y)) + "), outside the free area (" + std::to_string(int(free.x)) +
                               ", " + std::to_string(int(free.y)) + ", " + std::to_string(int(free.width)) + " x " +
                               std::to_string(int(free.height)) + ")");
    }

    // A failed lookup: by address or guid through the game's assets, or a scene's reference to no asset.
    const auto lines = g.harness().log().lines();
    for (std::size_t i = logFrom; i < lines.size(); ++i) {
        const std::string &t = lines[i].text;
        if (t.find("资产查找失败") != std::string::npos ||
            (t.find("asset '") != std::string::npos && t.find("' not found") != std::string::npos))
            problems.push_back(name + ": logged \"" + t + "\"");
    }
    return problems;
}

std::string joined(const std::vector<std::string> &lines) {
    std::string out;
    for (const auto &l : lines)
        out += "  " + l + "\n";
    return out;
}

// The level on show, read at its default view and then framed on each of its zones by a tap.
void checkLevel(PlayGame &g, int level, const std::string &startingRoom, std::size_t logFrom) {
    g.frames(30);
    std::string skip;
    std::vector<std::string> problems =
        readFrame(g, "level_" + std::to_string(level) + "_default", {startingRoom}, logFrom, skip);
    if (!skip.empty())
        GTEST_SKIP() << "no GL context for the scene check: " << skip;
    auto *camera = g.sim().MainCamera;
    ASSERT_NE(camera, nullptr);
    std::vector<std::string> zones;
    engine::world().forEachObject(
        [&](engine::GameObject &o) {
            if (o.name.rfind("DevZone_", 0) == 0 && o.activeInHierarchy())
                zones.push_back(o.name);
        },
        false);
    // A guide's framing of the starting room, as its focus node frames a zone into the main page's focus area.
    if (auto *model = g.sim().GetDevZoneModelById(std::stoi(startingRoom.substr(startingRoom.find('_') + 1)))) {
        const std::size_t from = g.harness().log().lines().size();
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
        camera->PushCameraState();
        g.sim().FocusCameraAtSimObject(model, main ? main->_rectCameraFocusArea() : nullptr, 1);
        g.harness().stepUntil([&] { return !camera->IsTweening(); }, 240, 1.0 / 60);
        g.frames(5);
        const auto found = readFrame(g, "level_" + std::to_string(level) + "_guide", {startingRoom}, from, skip);
        problems.insert(problems.end(), found.begin(), found.end());
        camera->PopCameraState(0, false, false);
        g.harness().stepUntil([&] { return !camera->IsTweening(); }, 240, 1.0 / 60);
    }
    for (const std::string &zone : zones) {
        const std::size_t from = g.harness().log().lines().size();
        // The player first drags the zone out from under the HUD's columns: the view over its ground point.
        if (auto *main = engine::Camera::main()) {
            const engine::vec3 c = focusCentre(zone), f = main->transform().forward();
            camera->DirectSet(c - f * (c.y / f.y), camera->Size());
            g.frames(10);
        }
        if (!g.tapScene(zone))
            continue;
        // A zone a tap frames: its page locks the camera and the camera's tween ends.
        if (!g.harness().stepUntil([&] { return camera->DisableMoves(); }, 30, 1.0 / 60)) {
            problems.push_back("level " + std::to_string(level) + ": a tap on " + zone + " opens no page");
            continue;
        }
        g.harness().stepUntil([&] { return !camera->IsTweening(); }, 240, 1.0 / 60);
        g.frames(5);
        const auto found = readFrame(g, "level_" + std::to_string(level) + "_" + zone, {zone}, from, skip);
        problems.insert(problems.end(), found.begin(), found.end());
        g.backKey();
        g.harness().stepUntil([&] { return !camera->IsTweening() && !camera->DisableMoves(); }, 240, 1.0 / 60);
        g.frames(5);
    }
    // The widest zoom, once the boundaries have held it: the level's zones in the middle of the view, not the
    // ground past them.
    camera->DirectSet(camera->FinalOffset(), camera->sizeMinMax.y);
    g.frames(120);
    engine::vec3 sum(0);
    for (const std::string &zone : zones)
        sum += focusCentre(zone);
    if (auto *main = engine::Camera::main(); main && !zones.empty()) {
        const engine::vec3 at = main->worldToViewportPoint(sum / static_cast<float>(zones.size()));
        if (at.x < 0.3f || at.x > 0.7f || at.y < 0.3f || at.y > 0.7f)
            problems.push_back("level " + std::to_string(level) + ": at the widest zoom the zones' middle shows at (" +
                               std::to_string(at.x).substr(0, 4) + ", " + std::to_string(at.y).substr(0, 4) +
                               ") of the view");
    }
    EXPECT_TRUE(problems.empty()) << "level " << level << ":\n" << joined(problems);
}

bool enterLevel(PlayGame &g, int level) {
    auto *levels = g.app().LevelSystem();
    if (levels->GetAreaState(level) == AppLogic::AreaState::Unlockable)
        levels->UnlockArea(level);
    if (!levels->IsLevelUnlocked(level) && !levels->TryUnlockLevel(level))
        return false;
    bool shown = false;
    levels->EntryLevel(level, [&] { shown = true; }).forget();
    if (!g.stepUntil(
            900, [&] { return shown; }, "level " + std::to_string(level) + " to show"))
        return false;
    // The level's own first guide is past, as for the first level.
    g.script("tutorial complete-all");
    g.closePopups();
    return true;
}

// Level 102 by the map's taps, past its own first guide as the first level's is.
bool enter102(PlayGame &g) {
    if (!enter102ByTaps(g))
        return false;
    g.script("tutorial complete-all");
    g.closePopups();
    return true;
}

TEST(SceneCheck, Level101AtItsDefaultViewAndEachFraming) {
    PlayerFolder folder("scene101");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    checkLevel(g, 101, "DevZone_1001", 0);
}

TEST(SceneCheck, Level102AfterTheMapsBuyAndEnterRoad) {
    PlayerFolder folder("scene102");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    const std::size_t from = g.harness().log().lines().size();
    ASSERT_TRUE(enter102(g));
    checkLevel(g, 102, "DevZone_2001", from);
}

TEST(SceneCheck, Level103OnceThePlayerLevelOpensItsArea) {
    PlayerFolder folder("scene103");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(enterLevel(g, 102));
    // The set-up: a player far enough on that 103's area opens, with the cash to buy it.
    auto *account = AppLogic::AccountManager::Instance();
    account->GlobalPlayerLevel = 30;
    account->AddCurrency(cfg::Hearthold::GameCurrencyType::Cash,
                         static_cast<std::int64_t>(g.app().LevelSystem()->GetLevelUnlockPrice(103)));
    const std::size_t from = g.harness().log().lines().size();
    ASSERT_TRUE(enterLevel(g, 103));
    checkLevel(g, 103, "DevZone_3001", from);
}

TEST(SceneCheck, TheHomeFromTheMapsHomeRoad) {
    PlayerFolder folder("scenehome");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(enter102(g));
    const std::size_t from = g.harness().log().lines().size();
    ASSERT_TRUE(g.stepUntil(
        300, [] { return PlayGame::shown("MapEntry"); }, "the map's button"));
    ASSERT_TRUE(openWorldMap(g));
    g.wait(1);
    ASSERT_TRUE(g.tap("_btnHome"));
    auto *home = g.app().HomeManager();
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return home->InHome(); }, "the home to show"));
    g.frames(60);
    std::string skip;
    const auto problems = readFrame(g, "home_default", {"HomeDevZone_1"}, from, skip);
    if (!skip.empty())
        GTEST_SKIP() << "no GL context for the scene check: " << skip;
    EXPECT_TRUE(problems.empty()) << "the home:\n" << joined(problems);
}

// Zone 1006's countdown while it is built, framed with its build page open: its time shows whole in the free
// area, under no page.
TEST(SceneCheck, Zone1006sCountdownShowsWholeWhenItsPageFramesIt) {
    PlayerFolder folder("scenecountdown");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *account = AppLogic::AccountManager::Instance();
    account->ChangeGlobalPlayerLevel(std::max(0, 6 - account->GlobalPlayerLevel));
    account->AddCurrency(cfg::Hearthold::GameCurrencyType::Cash, static_cast<std::int64_t>(100000));
    auto *camera = g.sim().MainCamera;
    const int zone = 1006;
    const std::string name = "DevZone_" + std::to_string(zone);
    ASSERT_TRUE(g.tapScene(name));
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page of " + name));
    ASSERT_TRUE(g.tap("btnBuild"));
    g.harness().stepUntil([&] { return !camera->IsTweening(); }, 240, 1.0 / 60);
    g.frames(10);
    const auto &frame = engine::render::renderSystem().lastFrame();
    std::string skip;
    const std::optional<Shot> shot = draw(frame, "level_101_countdown_" + std::to_string(zone), skip);
    if (!shot)
        GTEST_SKIP() << "no GL context for the scene check: " << skip;
    const engine::Rect free = ScreenFreeArea::Get();
    int shown = 0;
    for (const auto *t : frame.items()) {
        if (t->kind != engine::render::ItemKind::Text ||
            t->path.find("WorldUI_DevZoneUpgradeTime") == std::string::npos || t->text.glyphs.empty())
            continue;
        ++shown;
        const engine::Rect &r = t->rect;
        EXPECT_TRUE(inside(free, r.min()) && inside(free, r.max()))
            << name << "'s countdown at (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
            << ") leaves the free area (" << free.x << ", " << free.y << ", " << free.width << " x " << free.height
            << ")";
        EXPECT_EQ(glyphsSeen(*shot, *t), static_cast<int>(t->text.glyphs.size()))
            << name << "'s countdown \"" << t->text.text << "\" is partly drawn over";
    }
    EXPECT_GT(shown, 0) << name << " shows no countdown";
}

TEST(SceneCheck, TheFreeAreaIsWhatTheColumnsAndBarsLeave) {
    const engine::Rect screen{0, 0, 540, 960};
    struct Case {
        const char *what;
        std::vector<engine::Rect> covered;
        engine::Rect free;
    };
    const std::vector<Case> cases = {
        {"nothing covers the screen", {}, screen},
        {"the left column's widest button sets the left edge, the right column's nearest the right",
         {{15, 700, 60, 60}, {85, 700, 60, 60}, {390, 500, 60, 60}, {460, 700, 60, 60}},
         {145, 0, 245, 960}},
        {"a middle button over the middle is the top bar, one under it the bottom row",
         {{0, 830, 540, 130}, {290, 30, 60, 60}},
         {0, 90, 540, 740}},
        {"an empty rect covers nothing", {{100, 100, 0, 0}}, screen},
    };
    for (const Case &c : cases) {
        const engine::Rect r = ScreenFreeArea::Between(c.covered, screen);
        EXPECT_TRUE(r.x == c.free.x && r.y == c.free.y && r.width == c.free.width && r.height == c.free.height)
            << c.what << ": (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    }
}

} // namespace
