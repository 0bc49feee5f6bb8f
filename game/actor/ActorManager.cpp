#include "game/actor/ActorManager.h"
