#pragma once
// Whether an outside account is bound to a service user, and binding or re-binding it.
#include "game/publisher/TaviTypes.h"

namespace TaviGameSDK_Core {

class TaviAccountBinding {
public:
    static void bindQuery(const QVBindingQueryParam& param);
    static void bindOn(const QVBindingAccountParam& param);
    static void bindChange(const QVBindingAccountParam& param);
};

// The one save file per user kept on the service.
class TaviBindingData {
public:
    static void uploadData(const QVBindingUploadDataParam& param);
    static void requestData(const QVBindingRequestDataParam& param);
    static void deleteData(const QVBindingDeleteDataParam& param);
};

} // namespace TaviGameSDK_Core
