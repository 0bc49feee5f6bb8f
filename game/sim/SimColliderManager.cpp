#include "game/sim/SimColliderManager.h"
