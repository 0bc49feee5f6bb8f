/*
 * Turns a list of authored steps into one paused sequence and plays it. makeStep picks a getter
 * and setter for the step's kind, valueTween wraps them into a tween, and build strings the tweens
 * together. Playing, restarting and completing build first, while pause and rewind act on whatever
 * sequence there is. An active sequence is reused as it stands, so later edits to the steps or
 * settings do not reach it.
 */
#include "engine/anim/scene/TweenPlayer.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A tween between fixed or current values of one property of an object.
template <class T, class G, class S>
Tween valueTween(GameObject& g, G get, S set, T to, std::optional<T> from, float seconds) {
    // Both lambdas test this reference on each call, so an object destroyed in mid-tween is
    // neither read nor written.
    Ref<GameObject> ref(&g);
    Tween t = tw::to<T>(
        [ref, get, from]() -> T {
            // A fixed start wins over the live value, so the step starts there wherever the object
            // is at that moment.
            if (from) return *from;
            return ref ? get(*ref) : T{};
        },
        [ref, set](T v) {
            if (ref) set(*ref, v);
        },
        to, seconds);
    t.target(Ref<Object>(&g));
    return t;
}
// Cuts the authored four floats down to what the kind tweens: (5, 6, 7, 8) through xy gives (5,
// 6). An empty value stays empty, which makes valueTween read the current one.
template <class T> std::optional<T> part(const std::optional<vec4>& v, T (*cut)(vec4)) {
    return v ? std::optional<T>(cut(*v)) : std::nullopt;
}
vec2 xy(vec4 v) { return {v.x, v.y}; }
vec3 xyz(vec4 v) { return {v.x, v.y, v.z}; }
float x(vec4 v) { return v.x; }
vec4 all(vec4 v) { return v; }
} // namespace

Tween TweenPlayer::makeStep(const TweenStep& s) {
    // The target is resolved when the sequence is built, not each time it plays.
    GameObject& g = s.target ? *s.target : gameObject();
    float d = s.duration;
    switch (s.kind) {
    case TweenStepKind::LocalMove:
        return valueTween<vec3>(
            g, [](GameObject& o) { return o.transform().localPosition(); },
            [](GameObject& o, vec3 v) { o.transform().setLocalPosition(v); }, xyz(s.to), part(s.from, xyz), d);
    case TweenStepKind::AnchorPos:
        // Without a rect transform the getter gives zero and the setter does nothing, but the step
        // is still made and keeps its place in the sequence.
        return valueTween<vec2>(
            g, [](GameObject& o) { return o.rectTransform() ? o.rectTransform()->anchoredPosition : vec2(0); },
            [](GameObject& o, vec2 v) {
                if (auto* r = o.rectTransform()) r->anchoredPosition = v;
            },
            xy(s.to), part(s.from, xy), d);
    case TweenStepKind::SizeDelta:
        return valueTween<vec2>(
            g, [](GameObject& o) { return o.rectTransform() ? o.rectTransform()->sizeDelta : vec2(0); },
            [](GameObject& o, vec2 v) {
                if (auto* r = o.rectTransform()) r->sizeDelta = v;
            },
            xy(s.to), part(s.from, xy), d);
    case TweenStepKind::Scale:
        return valueTween<vec3>(
            g, [](GameObject& o) { return o.transform().localScale(); },
            [](GameObject& o, vec3 v) { o.transform().setLocalScale(v); }, xyz(s.to), part(s.from, xyz), d);
    case TweenStepKind::LocalRotate:
        // Tweens the raw angles without looking for the shortest way: from 350 to 10 the values
        // run down through 340 degrees, where localRotate in its Fast mode turns 20.
        return valueTween<vec3>(
            g, [](GameObject& o) { return o.transform().localEulerAngles(); },
            [](GameObject& o, vec3 v) { o.transform().setLocalEulerAngles(v); }, xyz(s.to), part(s.from, xyz), d);
    case TweenStepKind::Fade:
        return valueTween<float>(
            g,
            [](GameObject& o) {
                // A canvas group wins over a graphic. The setter must test in the same order, or
                // the start would be read from one and the fade written to the other.
                if (auto* cg = o.getComponent<CanvasGroup>()) return cg->alpha;
                auto* gr = o.getComponent<Graphic>();
                return gr ? gr->color.a : 1.f;
            },
            [](GameObject& o, float a) {
                if (auto* cg = o.getComponent<CanvasGroup>()) cg->alpha = a;
                else if (auto* gr = o.getComponent<Graphic>()) gr->color.a = a;
            },
            x(s.to), part(s.from, x), d);
    case TweenStepKind::Color:
        return valueTween<vec4>(
            g,
            [](GameObject& o) {
                auto* gr = o.getComponent<Graphic>();
                return gr ? vec4(gr->color.r, gr->color.g, gr->color.b, gr->color.a) : vec4(1);
            },
            [](GameObject& o, vec4 c) {
                if (auto* gr = o.getComponent<Graphic>()) gr->color = {c.x, c.y, c.z, c.w};
            },
            s.to, part(s.from, all), d);
    case TweenStepKind::Fill:
        return valueTween<float>(
            g,
            [](GameObject& o) {
                auto* im = o.getComponent<Image>();
                return im ? im->fillAmount() : 1.f;
            },
            [](GameObject& o, float f) {
                if (auto* im = o.getComponent<Image>()) im->setFillAmount(f);
            },
            x(s.to), part(s.from, x), d);
    }
    return {};
}

void TweenPlayer::build() {
    // Keeps the built sequence, and with it its position, across calls; a new one is made only
    // when none is active.
    if (sequence_.isActive()) return;
    sequence_ = tw::sequence();
    for (const auto& s : steps) {
        Tween t = makeStep(s);
        t.ease(s.ease).delay(s.delay);
        if (s.join) sequence_.join(t);
        else sequence_.append(t);
    }
    // Without autoKill(false) the sequence would not outlive its completion, and could not be
    // played backwards or restarted afterwards.
    sequence_.loops(loops, loopType).autoKill(false).timing(TweenTiming::Normal, unscaled).target(Ref<Object>(this));
    // These capture the bare player pointer, so the sequence must not outlive the player;
    // onDestroy kills it.
    sequence_.onComplete([this] { onComplete.invoke(); }).onStepComplete([this] { onStep.invoke(); });
    // Left paused so that the calling method decides how it moves.
    sequence_.pause();
}

void TweenPlayer::play() {
    build();
    sequence_.playForward();
}
void TweenPlayer::playBackwards() {
    build();
    sequence_.playBackwards();
}
void TweenPlayer::restart() {
    build();
    sequence_.restart();
}
void TweenPlayer::rewind() { sequence_.rewind(); }
void TweenPlayer::pause() { sequence_.pause(); }
// Builds first, so it also works on a player that has never played.
void TweenPlayer::complete() {
    build();
    sequence_.complete();
}

void TweenPlayer::onEnable() {
    // Restarts instead of playing on, so each enable begins at the first step.
    if (playOnEnable) restart();
}

void TweenPlayer::onDestroy() { sequence_.kill(); }

} // namespace engine
