#pragma once
// Canvases own a tree of rect transforms; root canvases in screen space cover the screen (scaled by their
// scaler), nested ones with overrideSorting draw on their own. Canvas groups fade and gate interaction
// of their subtree.
#include "engine/math/MathData.h"
#include "engine/scene/World.h"
#include "engine/ui/Watched.h"

#include <memory>
#include <string>

namespace engine {

class Text;
class Graphic;
class Selectable;
class CanvasScaler;
class Sprite;
struct Screen;
namespace ui {
struct UiSystem;
void fitCanvases();
void fitCanvases(UiSystem& s, const Screen& display);
}

enum class RenderMode { ScreenOverlay, ScreenCamera, World };

class Canvas : public Behaviour {
public:
    // Marked, as the scaler's fields: the per-frame fit looks at a root again only after a write reached it.
    marks::Marked<RenderMode> renderMode{RenderMode::ScreenOverlay};
    Ref<Object> worldCamera;   // the camera of camera and world canvases (renderer placeholder)
    // Watched: the draw order reads them of every canvas, and looks only after a write changed one.
    ui::Watched<ui::SortingWrites, int> sortingOrder = 0;
    ui::Watched<ui::SortingWrites, bool> overrideSorting = false;

    bool isRootCanvas() const;
    // Root: its scaler's factor (1 without one); nested: the root's.
    float scaleFactor() const;
    Rect pixelRect() const;
    Canvas* rootCanvas();
    // Canvases with their own place in the draw order: roots, and nested ones with overrideSorting.
    bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    // Screen-space roots: fit the rect transform to the screen now.
    void fitToScreen();
    // The same with the screen size at hand (the per-frame fit of every canvas reads it once).
    void fitToScreen(vec2 screen);

    void onEnable() override { fitToScreen(); }

protected:
    void liveChanged(bool live) override;

private:
    friend void ui::fitCanvases(ui::UiSystem& s, const Screen& display);
    // The root canvas and its scaler, found again only when the tree under the canvases changed (canvases
    // fit every frame).
    void findRoot() const;
    // The factor of the root's scaler found with it (1 without one): the root itself is not looked for again.
    float rootFactor(vec2 screen) const;
    mutable std::uint64_t rootAt_ = 0;
    mutable Canvas* root_ = nullptr;
    bool live_ = false;   // as isActiveAndEnabled, read in place
    mutable Ref<CanvasScaler> rootScaler_;

public:
    static void describe(data::Describe<Canvas>& d) {
        d.base<Behaviour>().field("renderMode", &Canvas::renderMode).field("worldCamera", &Canvas::worldCamera)
            .field("sortingOrder", &Canvas::sortingOrder).field("overrideSorting", &Canvas::overrideSorting);
    }
};

class GraphicRaycaster : public Behaviour {
public:
    bool ignoreReversedGraphics = true;

protected:
    void liveChanged(bool live) override;

public:
    static void describe(data::Describe<GraphicRaycaster>& d) {
        d.base<Behaviour>().field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    }
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

class CanvasScaler : public Behaviour {
public:
    marks::Marked<ScaleMode> mode{ScaleMode::ConstantPixelSize};
    marks::MarkedVec2 referenceResolution{{720, 1280}};
    marks::Marked<float> matchWidthOrHeight{0};
    marks::Marked<float> constantScaleFactor{1};   // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    // 2^lerp(log2(W / refW), log2(H / refH), match) with a screen size.
    float factorFor(vec2 screen) const;

protected:
    void liveChanged(bool live) override;

private:
    // The last factor worked out with a screen size, and what it was worked out from.
    mutable vec2 memoScreen_{0}, memoReference_{0};
    mutable float memoMatch_ = 0, memoFactor_ = 0;

public:
    static void describe(data::Describe<CanvasScaler>& d) {
        d.base<Behaviour>().field("uiScaleMode", &CanvasScaler::mode).field("referenceResolution", &CanvasScaler::referenceResolution)
            .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).field("scaleFactor", &CanvasScaler::constantScaleFactor)
            .field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    }
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    // Watched: the selectables' states follow them, and the frame reads them only after a write changed one.
    ui::Watched<ui::GroupFlagWrites, bool> interactable = true;
    ui::Watched<ui::GroupFlagWrites, bool> blocksRaycasts = true;
    ui::Watched<ui::GroupFlagWrites, bool> ignoreParentGroups = false;

protected:
    void liveChanged(bool live) override;

public:
    static void describe(data::Describe<CanvasGroup>& d) {
        d.base<Behaviour>().field("alpha", &CanvasGroup::alpha).animatable().field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts).field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

namespace ui {

// The groups over an object, combined: alpha multiplies, the flags AND together, up the parent chain up to
// and including the first group that ignores its parents.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// Exact at any time: walks the parent chain, but only looks for groups when any is live.
GroupState groupState(const GameObject& g);
// Goes up when a live group's flags (not its alpha), the set of live groups or the tree under the canvases
// changed since the last call; the UI calls it once a frame after the updates, before the layout and the
// draw lists, and caches of group state compare it. A flag written later is seen in the next frame (exact
// reads, such as the pointer's, use groupState). Alpha is animated, so its readers keep the chain and
// multiply the live values.
std::uint64_t refreshGroups();
// The same with the engine's UI state at hand.
std::uint64_t refreshGroups(UiSystem& s);
// The groups whose alpha and flags reach g, nearest first, as groupState combines them.
std::vector<const CanvasGroup*> groupChain(const GameObject& g);

// The nearest enabled canvas at or above g.
Canvas* canvasOf(const GameObject& g);

// Registers the UI component types and their enums (idempotent; also done at start-up).
void registerTypes(data::TypeRegistry& registry);

// Per-engine UI facts, and registries of what the UI drives each frame, kept as behaviours go live and
// stop, so a frame walks no tree.
struct UiSystem {
    UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    std::vector<StepHandle> hooks;
    // Goes up for the changes that reach a live canvas's subtree: a UI behaviour going live or not, and
    // an object in, above or carrying such a subtree that moves or turns on or off (see treeChanged).
    // What the pointer hits, the draw order, the canvases' roots and the group chains follow it, not the
    // world's structure version, which also moves for sounds and markers elsewhere in the scene.
    std::uint64_t treeVersion = 1;
    std::vector<Canvas*> canvases;
    // The live root canvases, as of fitVersion (a tree version): the ones the per-frame fit visits.
    std::vector<Canvas*> fitRoots;
    std::uint64_t fitVersion = 0;
    // An object's address range, and the check a marked write inside it reaches.
    struct WriteSpan {
        std::uintptr_t begin, end;
        std::uint32_t check;
    };
    // What each of fitRoots held after its last fit, beside it: a root whose rect still holds it, with the
    // same screen and factor, would be fitted to what it has. The stamp covers the setters; the placement
    // fields are written directly, so they are compared.
    struct FitRecord {
        const RectTransform* rect = nullptr;
        std::uint64_t stamp = 0;
        vec2 screen{0};
        float factor = 0;
        // The rect's placement fields, anchors to size, as the fit left them, compared as bytes; only when
        // they hold no NaN, so that equal bytes mean equal values (Canvas.cpp).
        bool exact = false;
        alignas(16) std::uint8_t placement[48]{};
    };
    std::vector<FitRecord> fitRecords;
    // Beside them, packed: the rect of a root whose record holds (exact, and the rect unparented), null
    // otherwise, and its stamp then. While the tree version stands, the root keeps that rect and parent.
    struct FitStamp {
        const RectTransform* rect = nullptr;
        std::uint64_t stamp = 0;
    };
    std::vector<FitStamp> fitStamps;
    // Every root, after the last fit, held by its stamp alone or drawn in the world: a stamp moves only with
    // a setter, which notes the write, so with no write since then every root holds as it was left.
    bool fitAllStamped = false;
    // The fit's place in the list of marked writes, and which roots a write reaches: each root's canvas, rect
    // and scaler as address ranges sorted by start (check: the root's index), taken with the records. A
    // root no write reached, with the same screen and stamp, holds what it was fitted to.
    marks::Reader fitWrites;
    std::vector<WriteSpan> fitSpans;
    std::vector<std::uint8_t> fitPending;
    vec2 fitScreen{-1};
    float fitDpi = -1;
    std::vector<Text*> texts;
    // What each live text's mesh read when last found current, beside texts and in its order, packed so the
    // frame's check walks this one array and the few fields it compares (Text.cpp fills and reads it).
    struct TextReads {
        Color color;
        // The text's own bytes from its string to its last plain mesh field: the string's inline part, the
        // font handle and the rest (Text.cpp).
        std::uint8_t fields[72];
        const void* font;
        vec2 anchorMin, anchorMax, pivot, sizeDelta;
        vec2 parentPivot, parentSize;   // zero unless the anchors are apart under a parent
        std::uint32_t readsParent;
        std::uint32_t heapString;   // the string's bytes lie outside the text: kept in the check's string
    };
    // Three cache lines, the reads first and on 16 bytes, as the check compares them.
    struct alignas(16) TextCheck {
        TextReads reads{};
        Text* owner = nullptr;
        const RectTransform* rect = nullptr;     // its rect and that rect's parent then: a change of either
        const RectTransform* parent = nullptr;   // is a hierarchy change, and makes the entry stale
        std::unique_ptr<std::string> string;     // only for a string kept outside the text
        bool stale = true;
        // Current, with a rect, its string inline and no parent read: the reads of most texts, compared
        // with no branch on them.
        bool plain = false;
    };
    std::vector<TextCheck> textChecks;
    // The texts' and the layouts' places in the list of marked writes: each check takes what it has not read.
    marks::Reader textWrites, layoutWrites;
    // The tree version the checks' rects were resolved at: every move that can give a text under a live
    // canvas another rect, or its rects other parents, moves it. A text under none is followed by the
    // world's structure version instead, while textsOutside says there is one.
    std::uint64_t textTree = 0;
    std::uint64_t textStructure = 0;
    bool textsOutside = false;
    std::uint64_t textsEpoch = 0;      // moves when a text joins or leaves the registry
    // Which checks a marked write reaches: the text itself, its rect and the rects above it, as address
    // ranges sorted by start, taken at textSpansEpoch and textTree (Text.cpp).
    std::vector<WriteSpan> textSpans;
    std::uint64_t textSpansEpoch = ~std::uint64_t{0};
    // The same spans in the order they were taken, each check's together, with the text they were taken
    // for: a check whose text and rects are the ones it had keeps its spans when the registry or the
    // hierarchy moves, so only the checks that came or whose rects changed are sorted in.
    std::vector<WriteSpan> textChainSpans;
    std::vector<const Text*> textChainOwners;
    std::vector<std::uint32_t> textChainStarts;   // into textChainSpans, one past the last owner's end too
    // The checks to compare at the next layout step, beside textChecks, and how many are set.
    std::vector<std::uint8_t> textPending;
    std::size_t textPendingCount = 0;
    // The fonts the live texts named, each with the object it held then: a font that died changes meshes
    // with no write to any text.
    std::vector<std::pair<std::shared_ptr<const void>, const void*>> textFonts;
    // Live canvas groups and their flags at the last refreshGroups(); selectables re-apply their state
    // only when these move, so an idle button costs nothing.
    std::vector<CanvasGroup*> groups;
    std::vector<std::uint8_t> groupFields;   // interactable, blocksRaycasts, ignoreParentGroups as bits 0-2
    std::uint64_t groupEpoch = 1;
    std::uint64_t groupStructure = 0;   // tree version at the last refresh
    std::uint64_t groupWritesSeen = 0;  // GroupFlagWrites::count then
    bool groupsListChanged = false;
    std::vector<Selectable*> selectables;
    std::uint64_t selectablesEpoch = 0;   // groupEpoch their states were last applied at
    // A group epoch that moved only for hierarchy moves changes the states of the selectables under what
    // moved alone: the transforms moved in or over a canvas's subtree since the states were last applied
    // (past the cap, every state is applied again), and the last epoch a group's flags or the set of live
    // groups moved.
    std::vector<const Transform*> selectableMoves;
    static constexpr std::size_t selectableMovesCap = 32;
    bool selectableMovesLost = false;
    std::uint64_t groupFlagsEpoch = 0;
    struct LayoutEntry {
        Behaviour* component;   // a layout group or a content size fitter
        bool group;
        std::uint64_t inputs = 0;   // hash of what the layout read when it last rebuilt
        // The root canvas over it then and that canvas's scaler, which an image's native size reads.
        const RectTransform* root = nullptr;
        const CanvasScaler* rootScaler = nullptr;
        // Its span of layoutWatches, when they hold what inputs hashed: equal words there mean an equal hash.
        std::uint32_t watchBegin = 0, watchEnd = 0;
        bool watched = false;
        // What its watches were collected from: its object and a group's children, their components and which
        // of those were live (Layout.cpp).
        std::uint64_t shape = 0;
    };
    std::vector<LayoutEntry> layouts;
    std::uint64_t layoutsEpoch = 0;   // moves when a layout joins or leaves the registry
    // The fields each layout's hash reads, word by word, for the frames the hierarchy keeps still (Layout.cpp).
    struct LayoutWatch {
        const void* source;
        int kind;
        std::uint32_t span;   // bytes compared from source, for the kinds compared as bytes (Layout.cpp)
        alignas(16) std::uint64_t words[6];
    };
    std::vector<LayoutWatch> layoutWatches;
    std::uint64_t layoutWatchAt = 0;   // world structure version they were collected at
    // The registry and the tree version then: while both stand and every layout's shape holds, a move of
    // the world's structure elsewhere leaves the watches standing.
    std::uint64_t layoutWatchEpoch = 0, layoutWatchTree = 0;
    // Which layouts a marked write reaches, as textSpans are for the texts (check: the layout's index), and
    // the watches of inputs that change with no marked write (an image's sprite), each with its layout's
    // index, compared every frame; both taken with the watches. The layouts they reach are compared.
    std::vector<WriteSpan> layoutSpans;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> layoutUnmarked;
    // The images' watches, whose sprite field is marked: what each held when taken, so a frame with no
    // object dead since the last look reads the sprites alone, not the images (Layout.cpp).
    struct LayoutSprite {
        const Sprite* sprite;
        std::uint64_t size;
        std::uint32_t pixelsPerUnit, entry, watch;
    };
    std::vector<LayoutSprite> layoutSprites;
    std::uint64_t layoutSpriteDeaths = 0;   // objectDeaths() at the last look
    std::vector<std::uint8_t> layoutPending;
    bool layoutsAllWatched = false;   // every layout's watches held what its hash read at the last full look
    std::uint64_t layoutVersion = 0;   // world structure version at the last layout check
    std::vector<RectTransform*> dirtyLayoutRoots;
    int layoutRebuilds = 0;            // root canvases rebuilt (tests)
    // Graphics in draw order, rebuilt when the tree version or the canvases' sorting changed.
    std::uint64_t drawVersion = 0;
    std::vector<std::pair<Canvas*, int>> drawCanvases;
    std::vector<std::pair<int, bool>> drawFields;   // sortingOrder and overrideSorting of each live canvas then
    std::uint64_t drawSortingWrites = 0;            // SortingWrites::count then
    std::vector<Canvas*> drawScratch;
    std::vector<std::pair<const GameObject*, const Canvas*>> drawApart;   // the sorting canvases' objects, as built
    std::vector<Graphic*> drawOrder;
    std::vector<std::size_t> drawCanvasStart;   // where each of drawCanvases begins in drawOrder
    // What changed since the build, for the next one: the canvases of drawCanvases whose part of drawOrder a
    // change reached (a graphic went live or stopped, an object moved or turned on or off under it), or the
    // whole order (a canvas came, went or moved). The other parts hold what a walk would find again.
    std::vector<std::uint8_t> drawDirty;
    bool drawAllDirty = true;
    std::uint64_t drawApartBits[4]{};   // a filter of drawApart's objects by address (EventSystem.cpp)
    std::vector<Graphic*> drawRebuilt;
    int drawOrderBuilds = 0;           // tests
};
UiSystem& system();
// The UI state when it exists: for a behaviour leaving a registry, which must not make it anew while the
// engine tears its services down.
UiSystem* findSystem();
// A UI behaviour went live or stopped: what it draws, hits or clips is another set now.
void treeChanged();
// The same for one that draws nothing itself (null) or a graphic on drawn: the draw order walks again only
// the canvas over it.
void treeChanged(const Transform* drawn);
// Something under the canvas over t changed what the draw order's walk finds there.
void drawnChanged(UiSystem& s, const Transform& t);
// The reference pixels per unit of the scaler on canvas's root (100 without one): sprite pixels to UI units.
float referencePixelsPerUnit(Canvas* canvas);
vec2 screenSize();
// Changes the screen size and refits the screen-space canvases.
void setScreenSize(vec2 size);
// Refits every screen-space root canvas to the screen.
void fitCanvases();
// The same with the engine's UI state and screen at hand, as the frame runs it.
void fitCanvases(UiSystem& s, const Screen& display);

} // namespace ui
} // namespace engine
