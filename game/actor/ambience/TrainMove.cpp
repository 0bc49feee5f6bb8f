#include "game/actor/ambience/TrainMove.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/scene/Transform.h"
#include "game/actor/ambience/AmbienceHost.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace AppLogic {

AmbienceHost *TrainMove::_host = nullptr;

const engine::Spline *TrainMove::Rail() const {
    const auto *c = _railSplineContainer.get();
    return c && !c->splines.empty() ? &c->splines.front() : nullptr;
}

bool TrainMove::FirstEntryGuideRunning() const { return _host && _host->IsFirstEntryGuideRunning(); }

float TrainMove::DrawWait() const {
    return _host ? _host->Range(_minStartInterval, _maxStartInterval) : _minStartInterval;
}

void TrainMove::start() {
    const engine::Spline *rail = Rail();
    _splineLength = rail ? rail->length() : 0;
    _frontWheelPos = _startPos;
    _waitStartTime = DrawWait();
    InitialDistance();
    UpdatePos();
}

void TrainMove::update() { UpdateMove(engine::time().deltaTime); }

void TrainMove::InitialDistance() {
    const engine::Spline *rail = Rail();
    if (!rail || _trainCarList.size() < 2)
        return;
    const float s = _isForward ? 1.f : -1.f;
    const float L = _splineLength;
    const glm::mat4 toLocal = transform().worldToLocal();
    auto railParameter = [&](const engine::Transform &car) {
        glm::vec3 point;
        return rail->nearest(glm::vec3(toLocal * glm::vec4(car.position(), 1)), point, 4, 2);
    };
    for (std::size_t i = 1; i < _trainCarList.size(); ++i) {
        const auto &before = _trainCarList[i - 1];
        auto &car = _trainCarList[i];
        if (!before.TargetCar || !car.TargetCar)
            continue;
        const float tBefore = railParameter(*before.TargetCar), t = railParameter(*car.TargetCar);
        car.InitialDistance = (s * before.BackWheelOffset + L * tBefore) - (s * car.FrontWheelOffset + L * t);
    }
}

float TrainMove::ClampSplinePos(float pos) const {
    if (pos < 0)
        return pos + _splineLength;
    if (pos > _splineLength)
        return pos - _splineLength;
    return pos;
}

namespace {
// CarRailRatios' work, in line in the train's per-car loop.
[[gnu::always_inline]] inline float RailRatios(const TrainCarInfo &car, float s, float length, float splineLength,
                                               float frontCarBackWheelSplinePos, float *at) {
    auto clamp = [length](float pos) { return pos < 0 ? pos + length : pos > length ? pos - length : pos; };
    const float p0 = clamp(frontCarBackWheelSplinePos - s * car.InitialDistance);
    const float pivot = clamp(p0 - s * car.FrontWheelOffset);
    const float back = clamp(pivot + s * car.BackWheelOffset);
    auto ratio = [&](float d) { return splineLength > 0 ? d / splineLength : 0; };
    at[0] = ratio(pivot);
    at[1] = ratio(p0);
    at[2] = ratio(back);
    return back;
}
} // namespace

float TrainMove::CarRailRatios(const TrainCarInfo &car, float splineLength, float frontCarBackWheelSplinePos,
                               float *at) const {
    return RailRatios(car, _isForward ? 1.f : -1.f, _splineLength, splineLength, frontCarBackWheelSplinePos, at);
}

bool TrainMove::CarPose(const float *at, const glm::vec3 *onRail, const glm::mat4 &toWorld,
                        glm::vec3 &position, glm::quat &rotation, glm::vec3 &frontWheelPos, glm::vec3 &backWheelPos) {
    position = engine::mathx::multiplyPoint3x4(toWorld, onRail[0]);
    frontWheelPos = engine::mathx::multiplyPoint3x4(toWorld, onRail[1]);
    if (engine::sameBits(at[1], at[2])) {
        // Both wheels on one rail point (the back wheel's offset takes the pivot back to the front wheel's):
        // the same point in the world, no way to face, and the car stands unturned.
        backWheelPos = frontWheelPos;
        rotation = glm::quat(1, 0, 0, 0);
        return true;
    }
    backWheelPos = engine::mathx::multiplyPoint3x4(toWorld, onRail[2]);
    const glm::vec3 forward = frontWheelPos - backWheelPos;
    if (glm::dot(forward, forward) > 0) {
        rotation = engine::mathx::lookRotation(forward);
        return false;
    }
    rotation = glm::quat(1, 0, 0, 0);
    return true;
}

void TrainMove::CalculateCarPosition(const TrainCarInfo &car, const engine::Spline &rail, float railLength,
                                     const glm::mat4 &toWorld, float splineLength, float frontCarBackWheelSplinePos,
                                     glm::vec3 &position, glm::quat &rotation, glm::vec3 &frontWheelPos,
                                     glm::vec3 &backWheelPos, float &backWheelSplinePos) const {
    float at[3];
    backWheelSplinePos = CarRailRatios(car, splineLength, frontCarBackWheelSplinePos, at);
    glm::vec3 onRail[3];
    rail.positions(at, 3, railLength, onRail);
    CarPose(at, onRail, toWorld, position, rotation, frontWheelPos, backWheelPos);
}

namespace {
// toWorld the identity to the bit, toLocal one up to the signs of its zeros. Through the first a finite point's
// products and sums with zero keep each coordinate but turn -0 into +0, as adding +0 does; the second then
// keeps every coordinate as it is, having no -0 left to turn.
bool IsIdentity(const glm::mat4 &toWorld, const glm::mat4 &toLocal) {
    const glm::mat4 one(1);
    if (!engine::sameBits(toWorld, one))
        return false;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            std::uint32_t bits;
            std::memcpy(&bits, &toLocal[c][r], sizeof bits);
            if ((c == r ? bits != 0x3f800000u : (bits & 0x7fffffffu) != 0))
                return false;
        }
    return true;
}

#if defined(__SSE2__)
// Every coordinate finite, as std::isfinite tells each: no more than the largest float in size, which NaN never is.
// One pass over the lanes: the train asks it of each car every frame.
[[gnu::always_inline]] inline bool Finite(const glm::vec3 &p) {
    // x and y as one unaligned load: a vec3 is only 4-byte aligned.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i_u *>(&p.x)));
    const __m128 v = _mm_movelh_ps(xy, _mm_load_ss(&p.z));
    const __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.f), v);
    return _mm_movemask_ps(_mm_cmple_ps(size, _mm_set1_ps(std::numeric_limits<float>::max()))) == 0xf;
}
// a == b, lane by lane as glm compares them (-0 equal to +0, NaN equal to nothing).
[[gnu::always_inline]] inline bool SameTurn(const glm::quat &a, const glm::quat &b) {
    return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&a[0]), _mm_loadu_ps(&b[0]))) == 0xf;
}
#else
bool Finite(const glm::vec3 &p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool SameTurn(const glm::quat &a, const glm::quat &b) { return a == b; }
#endif
} // namespace

void TrainMove::MeasureRailFrame(const engine::Transform &self) {
    RailFrame &f = _railFrame;
    f.stamp = self.changeStamp();
    f.of = &self;
    f.toWorld = self.localToWorld();
    f.toLocal = self.worldToLocal();
    f.turnBack = glm::inverse(self.rotation());
    f.unturned = glm::normalize(f.turnBack * glm::quat(1, 0, 0, 0));
    f.identity = IsIdentity(f.toWorld, f.toLocal);
    f.known = true;
}

// Checked in line each frame; worked out again only when the pose's stamp moved (its setters move it whenever they
// change a bit of it).
inline const TrainMove::RailFrame &TrainMove::RootRailFrame(const engine::Transform &self) {
    if (!_railFrame.known || self.changeStamp() != _railFrame.stamp || &self != _railFrame.of) [[unlikely]]
        MeasureRailFrame(self);
    return _railFrame;
}

// The street's train each frame: at the root, unmoved, its few cars under it with their wheels meeting at the
// pivot. Each car's local position is its rail point, as in PlaceCars; nothing is written unless every car
// qualifies, so PlaceCars may then take the frame from the start.
[[gnu::always_inline]] inline bool TrainMove::PlaceUnturned(const engine::Spline &rail, float railLength, const engine::Transform &self) {
    const std::size_t n = _trainCarList.size();
    if (n == 0 || n > kRun || self.parent())
        return false;
    const RailFrame &frame = RootRailFrame(self);
    if (!frame.identity)
        return false;
    const float s = _isForward ? 1.f : -1.f;
    float a = _frontWheelPos;
    engine::Transform *targets[kRun];
    float ask[kRun];
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform *target = _trainCarList[i].TargetCar.get();
        if (!target || target->parent() != &self)
            return false;
        float at[3];
        a = RailRatios(_trainCarList[i], s, _splineLength, _splineLength, a, at);
        if (!engine::sameBits(at[1], at[2]))
            return false;
        ask[i] = at[0];
        targets[i] = target;
    }
    glm::vec3 onRail[kRun];
    rail.positions(ask, static_cast<int>(n), railLength, onRail, _railFound);
    for (std::size_t i = 0; i < n; ++i)
        if (!Finite(onRail[i]))
            return false;
    for (std::size_t i = 0; i < n; ++i) {
        targets[i]->setLocalPosition(onRail[i] + 0.f);
        if (!SameTurn(targets[i]->localRotation(), frame.unturned))
            targets[i]->setLocalRotation(frame.unturned);
    }
    return true;
}

void TrainMove::UpdatePos() {
    const engine::Spline *rail = Rail();
    if (!rail)
        return;
    const float railLength = rail->length();
    const engine::Transform &self = transform();
    if (!PlaceUnturned(*rail, railLength, self))
        PlaceCars(*rail, railLength, self);
}

void TrainMove::PlaceCars(const engine::Spline &rail, float railLength, const engine::Transform &self) {
    // At the root the rail's frame (and, for cars under the train, their parent's) is kept by its pose; until
    // a car moves the rail.
    bool rootFrame = !self.parent();
    // The kept frame is read in place; a frame worked out here (off the root, or once a car moved the rail) is
    // held in own.
    glm::mat4 own{1};
    if (!rootFrame) own = self.localToWorld();
    const glm::mat4 *toWorldOf = rootFrame ? &RootRailFrame(self).toWorld : &own;
    // The frame of the parent the last car was set in (the cars usually share one), inverted once rather than
    // for each car as setting a world pose would. A car never moves its own parent, so the frame holds for the
    // next car with the same parent.
    const engine::Transform *parentFrame = nullptr;
    glm::mat4 worldToParent{1};
    glm::quat parentTurnBack{1, 0, 0, 0};
    bool underRail = false;
    // Every car's rail distances follow from the front wheel and the cars before alone, so the rail points of a
    // run of cars are looked up in one call (on the stack: no memory of their own to fetch); then each car is
    // placed in turn.
    const float s = _isForward ? 1.f : -1.f;
    float a = _frontWheelPos;
    std::size_t next = 0;
    engine::Spline::Found *found = _railFound;
    while (next < _trainCarList.size()) {
        engine::Transform *targets[kRun];
        float at[3 * kRun];
        std::size_t cars = 0;
        for (; next < _trainCarList.size() && cars < kRun; ++next) {
            engine::Transform *target = _trainCarList[next].TargetCar.get();
            if (!target)
                continue;
            a = RailRatios(_trainCarList[next], s, _splineLength, _splineLength, a, at + 3 * cars);
            targets[cars] = target;
            ++cars;
        }
        // A car whose wheels meet on one rail point stands unturned at its pivot: only a turned car's wheels are
        // looked up on the rail, as only its turn reads them.
        float ask[3 * kRun];
        std::size_t from[kRun];
        int asked = 0;
        for (std::size_t k = 0; k < cars; ++k) {
            const float *r = at + 3 * k;
            from[k] = static_cast<std::size_t>(asked);
            ask[asked++] = r[0];
            if (!engine::sameBits(r[1], r[2])) {
                ask[asked++] = r[1];
                ask[asked++] = r[2];
            }
        }
        glm::vec3 onRail[3 * kRun];
        rail.positions(ask, asked, railLength, onRail, found);
        found = nullptr;
        const bool direct = rootFrame && _railFrame.identity;
        for (std::size_t k = 0; k < cars; ++k) {
            engine::Transform *target = targets[k];
            glm::vec3 position, front, back;
            glm::quat rotation;
            const float *r = at + 3 * k;
            bool unturned = true;
            const engine::Transform *parent = target->parent();
            if (engine::sameBits(r[1], r[2])) {
                const glm::vec3 &p = onRail[from[k]];
                // An unturned car under a train standing unmoved at the root: the rail point is its local
                // position, as through the train's frame and back.
                if (direct && rootFrame && parent == &self && Finite(p)) {
                    target->setLocalPosition(p + 0.f);
                    // As the setter tells a change, without the call.
                    if (!SameTurn(target->localRotation(), _railFrame.unturned))
                        target->setLocalRotation(_railFrame.unturned);
                    continue;
                }
                position = engine::mathx::multiplyPoint3x4(*toWorldOf, p);
                rotation = glm::quat(1, 0, 0, 0);
            } else {
                unturned = CarPose(r, onRail + from[k], *toWorldOf, position, rotation, front, back);
            }
            if (parent) {
                if (parent != parentFrame) {
                    underRail = rootFrame && parent == &self;
                    if (underRail) {
                        worldToParent = _railFrame.toLocal;
                        parentTurnBack = _railFrame.turnBack;
                    } else {
                        worldToParent = parent->worldToLocal();
                        parentTurnBack = glm::inverse(parent->rotation());
                    }
                    parentFrame = parent;
                }
                target->setLocalPosition(engine::mathx::multiplyPoint3x4(worldToParent, position));
                // Unturned under the train, its local turn is the train's own turned back, worked out with the
                // train's frame.
                target->setLocalRotation(unturned && underRail ? _railFrame.unturned
                                                               : glm::normalize(parentTurnBack * rotation));
            } else {
                target->setPosition(position);
                target->setRotation(rotation);
            }
            // A car may carry the rail (at the root, only by being the train itself).
            if (rootFrame ? target == &self : self.isChildOf(*target)) {
                own = self.localToWorld();
                toWorldOf = &own;
                rootFrame = false;
                _railFrame.known = false;
            }
        }
    }
}

void TrainMove::UpdateMove(float deltaTime) {
    _waitStartTime -= deltaTime;
    if (_waitStartTime > 0 && !FirstEntryGuideRunning())
        return;
    const float step = deltaTime * _moveSpeed;
    const float L = _splineLength;
    bool lap = false;
    if (_isForward) {
        _frontWheelPos += step;
        if (_frontWheelPos >= L)
            _frontWheelPos -= L;
        lap = _startPos <= _frontWheelPos && _frontWheelPos - step < _startPos;
    } else {
        _frontWheelPos -= step;
        if (_frontWheelPos < 0)
            _frontWheelPos += L;
        lap = _frontWheelPos < _startPos && _startPos <= _frontWheelPos + step;
    }
    UpdatePos();
    if (lap)
        _waitStartTime = DrawWait();
}

void TrainCarInfo::describe(engine::data::Describe<TrainCarInfo> &d) {
    d.field("TargetCar", &TrainCarInfo::TargetCar)
        .field("FrontWheelOffset", &TrainCarInfo::FrontWheelOffset)
        .field("BackWheelOffset", &TrainCarInfo::BackWheelOffset)
        .field("InitialDistance", &TrainCarInfo::InitialDistance);
}

void TrainMove::describe(engine::data::Describe<TrainMove> &d) {
    d.base<engine::Behaviour>()
        .field("_railSplineContainer", &TrainMove::_railSplineContainer)
        .field("_isForward", &TrainMove::_isForward)
        .field("_startPos", &TrainMove::_startPos)
        .field("_moveSpeed", &TrainMove::_moveSpeed)
        .field("_minStartInterval", &TrainMove::_minStartInterval)
        .field("_maxStartInterval", &TrainMove::_maxStartInterval)
        .field("_trainCarList", &TrainMove::_trainCarList);
}

} // namespace AppLogic
