#pragma once
// Start-up of the publisher client: the app id and key, the frame-loop host, and the server's keys.
#include "game/publisher/TaviTypes.h"

#include <memory>
#include <string>

namespace TaviGameSDK_Core {

inline constexpr const char* kSdkVersion = "1.1.9";

class TaviCore {
public:
    static constexpr const char* TAG = "TaviCore";
    static TaviCore& instance();

    // Reports exactly one of the parameter's callbacks; nothing at all without a parameter.
    static void initSDK(const QVInitParam* param);
    static void initSDK(const QVInitParam& param) { initSDK(&param); }

    static std::string getAppid() { return instance().mAppId; }
    static std::string getConfigXmlKey() { return instance().mXmlKye; }
    static bool isInitSDK() { return instance().isInit; }
    static std::string getUid();
    static std::string serviceHost() { return instance().mServiceHost; }

    bool isInit = false;
    std::string mAppId;
    std::string mKye;      // kept, used by no operation
    std::string mXmlKye;   // the server's RSA public key as an XML key value
    std::string mServiceHost;
    std::shared_ptr<QVInitParam> mQVInitParam;
};

} // namespace TaviGameSDK_Core
