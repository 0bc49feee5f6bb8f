#include "game/platform/AdEventManager.h"
