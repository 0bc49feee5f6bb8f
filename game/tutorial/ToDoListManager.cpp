#include "game/tutorial/todolist/ToDoListManager.h"
