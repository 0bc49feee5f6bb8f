/*
 * Turns a "star" script line into calls on the star level manager or the open star page and
 * answers with one line of text. Bad usage or a missing manager is answered with Failed, while a
 * well-formed request that the game turns down is Done with "refused" and a reason. The page and
 * claim lines go through hooks that the star pages set. Without them "page" is refused and
 * "claim-task" goes straight to the manager.
 */
#include "game/task/star/StarScriptCommands.h"

#include "game/framework/script/ScriptRunner.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/ApartmentStarLevelModel.h"

#include <string>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

using Progress = ApartmentStarLevelTaskProgressType;

// What the star page shows of an apartment, after the count update it makes before drawing.
std::string apartmentLine(ApartmentStarLevelManager &m, ApartmentStarLevelModel &a) {
    m.UpdateApartmentModelTaskCount(a.Id);
    std::string tasks;
    for (const auto &t : a.CurrentTasks)
        tasks += (tasks.empty() ? "" : ",") + std::string(StarTaskProgressName(t->CurrentProgressType));
    return "star " + std::to_string(a.Id) + ": star " + std::to_string(a.CurrStarLevel) + ", next " +
           (a.IsMaxLevel ? std::string("none") : std::to_string(a.CurrStarLevel + 1)) + ", tasks " +
           (tasks.empty() ? "none" : tasks) + ", daily " + (a.DailyRewardClaimed ? "claimed" : "unclaimed") +
           ", upgrade " + (a.CanUpgradeStar ? "yes" : "no");
}

ScriptAnswer line(ScriptRunner &, const ScriptLine &l) {
    auto *m = ApartmentStarLevelManager::Instance();
    if (!m)
        return ScriptAnswer::Failed("no star level manager");
    const auto &w = l.words;
    const char *usage = "star ID | star page ID | star claim-task ID INDEX | star daily ID | star upgrade ID";
    const bool sub =
        w.size() >= 3 && (w[1] == "page" || w[1] == "claim-task" || w[1] == "daily" || w[1] == "upgrade");
    // The ID is the second word in "star 3" and the third in "star daily 3". The size test inside
    // sub comes first, so w[1] and w[2] are read only when they exist.
    const auto id = Nerith::Framework::WholeNumber(w.size() == 2 ? w[1] : sub ? w[2] : std::string());
    if (!id)
        return ScriptAnswer::Failed(usage);
    auto *a = m->GetApartmentStarLevelModelById(*id);
    const std::string head = "star " + l.rest() + ": ";
    if (!a)
        return w.size() == 2 ? ScriptAnswer::Failed("star: no apartment " + w[1])
                             : ScriptAnswer::Done(head + "refused (no apartment)");
    if (w.size() == 2)
        return ScriptAnswer::Done(apartmentLine(*m, *a));
    if (w[1] == "page" && w.size() == 3) {
        auto &open = StarPageRoads().open;
        return ScriptAnswer::Done(head + (open && open(*id) ? "ok" : "refused (no page)"));
    }
    if (w[1] == "claim-task" && w.size() == 4) {
        const auto index = Nerith::Framework::WholeNumber(w[3]);
        if (!index)
            return ScriptAnswer::Failed(usage);
        // Taken before the claim, because the answer depends on the state the task had then. An
        // index outside the list counts as not ready.
        const bool ready = *index >= 0 && *index < static_cast<int>(a->CurrentTasks.size()) &&
                           a->CurrentTasks[static_cast<std::size_t>(*index)]->CurrentProgressType == Progress::Completed;
        // The hook gives no value when the page is closed or shows no such task, and only then
        // does the claim go to the manager directly.
        if (auto &page = StarPageRoads().claim)
            if (auto pressed = page(*id, *index))
                return ScriptAnswer::Done(head + (*pressed ? "ok" : "refused (not completed)"));
        m->TryClaimTaskReward(*id, *index);
        return ScriptAnswer::Done(head + (ready ? "ok" : "refused (not completed)"));
    }
    if (w[1] == "daily" && w.size() == 3) {
        if (a->CurrStarLevel < 1)
            return ScriptAnswer::Done(head + "refused (no star yet)");
        return ScriptAnswer::Done(head + (m->TryClaimApartmentDailyReward(*id) ? "ok" : "refused (claimed)"));
    }
    if (w[1] == "upgrade" && w.size() == 3) {
        if (!m->CheckApartmentCanUpgrade(*id))
            return ScriptAnswer::Done(head + (a->IsMaxLevel ? "refused (maximum)" : "refused (tasks not claimed)"));
        // The upgrade may finish inside the call or wait for a level entry. Going from 2 to 3 here
        // answers "ok, star 3". With the number unchanged, IsUpgradeAniming tells a pending entry
        // from a refused one.
        const int before = a->CurrStarLevel;
        m->TryApplyUpgradeReward(*id);
        if (a->CurrStarLevel > before)
            return ScriptAnswer::Done(head + "ok, star " + std::to_string(a->CurrStarLevel));
        return ScriptAnswer::Done(head + (m->IsUpgradeAniming ? "ok, after the level entry" : "refused (level entry)"));
    }
    return ScriptAnswer::Failed(usage);
}

} // namespace

StarPageRoadHooks &StarPageRoads() {
    // Built on first use, so the star pages can fill it while statics of other files are still
    // being initialised.
    static StarPageRoadHooks hooks;
    return hooks;
}

void RegisterStarScriptCommands(ScriptRunner &runner) { runner.registerScriptCommand("star", line); }

} // namespace AppLogic
