/*
 * Runs the "level" and "invest" script commands against the LevelSystem of the running app. Both
 * handlers take the same path: check the word count, get the system, resolve the id, then branch
 * on the verb. The branches test the state first and call the system after, so that a Refused
 * answer can name the reason. Entering a level is the one action that spans frames, and its
 * handler steps the runner until the task ends. An unknown verb is reported last, so the usage
 * text for it appears only when the id is valid.
 */
#include "LevelScriptCommands.h"

#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/InvestmentBuildInfo.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/level/LevelTables.h"

#include <optional>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

// The names are indexed by the enum's value, so they must keep the order of AreaState from 0 on:
// value 2 gives "Unlockable". A state added to the enum needs a name here, or the read runs past
// the array.
const char *stateName(AppLogic::AreaState s) {
    static const char *const names[] = {"Locked", "Preview", "Unlockable", "Unlocked"};
    return names[static_cast<int>(s)];
}

// Null covers both a missing app and an app without a level system.
AppLogic::LevelSystem *levels() {
    auto *app = NxGame::GameApp::App::Instance();
    return app ? app->LevelSystem() : nullptr;
}

ScriptAnswer level(ScriptRunner &r, const ScriptLine &line) {
    if (line.words.size() != 3)
        return ScriptAnswer::Failed("level unlock-area|buy|enter LEVELID");
    auto *ls = levels();
    if (!ls)
        return ScriptAnswer::Failed("no level system");
    const auto id = WholeNumber(line.words[2]);
    // A word that is no whole number and a number without a row in the level tables get the same
    // refusal. Past this test *id can be read freely.
    if (!id || !ls->Tables().SimLevel(*id))
        return ScriptAnswer::Refused("no level " + line.words[2]);
    const std::string what = "level " + line.words[1] + " " + line.words[2];
    const std::string &verb = line.words[1];
    if (verb == "unlock-area") {
        // The area's unlock button shows only while the area can be unlocked.
        const auto state = ls->GetAreaState(*id);
        if (state != AppLogic::AreaState::Unlockable)
            return ScriptAnswer::Refused(std::string("the area is ") + stateName(state));
        ls->UnlockArea(*id);
        return ScriptAnswer::Done(what + ": ok");
    }
    if (verb == "buy") {
        const auto state = ls->GetAreaState(*id);
        if (state != AppLogic::AreaState::Unlocked)
            return ScriptAnswer::Refused(std::string("the area is ") + stateName(state));
        if (ls->IsLevelUnlocked(*id))
            return ScriptAnswer::Refused("the level is owned");
        // The purchase comes before the price-off is ended, so the offer is still running when the
        // level is paid for, and a refused purchase leaves it unused.
        if (!ls->TryUnlockLevel(*id))
            return ScriptAnswer::Refused("not enough cash for " + std::to_string(ls->GetLevelUnlockPrice(*id)));
        // The pop-up ends a running price-off with the purchase.
        if (ls->UnlockLevelPriceOffTimeLeft() > 0)
            ls->UseUnlockLevelPriceOff();
        return ScriptAnswer::Done(what + ": ok");
    }
    if (verb == "enter") {
        // Only an owned level offers its enter button.
        if (!ls->IsLevelUnlocked(*id))
            return ScriptAnswer::Refused("the level is not owned");
        auto task = ls->EntryLevel(*id, nullptr);
        // 60 * 60 is 3600 frames, one minute at 60 frames a second. The task is polled before each
        // frame, so an entry that is done at once costs no frame.
        for (int i = 0; i < 60 * 60 && !task.isDone(); ++i)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended during the level entry");
        if (!task.isDone())
            return ScriptAnswer::Failed("the level entry did not end within a minute");
        // Being done does not mean success, so the fault is asked for separately before the answer
        // says ok.
        if (task.isFaulted())
            return ScriptAnswer::Failed("the level entry failed");
        return ScriptAnswer::Done(what + ": ok");
    }
    return ScriptAnswer::Failed("level unlock-area|buy|enter LEVELID");
}

ScriptAnswer invest(ScriptRunner &, const ScriptLine &line) {
    using cfg::Hearthold::GameCurrencyType;
    if (line.words.size() != 3)
        return ScriptAnswer::Failed("invest build|upgrade|claim BUILDINGID");
    auto *ls = levels();
    if (!ls)
        return ScriptAnswer::Failed("no level system");
    const auto id = WholeNumber(line.words[2]);
    // The lookup is skipped when the word is no whole number, and the null it leaves gives the
    // same refusal as an unknown building.
    auto *model = id ? ls->TryGetInvestmentBuildModel(*id) : nullptr;
    if (!model)
        return ScriptAnswer::Refused("no investment building " + line.words[2]);
    const std::string what = "invest " + line.words[1] + " " + line.words[2];
    const std::string &verb = line.words[1];
    if (verb == "build") {
        // The build page opens for a building that can be built and builds with skin 1.
        if (model->IsBuild())
            return ScriptAnswer::Refused("the building is built");
        if (!model->IsCanUnlock())
            return ScriptAnswer::Refused("it opens at player level " + std::to_string(model->Data->UnlockLevel));
        if (!ls->TryBuildInvestmentBuild(*id, 1, false))
            return ScriptAnswer::Refused("not enough to pay for it");
        return ScriptAnswer::Done(what + ": ok");
    }
    if (verb == "upgrade") {
        // The info page offers the upgrade below the top level only.
        if (!model->IsBuild())
            return ScriptAnswer::Refused("the building is not built");
        if (model->IsMaxLevel())
            return ScriptAnswer::Refused("the building is at its top level");
        if (!ls->TryUpgradeInvestmentBuild(*id))
            return ScriptAnswer::Refused("not enough to pay for it");
        // CurrLevel is read after the upgrade call, so the answer carries the model's level as it
        // stands then.
        return ScriptAnswer::Done(what + ": ok, level " + std::to_string(model->CurrLevel));
    }
    if (verb == "claim") {
        if (model->ProductionAmount <= 0)
            return ScriptAnswer::Refused("nothing to collect");
        // Kept from before the claim, because the answer reports the difference the claim made:
        // 120 before and 0 after prints "120". %g keeps six significant digits, so 1234567 prints
        // as 1.23457e+06, and the text fits the 32 characters.
        const float amount = model->ProductionAmount;
        ls->TryClaimInvestmentBuild(*id);
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(amount - model->ProductionAmount));
        return ScriptAnswer::Done(
            what + ": ok, " + text + " " +
            (model->Data->BuildType == cfg::Hearthold::BuildType::Cash ? "cash" : "player level"));
    }
    return ScriptAnswer::Failed("invest build|upgrade|claim BUILDINGID");
}

} // namespace

void registerLevelScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("level", &level);
    runner.registerScriptCommand("invest", &invest);
}
