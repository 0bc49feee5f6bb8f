#pragma once
// CloudMoveAnimationController: the clouds of the cloud cover. Each cloud i slides from its start place to
// its middle place (the screen covered) and from there to its end place, each after its own random delay,
// on real time. The moves in and out complete after a fixed wait of game time, whatever their duration.
// Coverage() follows the cover as a whole (0 open, 1 closed) over the duration of the last move.
#include "engine/anim/Tween.h"
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace AppLogic {

class CloudMoveAnimationController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> rectCloudList;
    std::vector<engine::Ref<engine::RectTransform>> rectCloudStartList;
    std::vector<engine::Ref<engine::RectTransform>> rectCloudMiddleList;
    std::vector<engine::Ref<engine::RectTransform>> rectCloudEndList;

    float Coverage() const { return coverage_; }
    // Completes after 1.5 s of game time; the clouds are not awaited.
    engine::Task<void> PlayCloudMoveIn(float duration);
    // Completes after 0.4 s of game time, while the clouds still move.
    engine::Task<void> PlayCloudMoveOut(float duration);
    void MoveIn();
    void MoveOut();

    static void describe(engine::data::Describe<CloudMoveAnimationController> &d) {
        using T = CloudMoveAnimationController;
        d.base<engine::Behaviour>()
            .field("rectCloudList", &T::rectCloudList)
            .field("rectCloudStartList", &T::rectCloudStartList)
            .field("rectCloudMiddleList", &T::rectCloudMiddleList)
            .field("rectCloudEndList", &T::rectCloudEndList);
    }

private:
    void Move(const std::vector<engine::Ref<engine::RectTransform>> &from,
              const std::vector<engine::Ref<engine::RectTransform>> &to, float duration, float minDelay, float maxDelay,
              engine::Ease ease, float coverTo);
    float coverage_ = 0;
    engine::Tween cover_;
    std::vector<engine::Tween> moves_;
};

} // namespace AppLogic
