/*
 * Gives scripts one "home" command that drives the home screen through HomeManager and answers
 * with text. The handler first finds the manager, then picks the verb by word count: enter and
 * exit stand alone, while build, unlock, buy and sell take an id and need the home to be open
 * already. Enter is the one verb that runs frames itself, because loading spans several of them.
 * Failed answers a malformed line, a missing manager or a run that ended; whatever the game state
 * does not allow comes back as Refused with its reason.
 */
#include "HomeScriptCommands.h"

#include "cfg/rows/HomeCarData.h"
#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/home/HomeManager.h"
#include "game/level/LevelSystem.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"

#include <optional>
#include <string>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::Framework::WholeNumber;

constexpr const char *kUsage = "home enter|exit|build ZONEID|unlock SPOTID|buy CARID|sell SPOTID";

// Joins the costs that could not be paid, so a cash entry followed by a diamond entry reads "not
// enough: N cash, M diamonds". Any type other than Diamond is worded as cash.
std::string costText(const AppLogic::HomeManager::CostList &failed) {
    std::string s;
    for (const auto &c : failed)
        s += (s.empty() ? "" : ", ") + std::to_string(c.Num) +
             (c.Type == cfg::Hearthold::GameCurrencyType::Diamond ? " diamonds" : " cash");
    return "not enough: " + s;
}

// False also when there is no app or tutorial manager, so build and buy can pass the result on
// without checks.
bool guideRunning() {
    auto *app = NxGame::GameApp::App::Instance();
    auto *t = app ? app->TutorialManager() : nullptr;
    return t && t->IsGuideRunning();
}

ScriptAnswer home(ScriptRunner &r, const ScriptLine &line) {
    auto *app = NxGame::GameApp::App::Instance();
    auto *h = app ? app->HomeManager() : nullptr;
    if (!h)
        return ScriptAnswer::Failed("no home");
    if (line.words.size() < 2)
        return ScriptAnswer::Failed(kUsage);
    const std::string &verb = line.words[1];
    if (verb == "enter" && line.words.size() == 2) {
        // The world map's home road: level number 2 entered once and the home unlocked.
        auto *levels = app->LevelSystem();
        auto *sim = app->SimManager();
        // Zero stands for "no such level" here, and the test below refuses it before the records
        // are searched.
        const std::int32_t two = levels ? levels->GetLevelIdByNumber(2) : 0;
        if (!two || !sim || !sim->LevelRecordStates.count(two))
            return ScriptAnswer::Refused("level number 2 has not been entered");
        if (!h->CheckHomeSysUnlock())
            return ScriptAnswer::Refused("the home opens at player level " +
                                         std::to_string(h->N().HomeEntryUnlockLevel()));
        h->EnterHomePageState();
        // Waits at most 3600 frames, a minute at 60 frames a second, and leaves early once the
        // home is entered or has finished loading.
        for (int i = 0; i < 60 * 60 && !h->InHome() && (h->IsLoading() || !h->IsLoaded()); ++i) {
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended while the home loaded");
            // Neither loading nor loaded means the load never began or gave up. The first three
            // passes (i = 0 to 2) are let through, so a load that starts a few frames late is not
            // mistaken for that.
            if (!h->IsLoading() && !h->IsLoaded() && i > 2)
                break;
        }
        if (!h->IsLoaded())
            return ScriptAnswer::Refused("the home did not load");
        return ScriptAnswer::Done("home enter: ok");
    }
    if (verb == "exit" && line.words.size() == 2) {
        if (!h->InHome())
            return ScriptAnswer::Refused("not in the home");
        h->ExitHomePageState();
        return ScriptAnswer::Done("home exit: ok");
    }
    // From here on the line must hold verb and id. An unknown verb with an id gets past this test,
    // and outside the home it is answered "not in the home" rather than with the usage.
    if (line.words.size() != 3)
        return ScriptAnswer::Failed(kUsage);
    // Stays empty when the word is not a number; each verb then treats it like an unknown id, so
    // "home build abc" answers "no home zone abc".
    const auto id = WholeNumber(line.words[2]);
    const std::string what = "home " + verb + " " + line.words[2];
    if (!h->InHome())
        return ScriptAnswer::Refused("not in the home");
    if (verb == "build") {
        auto *zone = id ? h->DevZoneModel(*id) : nullptr;
        if (!zone)
            return ScriptAnswer::Refused("no home zone " + line.words[2]);
        if (zone->IsMaxLevel())
            return ScriptAnswer::Refused("the zone is at its top level");
        AppLogic::HomeManager::CostList failed;
        AppLogic::HomeManager::ConditionList unmet;
        // An empty cost list after a refusal means money was not the reason, which picks the
        // wording below.
        if (!h->TryStartUpgradeDevZone(*zone, &failed, &unmet, nullptr, true, guideRunning()))
            return ScriptAnswer::Refused(!failed.empty() ? costText(failed) : "its conditions are not met");
        return ScriptAnswer::Done(what + ": ok, level " + std::to_string(zone->Level()));
    }
    if (verb == "unlock") {
        auto *spot = id ? h->FacilityModel(*id) : nullptr;
        if (!spot)
            return ScriptAnswer::Refused("no parking spot " + line.words[2]);
        if (spot->IsMaxLevel())
            return ScriptAnswer::Refused("the spot is at its top level");
        AppLogic::HomeManager::CostList failed;
        if (!h->TryUpgradeFacility(*spot, true, true, &failed, nullptr, nullptr))
            return ScriptAnswer::Refused(!failed.empty() ? costText(failed) : "its conditions are not met");
        return ScriptAnswer::Done(what + ": ok, level " + std::to_string(spot->Level()));
    }
    if (verb == "buy") {
        auto *car = id ? h->CarModel(*id) : nullptr;
        if (!car)
            return ScriptAnswer::Refused("no car " + line.words[2]);
        if (!h->CheckCarSysUnlock())
            return ScriptAnswer::Refused("the garage opens at player level " +
                                         std::to_string(h->N().CarEntryUnlockLevel()));
        if (car->HasBuy())
            return ScriptAnswer::Refused("the car is owned");
        // The dealership buys only for a built spot; otherwise it names what to do first.
        auto *spot = h->CheckAnyFacilityCanPark();
        // Checked from the outside in: a spot must exist, then its zone must be built, then the
        // spot itself, so the answer names the first step still to do.
        if (!spot)
            return ScriptAnswer::Refused("No Empty Park Facility !");
        if (!spot->OwnerDevZoneModel->IsBuilt())
            return ScriptAnswer::Refused("build zone " + std::to_string(spot->OwnerDevZoneModel->Id()) + " first");
        if (!spot->IsBuilt())
            return ScriptAnswer::Refused("unlock spot " + std::to_string(spot->Id()) + " first");
        if (!h->BuyCar(*car, spot->Id(), guideRunning()))
            return ScriptAnswer::Refused("the purchase was refused");
        // The spot is read back from the car after the purchase, not repeated from the request.
        return ScriptAnswer::Done(what + ": ok, on spot " + std::to_string(car->ParkFacility()));
    }
    if (verb == "sell") {
        // A bad number, an unknown spot and an empty spot all end as null and share one answer. A
        // car found also proves that id holds a value, which SaleCar below relies on.
        auto *car = id && h->FacilityModel(*id) ? h->CheckFacilityParked(*id) : nullptr;
        if (!car)
            return ScriptAnswer::Refused("no car on spot " + line.words[2]);
        if (!car->Info->CanSale)
            return ScriptAnswer::Refused("the car cannot be sold");
        h->SaleCar(*id);
        return ScriptAnswer::Done(what + ": ok");
    }
    return ScriptAnswer::Failed(kUsage);
}

} // namespace

void registerHomeScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("home", &home);
}
