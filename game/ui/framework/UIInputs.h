#pragma once
// Reads the gesture service once a frame and publishes pinch, twist, finger centres and one-frame tap and
// finger-up flags for every reader; plus small mouse and keyboard queries.
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace AppLogic::UI {

class UIInputs : public engine::Behaviour {
public:
    static inline bool isFingerTap = false;
    static inline bool isFingerUp = false;
    static inline engine::FingerFilter OneFingerFilter{1, false};
    static inline engine::FingerFilter TwoFingerFilter{2, false};
    static inline float pinchScale = 0;
    static inline float pinchRatio = 1;
    static inline float twistDegrees = 0;
    static inline engine::vec2 oneFingerScaledPixelDelta{0};
    static inline engine::vec2 lastScreenPointTwoFingersCenter{0};
    static inline engine::vec2 lastScreenPointOneFingerCenter{0};
    static inline engine::vec2 lastScreenPointAnyFingerCountCenter{0};
    static inline engine::vec2 screenPointTwoFingersCenter{0};
    static inline engine::vec2 screenPointOneFingerCenter{0};
    static inline engine::vec2 screenPointAnyFingerCountCenter{0};

    static bool ControlKey();
    static bool IsTranslating();
    static bool IsRotating(bool allowLeftButton);
    static bool IsTap();
    static bool IsUp();
    static float GetScroll();
    static bool SavePressed();
    static bool OpenSaveFolderPressed();
    static bool ReleaseDrag();
    static bool OptionPress();
    static bool EscapePressed();
    static bool AltPressed();
    static engine::vec2 GetMousePosition();

    // The gesture reader must exist before the first frame it is read in.
    void awake() override { engine::gestures::settings(); }
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    int tapHandler_ = 0;
    int upHandler_ = 0;
};

} // namespace AppLogic::UI
