#pragma once
// The facade of the publisher client.
#include "game/publisher/TaviTypes.h"

#include <string>

namespace TaviGameSDK_Core {

class TaviGame {
public:
    static void initSDK(const QVInitParam& param);
    // Logs in with the caller's uid, or the device uid when that is empty.
    static void login(const QVLoginParam& param);
    static void ManageRecord(const QVRecordParam& param);
    static void sendEvent(const QVBIParam& param);
    static std::string getUid();
    static std::string getDeviceId();
};

} // namespace TaviGameSDK_Core
