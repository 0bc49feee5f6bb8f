#pragma once
// Script lines of the debug console (debug builds only; elsewhere they stay unknown).
#include <string>

namespace Nerith::Framework {
class ScriptRunner;
}

void registerConsoleScriptCommands(Nerith::Framework::ScriptRunner &runner);
// "console: open, 14 categories, current 模拟经营, log 52 info 3 warning 0 error 0 fatal" and the categories in
// order; empty in a build without the console.
std::string consoleLines();
