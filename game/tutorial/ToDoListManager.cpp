#include "game/tutorial/ToDoListManager.h"
