#include "game/shop/BattlePassManager.h"
