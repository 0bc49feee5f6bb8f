/*
 * Drives an orthographic camera rig whose state is a look-at point (finalOffset), the rig position
 * derived from it (finalPosition) and the lens size. Init reads the authored pose and fixes
 * initDistance, which ties the two points together from then on. Each update turns scrolling,
 * fingers, a followed object or leftover inertia into a new target, keeps it within the boundaries
 * and lets ApplyToCamera ease the transform towards it. The focus, pop and reset calls run a tween
 * instead, which writes the same state directly while update stands aside. A counted lock also
 * stops update, and kept keys let a rig at rest skip work whose inputs have not changed.
 */
#include "game/sim/SimMainCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Gestures.h"
#include "engine/math/SameBits.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace AppLogic {

namespace {

float unscaledDelta() { return engine::time().unscaledDeltaTime; }

// Positive when looking down: a forward of (0, -1, 0) gives 90 degrees. The clamp matters because
// rounding can push a unit vector's y slightly past 1, where asin returns NaN.
float pitchOf(engine::vec3 forward) { return glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f))); }

// The bounds of an object's position and every mesh under it; size and centre zero when there is nothing.
engine::Bounds objectBounds(engine::GameObject &go) {
    // The box starts as a point at the object's own position, so that position stays inside the
    // result even when the meshes lie away from it.
    engine::Bounds b;
    b.center = go.transform().position();
    for (auto *r : go.getComponentsInChildren<engine::MeshRenderer>(false)) b.encapsulate(r->bounds());
    return b;
}

// Takes the length of (width, twice the top's height above y = 0, depth), so a raised object
// counts as larger than the same one on the floor. With extents (2, 1, 2) and a centre at y = 0
// the vector is (4, 2, 4), its length 6; a multiplier of 0.5 gives 3 before clamping.
float focusSizeOf(const engine::Bounds &b, float multiplier, engine::vec2 minMax) {
    const engine::vec3 e = b.extents;
    const float s = glm::length(engine::vec3(2 * e.x, 2 * (b.center.y + e.y), 2 * e.z)) * multiplier;
    return std::clamp(s, minMax.x, minMax.y);
}

} // namespace

// --- Locks.

bool SimMainCamera::IsTweening() const { return focusTween.isActive() && !focusTween.isComplete(); }

// Two independent reasons to hold still: the counted lock and a running glide.
bool SimMainCamera::DisableMoves() const { return isDisableMoves > 0 || IsTweening(); }

// The lock is a count, so callers nest: two disables need two enables. An enable without a
// matching disable is ignored, which keeps the count from going negative and swallowing a later
// lock.
void SimMainCamera::SetDisableMoves(bool disable) {
    if (disable)
        ++isDisableMoves;
    else if (isDisableMoves > 0)
        --isDisableMoves;
}

// --- Geometry.

float SimMainCamera::DistanceFromPose(engine::vec3 position) const {
    // The cosine of 90 minus the pitch is the sine of the pitch, so this is the slant distance
    // along the view axis down to the ground. A rig 10 above the ground pitched 30 degrees gives
    // 10 / 0.5 = 20. A level view would divide by zero, which Init rules out before calling.
    const float pitch = pitchOf(transform().forward());
    return std::abs((position.y - groundHeight) / std::cos(glm::radians(90.0f - pitch)));
}

// Keeps the last forward axis for as long as the local rotation is bit for bit the same. Under a
// parent the local rotation alone does not decide the world axis, so that case reads the transform
// each time.
engine::vec3 SimMainCamera::Forward() const {
    const engine::Transform &t = transform();
    if (t.parent()) return t.forward();
    const engine::quat turn = t.localRotation();
    if (!_forwardKnown || !engine::sameBits(turn, _forwardOf)) {
        _forward = t.forward();
        _forwardOf = turn;
        _forwardKnown = true;
    }
    return _forward;
}

// The exact counterpart of PositionOf: both slide by initDistance along the forward axis, so
// converting there and back returns the same point up to rounding, provided the rig has not turned
// in between.
engine::vec3 SimMainCamera::LookAtOf(engine::vec3 position) const { return position + initDistance * transform().forward(); }

engine::vec3 SimMainCamera::PositionOf(engine::vec3 lookAt) const { return lookAt - initDistance * transform().forward(); }

// Finds where the view axis meets the ground from the height and pitch rather than from
// initDistance, so it also holds for a rig at another height. At 45 degrees and 10 above the
// ground the point lies 10 ahead of the spot below the rig.
engine::vec3 SimMainCamera::GroundCenterOf(engine::vec3 position) const {
    const engine::vec3 f = transform().forward();
    engine::vec3 yawForward{f.x, 0, f.z};
    const float len = glm::length(yawForward);
    // Looking straight down leaves no horizontal direction to normalise; a zero vector puts the
    // point right below the rig instead of dividing by zero.
    yawForward = len <= 0.00001f ? engine::vec3(0) : yawForward / len;
    const float pitch = glm::radians(pitchOf(f));
    return engine::vec3(position.x, groundHeight, position.z) + ((position.y - groundHeight) / std::tan(pitch)) * yawForward;
}

// Leaves the point as it is when capping is off or the object has no boundaries component.
engine::vec3 SimMainCamera::Clamp(engine::vec3 p) const {
    if (!IsCapInBoundaries || !camBounds) return p;
    return camBounds->clamp(p);
}

// Falls back to the current look-at point when there is no camera or the ray misses the ground, so
// a drag that leaves the ground yields a usable point.
engine::vec3 SimMainCamera::ScreenGround(engine::vec2 screen, bool clamp) const {
    if (!cam) return finalOffset;
    auto p = engine::groundPoint(*cam, screen, groundHeight);
    const engine::vec3 g = p ? *p : finalOffset;
    return clamp ? Clamp(g) : g;
}

// Precondition: cam is set; both callers test it first. The points are recast only when the
// camera, its view stamp or the ground height changes.
const SimMainCamera::ViewGroundPoints &SimMainCamera::ViewGround() const {
    const GroundView now{cam, cam->viewStamp(), groundHeight};
    if (!(now == _groundView)) {
        const engine::Rect &r = cam->view().pixels;
        // The order is part of the contract: the view's centre, then bottom left, bottom right,
        // top right, top left. CornerClamp treats entries 1 and 2 as the bottom edge and 3 and 4
        // as the top one.
        static constexpr std::array<engine::vec2, 5> kPoints{{{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        for (std::size_t i = 0; i < kPoints.size(); ++i)
            _viewGround[i] = engine::groundPoint(*cam, {r.x + kPoints[i].x * r.width, r.y + kPoints[i].y * r.height},
                                                 groundHeight);
        _groundView = now;
        // The count names this set of points: the pull key and the idle key compare it instead of
        // the five points themselves.
        ++_groundCasts;
    }
    return _viewGround;
}

// Applies only in CameraEdges mode; otherwise the position comes back unchanged with moved false.
engine::vec3 SimMainCamera::CornerClamp(engine::vec3 position, bool &moved) const {
    moved = false;
    if (!camBounds || camBounds->mode != engine::CameraBoundaries::Mode::CameraEdges || !cam) return position;
    return CornerClamp(ViewGround(), position, moved);
}

// The ground points must be the ones ViewGround last returned, because the key knows them only
// through the cast count. camBounds must be set.
engine::vec3 SimMainCamera::CornerClamp(const ViewGroundPoints &ground, engine::vec3 position, bool &moved) const {
    // The pull is a function of the corners and the boundary alone: a still view inside unchanged bounds
    // takes the last one. The key holds every input bit for bit.
    const engine::CameraBoundaries &b = *camBounds;
    PullKey key{};
    key.cast = _groundCasts;
    for (std::size_t i = 0; i < 4; ++i)
        if (!ground[1 + i]) key.missed |= 1 << i;
    // A missed corner is replaced by finalOffset below, so only then does finalOffset belong in
    // the key. With all corners hit, a moving look-at point does not discard the kept pull.
    if (key.missed) key.standIn = finalOffset;
    key.center = b.center;
    key.size = b.size;
    key.radius = b.radius;
    key.shape = static_cast<int>(b.shape);
    key.edges = (b.bottomEdges ? 1 : 0) | (b.topEdges ? 2 : 0);
    if (!_pullKnown || std::memcmp(&key, &_pullKey, sizeof key) != 0) {
        engine::vec3 sum{0};
        for (std::size_t i = 0; i < 4; ++i) {
            const bool bottom = i < 2;
            if ((bottom && !b.bottomEdges) || (!bottom && !b.topEdges)) continue;
            const engine::vec3 g = ground[1 + i].value_or(finalOffset);
            // The corrections add up and are not averaged: two bottom corners that are each 1 unit
            // outside on the same side pull by 2. Corners on an edge that is switched off add
            // nothing.
            sum += b.clamp(g) - g;
        }
        // The pull is horizontal, so it cannot change the rig's height.
        sum.y = 0;
        _pull = sum;
        _pullMoves = glm::length(sum) != 0;
        _pullKey = key;
        _pullKnown = true;
    }
    const engine::vec3 sum = _pull;
    moved = _pullMoves;
    // Scales the pull to the frame time, with 60 frames a second as the reference. An elasticity
    // of 0.9 at 1/60 s applies a tenth of the pull per update; the upper limit of 1 keeps a long
    // frame from overshooting.
    const float e = std::clamp(unscaledDelta() * (1 - camBounds->edgeElasticity) * 60, 0.0f, 1.0f);
    return position + sum * e;
}

// Fast at first, slow at the end. From 0 to 8 at t = 0.5, u is -0.5 and its cube -0.125, so the
// result is 8 * 0.875 = 7. t is not clamped here.
float SimMainCamera::EaseOutCubic(float start, float end, float t) {
    const float u = t - 1;
    return start + (end - start) * (u * u * u + 1);
}

float SimMainCamera::CalculateClampedDistance(engine::vec3 a, engine::vec3 b, engine::vec2 minMax, float multiplier) {
    return std::clamp(glm::distance(a, b) * multiplier, minMax.x, minMax.y);
}

// --- Start-up.

void SimMainCamera::Init() {
    // Later calls return at once, so the public entry points can call this freely; Reset clears
    // the flag to make it run again.
    if (isInitied) return;
    IsCapInBoundaries = true;
    isInitied = true;
    vcam = getComponent<engine::VirtualCamera>();
    camBounds = getComponent<engine::CameraBoundaries>();
    cam = engine::Camera::main();
    size = initSize = sizeInit;
    if (vcam) vcam->lens.orthographicSize = size;
    const engine::vec3 position = transform().position();
    const float pitch = pitchOf(transform().forward());
    // Level or straight down, the distance and ground-centre formulas divide by zero: keep the authored pose.
    _pitchBad = std::abs(pitch) < 1 || std::abs(pitch - 90) < 1;
    if (_pitchBad) {
        engine::logError("SimMainCamera: a rig pitched " + std::to_string(pitch) +
                         "° cannot look at the ground; it keeps its authored pose");
        // With a distance of zero, LookAtOf and PositionOf return their argument, so the look-at
        // point and the rig position coincide.
        initDistance = 0;
    } else {
        initDistance = DistanceFromPose(position);
    }
    // LookAtOf depends on initDistance, so it can only run after the distance is settled above.
    finalOffset = LookAtOf(position);
    finalPosition = PositionOf(finalOffset);
    nowPosition = position;
    lastOffset = finalOffset;
}

// Reads the components and the pose again and puts the size back to sizeInit. The reset look-at
// point, the follow target and a running tween are left alone.
void SimMainCamera::Reset() {
    ++ResetCount;
    isInitied = false;
    Init();
}

// Jumps without a glide. The size is taken as given, without clamping to sizeMinMax.
void SimMainCamera::DirectSet(engine::vec3 lookAt, float newSize) {
    Init();
    StopFollow();
    focusTween.kill();
    size = newSize;
    finalOffset = lookAt;
    finalPosition = PositionOf(finalOffset);
    ApplyToCamera(true);
    // Has to come after finalOffset is set: it moves lastOffset to the new place, so that inertia
    // neither continues from the old one nor counts the jump as speed.
    ClearInertia();
}

// A null target ends the following. With andFocus the size is fitted to the object in each follow
// step; otherwise only the position follows.
void SimMainCamera::FollowSceneObject(engine::GameObject *target, bool andFocus) {
    targetGo = engine::Ref<engine::GameObject>(target);
    enableFocusOnSceneObject = andFocus;
    isFocusingOrFollowing = target != nullptr;
}

// The rotation is ignored. Setting initDataSaved keeps the first update from overwriting these
// values with the pose it finds.
void SimMainCamera::SetResetValues(engine::vec3 lookAt, engine::quat, float newSize) {
    initOffset = lookAt;
    initSize = newSize;
    initDataSaved = true;
}

// --- Inertia.

void SimMainCamera::ClearInertia() {
    lastOffset = finalOffset;
    translationVec = engine::vec3(0);
}

void SimMainCamera::CalculateInertia() {
    const float dt = unscaledDelta();
    // A frame without time has no velocity to measure: the last one stays.
    if (!(dt > 0)) return;
    // A larger translationInertiaForce gives a slower glide: 1 unit moved in 0.02 s with a force
    // of 5 gives 1 / 0.1 = 10 units per second, where the drag itself ran at 50.
    translationVec = (finalOffset - lastOffset) / (dt * translationInertiaForce);
    lastOffset = finalOffset;
}

// Continues from lastOffset, not from finalOffset, so whoever sets the look-at point must also
// bring lastOffset along through ClearInertia or CalculateInertia.
void SimMainCamera::ApplyInertia() {
    if (!enableTranslationInertia) return;
    const float len = glm::length(translationVec);
    const bool capped = len > translationMaxIntertia;
    if (capped) translationVec *= translationMaxIntertia / len;
    // An uncapped velocity is as long as it was measured.
    if ((capped ? glm::length(translationVec) : len) <= 0.2f) return;
    // The decay is per call, not per second. With a cap of 5, a velocity of 10 is cut to 5,
    // becomes 4.8 here and moves the point by 0.096 in a frame of 0.02 s. Below 0.2 the glide
    // ends.
    translationVec *= 0.96f;
    finalOffset = Clamp(lastOffset + translationVec * unscaledDelta());
    lastOffset = finalOffset;
}

// --- The frame.

void SimMainCamera::ApplyToCamera(bool direct) {
    if (!isInitied) return;
    engine::Transform &t = transform();
    if (direct) {
        nowPosition = finalPosition;
        if (!_pitchBad) t.setPosition(nowPosition);
    } else {
        // The share of the remaining gap closed in this frame: a speed of 5 at 0.02 s covers a
        // tenth of it. Clamping below stops a long frame from shooting past the target.
        interpolation = speed * unscaledDelta();
        // A rig at the root that came to rest (its last glide step left its pose as it was) and has not moved
        // since takes the same step again: the same point, which again leaves it where it stands.
        const GlideKey key{&t, t.changeStamp(), finalPosition, interpolation};
        if (_restKnown && engine::sameBits(key, _restKey)) {
            nowPosition = _restAt;
        } else {
            nowPosition = glm::mix(t.position(), finalPosition, std::clamp(interpolation, 0.0f, 1.0f));
            if (!_pitchBad) t.setPosition(nowPosition);
            // The stamp is compared after setPosition: if the step left it as it was, the rig has
            // arrived. A rig under a parent never counts as resting.
            _restKnown = !t.parent() && t.changeStamp() == key.stamp;
            _restKey = key;
            _restAt = nowPosition;
        }
    }
    if (vcam) vcam->lens.orthographicSize = size;
}

void SimMainCamera::FollowStep() {
    // Runs before the early returns, so even a target that is gone leaves no velocity to play out
    // once following ends.
    ClearInertia();
    engine::GameObject *go = targetGo.get();
    if (!go) return;
    const engine::Bounds b = objectBounds(*go);
    if (b.size() == engine::vec3(0) && b.center == engine::vec3(0)) return;
    const engine::vec3 lookAt{b.center.x, groundHeight, b.center.z};
    if (enableFocusOnSceneObject) size = focusSizeOf(b, followRadiusMultiplier, sizeMinMax);
    // The look-at point sits on the ground below the object's centre, whatever the object's
    // height.
    worldPointCameraCenter = finalOffset = lookAt;
    finalPosition = PositionOf(lookAt);
}

void SimMainCamera::update() {
    // A running tween places the camera itself through ApplyToCamera(true); a second writer here
    // would pull against it.
    if (isDisableMoves >= 1 || IsTweening() || !isActive || !isInitied) return;
    if (!cam) cam = engine::Camera::main();
    const float w = isDisableInput ? 1.0f : engine::gestures::scrollFactor();
    // The filters pass only listed fingers: with none listed (most frames) both come out empty.
    const bool anyFinger = !engine::gestures::fingers().empty();
    // Untouched and following nothing, a rig whose last update changed nothing changes nothing again from the
    // same state, view and clock.
    const bool idle = w == 1 && !anyFinger && !isFocusingOrFollowing && initDataSaved && !transform().parent();
    // The view is only checked here: unmoved, its ground points are the ones the kept update saw.
    if (idle && _idleKnown && (!cam || GroundView{cam, cam->viewStamp(), groundHeight} == _groundView) && IdleHolds()) {
        // What the update writes before it reads, as it wrote it.
        worldPointCameraCenter = _idleKey.center;
        // Writing these back leaves the fields exactly as a full update would have, for anything
        // that reads them afterwards.
        finalPosition = _idleKey.finalPosition;
        nowPosition = _idleKey.nowPosition;
        interpolation = _idleKey.rate;
        if (vcam) vcam->lens.orthographicSize = size;
        return;
    }
    // Nothing in this update moves the camera: its ground points hold to the end.
    const ViewGroundPoints *ground = cam ? &ViewGround() : nullptr;
    IdleKey was;
    // Taken after ViewGround, so the cast count already includes a recast made for this frame.
    // Taken earlier, a changed view would make the keys before and after differ.
    if (idle) TakeIdleKey(was);
    // Cleared on each full update, so one with input or a follow target cannot leave an old key in
    // force.
    _idleKnown = false;
    // The rig never turns inside its update: its forward axis is read once.
    const engine::vec3 forward = Forward();
    worldPointCameraCenter = Clamp(ground ? (*ground)[0].value_or(finalOffset) : finalOffset);
    const std::vector<engine::Finger *> two = anyFinger ? engine::FingerFilter{2}.get() : std::vector<engine::Finger *>{};
    const std::vector<engine::Finger *> one = anyFinger ? engine::FingerFilter{1}.get() : std::vector<engine::Finger *>{};
    // Fewer than two fingers pinch nothing: the ratio is 1 without asking.
    const float p = two.size() >= 2 ? engine::gestures::pinchRatio(two, 0) : 1.0f;
    const float before = size;
    // Multiplies both zooms: a size of 10 with a scroll of 1.1 and a pinch of 0.9 becomes 9.9.
    // Without a zoom the clamp is skipped, so a size from DirectSet outside the range stays until
    // the next zoom.
    if (w != 1 || p != 1) size = std::clamp(w * size * p, sizeMinMax.x, sizeMinMax.y);

    const bool pressed = two.size() == 2 || one.size() == 1;
    if (isFocusingOrFollowing) {
        FollowStep();
    } else if (isDisableInput || !pressed) {
        if (w != 1)
            finalOffset = worldPointCameraCenter;
        else
            ApplyInertia();
        // The same as PositionOf, with the forward axis already read.
        finalPosition = finalOffset - initDistance * forward;
    } else {
        // Two fingers take precedence; the single-finger list is used when there are none or when
        // their centre reads (0, 0).
        const auto &set = !two.empty() && engine::gestures::screenCenter(two) != engine::vec2(0) ? two : one;
        const engine::vec2 now = engine::gestures::screenCenter(set), last = engine::gestures::lastScreenCenter(set);
        const engine::vec3 a = ScreenGround(now, true);
        worldPointFingersCenter = a;
        // Both points are unclamped, so a drag is measured in full even when the fingers are over
        // ground outside the boundaries.
        engine::vec3 d = ScreenGround(now, false) - ScreenGround(last, false);
        const float len = glm::length(d);
        // The cap is a distance per update, not per second; the direction is kept.
        if (len > maxTranslationSpeed) d *= maxTranslationSpeed / len;
        if (disableTranslation) d = engine::vec3(0);
        worldPointFingersDelta = d;
        const float k = before > 0 ? size / before : 1;
        // Zooms about the ground point under the fingers, then shifts against the drag so the
        // ground moves with them. On one axis with a = 4, the rig at 0, the size halved and a drag
        // of 1: 4 + 0.5 * (0 - 4) - 1 = 1.
        const engine::vec3 rig = a + k * (finalPosition - a) - d;
        const engine::vec3 c = GroundCenterOf(rig);
        finalOffset = c;
        // Going through the ground centre puts the rig back at initDistance, so zooming changes
        // the lens size and not the rig's height. finalOffset keeps the unclamped point, from
        // which the velocity is measured next.
        finalPosition = PositionOf(Clamp(c));
        CalculateInertia();
    }

    bool moved = false;
    if (camBounds && camBounds->mode == engine::CameraBoundaries::Mode::CameraEdges) {
        if (ground) finalPosition = CornerClamp(*ground, finalPosition, moved);
        // The corner pull moved the rig position, so the look-at point is derived again to keep
        // the pair in step.
        finalOffset = finalPosition + initDistance * forward;
        // After a drag, lastOffset already holds the dragged point, so this replaces the drag's
        // velocity with that of the correction.
        if (moved) CalculateInertia();
    }
    if (!initDataSaved) {
        // The first full update records where ResetCamera returns to, after boundaries have been
        // applied, unless SetResetValues came first.
        initOffset = finalOffset;
        initSize = size;
        initDataSaved = true;
    }
    ApplyToCamera(false);
    if (idle) {
        IdleKey after;
        TakeIdleKey(after);
        // Only an update that left each keyed value bit for bit as it was may be skipped next
        // time. A rig still gliding changes its stamp and fails this test.
        _idleKnown = engine::sameBits(after, was);
        _idleKey = was;
    }
}

namespace {
// The bits read straight from memory: a vector's x and y in one load.
std::uint64_t differ(const float &a, const float &b) {
    // Zero only for identical bits: 0.0 and -0.0 count as different, while the same NaN counts as
    // equal. Results are combined with OR, so a single test covers many fields.
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x ^ y;
}
std::uint64_t differ(const engine::vec3 &a, const engine::vec3 &b) {
    // The 8-byte load takes x and y together and z is compared apart, which works only while the
    // vector is three packed floats.
    static_assert(sizeof(engine::vec3) == 12);
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (x ^ y) | differ(a.z, b.z);
}
} // namespace

// TakeIdleKey's key against the kept one, read in place.
bool SimMainCamera::IdleHolds() const {
    // Must stay in step with TakeIdleKey: an input added to update has to be stored there and
    // compared here, or a change to it goes unnoticed while the rig rests.
    const IdleKey &k = _idleKey;
    const engine::Transform &t = transform();
    if (k.camera != cam || k.bounds != camBounds || k.transform != &t || k.stamp != t.changeStamp() ||
        k.casts != _groundCasts)
        return false;
    // The view's centre, finalPosition, nowPosition and the rate are written before they are read: not inputs.
    std::uint64_t d = differ(k.finalOffset, finalOffset) | differ(k.translation, translationVec) |
                      differ(k.lastOffset, lastOffset) | differ(k.size, size) |
                      differ(k.distance, initDistance) | differ(k.speed, speed) |
                      differ(k.delta, engine::time().unscaledDeltaTime) | differ(k.maxInertia, translationMaxIntertia) |
                      differ(k.inertiaForce, translationInertiaForce) | differ(k.groundHeight, groundHeight);
    // The bit values are the ones TakeIdleKey writes; the two edge bits are added below only when
    // there are boundaries.
    int flags = (IsCapInBoundaries ? 1 : 0) | (enableTranslationInertia ? 2 : 0) | (_pitchBad ? 4 : 0);
    // Without bounds the key holds the same placeholders as before.
    if (const engine::CameraBoundaries *b = camBounds) {
        d |= differ(k.boundsCenter, b->center) | differ(k.boundsSize.x, b->size.x) | differ(k.boundsSize.y, b->size.y) |
             differ(k.boundsRadius, b->radius) | differ(k.elasticity, b->edgeElasticity) |
             static_cast<std::uint32_t>(k.shape ^ static_cast<int>(b->shape)) |
             static_cast<std::uint32_t>(k.mode ^ static_cast<int>(b->mode));
        flags |= (b->bottomEdges ? 8 : 0) | (b->topEdges ? 16 : 0);
    }
    return d == 0 && flags == k.flags;
}

// Writes the same fields on both paths, because update compares two whole keys with sameBits.
void SimMainCamera::TakeIdleKey(IdleKey &key) const {
    const engine::Transform &t = transform();
    key.camera = cam;
    key.bounds = camBounds;
    key.transform = &t;
    key.stamp = t.changeStamp();
    key.casts = _groundCasts;
    key.finalOffset = finalOffset;
    key.finalPosition = finalPosition;
    key.nowPosition = nowPosition;
    key.center = worldPointCameraCenter;
    key.translation = translationVec;
    key.lastOffset = lastOffset;
    if (camBounds) {
        key.boundsCenter = camBounds->center;
        key.boundsSize = camBounds->size;
        key.boundsRadius = camBounds->radius;
        key.elasticity = camBounds->edgeElasticity;
        key.shape = static_cast<int>(camBounds->shape);
        key.mode = static_cast<int>(camBounds->mode);
    } else {
        key.boundsCenter = engine::vec3(0);
        key.boundsSize = engine::vec2(0);
        key.boundsRadius = key.elasticity = 0;
        key.shape = key.mode = -1;
    }
    key.size = size;
    key.distance = initDistance;
    key.speed = speed;
    key.rate = interpolation;
    key.delta = unscaledDelta();
    key.maxInertia = translationMaxIntertia;
    key.inertiaForce = translationInertiaForce;
    key.groundHeight = groundHeight;
    key.flags = (IsCapInBoundaries ? 1 : 0) | (enableTranslationInertia ? 2 : 0) | (_pitchBad ? 4 : 0) |
                (camBounds && camBounds->bottomEdges ? 8 : 0) | (camBounds && camBounds->topEdges ? 16 : 0);
}

void SimMainCamera::lateUpdate() { firstUpdateDone = true; }

// The tween's callbacks hold this object's pointer, so the tween must not outlive it.
void SimMainCamera::onDestroy() { focusTween.kill(); }

// --- Glides.

void SimMainCamera::StopAndKill() {
    StopFollow();
    ClearInertia();
    focusTween.kill();
}

// Reads the start from the transform, because an eased rig can still be on its way to
// finalPosition. Starting from finalOffset would make the first direct step jump.
void SimMainCamera::TakeTweenStart() {
    // A rig that keeps its authored pose has no pose to read the point looked at from.
    if (!_pitchBad) finalOffset = LookAtOf(transform().position());
    tweenStateCurrentOffset = finalOffset;
    tweenStateCurrentSize = size;
    // Cleared here, so a glide that tracks an object must set its target after this call.
    tweenStateTargetGo = {};
}

// The start and target state must be filled in first: the steps blend between them. An earlier
// glide is killed before its settings are replaced.
void SimMainCamera::StartTween(float duration, bool changesSize, bool clearInertiaEachStep) {
    focusTween.kill();
    _tweenChangesSize = changesSize;
    _tweenClearsInertia = clearInertiaEachStep;
    _tweenProgress = 0;
    auto step = [this](float v) {
        _tweenProgress = v;
        // An ease may leave the range from 0 to 1; the blend stays between start and target, while
        // the raw value is kept for the tween's getter.
        const float t = std::clamp(v, 0.0f, 1.0f);
        if (engine::GameObject *go = tweenStateTargetGo.get()) {
            const engine::Bounds b = objectBounds(*go);
            // Measured again at each step, so the glide ends at the object even if it moves on the
            // way.
            tweenStateTargetOffset = {b.center.x, verticalOffset, b.center.z};
        }
        finalOffset = glm::mix(tweenStateCurrentOffset, tweenStateTargetOffset, t);
        if (_tweenChangesSize) size = glm::mix(tweenStateCurrentSize, tweenStateTargetSize, t);
        finalPosition = PositionOf(finalOffset);
        ApplyToCamera(true);
        if (_tweenClearsInertia) ClearInertia();
    };
    focusTween = engine::tw::to<float>([this] { return _tweenProgress; }, step, 1.0f, std::max(duration, 0.0f))
                     .ease(focusEase)
                     .unscaled()
                     .onComplete([this] {
                         ApplyToCamera(true);
                         // Brings lastOffset to the end point; otherwise the next drag would count
                         // the whole glide as one frame's movement and start with a huge velocity.
                         ClearInertia();
                     });
}

void SimMainCamera::FocusCameraOnPosition(engine::vec3 lookAt, float cameraSize) {
    Init();
    // Clamped before the comparison: with a maximum of 20 and the size already 20, a request for
    // 30 at the same point does nothing, and a running follow or glide is not stopped.
    const float target = std::clamp(cameraSize, sizeMinMax.x, sizeMinMax.y);
    if (glm::distance(lookAt, finalOffset) <= 0.00001f && std::abs(target - size) <= 0.01f) return;
    ++FocusCount;
    StopAndKill();
    TakeTweenStart();
    tweenStateTargetOffset = lookAt;
    tweenStateTargetSize = target;
    StartTween(focusTweenDuration, true, false);
}

void SimMainCamera::FocusCameraOnBound(const engine::Bounds &bounds, const engine::Rect &screenRect, float viewMultiple,
                                       float duration) {
    engine::Bounds scaled = bounds;
    // Scales the box about its centre for a margin: extents of 5 with a multiple of 1.2 become 6.
    scaled.extents *= viewMultiple;
    engine::vec3 offset{0};
    // Starts as the current size: CalculateOffset leaves both outputs alone when the view has no
    // area, and the glide then stays in place.
    float fit = size;
    CalculateOffset(scaled, screenRect, offset, fit, false);
    Init();
    StopAndKill();
    TakeTweenStart();
    tweenStateTargetOffset = tweenStateCurrentOffset + offset;
    tweenStateTargetSize = fit;
    // A duration of exactly -1 selects focusOnDuration. Inertia is cleared at each step of this
    // glide.
    StartTween(duration == -1 ? focusOnDuration : duration, true, true);
}

void SimMainCamera::FocusCameraOnBound_NoScale(const engine::Bounds &bounds, const engine::Rect &screenRect,
                                               float viewMultiple, float duration) {
    Init();
    StopAndKill();
    engine::Bounds scaled = bounds;
    scaled.extents *= viewMultiple;
    engine::vec3 offset{0};
    float fit = size;
    CalculateOffset(scaled, screenRect, offset, fit, false);
    TakeTweenStart();
    tweenStateTargetOffset = tweenStateCurrentOffset + offset;
    // The size from CalculateOffset is not used; the glide moves the look-at point and is told to
    // leave the size alone.
    tweenStateTargetSize = size;
    StartTween(duration == -1 ? focusOnDuration : duration, false, true);
}

void SimMainCamera::FocusCameraOnDevZoneOrFacility(const engine::Bounds &bounds, const engine::Rect &screenRect,
                                                   float viewMultiple) {
    LastFocusBounds = bounds;
    LastFocusSpace = screenRect;
    LastViewMultiple = viewMultiple;
    ++FocusCount;
    focusTweenDuration = FocusTweenDuration_DevZoneOrFacility;
    // Must be set before the call below, since StartTween reads the ease when it builds the glide.
    // It stays in force for later glides too.
    focusEase = FocusEase_DevZoneOrFacility;
    FocusCameraOnBound(bounds, screenRect, viewMultiple, -1);
}

void SimMainCamera::FocusCameraOnSceneObject(engine::GameObject *target, bool allowYOffsetFromGround) {
    if (!target) return;
    engine::logInfo("SimMainCamera.FocusCameraOnSceneObject " + target->name + " " +
                    (allowYOffsetFromGround ? "true" : "false"));
    Init();
    StopAndKill();
    const engine::Bounds b = objectBounds(*target);
    // By now following and any earlier glide have ended, so an object without bounds still stops
    // the camera where it is.
    if (b.size() == engine::vec3(0) && b.center == engine::vec3(0)) return;
    const engine::vec3 lookAt{b.center.x, verticalOffset, b.center.z};
    const float targetSize = focusSizeOf(b, focusRadiusMultiplier, sizeMinMax);
    if (glm::distance(lookAt, finalOffset) <= 0.00001f && targetSize == size) return;
    TakeTweenStart();
    // Set after TakeTweenStart, which clears it.
    tweenStateTargetGo = engine::Ref<engine::GameObject>(target);
    tweenStateTargetOffset = lookAt;
    tweenStateTargetSize = targetSize;
    StartTween(focusTweenDuration, true, false);
}

void SimMainCamera::PopCameraState(float delay, bool keepCurrentOffset, bool maxSize) {
    // An empty stack gets the reset state pushed, so there is an entry to take: the camera then
    // glides to initOffset and initSize unless the flags choose otherwise.
    if (cameraStateStack.empty()) {
        cameraStateStack.push_back({initOffset, initSize});
        engine::logWarning("Camera state stack is empty");
    }
    const CameraState saved = cameraStateStack.back();
    cameraStateStack.pop_back();
    LastPopDelay = delay;
    LastPopKeepOffset = keepCurrentOffset;
    LastPopMaxSize = maxSize;
    ++PopCount;
    Init();
    StopAndKill();
    TakeTweenStart();
    // Read after TakeTweenStart, so keeping the offset means the point the rig really looks at
    // now, not the target of an interrupted glide.
    tweenStateTargetOffset = keepCurrentOffset ? tweenStateCurrentOffset : saved.Offset;
    tweenStateTargetSize = maxSize ? sizeMinMax.y : saved.Size;
    StartTween(focusTweenDuration, true, false);
}

void SimMainCamera::ResetCamera() {
    StopAndKill();
    TakeTweenStart();
    // Goes back to the values recorded by the first full update or by SetResetValues.
    tweenStateTargetOffset = initOffset;
    tweenStateTargetSize = initSize;
    StartTween(focusTweenDuration, true, false);
}

void SimMainCamera::PopCameraInitSize() {
    Init();
    StopAndKill();
    TakeTweenStart();
    // The start and target points are the same, so only the size glides.
    tweenStateTargetOffset = tweenStateCurrentOffset;
    tweenStateTargetSize = initSize;
    StartTween(focusTweenDuration, true, false);
}

// --- Fitting a box into a screen area.

void SimMainCamera::CalculateOffset(const engine::Bounds &bounds, const engine::Rect &r, engine::vec3 &offset,
                                    float &outSize, bool clampSize) const {
    const engine::Transform &t = transform();
    const engine::vec3 rig = t.position();
    const engine::quat inv = glm::inverse(t.rotation());
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs: i = 5 is binary 101 and gives (1, -1, 1).
        const engine::vec3 s{i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
        const engine::vec3 local = inv * (bounds.center + s * bounds.extents - rig);
        minX = std::min(minX, local.x), maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y), maxY = std::max(maxY, local.y);
    }
    const engine::Camera *c = cam ? cam : engine::Camera::main();
    const engine::Rect px = c ? c->pixelRect() : engine::Rect{0, 0, static_cast<float>(engine::screen().width),
                                                               static_cast<float>(engine::screen().height)};
    const float vw = std::floor(px.width), vh = std::floor(px.height);
    // A view without area returns before either output is written, so callers must initialise
    // both.
    if (vw <= 0 || vh <= 0) return;
    // The margins of a view centred on the screen: a view 800 wide on a screen of 1000 starts at
    // 100.
    const float ox = (static_cast<float>(engine::screen().width) - vw) / 2;
    const float oy = (static_cast<float>(engine::screen().height) - vh) / 2;
    // The area as shares of the view, measured from its centre. With a margin of 100 and a view
    // 800 wide, an area at x = 100 that is 400 wide runs from -0.5 to 0, the left half.
    const float l = (r.x - ox) / vw - 0.5f, rr = (r.x - ox + r.width) / vw - 0.5f;
    const float b = (r.y - oy) / vh - 0.5f, tt = (r.y - oy + r.height) / vh - 0.5f;
    const float a = vw / vh;
    float s = std::max((maxX - minX) / (rr - l) * a, (maxY - minY) / (tt - b)) * 0.5f;
    if (clampSize) s = std::clamp(s, sizeMinMax.x, sizeMinMax.y);
    outSize = s;
    const float h = (rr + l) * s / a, v = (tt + b) * s;
    const engine::vec3 f = t.forward();
    const engine::vec3 p = rig + h * t.right() + v * t.up();
    // Follows the view axis to the height of the box's centre, so both points are compared on one
    // level. An almost level axis never gets there, so the distance is 0.
    const float dist = std::abs(f.y) > 1e-6f ? (bounds.center.y - p.y) / f.y : 0;
    const engine::vec3 q = p + dist * f;
    offset = {bounds.center.x - q.x, 0, bounds.center.z - q.z};
}

// A missing canvas counts as an overlay one.
engine::Rect SimMainCamera::UiRectToScreenSpaceRect(engine::RectTransform &rect, engine::Canvas *rootCanvas) {
    const engine::RenderMode mode = rootCanvas ? rootCanvas->renderMode : engine::RenderMode::ScreenOverlay;
    switch (mode) {
    case engine::RenderMode::ScreenOverlay: {
        const engine::vec3 scale = rect.lossyScale();
        const engine::Rect local = rect.rect();
        const float w = local.width * scale.x, h = local.height * scale.y;
        const engine::vec3 p = rect.position();
        // In an overlay the position is already in screen pixels and marks the pivot. A width of
        // 200 at scale 0.5 with pivot 0.5 and x = 300 gives a rectangle 100 wide starting at 250.
        return {p.x - w * rect.pivot.x, p.y - h * rect.pivot.y, w, h};
    }
    case engine::RenderMode::ScreenCamera:
    case engine::RenderMode::World: {
        std::array<engine::vec3, 4> c{};
        rect.getWorldCorners(c);
        // Prefers the canvas's own camera, then the main one. With neither, the world corners are
        // returned without projection.
        auto *ui = rootCanvas ? dynamic_cast<engine::Camera *>(rootCanvas->worldCamera.get()) : nullptr;
        if (!ui) ui = engine::Camera::main();
        if (!ui) return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        const engine::vec3 lo = ui->worldToScreenPoint(c[0]), hi = ui->worldToScreenPoint(c[2]);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    }
    // Reached only by a mode value that none of the cases covers.
    throw std::out_of_range("UiRectToScreenSpaceRect: render mode " + std::to_string(static_cast<int>(mode)));
}

engine::Rect SimMainCamera::GetAvailableSpaceUpon(engine::RectTransform *rect, engine::RectTransform *topRect) {
    const engine::Camera *c = engine::Camera::main();
    const engine::Rect px = c ? c->pixelRect() : engine::Rect{0, 0, static_cast<float>(engine::screen().width),
                                                               static_cast<float>(engine::screen().height)};
    const float vw = std::floor(px.width), vh = std::floor(px.height);
    // The render mode is taken from the root canvas, so an element inside a nested canvas is
    // converted by the mode of the outermost one.
    auto rootOf = [](engine::RectTransform &r) {
        auto *canvas = r.gameObject().getComponentInParent<engine::Canvas>();
        return canvas ? canvas->rootCanvas() : nullptr;
    };
    // Both rectangles are optional: without the first the space starts at the view's origin,
    // without the second it ends at the view's top. With neither, a view of 1000 by 600 gives (0,
    // 0, 1000, 600).
    const engine::Rect l = rect ? UiRectToScreenSpaceRect(*rect, rootOf(*rect)) : engine::Rect{0, 0, vw, vh};
    const float top = topRect ? UiRectToScreenSpaceRect(*topRect, rootOf(*topRect)).y : vh;
    return {l.x, l.y, vw, top - l.y};
}

std::string SimMainCamera::StatusLine() const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "camera: look-at (%.2f, %.2f, %.2f) size %.2f, locks %d, states %d, tween %s, follow ",
                  finalOffset.x, finalOffset.y, finalOffset.z, size, isDisableMoves,
                  static_cast<int>(cameraStateStack.size()), IsTweening() ? "on" : "off");
    const engine::GameObject *go = isFocusingOrFollowing ? targetGo.get() : nullptr;
    // The name is appended outside the fixed buffer, so a long one is not cut off.
    return buf + (go ? std::string(go->name) : std::string("none"));
}

// Lists tuning values only; run-time state such as size, finalOffset and the lock count stays out.
void SimMainCamera::describe(engine::data::Describe<SimMainCamera> &d) {
    d.base<engine::Behaviour>()
        .field("groundHeight", &SimMainCamera::groundHeight)
        .field("verticalOffset", &SimMainCamera::verticalOffset)
        .field("speed", &SimMainCamera::speed)
        .field("disableTranslation", &SimMainCamera::disableTranslation)
        .field("sizeMinMax", &SimMainCamera::sizeMinMax)
        .field("sizeInit", &SimMainCamera::sizeInit)
        .field("maxTranslationSpeed", &SimMainCamera::maxTranslationSpeed)
        .field("enableTranslationInertia", &SimMainCamera::enableTranslationInertia)
        .field("translationInertiaForce", &SimMainCamera::translationInertiaForce)
        .field("translationMaxIntertia", &SimMainCamera::translationMaxIntertia)
        .field("followRadiusMultiplier", &SimMainCamera::followRadiusMultiplier)
        .field("focusTweenDuration", &SimMainCamera::focusTweenDuration)
        .field("focusOnDuration", &SimMainCamera::focusOnDuration)
        .field("focusEase", &SimMainCamera::focusEase)
        .field("focusRadiusMultiplier", &SimMainCamera::focusRadiusMultiplier)
        .field("FocusTweenDuration_DevZoneOrFacility", &SimMainCamera::FocusTweenDuration_DevZoneOrFacility)
        .field("FocusEase_DevZoneOrFacility", &SimMainCamera::FocusEase_DevZoneOrFacility);
}

} // namespace AppLogic
