#include "engine/ui/Layout.h"

#include "engine/object/Deaths.h"

#include "engine/ui/FieldBlocks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/WriteSpans.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// ---- layout properties

namespace layout {

namespace {
enum class Prop { Min, Preferred, Flexible };

float property(const RectTransform& rt, int axis, Prop p) {
    float best = -1;
    int bestPriority = -1000;
    auto offer = [&](float v, int priority) {
        if (v < 0) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    };
    for (auto& c : rt.gameObject().components()) {
        Component* comp = c.get();
        auto* b = componentCast<Behaviour>(comp);
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* e = componentCast<LayoutElement>(comp)) {
            if (e->ignoreLayout) continue;
            float v = p == Prop::Min ? (axis == 0 ? e->minWidth : e->minHeight)
                      : p == Prop::Preferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                             : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
            offer(v, e->layoutPriority);
        } else if (auto* g = componentCast<LayoutGroup>(comp)) {
            offer(p == Prop::Min ? g->totalMin(axis) : p == Prop::Preferred ? g->totalPreferred(axis) : g->totalFlexible(axis), 0);
        } else if (auto* t = componentCast<Text>(comp)) {
            offer(p == Prop::Min ? 0 : p == Prop::Preferred ? (axis == 0 ? t->preferredWidth() : t->preferredHeight()) : -1, 0);
        } else if (auto* img = componentCast<Image>(comp)) {
            offer(p == Prop::Min ? 0 : p == Prop::Preferred ? img->nativeSize()[axis] : -1, 0);
        }
    }
    return best < 0 ? 0 : best;
}
} // namespace

float minSize(const RectTransform& rt, int axis) { return property(rt, axis, Prop::Min); }
float preferredSize(const RectTransform& rt, int axis) {
    return std::max(property(rt, axis, Prop::Min), property(rt, axis, Prop::Preferred));
}
float flexibleSize(const RectTransform& rt, int axis) { return property(rt, axis, Prop::Flexible); }

bool ignoresLayout(const RectTransform& rt) {
    for (auto& c : rt.gameObject().components())
        if (auto* e = componentCast<LayoutElement>(c.get()); e && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

namespace {
// The groups and fitters of one object, in component order.
struct Laid {
    std::vector<LayoutGroup*> groups;
    std::vector<ContentSizeFitter*> fitters;
};

// Pre-order, active objects only; each object's components are looked at once here rather than for every pass
// of the rebuild, and only objects with a group or a fitter are kept.
void collect(RectTransform& rt, std::vector<Laid>& out, std::vector<LayoutGroup*>& groups, std::vector<ContentSizeFitter*>& fitters) {
    GameObject& g = rt.gameObject();
    if (!g.activeInHierarchy()) return;
    groups.clear();
    fitters.clear();
    for (auto& c : g.components()) {
        if (auto* lg = componentCast<LayoutGroup>(c.get())) groups.push_back(lg);
        else if (auto* f = componentCast<ContentSizeFitter>(c.get())) fitters.push_back(f);
    }
    if (!groups.empty() || !fitters.empty()) out.push_back({groups, fitters});
    for (Transform* c : rt.children())
        if (RectTransform* r = c->gameObject().rectTransform()) collect(*r, out, groups, fitters);
}

// The forced rebuild under way (0: none) and the last one's number, which the groups' children are kept for.
std::uint64_t g_pass = 0, g_passes = 0;
struct PassScope {
    std::uint64_t outer = g_pass;
    PassScope() { g_pass = ++g_passes; }
    ~PassScope() { g_pass = outer; }
};
} // namespace

void forceRebuildImmediate(RectTransform& root) {
    const PassScope pass;
    std::vector<Laid> all;
    std::vector<LayoutGroup*> groups;
    std::vector<ContentSizeFitter*> fitters;
    collect(root, all, groups, fitters);
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            for (auto* g : it->groups)
                if (g->isActiveAndEnabled()) g->calculate(axis);
        for (const Laid& l : all) {
            for (auto* f : l.fitters)
                if (f->isActiveAndEnabled()) f->setLayout(axis);
            for (auto* g : l.groups)
                if (g->isActiveAndEnabled()) g->setLayout(axis);
        }
    }
}

namespace {
inline void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// The bits themselves: these checks run every frame, and std::hash<float> hashes bytes.
inline void mixFloat(std::uint64_t& h, float v) { mix(h, std::bit_cast<std::uint32_t>(v)); }
// Both floats' bits as one word: half the mixing steps of two.
inline void mixVec(std::uint64_t& h, vec2 v) {
    mix(h, std::uint64_t{std::bit_cast<std::uint32_t>(v.x)} | std::uint64_t{std::bit_cast<std::uint32_t>(v.y)} << 32);
}

// An object's own rect and what its components tell the layout.
void mixObject(std::uint64_t& h, const GameObject& g) {
    mix(h, reinterpret_cast<std::uintptr_t>(&g));
    mix(h, g.activeSelf() ? 1 : 2);
    if (const RectTransform* rt = g.rectTransform()) {
        mixVec(h, rt->anchorMin);
        mixVec(h, rt->anchorMax);
        mixVec(h, rt->pivot);
        mixVec(h, rt->anchoredPosition);
        mixVec(h, rt->sizeDelta);
        mixVec(h, rt->rectSize());
    }
    for (auto& c : g.components())
        if (std::uint64_t v = c->layoutInputsHash()) mix(h, v);
}

// Everything one group or fitter reads when it lays out: its object, and a group's children.
std::uint64_t inputsOf(const ui::UiSystem::LayoutEntry& e) {
    std::uint64_t h = 0;
    const GameObject& g = e.component->gameObject();
    mixObject(h, g);
    if (e.group)
        for (Transform* c : g.transform().children()) mixObject(h, c->gameObject());
    return h;
}

// What inputsOf reads that can change while the hierarchy keeps still, as words: a rect's fields and size, and
// each component's fields that its layoutInputsHash mixes. Its activity, children and components are the
// hierarchy's; when that moves the watches are collected again. Equal words must mean an equal hash; words
// that differ with an equal hash only cost the hash, so a span of bytes may hold more than the hash reads.
// WatchBytes: the bytes from source, span long (32 to 48), as three blocks of 16 (the last may overlap the
// one before). WatchSize: a rect's size, for the object whose own rect a layout reads; its children's sizes
// follow from their fields, watched, and that size. WatchImage: what a live image's hash reads, its sprite
// and that sprite's size and pixels per unit, compared in place every frame (a sprite changes with no write
// to the image).
enum WatchKind { WatchBytes, WatchSize, WatchLine, WatchGrid, WatchFitter, WatchOwnHash, WatchImage };

inline std::uint64_t pair(int a, int b) { return std::uint64_t{static_cast<std::uint32_t>(a)} | std::uint64_t{static_cast<std::uint32_t>(b)} << 32; }
inline std::uint64_t word(vec2 v) { return std::bit_cast<std::uint64_t>(v); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A layout element's sizes lie together, as a rect's placement fields do (rectPlacementSpan).
constexpr std::uint32_t elementSpan = offsetof(LayoutElement, layoutPriority) + sizeof(int) - offsetof(LayoutElement, ignoreLayout);
static_assert(offsetof(LayoutElement, minWidth) > offsetof(LayoutElement, ignoreLayout) &&
              offsetof(LayoutElement, minHeight) > offsetof(LayoutElement, ignoreLayout) &&
              offsetof(LayoutElement, preferredWidth) > offsetof(LayoutElement, ignoreLayout) &&
              offsetof(LayoutElement, preferredHeight) > offsetof(LayoutElement, ignoreLayout) &&
              offsetof(LayoutElement, flexibleWidth) > offsetof(LayoutElement, ignoreLayout) &&
              offsetof(LayoutElement, flexibleHeight) > offsetof(LayoutElement, ignoreLayout) && elementSpan >= 32 &&
              elementSpan <= 48);
#pragma GCC diagnostic pop

// Fills all six words: the check compares them all.
[[gnu::always_inline]] inline void readWatch(int kind, const void* source, std::uint32_t span, std::uint64_t* w) {
    w[0] = w[1] = w[2] = w[3] = w[4] = w[5] = 0;
    switch (kind) {
    case WatchBytes: ui::takeBlocks(source, span, w); return;
    case WatchSize: w[0] = word(static_cast<const RectTransform*>(source)->rectSize()); return;
    case WatchLine: {
        auto* g = static_cast<const HorizontalOrVerticalLayoutGroup*>(source);
        w[0] = pair(g->padding.left, g->padding.right), w[1] = pair(g->padding.top, g->padding.bottom);
        w[2] = pair(static_cast<int>(g->childAlignment), (g->childControlWidth ? 1 : 0) | (g->childControlHeight ? 2 : 0) |
                                                              (g->childForceExpandWidth ? 4 : 0) | (g->childForceExpandHeight ? 8 : 0) |
                                                              (g->reverseArrangement ? 16 : 0));
        w[3] = std::bit_cast<std::uint32_t>(g->spacing.get());
        return;
    }
    case WatchGrid: {
        auto* g = static_cast<const GridLayoutGroup*>(source);
        w[0] = pair(g->padding.left, g->padding.right), w[1] = pair(g->padding.top, g->padding.bottom);
        w[2] = pair(static_cast<int>(g->childAlignment), static_cast<int>(g->startCorner) | static_cast<int>(g->startAxis) << 8 |
                                                              static_cast<int>(g->constraint) << 16);
        w[3] = static_cast<std::uint32_t>(g->constraintCount), w[4] = word(g->cellSize), w[5] = word(g->spacing);
        return;
    }
    case WatchFitter: {
        auto* f = static_cast<const ContentSizeFitter*>(source);
        w[0] = pair(static_cast<int>(f->horizontalFit), static_cast<int>(f->verticalFit));
        return;
    }
    case WatchImage: {
        const Sprite* sprite = static_cast<const Image*>(source)->sprite.get();
        w[0] = reinterpret_cast<std::uintptr_t>(sprite);
        if (sprite) w[1] = word({sprite->rect.z, sprite->rect.w}), w[2] = std::bit_cast<std::uint32_t>(sprite->pixelsPerUnit);
        return;
    }
    default:
        // Texts and images hash a few fields cheaply (a text its string's version); anything else that
        // mixes inputs in is asked the same way.
        w[0] = static_cast<const Component*>(source)->layoutInputsHash();
        return;
    }
}

// How the watches treat a component type: -1 not at all, a WatchKind, or -2 for a behaviour of another type
// that may hash inputs (asked its hash while live). Found once a type: the casts cost more than the watching.
constexpr int WatchElement = -3;
int kindOfType(const Component& c) {
    static std::unordered_map<std::type_index, int> kinds;
    // The last types asked, by the type's address, in front of the map: the watches are collected again for
    // every hierarchy change, over objects of a handful of types.
    struct Seen {
        const std::type_info* type;
        int kind;
    };
    static Seen seen[16]{};
    const std::type_info& t = typeid(c);
    Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(&t) >> 4) % 16];
    if (slot.type == &t) return slot.kind;
    auto [it, fresh] = kinds.try_emplace(t, -1);
    if (!fresh) {
        slot = {&t, it->second};
        return it->second;
    }
    int kind = -1;
    if (t == typeid(LayoutElement)) kind = WatchElement;
    else if (t == typeid(HorizontalLayoutGroup) || t == typeid(VerticalLayoutGroup)) kind = WatchLine;
    else if (t == typeid(GridLayoutGroup)) kind = WatchGrid;
    else if (t == typeid(ContentSizeFitter)) kind = WatchFitter;
    else if (t == typeid(Text)) kind = WatchOwnHash;
    else if (t == typeid(Image)) kind = WatchImage;
    else if (dynamic_cast<const Graphic*>(&c) || dynamic_cast<const LayoutElement*>(&c) || dynamic_cast<const LayoutGroup*>(&c) ||
             dynamic_cast<const ContentSizeFitter*>(&c))
        kind = -2;
    // Another component that hashes inputs of its own (none does yet) shows it by hashing something.
    else if (c.layoutInputsHash())
        kind = -2;
    it->second = kind;
    slot = {&t, kind};
    return kind;
}

// Where one layout's watches are gathered, and what reaches them: the objects a marked write lands in,
// and the watches of inputs no write marks.
struct WatchSink {
    ui::UiSystem& ui;
    std::uint32_t entry;
    void span(const void* p, std::size_t size) {
        const auto b = reinterpret_cast<std::uintptr_t>(p);
        ui.layoutSpans.push_back({b, b + size, entry});
    }
    void unmarked() { ui.layoutUnmarked.emplace_back(static_cast<std::uint32_t>(ui.layoutWatches.size() - 1), entry); }
    // The last watch, an image's: its span names its place among the sprites, which hold nothing until taken.
    void sprite() {
        auto& w = ui.layoutWatches.back();
        w.span = static_cast<std::uint32_t>(ui.layoutSprites.size());
        ui.layoutSprites.push_back({nullptr, 0, 0, entry, static_cast<std::uint32_t>(ui.layoutWatches.size() - 1)});
    }
};

// The watches of one object, as mixObject reads it; own: the object of the layout itself, whose rect's size
// is watched too, and follows the rects above it. A behaviour that is not live hashes nothing until it goes
// live, which moves the hierarchy.
void collectWatches(const GameObject& g, bool own, WatchSink& sink) {
    auto& out = sink.ui.layoutWatches;
    if (const RectTransform* rt = g.rectTransform()) {
        out.push_back({&rt->anchorMin, WatchBytes, ui::rectPlacementSpan, {}});
        sink.span(rt, sizeof(RectTransform));
        if (own) {
            out.push_back({rt, WatchSize, 0, {}});
            for (const RectTransform* p = rt->parentRect(); p; p = p->parentRect()) sink.span(p, sizeof(RectTransform));
        }
    }
    for (auto& c : g.components()) {
        const Component* p = c.get();
        const int kind = kindOfType(*p);
        const void* source = p;
        const Behaviour* b = nullptr;
        std::uint32_t span = 0;
        std::size_t size = 0;   // the object a write to its inputs lands in; none: no write marks them all
        switch (kind) {
        case -1: continue;
        case WatchElement: {
            auto* e = static_cast<const LayoutElement*>(p);
            b = e, source = &e->ignoreLayout, span = elementSpan, size = sizeof(LayoutElement);
            break;
        }
        case WatchLine: b = static_cast<const HorizontalOrVerticalLayoutGroup*>(p), source = b, size = sizeof(HorizontalLayoutGroup); break;
        case WatchGrid: b = static_cast<const GridLayoutGroup*>(p), source = b, size = sizeof(GridLayoutGroup); break;
        case WatchFitter: b = static_cast<const ContentSizeFitter*>(p), source = b, size = sizeof(ContentSizeFitter); break;
        case WatchOwnHash:
            b = static_cast<const Graphic*>(p);
            // A text's hash reads marked fields and its font's handle (fontDied covers that); an image's reads
            // its sprite, which changes with no write to the image.
            if (typeid(*p) == typeid(Text)) size = sizeof(Text);
            break;
        case WatchImage: b = static_cast<const Image*>(p); break;
        default: b = dynamic_cast<const Behaviour*>(p); break;
        }
        if (b && !b->isActiveAndEnabled()) continue;
        out.push_back({source, kind == WatchElement ? WatchBytes : kind < 0 ? WatchOwnHash : kind, span, {}});
        if (kind == WatchImage) {
            // Another sprite is a marked write; the sprite's size and life are watched apart.
            const auto& sprite = static_cast<const Image*>(p)->sprite;
            sink.span(&sprite, sizeof sprite);
            sink.sprite();
        } else if (size) {
            sink.span(p, size);
        } else {
            sink.unmarked();
        }
    }
}
static_assert(sizeof(HorizontalLayoutGroup) == sizeof(VerticalLayoutGroup));

// readWatch's words against the ones kept, nonzero when any moved, for the kinds read word by word.
[[gnu::always_inline]] inline std::uint64_t watchDiff(const ui::UiSystem::LayoutWatch& w) {
    const std::uint64_t* k = w.words;
    switch (w.kind) {
    case WatchSize: return word(static_cast<const RectTransform*>(w.source)->rectSize()) ^ k[0];
    case WatchOwnHash: return static_cast<const Component*>(w.source)->layoutInputsHash() ^ k[0];
    case WatchImage: {
        // Equal sprites with equal sizes and pixels per unit hash equal: the hash reads nothing else.
        const Sprite* sprite = static_cast<const Image*>(w.source)->sprite.get();
        std::uint64_t d = reinterpret_cast<std::uintptr_t>(sprite) ^ k[0];
        if (sprite)
            d |= (word({sprite->rect.z, sprite->rect.w}) ^ k[1]) | (std::bit_cast<std::uint32_t>(sprite->pixelsPerUnit) ^ k[2]);
        return d;
    }
    default: {
        std::uint64_t now[6];
        readWatch(w.kind, w.source, w.span, now);
        return (now[0] ^ k[0]) | (now[1] ^ k[1]) | (now[2] ^ k[2]) | (now[3] ^ k[3]) | (now[4] ^ k[4]) | (now[5] ^ k[5]);
    }
    }
}

// The bytes watches, most of them, are compared in place in blocks of 16, their differences ORed together and
// tested once for the layout.
bool sameWatches(const ui::UiSystem& ui, const ui::UiSystem::LayoutEntry& e) {
    std::uint64_t d = 0;
    const ui::UiSystem::LayoutWatch* watches = ui.layoutWatches.data();
#if defined(__SSE2__)
    auto at = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto own = [](const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); };
    __m128i v = _mm_setzero_si128();
    for (std::uint32_t i = e.watchBegin; i < e.watchEnd; ++i) {
        const ui::UiSystem::LayoutWatch& w = watches[i];
        if (w.kind == WatchBytes) {
            auto* p = static_cast<const std::uint8_t*>(w.source);
            v = _mm_or_si128(v, _mm_or_si128(_mm_xor_si128(at(p), own(w.words)), _mm_xor_si128(at(p + 16), own(w.words + 2))));
            v = _mm_or_si128(v, _mm_xor_si128(at(p + w.span - 16), own(w.words + 4)));
            continue;
        }
        d |= watchDiff(w);
    }
    return d == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xffff;
#else
    for (std::uint32_t i = e.watchBegin; i < e.watchEnd; ++i) d |= watchDiff(watches[i]);
    return d == 0;
#endif
}

// Takes the words now: only when inputsOf(e) == e.inputs.
void takeWatches(ui::UiSystem& ui, ui::UiSystem::LayoutEntry& e) {
    for (std::uint32_t i = e.watchBegin; i < e.watchEnd; ++i) {
        auto& w = ui.layoutWatches[i];
        readWatch(w.kind, w.source, w.span, w.words);
        if (w.kind == WatchImage) {
            auto& s = ui.layoutSprites[w.span];
            s.sprite = reinterpret_cast<const Sprite*>(static_cast<std::uintptr_t>(w.words[0]));
            s.size = w.words[1];
            s.pixelsPerUnit = static_cast<std::uint32_t>(w.words[2]);
        }
    }
    e.watched = true;
}

// The top canvas over an object, as the layout step rebuilds it; null outside any canvas.
RectTransform* layoutRoot(const GameObject& g) {
    Canvas* root = nullptr;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
    return root && root->isActiveAndEnabled() ? root->gameObject().rectTransform() : nullptr;
}

// What collectWatches reads of the hierarchy, as one hash: the layout's object and a group's children, their
// rects, their components, of which types, and which of those are live.
std::uint64_t shapeOf(const ui::UiSystem::LayoutEntry& e) {
    std::uint64_t h = 0;
    auto object = [&h](const GameObject& g) {
        mix(h, reinterpret_cast<std::uintptr_t>(&g));
        // Objects and components lie on even addresses: the low bit carries the flag.
        mix(h, reinterpret_cast<std::uintptr_t>(g.rectTransform()) | (g.activeSelf() ? 1 : 0));
        for (auto& c : g.components()) {
            const Component* p = c.get();
            const Behaviour* b = componentCast<Behaviour>(p);
            mix(h, reinterpret_cast<std::uintptr_t>(p) | (b && b->isActiveAndEnabled() ? 1 : 0));
            mix(h, reinterpret_cast<std::uintptr_t>(&typeid(*p)));
        }
    };
    const GameObject& g = e.component->gameObject();
    object(g);
    if (e.group)
        for (const Transform* c : g.transform().children()) object(c->gameObject());
    return h;
}

// The world's structure moved, but not the UI's tree nor the registry since the watches were collected: each
// layout has the root and scaler it had, and its objects, children and live components are the ones its
// watches were taken from, so they still stand for what its hash reads. Only layouts under a canvas: a move
// above one that is under none moves no tree version.
bool shapesHold(const ui::UiSystem& ui) {
    if (ui.layoutWatchEpoch != ui.layoutsEpoch || ui.layoutWatchTree != ui.treeVersion) return false;
    for (const auto& e : ui.layouts) {
        if (!e.root || layoutRoot(e.component->gameObject()) != e.root) return false;
        if (e.root->gameObject().getComponent<CanvasScaler>() != e.rootScaler || shapeOf(e) != e.shape) return false;
    }
    return true;
}

// Marks the layouts the writes since the last look reach, and those whose unmarked inputs moved, as the
// text check marks its texts (Text.cpp: takeWrites).
// True when any is marked.
bool pendWritten(ui::UiSystem& ui) {
    std::uint8_t* pending = ui.layoutPending.data();
    bool any = false;
    ui::pendWrittenSpans(ui.layoutSpans, ui.layoutWrites.fresh(), [pending, &any](std::uint32_t check) { pending[check] = 1, any = true; });
    ui.layoutWrites.take();
    const ui::UiSystem::LayoutWatch* watches = ui.layoutWatches.data();
    for (const auto& [watch, entry] : ui.layoutUnmarked)
        if (watchDiff(watches[watch])) pending[entry] = 1, any = true;
    // With no object dead since the last look, an image whose sprite field is unwritten holds the sprite it
    // held when taken, alive, or none: only a live one's size can have moved. A death asks every image.
    const std::uint64_t deaths = objectDeaths();
    if (deaths != ui.layoutSpriteDeaths) {
        ui.layoutSpriteDeaths = deaths;
        for (const auto& s : ui.layoutSprites)
            if (watchDiff(watches[s.watch])) pending[s.entry] = 1, any = true;
    } else {
        for (const auto& s : ui.layoutSprites)
            if (s.sprite && ((word({s.sprite->rect.z, s.sprite->rect.w}) ^ s.size) |
                             (std::bit_cast<std::uint32_t>(s.sprite->pixelsPerUnit) ^ s.pixelsPerUnit)))
                pending[s.entry] = 1, any = true;
    }
    return any;
}
} // namespace

bool rebuildAll() { return rebuildAll(ui::system(), world()); }

bool rebuildAll(ui::UiSystem& ui, const World& w) {
    // A hierarchy change reaches a layout through what inputsOf reads (its children, their activity and
    // components) or through the root canvas over it, so only those decide: a pooled marker or a sound
    // elsewhere lays nothing out again.
    const std::uint64_t version = w.structureVersion();
    bool structureChanged = version != ui.layoutVersion;
    // A move elsewhere that left every layout's shape as its watches found it: they stand, and every layout
    // compares them (a component made anew where one died was written by no note).
    const bool shapesHeld = structureChanged && ui.layoutWatchAt == ui.layoutVersion && shapesHold(ui);
    if (shapesHeld) {
        ui.layoutWatchAt = version;
        structureChanged = false;
    }
    ui.layoutVersion = version;
    auto scalerOf = [](const RectTransform* root) { return root ? root->gameObject().getComponent<CanvasScaler>() : nullptr; };
    // The watches stand for the hierarchy they were collected in; while it moves, the hashes decide alone.
    const bool watching = !structureChanged && ui.layoutWatchAt == version;
    // While watching, a layout no marked write reached and whose unmarked inputs kept still holds what it
    // read. A lost note, or a font that died (a text's hash reads its handle), compares them all.
    const bool narrowed = watching && !shapesHeld && !ui.layoutWrites.overflowed() && !Text::fontsDied(ui) &&
                          ui.layoutPending.size() == ui.layouts.size();
    std::uint8_t* pending = ui.layoutPending.data();
    // The idle frame: every layout holds what it read and nothing reached one, so none is looked at.
    if (narrowed && !pendWritten(ui) && ui.layoutsAllWatched) return Text::updateLiveMeshes(ui, w);
    auto& roots = ui.dirtyLayoutRoots;
    roots.clear();
    // While not watching, the layouts found with the root and the inputs they had (set here).
    if (!watching) {
        ui.layoutPending.assign(ui.layouts.size(), 0);
        pending = ui.layoutPending.data();
    }
    for (std::size_t i = 0; i < ui.layouts.size(); ++i) {
        auto& e = ui.layouts[i];
        const bool written = !narrowed || pending[i];
        RectTransform* rt = nullptr;
        bool moved = false;
        if (structureChanged) {
            rt = layoutRoot(e.component->gameObject());
            moved = rt != e.root || scalerOf(rt) != e.rootScaler;
        }
        if (!moved) {
            if (watching && e.watched && (!written || sameWatches(ui, e))) continue;
            if (inputsOf(e) == e.inputs) {
                if (watching) takeWatches(ui, e);
                if (!watching) pending[i] = 1;
                continue;
            }
            e.watched = false;
        }
        if (!structureChanged) rt = layoutRoot(e.component->gameObject());
        if (rt && std::find(roots.begin(), roots.end(), rt) == roots.end()) roots.push_back(rt);
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        forceRebuildImmediate(*roots[i]);
        ++ui.layoutRebuilds;
    }
    // What the layouts read now, after they wrote their children.
    if (!roots.empty() || structureChanged)
        for (std::size_t i = 0; i < ui.layouts.size(); ++i) {
            auto& e = ui.layouts[i];
            // Nothing was laid out and it found its root and inputs as they were: they stand as read.
            if (roots.empty() && pending[i]) continue;
            e.inputs = inputsOf(e);
            if (watching) takeWatches(ui, e);
            if (!structureChanged) continue;
            e.root = layoutRoot(e.component->gameObject());
            e.rootScaler = scalerOf(e.root);
        }
    // The first still frame after the hierarchy moved collects the watches, of the layouts whose hash is current.
    if (!structureChanged && !watching) {
        ui.layoutWatches.clear();
        ui.layoutSpans.clear();
        ui.layoutUnmarked.clear();
        ui.layoutSprites.clear();
        for (std::size_t i = 0; i < ui.layouts.size(); ++i) {
            auto& e = ui.layouts[i];
            const GameObject& g = e.component->gameObject();
            WatchSink sink{ui, static_cast<std::uint32_t>(i)};
            e.watchBegin = static_cast<std::uint32_t>(ui.layoutWatches.size());
            collectWatches(g, true, sink);
            if (e.group)
                for (Transform* c : g.transform().children()) collectWatches(c->gameObject(), false, sink);
            e.watchEnd = static_cast<std::uint32_t>(ui.layoutWatches.size());
            e.watched = false;
            e.shape = shapeOf(e);
        }
        ui.layoutWatchEpoch = ui.layoutsEpoch;
        ui.layoutWatchTree = ui.treeVersion;
        sortSpans(ui.layoutSpans);
        for (std::size_t i = 0; i < ui.layouts.size(); ++i) {
            auto& e = ui.layouts[i];
            if (roots.empty() ? pending[i] != 0 : inputsOf(e) == e.inputs) takeWatches(ui, e);
        }
        ui.layoutWatchAt = version;
    }
    ui.layoutPending.assign(ui.layouts.size(), 0);
    ui.layoutsAllWatched = std::all_of(ui.layouts.begin(), ui.layouts.end(), [](const auto& e) { return e.watched; });
    // Every layout was compared, or took what it reads after its rebuild: what was written so far is seen.
    if (narrowed) ui.layoutWrites.take();
    else ui.layoutWrites.takeAll();
    // A recomputed mesh runs its modifiers and listeners, which may change texts already checked.
    return Text::updateLiveMeshes(ui, w);
}

namespace {
void registerLayout(Behaviour* b, bool group, bool live) {
    if (live) {
        ui::UiSystem& s = ui::system();
        s.layouts.push_back({b, group, 0});
        s.layoutsAllWatched = false;
        ++s.layoutsEpoch;
    } else if (auto* s = ui::findSystem()) {
        std::erase_if(s->layouts, [b](const ui::UiSystem::LayoutEntry& e) { return e.component == b; });
        s->layoutsAllWatched = false;
        ++s->layoutsEpoch;
    }
}
} // namespace

} // namespace layout

void LayoutGroup::liveChanged(bool live) { layout::registerLayout(this, true, live); }
void ContentSizeFitter::liveChanged(bool live) { layout::registerLayout(this, false, live); }

std::uint64_t LayoutElement::layoutInputsHash() const {
    if (!isActiveAndEnabled()) return 0;
    std::uint64_t h = ignoreLayout ? 7 : 3;
    layout::mixVec(h, {minWidth, minHeight});
    layout::mixVec(h, {preferredWidth, preferredHeight});
    layout::mixVec(h, {flexibleWidth, flexibleHeight});
    layout::mix(h, static_cast<std::uint64_t>(layoutPriority));
    return h;
}

std::uint64_t LayoutGroup::layoutInputsHash() const {
    if (!isActiveAndEnabled()) return 0;
    std::uint64_t h = 11;
    for (int v : {padding.left.get(), padding.right.get(), padding.top.get(), padding.bottom.get(), static_cast<int>(childAlignment)})
        layout::mix(h, static_cast<std::uint64_t>(v));
    layout::mix(h, settingsHash());
    return h;
}

std::uint64_t HorizontalOrVerticalLayoutGroup::settingsHash() const {
    std::uint64_t h = vertical_ ? 13 : 17;
    layout::mixFloat(h, spacing);
    layout::mix(h, (childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) | (childForceExpandWidth ? 4u : 0u) |
                       (childForceExpandHeight ? 8u : 0u) | (reverseArrangement ? 16u : 0u));
    return h;
}

std::uint64_t GridLayoutGroup::settingsHash() const {
    std::uint64_t h = 19;
    layout::mixVec(h, cellSize);
    layout::mixVec(h, spacing);
    for (int v : {static_cast<int>(startCorner), static_cast<int>(startAxis), static_cast<int>(constraint), constraintCount.get()})
        layout::mix(h, static_cast<std::uint64_t>(v));
    return h;
}

std::uint64_t ContentSizeFitter::layoutInputsHash() const {
    if (!isActiveAndEnabled()) return 0;
    return 23 + static_cast<std::uint64_t>(horizontalFit) * 5 + static_cast<std::uint64_t>(verticalFit) * 29;
}

// ---- groups

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children()) {
        RectTransform* r = c->gameObject().rectTransform();
        if (!r || !c->gameObject().activeInHierarchy() || layout::ignoresLayout(*r)) continue;
        out.push_back(r);
    }
    return out;
}

const std::vector<RectTransform*>& LayoutGroup::passChildren() const {
    if (!layout::g_pass || passChildrenAt_ != layout::g_pass) {
        passChildren_ = layoutChildren();
        passChildrenAt_ = layout::g_pass;
    }
    return passChildren_;
}

void LayoutGroup::setTotals(int axis, float mn, float pref, float flex) {
    min_[axis] = mn;
    preferred_[axis] = std::max(mn, pref);
    flexible_[axis] = flex;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rect().rect().size()[axis];
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& c, int axis, float pos, float size) {
    c.anchorMin[axis] = axis == 0 ? 0.f : 1.f;
    c.anchorMax[axis] = axis == 0 ? 0.f : 1.f;
    c.sizeDelta[axis] = size;
    c.anchoredPosition[axis] = axis == 0 ? pos + size * c.pivot[axis] : -pos - size * (1 - c.pivot[axis]);
}

void LayoutGroup::setChildAlongAxis(RectTransform& c, int axis, float pos) {
    c.anchorMin[axis] = axis == 0 ? 0.f : 1.f;
    c.anchorMax[axis] = axis == 0 ? 0.f : 1.f;
    float size = c.sizeDelta[axis];
    c.anchoredPosition[axis] = axis == 0 ? pos + size * c.pivot[axis] : -pos - size * (1 - c.pivot[axis]);
}

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& c, int axis, bool control, bool expand, float& mn,
                                                 float& pref, float& flex) const {
    if (!control) {
        mn = pref = c.rect().size()[axis];
        flex = 0;
    } else {
        mn = layout::minSize(c, axis);
        pref = layout::preferredSize(c, axis);
        flex = layout::flexibleSize(c, axis);
    }
    if (expand) flex = std::max(flex, 1.f);
}

void HorizontalOrVerticalLayoutGroup::calculate(int axis) {
    bool along = (axis == 1) == vertical_;
    float combinedPadding = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    const auto& kids = passChildren();
    for (RectTransform* c : kids) {
        float mn, pref, flex;
        childSizes(*c, axis, control, expand, mn, pref, flex);
        if (along) {
            totalMin += mn + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        } else {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        }
    }
    if (along && !kids.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    setTotals(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::setLayout(int axis) {
    float size = rect().rect().size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = alignmentOnAxis(axis);
    bool along = (axis == 1) == vertical_;
    const auto& found = passChildren();
    std::vector<RectTransform*> reversed;
    if (reverseArrangement) reversed.assign(found.rbegin(), found.rend());
    const auto& kids = reverseArrangement ? reversed : found;
    if (!along) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* c : kids) {
            float mn, pref, flex;
            childSizes(*c, axis, control, expand, mn, pref, flex);
            float required = std::clamp(inner, mn, flex > 0 ? size : pref);
            float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(*c, axis, start, required);
            } else {
                float offsetInCell = (required - c->sizeDelta[axis]) * align;
                setChildAlongAxis(*c, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float itemFlexMul = 0;
    float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = startOffset(axis, totalPreferred(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexMul = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.f, 1.f);
    for (RectTransform* c : kids) {
        float mn, pref, flex;
        childSizes(*c, axis, control, expand, mn, pref, flex);
        float childSize = mn + (pref - mn) * minMaxLerp + flex * itemFlexMul;
        if (control) {
            setChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - c->sizeDelta[axis]) * align;
            setChildAlongAxis(*c, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// ---- grid

void GridLayoutGroup::calculate(int axis) {
    int n = static_cast<int>(passChildren().size());
    if (axis == 0) {
        int minCols = 0, prefCols = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount.get())) - 0.001f));
        } else {
            minCols = 1;
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        float h = static_cast<float>(padding.horizontal());
        setTotals(0, h + (cellSize.x + spacing.x) * minCols - spacing.x, h + (cellSize.x + spacing.x) * prefCols - spacing.x, -1);
    } else {
        int minRows = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount.get())) - 0.001f));
        } else if (constraint == Constraint::FixedRowCount) {
            minRows = constraintCount;
        } else {
            float width = rect().rect().width;
            int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            minRows = static_cast<int>(std::ceil(n / static_cast<float>(cols)));
        }
        float v = static_cast<float>(padding.vertical());
        float s = v + (cellSize.y + spacing.y) * minRows - spacing.y;
        setTotals(1, s, s, -1);
    }
}

void GridLayoutGroup::setLayout(int axis) {
    const auto& kids = passChildren();
    int n = static_cast<int>(kids.size());
    if (axis == 0) {
        for (RectTransform* c : kids) {
            c->anchorMin = c->anchorMax = {0, 1};
            c->sizeDelta = cellSize;
        }
        return;
    }
    Rect r = rect().rect();
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = std::max(1, constraintCount.get());
        cy = static_cast<int>(std::ceil(n / static_cast<float>(cx) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cy = std::max(1, constraintCount.get());
        cx = static_cast<int>(std::ceil(n / static_cast<float>(cy) - 0.001f));
    } else {
        cx = cellSize.x + spacing.x <= 0 ? INT32_MAX
                                          : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0 ? INT32_MAX
                                          : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, ax, ay;
    if (startAxis == StartAxis::Horizontal) {
        perMain = cx;
        ax = std::clamp(cx, 1, std::max(1, n));
        ay = std::clamp(cy, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMain)))));
    } else {
        perMain = cy;
        ay = std::clamp(cy, 1, std::max(1, n));
        ax = std::clamp(cx, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMain)))));
    }
    vec2 required{ax * cellSize.x + (ax - 1) * spacing.x, ay * cellSize.y + (ay - 1) * spacing.y};
    vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1) px = ax - 1 - px;
        if (cornerY == 1) py = ay - 1 - py;
        setChildAlongAxis(*kids[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        setChildAlongAxis(*kids[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- fitter

void ContentSizeFitter::setLayout(int axis) {
    FitMode m = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = gameObject().rectTransform();
    if (m == FitMode::Unconstrained || !rt) return;
    float size = m == FitMode::MinSize ? layout::minSize(*rt, axis) : layout::preferredSize(*rt, axis);
    rt->setSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
}

} // namespace engine
