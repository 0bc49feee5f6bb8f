/*
 * Boots the complete game in a harness, drives it with script lines and turns one recorded frame
 * of an open page into a list of readable problems. A fully booted Game comes first, then a page
 * is opened and given time to settle, and then checkPage reads it. The check relies on the frame's
 * items being in paint order: what comes before a text forms its background, and what comes after
 * it may cover it. Live components supply what the items do not tell, such as text overflow and
 * where a tap lands. Decoded textures, localisation keys and script output sit in function statics
 * shared by the games of one process.
 */
#include "PageCheck.h"
#include "PageLayout.h"

#include "GameScriptCommands.h"


#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/assets/AssetManifest.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/hud/TopInfoPage.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/LocalizationTMP.h"

#include "engine/core/Log.h"
#include "engine/testing/BuildPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/window/Window.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace pages {

using Nerith::LightWeightUI::UIPage;
using namespace NxGame::GameApp;

// ---- colours

namespace {
// Undoes the sRGB curve for one channel, since luminance has to be summed in linear light. The
// input is clamped first, and 0.5 becomes about 0.214.
double channel(float c) {
    double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so a translucent colour
// must be blended with over() first.
double luminance(engine::Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// Lays c on a background taken as opaque, so the result has alpha 1. White at alpha 0.5 over black
// gives 0.5 in each channel.
engine::Color over(engine::Color under, engine::Color c) {
    float a = std::clamp(c.a, 0.f, 1.f);
    return {under.r * (1 - a) + c.r * a, under.g * (1 - a) + c.g * a, under.b * (1 - a) + c.b * a, 1};
}
} // namespace

// The order of the arguments does not matter. The ratio runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for white and black, and the added 0.05 keeps the divisor above zero.
double contrastRatio(engine::Color a, engine::Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// ---- the booted game

namespace {
// Polled from the first step of the boot, when the app may not exist yet, so each test guards the
// ones after it. A game without a fade image counts as faded.
bool launchPageClosed() {
    auto *app = App::Instance();
    if (!app || !app->InitCompleted || !AppLaunchStepStatistic::IsEnd())
        return false;
    if (app->UIManager()->IsPageOpen(UIPageId::AppLaunchPage))
        return false;
    auto *fade = app->CameraFadeInOutImage.get();
    return !fade || !fade->gameObject().activeInHierarchy();
}


// Keeps its buffer public so that Game::script can empty it before a run and read it afterwards.
struct StringSink : std::ostream {
    std::stringbuf buf;
    StringSink() : std::ostream(&buf) {}
};
// The runner gets this one sink for both of its streams, so output and errors come back in a
// single string. Being static, it outlives a runner that holds a reference to it.
StringSink &scriptOut() {
    static StringSink s;
    return s;
}
} // namespace

// Boots to one of two stops. A game stopped at the launch page returns before runner_ is made, so
// script() and scriptErrors() must not be called on it. Either wait throws when its 4000 steps run
// out, so that no test goes on with a half-booted game.
Game::Game(Boot boot) : h_(std::make_unique<engine::Harness>()) {
    h_->engine().setFirstSceneLoader(&BuildBootScene);
    if (boot == Boot::ToLaunchPage) {
        // An open page need not have been drawn yet, so the wait also asks for its Version item in
        // the last render.
        if (!h_->stepUntil(
                [&] { return isOpen(UIPageId::AppLaunchPage) && h_->lastRender().find("AppLaunchPage/Version"); },
                4000))
            throw std::runtime_error("the launch page did not show");
        h_->step(5);
        return;
    }
    if (!h_->stepUntil(launchPageClosed, 4000))
        throw std::runtime_error("the game did not finish its launch");
    // The runner advances the game through this callback, so scripts and direct steps move the
    // same harness. It captures this, so the Game must stay at its address while the runner lives.
    runner_ = std::make_unique<Nerith::Framework::ScriptRunner>(
        [this] {
            h_->step();
            return true;
        },
        scriptOut(), scriptOut());
    registerGameScriptCommands(*runner_); // the live services come with App itself
    // A new game plays its first guide and then shows its unlock pop-ups; the pages are checked past both, as a
    // player reaches them.
    script("tutorial complete-all\nclose-popups\n");
    // The line takes the few seconds the tutorial holds on after a guide; the check then waits until the top
    // bar's income settlement has just faded out, so each set-up has the most time before the next one.
    auto *top = App::Instance() ? dynamic_cast<AppLogic::UI::TopInfoPage *>(
                                      App::Instance()->UIManager()->GetPage(UIPageId::TopInfoPage))
                                : nullptr;
    // Without a top bar this stays false. The wait for a fade then runs through its 330 steps, and
    // the set-up goes on without one.
    auto fading = [top] {
        auto *g = top ? top->IncomeCanvasGroup.get() : nullptr;
        return g && g->alpha > 0;
    };
    h_->step(30);
    // A fade already in progress skips the first wait. The second wait is capped at 120 steps and
    // its result is not looked at, so a fade that lasts longer does not fail the set-up.
    if (fading() || h_->stepUntil(fading, 330))
        h_->stepUntil([&] { return !fading(); }, 120);
}

// Defined here, where the harness and the script runner are complete types that can be deleted.
Game::~Game() = default;

// The sink is emptied first, so the returned text belongs to this call alone. Needs a game booted
// past the launch page.
std::string Game::script(const std::string &lines) {
    scriptOut().buf.str({});
    runner_->run(lines);
    return scriptOut().buf.str();
}

int Game::scriptErrors() const {
    return runner_->errors();
}

// A page being returned does not mean that it is open, which is why checkPage asks isOpen() as
// well.
UIPage *Game::page(UIPageId id) const {
    auto *app = App::Instance();
    return app && app->UIManager() ? app->UIManager()->GetPage(id) : nullptr;
}

bool Game::isOpen(UIPageId id) const {
    auto *app = App::Instance();
    return app && app->UIManager() && app->UIManager()->IsPageOpen(id);
}

// Waits up to 120 steps for the page to open, then 60 more for it to settle. A timeout is not
// reported here: the caller gets whatever page() finds, and checkPage reports a page that is not
// open.
UIPage *Game::open(UIPageId id) {
    UIStateMachine::OpenPage(id, false);
    h_->stepUntil([&] { return isOpen(id); }, 120);
    h_->step(60);
    return page(id);
}

void Game::backToMain() {
    UIStateMachine::BackToMainPage();
    h_->step(60);
}

// ---- the registry

std::vector<std::string> pagesWithTemplates() {
    std::ifstream in(std::string(HH_SOURCE_DIR) + "/content/packages/packages.json");
    // Parsing without exceptions turns a missing or malformed file into a value that is no object,
    // and the list then comes back empty.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // A set, so a page listed under several assets appears once and the names come out sorted.
    std::set<std::string> names;
    if (doc.is_object())
        for (auto &bundle : doc["bundles"])
            for (auto &asset : bundle["assets"])
                for (auto &alias : asset.value("aliases", nlohmann::json::array())) {
                    std::string a = alias.get<std::string>();
                    // The prefix has 8 characters, so "UIPages_ItemsTipsPage" gives
                    // "ItemsTipsPage". Aliases whose rest is not a known page name are dropped.
                    if (a.rfind("UIPages_", 0) == 0 && Nerith::LightWeightUI::UIPageIdFromName(a.substr(8)))
                        names.insert(a.substr(8));
                }
    return {names.begin(), names.end()};
}

// ---- reading the frame

std::string pathOf(const engine::GameObject &g) {
    // Built from the object up to its root, with slashes between the names. It has to match the
    // spelling of the draw items' paths, because under() compares the two as text.
    std::string path = g.name;
    for (const engine::Transform *t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The character after the root must be a slash. Otherwise "UIRoot/ShopPage" would count as lying
// under "UIRoot/Shop".
bool under(const std::string &path, const std::string &root) {
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

namespace {

// Rects that do not meet give a width or height of 0, never a negative one, so callers can test
// the size alone.
engine::Rect intersect(const engine::Rect &a, const engine::Rect &b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
// The low edges belong to the rect and the high edges do not, so a point on the border of two
// adjoining rects falls in just one.
bool contains(const engine::Rect &r, engine::vec2 p) {
    return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax();
}

struct Decoded {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};
// The entry is made before decoding, so a texture that cannot be decoded stays cached as empty and
// is not tried again. References into a map stay valid while others are added, so callers may hold
// the result.
const Decoded &decode(const engine::Texture2D &t) {
    // By instance id, not address: the games of one run come and go, and a later game's texture may be made
    // where an earlier one's lay.
    static std::map<int, Decoded> cache;
    auto [it, added] = cache.try_emplace(t.instanceId());
    if (added && !t.pixels.data.empty()) {
        int w = 0, h = 0, n = 0;
        // The final 4 asks for RGBA whatever the file holds, which is why the copy takes w * h * 4
        // bytes and not n per pixel.
        unsigned char *px = stbi_load_from_memory(reinterpret_cast<const unsigned char *>(t.pixels.data.data()),
                                                  static_cast<int>(t.pixels.data.size()), &w, &h, &n, 4);
        if (px) {
            it->second.w = w;
            it->second.h = h;
            it->second.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
            stbi_image_free(px);
        }
    }
    return it->second;
}

bool hasImage(const engine::render::DrawItem &item) {
    return item.texture && !item.texture->pixels.data.empty() && !decode(*item.texture).rgba.empty();
}

// Along one axis: where a screen position falls in the sprite's pixels, nine-sliced when it has borders.
float sliceAxis(float p, float lo, float size, float bLo, float bHi, float sLo, float sHi, float spriteSize) {
    // For a size of 100 with borders of 10 and a sprite of 32 with borders of 8, position 5 maps
    // to 4, position 50 to 8 + 40 / 80 * 16 = 16, and position 95 to 32 - 5 / 10 * 8 = 28. When
    // the borders leave no middle, the sprite's middle is used.
    float t = p - lo;
    if (bLo > 0 && t < bLo)
        return t / bLo * sLo;
    if (bHi > 0 && t > size - bHi)
        return spriteSize - (size - t) / bHi * sHi;
    float mid = size - bLo - bHi, smid = spriteSize - sLo - sHi;
    return sLo + (mid > 0 ? (t - bLo) / mid : 0.5f) * smid;
}

} // namespace

// Gives the item's own colour at p, not yet blended with what lies below. Outside the rect, the
// clip or the filled part it is clear, which callers read as nothing drawn there.
engine::Color imageColorAt(const engine::render::DrawItem &item, engine::vec2 p) {
    using engine::Color;
    const engine::Rect &r = item.rect;
    if (!contains(r, p) || (item.clipped && !contains(item.clip, p)))
        return Color::clear();
    float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
    if (item.imageType == 3) { // filled
        float f = std::clamp(item.fillAmount, 0.f, 1.f);
        // With a fill of 0.25, origin 1 keeps the part from 0.75 upwards, and other origins keep
        // the part up to 0.25.
        if (item.fillMethod == 0 && (item.fillOrigin == 1 ? fx < 1 - f : fx > f))
            return Color::clear();
        if (item.fillMethod == 1 && (item.fillOrigin == 1 ? fy < 1 - f : fy > f))
            return Color::clear();
        if (item.fillMethod >= 2 && f < 1) {
            // The arguments are x before y, so the angle is 0 at the top and grows to the right. A
            // clockwise fill of 0.25 keeps the top right quarter.
            float a = std::atan2(fx - 0.5f, fy - 0.5f); // clockwise from the top
            if (a < 0)
                a += 2 * 3.14159265f;
            if (!item.fillClockwise)
                a = 2 * 3.14159265f - a;
            if (a > f * 2 * 3.14159265f)
                return Color::clear();
        }
    }
    Color c = item.color;
    if (!item.sprite && !item.texture)
        return c;
    // A picture that cannot be read is replaced by a flat colour chosen by sprite name, or by path
    // when there is no name. Contrast can then still be computed, and the alpha is the item's own.
    if (!hasImage(item)) {
        const engine::Sprite *s = item.sprite.get();
        Color flat = engine::window::placeholderColor(s && !s->name.empty() ? std::string_view(s->name)
                                                                            : std::string_view(item.path));
        return {c.r * flat.r, c.g * flat.g, c.b * flat.b, c.a};
    }
    const Decoded &d = decode(*item.texture);
    float u, v;
    const engine::Sprite *s = item.sprite.get();
    // Slicing needs at least one border on the item. Without one, the item's uv rect is stretched
    // over its whole area.
    if (item.imageType == 1 && s &&
        (item.border.x > 0 || item.border.y > 0 || item.border.z > 0 || item.border.w > 0)) {
        float sx = sliceAxis(p.x, r.x, r.width, item.border.x, item.border.z, s->border.x, s->border.z, s->rect.z);
        float sy = sliceAxis(p.y, r.y, r.height, item.border.y, item.border.w, s->border.y, s->border.w, s->rect.w);
        u = (s->rect.x + sx) / static_cast<float>(d.w);
        v = (s->rect.y + sy) / static_cast<float>(d.h);
    } else {
        u = item.uv.x + fx * item.uv.width;
        v = item.uv.y + fy * item.uv.height;
    }
    int px = std::clamp(static_cast<int>(u * d.w), 0, d.w - 1);
    // v runs from the bottom while the decoded rows run from the top. With 4 rows, v = 0 reads row
    // 3, and v = 1 gives -1, which the clamp turns into row 0.
    int py = std::clamp(d.h - 1 - static_cast<int>(v * d.h), 0, d.h - 1);
    const unsigned char *q = &d.rgba[(static_cast<std::size_t>(py) * d.w + px) * 4];
    return {c.r * q[0] / 255.f, c.g * q[1] / 255.f, c.b * q[2] / 255.f, c.a * q[3] / 255.f};
}

namespace {

// What the frame shows at p under the item with index `below` (the screen is black under everything).
engine::Color backgroundAt(const std::vector<const engine::render::DrawItem *> &items, std::size_t below,
                           engine::vec2 p) {
    // Items of other pages count too, since they show through. Texts are skipped, so one text is
    // never the background of another.
    engine::Color bg = engine::Color::black();
    for (std::size_t i = 0; i < below; ++i) {
        const auto &item = *items[i];
        if (item.kind == engine::render::ItemKind::Text)
            continue;
        engine::Color c = imageColorAt(item, p);
        if (c.a > 0)
            bg = over(bg, c);
    }
    return bg;
}

// A string a player should never read: a row key of the localisation table, or a text that looks like one
// (words joined by underscores, no spaces), which is what a key without a row shows.
struct Keys {
    std::set<std::string> rows;
    Keys() {
        std::ifstream in(std::string(HH_SOURCE_DIR) + "/content/tables/TbLocalization.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The file opens with a comment line.
        auto start = text.find('[');
        // An absent file or one without a bracket leaves an empty string to parse, so rows stays
        // empty and only the pattern below finds keys.
        nlohmann::json doc =
            nlohmann::json::parse(start == std::string::npos ? std::string() : text.substr(start), nullptr, false);
        if (doc.is_array())
            for (auto &row : doc)
                if (row.contains("Id"))
                    rows.insert(row["Id"].get<std::string>());
    }
    // "Shop_Title_1" looks like a key, "10_20" does not because it starts with a digit. Keys
    // without an underscore are found only through the table.
    bool isKey(const std::string &s) const {
        static const std::regex looksLikeKey("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$");
        return rows.count(s) || std::regex_match(s, looksLikeKey);
    }
};
const Keys &keys() {
    static Keys k;
    return k;
}

// Three significant digits, not three decimals: 0.12345 gives 0.123 and 45.67 gives 45.7.
std::string fmt(double v) {
    std::ostringstream o;
    o.precision(3);
    o << v;
    return o.str();
}
std::string rectText(const engine::Rect &r) {
    return "(" + fmt(r.x) + " " + fmt(r.y) + " " + fmt(r.width) + "x" + fmt(r.height) + ")";
}

// The object itself counts as its own descendant, and null gives false. A tap that hits a button's
// label therefore counts as hitting the button.
bool isDescendant(const engine::GameObject *g, const engine::GameObject &of) {
    for (const engine::Transform *t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &of)
            return true;
    return false;
}
} // namespace

// One rect for each visible item of the bar, not one box around them all, so gaps between its
// parts stay free. Empty when the bar is closed.
std::vector<engine::Rect> topBarRects(const engine::render::RecordedFrame &frame) {
    std::vector<engine::Rect> out;
    auto *app = App::Instance();
    UIPage *top = app && app->UIManager() ? app->UIManager()->GetPage(UIPageId::TopInfoPage) : nullptr;
    if (!top || !app->UIManager()->IsPageOpen(UIPageId::TopInfoPage))
        return out;
    const std::string root = pathOf(top->gameObject());
    for (const auto *item : frame.items())
        if (under(item->path, root) && item->color.a > 0.02f)
            out.push_back(item->clipped ? intersect(item->rect, item->clip) : item->rect);
    return out;
}

// Collects problems and does not stop at the first one. Only a page that is not open returns
// early, as nothing else could be measured.
PageReport checkPage(Game &game, UIPageId id, const CheckOptions &options) {
    PageReport report;
    const std::string name(Nerith::LightWeightUI::UIPageIdName(id));
    auto problem = [&](const std::string &path, const std::string &what) {
        report.problems.push_back(name + ": " + path + ": " + what);
    };
    UIPage *page = game.page(id);
    if (!page || !game.isOpen(id)) {
        report.problems.push_back(name + ": the page did not open");
        return report;
    }
    const engine::GameObject &pageObject = page->gameObject();
    const std::string root = pathOf(pageObject);
    const auto &frame = game.frame();
    const auto items = frame.items();
    const engine::vec2 screen = frame.screenSize;
    const bool normalLayer = page->LayerName == "Normal";
    if (std::getenv("HH_PAGES_DEBUG")) {
        std::printf("root %s, %zu items\n", root.c_str(), items.size());
        for (auto *it : items)
            std::printf("  %s %s a %.2f\n", it->path.c_str(), rectText(it->rect).c_str(), it->color.a);
    }
    // Only pages on the Normal layer are held against the bar, and the bar is not held against
    // itself. For the others the list is empty and underBar finds nothing.
    const std::vector<engine::Rect> bar =
        normalLayer && id != UIPageId::TopInfoPage ? topBarRects(frame) : std::vector<engine::Rect>{};
    auto underBar = [&](const engine::Rect &r) -> const engine::Rect * {
        for (const auto &b : bar) {
            engine::Rect i = intersect(r, b);
            // An overlap must exceed 1 unit on both axes, so rects that merely touch, or overlap
            // by 200 x 0.5, pass.
            if (i.width > 1 && i.height > 1)
                return &b;
        }
        return nullptr;
    };

    // Texts: legible over what is drawn under them, inside their rects, never a key.
    std::set<std::string> flat;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto &item = *items[i];
        if (!under(item.path, root))
            continue;
        if (item.kind == engine::render::ItemKind::Image && item.sprite && !hasImage(item))
            flat.insert(item.sprite->name.empty() ? item.path : item.sprite->name);
        if (item.kind != engine::render::ItemKind::Text)
            continue;
        ++report.texts;
        // Markup is removed first, or a key wrapped in tags would not be recognised.
        const std::string shown = engine::richtext::strip(item.text.text);
        if (keys().isKey(shown))
            problem(item.path, "shows the localisation key \"" + shown + "\"");
        // Starts above the highest possible ratio of 21, so a text with no glyph inside the clip
        // and the screen passes.
        double worst = 99;
        engine::Color worstFg, worstBg;
        for (const auto &g : item.text.glyphs) {
            engine::vec2 c = g.rect.center();
            if (item.clipped && !contains(item.clip, c))
                continue;
            if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y)
                continue;
            // Measured glyph by glyph, since the background can change along a line. Translucent
            // text is blended first and judged by the colour it ends up with.
            engine::Color bg = backgroundAt(items, i, c);
            engine::Color fg = over(bg, g.color);
            double ratio = contrastRatio(fg, bg);
            if (ratio < worst) {
                worst = ratio;
                worstFg = fg;
                worstBg = bg;
            }
        }
        // Nothing of the page's own drawn over the text hides it.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const auto &top = *items[j];
            if (top.kind == engine::render::ItemKind::Text || !under(top.path, root))
                continue;
            int hidden = 0;
            // Only a cover more than half opaque at a glyph's centre hides it, so a faint shade
            // passes. A single hidden glyph is enough for a report, and the first covering item
            // ends the search.
            for (const auto &g : item.text.glyphs)
                hidden += imageColorAt(top, g.rect.center()).a > 0.5f;
            if (hidden > 0) {
                problem(item.path, "\"" + shown + "\" is covered by " + top.path);
                break;
            }
        }
        // On white, a text of luminance 0.2 has 1.05 / 0.25 = 4.2 and passes, while one of 0.35
        // has 1.05 / 0.4 = 2.6 and is reported.
        if (worst < 3)
            problem(item.path, "\"" + shown + "\" has a contrast of " + fmt(worst) + ":1 (text " + fmt(worstFg.r) +
                                   " " + fmt(worstFg.g) + " " + fmt(worstFg.b) + " over " + fmt(worstBg.r) + " " +
                                   fmt(worstBg.g) + " " + fmt(worstBg.b) + "), under 3:1");
        if (const engine::Rect *b = underBar(item.rect))
            problem(item.path, "\"" + shown + "\" " + rectText(item.rect) + " lies under the top bar " + rectText(*b));
    }
    // Flat sprites are listed for the caller without being problems, unlike the unpictured images
    // below.
    report.flatSprites.assign(flat.begin(), flat.end());
    report.unpictured = unpicturedImages(pageObject, frame);
    for (const auto &u : report.unpictured)
        report.problems.push_back(name + ": " + u + ": draws no picture and is not declared a plain shape");

    for (auto *text : pageObject.getComponentsInChildren<engine::Text>(false)) {
        engine::GameObject &g = text->gameObject();
        if (!text->isActiveAndEnabled() || !engine::ui::visible(g))
            continue;
        const std::string path = pathOf(g);
        if (auto *loc = g.getComponent<Nerith::Framework::Widgets::LocalizationTMP>();
            loc && loc->UseIDT && !loc->IDT.empty() && engine::richtext::strip(text->text).empty())
            problem(path, "is bound to \"" + loc->IDT + "\" but shows nothing");
        if (text->overflow || text->text.empty())
            continue;
        const engine::TextInfo &info = text->textInfo();
        engine::Rect r = g.rectTransform()->rect();
        const float size = text->appliedFontSize();
        const bool wide = info.size.x > r.width + 2;
        // A single line is measured by its font size, several lines by the height of the block.
        // Size 30 passes in a rect 29 high because of the tolerance of 2, but not in one 27 high.
        const bool tall = info.lineCount > 1 ? info.size.y > r.height + 2 : size > r.height + 2;
        if (wide || tall)
            problem(path, "\"" + engine::richtext::strip(text->text) + "\" needs " + fmt(info.size.x) + "x" +
                              fmt(info.lineCount > 1 ? info.size.y : size) + " but its rect is " + fmt(r.width) + "x" +
                              fmt(r.height));
    }

    // Buttons: the centre of every shown, interactable one reaches it.
    for (auto *sel : pageObject.getComponentsInChildren<engine::Selectable>(false)) {
        engine::GameObject &g = sel->gameObject();
        if (!sel->isActiveAndEnabled() || !sel->isInteractable() || !engine::ui::visible(g))
            continue;
        ++report.buttons;
        const std::string path = pathOf(g);
        engine::Rect r = engine::ui::screenRect(*g.rectTransform());
        engine::vec2 c = r.center();
        if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y) {
            problem(path, "its centre lies off the screen");
            continue;
        }
        // A backdrop spans the screen and closes the page on a tap beside the panel over its middle: it must be
        // reachable somewhere along its edges, and may lie under the top bar's band.
        const bool backdrop = r.width >= screen.x - 1 && r.height >= screen.y / 2;
        auto reaches = [&](engine::vec2 p) {
            engine::RaycastResult hit = engine::EventSystem::current().raycast(p);
            return hit && isDescendant(hit.gameObject, g);
        };
        // Twelve points are tried and one that reaches the button is enough. The continue skips
        // the centre and top bar checks, which a backdrop need not meet.
        if (backdrop) {
            bool any = false;
            for (float fy : {0.04f, 0.2f, 0.5f, 0.8f})
                for (float fx : {0.04f, 0.5f, 0.96f})
                    any = any || reaches({r.x + fx * r.width, r.y + fy * r.height});
            if (!any)
                problem(path, "the backdrop button is covered everywhere along its edges");
            continue;
        }
        if (!reaches(c)) {
            // The ray is cast again to name what lies in the way.
            engine::RaycastResult hit = engine::EventSystem::current().raycast(c);
            problem(path, "a tap on its centre hits " + (hit ? pathOf(*hit.gameObject) : std::string("nothing")));
        }
        if (const engine::Rect *b = underBar(r))
            problem(path, "the button " + rectText(r) + " lies under the top bar " + rectText(*b));
    }

    checkLayout(*page, root, frame, bar, report);

    // The log while the page opened: no error, no failed sprite lookup.
    auto lines = game.harness().log().lines();
    // Lines before logFrom are left out, so a caller can keep earlier messages from being charged
    // to this page.
    for (std::size_t i = options.logFrom; i < lines.size(); ++i) {
        const auto &l = lines[i];
        if (l.level == engine::LogLevel::Error || l.text.find("资产查找失败") != std::string::npos)
            report.problems.push_back(name + ": logged \"" + l.text + "\"");
    }
    return report;
}

// Draws the recorded frame in an offscreen window at half the screen's size, so a width of 1080
// becomes 540. The frame has to be presented before the screenshot is taken, and the result is
// that of the screenshot.
bool writeShot(const engine::render::RecordedFrame &frame, const std::string &file) {
    engine::window::WindowConfig config;
    config.offscreen = true;
    config.width = static_cast<int>(frame.screenSize.x / 2);
    config.height = static_cast<int>(frame.screenSize.y / 2);
    engine::window::Window window(config);
    window.present(frame);
    return window.screenshot(file);
}

} // namespace pages
