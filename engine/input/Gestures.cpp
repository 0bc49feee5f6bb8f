/*
 * Turns the polled touches, or the mouse standing in for them, into fingers that last from press
 * to lift, and measures taps, drags, pinches and twists from them. The engine's one state holds
 * fingers, handlers and settings; its update runs after the input poll and rebuilds the finger
 * list before it calls handlers. The measuring functions compare each finger's position with that
 * of the frame before. A finger is freed at the update after its lift, so callers must not keep
 * the pointer longer.
 */
#include "engine/input/Gestures.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr float kTapSeconds = 0.2f;
// Compared after scaling to 200 dpi: at 400 dpi the factor is 0.5, so a finger may stray just
// under 100 real pixels and still tap.
constexpr float kTapMovePixels = 50;

struct GestureState {
    gestures::Settings settings;
    std::vector<std::unique_ptr<Finger>> owned;
    std::vector<Finger*> list;
    std::map<int, Finger*> bySource;   // touch id (or -1, -2 for the mouse) to finger
    std::vector<std::pair<int, gestures::FingerHandler>> downs, ups, taps;
    int nextHandler = 1;
    // Made first, so it outlives this state: the update reads it without looking it up each frame.
    InputSystem* input = nullptr;
    StepHandle hook;

    GestureState() {
        input = &inputSystem();   // the input poll must run before this frame's gesture update
        hook = Engine::current().addSystem(FramePoint::Input, "gestures", [this] { update(); });
    }

    Finger* fingerFor(int source) {
        if (auto it = bySource.find(source); it != bySource.end()) return it->second;
        owned.push_back(std::make_unique<Finger>());
        Finger* f = owned.back().get();
        // Takes the lowest index not in use: with 0 and 2 held, a new finger gets 1. A finger
        // lifted in this same frame still occupies its index.
        int index = 0;
        while (std::any_of(bySource.begin(), bySource.end(), [&](auto& p) { return p.second->index == index; })) ++index;
        f->index = index;
        bySource[source] = f;
        return f;
    }

    void fire(std::vector<std::pair<int, gestures::FingerHandler>>& hs, Finger& f) {
        // A handler may add or remove handlers while this runs. The copy keeps the loop valid, and
        // one removed half-way is still called for this finger.
        auto copy = hs;
        for (auto& [id, h] : copy) h(f);
    }

    void update() {
        // Fingers lifted last frame are gone now.
        for (auto it = bySource.begin(); it != bySource.end();) {
            if (it->second->up) {
                Finger* dead = it->second;
                it = bySource.erase(it);
                owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == dead; }), owned.end());
            } else {
                ++it;
            }
        }
        auto& in = *input;
        // No finger held and none going down: nothing to track (the usual idle frame).
        if (bySource.empty() && (!settings.enabled || (in.touches().empty() && !(settings.simulateMouse && in.mouseButton(0))))) {
            list.clear();
            return;
        }
        std::map<int, vec2> live;
        if (settings.enabled) {
            for (auto& t : in.touches())
                if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) live[t.fingerId] = t.position;
            if (live.empty() && settings.simulateMouse && in.mouseButton(0)) {
                vec2 m = in.mousePosition();
                live[-1] = m;
                // On a 1080 by 1920 screen a mouse at (300, 500) puts the second finger at (780,
                // 1420). Their midpoint stays at the centre, so moving the mouse pinches and
                // twists but does not pan.
                if (in.key(Key::LeftControl) || in.key(Key::RightControl))
                    live[-2] = vec2(static_cast<float>(screen().width), static_cast<float>(screen().height)) - m;
            }
        }
        float dt = Engine::current().time().unscaledDeltaTime;
        float scale = scalingFactorNow();
        std::vector<Finger*> downNow, upNow;
        // Known fingers are advanced before new ones are added; the other way round, this loop
        // would clear a new finger's down flag.
        for (auto& [source, f] : bySource) {
            f->down = f->tap = false;
            f->lastScreen = f->screen;
            auto it = live.find(source);
            if (it == live.end()) {
                // The finger keeps its last position and age, so the lift adds no movement. With
                // frames of 0.1 s, two held frames after the press make 0.2 and can still tap;
                // three cannot.
                f->up = true;
                // A drag that came back near its start is still a drag.
                f->tap = f->age <= kTapSeconds && !f->leftTapRadius &&
                         glm::length(f->screen - f->startScreen) * scale < kTapMovePixels;
                if (f->tap) f->tapCount += 1;
                upNow.push_back(f);
            } else {
                f->screen = it->second;
                f->age += dt;
                if (glm::length(f->screen - f->startScreen) * scale >= kTapMovePixels) f->leftTapRadius = true;
            }
        }
        for (auto& [source, pos] : live) {
            if (bySource.count(source)) continue;
            Finger* f = fingerFor(source);
            f->startScreen = f->screen = f->lastScreen = pos;
            f->down = true;
            f->age = 0;
            // Asked only at the press, so a drag that began on the UI stays marked after leaving
            // it.
            f->startedOverGui = settings.overGui ? settings.overGui(pos) : false;
            downNow.push_back(f);
        }
        list.clear();
        for (auto& [source, f] : bySource) list.push_back(f);
        std::sort(list.begin(), list.end(), [](Finger* a, Finger* b) { return a->index < b->index; });
        // Handlers run last, when fingers() already shows this frame. Presses come before lifts,
        // and a finger's tap before its up.
        for (auto* f : downNow) fire(downs, *f);
        for (auto* f : upNow) {
            if (f->tap) fire(taps, *f);
            fire(ups, *f);
        }
    }

    float scalingFactorNow() const { return screen().dpi > 0 ? 200.f / screen().dpi : 1.f; }
};

GestureState& state() { return Engine::current().service<GestureState>(); }

float distance(const std::vector<Finger*>& f, bool last) {
    if (f.size() < 2) return 0;
    return glm::length(last ? f[0]->lastScreen - f[1]->lastScreen : f[0]->screen - f[1]->screen);
}

} // namespace

namespace gestures {

Settings& settings() { return state().settings; }
const std::vector<Finger*>& fingers() { return state().list; }
float scalingFactor() { return state().scalingFactorNow(); }

int onFingerDown(FingerHandler h) {
    auto& s = state();
    // One counter, starting at 1, numbers all three lists, so the id alone tells removeHandler
    // what to drop.
    s.downs.emplace_back(s.nextHandler, std::move(h));
    return s.nextHandler++;
}
int onFingerUp(FingerHandler h) {
    auto& s = state();
    s.ups.emplace_back(s.nextHandler, std::move(h));
    return s.nextHandler++;
}
int onFingerTap(FingerHandler h) {
    auto& s = state();
    s.taps.emplace_back(s.nextHandler, std::move(h));
    return s.nextHandler++;
}
void removeHandler(int id) {
    if (!Engine::exists()) return;
    auto& s = state();
    for (auto* v : {&s.downs, &s.ups, &s.taps})
        v->erase(std::remove_if(v->begin(), v->end(), [id](auto& p) { return p.first == id; }), v->end());
}

vec2 screenCenter(const std::vector<Finger*>& f) {
    if (f.empty()) return vec2(0);
    vec2 sum(0);
    for (auto* x : f) sum += x->screen;
    return sum / static_cast<float>(f.size());
}

vec2 lastScreenCenter(const std::vector<Finger*>& f) {
    if (f.empty()) return vec2(0);
    vec2 sum(0);
    for (auto* x : f) sum += x->lastScreen;
    return sum / static_cast<float>(f.size());
}

// Both centres average the same set, so a finger joining or lifting causes no jump, yet it still
// counts: if one of two moves 10 pixels and the other was just pressed, the centre moves 5 before
// scaling.
vec2 scaledDelta(const std::vector<Finger*>& f) { return (screenCenter(f) - lastScreenCenter(f)) * scalingFactor(); }

// Only the first two fingers are measured: going from 200 to 220 pixels apart gives 1.1. A wheel
// turn then multiplies by 1.1 or 0.9 at the default sensitivity, by its direction and not its
// size.
float pinchScale(const std::vector<Finger*>& f, float wheelSensitivity) {
    float scale = 1;
    if (f.size() >= 2) {
        float now = distance(f, false), before = distance(f, true);
        if (now > 0 && before > 0) scale = now / before;
    }
    if (wheelSensitivity != 0) {
        float wheel = inputSystem().axis("Mouse ScrollWheel");
        if (wheel != 0) scale *= wheel > 0 ? 1 + wheelSensitivity : 1 - wheelSensitivity;
    }
    return scale;
}

float pinchRatio(const std::vector<Finger*>& f, float wheelSensitivity) {
    float s = pinchScale(f, wheelSensitivity);
    // Sensitivity 1 with the wheel turned back makes the scale 0, which has no inverse.
    return s != 0 ? 1 / s : 1;
}

float scrollFactor() {
    // An unturned wheel zooms nothing wherever the mouse is: the UI is asked only about a turn.
    const float wheel = inputSystem().scrollWheel();
    if (wheel == 0) return 1;
    const auto& over = settings().overGui;
    if (over && over(inputSystem().mousePosition())) return 1;
    return 1 - wheel;
}

float twistDegrees(const std::vector<Finger*>& f) {
    if (f.size() < 2) return 0;
    vec2 a = f[0]->lastScreen - f[1]->lastScreen, b = f[0]->screen - f[1]->screen;
    if (glm::length(a) == 0 || glm::length(b) == 0) return 0;
    // Cross and dot product give the signed angle between the two finger lines whatever their
    // lengths: from (10, 0) to (0, 10) they are 100 and 0, so 90 degrees.
    float deg = glm::degrees(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
    return deg;
}

} // namespace gestures

std::vector<Finger*> FingerFilter::get() const {
    std::vector<Finger*> out;
    for (auto* f : gestures::fingers()) {
        if (ignoreUpFingers && f->up) continue;
        if (ignoreStartedOverGui && f->startedOverGui) continue;
        out.push_back(f);
    }
    // Counted after the filters: two fingers begun on the scene and one on the UI satisfy a
    // required count of 2 by default.
    if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) out.clear();
    return out;
}

} // namespace engine
