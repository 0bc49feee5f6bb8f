#include "game/messages/GameHelpManager.h"
