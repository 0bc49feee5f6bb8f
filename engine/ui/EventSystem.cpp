#include "engine/ui/EventSystem.h"

#include "engine/input/Gestures.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace ui {

namespace {
// The objects of the canvases that draw on their own, and a filter of their addresses in front of them: the
// walk asks it of every object under every canvas, and few of those are such canvases.
struct Apart {
    const std::vector<std::pair<const GameObject*, const Canvas*>>& list;
    std::uint64_t bits[4]{};
    static unsigned slot(const GameObject* g) { return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(g) >> 4) * 0x9e3779b97f4a7c15ull >> 56); }
    explicit Apart(const std::vector<std::pair<const GameObject*, const Canvas*>>& l) : list(l) {
        for (const auto& entry : list) bits[slot(entry.first) >> 6] |= std::uint64_t{1} << (slot(entry.first) & 63);
    }
    // g is one of them, and not owner's.
    bool other(const GameObject& g, const Canvas* owner) const {
        const unsigned k = slot(&g);
        if (!(bits[k >> 6] >> (k & 63) & 1)) return false;
        for (const auto& [object, c] : list)
            if (object == &g && c != owner) return true;
        return false;
    }
};
} // namespace

// The graphics of owner's subtree in hierarchy order, less those of the canvases below it that draw on their
// own. The transform, first on every object, is never a graphic.
static void collect(Transform& t, const Canvas* owner, const Apart& apart, std::vector<Graphic*>& out) {
    GameObject& g = t.gameObject();
    if (!g.activeSelf()) return;
    if (apart.other(g, owner)) return;
    const auto& comps = g.components();
    for (std::size_t i = 1; i < comps.size(); ++i)
        if (auto* gr = componentCast<Graphic>(comps[i].get()); gr && gr->isActiveAndEnabled()) out.push_back(gr);
    for (Transform* child : t.children()) collect(*child, owner, apart, out);
}

namespace {
// Stable hierarchy order of two objects: scenes in load order (persistent last), roots, pre-order.
bool hierarchyBefore(const GameObject& a, const GameObject& b) {
    auto chain = [](const GameObject& g, std::vector<const Transform*>& out) {
        out.clear();
        for (const Transform* t = &g.transform(); t; t = t->parent()) out.push_back(t);
        std::reverse(out.begin(), out.end());
    };
    std::vector<const Transform*> ca, cb;
    chain(a, ca);
    chain(b, cb);
    if (ca.front() != cb.front()) {
        auto scenes = world().scenes();
        auto sceneIndex = [&](const Transform* root) {
            Scene* s = root->gameObject().scene();
            return std::find(scenes.begin(), scenes.end(), s) - scenes.begin();
        };
        auto sa = sceneIndex(ca.front()), sb = sceneIndex(cb.front());
        if (sa != sb) return sa < sb;
        return ca.front()->siblingIndex() < cb.front()->siblingIndex();
    }
    for (std::size_t i = 1; i < ca.size() && i < cb.size(); ++i)
        if (ca[i] != cb[i]) return ca[i]->siblingIndex() < cb[i]->siblingIndex();
    return ca.size() < cb.size();
}
} // namespace

namespace {
// With the tree version unchanged the live canvases and their roots are the same; only the sorting fields,
// written in place, can have moved since the build.
bool sortingAsBuilt(UiSystem& ui) {
    const std::size_t n = ui.canvases.size();
    if (ui.drawFields.size() != n) return false;
    // No sorting field took a new value since the last look.
    if (ui.drawSortingWrites == SortingWrites::count) return true;
    Canvas* const* canvases = ui.canvases.data();
    const auto* fields = ui.drawFields.data();
    for (std::size_t i = 0; i < n; ++i)
        if (canvases[i]->sortingOrder != fields[i].first || canvases[i]->overrideSorting != fields[i].second) return false;
    ui.drawSortingWrites = SortingWrites::count;
    return true;
}
} // namespace

void drawnChanged(UiSystem& s, const Transform& t) {
    if (s.drawAllDirty) return;
    // Its part is the one of the nearest canvas over it that draws on its own, as the walk assigns it.
    const std::size_t n = s.drawApart.size();
    for (const Transform* p = &t; p; p = p->parent()) {
        const GameObject* g = &p->gameObject();
        const unsigned k = Apart::slot(g);
        if (!(s.drawApartBits[k >> 6] >> (k & 63) & 1)) continue;
        bool found = false;
        for (std::size_t i = 0; i < n; ++i)
            if (s.drawApart[i].first == g) s.drawDirty[i] = 1, found = true;
        if (found) return;
    }
}

namespace {
// With the same canvases in the same order, only the parts a change reached are walked again.
void rebuildDirtyParts(UiSystem& ui) {
    const Apart apart(ui.drawApart);
    auto& out = ui.drawRebuilt;
    out.clear();
    const std::size_t n = ui.drawCanvases.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t begin = ui.drawCanvasStart[i], end = i + 1 < n ? ui.drawCanvasStart[i + 1] : ui.drawOrder.size();
        ui.drawCanvasStart[i] = out.size();
        if (ui.drawDirty[i]) {
            Canvas* c = ui.drawCanvases[i].first;
            collect(c->transform(), c, apart, out);
        } else {
            out.insert(out.end(), ui.drawOrder.begin() + static_cast<std::ptrdiff_t>(begin), ui.drawOrder.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    ui.drawOrder.swap(out);
}
} // namespace

const std::vector<Graphic*>& cachedDrawOrder() {
    UiSystem& ui = system();
    if (ui.drawVersion == ui.treeVersion && sortingAsBuilt(ui)) return ui.drawOrder;
    if (!ui.drawAllDirty && ui.drawDirty.size() == ui.drawCanvases.size() && sortingAsBuilt(ui)) {
        rebuildDirtyParts(ui);
        ui.drawVersion = ui.treeVersion;
        ui.drawDirty.assign(ui.drawCanvases.size(), 0);
        ++ui.drawOrderBuilds;
        return ui.drawOrder;
    }
    auto& sorting = ui.drawScratch;
    sorting.clear();
    for (Canvas* c : ui.canvases)
        if (c->isActiveAndEnabled() && c->sortsOnItsOwn()) sorting.push_back(c);
    // Canvases by sorting order, ties in hierarchy order.
    std::sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return hierarchyBefore(a->gameObject(), b->gameObject());
    });
    ui.drawCanvases.clear();
    for (Canvas* c : sorting) ui.drawCanvases.emplace_back(c, c->sortingOrder);
    ui.drawOrder.clear();
    ui.drawCanvasStart.clear();
    // Their objects, so the walk compares addresses instead of visiting each canvas for each object.
    ui.drawApart.clear();
    for (Canvas* c : sorting) ui.drawApart.emplace_back(&c->gameObject(), c);
    const Apart apart(ui.drawApart);
    for (Canvas* c : sorting) {
        ui.drawCanvasStart.push_back(ui.drawOrder.size());
        collect(c->transform(), c, apart, ui.drawOrder);
    }
    std::copy(std::begin(apart.bits), std::end(apart.bits), ui.drawApartBits);
    ui.drawDirty.assign(sorting.size(), 0);
    ui.drawAllDirty = false;
    // Read after the walk: finding the canvases' roots changes nothing.
    ui.drawVersion = ui.treeVersion;
    ui.drawFields.clear();
    for (Canvas* c : ui.canvases) ui.drawFields.emplace_back(c->sortingOrder, c->overrideSorting);
    ui.drawSortingWrites = SortingWrites::count;
    ++ui.drawOrderBuilds;
    return ui.drawOrder;
}

std::vector<Graphic*> drawOrder() { return cachedDrawOrder(); }

bool graphicAccepts(Graphic& g, vec2 screen) {
    if (!g.isActiveAndEnabled() || !g.raycastTarget) return false;
    Canvas* canvas = g.canvas();
    if (!canvas) return false;
    auto* raycaster = canvas->gameObject().getComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) return false;
    GameObject& go = g.gameObject();
    if (!groupState(go).blocksRaycasts) return false;
    RectTransform* rt = go.rectTransform();
    if (!rt) return false;
    if (raycaster->ignoreReversedGraphics && glm::dot(rt->forward(), vec3(0, 0, 1)) < 0) return false;
    vec2 local;
    if (!screenPointToLocal(*rt, screen, local) || !rt->rect().contains(local)) return false;
    // Clipping ancestors.
    for (Transform* t = rt->parent(); t; t = t->parent()) {
        GameObject& a = t->gameObject();
        auto* art = a.rectTransform();
        if (!art) continue;
        if (auto* m = a.getComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
            vec2 l;
            if (!screenPointToLocal(*art, screen, l) || !m->clipRect().contains(l)) return false;
        }
        if (auto* m = a.getComponent<Mask>(); m && m->isActiveAndEnabled() && a.getComponent<Graphic>()) {
            vec2 l;
            if (!screenPointToLocal(*art, screen, l) || !art->rect().contains(l)) return false;
        }
    }
    // Filters on the object and its ancestors up to the canvas.
    for (Transform* t = rt; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* f = componentCast<RaycastFilter>(c.get());
            auto* b = f ? componentCast<Behaviour>(c.get()) : nullptr;
            if (f && (!b || b->isActiveAndEnabled()) && !f->isRaycastLocationValid(screen, canvas->worldCamera.get()))
                return false;
        }
        if (&t->gameObject() == &canvas->gameObject()) break;
    }
    return true;
}

} // namespace ui

EventSystem::EventSystem() {
    if (!Engine::exists()) return;
    ui_ = &ui::system();
    input_ = &inputSystem();
    hooks_.push_back(Engine::current().addSystem(FramePoint::EventSystem, "ui.events", [this] {
        if (enabled) process();
    }));
    // A finger that goes down over a UI element belongs to the UI: scene readers leave it alone.
    gestures::settings().overGui = [](vec2 screen) {
        return Engine::exists() && static_cast<bool>(EventSystem::current().raycast(screen));
    };
}

EventSystem& EventSystem::current() { return Engine::current().service<EventSystem>(); }

namespace {
// Walks the cached draw order top first; visit returns false to stop.
template <class Visit> void eachHit(vec2 screen, Visit&& visit) {
    const auto& order = ui::cachedDrawOrder();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        Graphic* g = order[static_cast<std::size_t>(i)];
        if (!ui::graphicAccepts(*g, screen)) continue;
        RaycastResult r;
        r.gameObject = &g->gameObject();
        r.graphic = g;
        r.canvas = g->canvas();
        r.screenPosition = screen;
        r.depth = i;
        if (!visit(r)) return;
    }
}
} // namespace

void EventSystem::raycastAll(vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    ++raycastsWalked_;
    eachHit(screen, [&](const RaycastResult& r) {
        out.push_back(r);
        return true;
    });
}

RaycastResult EventSystem::raycast(vec2 screen) const {
    // The top hit only, with no list of results.
    RaycastResult top;
    ++raycastsWalked_;
    eachHit(screen, [&](const RaycastResult& r) {
        top = r;
        return false;
    });
    return top;
}

void EventSystem::updateRaycast(PointerEventData& d, vec2 position, bool fresh) {
    std::size_t index = static_cast<std::size_t>(&d - pointers_.data());
    if (raycastStamps_.size() < pointers_.size()) raycastStamps_.resize(pointers_.size());
    bool moved = position != d.position;
    d.delta = position - d.position;
    d.position = position;
    ui::UiSystem& ui = ui_ ? *ui_ : ui::system();
    RaycastStamp& stamp = raycastStamps_[index];
    // A pointer at rest, with the tree and every sorting field as they were at its last look: the draw
    // order stands as it was built then, so the hit does too, and there is nothing to bring up to date.
    if (!fresh && !moved && stamp.treeVersion == ui.treeVersion && stamp.sortingWrites == ui::SortingWrites::count &&
        stamp.drawOrderBuilds == ui.drawOrderBuilds)
        return;
    // The hit under a pointer at rest moves only with the draw order and the tree under the canvases.
    ui::cachedDrawOrder();
    RaycastStamp now{ui.treeVersion, ui.drawOrderBuilds, ui::SortingWrites::count};
    const bool same = now.treeVersion == stamp.treeVersion && now.drawOrderBuilds == stamp.drawOrderBuilds;
    stamp = now;
    if (!fresh && !moved && same) return;
    d.currentRaycast = raycast(position);
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return static_cast<bool>(p.pointerEnter);
    return false;
}

const PointerEventData* EventSystem::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

PointerEventData& EventSystem::data(int id) {
    for (auto& p : pointers_)
        if (p.pointerId == id) return p;
    PointerEventData d;
    d.pointerId = id;
    pointers_.push_back(d);
    return pointers_.back();
}

void EventSystem::setSelected(GameObject* g, PointerEventData* d) {
    if (g == selected_.get()) return;
    Ref<GameObject> old = selected_;
    selected_ = g;
    if (old) events::execute<DeselectHandler>(old.get(), [&](DeselectHandler& h) { h.onDeselect(d); });
    if (g) events::execute<SelectHandler>(g, [&](SelectHandler& h) { h.onSelect(d); });
}

void EventSystem::hover(PointerEventData& d, GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    auto old = d.hovered;
    d.pointerEnter = target;
    d.hovered = chain;
    for (auto& o : old)
        if (o && !contains(chain, o)) events::execute<PointerExitHandler>(o.get(), [&](PointerExitHandler& h) { h.onPointerExit(d); });
    for (auto& n : chain)
        if (n && !contains(old, n)) events::execute<PointerEnterHandler>(n.get(), [&](PointerEnterHandler& h) { h.onPointerEnter(d); });
}

void EventSystem::press(PointerEventData& d) {
    GameObject* target = d.currentRaycast.gameObject;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    d.pressRaycast = d.currentRaycast;
    Ref<GameObject> keep(target);
    setSelected(events::handlerOf<SelectHandler>(target), &d);
    if (target && !keep) target = nullptr;
    GameObject* pressed = events::executeHierarchy<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(d); });
    if (target && !keep) target = nullptr;
    if (!pressed) pressed = events::handlerOf<PointerClickHandler>(target);
    double now = Engine::current().time().unscaledTime;
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = target;
    d.pointerClick = events::handlerOf<PointerClickHandler>(target);
    d.pointerDrag = events::handlerOf<DragHandler>(target);
    if (d.pointerDrag)
        events::execute<InitializePotentialDragHandler>(d.pointerDrag.get(), [&](InitializePotentialDragHandler& h) {
            h.onInitializePotentialDrag(d);
        });
}

void EventSystem::held(PointerEventData& d) {
    if (d.pointerDrag && !d.dragging && glm::length(d.position - d.pressPosition) > dragThreshold) {
        events::execute<BeginDragHandler>(d.pointerDrag.get(), [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        d.dragging = true;
        // The drag takes the press over.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            events::execute<PointerUpHandler>(d.pointerPress.get(), [&](PointerUpHandler& h) { h.onPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    if (d.dragging && d.pointerDrag && d.delta != vec2(0))
        events::execute<DragHandler>(d.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(PointerEventData& d, bool isTouch) {
    GameObject* target = d.currentRaycast.gameObject;
    if (d.pointerPress)
        events::execute<PointerUpHandler>(d.pointerPress.get(), [&](PointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* clickHandler = events::handlerOf<PointerClickHandler>(target);
    if (d.pointerPress && d.eligibleForClick && clickHandler && clickHandler == d.pointerClick.get()) {
        lastClicked_ = clickHandler;
        lastClickFrame_ = Engine::current().time().frameCount;
        events::execute<PointerClickHandler>(clickHandler, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag)
        events::execute<EndDragHandler>(d.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(d); });
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerClick = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.pressed = false;
    d.eligibleForClick = false;
    if (isTouch) hover(d, nullptr);
}

void EventSystem::process() {
    InputSystem& in = input_ ? *input_ : inputSystem();
    if (in.touchCount() > 0) {
        for (const Touch& t : in.touches()) {
            PointerEventData& d = data(t.fingerId);
            // A press looks again wherever it lands: what lies under a spot can move with no change
            // to the tree (a sliding panel), and the press decides the click's target.
            updateRaycast(d, t.position, t.phase == TouchPhase::Began);
            if (t.phase == TouchPhase::Began) d.delta = vec2(0);
            switch (t.phase) {
            case TouchPhase::Began:
                hover(d, d.currentRaycast.gameObject);
                press(d);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: release(d, true); break;
            default:
                if (d.pressed) held(d);
                break;
            }
        }
        return;
    }
    if (mouse_ >= pointers_.size()) mouse_ = static_cast<std::size_t>(&data(-1) - pointers_.data());
    PointerEventData& d = pointers_[mouse_];
    GameObject* before = d.currentRaycast.gameObject;
    const vec2 position = in.mousePosition();
    const bool down = in.mouseButtonDown(0);
    // The mouse at rest, no button edge, nothing held, the tree and every sorting field as at its last look
    // and its hover on what lies under it: all the frame does is what updateRaycast would, but for the wheel.
    if (!down && position == d.position && !in.mouseButtonUp(0) && !d.pressed && mouse_ < raycastStamps_.size()) {
        const ui::UiSystem& ui = ui_ ? *ui_ : ui::system();
        const RaycastStamp& stamp = raycastStamps_[mouse_];
        if (stamp.treeVersion == ui.treeVersion && stamp.sortingWrites == ui::SortingWrites::count &&
            stamp.drawOrderBuilds == ui.drawOrderBuilds && d.pointerEnter.get() == before) {
            d.delta = position - d.position;
            d.position = position;
            scroll(in, d);
            return;
        }
    }
    updateRaycast(d, position, down);
    // Hover follows the target; when neither the pointer nor the hierarchy moved, it is the same one.
    if (d.currentRaycast.gameObject != before || d.pointerEnter.get() != before)
        hover(d, d.currentRaycast.gameObject);
    if (in.mouseButtonDown(0))
        press(d);
    else if (in.mouseButtonUp(0))
        release(d, false);
    else if (d.pressed)
        held(d);
    scroll(in, d);
}

void EventSystem::scroll(const InputSystem& in, PointerEventData& d) {
    float wheel = in.scrollWheel();
    if (wheel != 0) {
        d.scrollDelta = {0, wheel};
        events::executeHierarchy<ScrollHandler>(d.currentRaycast.gameObject, [&](ScrollHandler& h) { h.onScroll(d); });
    }
}

} // namespace engine
