/*
 * Fetches the server's keys and saves or reads the login record of the logged-in user. getConfig
 * goes out unsigned through NetManager, because the key that signing needs arrives in its reply;
 * readConfigReply decodes and checks the keys before TaviCore stores them. manageRecord needs a
 * login and goes through sendSigned. Its reply is then read in one of two ways, depending on
 * whether the operation was take_record.
 */
#include "game/publisher/TaviGameServerData.h"

#include "game/publisher/NetManager.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviRequest.h"

#include "engine/crypto/Crypto.h"

#include <algorithm>
#include <cctype>

namespace TaviGameSDK_Core {

namespace {

// Gives nothing both for a missing member and for bad Base64. The caller therefore tests that the
// members exist first, to report the two cases under different codes.
std::optional<std::string> base64Text(const Json& data, const char* key) {
    auto t = engine::net::memberText(data, key);
    if (!t) return std::nullopt;
    auto b = engine::crypto::base64Decode(*t);
    if (!b) return std::nullopt;
    return engine::crypto::toString(*b);
}

void readConfigReply(const QVNetData& reply, const QVConfigParam& param) {
    // The reply carries the server's keys: only its size is logged.
    std::string size = std::to_string(reply.result.size());
    TaviLogUtil::logI("TaviGameServerData getConfig success", size.append(" bytes"));
    readStatusReply(reply, [&] {
        // The dereference has no test of its own: it relies on readStatusReply calling back only
        // for a reply that parses.
        auto j = *engine::net::parseJson(reply.result);
        // One branch is a temporary, so the expression yields a copy, and the const reference
        // keeps it alive to the end of the block. A missing data member becomes null and fails the
        // object test below.
        const Json& data = j.contains("data") ? j["data"] : Json();
        if (!data.is_object() || !data.contains("key") || !data.contains("xml_key")) {
            report(param.fail, QVErrorResp(ErrorCodes::MissingMember, "config reply lacks key or xml_key"));
            return;
        }
        auto key = base64Text(data, "key");
        auto xml = base64Text(data, "xml_key");
        if (!key || !xml) {
            report(param.fail, QVErrorResp(ErrorCodes::BadReplyData, "config keys are not valid Base64"));
            return;
        }
        // Every signed request needs this key: a start-up with an unusable one would only fail later, and less clearly.
        if (!engine::crypto::rsaKeyFromXml(*xml)) {
            report(param.fail, QVErrorResp(ErrorCodes::BadReplyData, "config xml_key is not an RSA public key"));
            return;
        }
        if (param.success) param.success(QVConfigResp{*key, *xml});
    }, param.fail);
}

} // namespace

void TaviGameServerData::getConfig(const QVConfigParam& param) {
    engine::net::HttpHeaders headers;
    headers.emplace_back("X-TAVI-APP-ID", TaviCore::getAppid());
    headers.emplace_back("X-TAVI-VERSION", TaviAppInfo::current().version);
    headers.emplace_back("Content-Type", "application/json");
    QVNetReqCallback cb;
    // param is copied into both callbacks, since the reply comes after getConfig has returned.
    cb.success = [param](const QVNetData& d) { readConfigReply(d, param); };
    cb.fail = [param](const QVErrorResp& e) {
        TaviLogUtil::logI("TaviGameServerData getConfig fail", "errCode: " + e.errCode + " , errMsg: " + e.errMsg);
        report(param.fail, e);
    };
    NetManager::instance().sendPostText(TaviCore::serviceHost() + "/api/v2.index/config", "{}", headers, std::move(cb), 5);
}

void TaviGameServerData::manageRecord(const QVRecordParam* param) {
    if (!param) return;
    if (!TaviGameServerLogin::isLogin()) {
        TaviLogUtil::logE("TaviGameServerData", "manageRecord: user not login");
        report(param->fail, QVErrorResp(ErrorCodes::NotLoggedIn, "user not login"));
        return;
    }
    // The reply handler compares and echoes these values later, so it works on a copy and not on
    // the caller's pointer.
    const QVRecordParam p = *param;
    // Only save_record writes. Any other operation goes to getRecord, yet only take_record has its
    // record read from the reply; the rest are answered with the values sent.
    const bool save = p.operation_behavior == "save_record";
    TaviSignedCall call;
    call.method = p.operation_behavior;
    call.path = save ? "/api/v2.Game/updateRecord" : "/api/v2.Game/getRecord";
    call.params["uid"] = TaviGame::getUid();
    call.params["user_id"] = TaviGameServerLogin::getLoginUserId();
    if (save) {
        call.params["login_md5"] = p.login_md5;
        // Sent as 1 or 0, the form in which take_record reads it back.
        call.params["is_pay"] = p.is_pay ? 1 : 0;
    }
    call.failTag = p.operation_behavior + " fail";
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys& keys) {
        TaviLogUtil::logI(p.operation_behavior + " success", reply.result);
        const std::string& body = reply.result;
        if (body.empty()) {
            TaviLogUtil::logE("TaviGameServerData", "manageRecord: result is null or empty");
            report(p.fail, QVErrorResp(ErrorCodes::RecordReply, "Response body is empty"));
            return;
        }
        // Looks at the first character that isn't white space, so a reply such as an HTML page is
        // reported as a bad record reply before any parsing. The cast is needed because isspace is
        // undefined for negative char values.
        auto first = std::find_if(body.begin(), body.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
        if (first == body.end() || (*first != '{' && *first != '[')) {
            std::string line = "manageRecord: Invalid JSON format, starts with '";
            if (first != body.end()) line += *first;
            // Logs at most the first 200 characters; a shorter body is taken whole.
            line.append("'. Response: ").append(body, 0, 200);
            TaviLogUtil::logE("TaviGameServerData", line);
            report(p.fail, QVErrorResp(ErrorCodes::RecordReply, "Invalid JSON response from server"));
            return;
        }
        QVRecordResp r;
        r.operation_behavior = p.operation_behavior;
        if (p.operation_behavior != "take_record") {
            readStatusReply(reply, [&] {
                // Anything but a read is answered with what was sent, once the reply proves genuine.
                auto j = *engine::net::parseJson(body);
                // readStatusReply is given no keys, so the signature is checked here, with the iv
                // of this very request. Success must not run before this passes.
                if (!TaviHttpParams::checkSign(j, keys.iv)) {
                    report(p.fail, QVErrorResp(ErrorCodes::CheckSignFail, "check sign fail"));
                    return;
                }
                r.login_md5 = p.login_md5;
                r.is_pay = p.is_pay;
                if (p.success) p.success(r);
            }, p.fail);
            return;
        }
        readSignedReplyText(reply, keys, [&](const std::string& plain) {
            // No stored record is a valid answer: success runs with just operation_behavior filled
            // in.
            if (plain.empty() || plain == "null") {
                if (p.success) p.success(r);
                return;
            }
            engine::net::JsonReadError why{};
            auto j = engine::net::parseJson(plain, &why);
            // Depth is tested before the general parse failure, which would otherwise hide it
            // under BadReplyData.
            if (why == engine::net::JsonReadError::TooDeep) {
                report(p.fail, QVErrorResp(ErrorCodes::TooDeep, "reply data nests too deep"));
                return;
            }
            if (!j || !j->is_object()) {
                report(p.fail, QVErrorResp(ErrorCodes::BadReplyData, "reply data is not a JSON object"));
                return;
            }
            r.login_md5 = engine::net::memberText(*j, "login_md5").value_or("");
            // Paid means exactly 1; a missing or different value reads as not paid.
            r.is_pay = engine::net::memberInt64(*j, "is_pay").value_or(0) == 1;
            if (p.success) p.success(r);
        }, p.fail);
    }, p.fail);
}

} // namespace TaviGameSDK_Core
