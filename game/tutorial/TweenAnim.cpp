/*
 * Fades the alpha of a canvas group or a graphic through one engine tween per animation. The
 * controller's awake runs Init, which finds the target on the controller's own object and
 * remembers which kind it is; Play relies on that choice, so Init has to come first. Play then
 * replaces any earlier tween, and pausing, resuming or stopping acts on the handle it left.
 */
#include "game/tutorial/TweenAnim.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace AppLogic::Tutorial::TweenAnim {

using engine::data::Describe;

void AlphaTweenAnim::Init(TweenAnimController& controller) {
    auto& g = controller.gameObject();
    // The canvas group is looked for first, so an object with both fades as a group and its
    // graphic's colour is left alone.
    if (auto* group = g.getComponent<engine::CanvasGroup>()) {
        _alphaType = 0;
        _group = engine::Ref(group);
    } else if (auto* graphic = g.getComponent<engine::Graphic>()) {
        _alphaType = 1;
        _graphic = engine::Ref(graphic);
    } else {
        // The exception leaves the loop in awake, so animations listed after this one are not
        // initialised either.
        throw std::runtime_error("AlphaTweenAnim: " + g.path() + " 没有 CanvasGroup 或 Graphic");
    }
}

void AlphaTweenAnim::Play() {
    // Ends the previous fade first; otherwise a second Play would leave two tweens writing the
    // same alpha.
    _tween.kill();
    if (_alphaType == 0) {
        auto* group = _group.get();
        if (!group) return;
        // The start value is settled on the first Play and kept. If the group stood at 0.3 then
        // and IsFromCurrentValue is set, a replay after fading to 1 goes back to 0.3 rather than
        // starting from 1.
        if (!_startFixed) {
            _start = IsFromCurrentValue ? group->alpha : From;
            _startFixed = true;
        }
        group->alpha = _start;
        // The tween's functions hold their own copy of the reference instead of this object, and
        // test it on each call, so a target that is gone is skipped.
        auto ref = _group;
        _tween = engine::tw::to<float>([ref] { return ref ? ref->alpha : 0.f; },
                                       [ref](float v) {
                                           if (auto* p = ref.get()) p->alpha = v;
                                       },
                                       To, Duration);
    } else {
        auto ref = _graphic;
        if (!ref) return;
        _tween = engine::tw::to<float>([ref] { return ref ? ref->color.a : 0.f; },
                                       [ref](float v) {
                                           // Writes only the alpha channel, so the graphic keeps
                                           // its tint.
                                           if (auto* p = ref.get()) p->color.a = v;
                                       },
                                       To, Duration);
    }
}

// The controller pauses, resumes and stops its fades as a whole; each alpha fade follows.
void AlphaTweenAnim::Resume() { _tween.play(); }
void AlphaTweenAnim::Pause() { _tween.pause(); }
void AlphaTweenAnim::Stop() { _tween.kill(); }

void AlphaTweenAnim::describe(Describe<AlphaTweenAnim>& d) {
    d.base<TweenAnim>()
        .field("Duration", &AlphaTweenAnim::Duration)
        .field("IsFromCurrentValue", &AlphaTweenAnim::IsFromCurrentValue)
        .field("From", &AlphaTweenAnim::From)
        .field("To", &AlphaTweenAnim::To);
}

void TweenAnimController::awake() {
    for (auto& a : TweenAnims)
        if (a) a->Init(*this);
}

void TweenAnimController::onEnable() {
    if (PlayOnEnable) Play();
}

// Starts the animations in list order within one call. None waits for the one before it, so their
// fades overlap.
void TweenAnimController::Play() {
    for (auto& a : TweenAnims)
        if (a) a->Play();
}
void TweenAnimController::Resume() {
    for (auto& a : TweenAnims)
        if (a) a->Resume();
}
void TweenAnimController::Pause() {
    for (auto& a : TweenAnims)
        if (a) a->Pause();
}
void TweenAnimController::Stop() {
    for (auto& a : TweenAnims)
        if (a) a->Stop();
}

void TweenAnimController::describe(Describe<TweenAnimController>& d) {
    d.base<engine::Behaviour>()
        .field("PlayOnEnable", &TweenAnimController::PlayOnEnable)
        .field("TweenAnims", &TweenAnimController::TweenAnims);
}

void RegisterTweenAnimTypes(engine::data::TypeRegistry& r) {
    r.ensure<TweenAnim>();
    r.add<AlphaTweenAnim>("AlphaTweenAnim");
    r.add<TweenAnimController>("TweenAnimController");
}

} // namespace AppLogic::Tutorial::TweenAnim
