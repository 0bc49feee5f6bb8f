/*
 * Turns a driver's snapshot of what is held into per-frame input: each poll keeps the previous
 * snapshot, takes a new one and compares the two for key presses, releases and touch phases. The
 * key and touch queries read that result, so their answers hold until the next poll, and the free
 * functions ask the current engine's system. The test driver is the one installed at construction;
 * it keeps its state between polls, apart from the wheel and keys due for release.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {
bool has(const std::vector<Key>& v, Key k) { return std::find(v.begin(), v.end(), k) != v.end(); }
} // namespace

void TestInputDriver::poll(InputFrame& f) {
    // Nothing held is the usual frame: clearing costs less than copying nothing.
    if (held_.empty()) f.keysHeld.clear();
    else f.keysHeld = held_;
    // Taken out after the copy above, so a keyPress shows the key held in this one poll and
    // missing in the next, which then reports the release.
    for (Key k : releaseNext_) held_.erase(std::remove(held_.begin(), held_.end(), k), held_.end());
    releaseNext_.clear();
    for (int i = 0; i < 3; ++i) f.mouseButtons[i] = buttons_[i];
    f.mousePosition = mouse_;
    f.scrollWheel = wheel_;
    // A turn is handed over once; kept, it would scroll again in each later frame.
    wheel_ = 0;
    if (fingers_.empty()) f.fingers.clear();
    else f.fingers = fingers_;
}

void TestInputDriver::keyDown(Key k) {
    if (!has(held_, k)) held_.push_back(k);
}
void TestInputDriver::keyUp(Key k) { held_.erase(std::remove(held_.begin(), held_.end(), k), held_.end()); }
void TestInputDriver::keyPress(Key k) {
    keyDown(k);
    releaseNext_.push_back(k);
}
void TestInputDriver::mouseButton(int b, bool down) {
    if (b >= 0 && b < 3) buttons_[b] = down;
}
void TestInputDriver::touchDown(int id, vec2 p) {
    // Fingers are matched by id, so an id may stand in the list only once. Lifting and pressing
    // the same id between two polls reads as one finger that stayed down.
    touchUp(id);
    fingers_.push_back({id, p});
}
void TestInputDriver::touchMove(int id, vec2 p) {
    for (auto& f : fingers_)
        if (f.id == id) f.position = p;
}
void TestInputDriver::touchUp(int id) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.id == id; }), fingers_.end());
}

InputSystem::InputSystem() : driver_(std::make_shared<TestInputDriver>()) {
    // Without an engine there is no frame to hook into, so nothing here makes poll() run.
    if (!Engine::exists()) return;
    auto handle = std::make_shared<StepHandle>(Engine::current().addSystem(FramePoint::Input, "input.poll", [this] { poll(); }));
    hook_ = handle;
}

void InputSystem::poll() {
    // The last frame becomes the previous one and the new one starts from the defaults, the lists swapped
    // and cleared rather than copied: they keep their storage, so a frame allocates nothing.
    prev_.keysHeld.swap(frame_.keysHeld);
    prev_.fingers.swap(frame_.fingers);
    frame_.keysHeld.clear();
    frame_.fingers.clear();
    for (int i = 0; i < 3; ++i) {
        prev_.mouseButtons[i] = frame_.mouseButtons[i];
        frame_.mouseButtons[i] = false;
    }
    prev_.mousePosition = frame_.mousePosition;
    frame_.mousePosition = vec2(0);
    prev_.scrollWheel = frame_.scrollWheel;
    frame_.scrollWheel = 0;
    // The driver gets a frame reset to defaults, so whatever it leaves alone reads as not held.
    driver_->poll(frame_);
    downs_.clear();
    ups_.clear();
    // If A was held and now A and B are, downs_ gets B alone; a key that stays held is a press
    // only once.
    for (Key k : frame_.keysHeld)
        if (!has(prev_.keysHeld, k)) downs_.push_back(k);
    for (Key k : prev_.keysHeld)
        if (!has(frame_.keysHeld, k)) ups_.push_back(k);

    // The frame of a lift goes on past this, since prev_ still has the finger. The frame after it
    // stops here and clears the Ended touch.
    if (frame_.fingers.empty() && prev_.fingers.empty()) {
        touches_.clear();
        return;
    }
    std::vector<Touch> next;
    for (auto& f : frame_.fingers) {
        auto it = std::find_if(prev_.fingers.begin(), prev_.fingers.end(), [&](auto& p) { return p.id == f.id; });
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (it == prev_.fingers.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - it->position;
            t.phase = t.deltaPosition == vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(t);
    }
    for (auto& p : prev_.fingers) {
        bool still = std::any_of(frame_.fingers.begin(), frame_.fingers.end(), [&](auto& f) { return f.id == p.id; });
        // Only prev_ still knows this finger, so Ended carries its last position and is reported
        // for one poll.
        if (!still) {
            Touch t;
            t.fingerId = p.id;
            t.position = p.position;
            t.phase = TouchPhase::Ended;
            next.push_back(t);
        }
    }
    touches_ = std::move(next);
}

bool InputSystem::key(Key k) const { return has(frame_.keysHeld, k); }
bool InputSystem::keyDown(Key k) const { return has(downs_, k); }
bool InputSystem::keyUp(Key k) const { return has(ups_, k); }

float InputSystem::axis(std::string_view name) const {
    if (name == "Mouse ScrollWheel") return frame_.scrollWheel;
    // Opposite keys cancel to 0, and Right together with D is still 1, not 2.
    if (name == "Horizontal") return (key(Key::Right) || key(Key::D) ? 1.f : 0.f) - (key(Key::Left) || key(Key::A) ? 1.f : 0.f);
    if (name == "Vertical") return (key(Key::Up) || key(Key::W) ? 1.f : 0.f) - (key(Key::Down) || key(Key::S) ? 1.f : 0.f);
    return 0;
}

Touch InputSystem::touch(int i) const {
    // The index is a place in this poll's list, not a finger id. Places shift as touches end, so
    // follow a touch by its fingerId.
    if (i < 0 || i >= touchCount()) return {};
    return touches_[static_cast<std::size_t>(i)];
}

InputSystem& inputSystem() { return Engine::current().service<InputSystem>(); }

namespace input {
bool key(Key k) { return inputSystem().key(k); }
bool keyDown(Key k) { return inputSystem().keyDown(k); }
bool keyUp(Key k) { return inputSystem().keyUp(k); }
bool anyKey() { return inputSystem().anyKey(); }
bool anyKeyDown() { return inputSystem().anyKeyDown(); }
bool mouseButton(int b) { return inputSystem().mouseButton(b); }
bool mouseButtonDown(int b) { return inputSystem().mouseButtonDown(b); }
bool mouseButtonUp(int b) { return inputSystem().mouseButtonUp(b); }
vec2 mousePosition() { return inputSystem().mousePosition(); }
float axis(std::string_view name) { return inputSystem().axis(name); }
int touchCount() { return inputSystem().touchCount(); }
Touch touch(int i) { return inputSystem().touch(i); }
} // namespace input

} // namespace engine
