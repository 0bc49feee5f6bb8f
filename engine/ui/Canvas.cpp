#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include "engine/ui/DrawLists.h"
#include "engine/ui/FieldBlocks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WriteSpans.h"

#include "engine/scene/TreeWatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::findRoot() const {
    // A live canvas's root changes only with the tree version; one that is not live is not watched.
    const ui::UiSystem* ui = live_ ? ui::findSystem() : nullptr;
    std::uint64_t version = ui ? ui->treeVersion : 0;
    if (version && rootAt_ == version && root_) return;
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) root = c;
    root_ = root;
    CanvasScaler* scaler = root->gameObject().getComponent<CanvasScaler>();
    if (scaler != rootScaler_.get()) rootScaler_ = scaler;
    rootAt_ = version;
}

bool Canvas::isRootCanvas() const {
    findRoot();
    return root_ == this;
}

Canvas* Canvas::rootCanvas() {
    findRoot();
    return root_;
}

float Canvas::scaleFactor() const {
    findRoot();
    if (root_->renderMode == RenderMode::World) return 1;
    return rootFactor(ui::screenSize());
}

float Canvas::rootFactor(vec2 screen) const {
    const CanvasScaler* s = rootScaler_.get();
    return s && s->enabled() ? s->factorFor(screen) : 1;
}

Rect Canvas::pixelRect() const {
    vec2 s = ui::screenSize();
    return {0, 0, s.x, s.y};
}

void Canvas::fitToScreen() { fitToScreen(ui::screenSize()); }

void Canvas::fitToScreen(vec2 screen) {
    if (!isRootCanvas() || renderMode == RenderMode::World) return;
    auto* rt = gameObject().rectTransform();
    if (!rt) rt = gameObject().addComponent<RectTransform>();
    float f = rootFactor(screen);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = screen / f;
    rt->setLocalRotation(quat(1, 0, 0, 0));
    rt->setLocalScale(vec3(f, f, f));
    // Under a plain parent transform the canvas still sits on the screen.
    if (rt->parent())
        rt->setPosition(vec3(screen * 0.5f, 0));
    else
        rt->setLocalPosition(vec3(screen * 0.5f, 0));
}

void CanvasGroup::liveChanged(bool live) {
    ui::treeChanged(nullptr);
    if (live) {
        ui::system().groups.push_back(this);
        ui::system().groupsListChanged = true;
    } else if (auto* s = ui::findSystem()) {
        std::erase(s->groups, this);
        s->groupsListChanged = true;
    }
}

void Canvas::liveChanged(bool live) {
    live_ = live;
    ui::treeChanged();
    if (live) ui::system().canvases.push_back(this);
    else if (auto* s = ui::findSystem()) std::erase(s->canvases, this);
}

void GraphicRaycaster::liveChanged(bool) { ui::treeChanged(nullptr); }
void CanvasScaler::liveChanged(bool) { ui::treeChanged(nullptr); }

float CanvasScaler::factorFor(vec2 screen) const {
    switch (mode) {
    case ScaleMode::ConstantPixelSize: return constantScaleFactor > 0 ? constantScaleFactor : 1;
    case ScaleMode::ConstantPhysicalSize: return engine::screen().dpi / 96.f;
    case ScaleMode::ScaleWithScreenSize: {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
        // Asked every frame with the same screen: the logarithms are worked out again only when it moves.
        if (screen == memoScreen_ && referenceResolution == memoReference_ && matchWidthOrHeight == memoMatch_)
            return memoFactor_;
        float w = std::log2(screen.x / referenceResolution.x);
        float h = std::log2(screen.y / referenceResolution.y);
        memoScreen_ = screen;
        memoReference_ = referenceResolution;
        memoMatch_ = matchWidthOrHeight;
        memoFactor_ = std::pow(2.f, w + (h - w) * matchWidthOrHeight);
        return memoFactor_;
    }
    }
    return 1;
}

namespace ui {

GroupState groupState(const GameObject& g) {
    GroupState s;
    UiSystem* ui = findSystem();
    if (!ui || ui->groups.empty()) return s;
    // The live groups on each object up the chain, read off its components (a group is live exactly
    // while it is in the registry).
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const auto& comps = t->gameObject().components();
        bool stop = false;
        for (std::size_t i = 1; i < comps.size(); ++i) {
            const CanvasGroup* cg = componentCast<CanvasGroup>(comps[i].get());
            if (!cg || !cg->isActiveAndEnabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return s;
}

std::uint64_t refreshGroups() { return refreshGroups(system()); }

std::uint64_t refreshGroups(UiSystem& s) {
    std::uint64_t structure = s.treeVersion;
    bool flags = s.groupsListChanged;
    bool changed = flags || structure != s.groupStructure;
    s.groupsListChanged = false;
    s.groupStructure = structure;
    const std::size_t n = s.groups.size();
    if (s.groupFields.size() != n) {
        s.groupFields.resize(n);
        changed = flags = true;
    }
    // No flag of any group took a new value since the last look: the ones kept stand.
    if (!changed && GroupFlagWrites::count == s.groupWritesSeen) return s.groupEpoch;
    s.groupWritesSeen = GroupFlagWrites::count;
    // Every live group's flags, read each frame: kept tight, one byte of them per group.
    CanvasGroup* const* groups = s.groups.data();
    std::uint8_t* fields = s.groupFields.data();
    for (std::size_t i = 0; i < n; ++i) {
        const CanvasGroup& g = *groups[i];
        auto f = static_cast<std::uint8_t>(g.interactable | g.blocksRaycasts << 1 | g.ignoreParentGroups << 2);
        if (f == fields[i]) continue;
        fields[i] = f;
        changed = flags = true;
    }
    if (changed) ++s.groupEpoch;
    if (flags) s.groupFlagsEpoch = s.groupEpoch;
    return s.groupEpoch;
}

std::vector<const CanvasGroup*> groupChain(const GameObject& g) {
    std::vector<const CanvasGroup*> out;
    UiSystem* ui = findSystem();
    if (!ui || ui->groups.empty()) return out;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* cg : ui->groups) {
            if (&cg->gameObject() != &t->gameObject()) continue;
            out.push_back(cg);
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return out;
}

Canvas* canvasOf(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

namespace {
// A move reaches the UI when the transform lies in a live canvas's subtree or holds one. Turning an object
// on or off reaches it through the UI behaviours that go live or stop below it (they tell the UI
// themselves), and through a raycast filter on its parent, which reads which children are on.
bool parentFiltersRaycasts(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return false;
    for (auto& c : p->gameObject().components())
        if (componentCast<RaycastFilter>(c.get()))
            if (auto* b = componentCast<Behaviour>(c.get()); !b || b->isActiveAndEnabled()) return true;
    return false;
}

// What the tree version's readers look at in a subtree: what draws, hits, clips, fades or sorts, the
// selectables whose looks follow the groups over them, and the layouts whose root canvas it is.
bool holdsUi(const Transform& t) {
    const auto& comps = t.gameObject().components();
    for (std::size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (componentCast<Graphic>(c) || componentCast<Canvas>(c) || componentCast<CanvasGroup>(c) ||
            componentCast<GraphicRaycaster>(c) || componentCast<CanvasScaler>(c) || componentCast<RectMask2D>(c) ||
            componentCast<Mask>(c) || componentCast<Selectable>(c) || componentCast<RaycastFilter>(c) ||
            componentCast<LayoutGroup>(c) || componentCast<ContentSizeFitter>(c))
            return true;
    }
    for (const Transform* child : t.children())
        if (holdsUi(*child)) return true;
    return false;
}

// A filter may read the rects of any of its descendants.
bool filteredAbove(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        for (auto& c : p->gameObject().components())
            if (componentCast<RaycastFilter>(c.get())) return true;
    return false;
}

void watchTree(const Transform& t, scene::TreeChange change) {
    UiSystem* s = findSystem();
    if (!s || s->canvases.empty()) return;
    if (change == scene::TreeChange::Activated) {
        // The draw order's walk skips objects that are off, whether or not their graphics stopped yet.
        drawnChanged(*s, t);
        if (!parentFiltersRaycasts(t)) return;
    }
    for (const Canvas* c : s->canvases) {
        const Transform& ct = c->transform();
        if (t.isChildOf(ct) || ct.isChildOf(t)) {
            // A subtree with none of it (a pooled particle) moved in or out: no graphic's place in the draw
            // order, parents, canvas or groups changed, nor any text's rect or canvas's root; the layouts
            // follow the world's structure.
            if (change == scene::TreeChange::Moved && !holdsUi(t) && !filteredAbove(t)) return;
            ++s->treeVersion;
            if (change == scene::TreeChange::Moved) {
                // A canvas that moves may draw among the others in another place.
                const bool canvasBelow =
                    std::any_of(s->canvases.begin(), s->canvases.end(), [&t](const Canvas* k) { return k->transform().isChildOf(t); });
                if (canvasBelow) s->drawAllDirty = true;
                else drawnChanged(*s, t);
            }
            // Only a move gives objects other parents, and only those under it.
            if (change == scene::TreeChange::Moved && !s->selectableMovesLost &&
                (s->selectableMoves.empty() || s->selectableMoves.back() != &t)) {
                if (s->selectableMoves.size() < UiSystem::selectableMovesCap) s->selectableMoves.push_back(&t);
                else s->selectableMovesLost = true;
            }
            return;
        }
    }
}
} // namespace

float referencePixelsPerUnit(Canvas* canvas) {
    if (canvas)
        if (auto* sc = canvas->rootCanvas()->gameObject().getComponent<CanvasScaler>()) return sc->referencePixelsPerUnit;
    return 100;
}

void treeChanged() {
    if (UiSystem* s = findSystem()) {
        ++s->treeVersion;
        s->drawAllDirty = true;
    }
}

void treeChanged(const Transform* drawn) {
    if (UiSystem* s = findSystem()) {
        ++s->treeVersion;
        if (drawn) drawnChanged(*s, *drawn);
    }
}

UiSystem::UiSystem() {
    if (!Engine::exists()) return;
    scene::treeWatcher = &watchTree;
    // Fitted once a frame, before the pointer events; a canvas enabled later fits in its onEnable.
    hooks.push_back(Engine::current().addSystem(FramePoint::EventSystem, "ui.fitCanvases",
                                                [this, display = &engine::screen()] { fitCanvases(*this, *display); }));
    // The selectables' looks follow the groups once a frame, after the updates that set them and before
    // anything is drawn; the pointer reads the groups itself when it presses.
    // The world is asked once a frame: the layout and the text check read it.
    hooks.push_back(Engine::current().addSystem(FramePoint::Layout, "ui.layout", [this] {
        applySelectableStates(*this);
        buildDrawLists(layout::rebuildAll(*this, world()));
    }));
}

UiSystem& system() { return Engine::current().service<UiSystem>(); }
UiSystem* findSystem() { return Engine::exists() ? Engine::current().findService<UiSystem>() : nullptr; }
// One screen for the whole engine: cameras, gestures and canvases agree on it.
vec2 screenSize() {
    const Screen& s = screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

void setScreenSize(vec2 size) {
    Screen& s = screen();
    s.width = static_cast<int>(size.x);
    s.height = static_cast<int>(size.y);
    fitCanvases();
}

void fitCanvases() { fitCanvases(system(), engine::screen()); }

void fitCanvases(UiSystem& s, const Screen& display) {
    bool rootsChanged = false;
    if (s.fitVersion != s.treeVersion) {
        s.fitRoots.clear();
        for (Canvas* c : s.canvases)
            if (c->isActiveAndEnabled() && c->isRootCanvas()) s.fitRoots.push_back(c);
        s.fitRecords.assign(s.fitRoots.size(), {});
        s.fitStamps.assign(s.fitRoots.size(), {});
        s.fitVersion = s.treeVersion;
        rootsChanged = true;
    }
    const vec2 screen{static_cast<float>(display.width), static_cast<float>(display.height)};
    const float dpi = display.dpi;
    // With the same roots, screen and dpi, only the roots a marked write reached can need another look.
    const bool narrowed = !rootsChanged && screen == s.fitScreen && dpi == s.fitDpi && !s.fitWrites.overflowed();
    s.fitScreen = screen;
    s.fitDpi = dpi;
    if (rootsChanged) s.fitPending.assign(s.fitRoots.size(), 0);
    std::uint8_t* pending = s.fitPending.data();
    // The idle frame: nothing written since the last fit, which left every root held by its stamp.
    if (narrowed && s.fitAllStamped && s.fitWrites.caughtUp()) return;
    if (narrowed) {
        if (!s.fitWrites.caughtUp()) {
            pendWrittenSpans(s.fitSpans, s.fitWrites.fresh(), [pending](std::uint32_t i) { pending[i] = 1; });
            s.fitWrites.take();
        }
    } else {
        s.fitWrites.takeAll();
    }
    bool spansStale = rootsChanged;
    // The fit adds no root and takes none away.
    const std::size_t n = s.fitRoots.size();
    const UiSystem::FitStamp* stamps = s.fitStamps.data();
    bool allStamped = true;
    for (std::size_t i = 0; i < n; ++i) {
        // Its canvas, rect and scaler unwritten, its setters unused: what the fit left stands.
        if (narrowed && !pending[i] && stamps[i].rect && stamps[i].rect->changeStamp() == stamps[i].stamp) continue;
        pending[i] = 0;
        Canvas* c = s.fitRoots[i];
        UiSystem::FitRecord& r = s.fitRecords[i];
        const RectTransform* rt = c->gameObject().rectTransform();
        // Roots as of this tree version, so their scaler is the one found with them.
        if (c->renderMode == RenderMode::World) continue;
        // A rect that still holds what the fit left, with the same screen and factor, would be fitted to it.
        if (rt && r.exact && rt == r.rect && !rt->parent() && rt->changeStamp() == r.stamp && screen == r.screen &&
            sameBlocks(&rt->anchorMin, rectPlacementSpan, r.placement) && c->rootFactor(screen) == r.factor) {
            allStamped = allStamped && stamps[i].rect;
            continue;
        }
        c->fitToScreen(screen);
        rt = c->gameObject().rectTransform();
        if (rt != r.rect) spansStale = true;
        r.rect = rt;
        r.stamp = rt->changeStamp();
        r.screen = screen;
        r.factor = c->rootFactor(screen);
        takeBlocks(&rt->anchorMin, rectPlacementSpan, r.placement);
        r.exact = r.factor == r.factor;
        for (vec2 v : {vec2(rt->anchorMin), vec2(rt->anchorMax), vec2(rt->pivot), vec2(rt->anchoredPosition), vec2(rt->sizeDelta)})
            r.exact = r.exact && v == v;
        s.fitStamps[i] = {r.exact && !rt->parent() ? rt : nullptr, r.stamp};
        allStamped = allStamped && s.fitStamps[i].rect;
    }
    s.fitAllStamped = allStamped;
    // The fits' own writes reach their roots in the next frame, which find them as they were left.
    if (spansStale) {
        s.fitSpans.clear();
        for (std::uint32_t i = 0; i < s.fitRoots.size(); ++i) {
            const Canvas* c = s.fitRoots[i];
            auto add = [&s, i](const void* p, std::size_t size) {
                auto b = reinterpret_cast<std::uintptr_t>(p);
                s.fitSpans.push_back({b, b + size, i});
            };
            add(c, sizeof(Canvas));
            if (const RectTransform* rt = c->gameObject().rectTransform()) add(rt, sizeof(RectTransform));
            if (const CanvasScaler* sc = c->rootScaler_.get()) add(sc, sizeof(CanvasScaler));
        }
        sortSpans(s.fitSpans);
    }
}

// ---- screen mapping. Screen-space canvases are laid out in screen pixels, so world x, y is the screen
// point; world canvases use the same mapping until a camera projects them.

vec2 worldToScreenPoint(vec3 world) { return vec2(world); }

bool screenPointToLocal(const RectTransform& rt, vec2 screen, vec2& local) {
    mat4 m = rt.localToWorld();
    // Intersect the screen ray (along z) with the rect's plane.
    vec3 origin = mathx::multiplyPoint3x4(m, vec3(0));
    vec3 normal = glm::normalize(mathx::multiplyVector(m, vec3(0, 0, 1)));
    if (!std::isfinite(normal.x) || std::abs(normal.z) < 1e-6f) return false;
    float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
    vec3 p = mathx::multiplyPoint3x4(glm::inverse(m), vec3(screen, z));
    local = vec2(p);
    return true;
}

Rect screenRect(const RectTransform& rt) {
    std::array<vec3, 4> c;
    rt.getWorldCorners(c);
    vec2 lo = vec2(c[0]), hi = vec2(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, vec2(p));
        hi = glm::max(hi, vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace ui

namespace rectutil {
bool screenPointToLocalPointInRectangle(const RectTransform& rt, vec2 screen, const Object*, vec2& local) {
    return ui::screenPointToLocal(rt, screen, local);
}
bool screenPointToWorldPointInRectangle(const RectTransform& rt, vec2 screen, const Object*, vec3& world) {
    vec2 local;
    if (!ui::screenPointToLocal(rt, screen, local)) return false;
    world = rt.transformPoint(vec3(local, 0));
    return true;
}
bool rectangleContainsScreenPoint(const RectTransform& rt, vec2 screen, const Object*) {
    vec2 local;
    return ui::screenPointToLocal(rt, screen, local) && rt.rect().contains(local);
}
vec2 worldToScreenPoint(const Object*, vec3 world) { return ui::worldToScreenPoint(world); }
} // namespace rectutil

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_ui_register() { engine::ui::registerTypes(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_engine_ui_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "ui types", &hh_engine_ui_register);
} // namespace
