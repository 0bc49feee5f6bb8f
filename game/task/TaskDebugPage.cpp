// The "任务" page of the debug console: the current task of every slot with its claim, and the safe box.
#include "cfg/rows/CommonRewardInfo.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"

namespace AppLogic {

namespace dbg = engine::debug::dbg;

void TaskManager::RegisterDebugPage() {
    // Without the debug roads open the page is not added. The callback holds this, so the manager
    // has to outlive its use by the console.
    if (Nerith::Framework::DebugRoadsOpen())
        Nerith::Framework::GameConsole::AddDebug(this, "任务", [this] { OnGUI(); }, 0);
}

void TaskManager::OnGUI() {
    // Null before the model is built and for a level without tasks; the safe box is drawn all the
    // same.
    if (const auto *slots = CurrLevelTasks()) {
        for (const auto &[index, list] : *slots) {
            auto *t = GetTaskInSlot(index);
            // A slot with an empty list has no task. Skipping it before beginVertical keeps the
            // begin and end calls paired.
            if (!t)
                continue;
            dbg::beginVertical({true}, TaskExtension::FormatText("任务槽:{0}", {index}));
            dbg::label(t->GetTaskDescription());
            dbg::label(TaskExtension::FormatText("状态:{0} 进度:{1}",
                                                 {TaskPhaseName(t->CurrPhase), TaskExtension::GetProcessDesc(*t)}));
            dbg::label("奖励:" + (t->Reward ? t->Reward->ToString() : std::string()));
            if (t->CurrPhase == TaskPhase::InProgress && dbg::button("GOTO"))
                engine::logInfo("跳转到相关页面");
            // The phase test comes first, so the claim button is drawn only for a claimable task.
            // It claims without the extra reward.
            if (t->CurrPhase == TaskPhase::WaitingComplete && dbg::button("领取"))
                TryCompleteTask(t->Id(), false);
            dbg::endVertical();
        }
    }
    DrawDebug_Safe();
}

void TaskManager::DrawDebug_Safe() {
    dbg::beginVertical({true}, "保险箱");
    dbg::label(TaskExtension::FormatText("任务进度:{0}/{1}", {CompletedTasksForSafe(), TasksRequiredToUnlockSafe()}));
    dbg::label(TaskExtension::FormatText("积累金额:{0}", {MoneyInSafe()}));
    if (IsSafeUnlocked() && dbg::button("打开保险箱"))
        OpenSafe();
    dbg::endVertical();
}

} // namespace AppLogic
