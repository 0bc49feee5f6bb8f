#include "game/shop/OnlyOneGiftManager.h"
