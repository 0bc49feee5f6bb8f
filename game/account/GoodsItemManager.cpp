#include "game/account/GoodsItemManager.h"
