/*
 * Plain value structs that a filler can leave partly untouched, since the defaults then apply. One
 * TutorialDialog carries the settings of a whole dialog and, in DialogList, its lines in order,
 * each with its own speaker, state and sound. The camera structs each describe one view, with or
 * without a timed move towards it. Except for the empty base, each struct has a describe function
 * through which the data layer reaches its fields.
 */
#pragma once
// What camera and dialog nodes fill from their own fields and hand to the manager.
#include "engine/anim/Ease.h"
#include "engine/data/Describe.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace AppLogic {

// Base of the parameter classes; adds nothing.
struct TutorialDebugParams {};

enum class DialogBlackOverlayState : int { None = 0, Low = 1, High = 2 };
enum class DialogNPCPosition : int { Left = 0, Right = 1, Middle = 2, Hide = 3 };
// No speaker is -1, so a zeroed value means Boss, not None.
enum class DialogNPCType : int { None = -1, Boss = 0, Secretary = 1 };
// The numbers have gaps, so they cannot index a dense array, and a cast from 1 gives no named
// state.
enum class DialogNPCState : int { Idle = 0, Happy = 20, Confused = 40, Surprised = 41, Embarrassed = 60, Helpless = 61 };

struct TutorialDialog : TutorialDebugParams {
    struct Dialog {
        std::string IDT;
        std::string Audio;
        DialogNPCType NpcType = DialogNPCType::Secretary;
        DialogNPCState NpcState = DialogNPCState::Idle;
        bool NeedBubble = false;
        std::string BubbleNPCTexturePath;
        std::string AnalyticsParam;
        static void describe(engine::data::Describe<Dialog>& d);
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
    static void describe(engine::data::Describe<TutorialDialog>& d);
};

struct TutorialMoveCameraPosition : TutorialDebugParams {
    glm::vec3 Position{0};
    float CameraSize = 8;
    float Duration = 0.5f;
    engine::Ease EaseType = engine::Ease::InOutSine;
    static void describe(engine::data::Describe<TutorialMoveCameraPosition>& d);
};

// Has no duration or ease, unlike the two structs around it.
struct TutorialCameraPosition : TutorialDebugParams {
    glm::vec3 Position{0};
    float CameraSize = 8;
    static void describe(engine::data::Describe<TutorialCameraPosition>& d);
};

struct TutorialCameraFollow : TutorialDebugParams {
    std::string AnalyticsParam;
    glm::vec3 Offset{0};
    float CameraSize = 8;
    float Duration = 0.2f;
    engine::Ease EaseType = engine::Ease::InOutSine;
    static void describe(engine::data::Describe<TutorialCameraFollow>& d);
};

} // namespace AppLogic
