/*
 * Both directions run through Move, which places the clouds at the first list's positions, starts
 * one tween per cloud towards the second list's, and moves the coverage value alongside. The two
 * Play tasks pick the lists, delays, easing and target coverage, then wait. All moves share one
 * set of tweens, so a new move replaces the one under way.
 */
#include "game/level/CloudMoveAnimationController.h"

#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Random.h"

#include <cstddef>

namespace AppLogic {

void CloudMoveAnimationController::Move(const std::vector<engine::Ref<engine::RectTransform>> &from,
                                        const std::vector<engine::Ref<engine::RectTransform>> &to, float duration,
                                        float minDelay, float maxDelay, engine::Ease ease, float coverTo) {
    // Without this, an interrupted move would keep pulling the same clouds towards its old target.
    for (auto &t : moves_)
        t.kill();
    moves_.clear();
    for (std::size_t i = 0; i < rectCloudList.size(); ++i) {
        auto *cloud = rectCloudList[i].get();
        auto *a = i < from.size() ? from[i].get() : nullptr;
        auto *b = i < to.size() ? to[i].get() : nullptr;
        // Lists are matched by index; a cloud without both places is skipped and stays where it
        // stands.
        if (!cloud || !a || !b)
            continue;
        cloud->anchoredPosition = a->anchoredPosition;
        moves_.push_back(engine::tw::anchorPos(*cloud, b->anchoredPosition, duration)
                             .delay(engine::random::range(minDelay, maxDelay))
                             .ease(ease)
                             .unscaled());
    }
    cover_.kill();
    // Runs from the current coverage_ without the clouds' delays: at duration 1 it ends at 1 s,
    // while a cloud delayed by 0.2 s arrives at 1.2 s.
    cover_ = engine::tw::componentTween<float>(
                 *this, [](CloudMoveAnimationController &c) { return c.coverage_; },
                 [](CloudMoveAnimationController &c, float v) { c.coverage_ = v; }, coverTo, duration)
                 .ease(engine::Ease::Linear)
                 .unscaled();
}

engine::Task<void> CloudMoveAnimationController::PlayCloudMoveIn(float duration) {
    Move(rectCloudStartList, rectCloudMiddleList, duration, 0.05f, 0.2f, engine::Ease::OutBack, 1);
    co_await engine::loop::delay(1.5, engine::TimeKind::Scaled, engine::Timing::Update);
}

engine::Task<void> CloudMoveAnimationController::PlayCloudMoveOut(float duration) {
    Move(rectCloudMiddleList, rectCloudEndList, duration, 0.1f, 0.3f, engine::Ease::InQuad, 0);
    co_await engine::loop::delay(0.4, engine::TimeKind::Scaled, engine::Timing::Update);
}

void CloudMoveAnimationController::MoveIn() {
    PlayCloudMoveIn(1).forget();
}
void CloudMoveAnimationController::MoveOut() {
    PlayCloudMoveOut(1).forget();
}

} // namespace AppLogic
