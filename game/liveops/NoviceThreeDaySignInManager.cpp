#include "game/liveops/NoviceThreeDaySignInManager.h"
