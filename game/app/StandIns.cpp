#include "game/app/StandIns.h"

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
    static const std::vector<StandIn> list = {};
    return list;
}

std::string StandInsLine() {
    std::string names;
    for (const StandIn &s : StandIns())
        names += (names.empty() ? "" : ", ") + s.name;
    return "stand-ins: " + (names.empty() ? std::string("none") : names);
}

} // namespace NxGame::GameApp
