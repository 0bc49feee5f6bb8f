#pragma once
// The client's state for the current engine: made on first use, gone with the engine, so every run (and
// every test) starts afresh.
#include <string>

namespace TaviGameSDK_Core {

#ifdef TAVI_DEBUG_BUILD
inline constexpr bool kTaviDebugBuild = true;
#else
inline constexpr bool kTaviDebugBuild = false;   // no debug line is ever written
#endif

struct TaviLogState {
    bool isDebug = kTaviDebugBuild;   // until start-up applies the app's debug setting
    bool logger = false;              // request debug log
    std::string method;        // operation whose headers were built last
    std::string secretKey;
};

TaviLogState& taviLogState();

} // namespace TaviGameSDK_Core
