#pragma once
// What the client needs to know of the app it runs in: the platform it counts as, the version name and the
// package identifier. The app sets them at start-up (tests too); they hold for the current engine.
#include <string>

namespace TaviGameSDK_Core {

enum class TaviPlatform { Other, Android, Ios };

struct TaviAppInfo {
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
