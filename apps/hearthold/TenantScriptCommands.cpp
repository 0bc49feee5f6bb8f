/*
 * Two script commands drive the tenant manager directly: one posts the free listing, the other
 * prints the tenant tasks. Both fetch the manager anew on each call and answer Failed if there is
 * none. Game conditions such as a cooldown or a locked feature are checked before anything is
 * posted or printed, and are answered with Refused.
 */
#include "TenantScriptCommands.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/tenant/TenantManager.h"

#include <string>

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {
// Null while there is no app instance, so a line that comes too early gets an answer rather than a
// crash.
AppLogic::TenantManager *tenantManager() {
    auto *app = NxGame::GameApp::App::Instance();
    return app ? app->TenantManager() : nullptr;
}

// Any phase outside the three named ones prints as "none".
const char *phaseName(AppLogic::TenantTaskPhase phase) {
    switch (phase) {
    case AppLogic::TenantTaskPhase::InProgress: return "running";
    case AppLogic::TenantTaskPhase::WaitingComplete: return "claimable";
    case AppLogic::TenantTaskPhase::Complete: return "done";
    default: return "none";
    }
}
} // namespace

void registerTenantScriptCommands(ScriptRunner &runner) {
    // tenant-post: the free basic listing of the current country, as the listing page's free button does.
    runner.registerScriptCommand("tenant-post", [](ScriptRunner &, const ScriptLine &) {
        auto *tm = tenantManager();
        if (!tm)
            return ScriptAnswer::Failed("no tenant manager");
        // The cooldown is tested first, so a refused line does not post and can report the seconds
        // left.
        if (tm->IsCantFreePost())
            return ScriptAnswer::Refused("the free listing is cooling down, " +
                                         std::to_string(tm->TenantFreePostFreshResetCdTimeLeft()) + " s left");
        tm->OnTenantFreePost();
        // The ids are read after posting, so the answer shows the list as the posting left it.
        const auto &ids = tm->GetTenantPostByCountryId().TenantListIds;
        if (ids.empty())
            return ScriptAnswer::Refused("no tenant can be listed yet");
        std::string listed;
        // The separator is added only once something is listed: ids 3 and 7 give "3, 7".
        for (auto id : ids)
            listed += (listed.empty() ? "" : ", ") + std::to_string(id);
        return ScriptAnswer::Done("listed " + listed);
    });
    // tenant-tasks: the tenant tasks in display order, "id phase current/target" each.
    runner.registerScriptCommand("tenant-tasks", [](ScriptRunner &r, const ScriptLine &) {
        auto *tm = tenantManager();
        if (!tm)
            return ScriptAnswer::Failed("no tenant manager");
        if (!tm->IsTenantTaskUnlock)
            return ScriptAnswer::Refused("tenant tasks open at a higher player level");
        const auto tasks = tm->GetUIDisplayTaskModels();
        // Each task goes to the runner's output as its own line, for example "task 5 running
        // 2/10"; the answer itself carries only the number of tasks.
        for (const auto *task : tasks)
            r.out() << "  task " << task->Id << ' ' << phaseName(task->CurrPhase) << ' ' << task->CurrentNumber << '/'
                    << task->TargetNumber << '\n';
        return ScriptAnswer::Done(std::to_string(tasks.size()) + " tasks");
    });
}
