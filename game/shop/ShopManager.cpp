#include "game/shop/ShopManager.h"
