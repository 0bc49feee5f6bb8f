#include "game/app/StandIns.h"

#include "game/app/AppManagers.h"
#include "game/record/RecorderSlots.h"
#include "game/tutorial/TutorialPages.h"

#include <type_traits>

namespace NxGame::GameApp {

namespace {

// A manager not built yet is a placeholder: a pass-through recorder, or marked as one.
template <class T>
constexpr bool kIsPlaceholder = std::is_base_of_v<Nerith::Framework::RecordHelper::PlaceholderRecorder, T> || requires {
    T::Placeholder;
};

template <class T> StandIn standIn(const char *name, const char *standsIn) {
    return {name, standsIn, !kIsPlaceholder<T>};
}

} // namespace

const std::vector<StandIn> &StandIns() {
    static const std::vector<StandIn> list = {
        standIn<AppLogic::Tutorial_DisableUIInput>("Tutorial_DisableUIInput", "a clear full-screen blocker"),
        standIn<AppLogic::WeakGuideManager>("WeakGuideManager", "no weak guide starts"),
        // The pet pages and the pod show come with their issues: the pet buttons log, a draw shows no show.
        {"PetPages", "the pet pages log their opening", false},
        {"PetShow", "a pod draw plays no show", false},
        standIn<AppLogic::BattlePassManager>("BattlePassManager", "no pass: the pick-up star stays locked"),
        standIn<AppLogic::PigBankManager>("PigBankManager", "an upgrade adds nothing to the bank"),
        // The fund's page is not in the game yet: its main-page button stays hidden, script lines buy and claim.
        {"GrowthFundPage", "the fund button stays hidden", false},
        // The online-time page is not in the game yet: the top bar's button opens nothing, script lines claim.
        {"OnlineTimeRewardPage", "the online button opens no page", false},
        // Nor is the sign-in page: its button opens nothing, script lines claim and buy.
        {"MonthSignInPage", "the sign-in button opens no page", false},
        // And the challenge page and entry view: both unlock pop-ups stay owed.
        {"FirstDayChallengePage", "the challenge entry stays hidden and opens no page, its pop-ups wait", false},
        // The ladder's and the tower's pages: script lines press their buttons.
        {"WealthRankPage", "no ladder page: the ladder task jumps nowhere, script lines rank up and promote", false},
        {"TowerEventPages", "the tower entry stays hidden, its unlock pop-up ends unseen; script lines build and claim", false},
        // The streets' passer spawners come with the ambience: the sim's passer spawns wait for their callers.
        {"PasserActorSpawn", "no passers walk the streets", false},
    };
    return list;
}

std::string StandInsLine() {
    std::string names;
    for (const StandIn &s : StandIns())
        names += (names.empty() ? "" : ", ") + s.name;
    return "stand-ins: " + (names.empty() ? std::string("none") : names);
}

} // namespace NxGame::GameApp
