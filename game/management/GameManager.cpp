#include "game/management/GameManager.h"
