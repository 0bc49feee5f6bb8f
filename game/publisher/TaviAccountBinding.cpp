/*
 * Asks about and changes account bindings, and stores, reads and deletes a user's save data on the
 * service. An operation first passes a gate, then fills a TaviSignedCall and hands it to
 * sendSigned with a reply handler and the caller's fail. Binding calls need a finished start-up,
 * whereas the save data calls need a login. Operations that return values read them through
 * readSignedReply; those that only need a yes or no use readStatusReply.
 */
#include "game/publisher/TaviAccountBinding.h"

#include "game/publisher/TaviCore.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviRequest.h"

namespace TaviGameSDK_Core {

namespace {

// True lets the caller go on. False means fail has already been reported, so the caller must
// return at once without reporting again.
bool gateInit(const char* tag, const std::string& op, const FailCallback& fail) {
    if (TaviCore::isInitSDK()) return true;
    TaviLogUtil::logE(tag, op + ": sdk not initialized");
    report(fail, QVErrorResp(ErrorCodes::NotInitialized, "sdk not initialized"));
    return false;
}

// Same contract as gateInit, but tests for a login instead of a finished start-up.
bool gateLogin(const char* tag, const std::string& op, const FailCallback& fail) {
    if (TaviGameServerLogin::isLogin()) return true;
    TaviLogUtil::logE(tag, op + ": user not login");
    report(fail, QVErrorResp(ErrorCodes::NotLoggedIn, "user not login"));
    return false;
}

// Shared body of bindOn and bindChange. op appears only in the gate's log line, while method is
// the name the service sees: "bind_on" gives the path /api/v2.Third/bind_on.
void bindAccount(const char* op, const char* method, const QVBindingAccountParam& p) {
    if (!gateInit("TaviAccountBinding", op, p.fail)) return;
    TaviSignedCall call;
    call.method = method;
    call.path = std::string("/api/v2.Third/") + method;
    call.params["uid"] = p.uid;
    call.params["third_id"] = p.thirdId;
    call.params["third_type"] = p.thirdType;
    call.failTag = std::string("TaviAccountBinding ") + method + " fail";
    // p is copied into the handler because the reply can arrive after the caller's object is gone.
    // The inner lambda captures by reference, so it is valid only while this handler runs.
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys&) {
        readStatusReply(reply, [&] {
            if (p.success) p.success();
        }, p.fail);
    }, p.fail);
}

} // namespace

void TaviAccountBinding::bindQuery(const QVBindingQueryParam& p) {
    if (!gateInit("TaviAccountBinding", "bindQuery", p.fail)) return;
    TaviSignedCall call;
    call.method = "bindQuery";
    call.path = "/api/v2.Third/bind_query";
    call.params["uid"] = p.uid;
    call.params["third_id"] = p.third_id;
    call.params["type"] = p.query_type;
    call.failTag = "TaviAccountBinding bindQuery fail";
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& d) {
            QVBindingQueryResp r;
            // Bound means exactly 1; a missing member reads as 0 and so as not bound. The missing
            // texts below become empty rather than failing the query.
            r.isBind = engine::net::memberInt64(d, "is_bind").value_or(0) == 1;
            r.uid = engine::net::memberText(d, "uid").value_or("");
            r.userId = engine::net::memberText(d, "user_id").value_or("");
            r.thirdId = engine::net::memberText(d, "third_id").value_or("");
            r.thirdType = engine::net::memberText(d, "third_type").value_or("");
            // The list is passed on as compact JSON text for the caller to parse. Without the
            // member, the field keeps its initial value.
            if (d.is_object() && d.contains("bind_list")) r.bind_list = engine::net::writeCompact(d["bind_list"]);
            if (p.success) p.success(r);
        }, p.fail);
    }, p.fail);
}

void TaviAccountBinding::bindOn(const QVBindingAccountParam& p) { bindAccount("bindOn", "bind_on", p); }
void TaviAccountBinding::bindChange(const QVBindingAccountParam& p) { bindAccount("bindChange", "bind_change", p); }

void TaviBindingData::uploadData(const QVBindingUploadDataParam& p) {
    if (!gateLogin("TaviBindingData", "uploadData", p.fail)) return;
    TaviSignedCall call;
    call.method = "uploadData";
    call.path = "/api/v2.Third/saveFile";
    call.params["uid"] = p.uid;
    call.params["user_id"] = p.userId;
    call.params["data"] = p.gameData;
    call.params["ver"] = p.ver;
    call.failTag = "TaviBindingData uploadData fail";
    // Copying just the two callbacks keeps the save data itself out of the handler, which needs
    // nothing else from p.
    auto success = p.success;
    auto fail = p.fail;
    sendSigned(call, [success, fail](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& d) {
            QVBingdingDataResp r;
            // Only the time comes from the reply; ver keeps the running app's version, set by the
            // response's constructor.
            r.lastTime = engine::net::memberInt64(d, "last_time").value_or(0);
            if (success) success(r);
        }, fail);
    }, fail);
}

void TaviBindingData::requestData(const QVBindingRequestDataParam& p) {
    if (!gateLogin("TaviBindingData", "requestData", p.fail)) return;
    TaviSignedCall call;
    call.method = "requestData";
    call.path = "/api/v2.Third/getFile";
    call.params["uid"] = p.uid;
    call.params["user_id"] = p.userId;
    call.params["third_id"] = p.thirdId;
    call.params["type"] = p.type;
    call.failTag = "TaviBindingData requestData fail";
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& d) {
            auto data = engine::net::memberText(d, "data");
            // The save text is the one member that must be there. Without it fail runs, so a
            // missing file text can't pass for an empty save.
            if (!data) {
                report(p.fail, QVErrorResp(ErrorCodes::MissingMember, "file reply lacks data"));
                return;
            }
            QVBingdingDataResp r;
            r.gameData = *data;
            // Overwrites the constructor's default even when the member is missing, so an unknown
            // version shows as empty and not as the running app's version.
            r.ver = engine::net::memberText(d, "ver").value_or("");
            r.lastTime = engine::net::memberInt64(d, "last_time").value_or(0);
            if (p.success) p.success(r);
        }, p.fail);
    }, p.fail);
}

void TaviBindingData::deleteData(const QVBindingDeleteDataParam& p) {
    if (!gateLogin("TaviBindingData", "deleteData", p.fail)) return;
    TaviSignedCall call;
    call.method = "deleteData";
    call.path = "/api/v2.Third/logout";
    call.params["uid"] = p.uid;
    call.params["user_id"] = p.userId;
    call.failTag = "TaviBindingData deleteData fail";
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys&) {
        readStatusReply(reply, [&] {
            // The reply has no values to hand over, so success gets a default response whose ver
            // is the running app's version.
            if (p.success) p.success(QVBingdingDataResp{});
        }, p.fail);
    }, p.fail);
}

} // namespace TaviGameSDK_Core
