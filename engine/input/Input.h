#pragma once
// Keys, mouse and touches as a driver reports them, sampled once per frame at FramePoint::Input. Edges
// (down/up, touch began/ended) hold for exactly that frame. Escape is the device back button.
#include "engine/math/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    None, Escape, Return, Space, Backspace, Tab, Up, Down, Left, Right, LeftControl, RightControl,
    LeftShift, RightShift, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, BackQuote, F1,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    vec2 position{0};
    vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// What a driver fills in each frame: the held state (keys, buttons, fingers); edges are derived.
struct InputFrame {
    std::vector<Key> keysHeld;
    bool mouseButtons[3] = {false, false, false};
    vec2 mousePosition{0};
    float scrollWheel = 0;   // this frame's wheel movement
    struct Finger {
        int id = 0;
        vec2 position{0};
    };
    std::vector<Finger> fingers;   // fingers down this frame
};

struct InputDriver {
    virtual ~InputDriver() = default;
    virtual void poll(InputFrame& frame) = 0;
};

// The driver tests and input scripts use: state set by calls, reported at the next poll. A press and
// release between two polls still shows as one down edge then one up edge.
class TestInputDriver : public InputDriver {
public:
    void poll(InputFrame& frame) override;

    void keyDown(Key k);
    void keyUp(Key k);
    // Down in the next frame, up in the one after.
    void keyPress(Key k);
    void mouseMove(vec2 p) { mouse_ = p; }
    void mouseButton(int button, bool down);
    void scroll(float delta) { wheel_ += delta; }
    void touchDown(int id, vec2 p);
    void touchMove(int id, vec2 p);
    void touchUp(int id);

private:
    std::vector<Key> held_, releaseNext_;
    bool buttons_[3] = {false, false, false};
    vec2 mouse_{0};
    float wheel_ = 0;
    std::vector<InputFrame::Finger> fingers_;
};

// Per-engine input state; made on first use, polled at FramePoint::Input.
class InputSystem {
public:
    InputSystem();
    // The driver in use; by default a TestInputDriver.
    void setDriver(std::shared_ptr<InputDriver> driver) { driver_ = std::move(driver); }
    InputDriver& driver() { return *driver_; }
    // The default driver, or null when another one was set.
    TestInputDriver* testDriver() { return dynamic_cast<TestInputDriver*>(driver_.get()); }
    void poll();

    bool key(Key k) const;
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    bool anyKey() const { return !frame_.keysHeld.empty(); }
    bool anyKeyDown() const { return !downs_.empty(); }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && frame_.mouseButtons[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && frame_.mouseButtons[b] && !prev_.mouseButtons[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && !frame_.mouseButtons[b] && prev_.mouseButtons[b]; }
    vec2 mousePosition() const { return frame_.mousePosition; }
    float axis(std::string_view name) const;
    float scrollWheel() const { return frame_.scrollWheel; }   // what axis("Mouse ScrollWheel") reads, with no name to compare
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch touch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }

private:
    std::shared_ptr<InputDriver> driver_;
    InputFrame frame_, prev_;
    std::vector<Key> downs_, ups_;
    std::vector<Touch> touches_;
    std::shared_ptr<void> hook_;
};

InputSystem& inputSystem();

namespace input {
bool key(Key k);
bool keyDown(Key k);
bool keyUp(Key k);
bool anyKey();
bool anyKeyDown();
bool mouseButton(int b);
bool mouseButtonDown(int b);
bool mouseButtonUp(int b);
vec2 mousePosition();
float axis(std::string_view name);   // "Mouse ScrollWheel"
int touchCount();
Touch touch(int i);
// The back button (Escape) went down this frame.
inline bool backPressed() { return keyDown(Key::Escape); }
} // namespace input

} // namespace engine
