#include "game/tutorial/WeakGuideManager.h"
