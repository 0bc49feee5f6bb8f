#pragma once
// Revenue reports: one signed POST per call, never waited for, never retried.
#include "game/publisher/TaviTypes.h"

namespace TaviGameSDK_Core {

class TaviBI {
public:
    static void sendEvent(const QVBIParam& param);
};

} // namespace TaviGameSDK_Core
