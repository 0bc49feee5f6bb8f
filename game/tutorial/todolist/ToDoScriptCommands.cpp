#include "game/tutorial/todolist/ToDoScriptCommands.h"

#include "game/framework/script/ScriptRunner.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"

#include <string>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

// What the to-do page shows: the unlock, the entry, and each active row's kind with its count.
std::string listLine(const ToDoListManager &m) {
    std::string out = "todo: unlocked " + std::string(m.IsUnlock() ? "yes" : "no") + ", entries " +
                      std::to_string(m.ToDoListNum()) + ", entry shown " + (m.IsShowToDoListEntry() ? "yes" : "no");
    // Kinds 0 to 11 match the manager's twelve lists; a new kind needs this bound and that array
    // raised together.
    for (int k = 0; k < 12; ++k) {
        const auto type = static_cast<ToDoEventType>(k);
        if (m.IsItemActive(type))
            out += ", " + std::string(ToDoEventTypeName(type)) + " " + std::to_string(m.List(type).size());
    }
    return out;
}

ScriptAnswer line(ScriptRunner &, const ScriptLine &l) {
    auto *m = ToDoListManager::Instance();
    if (!m)
        return ScriptAnswer::Failed("no to-do list");
    const auto &w = l.words;
    if (w.size() == 1)
        return ScriptAnswer::Done(listLine(*m));
    if (w.size() == 3 && w[1] == "jump") {
        const auto type = ToDoEventTypeByName(w[2]);
        if (!type)
            return ScriptAnswer::Failed("todo jump: no kind " + w[2]);
        const std::string head = "todo jump " + w[2] + ": ";
        if (!m->IsItemActive(*type)) {
            // The manager is still called, as a tap on an outdated row would do, though the answer
            // is a refusal.
            m->Jump(*type);
            return ScriptAnswer::Done(head + "refused (nothing to do)");
        }
        const auto kind = static_cast<std::int32_t>(*type);
        // Must be read before the jump. With 1 before, 2 after and a maximum of 3, the answer ends
        // "hand 2 of 3".
        const std::int32_t before = m->Neighbours().FingerCount(kind);
        auto &row = ToDoPageJump();
        // True means the row's button has already jumped, so calling the manager as well would
        // jump twice.
        if (!row || !row(*type))
            m->Jump(*type);
        const std::int32_t after = m->Neighbours().FingerCount(kind);
        if (*type == ToDoEventType::DevZoneCanBuild)
            return ScriptAnswer::Done(head + "ok, build page");
        if (after == before)
            return ScriptAnswer::Done(head + "ok, no hand");
        return ScriptAnswer::Done(head + "ok, hand " + std::to_string(after) + " of " +
                                  std::to_string(static_cast<int>(m->GetSettings().HandExistMaxTimes)));
    }
    return ScriptAnswer::Failed("todo | todo jump KIND");
}

} // namespace

std::function<bool(ToDoEventType)> &ToDoPageJump() {
    // Created on the first call, so the hook can be set from any start-up code without depending
    // on initialisation order.
    static std::function<bool(ToDoEventType)> hook;
    return hook;
}

void RegisterToDoScriptCommands(ScriptRunner &runner) { runner.registerScriptCommand("todo", line); }

} // namespace AppLogic
