#include "game/features/GameAdditionalFeatureManager.h"
