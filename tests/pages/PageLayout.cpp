#include "PageLayout.h"

#include "game/ui/framework/UIPage.h"
#include "game/ui/phone/PhoneUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace pages {

using engine::Rect;
using engine::vec2;
using engine::render::DrawItem;

Rect turnedBounds(const Rect &box, float degrees) {
    if (degrees == 0)
        return box;
    const float a = glm::radians(degrees), c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float w = box.width * c + box.height * s, h = box.width * s + box.height * c;
    const vec2 mid = box.center();
    return {mid.x - w / 2, mid.y - h / 2, w, h};
}

Rect unite(const Rect &a, const Rect &b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

Rect glyphBounds(const DrawItem &text) {
    Rect all{};
    for (std::size_t i = 0; i < text.text.glyphs.size(); ++i) {
        const Rect b = turnedBounds(text.text.glyphs[i].rect, text.text.glyphs[i].angle);
        all = i == 0 ? b : unite(all, b);
    }
    return all;
}

namespace {

std::string pathOf(const engine::GameObject &g) {
    std::string path = g.name;
    for (const engine::Transform *t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Strictly below the page root (the root itself left out), where the shared under() takes the root too.
bool belowRoot(const std::string &path, const std::string &root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

std::string number(double v) {
    std::ostringstream o;
    o.precision(3);
    o << v;
    return o.str();
}

// The turn of a transform's x axis on screen, in degrees.
float turnOf(const engine::mat4 &m) {
    return glm::degrees(std::atan2(m[0].y, m[0].x));
}

float angleApart(float a, float b) {
    return std::abs(std::remainder(a - b, 360.f));
}

// Each glyph drawn where its text's own rect lies: in the text's axes, its box is inside the rect (a little
// slack for the pen's rounding) and it turns as the rect does.
void glyphsInTheirRect(const engine::GameObject &pageObject, const std::multimap<std::string, const DrawItem *> &drawn,
                       const std::string &name, PageReport &report) {
    for (auto *text : pageObject.getComponentsInChildren<engine::Text>(false)) {
        const engine::GameObject &g = text->gameObject();
        if (!text->isActiveAndEnabled() || !engine::ui::visible(g) || text->overflow)
            continue;
        // Copies of one cell share a path: the text's own item is the one drawn where it lies.
        const auto *rt = g.rectTransform();
        const Rect onScreen = engine::ui::screenRect(*rt);
        const DrawItem *own = nullptr;
        for (auto [it, end] = drawn.equal_range(pathOf(g)); it != end && !own; ++it)
            if (std::abs(it->second->rect.x - onScreen.x) < 1 && std::abs(it->second->rect.y - onScreen.y) < 1 &&
                std::abs(it->second->rect.width - onScreen.width) < 1)
                own = it->second;
        if (!own)
            continue;
        const DrawItem &item = *own;
        const engine::mat4 m = rt->localToWorld(), back = glm::inverse(m);
        const Rect r = rt->rect();
        const float turn = turnOf(m);
        const std::string shown = engine::richtext::strip(item.text.text);
        for (const auto &q : item.text.glyphs) {
            const vec2 mid = q.rect.center();
            if (item.clipped && !item.clip.contains(mid))
                continue;
            if (angleApart(q.angle, turn) > 1) {
                report.problems.push_back(name + ": " + item.path + ": \"" + shown + "\" draws its glyphs at " +
                                          number(q.angle) + " degrees in a rect turned " + number(turn));
                break;
            }
            // The box in the text's axes: its advance across, the font's size up and down.
            const float a = glm::radians(q.angle);
            const vec2 across{std::cos(a), std::sin(a)}, up{-across.y, across.x};
            const float half = q.size * 0.5f;
            bool inside = true;
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    const vec2 corner = mid + across * (sx * q.rect.width * 0.5f) + up * (sy * half);
                    const vec2 local = vec2(back * engine::vec4(corner, 0, 1));
                    inside = inside && local.x >= r.x - 2 && local.x <= r.xMax() + 2 && local.y >= r.y - 2 &&
                             local.y <= r.yMax() + 2;
                }
            if (!inside) {
                report.problems.push_back(name + ": " + item.path + ": \"" + shown +
                                          "\" draws a glyph outside its rect");
                break;
            }
        }
    }
}

// Where a text's ink lies: each glyph's box narrowed to the letters' body, turned, and cut to its clip.
std::vector<Rect> inkOf(const DrawItem &item, vec2 screen) {
    std::vector<Rect> out;
    for (const auto &q : item.text.glyphs) {
        const vec2 mid = q.rect.center();
        const float w = q.rect.width * 0.8f, h = q.size * 0.7f;
        Rect box = turnedBounds({mid.x - w / 2, mid.y - h / 2, w, h}, q.angle);
        if (item.clipped) {
            const float x0 = std::max(box.x, item.clip.x), y0 = std::max(box.y, item.clip.y);
            const float x1 = std::min(box.xMax(), item.clip.xMax()), y1 = std::min(box.yMax(), item.clip.yMax());
            if (x1 <= x0 || y1 <= y0)
                continue;
            box = {x0, y0, x1 - x0, y1 - y0};
        }
        if (box.xMax() <= 0 || box.yMax() <= 0 || box.x >= screen.x || box.y >= screen.y)
            continue;
        out.push_back(box);
    }
    return out;
}

bool meet(const Rect &a, const Rect &b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 1 &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 1;
}

// No two texts a player reads on the page lie over one another.
void textsApart(const std::vector<const DrawItem *> &texts, vec2 screen, const std::string &name, PageReport &report) {
    std::vector<std::vector<Rect>> ink;
    std::vector<Rect> around;
    for (const auto *t : texts) {
        ink.push_back(inkOf(*t, screen));
        Rect all{};
        for (std::size_t i = 0; i < ink.back().size(); ++i)
            all = i == 0 ? ink.back()[i] : unite(all, ink.back()[i]);
        around.push_back(all);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (ink[i].empty() || ink[j].empty() || !meet(around[i], around[j]))
                continue;
            bool hit = false;
            for (const auto &a : ink[i])
                for (const auto &b : ink[j])
                    hit = hit || meet(a, b);
            if (hit)
                report.problems.push_back(
                    name + ": " + texts[i]->path + ": \"" + engine::richtext::strip(texts[i]->text.text) +
                    "\" overlaps " + texts[j]->path + ": \"" + engine::richtext::strip(texts[j]->text.text) + "\"");
        }
}

// A phone app fills the screen: right under the top bar, across the screen, the page draws something opaque
// of its own, so nothing of the page below shows between its panel and the bar.
void fillsUpToTheBar(const std::string &root, const std::vector<const DrawItem *> &items, const std::vector<Rect> &bar,
                     vec2 screen, const std::string &name, PageReport &report) {
    float barBottom = screen.y;
    for (const auto &b : bar)
        if (b.width >= screen.x / 2)
            barBottom = std::min(barBottom, b.y);
    if (barBottom >= screen.y)
        return;
    // A pop-up inside the phone dims the app under it on purpose: it draws a shade over all below the bar.
    for (const auto *item : items)
        if (belowRoot(item->path, root) && item->kind != engine::render::ItemKind::Text && item->rect.width >= screen.x &&
            item->rect.height >= barBottom - 2 && item->color.a >= 0.2f && item->color.a < 0.95f)
            return;
    const float y = barBottom - 4;
    for (float fx = 0.02f; fx < 1; fx += 0.08f) {
        const vec2 p{fx * screen.x, y};
        float through = 1; // how much of what lies below the page shows at p
        for (const auto *item : items)
            if (item->kind != engine::render::ItemKind::Text && belowRoot(item->path, root))
                through *= 1 - std::clamp(imageColorAt(*item, p).a, 0.f, 1.f);
        if (through > 0.1f) {
            report.problems.push_back(name + ": the page below shows at (" + number(p.x) + " " + number(p.y) +
                                      ") between the page's panel and the top bar");
            return;
        }
    }
}

} // namespace

void checkLayout(const Nerith::LightWeightUI::UIPage &page, const std::string &root,
                 const engine::render::RecordedFrame &frame, const std::vector<Rect> &bar, PageReport &report) {
    const std::string name(Nerith::LightWeightUI::UIPageIdName(page.ID));
    const auto items = frame.items();
    std::multimap<std::string, const DrawItem *> drawn;
    std::vector<const DrawItem *> texts;
    for (const auto *item : items)
        if (item->kind == engine::render::ItemKind::Text && belowRoot(item->path, root) && item->color.a > 0.05f) {
            drawn.emplace(item->path, item);
            texts.push_back(item);
        }
    glyphsInTheirRect(page.gameObject(), drawn, name, report);
    textsApart(texts, frame.screenSize, name, report);
    if (page.LayerName == "Normal" && page.gameObject().getComponentInChildren<AppLogic::PhoneUI>())
        fillsUpToTheBar(root, items, bar, frame.screenSize, name, report);
}

} // namespace pages
