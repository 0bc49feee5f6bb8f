/*
 * Looks up the Screen service of the current engine on each call.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

Screen& screen() { return Engine::current().service<Screen>(); }

} // namespace engine
