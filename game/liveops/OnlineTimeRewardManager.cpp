#include "game/liveops/OnlineTimeRewardManager.h"
