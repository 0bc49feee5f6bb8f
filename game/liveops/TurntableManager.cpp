#include "game/liveops/TurntableManager.h"
