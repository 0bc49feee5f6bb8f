/*
 * Finds UI objects by path, taps them with simulated touches, and reports their text, visibility
 * and tree. tap() chains findPath(), screenCenter() and tapScreen(); the last needs the test input
 * driver and moves the engine on through the caller's stepFrame. dump() and dumpAll() share the
 * recursive dumpInto(), which appends to one string.
 */
#include "engine/ui/UiQuery.h"

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine::ui {

namespace {

struct Segment {
    // A view into the path given to findPath(), valid only while that string lives.
    std::string_view name;
    int index = 0;
};

// Splits "Cell[2]" into the name "Cell" and index 2. Where the brackets hold no number, as in
// "Cell[]" or "Cell[x]", the whole string stays the name and the index is 0.
Segment parseSegment(std::string_view s) {
    Segment seg{s, 0};
    if (!s.empty() && s.back() == ']') {
        auto open = s.rfind('[');
        if (open != std::string_view::npos) {
            std::string num(s.substr(open + 1, s.size() - open - 2));
            char* end = nullptr;
            long v = std::strtol(num.c_str(), &end, 10);
            if (!num.empty() && end && *end == 0 && v >= 0) {
                seg.name = s.substr(0, open);
                seg.index = static_cast<int>(v);
            }
        }
    }
    return seg;
}

// Rounds to two decimals, then %g drops trailing zeros: 12.346 gives 12.35 and 3 gives 3. %g keeps
// six significant digits, so 12345.67 gives 12345.7.
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::round(v * 100) / 100));
    return buf;
}

void dumpInto(const GameObject& g, int depth, bool includeInactive, std::string& out) {
    // Returning here leaves out the whole subtree, not just this object's line.
    if (!includeInactive && !g.activeSelf()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += g.name;
    if (!g.activeSelf()) out += " [inactive]";
    if (auto* rt = g.rectTransform()) {
        Rect r = screenRect(*rt);
        out += " (" + fmt(r.x) + " " + fmt(r.y) + " " + fmt(r.width) + " " + fmt(r.height) + ")";
    }
    if (auto* t = g.getComponent<Text>()) out += " \"" + t->text + "\"";
    if (auto* s = g.getComponent<Selectable>()) out += std::string(" interactable=") + (s->isInteractable() ? "1" : "0");
    out += "\n";
    for (Transform* c : g.transform().children()) dumpInto(c->gameObject(), depth + 1, includeInactive, out);
}

} // namespace

GameObject* findPath(std::string_view path) {
    std::vector<Segment> segs;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view s = path.substr(0, slash);
        // Empty parts are skipped, so "/Root//Page/" reads as "Root/Page".
        if (!s.empty()) segs.push_back(parseSegment(s));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    if (segs.empty()) return nullptr;
    std::vector<Transform*> candidates;
    for (Scene* s : world().scenes())
        for (Transform* r : s->roots()) candidates.push_back(r);
    Transform* cur = nullptr;
    for (auto& seg : segs) {
        // The first segment is matched against the roots of all scenes in one list, so its index
        // counts across scenes; later ones look only at direct children.
        const std::vector<Transform*>& list = cur ? cur->children() : candidates;
        int seen = 0;
        Transform* next = nullptr;
        for (Transform* t : list)
            if (t->gameObject().name == seg.name && seen++ == seg.index) {
                next = t;
                break;
            }
        // The walk does not go back: once a child is chosen, a later miss ends the search even if
        // a sibling of the same name would have led further.
        if (!next) return nullptr;
        cur = next;
    }
    return &cur->gameObject();
}

vec2 screenCenter(const GameObject& g) {
    if (auto* rt = g.rectTransform()) return screenRect(*rt).center();
    return worldToScreenPoint(g.transform().position());
}

TapResult tapScreen(vec2 screen, const std::function<void()>& stepFrame) {
    TapResult r;
    // No path is looked up here, so found is set even when nothing lies at the point; tap() leaves
    // it false for a missing object.
    r.found = true;
    TestInputDriver* d = inputSystem().testDriver();
    if (!d) {
        logWarning("tap: the input driver is not the test driver");
        return r;
    }
    EventSystem& es = EventSystem::current();
    // Taken before any frame runs, so it tells what lay under the point before the press could
    // change the UI.
    r.hit = es.raycast(screen).gameObject;
    Ref<GameObject> before(es.lastClicked());
    int beforeFrame = es.lastClickFrame();
    d->touchDown(0, screen);
    stepFrame();
    d->touchUp(0);
    stepFrame();
    // The frame number reveals a second click on the same object, which comparing objects alone
    // would miss.
    if (es.lastClickFrame() != beforeFrame || es.lastClicked() != before.get()) {
        r.clicked = es.lastClickFrame() != beforeFrame;
        r.clickedObject = es.lastClicked();
    }
    return r;
}

TapResult tap(std::string_view path, const std::function<void()>& stepFrame) {
    GameObject* g = findPath(path);
    if (!g) {
        logWarning("tap: no object at '" + std::string(path) + "'");
        return {};
    }
    return tapScreen(screenCenter(*g), stepFrame);
}

std::string textOf(const GameObject& g) {
    if (auto* t = g.getComponentInChildren<Text>(true)) return t->text;
    return {};
}

bool visible(const GameObject& g) {
    if (!g.activeInHierarchy()) return false;
    if (groupState(g).alpha <= 0) return false;
    auto* rt = g.rectTransform();
    if (!rt) return true;
    Rect r = screenRect(*rt);
    Rect screen{0, 0, screenSize().x, screenSize().y};
    if (!r.overlaps(screen)) return false;
    // Starts at the parent, so a mask on the object itself does not hide it. Ancestors without a
    // rect are passed over.
    for (Transform* t = rt->parent(); t; t = t->parent()) {
        GameObject& a = t->gameObject();
        auto* art = a.rectTransform();
        if (!art) continue;
        bool clips = (a.getComponent<RectMask2D>() && a.getComponent<RectMask2D>()->isActiveAndEnabled()) ||
                     (a.getComponent<Mask>() && a.getComponent<Mask>()->isActiveAndEnabled());
        if (clips && !screenRect(*art).overlaps(r)) return false;
    }
    return true;
}

std::string dump(const GameObject& root, bool includeInactive) {
    std::string out;
    dumpInto(root, 0, includeInactive, out);
    return out;
}

std::string dumpAll(bool includeInactive) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world().findObjectsOfType<Canvas>(includeInactive))
        if (c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which the world listed them.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::string out;
    for (Canvas* c : roots) dumpInto(c->gameObject(), 0, includeInactive, out);
    return out;
}

} // namespace engine::ui
