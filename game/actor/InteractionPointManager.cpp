/*
 * Defines the shared Instance pointer, which is null until assigned.
 */
#include "game/actor/InteractionPointManager.h"

namespace AppLogic {

InteractionPointManager *InteractionPointManager::Instance = nullptr;

} // namespace AppLogic
