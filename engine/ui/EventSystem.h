#pragma once
// Pointer events over the UI: the raycast in draw order, press/release/click, hover, drag with a
// threshold, scroll and selection. Runs at FramePoint::EventSystem from the input state.
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class InputSystem;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    vec2 screenPosition{0};
    int depth = 0;   // place in the draw order, higher on top
    explicit operator bool() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = -1;   // -1 the mouse's left button, else a finger id
    PointerButton button = PointerButton::Left;
    vec2 position{0}, delta{0}, pressPosition{0}, scrollDelta{0};
    RaycastResult currentRaycast, pressRaycast;
    Ref<GameObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag, pointerClick;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    int clickCount = 0;
    double clickTime = 0;
    bool pressed = false;   // held since the press
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void onPointerDown(PointerEventData&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void onPointerUp(PointerEventData&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void onPointerClick(PointerEventData&) = 0; };
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(PointerEventData&) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void onPointerExit(PointerEventData&) = 0; };
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData&) = 0;
};
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void onBeginDrag(PointerEventData&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void onDrag(PointerEventData&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void onEndDrag(PointerEventData&) = 0; };
struct ScrollHandler { virtual ~ScrollHandler() = default; virtual void onScroll(PointerEventData&) = 0; };
struct SelectHandler { virtual ~SelectHandler() = default; virtual void onSelect(PointerEventData*) = 0; };
struct DeselectHandler { virtual ~DeselectHandler() = default; virtual void onDeselect(PointerEventData*) = 0; };

namespace events {
// Components of g that handle H (enabled behaviours only).
template <class H> std::vector<H*> handlers(GameObject* g) {
    std::vector<H*> out;
    if (!g || !g->activeInHierarchy()) return out;
    for (auto& c : g->components()) {
        auto* h = dynamic_cast<H*>(c.get());
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (h && (!b || b->isActiveAndEnabled())) out.push_back(h);
    }
    return out;
}
// The nearest object at or above g with a handler of H.
template <class H> GameObject* handlerOf(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (!handlers<H>(&t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}
// Calls fn on every H of g; false when there is none. A throwing handler is logged. A handler destroyed
// by an earlier one (or with its object) is skipped; its memory lasts the call, so the raw pointers hold.
template <class H, class F> bool execute(GameObject* g, F&& fn) {
    auto hs = handlers<H>(g);
    for (H* h : hs) {
        if (!g->isAlive()) break;
        if (auto* c = dynamic_cast<Component*>(h); c && !c->isAlive()) continue;
        try {
            fn(*h);
        } catch (const std::exception& e) {
            logError(std::string("event handler on '") + g->path() + "' threw: " + e.what());
        } catch (...) {
            logError(std::string("event handler on '") + g->path() + "' threw a non-exception");
        }
    }
    return !hs.empty();
}
// To the nearest handler up the hierarchy; the object that handled it, or null.
template <class H, class F> GameObject* executeHierarchy(GameObject* g, F&& fn) {
    GameObject* target = handlerOf<H>(g);
    if (target) execute<H>(target, std::forward<F>(fn));
    return target;
}
} // namespace events

class EventSystem {
public:
    EventSystem();
    static EventSystem& current();

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* g, PointerEventData* data = nullptr);
    bool isPointerOverGameObject(int pointerId = -1) const;
    // Every hit at the screen point, top first.
    void raycastAll(vec2 screen, std::vector<RaycastResult>& out) const;
    RaycastResult raycast(vec2 screen) const;
    // Raycasts walked so far (both kinds): what an idle frame must not add to.
    std::uint64_t raycastsWalked() const { return raycastsWalked_; }
    float dragThreshold = 10;
    bool enabled = true;

    // One pass over the input state; the engine runs it at FramePoint::EventSystem.
    void process();
    // The pointer's state, or null when it was never seen.
    const PointerEventData* pointer(int pointerId) const;
    // The object that got the last click, and the frame it got it in (for test taps).
    GameObject* lastClicked() const { return lastClicked_.get(); }
    int lastClickFrame() const { return lastClickFrame_; }

private:
    PointerEventData& data(int id);
    void press(PointerEventData& d);
    void held(PointerEventData& d);
    void release(PointerEventData& d, bool isTouch);
    void hover(PointerEventData& d, GameObject* target);
    // The wheel's turn this frame, to what lies under the mouse.
    void scroll(const InputSystem& in, PointerEventData& d);

    // Raycasts this pointer's position again when it moved, the draw order or the tree under the canvases
    // changed, or fresh asks for it (a press).
    void updateRaycast(PointerEventData& d, vec2 position, bool fresh);

    struct RaycastStamp {
        std::uint64_t treeVersion = 0;
        int drawOrderBuilds = -1;
        std::uint64_t sortingWrites = ~std::uint64_t{0};   // ui::SortingWrites::count at the look
    };
    std::vector<PointerEventData> pointers_;
    std::vector<RaycastStamp> raycastStamps_;   // per pointer, in the order of pointers_
    Ref<GameObject> selected_;
    Ref<GameObject> lastClicked_;
    int lastClickFrame_ = -1;
    std::vector<StepHandle> hooks_;
    // The engine's services this one reads each frame, made before it and so outliving it.
    ui::UiSystem* ui_ = nullptr;
    InputSystem* input_ = nullptr;
    std::size_t mouse_ = ~std::size_t{0};   // the mouse's place in pointers_, once seen
    mutable std::uint64_t raycastsWalked_ = 0;
};

namespace ui {
// The graphics of every canvas in draw order (bottom first), as raycasts and the renderer see them.
std::vector<Graphic*> drawOrder();
// The same list, kept between frames: rebuilt when the hierarchy or the canvases' sorting changed.
const std::vector<Graphic*>& cachedDrawOrder();
// The same test the event system makes for one graphic.
bool graphicAccepts(Graphic& g, vec2 screen);
} // namespace ui

} // namespace engine
