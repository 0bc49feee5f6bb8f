#pragma once
// Authored tween steps on a component: built into one sequence the first time it plays, then reused.
#include "engine/anim/Tween.h"
#include "engine/math/Math.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Signal.h"

#include <optional>
#include <vector>

namespace engine {

enum class TweenStepKind { LocalMove, AnchorPos, SizeDelta, Scale, LocalRotate, Fade, Color, Fill };

struct TweenStep {
    TweenStepKind kind = TweenStepKind::LocalMove;
    Ref<GameObject> target;        // none: the player's own object
    vec4 to{0};                    // the components the kind uses (x for alpha and fill)
    std::optional<vec4> from;      // none: from the value at the step's start
    float duration = 0.3f;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool join = false;             // starts with the step before it

    static void describe(data::Describe<TweenStep>& d) {
        d.field("kind", &TweenStep::kind)
            .field("target", &TweenStep::target)
            .field("to", &TweenStep::to)
            .field("from", &TweenStep::from)
            .field("duration", &TweenStep::duration)
            .field("delay", &TweenStep::delay)
            .field("ease", &TweenStep::ease)
            .field("join", &TweenStep::join);
    }
};

class TweenPlayer : public Behaviour {
public:
    std::vector<TweenStep> steps;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool playOnEnable = false;
    bool unscaled = false;
    EventList<> onComplete, onStep;

    void play();
    void playBackwards();
    void restart();
    void rewind();
    void pause();
    void complete();
    bool isPlaying() const { return sequence_.isPlaying(); }

    void onEnable() override;
    void onDestroy() override;

    static void describe(data::Describe<TweenPlayer>& d) {
        d.base<Behaviour>()
            .field("steps", &TweenPlayer::steps)
            .field("loops", &TweenPlayer::loops)
            .field("loopType", &TweenPlayer::loopType)
            .field("playOnEnable", &TweenPlayer::playOnEnable)
            .field("unscaled", &TweenPlayer::unscaled)
            .field("onComplete", &TweenPlayer::onComplete)
            .field("onStep", &TweenPlayer::onStep);
    }

private:
    void build();
    Tween makeStep(const TweenStep& s);
    Sequence sequence_;
};

} // namespace engine
