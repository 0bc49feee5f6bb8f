#include "game/liveops/NovicePetThreeDaySignInManager.h"
