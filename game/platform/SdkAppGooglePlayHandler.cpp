/*
 * Carries out the app-handler calls through the publisher client and the sign-in adapters. Each
 * login, binding or cloud request fills a parameter object, wraps the caller's callbacks so that
 * the client's answer types become the game's own, and hands it over; the result comes through
 * those callbacks. InitSdk leads, after retries if needed, to the single-device check, which reads
 * the kind of record UploadLoginState writes. Facebook and Apple logins are refused until their
 * adapters have reported a good start, and those two flags are shared by the whole class.
 */
#include "game/platform/SdkAppHandlers.h"

#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/IapLookups.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkConfig.h"
#include "game/publisher/TaviAccountBinding.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/adapters/TaviAnalytics.h"
#include "game/publisher/adapters/TaviIAP.h"
#include "game/publisher/adapters/TaviSignIn.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Sdk.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace AppLogic {

using namespace TaviGameSDK_Core;
using TaviGameSDK_IAP::TaviIAP;
using Nerith::Framework::AppTimeUtil;

namespace {

// Both stay false until the adapter's start callback reports, so a login tried before that is
// refused.
struct SignInFlags {
    bool isInitFb = false;
    bool isInitApple = false;
};
SignInFlags& signIn() { return engine::service<SignInFlags>(); }

ErrorResp toError(const QVErrorResp& e) { return {e.errCode, e.errMsg}; }

LoginResp toLogin(const QVLoginResp& r) {
    LoginResp out;
    out.Uid = r.uid;
    out.UserId = r.userId;
    out.ThirdId = r.thirdId;
    out.Token = r.token;
    out.LoginTime = r.curTime;
    return out;
}

// Version is replaced by the one the service answers with; otherwise the constructor's running
// version would pass for the version of the save.
CloudSaveDataResp toCloud(const QVBingdingDataResp& r) {
    CloudSaveDataResp out;
    out.GameData = r.gameData;
    out.Version = r.ver;
    out.LastTime = r.lastTime;
    return out;
}

// The answer of every login: the caller's callbacks, then the attribution report of a success.
void answerLogin(QVLoginParam& p, LoginSuccess onSuccess, ErrorCallback onFail, const char* what) {
    // The caller is answered before the attribution report, which is sent even when no success
    // callback was given. The lambda keeps the bare pointer of the log text, so it must outlive
    // the request, as a string literal does; null means no log line.
    p.success = [onSuccess, what](const QVLoginResp& r) {
        if (what) engine::logWarning(what);
        if (onSuccess) onSuccess(toLogin(r));
        TaviGameSDK_AppsFlyer::TaviAppsFlyer::instance().loginEvent();
    };
    p.fail = [onFail](const QVErrorResp& e) {
        engine::logWarning("SdkAppGooglePlayHandler login failed: " + e.errMsg + " (" + e.errCode + ")");
        if (onFail) onFail(toError(e));
    };
}

std::vector<std::string> readDelivered() {
    auto text = engine::prefs::getString(SdkAppGooglePlayHandler::kDeliveredOrdersKey);
    std::vector<std::string> out;
    if (text.empty()) return out;
    // Parsing with exceptions switched off turns broken text into a discarded value. That is no
    // array, so damaged preferences read as an empty list.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    // Entries that are not text are skipped one by one: ["a", 5, "b"] gives "a" and "b".
    for (auto& v : j)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// A device id only on the debug road.
std::string idForLog(const std::string& id) { return Nerith::Framework::DebugRoadsOpen() ? id : std::string("<id>"); }

} // namespace

// ---- Client start-up

void SdkAppGooglePlayHandler::InitSdk() {
    engine::logWarning("SdkAppGooglePlayHandler, InitSdk, 尝试 Sdk 初始化");
    // Both callbacks hold a plain this, so the handler has to outlive the request.
    TaviSdkInit([this] { OnSdkInitSuccess(); }, [this](const QVErrorResp& e) { OnSdkInitFailure(e); });
}

void SdkAppGooglePlayHandler::TaviSdkInit(std::function<void()> onSuccess, std::function<void(const QVErrorResp&)> onFail) {
    const auto* config = SdkConfig_Tavi::Instance();
    QVInitParam p;
    p.mono = &engine::Engine::current();
    p.appid = config->TaviAppId;
    p.secretKey = config->TaviAppKey;
    p.serviceHost = config->TaviServiceHost;
    p.caFile = config->TaviServiceCaFile;
    p.logDebug = Nerith::Framework::DebugRoadsOpen();
    p.success = std::move(onSuccess);
    // onFail runs before the log line, so a retry it starts is logged ahead of the failure that
    // caused it.
    p.fail = [onFail = std::move(onFail)](const QVErrorResp& e) {
        if (onFail) onFail(e);
        engine::logWarning("SdkAppGooglePlayHandler TaviSdkInit TaviSDK 初始化返回失败：" + e.errCode + e.errMsg);
    };
    TaviGame::initSDK(p);
}

void SdkAppGooglePlayHandler::OnSdkInitSuccess() {
    // Set before the device check starts, so whatever that check sets off already finds IsSdkInit
    // true.
    isSdkInit_ = true;
    engine::logWarning("SdkAppGooglePlayHandler, OnSdkInitSuccess, Sdk 初始化成功");
    CheckLoginInOtherDevice();
}

void SdkAppGooglePlayHandler::OnSdkInitFailure(const QVErrorResp& error) {
    // The count is compared before it is raised. Starting from 0 with a maximum of 5, the failures
    // that find 0 to 5 each start another attempt, and the seventh failure in a row opens the
    // popup.
    if (SdkFailureCount <= MaxSdkFailureCount) {
        ++SdkFailureCount;
        InitSdk();
        engine::logWarning("SdkAppGooglePlayHandler, OnSdkInitFailure, Sdk 初始化超时自动重试次数" +
                           std::to_string(SdkFailureCount));
    } else {
        ShowFailurePopup(
            "Error_SDK_Init_Failed",
            [this] {
                // A confirmed retry begins with the full number of automatic attempts again;
                // without the reset, its first failure would bring the popup straight back.
                SdkFailureCount = 0;
                InitSdk();
            },
            [this] { ExitGame(); }, error.errCode + error.errMsg);
    }
    // Reached on both branches, so each failed attempt is reported, including those that are
    // retried automatically.
    AnalyticsManager::OnSdkInitFailure(error.errCode, error.errMsg);
    engine::logWarning(" SdkAppGooglePlayHandler, OnSdkInitFailure, Sdk 初始化失败");
}

// errorKey is looked up as a game text, while errString is shown as it came. The title is a fixed
// word and does not go through the text lookup.
void SdkAppGooglePlayHandler::ShowFailurePopup(const std::string& errorKey, std::function<void()> onConfirm,
                                               std::function<void()> onCancel, const std::string& errString) {
    SDKOperationPopInfo info;
    info.Title = "Warning";
    info.Desc = Nerith::Framework::UiUtility::GetText(errorKey);
    info.ErrDesc = errString;
    info.onConfirmCallback = std::move(onConfirm);
    info.onCancelCallback = std::move(onCancel);
    PlatformPorts().OpenSDKOperationPopPage(info);
}

// ---- Sign-in readiness

void SdkAppGooglePlayHandler::InitFacebookSDK() {
    engine::logWarning("SdkAppGooglePlayHandler, InitFacebookSDK, 尝试 Facebook SDK 初始化");
    TaviGameSDK_Facebook::TaviFacebookLogin::instance().initSDK([](bool ok) {
        engine::logWarning(ok ? "FB 启动成功" : "FB 启动失败");
        // Written when the adapter answers, not when this method returns. A later start overwrites
        // the flag, so a failed one also closes LoginFacebook again.
        signIn().isInitFb = ok;
    });
}

void SdkAppGooglePlayHandler::InitAppleSDK() {
    engine::logWarning("SdkAppGooglePlayHandler, InitAppleSDK, 尝试 IOS SDK 初始化");
    TaviGameSDK_Apple::TaviApple::instance().initSDK([](bool ok) {
        engine::logWarning(ok ? "Apple 启动成功" : "Apple 启动失败");
        signIn().isInitApple = ok;
    });
}

bool SdkAppGooglePlayHandler::IsInitFb() { return signIn().isInitFb; }
bool SdkAppGooglePlayHandler::IsInitApple() { return signIn().isInitApple; }

// ---- Logins

void SdkAppGooglePlayHandler::LoginGuest(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) {
    engine::logWarning("SdkAppGooglePlayHandler, LoginGuest, 游客登录");
    // Starts the Apple sign-in alongside the guest login, so that LoginApple can pass its
    // readiness check later. The guest login does not wait for it.
    InitAppleSDK();
    QVLoginParam p;   // no uid: the client logs in with the device uid
    answerLogin(p, std::move(onLoginSuccess), std::move(onLoginFail), "SdkAppGooglePlayHandler TaviLogIn 游客登录返回成功");
    TaviGame::login(p);
}

void SdkAppGooglePlayHandler::LoginGoogle(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) {
    engine::logInfo("SdkAppGooglePlayHandler, LoginGoogle, device " + idForLog(TaviGame::getDeviceId()));
    TaviGameSDK_Google::QVGoogleLoginParam p;
    p.webClientId = SdkConfig_Tavi::Instance()->GooglePlayWebClientId;
    p.uid = TaviGame::getDeviceId();
    // Sits between answerLogin and the caller to log the converted answer. The ids go through
    // idForLog, which prints "<id>" in their place unless the debug road is open.
    auto success = [onLoginSuccess](const LoginResp& r) {
        engine::logInfo("SdkAppGooglePlayHandler, LoginGoogle, success, uid " + idForLog(r.Uid) + " userId " +
                        idForLog(r.UserId) + " thirdId " + idForLog(r.ThirdId) + " time " + std::to_string(r.LoginTime));
        if (onLoginSuccess) onLoginSuccess(r);
    };
    // The null text leaves the success log to the lambda above.
    answerLogin(p, success, std::move(onLoginFail), nullptr);
    TaviGameSDK_Google::TaviGoogleLogin::instance().Login(p);
}

void SdkAppGooglePlayHandler::LoginFacebook(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) {
    if (!IsInitFb()) {
        // The caller waits for one of its callbacks: say at once that there is no sign-in to use.
        if (onLoginFail) onLoginFail({ErrorCodes::NotInitialized, "facebook sign-in not started"});
        return;
    }
    engine::logInfo("SdkAppGooglePlayHandler, LoginFacebook");
    QVLoginParam p;
    p.uid = TaviGame::getDeviceId();
    answerLogin(p, std::move(onLoginSuccess), std::move(onLoginFail), nullptr);
    TaviGameSDK_Facebook::TaviFacebookLogin::instance().login(p);
}

void SdkAppGooglePlayHandler::LoginApple(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) {
    // The flag comes from InitAppleSDK, so an Apple login asked for before that start has answered
    // fails at once with NotInitialized.
    if (!IsInitApple()) {
        if (onLoginFail) onLoginFail({ErrorCodes::NotInitialized, "apple sign-in not started"});
        return;
    }
    engine::logInfo("SdkAppGooglePlayHandler, LoginApple");
    QVLoginParam p;
    p.uid = TaviGame::getDeviceId();
    answerLogin(p, std::move(onLoginSuccess), std::move(onLoginFail), nullptr);
    TaviGameSDK_Apple::TaviApple::instance().login(p);
}

// ---- Binding

void SdkAppGooglePlayHandler::QueryBinding(const std::string& queryType, const std::string& thirdID,
                                           std::function<void(const LoginBindQueryResp&)> onSuccess, ErrorCallback onFail) {
    QVBindingQueryParam p;
    p.uid = TaviGame::getDeviceId();   // whatever account the game logged in with
    p.query_type = queryType;
    p.third_id = thirdID;
    p.success = [onSuccess](const QVBindingQueryResp& r) {
        std::vector<LoginBindJsonInfo> list;
        try {
            auto j = nlohmann::json::parse(r.bind_list);
            // Entries are gathered in a separate list and moved over once all of them were read.
            // If the third of three lacks "userid", at() throws and the caller gets an empty list,
            // not the first two.
            std::vector<LoginBindJsonInfo> read;
            // Looping over a JSON object would visit its values, so any other shape is turned into
            // the same error as unreadable text.
            if (!j.is_array()) throw std::runtime_error("not a JSON array");
            for (const auto& e : j) {
                read.emplace_back(e.at("uid").get<std::string>(), e.at("third_id").get<std::string>(),
                                  e.at("userid").get<std::string>(), e.at("third_type").get<int>());
            }
            list = std::move(read);
        } catch (const std::exception& ex) {
            engine::logError(std::string("SdkAppGooglePlayHandler, QueryBinding, bind_list unreadable: ") + ex.what());
        }
        // An unreadable list does not turn the answer into a failure: onSuccess still runs, with
        // the other fields filled and BindList empty.
        if (!onSuccess) return;
        LoginBindQueryResp out;
        out.BindList = std::move(list);
        out.IsBind = r.isBind;
        out.Uid = r.uid;
        out.ThirdId = r.thirdId;
        out.ThirdType = r.thirdType;
        onSuccess(out);
    };
    p.fail = [onFail](const QVErrorResp& e) {
        if (onFail) onFail(toError(e));
    };
    TaviAccountBinding::bindQuery(p);
}

namespace {
// Shared by BindOn and BindChange, which differ only in the client call they make. The client
// takes the type as text, so 2 is sent as "2". The wrappers test the callbacks because calling an
// empty std::function throws.
QVBindingAccountParam bindParam(const std::string& uid, const std::string& thirdId, int thirdType,
                                std::function<void()> onSuccess, ErrorCallback onFail) {
    QVBindingAccountParam p;
    p.uid = uid;
    p.thirdId = thirdId;
    p.thirdType = std::to_string(thirdType);
    p.success = [onSuccess] {
        if (onSuccess) onSuccess();
    };
    p.fail = [onFail](const QVErrorResp& e) {
        if (onFail) onFail(toError(e));
    };
    return p;
}
} // namespace

void SdkAppGooglePlayHandler::BindOn(const std::string& uid, const std::string& thirdId, int thirdType,
                                     std::function<void()> onSuccess, ErrorCallback onFail) {
    engine::logInfo("SdkAppGooglePlayHandler, BindOn, thirdId " + idForLog(thirdId));
    TaviAccountBinding::bindOn(bindParam(uid, thirdId, thirdType, std::move(onSuccess), std::move(onFail)));
}

void SdkAppGooglePlayHandler::BindChange(const std::string& uid, const std::string& thirdId, int thirdType,
                                         std::function<void()> onSuccess, ErrorCallback onFail) {
    engine::logInfo("SdkAppGooglePlayHandler, BindChange, thirdId " + idForLog(thirdId));
    TaviAccountBinding::bindChange(bindParam(uid, thirdId, thirdType, std::move(onSuccess), std::move(onFail)));
}

// ---- Cloud files

namespace {
// A template because upload, download and deletion each have their own parameter type with the
// same two callback members. It must run before the parameter is handed to the client, or the
// answer would have nowhere to go.
template <class P> void answerCloud(P& p, CloudSaveCallback onSuccess, ErrorCallback onFail) {
    p.success = [onSuccess](const QVBingdingDataResp& r) {
        if (onSuccess) onSuccess(toCloud(r));
    };
    p.fail = [onFail](const QVErrorResp& e) {
        if (onFail) onFail(toError(e));
    };
}
} // namespace

void SdkAppGooglePlayHandler::UploadCloudSaveThird(const std::string& version, const std::string& uid,
                                                   const std::string& userId, const std::string& gameData,
                                                   CloudSaveCallback onSuccess, ErrorCallback onFail) {
    QVBindingUploadDataParam p;
    p.uid = uid;
    p.userId = userId;
    // Sent along with the save; toCloud copies the version in the service's answer to the caller.
    p.ver = version;
    p.gameData = gameData;
    answerCloud(p, std::move(onSuccess), std::move(onFail));
    TaviBindingData::uploadData(p);
}

void SdkAppGooglePlayHandler::DownloadCloudSaveThird(const std::string& uid, const std::string& userId,
                                                     const std::string& thirdId, int type, CloudSaveCallback onSuccess,
                                                     ErrorCallback onFail) {
    QVBindingRequestDataParam p;
    p.uid = uid;
    p.userId = userId;
    p.thirdId = thirdId;
    p.type = std::to_string(type);
    answerCloud(p, std::move(onSuccess), std::move(onFail));
    TaviBindingData::requestData(p);
}

void SdkAppGooglePlayHandler::DeleteCloudSaveThird(const std::string& uid, const std::string& userId,
                                                   CloudSaveCallback onSuccess, ErrorCallback onFail) {
    QVBindingDeleteDataParam p;
    p.uid = uid;
    p.userId = userId;
    answerCloud(p, std::move(onSuccess), std::move(onFail));
    TaviBindingData::deleteData(p);
}

// ---- Single-device check

void SdkAppGooglePlayHandler::CheckLoginInOtherDevice() {
    // The answer reaches the game through SdkAppManager, not through a callback of the caller. A
    // failed request is logged and makes neither of the two manager calls.
    QVRecordParam p;
    p.operation_behavior = "take_record";
    p.fail = [](const QVErrorResp& e) {
        engine::logWarning("SdkAppGooglePlayHandler, CheckLoginInOtherDevice, Fail, errCode:" + e.errCode +
                           " errMsg:" + e.errMsg);
    };
    p.success = [](const QVRecordResp& r) {
        const std::int64_t now = AppTimeUtil::GetNowSecond();
        engine::logInfo("SdkAppGooglePlayHandler, CheckLoginInOtherDevice, Success, login_md5:" + idForLog(r.login_md5) +
                        " now:" + std::to_string(now));
        const std::string& md5 = r.login_md5;
        // The record is a device id, the separator and a time in seconds. Take "abc___1000" read
        // on device "xyz": at 1005 the gap is 5, which lies within 0 to 7, so the other device
        // counts as active. At 1008 the gap is 8 and the check passes, as it does for a time that
        // lies ahead of now.
        auto cut = md5.find(md5Interval);
        // "This device" is the text before the first separator, not any text that holds the id.
        if (!md5.empty() && cut != std::string::npos && md5.substr(0, cut) != TaviGame::getDeviceId()) {
            // Skips the separator as well: in "abc___1000" it starts at 3 and is 3 long, so the
            // time begins at 6.
            const std::string stampText = md5.substr(cut + std::char_traits<char>::length(md5Interval));
            std::int64_t stored = 0;
            auto [end, ec] = std::from_chars(stampText.data(), stampText.data() + stampText.size(), stored);
            // from_chars stops quietly at the first character that is no digit, so the end has to
            // be compared too, or "1000x" would pass as 1000. The error code covers empty text and
            // numbers too large for 64 bits.
            if (ec != std::errc() || end != stampText.data() + stampText.size()) {
                engine::logWarning("SdkAppGooglePlayHandler, CheckLoginInOtherDevice, the record's time is no whole number");
            } else if (now - stored >= 0 && now - stored <= kOtherDeviceActiveSeconds) {
                MessageDialogInfo info;
                info.TitleType = TitleIconType::None;
                info.Title = Nerith::Framework::UiUtility::GetText("SDK_Warning_01");
                info.Content = Nerith::Framework::UiUtility::GetText("SDK_Tips_Repeated_Login");
                info.ConfirmText = Nerith::Framework::UiUtility::GetText("SDK_Exit_Game_Button");
                // Without a cancel choice, confirming leads to quitting the game.
                info.IsShowCancel = false;
                info.OnConfirm = [] { engine::app::quit(); };
                PlatformPorts().OpenMessageDialogPage(info);
                SdkAppManager::AlreadyLoginInOtherDevice();
                // Keeps the two outcomes apart; without it the manager would be told of a success
                // right after the conflict.
                return;
            }
        }
        // Also reached when the record is empty, has no separator, belongs to this device, or
        // holds an unreadable or old time.
        SdkAppManager::CheckLoginInOtherDeviceSuccess();
    };
    TaviGame::ManageRecord(p);
}

void SdkAppGooglePlayHandler::UploadLoginState() {
    QVRecordParam p;
    p.operation_behavior = "save_record";
    // Must keep the shape CheckLoginInOtherDevice takes apart, with the same separator and the
    // same clock in seconds. One record marks this device as active for kOtherDeviceActiveSeconds,
    // so it has to be written again within that time to go on counting.
    p.login_md5 = TaviGame::getDeviceId() + md5Interval + std::to_string(AppTimeUtil::GetNowSecond());
    p.is_pay = false;
    p.fail = [](const QVErrorResp& e) {
        engine::logWarning("SdkAppGooglePlayHandler, UploadLoginState, Fail, errCode:" + e.errCode + " errMsg:" + e.errMsg);
    };
    TaviGame::ManageRecord(p);
}

// ---- Small operations

void SdkAppGooglePlayHandler::ExitGame() { engine::app::quit(); }

void SdkAppGooglePlayHandler::RequestStoreReview() {
    try {
        // Opens the store page of this app by its own identifier. An exception on the way is
        // logged and does not reach the caller.
        engine::app::openUrl("market://details?id=" + engine::app::identifier());
    } catch (const std::exception& e) {
        engine::logError(std::string("跳转商店失败：") + e.what());
    }
}

void SdkAppGooglePlayHandler::FeedBack() { SendEmail(); }

void SdkAppGooglePlayHandler::SendEmail() {
    engine::app::openUrl("mailto:" + AppConfig::Instance()->SupportMail + "?subject=" + "" + "&body=" + "");
}

void SdkAppGooglePlayHandler::ShowUserProtocol() { engine::app::openUrl(AppConfig::Instance()->protocolURL); }
void SdkAppGooglePlayHandler::ShowPrivacyPolicy() { engine::app::openUrl(AppConfig::Instance()->privacyURL); }

// This id comes from the product analytics, whereas the logins and the device record use
// TaviGame::getDeviceId. Do not swap one for the other: the record check compares against the
// client's id.
std::string SdkAppGooglePlayHandler::GetDeviceId() { return engine::sdk::productAnalytics().deviceId(); }

// Reads the preferences anew on each call; changing the returned list does not change what is
// stored.
std::vector<std::string> SdkAppGooglePlayHandler::DeliveredOrders() { return readDelivered(); }

} // namespace AppLogic
