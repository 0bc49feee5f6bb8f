/*
 * Turns gestures into static values that readers can use without holding the component, and
 * answers mouse and key queries straight from the input service. The gesture callbacks raise the
 * tap and finger-up flags, update refreshes the pinch, twist and centre values, and lateUpdate
 * lowers the flags again. Readers of IsTap and IsUp therefore have to look before that lateUpdate.
 */
#include "game/ui/framework/UIInputs.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"

namespace AppLogic::UI {

using engine::Key;
namespace input = engine::input;
namespace gestures = engine::gestures;

bool UIInputs::ControlKey() { return input::key(Key::LeftControl) || input::key(Key::RightControl); }

bool UIInputs::IsTranslating() { return TwoFingerFilter.get().size() == 2 || input::mouseButton(2); }

// Button 1 rotates in any case. A single finger does so only if the caller allows it and button 2
// is up, as that button already means translating.
bool UIInputs::IsRotating(bool allowLeftButton) {
    return (allowLeftButton && OneFingerFilter.get().size() == 1 && !input::mouseButton(2)) || input::mouseButton(1);
}

// The release checks matter: in the frame where button 1 or 2 goes up it no longer counts as held,
// yet a tap then must still be ignored.
bool UIInputs::IsTap() {
    return isFingerTap && !input::mouseButton(1) && !input::mouseButton(2) && !input::mouseButtonUp(1) &&
           !input::mouseButtonUp(2);
}

bool UIInputs::IsUp() {
    return isFingerUp && !input::mouseButton(1) && !input::mouseButton(2) && !input::mouseButtonUp(1) &&
           !input::mouseButtonUp(2);
}

// Shifted by 1 so that it works as a factor: a resting wheel gives 1, an axis value of 0.1 gives
// 1.1.
float UIInputs::GetScroll() { return input::axis("Mouse ScrollWheel") + 1; }
bool UIInputs::SavePressed() { return input::keyDown(Key::S) && ControlKey(); }
bool UIInputs::OpenSaveFolderPressed() { return input::keyDown(Key::D) && ControlKey(); }
bool UIInputs::ReleaseDrag() { return input::mouseButtonUp(0); }
bool UIInputs::OptionPress() { return input::mouseButtonDown(1); }
bool UIInputs::EscapePressed() { return input::keyDown(Key::Escape); }
bool UIInputs::AltPressed() { return false; }   // our key set has no Alt key
engine::vec2 UIInputs::GetMousePosition() { return input::mousePosition(); }

// Off mobile platforms the mouse stands in for a finger. The handler ids are kept because
// onDestroy needs them to unsubscribe.
void UIInputs::start() {
    gestures::settings().simulateMouse = !engine::app::isMobilePlatform();
    tapHandler_ = gestures::onFingerTap([](engine::Finger&) { isFingerTap = true; });
    upHandler_ = gestures::onFingerUp([](engine::Finger&) { isFingerUp = true; });
}

void UIInputs::onDestroy() {
    gestures::removeHandler(tapHandler_);
    gestures::removeHandler(upHandler_);
}

void UIInputs::update() {
    auto two = TwoFingerFilter.get();
    auto one = OneFingerFilter.get();
    pinchScale = gestures::pinchScale(two, 0);
    pinchRatio = gestures::pinchRatio(two, 0);
    twistDegrees = gestures::twistDegrees(two);
    lastScreenPointTwoFingersCenter = gestures::lastScreenCenter(two);
    screenPointTwoFingersCenter = gestures::screenCenter(two);
    lastScreenPointOneFingerCenter = gestures::lastScreenCenter(one);
    screenPointOneFingerCenter = gestures::screenCenter(one);
    oneFingerScaledPixelDelta = (screenPointOneFingerCenter - lastScreenPointOneFingerCenter) * gestures::scalingFactor();
    auto isZero = [](engine::vec2 v) { return glm::dot(v, v) < 1e-10f; };
    // A centre at the origin is taken as no two-finger gesture. With the two-finger centre at (0,
    // 0) and the one-finger centre at (300, 200), the result is (300, 200). The test compares
    // squared length, so 1e-10 means a distance of 1e-5.
    screenPointAnyFingerCountCenter = isZero(screenPointTwoFingersCenter) ? screenPointOneFingerCenter
                                                                           : screenPointTwoFingersCenter;
    lastScreenPointAnyFingerCountCenter =
        isZero(lastScreenPointTwoFingersCenter) ? lastScreenPointOneFingerCenter : lastScreenPointTwoFingersCenter;
}

void UIInputs::lateUpdate() {
    isFingerTap = false;
    isFingerUp = false;
}

} // namespace AppLogic::UI
