#include "game/liveops/FirstDayChallengeManager.h"
