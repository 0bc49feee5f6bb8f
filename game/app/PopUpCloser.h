#pragma once
// The pop-ups a player can close, as the input script's `close-popups` and the play harness close them: the
// pop-up queue's active one through its own close, then any page left on the pop-up layer by the back key,
// one by one as a player sends them away.
#include "game/ui/framework/UIPageId.h"

#include <functional>
#include <vector>

namespace NxGame::GameApp {

// The pages open on the pop-up layer, bottom first.
std::vector<Nerith::LightWeightUI::UIPageId> OpenPopUps();
// Closes them in turn, stepping a frame after each (frame answers false to stop); answers how many closed.
int ClosePopUps(const std::function<bool()> &frame);

} // namespace NxGame::GameApp
