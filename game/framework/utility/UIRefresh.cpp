/*
 * Adds up unscaled frame time and fires the callback at most once per update, however long the
 * frame.
 */
#include "game/framework/utility/UIRefresh.h"

#include "engine/core/Engine.h"

namespace Nerith::Framework {

void UIRefresh::update() {
    if (!refreshing || !callback) return;
    timer += engine::time().unscaledDeltaTime;
    if (timer >= duration) {
        timer = 0;   // any excess is dropped
        callback();
    }
}

} // namespace Nerith::Framework
