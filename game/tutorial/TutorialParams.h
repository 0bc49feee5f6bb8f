#pragma once
// What camera and dialog nodes fill from their own fields and hand to the manager.
#include "engine/anim/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace AppLogic {

// Base of the parameter classes; adds nothing.
struct TutorialDebugParams {};

enum class DialogBlackOverlayState : int { None = 0 };
enum class DialogNPCPosition : int { Left = 0, Right = 1 };

struct TutorialDialog : TutorialDebugParams {
    struct Dialog {
        std::string IDT;
        std::string Audio;
        int NpcType = 0;
        int NpcState = 0;
        bool NeedBubble = false;
        std::string BubbleNPCTexturePath;
        std::string AnalyticsParam;
    };
    std::string AnalyticsParam;
    bool IsAllowSkip = true;
    bool IsContinueGame = false;
    float DelayTime = 0;
    glm::vec2 Offset{0};
    std::string Audio;
    DialogBlackOverlayState BlackOverlayState = DialogBlackOverlayState::None;
    DialogNPCPosition NpcPosition = DialogNPCPosition::Left;
    std::vector<Dialog> DialogList;
};

struct TutorialMoveCameraPosition : TutorialDebugParams {
    glm::vec3 Position{0};
    float CameraSize = 8;
    float Duration = 0.5f;
    engine::Ease EaseType = engine::Ease::InOutSine;
};

struct TutorialCameraPosition : TutorialDebugParams {
    glm::vec3 Position{0};
    float CameraSize = 8;
};

struct TutorialCameraFollow : TutorialDebugParams {
    std::string AnalyticsParam;
    glm::vec3 Offset{0};
    float CameraSize = 8;
    float Duration = 0.2f;
    engine::Ease EaseType = engine::Ease::InOutSine;
};

} // namespace AppLogic
