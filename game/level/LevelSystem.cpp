#include "game/level/LevelSystem.h"
