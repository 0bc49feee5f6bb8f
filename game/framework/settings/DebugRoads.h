#pragma once
// Whether the debug roads (cheats, debug pages, the simulated store, debug logging) are open: only in a debug
// build, and there only while the console setting is on. Internal linkage on purpose: a library's debug
// variant compiles this with HH_DEBUG_BUILD and its shipped variant without, and one test binary may hold both.
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <exception>

namespace Nerith::Framework {
namespace {

inline bool DebugRoadsOpen() {
#ifdef HH_DEBUG_BUILD
    try {
        const auto *console = GameConsoleConfig::Instance();
        return console && console->IsDebug;
    } catch (const std::exception &) {
        return false;   // no settings asset: no debug roads
    }
#else
    return false;   // the setting alone never turns a debug road on in a shipped build
#endif
}

} // namespace
} // namespace Nerith::Framework
