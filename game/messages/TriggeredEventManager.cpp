#include "game/messages/TriggeredEventManager.h"
