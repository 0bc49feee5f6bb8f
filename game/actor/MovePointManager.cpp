/*
 * Defines the class's static pointer, null until something sets it.
 */
#include "game/actor/MovePointManager.h"

namespace AppLogic {

MovePointManager *MovePointManager::Instance = nullptr;

} // namespace AppLogic
