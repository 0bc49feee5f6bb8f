#pragma once
// Fingers and two-finger gestures over the raw input, updated once a frame right after input is polled.
// Without touches the left mouse button is finger 0, and Ctrl with it adds a second finger mirrored about
// the screen centre, so pinch and twist work with a mouse.
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Finger {
    int index = 0;
    vec2 startScreen{0}, screen{0}, lastScreen{0};
    bool down = false;   // went down this frame
    bool up = false;     // lifted this frame (reported once, then dropped)
    bool tap = false;    // lifted this frame as a tap: quick, and never left the tap radius while pressed
    bool leftTapRadius = false;
    int tapCount = 0;
    float age = 0;
    bool startedOverGui = false;
};

namespace gestures {

struct Settings {
    bool enabled = true;
    bool simulateMouse = true;   // mouse as finger 0 when no touches
    // Whether a screen point lies over a UI element (set by the UI event system).
    std::function<bool(vec2)> overGui;
};
Settings& settings();

// Fingers down (or lifted this frame), in index order.
const std::vector<Finger*>& fingers();
// Pixels are scaled by this so gestures feel the same on every density.
float scalingFactor();

using FingerHandler = std::function<void(Finger&)>;
int onFingerDown(FingerHandler h);
int onFingerUp(FingerHandler h);
int onFingerTap(FingerHandler h);
void removeHandler(int id);

// Over a set of fingers.
vec2 screenCenter(const std::vector<Finger*>& f);
vec2 lastScreenCenter(const std::vector<Finger*>& f);
vec2 scaledDelta(const std::vector<Finger*>& f);
// Spread this frame: > 1 apart, < 1 together; 1 without two fingers. The wheel counts when wheelSensitivity != 0.
float pinchScale(const std::vector<Finger*>& f, float wheelSensitivity = 0.1f);
float pinchRatio(const std::vector<Finger*>& f, float wheelSensitivity = 0.1f);
float twistDegrees(const std::vector<Finger*>& f);
// The zoom factor the wheel asks for this frame: 1 while the pointer is over UI, else 1 - the wheel axis.
float scrollFactor();

} // namespace gestures

struct FingerFilter {
    int requiredCount = 0;   // 0: any count
    bool ignoreStartedOverGui = true;
    bool ignoreUpFingers = true;
    // The fingers that pass; empty when the count does not match.
    std::vector<Finger*> get() const;
};

} // namespace engine
