#include "engine/ui/DrawLists.h"

#include "engine/math/SameBits.h"
#include "engine/object/Deaths.h"
#include "engine/render/Render.h"
#include "engine/scene/Marked.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/WriteSpans.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::ui {
namespace {

// A live graphic a list was built from, and how many of the list's items it made (none, one, or a
// cutout's pieces), in list order: a later change rebuilds only the changed graphics' items.
struct Owner {
    const Graphic* graphic;
    int id;   // its instance id: a new graphic made where a gone one lay is not it
    std::uint32_t items;
    // The path version of its node its items' path was last found equal to (0: not yet): while the node's
    // path keeps that version, the items' path is current without reading it.
    std::uint64_t pathVersion = 0;
    std::uint32_t index = 0;   // its place in the draw order the list's facts were found for
    bool readsSprite = false;  // a plain image: its kept items are checked against its sprite
};

struct CachedList {
    const Canvas* canvas = nullptr;
    std::uint64_t head = 0;        // the canvas's own part of the signature: itself, its sorting, the screen
    std::uint64_t signature = 0;
    std::shared_ptr<render::CanvasDrawList> list;
    std::vector<Owner> owners;
    // The facts build the owners' places belong to, and ObjectName::writes() and the structure version read
    // when every item's path was last its object's path: while none moved, the kept items' paths are current
    // and an update visits only the owners that changed.
    int factsAt = -1;
    std::uint64_t namesAt = 0, structureAt = 0;
    // The list before the last copy, once its holders let it go: the next copy is made into its storage.
    std::shared_ptr<render::CanvasDrawList> spare;
};

// A node's placement fields as last read: a node whose fields and parent are as they were keeps its world
// matrix and rect without recomputing them. Compared by their bits, a few words at a time (every node is
// read every frame): the same bits place the same, and a zero whose sign flipped is placed anew.
struct NodeInputs {
    vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    quat rotation;
    vec3 scale, position;   // a rect transform's position holds only its z
};
// The bits that differ between two values of a float vector, or none.
inline std::uint64_t differ(vec2 a, vec2 b) { return std::bit_cast<std::uint64_t>(a) ^ std::bit_cast<std::uint64_t>(b); }
inline std::uint64_t differ(float a, float b) { return std::bit_cast<std::uint32_t>(a) ^ std::bit_cast<std::uint32_t>(b); }
inline std::uint64_t differ(vec3 a, vec3 b) { return differ(vec2(a), vec2(b)) | differ(a.z, b.z); }
inline std::uint64_t differ(quat a, quat b) { return differ(vec2(a.x, a.y), vec2(b.x, b.y)) | differ(vec2(a.z, a.w), vec2(b.z, b.w)); }

// What each graphic of the draw order needs to place itself, found once per hierarchy change instead of
// by a walk up its parents every frame: its transform chain as indices into one table of nodes (parents
// before children, so world matrices come out of one pass), its clipping ancestors, its kind, and the
// canvas groups whose alpha it takes (found again when a group's flags move).
struct Node {
    const Transform* transform;
    int parent;   // -1 at a root
    const RectTransform* rect = nullptr;   // the transform itself when it is one
    bool placed = false;
    NodeInputs in{};
    mat4 world{1};
    Rect localRect{};   // rect() of a RectTransform, from its parent's
    // Its object's path as last checked, and a number that moves whenever that string does (taken from one
    // counter, never reused): a rename is no hierarchy change, so list updates check each node's name
    // once a frame instead of every kept item its whole path. namesAt: ObjectName::writes() just before its
    // name was last read (a name stamped below it was not written since).
    std::string path{};
    std::uint64_t pathVersion = 0, parentVersion = 0;
    std::uint64_t namesAt = 0;
    std::uint64_t structureAt = 0;   // the structure version its path was last checked at (0: check its parent)
    std::uint64_t pathFrame = 0;   // the draw-list build it was last checked in
    // The reference pixels per unit of the scaler on its canvas's root, found once a frame (images' borders),
    // from that scaler (null: none), which is found again only when the world's structure moved.
    float ppu = 100;
    std::uint64_t ppuFrame = 0;
    const CanvasScaler* scaler = nullptr;
    std::uint64_t scalerAt = 0;   // the structure version the scaler was found at (0: never)
};
struct Clip {
    int node;
    const RectTransform* rect;
    const RectMask2D* rectMask;   // null: a Mask, which clips to its object's rect
    const Mask* mask;
    bool placed = false;
    bool moved = true;            // onScreen differs from the last frame's
    Rect onScreen{};
};
enum class Kind { Other, Image, RawImage, Text };
std::size_t sizeOf(Kind k) {
    switch (k) {
    case Kind::Image: return sizeof(Image);
    case Kind::RawImage: return sizeof(RawImage);
    case Kind::Text: return sizeof(Text);
    case Kind::Other: break;
    }
    return sizeof(Graphic);
}
struct Facts {
    int node = -1;
    bool live = false;   // active and enabled: any change of it moves the hierarchy, which finds facts anew
    bool cutout = false;
    std::uint32_t clipBegin = 0, clipEnd = 0;
    std::uint32_t holeBegin = 0, holeEnd = 0;   // a cutout's children, whose rects are its holes
    Kind kind = Kind::Other;
    const Mask* ownMask = nullptr;
    std::uint32_t chain = 0;   // its chain of canvas groups, an index into the cache's chains (0: none)
};

// Where and how a graphic draws this frame.
struct Placement {
    Rect rect;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

// The fields a graphic's list entry was last built from, so a graphic at rest is compared, not signed.
// What every frame compares for a graphic at rest fills the first line; the rest is read when it moved.
struct alignas(64) Seen {
    bool valid = false;
    // What it draws with, or its node, moved since its items were made (a move that leaves its rect as it
    // was, a half turn, still places its glyphs anew): the next update of its list remakes them.
    bool stale = true;
    bool replace = false;   // carried over a hierarchy change: placed again and compared
    // signatureOf these fields, kept until refresh finds one of them changed or the facts are found anew.
    bool signed_ = false;
    int mask = 0;             // an own mask: 3 hides the graphic, 5 shows it
    Color color, tint;
    std::uint64_t ref = 0;    // the sprite, the texture or the text's mesh version
    std::uint64_t bits = 0;   // an image's type and fill settings
    float fill = 0;
    float alpha = 1;          // placed.alpha
    Placement placed;
    Rect uv{};
    std::uint64_t holes = 0;  // a cutout's holes on screen, mixed
    std::uint64_t signature = 0;
};
static_assert(offsetof(Seen, placed) <= 64, "a graphic at rest is compared from one line");

struct DrawListCache {
    std::vector<CachedList> lists, next;
    int builds = 0;
    std::uint64_t version = 0;           // moves when the lists handed to the back end differ
    int factsFor = -1;                   // the draw-order build the facts belong to
    std::uint64_t groupEpoch = 0;        // the group epoch the chains were found at
    std::vector<Facts> facts;            // parallel to the draw order
    std::vector<Clip> clips;            // one per clipping object, shared by the graphics under it
    std::vector<std::uint32_t> clipRefs;   // each graphic's clips, as indices into clips
    std::vector<int> holeRefs;          // cutouts' hole nodes
    // The live groups some graphic takes alpha from, each once, and their alphas as read this frame; the
    // distinct chains of them graphics take alpha from (a range of groupRefs, indices into groups, nearest
    // first), each chain's product worked out once a frame in the order a graphic's own would be: graphics
    // share their chains, and each reads one packed float instead of a group object per link.
    std::vector<const CanvasGroup*> groups;
    std::vector<float> groupAlpha;
    std::vector<std::uint32_t> groupRefs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chains{{0, 0}};
    std::vector<float> chainAlpha{1.f};
    std::vector<Node> nodes;
    // Parallel to nodes, apart so that the graphics' reads of them share a few lines: this frame, the node's
    // fields or an ancestor's differ from the last frame's.
    std::vector<std::uint8_t> nodeMoved;
    std::unordered_map<const Transform*, int> nodeIndex;   // nodes by transform
    std::vector<const Graphic*> factsOrder;   // the draw order the facts were found for, with instance ids
    std::vector<int> factsIds;
    std::vector<Seen> seen;              // parallel to the draw order
    std::vector<render::DrawItem> scratch;   // one graphic's new items
    std::uint64_t frame = 0;             // draw-list builds, for the nodes' path checks
    std::uint64_t pathVersions = 0;
    // A rect transform notes every change of its placement fields in the marked writes, so a frame in which
    // none of the nodes' rects was written, the world's structure held and no plain transform among the nodes
    // moved places nothing: every node stands where the last frame placed it. watched: each rect node's
    // bytes, sorted by address, to find a write in; plainNodes: the nodes without a rect, read every frame.
    marks::Reader writes;
    std::vector<UiSystem::WriteSpan> watched;
    std::vector<std::uint32_t> plainNodes;
    bool placed = false;                 // the nodes were placed since the facts were found, no write unread
    std::uint64_t placedAt = 0;          // the structure version they were placed at
    // This frame: no node or clip moved and no write landed in a live graphic, so every graphic's placement
    // and marked fields stand and only what it reads unmarked is compared. graphicsWatched: each live
    // graphic's bytes, sorted by address.
    bool still = false;
    std::vector<UiSystem::WriteSpan> graphicsWatched;
    // What else a still frame's comparisons read: a handle's target dying, a text's mesh made again, a
    // group's alpha. While none of them moved since the last frame either, every comparison would find what
    // it found then, and the walk over the graphics is skipped. walked: the last built frame compared.
    bool walked = false;
    std::uint64_t deathsAt = 0, meshesAt = 0;
    // On a still frame, the graphics some write landed in (places in the draw order, sorted, each once) and
    // the same as flags parallel to the draw order: only these are read whole.
    std::vector<std::uint32_t> written;
    std::vector<std::uint8_t> writtenFlag;
    // FillAmount::writes as last read, and whether more than one fill was written since: then every
    // graphic's fill is compared.
    std::uint64_t fillsAt = 0;
    bool fillsMoved = false;
};

void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mixF(std::uint64_t& h, float v) { mix(h, std::bit_cast<std::uint32_t>(v)); }
// Two floats a step: every graphic's signature is a serial chain of these, signed each frame.
inline void mixF2(std::uint64_t& h, float a, float b) {
    mix(h, std::uint64_t{std::bit_cast<std::uint32_t>(a)} | std::uint64_t{std::bit_cast<std::uint32_t>(b)} << 32);
}
inline void mixRect(std::uint64_t& h, const Rect& r) {
    mixF2(h, r.x, r.y);
    mixF2(h, r.width, r.height);
}

constexpr std::size_t kAhead = 8;
// The lines of an object's first bytes and of its last line (a text's mesh version sits near its end).
void prefetchObject(const void* p, std::size_t size) {
    const char* b = static_cast<const char*>(p);
    for (std::size_t off = 0; off < std::min<std::size_t>(size, 256); off += 64) __builtin_prefetch(b + off);
    if (size > 256) __builtin_prefetch(b + size - 64);
}

// The lines a still frame reads of a graphic: from its tint on, a text's only near its end (its mesh version).
void prefetchUnmarked(const Graphic* g, Kind k) {
    const char* at = reinterpret_cast<const char*>(&g->tintColor);
    const char* end = reinterpret_cast<const char*>(g) + sizeOf(k);
    __builtin_prefetch(at);
    if (k == Kind::Text) __builtin_prefetch(end - 64);
    else
        for (at += 64; at < end; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}


Rect rectOnScreen(const mat4& m, const Rect& r) {
    // Unrotated (nearly every UI object): two corners give the box, with the same sums as the general case.
    if (m[0].y == 0 && m[1].x == 0) {
        float x0 = m[0].x * r.x + m[3].x, x1 = m[0].x * (r.x + r.width) + m[3].x;
        float y0 = m[1].y * r.y + m[3].y, y1 = m[1].y * (r.y + r.height) + m[3].y;
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    vec2 lo{0}, hi{0};
    const vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        vec2 p = vec2(m * vec4(corners[i], 0, 1));
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// What a node's own object holds for the graphics under it, read once per hierarchy change however many
// graphics lie below it.
struct NodeLook {
    bool looked = false, chained = false;
    int clip = -1;                 // its clip, when it clips what lies under it
    const Mask* mask = nullptr;    // its first Mask: a graphic's own mask
    std::uint32_t chainBegin = 0, chainEnd = 0;   // the clips of its ancestors, nearest first
};

struct FactsBuild {
    DrawListCache& c;
    std::unordered_map<const Transform*, int> index;
    std::unordered_map<const Transform*, std::uint32_t> clipIndex;
    std::vector<NodeLook> looks;
    // The last build's nodes, by transform: a node whose transform, parent and kind are as they were
    // keeps its placement, so a hierarchy change elsewhere moves nothing here.
    const std::vector<Node>& oldNodes;
    const std::unordered_map<const Transform*, int>& oldIndex;

    int nodeOf(const Transform* t) {
        if (auto it = index.find(t); it != index.end()) return it->second;
        int parent = t->parent() ? nodeOf(t->parent()) : -1;
        const RectTransform* rt = t->gameObject().rectTransform();
        Node n{t, parent, rt == t ? rt : nullptr};
        if (auto old = oldIndex.find(t); old != oldIndex.end()) {
            const Node& o = oldNodes[static_cast<std::size_t>(old->second)];
            const Transform* oldParent = o.parent >= 0 ? oldNodes[static_cast<std::size_t>(o.parent)].transform : nullptr;
            if (oldParent == t->parent() && (o.rect != nullptr) == (n.rect != nullptr) && (parent < 0 || c.nodes[static_cast<std::size_t>(parent)].placed)) {
                n.placed = o.placed;
                n.in = o.in;
                n.world = o.world;
                n.localRect = o.localRect;
            }
            if (oldParent == t->parent()) {
                n.path = o.path;
                n.pathVersion = o.pathVersion;
                n.parentVersion = o.parentVersion;
                n.namesAt = o.namesAt;
            }
        }
        c.nodes.push_back(n);
        looks.emplace_back();
        int i = static_cast<int>(c.nodes.size()) - 1;
        index.emplace(t, i);
        return i;
    }
    std::uint32_t clipOf(const RectTransform* art, const RectMask2D* m, const Mask* m2) {
        auto [it, added] = clipIndex.emplace(art, static_cast<std::uint32_t>(c.clips.size()));
        if (added) c.clips.push_back({nodeOf(art), art, m, m2, {}});
        return it->second;
    }
    void look(int k) {
        if (looks[static_cast<std::size_t>(k)].looked) return;
        looks[static_cast<std::size_t>(k)].looked = true;
        GameObject& a = c.nodes[static_cast<std::size_t>(k)].transform->gameObject();
        const Mask* mask = a.getComponent<Mask>();
        looks[static_cast<std::size_t>(k)].mask = mask;
        auto* art = a.rectTransform();
        if (!art) return;
        int clip = -1;
        if (auto* m = a.getComponent<RectMask2D>(); m && m->isActiveAndEnabled())
            clip = static_cast<int>(clipOf(art, m, nullptr));
        else if (auto* m2 = a.getComponent<Mask>(); m2 && m2->isActiveAndEnabled() && a.getComponent<Graphic>())
            clip = static_cast<int>(clipOf(art, nullptr, m2));
        looks[static_cast<std::size_t>(k)].clip = clip;
    }
    // The node's ancestors' clips, nearest first, as a range of clipRefs.
    void chain(int k) {
        if (looks[static_cast<std::size_t>(k)].chained) return;
        const int p = c.nodes[static_cast<std::size_t>(k)].parent;
        if (p >= 0) {
            look(p);
            chain(p);
        }
        const auto begin = static_cast<std::uint32_t>(c.clipRefs.size());
        if (p >= 0) {
            const NodeLook& up = looks[static_cast<std::size_t>(p)];
            if (up.clip >= 0) c.clipRefs.push_back(static_cast<std::uint32_t>(up.clip));
            for (std::uint32_t i = up.chainBegin; i < up.chainEnd; ++i) {
                const std::uint32_t ref = c.clipRefs[i];
                c.clipRefs.push_back(ref);
            }
        }
        NodeLook& l = looks[static_cast<std::size_t>(k)];
        l.chained = true;
        l.chainBegin = begin;
        l.chainEnd = static_cast<std::uint32_t>(c.clipRefs.size());
    }
};

void buildFacts(DrawListCache& c, const std::vector<Graphic*>& order) {
    // The last build's facts and what each graphic was last seen drawing with, for the graphics still
    // there: a hierarchy change elsewhere leaves them as they were.
    std::vector<Facts> oldFacts;
    std::vector<Seen> oldSeen;
    std::vector<Node> oldNodes;
    oldFacts.swap(c.facts);
    oldSeen.swap(c.seen);
    oldNodes.swap(c.nodes);
    std::unordered_map<const Transform*, int> oldIndex;
    oldIndex.swap(c.nodeIndex);
    std::vector<const Graphic*> oldOrder;
    std::vector<int> oldIds;
    oldOrder.swap(c.factsOrder);
    oldIds.swap(c.factsIds);
    c.facts.assign(order.size(), {});
    c.seen.assign(order.size(), {});
    c.factsOrder.assign(order.begin(), order.end());
    c.factsIds.resize(order.size());
    c.clips.clear();
    c.clipRefs.clear();
    c.holeRefs.clear();
    c.groupEpoch = 0;
    FactsBuild b{c, {}, {}, {}, oldNodes, oldIndex};
    std::unordered_map<const Graphic*, std::size_t> oldAt;
    std::size_t next = 0;
    auto previous = [&](const Graphic* g) -> std::ptrdiff_t {
        std::size_t k = next;
        if (k >= oldOrder.size() || oldOrder[k] != g) {
            if (oldAt.empty())
                for (std::size_t j = 0; j < oldOrder.size(); ++j) oldAt.emplace(oldOrder[j], j);
            auto it = oldAt.find(g);
            if (it == oldAt.end()) return -1;
            k = it->second;
        }
        next = k + 1;
        return oldIds[k] == g->instanceId() ? static_cast<std::ptrdiff_t>(k) : -1;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        Graphic& g = *order[i];
        Facts& f = c.facts[i];
        c.factsIds[i] = g.instanceId();
        f.live = g.isActiveAndEnabled();
        if (std::ptrdiff_t k = previous(&g); k >= 0) {
            f.kind = oldFacts[static_cast<std::size_t>(k)].kind;
            f.cutout = oldFacts[static_cast<std::size_t>(k)].cutout;
            // Placed again and compared, not taken as changed: the same values draw the same items.
            c.seen[i] = oldSeen[static_cast<std::size_t>(k)];
            c.seen[i].signed_ = false;   // its facts may differ
            c.seen[i].replace = true;
        } else {
            if (dynamic_cast<Image*>(&g)) f.kind = Kind::Image;
            else if (dynamic_cast<RawImage*>(&g)) f.kind = Kind::RawImage;
            else if (dynamic_cast<Text*>(&g)) f.kind = Kind::Text;
            f.cutout = dynamic_cast<CutoutMask*>(&g) != nullptr;
        }
        auto* rt = g.rectTransform();
        if (!rt) {
            f.ownMask = g.gameObject().getComponent<Mask>();
            continue;
        }
        f.node = b.nodeOf(rt);
        b.look(f.node);
        b.chain(f.node);
        const NodeLook& l = b.looks[static_cast<std::size_t>(f.node)];
        f.ownMask = l.mask;
        f.clipBegin = l.chainBegin;
        f.clipEnd = l.chainEnd;
        if (f.cutout) {
            f.holeBegin = static_cast<std::uint32_t>(c.holeRefs.size());
            for (Transform* child : rt->children())
                if (auto* hole = child->gameObject().rectTransform(); hole && child->gameObject().activeInHierarchy())
                    c.holeRefs.push_back(b.nodeOf(hole));
            f.holeEnd = static_cast<std::uint32_t>(c.holeRefs.size());
        }
    }
    c.nodeIndex.swap(b.index);
    c.watched.clear();
    c.plainNodes.clear();
    for (std::size_t k = 0; k < c.nodes.size(); ++k) {
        if (const RectTransform* rt = c.nodes[k].rect) {
            const auto at = reinterpret_cast<std::uintptr_t>(rt);
            c.watched.push_back({at, at + sizeof(RectTransform), 0});
        } else {
            c.plainNodes.push_back(static_cast<std::uint32_t>(k));
        }
    }
    sortSpans(c.watched);
    c.graphicsWatched.clear();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (c.facts[i].live) {
            const auto at = reinterpret_cast<std::uintptr_t>(order[i]);
            const auto place = static_cast<std::uint32_t>(i);
            c.graphicsWatched.push_back({at, at + sizeOf(c.facts[i].kind), place});
            // A mask's flag hides its own graphic.
            if (const Mask* m = c.facts[i].ownMask) {
                const auto mat = reinterpret_cast<std::uintptr_t>(m);
                c.graphicsWatched.push_back({mat, mat + sizeof(Mask), place});
            }
        }
    c.written.clear();
    c.writtenFlag.assign(order.size(), 0);
    sortSpans(c.graphicsWatched);
    c.placed = false;
}

// Whether the node's fields differ from those it was last placed with. Read against the kept fields in
// place; copied out only when they moved.
bool inputsDiffer(const Node& n) {
    const Transform& t = *n.transform;
    const NodeInputs& was = n.in;
    std::uint64_t diff = differ(t.localRotation(), was.rotation) | differ(t.localScale(), was.scale);
    if (const RectTransform* rt = n.rect) {
        diff |= differ(rt->anchorMin, was.anchorMin) | differ(rt->anchorMax, was.anchorMax) | differ(rt->pivot, was.pivot) |
                differ(rt->anchoredPosition, was.anchoredPosition) | differ(rt->sizeDelta, was.sizeDelta) |
                differ(t.Transform::localPosition().z, was.position.z);
    } else {
        diff |= differ(t.localPosition(), was.position);
    }
    return diff != 0;
}

// Every clipping rect on screen, from its node's world matrix (a mask's padding is read every frame); true
// when one moved.
bool placeClips(DrawListCache& c) {
    bool any = false;
    for (Clip& k : c.clips) {
        const Node& n = c.nodes[static_cast<std::size_t>(k.node)];
        Rect r = rectOnScreen(n.world, k.rectMask ? k.rectMask->clipRect() : n.localRect);
        k.moved = !k.placed || std::memcmp(&r, &k.onScreen, sizeof r) != 0;
        any = any || k.moved;
        k.placed = true;
        k.onScreen = r;
    }
    return any;
}

// Whether every node stands as the last frame placed it, without reading the rect nodes: none of their
// transforms was written since, the structure held, and the plain nodes read as they were.
bool nodesAtRest(DrawListCache& c, std::uint64_t structure) {
    if (!c.placed || c.placedAt != structure || c.writes.overflowed()) return false;
    const auto fresh = c.writes.fresh();
    // Many writes: placing every node costs less than looking each one up.
    if (fresh.size() > 64 || anyWrittenSpan(c.watched, fresh)) return false;
    for (std::uint32_t k : c.plainNodes)
        if (inputsDiffer(c.nodes[k])) return false;
    return true;
}

// Once a frame: the world matrix of every node whose fields or parent moved, parents first, then every
// clipping rect on screen. A frame whose nodes are at rest places only the clips.
void placeNodes(DrawListCache& c) {
    const std::uint64_t structure = world().structureVersion();
    const bool rest = nodesAtRest(c, structure);
    c.still = rest;
    for (std::uint32_t i : c.written) c.writtenFlag[i] = 0;
    c.written.clear();
    if (rest) {
        pendWrittenSpans(c.graphicsWatched, c.writes.fresh(), [&c](std::uint32_t i) {
            if (!c.writtenFlag[i]) c.written.push_back(i);
            c.writtenFlag[i] = 1;
        });
    }
    // One fill written since the last look (a bar filling) reads as a write to its image; more, as a
    // comparison of every fill.
    const std::uint64_t fills = FillAmount::writes;
    c.fillsMoved = fills - c.fillsAt > 1;
    if (rest && fills - c.fillsAt == 1) {
        const void* at = FillAmount::last;
        pendWrittenSpans(c.graphicsWatched, std::span<const void* const>(&at, 1), [&c](std::uint32_t i) {
            if (!c.writtenFlag[i]) c.written.push_back(i);
            c.writtenFlag[i] = 1;
        });
    }
    c.fillsAt = fills;
    std::sort(c.written.begin(), c.written.end());
    // Writes made from here on (a text's mesh listener) are read next frame.
    c.writes.takeAll();
    c.placed = true;
    c.placedAt = structure;
    if (rest) {
        std::fill(c.nodeMoved.begin(), c.nodeMoved.end(), std::uint8_t{0});
        if (placeClips(c)) c.still = false;
        return;
    }
    c.still = false;
    c.nodeMoved.resize(c.nodes.size());
    for (std::size_t k = 0; k < c.nodes.size(); ++k) {
        // The transforms lie apart on the heap: ask for a later node's lines while this one is read.
        if (k + kAhead < c.nodes.size()) prefetchObject(c.nodes[k + kAhead].transform, sizeof(RectTransform));
        Node& n = c.nodes[k];
        const Transform& t = *n.transform;
        const Node* parent = n.parent >= 0 ? &c.nodes[static_cast<std::size_t>(n.parent)] : nullptr;
        const RectTransform* rt = n.rect;
        const bool moved = !n.placed || (parent && c.nodeMoved[static_cast<std::size_t>(n.parent)]) || inputsDiffer(n);
        c.nodeMoved[k] = moved;
        if (!moved) continue;
        NodeInputs in{};
        in.rotation = t.localRotation();
        in.scale = t.localScale();
        if (rt) {
            in.anchorMin = rt->anchorMin;
            in.anchorMax = rt->anchorMax;
            in.pivot = rt->pivot;
            in.anchoredPosition = rt->anchoredPosition;
            in.sizeDelta = rt->sizeDelta;
            in.position = {0, 0, t.Transform::localPosition().z};
        } else {
            in.position = t.localPosition();
        }
        n.placed = true;
        n.in = in;
        const quat r = in.rotation;
        const vec3 s = in.scale;
        vec3 position = in.position;
        if (n.rect) {
            // RectTransform::rect and localPosition with the parent's rect already at hand: they would each
            // walk up the stretched parents again for every node.
            const Rect* pr = parent && parent->rect ? &parent->localRect : nullptr;
            vec2 size = in.sizeDelta;
            if (in.anchorMin != in.anchorMax && pr)
                size += (pr->min() + in.anchorMax * pr->size()) - (pr->min() + in.anchorMin * pr->size());
            n.localRect = {-in.pivot.x * size.x, -in.pivot.y * size.y, size.x, size.y};
            Rect box{0, 0, 0, 0};
            if (pr) {
                vec2 lo = pr->min() + in.anchorMin * pr->size();
                vec2 hi = pr->min() + in.anchorMax * pr->size();
                box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            }
            vec2 ref = box.min() + box.size() * in.pivot;
            position = {ref + in.anchoredPosition, in.position.z};
        }
        if (parent && r == quat(1, 0, 0, 0)) {
            // Unrotated: the parent's axes scaled and its point moved, the terms of the full product
            // that are not zero.
            const mat4& p = parent->world;
            n.world[0] = p[0] * s.x;
            n.world[1] = p[1] * s.y;
            n.world[2] = p[2] * s.z;
            n.world[3] = p[0] * position.x + p[1] * position.y + p[2] * position.z + p[3];
            continue;
        }
        mat4 local = mathx::trs(position, r, s);
        n.world = parent ? parent->world * local : local;
    }
    placeClips(c);
}

// groupChain for every graphic, with the live groups looked up by their object once: a long list whose
// cells each hold a group would otherwise scan every group at every level of every cell.
void findGroups(DrawListCache& c, const std::vector<Graphic*>& order) {
    c.groups.clear();
    c.groupRefs.clear();
    UiSystem* ui = findSystem();
    // By object, each with its place in c.groups once a chain takes it (-1 before).
    std::unordered_map<const GameObject*, std::vector<std::pair<const CanvasGroup*, int>>> byObject;
    if (ui)
        for (const CanvasGroup* g : ui->groups) byObject[&g->gameObject()].emplace_back(g, -1);
    c.chains.assign(1, {0, 0});
    std::map<std::vector<std::uint32_t>, std::uint32_t> chainIndex;
    std::vector<std::uint32_t> refs;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Facts& f = c.facts[i];
        refs.clear();
        if (!byObject.empty())
            for (const Transform* t = &order[i]->gameObject().transform(); t; t = t->parent()) {
                auto found = byObject.find(&t->gameObject());
                if (found == byObject.end()) continue;
                bool stop = false;
                for (auto& [cg, at] : found->second) {
                    if (at < 0) {
                        at = static_cast<int>(c.groups.size());
                        c.groups.push_back(cg);
                    }
                    refs.push_back(static_cast<std::uint32_t>(at));
                    stop = stop || cg->ignoreParentGroups;
                }
                if (stop) break;
            }
        f.chain = 0;
        if (refs.empty()) continue;
        auto [it, added] = chainIndex.emplace(refs, static_cast<std::uint32_t>(c.chains.size()));
        if (added) {
            const auto begin = static_cast<std::uint32_t>(c.groupRefs.size());
            c.groupRefs.insert(c.groupRefs.end(), refs.begin(), refs.end());
            c.chains.emplace_back(begin, static_cast<std::uint32_t>(c.groupRefs.size()));
        }
        f.chain = it->second;
    }
    c.groupAlpha.resize(c.groups.size());
    c.chainAlpha.resize(c.chains.size());
}

// Once a frame, after the chains are current: every group's alpha, then every chain's product.
// True when a chain's alpha differs from the last frame's.
bool readGroupAlphas(DrawListCache& c) {
    for (std::size_t k = 0; k < c.groups.size(); ++k) c.groupAlpha[k] = c.groups[k]->alpha;
    bool moved = false;
    for (std::size_t k = 0; k < c.chains.size(); ++k) {
        float alpha = 1;
        for (std::uint32_t i = c.chains[k].first; i < c.chains[k].second; ++i) alpha *= c.groupAlpha[c.groupRefs[i]];
        moved = moved || !sameBits(alpha, c.chainAlpha[k]);
        c.chainAlpha[k] = alpha;
    }
    return moved;
}

Placement place(const DrawListCache& c, const Facts& f) {
    Placement p;
    const Node& n = c.nodes[static_cast<std::size_t>(f.node)];
    p.rect = rectOnScreen(n.world, n.localRect);
    p.alpha = c.chainAlpha[f.chain];
    for (std::uint32_t i = f.clipBegin; i < f.clipEnd; ++i) {
        const Rect& r = c.clips[c.clipRefs[i]].onScreen;
        p.clip = p.clipped ? intersect(p.clip, r) : r;
        p.clipped = true;
    }
    return p;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool drawsNothing(const Graphic& g, const Facts& f, const Placement& p) {
    if (p.alpha * g.color.a * g.tintColor.a <= 0) return true;
    if (p.rect.width <= 0 || p.rect.height <= 0) return true;
    if (p.clipped && (intersect(p.rect, p.clip).width <= 0 || intersect(p.rect, p.clip).height <= 0)) return true;
    // A mask that only clips and hides its own graphic.
    if (const Mask* m = f.ownMask; m && m->isActiveAndEnabled() && !m->showMaskGraphic) return true;
    return false;
}

bool samePlacement(const Placement& a, const Placement& b) {
    return sameBits(a.rect, b.rect) && sameBits(a.alpha, b.alpha) && a.clipped == b.clipped && (!a.clipped || sameBits(a.clip, b.clip));
}
template <class T> void keep(T& seen, const std::type_identity_t<T>& now, bool& changed) {
    if (sameBits(seen, now)) return;
    seen = now;
    changed = true;
}

[[gnu::always_inline]] inline bool refreshUnmarked(Graphic& g, const Facts& f, Seen& s, bool textsCurrent);

// Reads what a live graphic draws with into s; true when any of it differs from the last frame's. Its
// placement is found again only when its node, a clip or a group's alpha moved.
bool refresh(Graphic& g, const DrawListCache& c, const Facts& f, Seen& s, bool textsCurrent) {
    bool changed = !s.valid;
    s.valid = true;
    if (f.node < 0) {
        s.replace = false;
        return changed;
    }
    bool moved = changed || s.replace || c.nodeMoved[static_cast<std::size_t>(f.node)];
    for (std::uint32_t i = f.clipBegin; i < f.clipEnd && !moved; ++i) moved = c.clips[c.clipRefs[i]].moved;
    const float alpha = c.chainAlpha[f.chain];
    if (moved || !sameBits(alpha, s.alpha)) {
        Placement p = place(c, f);
        if (!samePlacement(p, s.placed)) {
            s.placed = p;
            s.alpha = p.alpha;
            changed = true;
        }
    }
    if (f.cutout) {
        bool holesMoved = changed || s.replace;
        for (std::uint32_t i = f.holeBegin; i < f.holeEnd && !holesMoved; ++i)
            holesMoved = c.nodeMoved[static_cast<std::size_t>(c.holeRefs[i])];
        if (holesMoved) {
            std::uint64_t h = f.holeEnd - f.holeBegin;
            for (std::uint32_t i = f.holeBegin; i < f.holeEnd; ++i) {
                const Node& n = c.nodes[static_cast<std::size_t>(c.holeRefs[i])];
                mixRect(h, rectOnScreen(n.world, n.localRect));
            }
            keep(s.holes, h, changed);
        }
    }
    s.replace = false;
    keep(s.color, g.color, changed);
    return refreshUnmarked(g, f, s, textsCurrent) || changed;
}

// The part of refresh that no marked write notes, read every frame: a graphic whose placement and marked
// fields stand compares only these. Inlined in the frame's loop over every graphic.
[[gnu::always_inline]] inline bool refreshUnmarked(Graphic& g, const Facts& f, Seen& s, bool textsCurrent) {
    bool changed = false;
    keep(s.tint, g.tintColor, changed);
    // 0 without one: a mask taken off across a hierarchy change shows its graphic again.
    const Mask* m = f.ownMask;
    keep(s.mask, !m ? 0 : m->isActiveAndEnabled() && !m->showMaskGraphic ? 3 : 5, changed);
    switch (f.kind) {
    case Kind::Image: {
        auto* img = static_cast<Image*>(&g);
        keep(s.ref, std::uint64_t{reinterpret_cast<std::uintptr_t>(img->sprite.get())}, changed);
        keep(s.bits, static_cast<std::uint64_t>(img->type) | static_cast<std::uint64_t>(img->fillMethod) << 4 |
                         static_cast<std::uint64_t>(img->fillOrigin) << 8 | (img->fillClockwise ? 1ull << 12 : 0), changed);
        keep(s.fill, img->fillAmount(), changed);
        break;
    }
    case Kind::RawImage: {
        auto* raw = static_cast<RawImage*>(&g);
        keep(s.ref, std::uint64_t{reinterpret_cast<std::uintptr_t>(raw->texture.get())}, changed);
        keep(s.uv, raw->uvRect, changed);
        break;
    }
    case Kind::Text: {
        auto* text = static_cast<Text*>(&g);
        if (!textsCurrent) text->textInfo();
        keep(s.ref, text->meshVersion(), changed);
        break;
    }
    case Kind::Other: break;
    }
    return changed;
}

// A graphic's part of its canvas's signature, from what refresh read: a canvas whose graphics changed
// and changed back, or that the hierarchy moved around without changing, keeps its list.
std::uint64_t signatureOf(const Graphic& g, const Facts& f, const Seen& s) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(&g);
    if (f.node < 0) return h;
    const Placement& p = s.placed;
    mixRect(h, p.rect);
    mixF(h, p.alpha);
    if (p.clipped) mixRect(h, p.clip);
    mixF2(h, s.color.r, s.color.g);
    mixF2(h, s.color.b, s.color.a);
    mixF2(h, s.tint.r, s.tint.g);
    mixF2(h, s.tint.b, s.tint.a);
    if (f.ownMask) mix(h, static_cast<std::uint64_t>(s.mask));
    if (f.cutout) mix(h, s.holes);
    mix(h, s.ref);
    if (f.kind == Kind::Image) {
        mix(h, s.bits);
        mixF(h, s.fill);
    } else if (f.kind == Kind::RawImage) {
        mixRect(h, s.uv);
    }
    return h;
}

// A cutout draws its rect minus the rects of its active children: the cells of the grid their edges make
// that lie in no hole.
void appendCutout(std::vector<render::DrawItem>& items, render::DrawItem item, Graphic& g) {
    const Rect full = item.rect;
    std::vector<Rect> holes;
    Transform& t = g.gameObject().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto& child = t.child(i)->gameObject();
        if (!child.activeInHierarchy() || !child.rectTransform()) continue;
        holes.push_back(screenRect(*child.rectTransform()));
    }
    if (holes.empty()) {
        items.push_back(std::move(item));
        return;
    }
    std::vector<float> xs{full.xMin(), full.xMax()}, ys{full.yMin(), full.yMax()};
    for (const Rect& h : holes) {
        xs.push_back(std::clamp(h.xMin(), full.xMin(), full.xMax()));
        xs.push_back(std::clamp(h.xMax(), full.xMin(), full.xMax()));
        ys.push_back(std::clamp(h.yMin(), full.yMin(), full.yMax()));
        ys.push_back(std::clamp(h.yMax(), full.yMin(), full.yMax()));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        float runStart = 0;
        bool inRun = false;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const vec2 mid{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            const bool covered = std::any_of(holes.begin(), holes.end(), [&](const Rect& h) {
                return mid.x > h.xMin() && mid.x < h.xMax() && mid.y > h.yMin() && mid.y < h.yMax();
            });
            if (!covered && !inRun) runStart = xs[i], inRun = true;
            const bool last = i + 2 == xs.size();
            if (inRun && (covered || last)) {
                const float end = covered ? xs[i] : xs[i + 1];
                render::DrawItem piece = item;
                piece.rect = {runStart, ys[j], end - runStart, ys[j + 1] - ys[j]};
                items.push_back(std::move(piece));
                inRun = false;
            }
        }
    }
}

// The scaler referencePixelsPerUnit reads for a canvas (null: it reads 100).
const CanvasScaler* scalerOf(Canvas* canvas) { return canvas ? canvas->rootCanvas()->gameObject().getComponent<CanvasScaler>() : nullptr; }

// The scaler on the root of the node's canvas (its own enabled one, else its parent's). Which components sit
// where, which are enabled and who is whose parent move the world's structure version: while it stands, the
// scaler found last is the one. A node whose parent in the table is not its transform's parent asks its
// transform's parents.
const CanvasScaler* nodeScaler(DrawListCache& c, int k, std::uint64_t structure) {
    Node& n = c.nodes[static_cast<std::size_t>(k)];
    if (n.scalerAt == structure) return n.scaler;
    GameObject& o = n.transform->gameObject();
    const Transform* up = n.transform->parent();
    if (auto* own = o.getComponent<Canvas>(); own && own->enabled()) n.scaler = scalerOf(own);
    else if (n.parent >= 0 && c.nodes[static_cast<std::size_t>(n.parent)].transform == up) n.scaler = nodeScaler(c, n.parent, structure);
    else n.scaler = scalerOf(up ? canvasOf(up->gameObject()) : nullptr);
    n.scalerAt = structure;
    return n.scaler;
}

// referencePixelsPerUnit of the node's canvas, read once a frame per node however many images lie under it.
float nodePixelsPerUnit(DrawListCache& c, int k) {
    Node& n = c.nodes[static_cast<std::size_t>(k)];
    if (n.ppuFrame == c.frame) return n.ppu;
    n.ppuFrame = c.frame;
    // Read now, not once a build: a text's mesh listener may have moved it since the build began.
    const CanvasScaler* sc = nodeScaler(c, k, world().structureVersion());
    n.ppu = sc ? sc->referencePixelsPerUnit : 100;
    return n.ppu;
}

// What an image's item takes from its sprite, its texture and its canvas's scaler: none of it is signed,
// so a list update reads it again for the images it keeps.
struct SpriteParts {
    Rect uv{0, 0, 1, 1};
    vec4 border{0};
};
// ppu: referencePixelsPerUnit of the image's canvas.
SpriteParts spriteParts(const Sprite& s, float ppu, const RectTransform& rt, const Placement& p) {
    SpriteParts out;
    if (Texture2D* t = s.texture.get(); t && t->width > 0 && t->height > 0)
        out.uv = {s.rect.x / t->width, s.rect.y / t->height, s.rect.z / t->width, s.rect.w / t->height};
    // Borders are in sprite pixels; on screen they scale with the canvas like the rect does.
    float k = s.pixelsPerUnit > 0 ? ppu / s.pixelsPerUnit : 1;
    Rect local = rt.rect();
    float scale = local.width > 0 ? p.rect.width / local.width : 1;
    out.border = s.border * (k * scale);
    return out;
}

// path: the graphic's object's path.
void fillItem(render::DrawItem& item, Graphic& g, Kind kind, const RectTransform& rt, const Placement& p, const std::string& path) {
    item.path = path;
    item.rect = p.rect;
    item.color = times(g.color, g.tintColor);
    item.color.a *= p.alpha;
    item.clipped = p.clipped;
    item.clip = p.clip;
    if (kind == Kind::Image) {
        auto* img = static_cast<Image*>(&g);
        item.kind = render::ItemKind::Image;
        item.sprite = img->sprite;
        item.imageType = static_cast<int>(img->type);
        item.fillMethod = static_cast<int>(img->fillMethod);
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
        item.fillAmount = img->fillAmount();
        if (Sprite* s = img->sprite.get()) {
            item.texture = s->texture;
            const SpriteParts parts = spriteParts(*s, referencePixelsPerUnit(img->canvas()), rt, p);
            item.uv = parts.uv;
            item.border = parts.border;
        }
    } else if (kind == Kind::RawImage) {
        auto* raw = static_cast<RawImage*>(&g);
        item.kind = render::ItemKind::RawImage;
        item.texture = raw->texture;
        item.uv = raw->uvRect;
    } else if (kind == Kind::Text) {
        auto* text = static_cast<Text*>(&g);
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
        // A turned text keeps each glyph's box in its own axes, turned with it about the box's centre.
        const bool turned = m[0].y != 0 || m[1].x != 0;
        const float sx = glm::length(vec2(m[0])), sy = glm::length(vec2(m[1]));
        const float angle = turned ? glm::degrees(std::atan2(m[0].y, m[0].x)) : 0.f;
        for (auto& c : info.characters) {
            if (!c.visible) continue;
            render::GlyphQuad q;
            q.code = c.code;
            if (turned) {
                const vec2 mid = vec2(m * vec4((c.bottomLeft + c.topRight) * 0.5f, 0, 1));
                const vec2 size = glm::abs(c.topRight - c.bottomLeft) * vec2(sx, sy);
                q.rect = {mid.x - size.x * 0.5f, mid.y - size.y * 0.5f, size.x, size.y};
                q.angle = angle;
            } else {
                vec2 lo = vec2(m * vec4(c.bottomLeft, 0, 1)), hi = vec2(m * vec4(c.topRight, 0, 1));
                q.rect = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
            }
            q.size = c.size * scale;
            q.color = times(c.color, g.tintColor);
            q.color.a *= p.alpha;
            q.bold = c.bold;
            q.italic = c.italic;
            run.glyphs.push_back(q);
        }
    }
}

const Node& checkPath(DrawListCache& c, int k);

// A graphic's items as a full build makes them: none when it draws nothing, a cutout's pieces, else one.
void appendItems(DrawListCache& c, std::vector<render::DrawItem>& items, Graphic& g, const Facts& f, const RectTransform& rt,
                 const Placement& p) {
    if (drawsNothing(g, f, p)) return;
    render::DrawItem item;
    // Its node's checked path is its object's path now, without building it again.
    fillItem(item, g, f.kind, rt, p, checkPath(c, f.node).path);
    if (item.kind == render::ItemKind::Text && item.text.glyphs.empty()) return;
    if (f.cutout) {
        appendCutout(items, std::move(item), g);
        return;
    }
    items.push_back(std::move(item));
}

// The node with its path brought up to date this frame: its parents' first, then its own name read against
// the end of its kept path. A node whose parent in the table is not its transform's parent reads its path
// afresh (and so takes a new version every frame it stands).
const Node& checkPath(DrawListCache& c, int k);
// The checks themselves, apart from the once-a-frame test every kept item makes.
[[gnu::noinline]] void checkPathNow(DrawListCache& c, Node& n) {
    n.pathFrame = c.frame;
    const Node* p = n.parent >= 0 ? &checkPath(c, n.parent) : nullptr;
    const std::uint64_t up = p ? p->pathVersion : 0;
    const std::uint64_t names = ObjectName::writes();
    const std::uint64_t structure = world().structureVersion();
    // Nothing renamed or reparented since it was checked: not even its transform is read.
    if (n.pathVersion != 0 && n.parentVersion == up && n.namesAt == names && n.structureAt == structure) return;
    const GameObject& o = n.transform->gameObject();
    if ((p ? p->transform : nullptr) != n.transform->parent()) {
        n.path = o.path();
        n.pathVersion = ++c.pathVersions;
        n.parentVersion = 0;
        n.namesAt = 0;
        n.structureAt = 0;
        return;
    }
    n.structureAt = structure;
    // No name anywhere written since its own was read: its object is not looked at.
    if (n.pathVersion != 0 && n.parentVersion == up && n.namesAt == names) return;
    const std::string& name = o.name;
    const std::size_t head = p ? p->path.size() + 1 : 0;
    if (n.pathVersion != 0 && n.parentVersion == up &&
        (o.name.stamp() < n.namesAt ||
         (n.path.size() == head + name.size() && sameBytes(n.path.data() + head, name.data(), name.size())))) {
        n.namesAt = names;
        return;
    }
    n.namesAt = names;
    if (p) {
        n.path.assign(p->path);
        n.path += '/';
        n.path += name;
    } else {
        n.path = name;
    }
    n.parentVersion = up;
    n.pathVersion = ++c.pathVersions;
}
const Node& checkPath(DrawListCache& c, int k) {
    Node& n = c.nodes[static_cast<std::size_t>(k)];
    if (n.pathFrame != c.frame) checkPathNow(c, n);
    return n;
}

// Whether the kept items' path is the graphic's path now.
bool pathCurrent(DrawListCache& c, Owner& o, const render::DrawItem& item, const Graphic& g, const Facts& f) {
    const std::uint64_t version = checkPath(c, f.node).pathVersion;
    if (o.pathVersion == version) return true;
    if (!g.gameObject().hasPath(item.path)) return false;
    o.pathVersion = version;
    return true;
}

// An item kept by an update still reads as a rebuild would make it: its object's name and its
// ancestors' (a rename is no hierarchy change), and an image's sprite parts.
// pathsHeld: no name was written and nothing reparented since every item's path was last current.
bool itemCurrent(DrawListCache& c, Owner& o, const render::DrawItem& item, Graphic& g, const Facts& f, const RectTransform& rt,
                 const Placement& p, bool pathsHeld) {
    if (!pathsHeld && !pathCurrent(c, o, item, g, f)) return false;
    if (!o.readsSprite) return true;
    const Sprite* s = static_cast<Image&>(g).sprite.get();
    if (!s) return true;
    if (item.texture.get() != s->texture.get()) return false;
    const SpriteParts parts = spriteParts(*s, nodePixelsPerUnit(c, f.node), rt, p);
    return sameBits(parts.uv, item.uv) && sameBits(parts.border, item.border);
}

bool ownsList(const Facts& f) { return f.live && f.node >= 0; }

// The list's owners are the live graphics of the canvas now, in the same order.
bool sameOwners(const CachedList& e, const DrawListCache& c, const std::vector<Graphic*>& order, std::size_t begin, std::size_t end) {
    std::size_t k = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!ownsList(c.facts[i])) continue;
        if (k == e.owners.size() || e.owners[k].graphic != order[i] || e.owners[k].id != order[i]->instanceId()) return false;
        ++k;
    }
    return k == e.owners.size();
}

bool readsSprite(const Facts& f) { return f.kind == Kind::Image && !f.cutout; }

void buildList(DrawListCache& c, CachedList& e, const std::vector<Graphic*>& order, std::size_t begin, std::size_t end) {
    auto& items = e.list->items;
    e.owners.clear();
    // Read before any item is made: a rename by a text's mesh listener meanwhile has the next update check.
    e.namesAt = ObjectName::writes();
    e.structureAt = world().structureVersion();
    e.factsAt = c.factsFor;
    for (std::size_t i = begin; i < end; ++i) {
        const Facts& f = c.facts[i];
        if (!ownsList(f)) continue;
        Graphic& g = *order[i];
        const std::size_t before = items.size();
        appendItems(c, items, g, f, *g.rectTransform(), c.seen[i].placed);
        c.seen[i].stale = false;
        e.owners.push_back({&g, g.instanceId(), static_cast<std::uint32_t>(items.size() - before), 0, static_cast<std::uint32_t>(i),
                            readsSprite(f)});
    }
    e.list->made.resize(items.size());
    for (auto& number : e.list->made) number = render::newItemNumber();
}

// Makes the items of the graphics that changed since the list was built again, in their places, and keeps
// the others' as they are: the list comes out as buildList would make it.
void updateList(DrawListCache& c, CachedList& e, const std::vector<Graphic*>& order, std::size_t begin, std::size_t end) {
    auto& items = e.list->items;
    auto& made = e.list->made;
    if (made.size() != items.size()) {
        made.resize(items.size());
        for (auto& number : made) number = render::newItemNumber();
    }
    const std::uint64_t names = ObjectName::writes(), structure = world().structureVersion();
    // The owners' places hold while the facts do; the kept items' paths while no name or parent moved.
    const bool indexed = e.factsAt == c.factsFor;
    const bool pathsHeld = indexed && e.namesAt == names && e.structureAt == structure;
    std::size_t pos = 0;
    // Neither changed nor read again: only its items' count is needed, not its graphic.
    auto passes = [&](const Owner& o) { return !c.seen[o.index].stale && (o.items == 0 || (pathsHeld && !o.readsSprite)); };
    auto visit = [&](Owner& o, std::size_t i) {
        Seen& s = c.seen[i];
        const Facts& f = c.facts[i];
        Graphic& g = *order[i];
        const RectTransform& rt = *g.rectTransform();
        if (!s.stale && itemCurrent(c, o, items[pos], g, f, rt, s.placed, pathsHeld)) {
            pos += o.items;
            return;
        }
        s.stale = false;
        auto& fresh = c.scratch;
        fresh.clear();
        appendItems(c, fresh, g, f, rt, s.placed);
        const std::size_t n = fresh.size(), common = std::min<std::size_t>(n, o.items);
        const auto at = items.begin() + static_cast<std::ptrdiff_t>(pos);
        std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common), at);
        if (n < o.items)
            items.erase(at + static_cast<std::ptrdiff_t>(n), at + static_cast<std::ptrdiff_t>(o.items));
        else if (n > o.items)
            items.insert(at + static_cast<std::ptrdiff_t>(common), std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(common)),
                         std::make_move_iterator(fresh.end()));
        fresh.clear();
        // The remade items take new numbers; the kept ones keep theirs.
        const auto madeAt = made.begin() + static_cast<std::ptrdiff_t>(pos);
        if (n < o.items) made.erase(madeAt + static_cast<std::ptrdiff_t>(n), madeAt + static_cast<std::ptrdiff_t>(o.items));
        else if (n > o.items) made.insert(madeAt + static_cast<std::ptrdiff_t>(common), n - common, 0);
        for (std::size_t j = pos; j < pos + n; ++j) made[j] = render::newItemNumber();
        o.items = static_cast<std::uint32_t>(n);
        // Made from the object's path now, which its node's checked path is.
        o.pathVersion = n ? checkPath(c, f.node).pathVersion : 0;
        pos += n;
    };
    if (indexed) {
        for (Owner& o : e.owners) {
            if (passes(o)) pos += o.items;
            else visit(o, o.index);
        }
    } else {
        // New facts: the same owners (sameOwners said so), found at their new places.
        std::size_t k = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const Facts& f = c.facts[i];
            if (!ownsList(f)) continue;
            Owner& o = e.owners[k++];
            o.index = static_cast<std::uint32_t>(i);
            o.readsSprite = readsSprite(f);
            if (passes(o)) pos += o.items;
            else visit(o, i);
        }
    }
    // Every item's path was checked, or held, or made now.
    e.factsAt = c.factsFor;
    e.namesAt = names;
    e.structureAt = structure;
}

// Makes `to` read as `from`, copying only the items whose numbers differ: equal numbers hold equal items.
void copyInto(render::CanvasDrawList& to, const render::CanvasDrawList& from) {
    if (to.canvasPath != from.canvasPath) to.canvasPath = from.canvasPath;
    to.sortingOrder = from.sortingOrder;
    if (to.items.size() != from.items.size() || to.made.size() != to.items.size() || from.made.size() != from.items.size()) {
        to.items = from.items;
        to.made = from.made;
        return;
    }
    for (std::size_t i = 0; i < from.items.size(); ++i)
        if (to.made[i] == 0 || to.made[i] != from.made[i]) {
            to.items[i] = from.items[i];
            to.made[i] = from.made[i];
        }
}

} // namespace

void buildDrawLists(bool textsCurrent) {
    auto* rs = render::findRenderSystem();
    if (!rs || !rs->rendersThisFrame()) {
        // Writes go unread while nothing is built (they would hold the list for every other reader): the next
        // build reads every node.
        if (auto* c = rs ? Engine::current().findService<DrawListCache>() : nullptr) {
            c->writes.take();
            c->placed = false;
            c->walked = false;
        }
        return;
    }
    auto& cache = Engine::current().service<DrawListCache>();
    UiSystem& ui = system();
    const auto& order = cachedDrawOrder();
    // A new draw order may have dropped or added graphics that every remaining one hides: each canvas
    // is signed again.
    bool newOrder = false;
    if (cache.factsFor != ui.drawOrderBuilds) {
        buildFacts(cache, order);
        cache.factsFor = ui.drawOrderBuilds;
        newOrder = true;
    }
    bool groupsMoved = false;
    if (std::uint64_t epoch = refreshGroups(ui); epoch != cache.groupEpoch) {
        findGroups(cache, order);
        cache.groupEpoch = epoch;
        groupsMoved = true;
    }
    groupsMoved = readGroupAlphas(cache) || groupsMoved;
    placeNodes(cache);
    const bool still = cache.still && !newOrder && textsCurrent;
    const std::uint64_t deaths = objectDeaths(), meshes = Text::meshBuilds();
    const bool skipWalk = still && cache.walked && !groupsMoved && !cache.fillsMoved && deaths == cache.deathsAt && meshes == cache.meshesAt;
    cache.walked = true;
    cache.deathsAt = deaths;
    cache.meshesAt = meshes;
    ++cache.frame;
    // The lists handed over last frame stay where they lie: a canvas whose list is kept hands over the same
    // pointer again, which costs no count of its holders.
    auto& out = rs->canvasLists();
    out.resize(ui.drawCanvases.size());
    cache.next.clear();
    vec2 screen = screenSize();
    bool updatedInPlace = false;
    bool same = cache.lists.size() == ui.drawCanvases.size();
    // Every canvas where it lay last frame (nearly always): each entry is worked on where it lies.
    bool inPlace = same;
    for (std::size_t ci = 0; inPlace && ci < ui.drawCanvases.size(); ++ci) inPlace = cache.lists[ci].canvas == ui.drawCanvases[ci].first;
    for (std::size_t ci = 0; ci < ui.drawCanvases.size(); ++ci) {
        Canvas* canvas = ui.drawCanvases[ci].first;
        std::size_t begin = ui.drawCanvasStart[ci];
        std::size_t end = ci + 1 < ui.drawCanvasStart.size() ? ui.drawCanvasStart[ci + 1] : order.size();
        std::uint64_t head = reinterpret_cast<std::uintptr_t>(canvas);
        mix(head, static_cast<std::uint64_t>(canvas->sortingOrder));
        mixF2(head, screen.x, screen.y);
        bool changed = newOrder;
        if (skipWalk) {
            // Nothing a still frame compares unwritten moved since the last frame compared it: only the
            // written graphics are read.
            auto w = std::lower_bound(cache.written.begin(), cache.written.end(), static_cast<std::uint32_t>(begin));
            for (; w != cache.written.end() && *w < end; ++w) {
                const std::size_t i = *w;
                const Facts& f = cache.facts[i];
                if (!f.live) continue;
                Seen& s = cache.seen[i];
                if (refresh(*order[i], cache, f, s, textsCurrent)) {
                    changed = s.stale = true;
                    s.signed_ = false;
                }
            }
        } else if (still) {
            // No node moved: only what is read unmarked can differ for a graphic placed where it was, and
            // only those lines of it are asked for ahead.
            for (std::size_t i = begin; i < end; ++i) {
                if (i + kAhead < end) prefetchUnmarked(order[i + kAhead], cache.facts[i + kAhead].kind);
                const Facts& f = cache.facts[i];
                if (!f.live) continue;
                Seen& s = cache.seen[i];
                const bool quiet = s.valid && !s.replace && !cache.writtenFlag[i] && sameBits(cache.chainAlpha[f.chain], s.alpha);
                if (quiet ? f.node >= 0 && refreshUnmarked(*order[i], f, s, true) : refresh(*order[i], cache, f, s, textsCurrent)) {
                    changed = s.stale = true;
                    s.signed_ = false;
                }
            }
        } else {
            for (std::size_t i = begin; i < end; ++i) {
                if (i + kAhead < end) prefetchObject(order[i + kAhead], sizeOf(cache.facts[i + kAhead].kind));
                const Facts& f = cache.facts[i];
                if (!f.live) continue;
                Seen& s = cache.seen[i];
                // A text brought up to date here may write others in its listeners, which the full read
                // sees this frame.
                if (refresh(*order[i], cache, f, s, textsCurrent)) {
                    changed = s.stale = true;
                    s.signed_ = false;
                } else if (f.node >= 0 && cache.nodeMoved[static_cast<std::size_t>(f.node)]) s.stale = true;
            }
        }
        // Else the canvas's entry, found where it lay last frame when the order held, moves over whole.
        CachedList moved;
        bool found = inPlace;
        if (!inPlace) {
            auto it = ci < cache.lists.size() && cache.lists[ci].canvas == canvas
                          ? cache.lists.begin() + static_cast<std::ptrdiff_t>(ci)
                          : std::find_if(cache.lists.begin(), cache.lists.end(), [canvas](const CachedList& c) { return c.canvas == canvas; });
            found = it != cache.lists.end();
            if (found) moved = std::move(*it);
            same = same && found && it == cache.lists.begin() + static_cast<std::ptrdiff_t>(ci);
        }
        CachedList& entry = inPlace ? cache.lists[ci] : moved;
        const render::CanvasDrawList* was = entry.list.get();
        if (found && !changed && entry.head == head) {
            out[ci] = entry.list;
            if (!inPlace) cache.next.push_back(std::move(entry));
            continue;
        }
        std::uint64_t sig = head;
        for (std::size_t i = begin; i < end; ++i)
            if (cache.facts[i].live) {
                Seen& s = cache.seen[i];
                if (!s.signed_) {
                    s.signature = signatureOf(*order[i], cache.facts[i], s);
                    s.signed_ = true;
                }
                mix(sig, s.signature);
            }
        // Facts found when the list was last made or updated hold its owners; no name or parent moved since
        // holds its canvas's path.
        const bool sameFacts = found && entry.factsAt == cache.factsFor;
        const bool pathHeld = sameFacts && entry.namesAt == ObjectName::writes() && entry.structureAt == world().structureVersion();
        if (found && entry.signature == sig) {
            entry.head = head;
        } else if (found && entry.head == head && (pathHeld || canvas->gameObject().hasPath(entry.list->canvasPath)) &&
                   (sameFacts || sameOwners(entry, cache, order, begin, end))) {
            // Held by no one but this cache, the lists handed over and the last recorded frame (the window
            // keeps the frames it shows), the list is updated where it lies; else a copy is.
            const auto& recorded = rs->lastFrame().canvases;
            const long holders = 1 + (out[ci] == entry.list) + (std::find(recorded.begin(), recorded.end(), entry.list) != recorded.end());
            if (entry.list.use_count() == holders) updatedInPlace = true;
            else if (entry.spare && entry.spare.use_count() == 1) {
                // It differs from the list in the items made since it was let go: only those are copied.
                copyInto(*entry.spare, *entry.list);
                std::swap(entry.list, entry.spare);
            } else {
                entry.spare = entry.list;
                entry.list = std::make_shared<render::CanvasDrawList>(*entry.spare);
            }
            entry.signature = sig;
            updateList(cache, entry, order, begin, end);
            ++cache.builds;
        } else {
            entry.canvas = canvas;
            entry.head = head;
            entry.signature = sig;
            entry.list = std::make_shared<render::CanvasDrawList>();
            entry.list->canvasPath = canvas->gameObject().path();
            entry.list->sortingOrder = canvas->sortingOrder;
            buildList(cache, entry, order, begin, end);
            ++cache.builds;
        }
        same = same && entry.list.get() == was;
        out[ci] = entry.list;
        if (!inPlace) cache.next.push_back(std::move(entry));
    }
    if (!same || updatedInPlace) ++cache.version;
    if (!inPlace) cache.lists.swap(cache.next);
}

int drawListBuilds() {
    auto* c = Engine::current().findService<DrawListCache>();
    return c ? c->builds : 0;
}

std::uint64_t drawListsVersion() {
    auto* c = Engine::current().findService<DrawListCache>();
    return c ? c->version : 0;
}

} // namespace engine::ui
