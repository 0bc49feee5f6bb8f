#include "game/features/TowerEventManager.h"
