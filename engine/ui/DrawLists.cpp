#include "engine/ui/DrawLists.h"

#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace engine::ui {
namespace {

struct CachedList {
    const Canvas* canvas = nullptr;
    std::uint64_t signature = 0;
    std::shared_ptr<render::CanvasDrawList> list;
};

struct DrawListCache {
    std::vector<CachedList> lists, next;
    int builds = 0;
};

void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mixF(std::uint64_t& h, float v) { mix(h, std::hash<float>{}(v)); }
void mixRect(std::uint64_t& h, const Rect& r) {
    mixF(h, r.x);
    mixF(h, r.y);
    mixF(h, r.width);
    mixF(h, r.height);
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The local rect r of rt on screen.
Rect toScreen(const RectTransform& rt, const Rect& r) {
    mat4 m = rt.localToWorld();
    vec2 lo{0}, hi{0};
    const vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        vec2 p = vec2(m * vec4(corners[i], 0, 1));
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Where and how a graphic draws this frame.
struct Placement {
    Rect rect;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

Placement place(const Graphic& g, const RectTransform& rt) {
    Placement p;
    p.rect = screenRect(rt);
    p.alpha = groupState(g.gameObject()).alpha;
    for (Transform* t = rt.parent(); t; t = t->parent()) {
        GameObject& a = t->gameObject();
        auto* art = a.rectTransform();
        if (!art) continue;
        Rect c;
        bool has = false;
        if (auto* m = a.getComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
            c = toScreen(*art, m->clipRect());
            has = true;
        } else if (auto* m2 = a.getComponent<Mask>(); m2 && m2->isActiveAndEnabled() && a.getComponent<Graphic>()) {
            c = screenRect(*art);
            has = true;
        }
        if (!has) continue;
        p.clip = p.clipped ? intersect(p.clip, c) : c;
        p.clipped = true;
    }
    return p;
}

std::string pathOf(const GameObject& g) {
    std::string path = g.name;
    for (const Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool drawsNothing(const Graphic& g, const Placement& p) {
    if (p.alpha * g.color.a * g.tintColor.a <= 0) return true;
    if (p.rect.width <= 0 || p.rect.height <= 0) return true;
    if (p.clipped && (intersect(p.rect, p.clip).width <= 0 || intersect(p.rect, p.clip).height <= 0)) return true;
    // A mask that only clips and hides its own graphic.
    if (auto* m = g.gameObject().getComponent<Mask>(); m && m->isActiveAndEnabled() && !m->showMaskGraphic) return true;
    return false;
}

std::uint64_t signatureOf(Graphic& g) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(&g);
    auto* rt = g.rectTransform();
    if (!rt) return h;
    Placement p = place(g, *rt);
    mixRect(h, p.rect);
    mixF(h, p.alpha);
    if (p.clipped) mixRect(h, p.clip);
    mixF(h, g.color.r);
    mixF(h, g.color.g);
    mixF(h, g.color.b);
    mixF(h, g.color.a);
    mixF(h, g.tintColor.r);
    mixF(h, g.tintColor.g);
    mixF(h, g.tintColor.b);
    mixF(h, g.tintColor.a);
    if (auto* img = dynamic_cast<Image*>(&g)) {
        mix(h, reinterpret_cast<std::uintptr_t>(img->sprite.get()));
        mix(h, static_cast<std::uint64_t>(img->type) | static_cast<std::uint64_t>(img->fillMethod) << 4 |
                   static_cast<std::uint64_t>(img->fillOrigin) << 8 | (img->fillClockwise ? 1ull << 12 : 0));
        mixF(h, img->fillAmount());
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        mix(h, reinterpret_cast<std::uintptr_t>(raw->texture.get()));
        mixRect(h, raw->uvRect);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        text->textInfo();
        mix(h, text->meshVersion());
    }
    return h;
}

void fillItem(render::DrawItem& item, Graphic& g, const RectTransform& rt, const Placement& p) {
    item.path = pathOf(g.gameObject());
    item.rect = p.rect;
    item.color = times(g.color, g.tintColor);
    item.color.a *= p.alpha;
    item.clipped = p.clipped;
    item.clip = p.clip;
    if (auto* img = dynamic_cast<Image*>(&g)) {
        item.kind = render::ItemKind::Image;
        item.sprite = img->sprite;
        item.imageType = static_cast<int>(img->type);
        item.fillMethod = static_cast<int>(img->fillMethod);
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
        item.fillAmount = img->fillAmount();
        if (Sprite* s = img->sprite.get()) {
            item.texture = s->texture;
            if (Texture2D* t = s->texture.get(); t && t->width > 0 && t->height > 0)
                item.uv = {s->rect.x / t->width, s->rect.y / t->height, s->rect.z / t->width, s->rect.w / t->height};
            // Borders are in sprite pixels; on screen they scale with the canvas like the rect does.
            float ppu = 100;
            if (Canvas* c = img->canvas())
                if (auto* sc = c->rootCanvas()->gameObject().getComponent<CanvasScaler>()) ppu = sc->referencePixelsPerUnit;
            float k = s->pixelsPerUnit > 0 ? ppu / s->pixelsPerUnit : 1;
            Rect local = rt.rect();
            float scale = local.width > 0 ? p.rect.width / local.width : 1;
            item.border = s->border * (k * scale);
        }
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        item.kind = render::ItemKind::RawImage;
        item.texture = raw->texture;
        item.uv = raw->uvRect;
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        item.kind = render::ItemKind::Text;
        const TextInfo& info = text->textInfo();
        auto& run = item.text;
        run.text = text->text;
        run.font = text->font.get();
        run.size = text->appliedFontSize();
        run.color = item.color;
        run.alignment = static_cast<int>(text->alignment);
        run.richText = text->richText;
        mat4 m = rt.localToWorld();
        float scale = rt.rect().width > 0 ? p.rect.width / rt.rect().width : glm::length(vec3(m[0]));
        for (auto& c : info.characters) {
            if (!c.visible) continue;
            vec2 lo = vec2(m * vec4(c.bottomLeft, 0, 1)), hi = vec2(m * vec4(c.topRight, 0, 1));
            render::GlyphQuad q;
            q.code = c.code;
            q.rect = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
            q.size = c.size * scale;
            q.color = times(c.color, g.tintColor);
            q.color.a *= p.alpha;
            q.bold = c.bold;
            q.italic = c.italic;
            run.glyphs.push_back(q);
        }
    }
}

} // namespace

void buildDrawLists() {
    auto* rs = render::findRenderSystem();
    if (!rs || !rs->rendersThisFrame()) return;
    auto& cache = Engine::current().service<DrawListCache>();
    UiSystem& ui = system();
    const auto& order = cachedDrawOrder();
    auto& out = rs->canvasLists();
    out.clear();
    cache.next.clear();
    vec2 screen = screenSize();
    for (std::size_t ci = 0; ci < ui.drawCanvases.size(); ++ci) {
        Canvas* canvas = ui.drawCanvases[ci].first;
        std::size_t begin = ui.drawCanvasStart[ci];
        std::size_t end = ci + 1 < ui.drawCanvasStart.size() ? ui.drawCanvasStart[ci + 1] : order.size();
        std::uint64_t sig = reinterpret_cast<std::uintptr_t>(canvas);
        mix(sig, static_cast<std::uint64_t>(canvas->sortingOrder));
        mixF(sig, screen.x);
        mixF(sig, screen.y);
        for (std::size_t i = begin; i < end; ++i)
            if (order[i]->isActiveAndEnabled()) mix(sig, signatureOf(*order[i]));
        auto it = std::find_if(cache.lists.begin(), cache.lists.end(), [canvas](const CachedList& c) { return c.canvas == canvas; });
        CachedList entry;
        if (it != cache.lists.end() && it->signature == sig) {
            entry = *it;
        } else {
            entry.canvas = canvas;
            entry.signature = sig;
            entry.list = std::make_shared<render::CanvasDrawList>();
            entry.list->canvasPath = pathOf(canvas->gameObject());
            entry.list->sortingOrder = canvas->sortingOrder;
            for (std::size_t i = begin; i < end; ++i) {
                Graphic& g = *order[i];
                auto* rt = g.rectTransform();
                if (!g.isActiveAndEnabled() || !rt) continue;
                Placement p = place(g, *rt);
                if (drawsNothing(g, p)) continue;
                render::DrawItem item;
                fillItem(item, g, *rt, p);
                if (item.kind == render::ItemKind::Text && item.text.glyphs.empty()) continue;
                entry.list->items.push_back(std::move(item));
            }
            ++cache.builds;
        }
        out.push_back(entry.list);
        cache.next.push_back(std::move(entry));
    }
    cache.lists.swap(cache.next);
}

int drawListBuilds() {
    auto* c = Engine::current().findService<DrawListCache>();
    return c ? c->builds : 0;
}

} // namespace engine::ui
