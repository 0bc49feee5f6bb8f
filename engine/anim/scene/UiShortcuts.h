#pragma once
// Tween shortcuts on UI graphics and canvas groups.
#include "engine/anim/scene/Shortcuts.h"
#include "engine/ui/Graphic.h"

namespace engine::tw {
Tween fade(CanvasGroup& g, float to, float seconds);
Tween fade(Graphic& g, float to, float seconds);
Tween color(Graphic& g, Color to, float seconds);
Tween fill(Image& i, float to, float seconds);
} // namespace engine::tw
