#include "game/management/ScenePlotEventManager.h"
