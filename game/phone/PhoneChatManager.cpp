#include "game/phone/PhoneChatManager.h"
