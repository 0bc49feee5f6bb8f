#include "game/messages/ActorBubbleManager.h"
