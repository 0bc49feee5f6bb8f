/*
 * Runs a currency fly effect from Init through Play to FinishEffect, which returns the object to
 * its pool. Init stores the caller's callbacks, and the particle variant listens to its particle
 * system's signals while enabled.
 */
#include "game/account/CurrencyGainEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace AppLogic {

void CurrencyGainEffectBase::Init(engine::Transform*, std::function<void()> onDataChange,
                                  std::function<void()> onEffectFinish, std::function<void()> onFirstTouch) {
    OnDataChange = std::move(onDataChange);
    OnEffectFinish = std::move(onEffectFinish);
    OnFirstTouch = std::move(onFirstTouch);
}

void CurrencyGainEffectBase::ChangeData() {
    if (OnDataChange) OnDataChange();
}

void CurrencyGainEffectBase::OnFirstTouchEvent() {
    if (!OnFirstTouch) return;
    auto once = std::move(OnFirstTouch);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing this
    // before the call limits the callback to one run per Init, even if it re-enters.
    OnFirstTouch = {};
    once();
}

void CurrencyGainEffectBase::FinishEffect() {
    if (OnEffectFinish) {
        auto finish = OnEffectFinish;   // the callback may start another fly that reuses this copy
        finish();
    }
    // Comes after the callback, so the object is not back in the pool while that runs.
    if (auto* pool = pool_.get()) pool->despawn(&gameObject());
    else gameObject().setActive(false);
}

void UIParticleGainEffect::Init(engine::Transform* target, std::function<void()> onDataChange,
                                std::function<void()> onEffectFinish, std::function<void()> onFirstTouch) {
    CurrencyGainEffectBase::Init(target, std::move(onDataChange), std::move(onEffectFinish), std::move(onFirstTouch));
    // Copies the position once; a target that moves later is not followed.
    if (target && EndTarget) EndTarget->setPosition(target->position());
}

void UIParticleGainEffect::Play() {
    if (auto* p = MainParticle.get()) p->play();
}

void UIParticleGainEffect::onEnable() {
    if (auto* p = MainParticle.get()) {
        p->firstArrived.add({this, &UIParticleGainEffect::OnFirstArrived});
        p->arrived.add({this, &UIParticleGainEffect::OnArrived});
        p->stopped.add({this, &UIParticleGainEffect::OnStopped});
    }
}

// Undoes each subscription from onEnable, so a reused effect does not collect duplicate handlers.
void UIParticleGainEffect::onDisable() {
    if (auto* p = MainParticle.get()) {
        p->clear();
        p->firstArrived.remove({this, &UIParticleGainEffect::OnFirstArrived});
        p->arrived.remove({this, &UIParticleGainEffect::OnArrived});
        p->stopped.remove({this, &UIParticleGainEffect::OnStopped});
    }
}

} // namespace AppLogic
