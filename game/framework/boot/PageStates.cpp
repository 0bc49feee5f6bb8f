/*
 * Holds the single installed page-state pointer without owning it; installing another simply
 * replaces it.
 */
#include "game/framework/boot/PageStates.h"

namespace NxGame::GameApp {

namespace {
IPageStates *s_states = nullptr;
} // namespace

IPageStates *PageStates() { return s_states; }
void SetPageStates(IPageStates *states) { s_states = states; }

} // namespace NxGame::GameApp
