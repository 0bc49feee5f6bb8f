#include "game/shop/GrowthFundManager.h"
