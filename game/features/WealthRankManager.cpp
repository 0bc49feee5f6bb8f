#include "game/features/WealthRankManager.h"
