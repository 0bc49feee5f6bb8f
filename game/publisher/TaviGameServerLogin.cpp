#include "game/publisher/TaviGameServerLogin.h"

#include "game/publisher/DeviceInfo.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviRequest.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cctype>

namespace TaviGameSDK_Core {

TaviGameServerLogin& TaviGameServerLogin::instance() { return engine::service<TaviGameServerLogin>(); }

void TaviGameServerLogin::login(const QVLoginParam& param) {
    auto& self = instance();
    if (!TaviCore::isInitSDK()) {
        TaviLogUtil::logE("TaviGameServerLogin", "sdk not initialized");
        report(param.fail, QVErrorResp(ErrorCodes::NotInitialized, "sdk not initialized"));
        return;
    }
    self.mUid = param.uid;
    TaviSignedCall call;
    call.method = "login";
    call.path = "/api/v2.index/token";
    call.params["uid"] = self.mUid;
    call.params["country_code"] = DeviceInfo::getCountryCode();
    call.params["platform"] = Platforms::isAndroid() ? "android" : "ios";
    call.params["ua"] = DeviceInfo::getUserAgent();
    call.params["app_version"] = TaviAppInfo::current().version;
    call.params["os_version"] = DeviceInfo::getOSVerison();
    call.params["sdk_version"] = kSdkVersion;
    call.failTag = "TaviGameServerLogin fail";
    const std::string uid = self.mUid;
    sendSigned(call, [param, uid](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& data) {
            auto userId = engine::net::memberText(data, "userid");
            if (!userId) {
                report(param.fail, QVErrorResp(ErrorCodes::MissingMember, "login reply lacks userid"));
                return;
            }
            // An empty id would be stored as the player's account and match every other empty one.
            if (std::all_of(userId->begin(), userId->end(), [](unsigned char c) { return std::isspace(c); })) {
                report(param.fail, QVErrorResp(ErrorCodes::BadLoginId, "login reply names no user id"));
                return;
            }
            auto& s = instance();
            s.mUserId = *userId;
            s.isServerLogin = true;
            QVLoginResp r;
            r.uid = uid;
            r.userId = s.mUserId;
            r.thirdId = s.mThirdId;
            r.token = engine::net::memberText(data, "token").value_or("");
            r.curTime = engine::net::memberInt64(data, "cur_time").value_or(0);
            if (param.success) param.success(r);
        }, param.fail);
    }, param.fail);
}

} // namespace TaviGameSDK_Core
