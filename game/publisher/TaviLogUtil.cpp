#include "game/publisher/TaviLogUtil.h"

#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviState.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace TaviGameSDK_Core {

TaviLogState& taviLogState() { return engine::service<TaviLogState>(); }
TaviAppInfo& TaviAppInfo::current() { return engine::service<TaviAppInfo>(); }

TaviAppInfo::TaviAppInfo()
    : platform(engine::app::platform() == engine::Platform::Android        ? TaviPlatform::Android
               : engine::app::platform() == engine::Platform::IPhonePlayer ? TaviPlatform::Ios
                                                                          : TaviPlatform::Other),
      version(engine::app::version()), identifier(engine::app::identifier()) {}

#ifdef HH_DEBUG_BUILD
namespace {
// Kept as data (not folded into immediate stores): the shipped-binary check looks for this text.
[[gnu::used]] constexpr char kLinePrefix[] = "--------->>>>>>TaviGameSDK ";

std::string line(std::string_view tag, std::string_view content) {
    std::string s = kLinePrefix;
    s += tag;
    s += " >>>>>> ";
    s += clipForLog(content);
    return s;
}
} // namespace
#endif

std::string clipForLog(std::string_view content) {
    if (content.size() <= kMaxLoggedBytes) return std::string(content);
    std::string s(content.substr(0, kMaxLoggedBytes));
    s += "... (" + std::to_string(content.size()) + " bytes)";
    return s;
}

void TaviLogUtil::logE([[maybe_unused]] std::string_view tag, [[maybe_unused]] std::string_view content) {
#ifdef HH_DEBUG_BUILD
    if (taviLogState().isDebug) engine::logError(line(tag, content));
#endif
}
void TaviLogUtil::logI([[maybe_unused]] std::string_view tag, [[maybe_unused]] std::string_view content) {
#ifdef HH_DEBUG_BUILD
    if (taviLogState().isDebug) engine::logInfo(line(tag, content));
#endif
}
void TaviLogUtil::setDebug(bool debug) { taviLogState().isDebug = debug && kTaviDebugBuild; }
bool TaviLogUtil::isDebug() { return taviLogState().isDebug; }

} // namespace TaviGameSDK_Core
