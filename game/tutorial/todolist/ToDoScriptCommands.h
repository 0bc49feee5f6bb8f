#pragma once
// The script lines of the to-do list: "todo" and "todo jump KIND" (pressed on the to-do page's row while that
// page is open).
#include "game/tutorial/todolist/ToDoListTypes.h"

#include <functional>

namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterToDoScriptCommands(Nerith::Framework::ScriptRunner &runner);
// Set by the to-do page: presses the jump of the open page's row of that kind; false when none is shown.
std::function<bool(ToDoEventType)> &ToDoPageJump();
} // namespace AppLogic
