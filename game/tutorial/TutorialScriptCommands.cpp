#include "game/tutorial/TutorialScriptCommands.h"

#include "game/framework/script/ScriptRunner.h"
#include "game/tutorial/TutorialManager.h"

#include <string>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

// Frames to wait for the tutorial's blocks to fall: the 4 s after a guide and some to spare.
constexpr int kReleaseFrames = 60 * 30;

// Completes one guide: a running one ends as a failed node ends it, the others complete on their own.
void complete(TutorialManager& t, const std::string& id) {
    if (t.IsGuideRunning(id))
        t.EndRunningGraph("completed from the script");
    else
        t.TryAutoCompleteGuide(id);
}

// Steps frames until no guide runs and both blocks have fallen; false when the bound or the run ran out.
bool waitForRelease(ScriptRunner& r, TutorialManager& t) {
    for (int i = 0; i < kReleaseFrames; ++i) {
        if (!t.IsGuideRunning() && !t.IsBlockPopPage() && !t.IsBlockGuide()) return true;
        if (!r.frame()) return false;
    }
    return !t.IsGuideRunning() && !t.IsBlockPopPage() && !t.IsBlockGuide();
}

ScriptAnswer line(ScriptRunner& r, const ScriptLine& l) {
    auto* t = TutorialManager::Instance();
    if (!t) return ScriptAnswer::Failed("no tutorial manager");
    const auto& w = l.words;
    if (w.size() == 1) return ScriptAnswer::Done(t->StatusLine());
    if (w[1] == "complete-all" && w.size() == 2) {
        std::string running = t->CurrentGuideId();
        if (!running.empty()) complete(*t, running);
        for (const auto& id : t->EnabledGuideIds())
            if (id != running) complete(*t, id);
        if (!waitForRelease(r, *t)) {
            if (r.over()) return ScriptAnswer::Done();   // the run ended first: the runner says the line was cut short
            return ScriptAnswer::Failed("tutorial complete-all: the tutorial did not let go");
        }
        auto [completed, enabled] = t->EnabledGuidesCompleted();
        return ScriptAnswer::Done("tutorial complete-all: ok, " + std::to_string(completed) + " of " +
                                  std::to_string(enabled) + " completed");
    }
    if (w[1] == "complete" && w.size() == 3) {
        const std::string& id = w[2];
        // Said no as the game would; printed in the line's own words, not an error.
        if (!t->FindGuideInfo(id)) return ScriptAnswer::Done("tutorial complete " + id + ": refused (unknown guide)");
        complete(*t, id);
        if (!waitForRelease(r, *t)) {
            if (r.over()) return ScriptAnswer::Done();
            return ScriptAnswer::Failed("tutorial complete " + id + ": the tutorial did not let go");
        }
        return ScriptAnswer::Done("tutorial complete " + id + ": ok");
    }
    return ScriptAnswer::Failed("tutorial | tutorial complete-all | tutorial complete ID");
}

} // namespace

void RegisterTutorialScriptCommands(ScriptRunner& runner) { runner.registerScriptCommand("tutorial", line); }

} // namespace AppLogic
