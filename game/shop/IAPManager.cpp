#include "game/shop/IAPManager.h"
