/*
 * Gives the game one entry point and forwards its calls to the core, login, record and revenue
 * modules. It also defines the constructors that stamp save data with the app version.
 */
#include "game/publisher/TaviGame.h"

#include "game/publisher/DeviceInfo.h"
#include "game/publisher/TaviBI.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGameServerData.h"
#include "game/publisher/TaviGameServerLogin.h"

namespace TaviGameSDK_Core {

// The version is read when the object is made; a later change to TaviAppInfo doesn't reach
// existing objects.
QVBingdingDataResp::QVBingdingDataResp() : ver(TaviAppInfo::current().version) {}
QVBindingUploadDataParam::QVBindingUploadDataParam() : ver(TaviAppInfo::current().version) {}

void TaviGame::initSDK(const QVInitParam& param) { TaviCore::initSDK(&param); }

void TaviGame::login(const QVLoginParam& param) {
    QVLoginParam p;
    p.uid = param.uid.empty() ? DeviceInfo::getUid() : param.uid;
    // The wrappers test the caller's callbacks, so the login module gets callable ones even when
    // the game set none.
    p.success = [s = param.success](const QVLoginResp& r) {
        if (s) s(r);
    };
    p.fail = [f = param.fail](const QVErrorResp& e) {
        if (f) f(e);
    };
    TaviGameServerLogin::login(p);
}

void TaviGame::ManageRecord(const QVRecordParam& param) { TaviGameServerData::manageRecord(&param); }
void TaviGame::sendEvent(const QVBIParam& param) { TaviBI::sendEvent(param); }
std::string TaviGame::getUid() { return TaviCore::getUid(); }
std::string TaviGame::getDeviceId() { return DeviceInfo::getUid(); }

} // namespace TaviGameSDK_Core
