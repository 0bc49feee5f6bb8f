#include "game/liveops/LuckDropManager.h"
