#pragma once
// A train of cars running round a closed rail at constant speed; after every lap it waits a random time at
// its start position (never while the first-entry guide runs). Each car sits on the rail between its wheels,
// the next car's front following the car before's back wheel.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/SplineContainer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace AppLogic {

class AmbienceHost;

struct TrainCarInfo {
    engine::Ref<engine::Transform> TargetCar;
    float FrontWheelOffset = 0;
    float BackWheelOffset = 0;
    float InitialDistance = 0;
    static void describe(engine::data::Describe<TrainCarInfo> &d);
};

class TrainMove final : public engine::Behaviour {
public:
    static void SetHost(AmbienceHost *host) { _host = host; }

    engine::Ref<engine::SplineContainer> _railSplineContainer;
    bool _isForward = true;
    float _startPos = 0;
    float _moveSpeed = 5;
    float _minStartInterval = 2;
    float _maxStartInterval = 60;
    std::vector<TrainCarInfo> _trainCarList;

    void InitialDistance();
    void UpdatePos();
    void UpdateMove(float deltaTime);
    float ClampSplinePos(float pos) const;
    // Places one car with its front wheel-base point at spline distance a; answers its back wheel's distance.
    // railLength is the rail's measured length and toWorld the rail's frame, both taken once for all the cars.
    void CalculateCarPosition(const TrainCarInfo &car, const engine::Spline &rail, float railLength,
                              const glm::mat4 &toWorld, float splineLength, float frontCarBackWheelSplinePos,
                              glm::vec3 &position, glm::quat &rotation, glm::vec3 &frontWheelPos,
                              glm::vec3 &backWheelPos, float &backWheelSplinePos) const;

    // A car's rail ratios (pivot, front wheel, back wheel) behind the car before's back wheel distance;
    // answers its back wheel's distance.
    float CarRailRatios(const TrainCarInfo &car, float splineLength, float frontCarBackWheelSplinePos,
                        float *at) const;
    // The car's world pose from its three rail ratios and points (pivot, front wheel, back wheel) in the
    // rail's frame.
    // True when the car stands unturned for want of a way to face.
    static bool CarPose(const float *at, const glm::vec3 *onRail, const glm::mat4 &toWorld,
                        glm::vec3 &position, glm::quat &rotation, glm::vec3 &frontWheelPos, glm::vec3 &backWheelPos);

    bool IsWaiting() const { return _waitStartTime > 0 && !FirstEntryGuideRunning(); }
    float FrontWheelPos() const { return _frontWheelPos; }
    float SplineLength() const { return _splineLength; }
    float WaitLeft() const { return _waitStartTime; }

    static void describe(engine::data::Describe<TrainMove> &d);

protected:
    void start() override;
    void update() override;

private:
    static AmbienceHost *_host;
    // The rail's frame as last worked out, by the transform and the change stamp of the local pose it came
    // from: a train standing at the root of its scene (as it does) has a world frame that follows from that
    // pose alone.
    struct RailFrame {
        const engine::Transform *of = nullptr;
        std::uint64_t stamp = 0;
        glm::mat4 toWorld{1}, toLocal{1};
        glm::quat turnBack{1, 0, 0, 0};
        // The local turn of an unturned car under the train.
        glm::quat unturned{1, 0, 0, 0};
        // toWorld is the identity to the bit and toLocal one but for the signs of its zeros: a finite rail
        // point p comes out of both as p + 0.
        bool identity = false;
        bool known = false;
    };
    RailFrame _railFrame;

    // The frame's placing of the cars: the short way when it applies, otherwise the whole.
    bool PlaceUnturned(const engine::Spline &rail, float railLength, const engine::Transform &self);
    [[gnu::noinline]] void PlaceCars(const engine::Spline &rail, float railLength, const engine::Transform &self);
    const RailFrame &RootRailFrame(const engine::Transform &self);
    void MeasureRailFrame(const engine::Transform &self);
    bool FirstEntryGuideRunning() const;
    float DrawWait() const;
    const engine::Spline *Rail() const;
    float _waitStartTime = 0;
    float _frontWheelPos = 0;
    float _splineLength = 0;
    // The cars' rail points are looked up in runs of this many.
    static constexpr std::size_t kRun = 4;
    // Where on the rail's length tables the first run's points were found last frame: they move little.
    engine::Spline::Found _railFound[3 * kRun];
};

} // namespace AppLogic
