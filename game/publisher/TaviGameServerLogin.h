#pragma once
// The service login: ties the device (or an outside account, by its third id) to a service user.
#include "game/publisher/TaviTypes.h"

#include <string>

namespace TaviGameSDK_Core {

class TaviGameServerLogin {
public:
    static TaviGameServerLogin& instance();

    static void login(const QVLoginParam& param);
    static void setThirdId(std::string thirdId) { instance().mThirdId = std::move(thirdId); }
    static std::string getUid() { return instance().mUid; }
    static std::string getLoginUserId() { return instance().mUserId; }
    static bool isLogin() { return instance().isServerLogin; }

    std::string mUid;
    std::string mUserId;
    bool isServerLogin = false;
    std::string mThirdId;
};

} // namespace TaviGameSDK_Core
