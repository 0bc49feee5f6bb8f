#pragma once
// Small fades page templates put on their elements: a controller plays its animations in order (on enable
// when asked); an alpha animation fades a canvas group or a graphic.
#include "engine/anim/Tween.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class Graphic;
} // namespace engine

namespace AppLogic::Tutorial::TweenAnim {

class TweenAnimController;

class TweenAnim {
public:
    virtual ~TweenAnim() = default;
    virtual void Init(TweenAnimController& controller) = 0;
    virtual void Play() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    static void describe(engine::data::Describe<TweenAnim>&) {}
};

class AlphaTweenAnim final : public TweenAnim {
public:
    float Duration = 0;
    bool IsFromCurrentValue = false;
    float From = 1;
    float To = 1;

    void Init(TweenAnimController& controller) override;
    void Play() override;
    void Resume() override;
    void Pause() override;
    void Stop() override;
    bool IsPlaying() const { return _tween.isActive() && _tween.isPlaying(); }
    static void describe(engine::data::Describe<AlphaTweenAnim>& d);

private:
    int _alphaType = 0;   // 0 canvas group, 1 graphic
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Graphic> _graphic;
    bool _startFixed = false;
    float _start = 0;
    engine::Tween _tween;
};

class TweenAnimController final : public engine::Behaviour {
public:
    bool PlayOnEnable = false;
    std::vector<std::unique_ptr<TweenAnim>> TweenAnims;

    void awake() override;
    void onEnable() override;
    void Play();
    void Resume();
    void Pause();
    void Stop();
    static void describe(engine::data::Describe<TweenAnimController>& d);
};

void RegisterTweenAnimTypes(engine::data::TypeRegistry& r);

} // namespace AppLogic::Tutorial::TweenAnim
