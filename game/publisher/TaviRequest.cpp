#include "game/publisher/TaviRequest.h"

#include "game/publisher/NetManager.h"
#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviLogUtil.h"

namespace TaviGameSDK_Core {

namespace {

void reportTooDeep(const FailCallback& fail) {
    report(fail, QVErrorResp(ErrorCodes::TooDeep,
                             "reply nests deeper than " + std::to_string(engine::net::kMaxJsonDepth) + " levels"));
}

// The envelope's "status" and "message"; false (after fail) when the reply is no object or has no status.
bool readStatus(const QVNetData& reply, Json& parsed, std::int64_t& status, const FailCallback& fail) {
    engine::net::JsonReadError why{};
    auto j = engine::net::parseJson(reply.result, &why);
    if (why == engine::net::JsonReadError::TooDeep) {
        reportTooDeep(fail);
        return false;
    }
    if (!j || !j->is_object()) {
        report(fail, QVErrorResp(ErrorCodes::BadReply, "reply is not a JSON object"));
        return false;
    }
    auto s = engine::net::memberInt64(*j, "status");
    if (!s) {
        report(fail, QVErrorResp(ErrorCodes::BadReply, "reply has no status"));
        return false;
    }
    parsed = std::move(*j);
    status = *s;
    if (status != 200) {
        report(fail, QVErrorResp(engine::net::memberText(parsed, "status").value_or(""),
                                 engine::net::memberText(parsed, "message").value_or("")));
        return false;
    }
    return true;
}

} // namespace

void sendSigned(const TaviSignedCall& call, ReplyReader reader, FailCallback fail) {
    TaviRequestKeys keys;
    std::string nonce = TaviHttpParams::CreatRandomString(16);
    std::int64_t timestamp = nowUnixSeconds();
    keys.iv = TaviHttpParams::GetIv();
    keys.key = TaviHttpParams::GetAesKey(keys.iv, nonce, timestamp);
    auto headers = TaviHttpParams::getHeaders(call.method, keys.key, keys.iv, nonce, timestamp);
    if (!headers) {
        TaviLogUtil::logE(call.failTag, "no usable server key: the request is not sent");
        report(fail, QVErrorResp(ErrorCodes::NoServerKey, "the server's RSA key is missing"));
        return;
    }
    auto body = TaviHttpParams::getBody(call.params, keys.key, keys.iv);
    QVNetReqCallback cb;
    cb.success = [reader = std::move(reader), keys](const QVNetData& d) { reader(d, keys); };
    cb.fail = [fail, tag = call.failTag](const QVErrorResp& e) {
        TaviLogUtil::logE(tag, "errCode: " + e.errCode + " , errMsg: " + e.errMsg);
        report(fail, e);
    };
    NetManager::instance().sendPostJson(TaviCore::serviceHost() + call.path, body, *headers, std::move(cb), call.timeout);
}

void readSignedReplyText(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const std::string&)>& ok,
                         const FailCallback& fail) {
    Json parsed;
    std::int64_t status = 0;
    if (!readStatus(reply, parsed, status, fail)) return;
    if (!TaviHttpParams::checkSign(parsed, keys.iv)) {
        report(fail, QVErrorResp(ErrorCodes::CheckSignFail, "check sign fail"));
        return;
    }
    auto plain = TaviHttpParams::decryptData(parsed, keys.key, keys.iv);
    if (!plain) {
        report(fail, QVErrorResp(ErrorCodes::BadReplyData, "reply data can not be decrypted"));
        return;
    }
    ok(*plain);
}

void readSignedReply(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const Json&)>& ok,
                     const FailCallback& fail) {
    readSignedReplyValue(reply, keys, [&](const Json& data) {
        // Every operation reads members: null, an array, a number or a text would pass as success with empty fields.
        if (!data.is_object()) {
            report(fail, QVErrorResp(ErrorCodes::MissingMember, "reply data is not a JSON object"));
            return;
        }
        ok(data);
    }, fail);
}

void readSignedReplyValue(const QVNetData& reply, const TaviRequestKeys& keys, const std::function<void(const Json&)>& ok,
                          const FailCallback& fail) {
    readSignedReplyText(reply, keys, [&](const std::string& plain) {
        engine::net::JsonReadError why{};
        auto j = engine::net::parseJson(plain, &why);
        if (why == engine::net::JsonReadError::TooDeep) return reportTooDeep(fail);
        if (!j) {
            report(fail, QVErrorResp(ErrorCodes::BadReplyData, "reply data is not JSON"));
            return;
        }
        ok(*j);
    }, fail);
}

void readStatusReply(const QVNetData& reply, const std::function<void()>& ok, const FailCallback& fail) {
    Json parsed;
    std::int64_t status = 0;
    if (!readStatus(reply, parsed, status, fail)) return;
    ok();
}

} // namespace TaviGameSDK_Core
