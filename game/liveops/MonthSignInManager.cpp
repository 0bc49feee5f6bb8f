#include "game/liveops/MonthSignInManager.h"
