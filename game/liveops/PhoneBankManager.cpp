#include "game/liveops/PhoneBankManager.h"
