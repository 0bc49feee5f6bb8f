/*
 * Checks the start-up parameters, passes them to the modules that need them, and fetches the
 * server's keys. Later calls read the app id, host and key from the one shared instance. The
 * client counts as initialized once the config reply has delivered its keys.
 */
#include "game/publisher/TaviCore.h"

#include "game/publisher/DeviceInfo.h"
#include "game/publisher/NetManager.h"
#include "game/publisher/TaviGameServerData.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviLogUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace TaviGameSDK_Core {

TaviCore& TaviCore::instance() { return engine::service<TaviCore>(); }

std::string TaviCore::getUid() { return TaviGameServerLogin::getUid(); }

void TaviCore::initSDK(const QVInitParam* param) {
    auto& self = instance();
    if (!param) return;
    // The copy is shared with the config callbacks below, so it outlives both this call and the
    // caller's object.
    auto p = std::make_shared<QVInitParam>(*param);
    self.mQVInitParam = p;
    auto fail = [&p](const char* msg) {
        if (p->fail) p->fail(QVErrorResp(ErrorCodes::NotInitialized, msg));
    };
    if (!p->mono) return fail("the frame-loop host (mono) can not be null");
    self.mAppId = p->appid;
    if (p->appid.empty()) return fail("appid can not be null");
    if (p->secretKey.empty()) return fail("secretKey can not be null");

    TaviLogUtil::setDebug(p->logDebug);
    TaviHttpParams::setLogger(p->logDebug);
    // The transport, app id and service host must be in place before getConfig at the end, which
    // uses all three at once.
    NetManager::instance().init(p->mono, p->caFile);
    TaviHttpParams::setSecretKey(p->secretKey);
    self.mServiceHost = p->serviceHost;

    engine::logInfo(std::string(TAG) + " SDK Version: " + kSdkVersion);
    engine::logInfo(std::string(TAG) + " initSDK appid: " + p->appid);
    DeviceInfo::init();

    if (!p->isCanReq) {
        // Without the key fetch only a key from an earlier start-up can sign; with none, nothing could be sent.
        if (self.mXmlKye.empty()) {
            if (p->fail) p->fail(QVErrorResp(ErrorCodes::NoServerKey, "the server's RSA key is missing"));
            return;
        }
        if (p->success) p->success();
        return;
    }
    QVConfigParam config;
    config.success = [p](const QVConfigResp& r) {
        auto& core = instance();
        core.isInit = true;
        core.mKye = r.key;
        core.mXmlKye = r.xml_key;
        if (p->success) p->success();
    };
    // A failed fetch leaves isInit and the stored keys alone, so keys from an earlier start-up
    // stay usable.
    config.fail = [p](const QVErrorResp& e) {
        if (p->fail) p->fail(e);
    };
    TaviGameServerData::getConfig(config);
}

} // namespace TaviGameSDK_Core
