#pragma once
// The level's camera rig. Everything it does goes through two values: the point looked at (finalOffset) and the
// orthographic size; the rig never turns, and stands initDistance back along its authored forward axis from the
// point looked at. The player drags to pan, pinches or scrolls to zoom and lets a drag coast, inside the
// level's boundaries; features lock moves (a nesting count), jump, follow an object, or glide with a focus
// tween and save and restore views. Smoothing, coasting and glides run on unscaled time.
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CameraBoundaries;
class GameObject;
class RectTransform;
class Transform;
class VirtualCamera;
} // namespace engine

namespace AppLogic {

class SimMainCamera : public engine::Behaviour {
public:
    struct CameraState {
        engine::vec3 Offset{0};
        float Size = 0;
    };

    bool firstUpdateDone = false;
    float verticalOffset = 0;
    bool disableTranslation = false;
    engine::vec3 initOffset{0};
    std::vector<CameraState> cameraStateStack;
    engine::vec3 worldPointFingersCenter{0};
    engine::vec3 worldPointFingersDelta{0};
    engine::vec2 sizeMinMax{5, 35};
    float initSize = 6;
    float sizeInit = 16;
    float maxTranslationSpeed = 12;
    float followRadiusMultiplier = 1;
    engine::Ref<engine::GameObject> targetGo;
    bool enableFocusOnSceneObject = false;
    float focusTweenDuration = 1;
    float focusOnDuration = 0.3f;
    engine::Ease focusEase = engine::Ease::InOutCubic;
    float focusRadiusMultiplier = 1;
    float tweenStateCurrentSize = 0;
    engine::vec3 tweenStateCurrentOffset{0};
    engine::Ref<engine::GameObject> tweenStateTargetGo;
    float tweenStateTargetSize = 0;
    engine::vec3 tweenStateTargetOffset{0};
    float FocusTweenDuration_DevZoneOrFacility = 1;
    engine::Ease FocusEase_DevZoneOrFacility = engine::Ease::InOutCubic;

    // What every update of a resting rig reads, together and next to its idle key: an idle frame touches few
    // of the rig's lines.
    engine::Camera *cam = nullptr;
    engine::VirtualCamera *vcam = nullptr;
    engine::CameraBoundaries *camBounds = nullptr;
    bool isInitied = false;
    float groundHeight = 0;
    float speed = 6.5f;
    bool isActive = true;
    // Locked until the sim makes the rig its main camera and unlocks it once.
    int isDisableMoves = 1;
    bool isDisableInput = false;
    bool initDataSaved = false;
    engine::vec3 finalOffset{0};
    engine::vec3 finalPosition{0};
    engine::vec3 nowPosition{0};
    engine::vec3 worldPointCameraCenter{0};
    float size = 5;
    float initDistance = 20;
    float interpolation = 0.03f;
    bool enableTranslationInertia = true;
    float translationInertiaForce = 4;
    float translationMaxIntertia = 27;
    engine::vec3 translationVec{0};
    engine::vec3 lastOffset{0};
    bool isFocusingOrFollowing = false;
    engine::Tween focusTween;
    bool IsCapInBoundaries = false;

    // True while a lock is held or a glide runs. Each true adds a lock, each false takes one off (never below 0).
    bool DisableMoves() const;
    void SetDisableMoves(bool disable);
    int DisableMovesCount() const { return isDisableMoves; }
    bool IsTweening() const;
    float Size() const { return size; }
    engine::vec3 FinalPosition() const { return finalPosition; }
    engine::vec3 FinalOffset() const { return finalOffset; }
    void SetFinalOffset(engine::vec3 v) { finalOffset = v; }
    void SetActive(bool active) { isActive = active; }
    void Init();
    void Reset();
    bool IsInitied() const { return isInitied; }
    void DirectSet(engine::vec3 lookAt, float newSize);
    void FollowSceneObject(engine::GameObject *target, bool andFocus);
    void StopFollow() { FollowSceneObject(nullptr, false); }
    void SetResetValues(engine::vec3 lookAt, engine::quat rotation, float newSize);
    virtual void ClearInertia();
    virtual void CalculateInertia();
    virtual void ApplyInertia();
    static float EaseOutCubic(float start, float end, float t);
    static float CalculateClampedDistance(engine::vec3 a, engine::vec3 b, engine::vec2 minMax, float multiplier);

    // Glides and saved views.
    void FocusCameraOnPosition(engine::vec3 lookAt, float cameraSize);
    void FocusCameraOnBound(const engine::Bounds &bounds, const engine::Rect &screenRect, float viewMultiple,
                            float duration);
    void FocusCameraOnBound_NoScale(const engine::Bounds &bounds, const engine::Rect &screenRect, float viewMultiple,
                                    float duration);
    void FocusCameraOnDevZoneOrFacility(const engine::Bounds &bounds, const engine::Rect &screenRect,
                                        float viewMultiple);
    void FocusCameraOnSceneObject(engine::GameObject *target, bool allowYOffsetFromGround);
    void PushCameraState() { cameraStateStack.push_back({finalOffset, size}); }
    // delay has no effect: the glide starts at once.
    void PopCameraState(float delay, bool keepCurrentOffset, bool maxSize);
    // Drops the last saved view without going back to it.
    void DropCameraState() {
        if (!cameraStateStack.empty()) cameraStateStack.pop_back();
    }
    void ResetCamera();
    void PopCameraInitSize();
    void CalculateOffset(const engine::Bounds &bounds, const engine::Rect &screenRect, engine::vec3 &offset,
                         float &outSize, bool clampSize) const;
    static engine::Rect GetAvailableSpaceUpon(engine::RectTransform *rect, engine::RectTransform *topRect);
    static engine::Rect UiRectToScreenSpaceRect(engine::RectTransform &rect, engine::Canvas *rootCanvas);

    // Rig geometry.
    float DistanceFromPose(engine::vec3 position) const;
    engine::vec3 LookAtOf(engine::vec3 position) const;
    engine::vec3 PositionOf(engine::vec3 lookAt) const;
    engine::vec3 GroundCenterOf(engine::vec3 position) const;
    engine::vec3 Clamp(engine::vec3 p) const;
    // The corner clamp of edges mode; moved tells whether it pulled the view.
    engine::vec3 CornerClamp(engine::vec3 position, bool &moved) const;

    // What the last framings were asked (the sim's selection reads them back).
    engine::Bounds LastFocusBounds;
    engine::Rect LastFocusSpace;
    float LastViewMultiple = 0, LastPopDelay = 0;
    bool LastPopKeepOffset = false, LastPopMaxSize = false;
    int FocusCount = 0, PopCount = 0, ResetCount = 0;

    // "camera: look-at (x, y, z) size s, locks n, states n, tween on|off, follow <name|none>".
    std::string StatusLine() const;

    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<SimMainCamera> &d);

private:
    // Everything an untouched, unfollowing rig's update reads or writes, bit for bit (no padding: compared as
    // bytes). An update that found and left it the same leaves it so again from the same key.
    struct IdleKey {
        const engine::Camera *camera;
        const engine::CameraBoundaries *bounds;
        const engine::Transform *transform;
        std::uint64_t stamp, casts;
        engine::vec3 finalOffset, finalPosition, nowPosition, center, translation, lastOffset;
        engine::vec3 boundsCenter;
        engine::vec2 boundsSize;
        float boundsRadius, elasticity, size, distance, speed, rate, delta, maxInertia, inertiaForce, groundHeight;
        int shape, mode, flags;
    };
    static_assert(sizeof(IdleKey) == 184, "compared as bytes, an idle key has no padding");
    void TakeIdleKey(IdleKey &key) const;
    bool IdleHolds() const;
    IdleKey _idleKey{};
    bool _idleKnown = false;
    // What the view's ground points were cast from. They are a function of these alone, so an unmoved camera
    // with the same projection on the same screen finds the same ground without casting again.
    struct GroundView {
        const engine::Camera *camera = nullptr;
        std::uint64_t viewStamp = 0;
        float groundHeight = 0;
        bool operator==(const GroundView &) const = default;
    };
    mutable GroundView _groundView;
    // Counts the casts of _viewGround: the same count, the same ground points.
    mutable std::uint64_t _groundCasts = 0;
    bool _pitchBad = false;
    void ApplyToCamera(bool direct);
    void FollowStep();
    engine::vec3 ScreenGround(engine::vec2 screen, bool clamp) const;
    // The ground under the viewport's centre (0) and corners (1 to 4: (0, 0), (1, 0), (1, 1), (0, 1)); empty
    // where the view misses the ground. Needs a camera.
    using ViewGroundPoints = std::array<std::optional<engine::vec3>, 5>;
    const ViewGroundPoints &ViewGround() const;
    // ground is the view's (ViewGround()): the pull is kept by the cast it came from.
    engine::vec3 CornerClamp(const ViewGroundPoints &ground, engine::vec3 position, bool &moved) const;
    void StartTween(float duration, bool changesSize, bool clearInertiaEachStep);
    void StopAndKill();
    void TakeTweenStart();
    bool _tweenChangesSize = false, _tweenClearsInertia = false;
    float _tweenProgress = 0;
    mutable ViewGroundPoints _viewGround{};
    // What the corner pull was last worked out from, and the pull (no padding: compared as bytes). The corners are
    // named by the cast they came from, and by the point looked at that stands in for those that missed the ground.
    struct PullKey {
        std::uint64_t cast;
        engine::vec3 standIn;
        engine::vec3 center;
        engine::vec2 size;
        float radius;
        int shape, edges, missed;
    };
    static_assert(sizeof(PullKey) == 56, "compared as bytes, a pull key has no padding");
    mutable PullKey _pullKey{};
    mutable engine::vec3 _pull{0};
    mutable bool _pullMoves = false;   // the pull is not nothing
    mutable bool _pullKnown = false;
    // The last glide step toward finalPosition, by the pose it started from (the transform and its change
    // stamp), its target and its rate, bit for bit (no padding: compared as bytes); kept only when it left the
    // pose as it was.
    struct GlideKey {
        const engine::Transform *transform;
        std::uint64_t stamp;
        engine::vec3 target;
        float rate;
    };
    static_assert(sizeof(GlideKey) == 32, "compared as bytes, a glide key has no padding");
    GlideKey _restKey{};
    engine::vec3 _restAt{0};
    bool _restKnown = false;
    // The forward axis of a rig at the root follows from its local turn alone: kept by that turn's bits.
    engine::vec3 Forward() const;
    mutable engine::quat _forwardOf{0, 0, 0, 0};
    mutable engine::vec3 _forward{0};
    mutable bool _forwardKnown = false;
};

} // namespace AppLogic
