#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/task/TaskScriptCommands.h"
#include "game/task/pages/TaskPages.h"

// Every binary that links the task pages keeps this file, so their templates find their types.
extern "C" void hh_game_task_pages_register() {
    using namespace AppLogic;
    auto &r = engine::data::TypeRegistry::instance();
    r.add<TaskPage>("TaskPage");
    r.add<TaskButton>("TaskButton");
    r.add<TaskSafePanel>("TaskSafePanel");
    r.add<DoubleTaskRewardPage>("DoubleTaskRewardPage");
    TaskPageClaim() = [](int taskId) { return PressTaskPageClaim(taskId); };
}

namespace {
const bool s_types = (hh_game_task_pages_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "task page types",
                                         &hh_game_task_pages_register);
} // namespace
