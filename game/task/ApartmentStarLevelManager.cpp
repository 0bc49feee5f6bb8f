#include "game/task/ApartmentStarLevelManager.h"
