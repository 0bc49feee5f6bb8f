#include "game/features/DoubleIntimacyManager.h"
