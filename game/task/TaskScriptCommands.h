#pragma once
// The input script's task lines: `task` (one line per slot of the current level), `task claim ID` (the task
// button's plain claim, cash-limit prompt included; pressed on the task page's button while that page is open),
// `task safe` (the safe box) and `task safe open` (the safe panel's open road: cash-limit prompt, then the
// safe's rewarded ad).
#include <functional>
#include <optional>

namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterTaskScriptCommands(Nerith::Framework::ScriptRunner &runner);
// Set by the task pages: presses the plain claim of the open task page's button showing that task and answers
// whether it was claimed; none while the page is closed or no button shows the task.
std::function<std::optional<bool>(int taskId)> &TaskPageClaim();
} // namespace AppLogic
