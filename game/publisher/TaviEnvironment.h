#pragma once
// What the client needs to know of the app it runs in: the platform it counts as, the version name and the
// package identifier. They start as the engine's app facts; tests (and builds for other targets) change them.
#include <string>

namespace TaviGameSDK_Core {

enum class TaviPlatform { Other, Android, Ios };

struct TaviAppInfo {
    TaviAppInfo();   // from the engine's app facts
    TaviPlatform platform = TaviPlatform::Other;
    std::string version;      // the installed app's version name, sent with every request
    std::string identifier;   // package / bundle identifier
    // Device facts on platforms without a device helper; empty keeps the built-in value.
    std::string countryCode;
    std::string osVersion;

    static TaviAppInfo& current();
};

struct Platforms {
    static bool isAndroid() { return TaviAppInfo::current().platform == TaviPlatform::Android; }
    static bool isIos() { return TaviAppInfo::current().platform == TaviPlatform::Ios; }
};

} // namespace TaviGameSDK_Core
