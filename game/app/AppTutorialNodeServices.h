#pragma once
// The game's answers to the guide nodes that act on the building, its troubles, its pets and the features.
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include <memory>

namespace NxGame::GameApp {

class App;

std::unique_ptr<AppLogic::TutorialNodeServices> MakeTutorialNodeServices(App &app);

} // namespace NxGame::GameApp
