#include "game/task/TaskManager.h"
