#pragma once
// The client's state for the current engine: made on first use, gone with the engine, so every run (and
// every test) starts afresh.
#include <cstddef>
#include <string>

namespace TaviGameSDK_Core {

// Debug builds (the HH_DEBUG_BUILD build option) compile the debug lines and the simulated store's receipts in;
// even there they work only while the app's debug setting is on.
#ifdef HH_DEBUG_BUILD
inline constexpr bool kTaviDebugBuild = true;
#else
inline constexpr bool kTaviDebugBuild = false;   // no debug line is ever written
#endif
// A debug line shows at most this much of a reply or a request (a record reply can be large).
inline constexpr std::size_t kMaxLoggedBytes = 1024;

struct TaviLogState {
    bool isDebug = kTaviDebugBuild;   // until start-up applies the app's debug setting
    bool logger = false;              // request debug log
    std::string method;        // operation whose headers were built last
    std::string secretKey;
};

TaviLogState& taviLogState();

} // namespace TaviGameSDK_Core
