#pragma once
// The unsigned config call that fetches the server's keys, and the per-user login record.
#include "game/publisher/TaviTypes.h"

namespace TaviGameSDK_Core {

class TaviGameServerData {
public:
    static void getConfig(const QVConfigParam& param);
    static void manageRecord(const QVRecordParam* param);
};

} // namespace TaviGameSDK_Core
