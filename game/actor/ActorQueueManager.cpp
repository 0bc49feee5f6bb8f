/*
 * Defines the shared Instance pointer, which is null until assigned.
 */
#include "game/actor/ActorQueueManager.h"

namespace AppLogic {

ActorQueueManager *ActorQueueManager::Instance = nullptr;

} // namespace AppLogic
