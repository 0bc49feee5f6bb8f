#include "game/account/AccountManager.h"
