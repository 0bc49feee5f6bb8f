#include "game/app/StandIns.h"

#include "game/app/AppManagers.h"
#include "game/record/RecorderSlots.h"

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
        // The pod show comes with its issue: a draw shows no show.
        {"PetShow", "a pod draw plays no show", false},
        // The pass's pages and main-page entry come with their issue: the entry stays hidden, stars fly to its place.
        {"BattlePassPages", "the pass entry stays hidden; script lines tap stars and buy the premium", false},
        // The fund's page is not in the game yet: its main-page button stays hidden, script lines buy and claim.
        {"GrowthFundPage", "the fund button stays hidden", false},
        // The bubble over the turntable's wheel and the page's odds panel: the top bar's button opens the page.
        {"TurntableWheelBubble", "no bubble over the wheel; the odds panel stays shut", false},
        // The day-night manager comes with its issue: the street's night is the sim clock's day-night type.
        {"DayNightManager", "night is the sim clock's day-night type; no sky shading", false},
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
