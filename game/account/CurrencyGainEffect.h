#pragma once
// The effect on each fly template: CurrencyGainEffectBase holds the fly's callbacks and goes back to its
// pool when it ends; UIParticleGainEffect throws a particle burst at its attractor and turns the first
// arrival into the landing, every arrival into the landing sound's chance, and the burst's end into the finish.
#include "engine/data/Describe.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEffects.h"

#include <functional>

namespace AppLogic {

class CurrencyGainEffectBase : public engine::Behaviour {
public:
    std::function<void()> OnDataChange;
    std::function<void()> OnEffectFinish;
    std::function<void()> OnFirstTouch;

    virtual void Init(engine::Transform* target, std::function<void()> onDataChange,
                      std::function<void()> onEffectFinish, std::function<void()> onFirstTouch);
    virtual void Play() = 0;
    virtual void ChangeData();
    // Runs at most once a fly.
    virtual void OnFirstTouchEvent();
    // The caller's callback, then back to the pool.
    virtual void FinishEffect();

    // The pool the helper spawned this copy from.
    void SetPool(engine::TemplatePool* pool) { pool_ = pool; }

    static void describe(engine::data::Describe<CurrencyGainEffectBase>& d) { d.base<engine::Behaviour>(); }

private:
    engine::Ref<engine::TemplatePool> pool_;
};

class UIParticleGainEffect : public CurrencyGainEffectBase {
public:
    engine::Ref<engine::UiParticleEmitter> MainParticle;
    engine::Ref<engine::Transform> EndTarget;   // the attractor

    void Init(engine::Transform* target, std::function<void()> onDataChange, std::function<void()> onEffectFinish,
              std::function<void()> onFirstTouch) override;
    void Play() override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<UIParticleGainEffect>& d) {
        d.base<CurrencyGainEffectBase>().field("MainParticle", &UIParticleGainEffect::MainParticle)
            .field("EndTarget", &UIParticleGainEffect::EndTarget);
    }

private:
    void OnFirstArrived() { ChangeData(); }
    void OnArrived() { OnFirstTouchEvent(); }
    void OnStopped() { FinishEffect(); }
};

} // namespace AppLogic
