#pragma once
// The client's state for the current engine: made on first use, gone with the engine, so every run (and
// every test) starts afresh.
#include <string>

namespace TaviGameSDK_Core {

struct TaviLogState {
    bool isDebug = true;       // on until start-up applies the app's debug setting
    bool logger = false;       // request debug log
    std::string method;        // operation whose headers were built last
    std::string secretKey;
};

TaviLogState& taviLogState();

} // namespace TaviGameSDK_Core
