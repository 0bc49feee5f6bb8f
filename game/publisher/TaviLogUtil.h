#pragma once
// The client's own debug lines. They are written only in debug builds while debug logging is on; callers
// never pass keys, tokens, receipts or save payloads to them.
#include <string>
#include <string_view>

namespace TaviGameSDK_Core {

class TaviLogUtil {
public:
    static void logE(std::string_view tag, std::string_view content);
    static void logI(std::string_view tag, std::string_view content);
    static void setDebug(bool debug);
    static bool isDebug();
};

// Content cut to kMaxLoggedBytes, with its full size named when cut.
std::string clipForLog(std::string_view content);

} // namespace TaviGameSDK_Core
