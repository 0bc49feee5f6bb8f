#include "game/shop/PigBankManager.h"
