/*
 * Rescales an image's alpha from the shared night value on a timer, working from the colour
 * captured at awake so that repeated updates never compound.
 */
#include "game/view/daynight/DayNightAlphaController.h"

#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/view/daynight/DayNightManager.h"

#include <algorithm>

namespace AppLogic {

void DayNightAlphaController::awake() {
    _image = gameObject().getComponent<engine::Image>();
    // Without an image there is nothing to fade, so the component switches itself off.
    if (!_image) {
        engine::logError("Image component missing!");
        setEnabled(false);
        return;
    }
    _originalColor = _image->color;
    // The negative value applies the current night value at once instead of after the first
    // interval.
    ForceUpdateAlpha(-1);
}

void DayNightAlphaController::update() {
    _timer += engine::time().deltaTime;
    if (_timer < _refreshInterval) return;
    _timer = 0;
    ForceUpdateAlpha(DayNightManager::CurrentNightValue);
}

void DayNightAlphaController::ForceUpdateAlpha(float nightValue) {
    engine::Image *image = _image.get();
    if (!image) return;
    if (nightValue < 0) nightValue = DayNightManager::CurrentNightValue;
    // With an authored alpha of 0.6, a night value of 1 and a multiplier of 0.5 this gives 0.9; an
    // authored 0.8 would give 1.2 and is held at 1.
    const float alpha = std::clamp(_originalColor.a * (1 + nightValue * _alphaMultiplier), 0.f, 1.f);
    image->color = {_originalColor.r, _originalColor.g, _originalColor.b, alpha};
}

void DayNightAlphaController::describe(engine::data::Describe<DayNightAlphaController> &d) {
    d.base<engine::Behaviour>()
        .field("_alphaMultiplier", &DayNightAlphaController::_alphaMultiplier)
        .field("_refreshInterval", &DayNightAlphaController::_refreshInterval);
}

void RegisterDayNightAlphaType() {
    auto &r = engine::data::TypeRegistry::instance();
    if (!r.find("DayNightAlphaController")) r.add<DayNightAlphaController>("DayNightAlphaController");
}

} // namespace AppLogic
