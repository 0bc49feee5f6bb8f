/*
 * Lets a script draw, sign, unsign, level up and rename pets by calling the pet manager directly,
 * with no page involved. One registered handler checks that the manager exists and pets are
 * unlocked, then picks the action by the second word and the word count. Draws go to a helper of
 * their own, because the ad draw has to run frames until its reward event arrives. A malformed
 * line gives Failed, while a no from the game gives Done with "refused" in its text, so a script
 * can read the refusal as an ordinary result.
 */
#include "PetScriptCommands.h"

#include "game/app/App.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/pet/PetEvents.h"
#include "game/pet/PetManager.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using AppLogic::Pet::GachaResultType;
using AppLogic::Pet::PetManager;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

// Reads the manager's last result, so it must be called after a successful draw and before another
// one. Three pets of which two are new, with a Tin of 5, give "pets 3 (new 2), tin 5".
std::string DrawLine(const std::string &what, const PetManager &pets) {
    const auto &r = pets.LastGachaResult();
    int fresh = 0;
    for (const auto &single : r.SingleResults)
        fresh += single.IsNew ? 1 : 0;
    return what + ": ok, pets " + std::to_string(r.SingleResults.size()) + " (new " + std::to_string(fresh) +
           "), tin " + std::to_string(r.Tin);
}

// Expects at least three words, which the caller has checked, as the third is read straight away.
ScriptAnswer Draw(ScriptRunner &r, PetManager &pets, const std::vector<std::string> &w) {
    const bool ten = w.size() == 4 && w[3] == "ten";
    const std::string what = "pet draw " + w[2] + (ten ? " ten" : "");
    const auto &config = pets.Config();
    if (w[2] == "ad") {
        if (ten)
            return ScriptAnswer::Failed("the ad pod opens once");
        // The flag is shared with the event handler, which holds its own reference and so never
        // writes to a dead local. Subscribing comes before the ad draw, so that a reward published
        // during that call is caught as well.
        auto paid = std::make_shared<bool>(false);
        auto token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::PetGachaEvent>(
            [paid](AppLogic::PetGachaEvent &) { *paid = true; });
        const GachaResultType answer = pets.AdGacha();
        if (answer != GachaResultType::Success)
            return ScriptAnswer::Done(what + ": refused (" + AppLogic::Pet::GachaResultTypeName(answer) + ")");
        // Success from AdGacha does not yet mean the pets were given, so frames are run until the
        // event sets the flag or the clock has moved on by 10. If the event has already come, the
        // loop is skipped. The last result is read after the flag is set, as before that it could
        // belong to an earlier draw.
        const double start = Nerith::Framework::AppTimeUtil::GetNow();
        while (!*paid && Nerith::Framework::AppTimeUtil::GetNow() - start < 10.0)
            if (!r.frame())
                return ScriptAnswer::Failed("the run ended before the reward");
        return *paid ? ScriptAnswer::Done(DrawLine(what, pets))
                     : ScriptAnswer::Done(what + ": refused (the video closed without its reward)");
    }
    // An unknown word also lands on the ad pod here, but the check that follows turns it away
    // before the pod is used.
    const auto &pod = w[2] == "normal"    ? config.NormalGachaInfo
                      : w[2] == "advance" ? config.AdvanceGachaInfo
                                          : config.AdGachaInfo;
    if (w[2] != "normal" && w[2] != "advance")
        return ScriptAnswer::Failed("pet draw ad|normal|advance [ten]");
    // A pod with no configuration is refused before the dereference in the draw call.
    if (!pod)
        return ScriptAnswer::Done(what + ": refused (NoPet)");
    const GachaResultType answer = pets.Gacha(*pod, ten, false);
    if (answer != GachaResultType::Success)
        return ScriptAnswer::Done(what + ": refused (" + AppLogic::Pet::GachaResultTypeName(answer) + ")");
    return ScriptAnswer::Done(DrawLine(what, pets));
}

} // namespace

void registerPetScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("pet", [](ScriptRunner &r, const ScriptLine &line) {
        // App and pet manager are fetched on each command rather than captured, so the command can
        // be registered before they exist.
        auto *app = NxGame::GameApp::App::Instance();
        auto *pets = app ? app->PetManager() : nullptr;
        if (!pets)
            return ScriptAnswer::Failed("no pets");
        const auto &w = line.words;
        // The second word is quoted when there is one: "pet draw normal" on a locked game answers
        // "pet draw: refused (locked)".
        if (!pets->IsUnlock())
            return ScriptAnswer::Done((w.size() > 1 ? "pet " + w[1] : std::string("pet")) + ": refused (locked)");
        if (w.size() >= 3 && w.size() <= 4 && w[1] == "draw")
            return Draw(r, *pets, w);
        if ((w.size() == 3 || w.size() == 4) && w[1] == "sign") {
            const int zone = std::atoi(w[2].c_str());
            // Zero stands for "no pet named": it comes from a three-word line and also from a
            // fourth word that is not a number, and both lead to the automatic choice.
            int petId = w.size() == 4 ? std::atoi(w[3].c_str()) : 0;
            if (petId == 0) {
                // The picker's first pet: the owned pets of the country by quality, the zone's own first.
                std::vector<AppLogic::Pet::PetModel *> list;
                pets->GetCurrentCountryPetModelBySort(list, AppLogic::Pet::PetHandbookPageSelectType::Got,
                                                      AppLogic::Pet::PetModelSortType::Quality, false, zone);
                // An empty list must be caught before front() is called on it.
                if (list.empty())
                    return ScriptAnswer::Done("pet sign " + w[2] + ": refused (no pet)");
                petId = list.front()->Id();
            }
            if (!pets->EmployPet(zone, petId))
                return ScriptAnswer::Done("pet sign " + w[2] + ": refused (pet " + std::to_string(petId) + ")");
            return ScriptAnswer::Done("pet sign " + w[2] + ": ok, pet " + std::to_string(petId));
        }
        if (w.size() == 3 && (w[1] == "unsign" || w[1] == "levelup")) {
            const int petId = std::atoi(w[2].c_str());
            // An unknown pet is a Failed line, and the check also keeps the level lookup in the
            // answer from starting with a missing pet.
            if (!pets->GetPetModelById(petId))
                return ScriptAnswer::Failed("no pet " + w[2]);
            const bool ok = w[1] == "unsign" ? pets->DismissPet(petId) : pets->TryLevelUpPet(petId);
            if (!ok)
                return ScriptAnswer::Done("pet " + w[1] + " " + w[2] + ": refused");
            // The pet is looked up again after the change, so "levelup" reports the new level.
            return ScriptAnswer::Done("pet " + w[1] + " " + w[2] + ": ok, level " +
                                      std::to_string(pets->GetPetModelById(petId)->Level()));
        }
        // Four words or more, because a name may contain spaces.
        if (w.size() >= 4 && w[1] == "rename") {
            auto *pet = pets->GetPetModelById(std::atoi(w[2].c_str()));
            if (!pet)
                return ScriptAnswer::Failed("no pet " + w[2]);
            const std::string rest = line.rest();
            // Cuts the name out of the raw text to keep its inner spaces. The search for the id
            // starts after "rename", so earlier text cannot match. In "rename 12 Big Cat" the id
            // is found at 7; adding its length 2 and one space gives 10, and the name is "Big
            // Cat".
            const std::string name = rest.substr(rest.find(w[2], rest.find("rename") + 6) + w[2].size() + 1);
            if (!pets->TryRenamePet(*pet, name))
                return ScriptAnswer::Done("pet rename " + w[2] + ": refused");
            // Prints the name read back from the pet, not the one typed.
            return ScriptAnswer::Done("pet rename " + w[2] + ": ok, " + pet->Name());
        }
        return ScriptAnswer::Failed("pet draw ad|normal|advance [ten] | pet sign ZONE [PET] | pet unsign PET | pet "
                                    "levelup PET | pet rename PET NAME");
    });
}
