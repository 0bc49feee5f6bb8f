#include "game/features/CardCollectionManager.h"
