#include "game/messages/GameUIHintManager.h"
