/*
 * Runs the input script's task lines against TaskManager and turns each outcome into a text
 * answer. The runner calls line, which picks a branch by the words and their count: Done carries a
 * result or a refusal, Failed means the words were not understood or no manager exists. A claim
 * goes first to the hook held by TaskPageClaim and reaches the manager directly when the hook
 * gives no answer. Opening the safe spans frames, because the payment is learned from a published
 * event.
 */
#include "game/task/TaskScriptCommands.h"

#include "cfg/Enums.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"
#include "game/task/TaskNeighbours.h"

#include <string>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

// Frames the safe's ad may take to pay.
constexpr int kAdFrames = 60 * 10;

std::string slotLines(TaskManager &m) {
    const auto *slots = m.CurrLevelTasks();
    if (!slots || slots->empty())
        return "task: no tasks on this level";
    std::string out;
    // A slot without a current task gets no line, so the answer can be empty although the level
    // has slots.
    for (const auto &[index, list] : *slots) {
        auto *t = m.GetTaskInSlot(index);
        if (!t)
            continue;
        if (!out.empty())
            out += '\n';
        const char *purpose = cfg::Hearthold::EnumName(t->Purpose);
        out += "task slot " + std::to_string(index) + ": " + std::to_string(t->Id()) + " " + (purpose ? purpose : "?") +
               " " + TaskPhaseName(t->CurrPhase) + " " + TaskExtension::GetProcessDesc(*t);
    }
    return out;
}

// The current task with that id, as a task button shows it.
TaskModelBase *currentTask(TaskManager &m, int id) {
    const auto *slots = m.CurrLevelTasks();
    if (!slots)
        return nullptr;
    for (const auto &[index, list] : *slots)
        if (auto *t = m.GetTaskInSlot(index); t && t->Id() == id)
            return t;
    return nullptr;
}

// The amount put to the cash-limit prompt. A dynamic-cash item gives the cached amount; otherwise
// 500 Cash gives 500, while 500 Diamond gives 0.
std::int64_t rewardCash(const TaskModelBase &t) {
    if (!t.Reward)
        return 0;
    if (dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(t.Reward->GameItemReward.get()))
        return t.DynamicCashCache;
    const auto &c = t.Reward->GameCurrencyReward;
    return c && c->Type == cfg::Hearthold::GameCurrencyType::Cash ? c->Num : 0;
}

std::string safeLine(TaskManager &m) {
    return "task safe: " + std::to_string(m.CompletedTasksForSafe()) + "/" +
           std::to_string(m.TasksRequiredToUnlockSafe()) + ", cash " + std::to_string(m.MoneyInSafe()) + ", " +
           (m.IsSafeUnlocked() ? "full" : "locked");
}

ScriptAnswer line(ScriptRunner &r, const ScriptLine &l) {
    auto *m = TaskManager::Instance();
    if (!m)
        return ScriptAnswer::Failed("no task manager");
    const auto &w = l.words;
    if (w.size() == 1)
        return ScriptAnswer::Done(slotLines(*m));
    if (w[1] == "claim" && w.size() == 3) {
        const std::string head = "task claim " + w[2] + ": ";
        const auto number = Nerith::Framework::WholeNumber(w[2]);
        if (!number)
            return ScriptAnswer::Failed("task claim needs a task id");
        const int id = *number;
        auto *t = currentTask(*m, id);
        // The lookup covers just the slots' current tasks, so an unknown id and a task still in
        // progress get the same refusal.
        if (!t || t->CurrPhase != TaskPhase::WaitingComplete)
            return ScriptAnswer::Done(head + "refused (not claimable)");
        // An unset hook or an empty optional falls through to the manager. A false answer does
        // not, so a claim the page turned down is not tried a second way.
        if (auto &page = TaskPageClaim())
            if (auto pressed = page(id))
                return ScriptAnswer::Done(head + (*pressed ? "ok" : "refused (not claimed)"));
        // Has to precede rewardCash, which reads the cached amount.
        t->TryRefreshDynamicCash();
        bool claimed = false;
        m->Neighbours().CashLimitPrompt(rewardCash(*t), [&] { claimed = m->TryCompleteTask(id, false); });
        return ScriptAnswer::Done(head + (claimed ? "ok" : "refused (not claimed)"));
    }
    if (w[1] == "safe" && w.size() == 2) {
        m->RefreshSafeBoxCrash();
        return ScriptAnswer::Done(safeLine(*m));
    }
    if (w[1] == "safe" && w.size() == 3 && w[2] == "open") {
        m->RefreshSafeBoxCrash();
        if (!m->IsSafeUnlocked())
            return ScriptAnswer::Done("task safe open: refused (locked)");
        const std::int32_t before = m->CompletedTasksForSafe();
        bool paid = false;
        // Subscribed before OpenSafe so that an event published during that call is caught too. An
        // event with IsSafeJustUnlocked set reports a filled safe, not a payment, and leaves paid
        // false.
        Nerith::Framework::ScopedSubscription sub =
            Nerith::Framework::EventBus::Global().Subscribe<TaskSafeStateChangeEvent>(
                [&](const TaskSafeStateChangeEvent &e) { paid = !e.IsSafeJustUnlocked; });
        m->OpenSafe();
        // No frame is spent if the payment already arrived; otherwise up to 600 pass. A false from
        // frame ends the line with an empty Done.
        for (int i = 0; i < kAdFrames && !paid; ++i)
            if (!r.frame())
                return ScriptAnswer::Done();
        if (!paid)
            return ScriptAnswer::Done("task safe open: refused (no ad)");
        return ScriptAnswer::Done("task safe open: ok, " + std::to_string(before) + " -> " +
                                  std::to_string(m->CompletedTasksForSafe()) + ", next cash " +
                                  std::to_string(m->MoneyInSafe()));
    }
    return ScriptAnswer::Failed("task | task claim ID | task safe | task safe open");
}

} // namespace

// The function-local static is built on first call, so the page registration can set the hook
// during static initialisation, whatever order the files initialise in.
std::function<std::optional<bool>(int taskId)> &TaskPageClaim() {
    static std::function<std::optional<bool>(int)> hook;
    return hook;
}

void RegisterTaskScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("task", line);
}

} // namespace AppLogic
