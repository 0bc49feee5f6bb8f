/*
 * Creates, verifies, consumes and queries payment orders, and keeps a local journal of orders
 * still to be verified. Each service call passes the login gate, starts from orderCall and goes
 * out through sendSigned. The journal is one preferences value under order_key: a JSON array whose
 * elements are themselves JSON texts. checkLocalOrders sends the entries through verifyOrder
 * again, and a successful answer removes the matching entry.
 */
#include "game/publisher/TaviGameServerIAP.h"

#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGame.h"
#include "game/publisher/TaviGameServerLogin.h"
#include "game/publisher/TaviLogUtil.h"
#include "game/publisher/TaviRequest.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cctype>

namespace TaviGameSDK_Core {

namespace {

constexpr const char* kTag = "TaviGameServerIAP";
constexpr int kTimeout = 20;

// False means the refusal is already logged and reported, so the caller just returns.
// failOrderEvent has no callback to tell, so there a refusal shows only in the log.
bool gate(const char* op, const FailCallback& fail) {
    if (TaviGameServerLogin::isLogin()) return true;
    TaviLogUtil::logE(kTag, std::string(op) + ": user not login");
    report(fail, QVErrorResp(ErrorCodes::NotLoggedIn, "user not login"));
    return false;
}

// Reads the uid and user id at the moment of the call, so the login gate must come first.
TaviSignedCall orderCall(const char* method, const char* path) {
    TaviSignedCall call;
    call.method = method;
    call.path = path;
    call.timeout = kTimeout;
    call.params["uid"] = TaviGame::getUid();
    call.params["user_id"] = TaviGameServerLogin::getLoginUserId();
    call.failTag = std::string(kTag) + " " + method + " fail";
    return call;
}

// An empty string counts as blank too, since all_of is true for an empty range.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The journal's texts; an unreadable journal keeps whatever entries are still readable.
std::vector<std::string> readJournal(const std::string& text) {
    std::vector<std::string> out;
    // An empty journal is normal and returns before the parse, so it raises no warning.
    if (blank(text)) return out;
    auto j = engine::net::parseJson(text);
    if (!j || !j->is_array()) {
        engine::logWarning("TaviGameServerIAP: the local order journal is unreadable and is started again");
        return out;
    }
    // Elements that aren't strings are skipped: ["a",5,"b"] yields a and b. The next write then
    // drops them from the stored text as well.
    for (auto& e : *j)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// Replaces the whole journal and saves at once, so the change doesn't wait for a later save.
// Removing the last entry stores [], so the key still exists afterwards.
void writeJournal(const std::vector<std::string>& entries) {
    Json arr = Json::array();
    for (auto& e : entries) arr.push_back(e);
    engine::prefs::setString(TaviGameServerIAP::order_key, engine::net::writeCompact(arr));
    engine::prefs::save();
}

} // namespace

// Journal entries are found by comparing this whole text, so the same three values must always
// give the same string. A change of member names or layout would leave stored entries unmatched,
// and checkLocalOrders reads these names back.
std::string TaviGameServerIAP::entryText(const std::string& orderId, const std::string& str1, const std::string& str2) {
    Json e = Json::object();
    e["orderId"] = orderId;
    e["str1"] = str1;
    e["str2"] = str2;
    return engine::net::writeCompact(e);
}

std::vector<std::string> TaviGameServerIAP::localOrders() { return readJournal(engine::prefs::getString(order_key)); }

void TaviGameServerIAP::createOrder(const QVCreateOrderParam& p) {
    if (!gate("createOrder", p.fail)) return;
    auto call = orderCall("createOrder", "/api/v2.payment/createOrder");
    call.params["amount"] = p.price;
    call.params["amount_code"] = "USD";
    call.params["product_id"] = p.productId;
    // Zero means the caller made no choice: Android then sends 3 and every other platform 4. A
    // given 7 is sent as 7.
    call.params["pay_type"] = p.pay_type != 0 ? p.pay_type : (Platforms::isAndroid() ? 3 : 4);
    call.params["package"] = p.package.empty() ? TaviAppInfo::current().identifier : p.package;
    call.params["extra_info"] = p.extra_info;
    call.params["notify_url"] = p.notify_url;
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& d) {
            auto id = engine::net::memberText(d, "order_id");
            // An order without an id couldn't be verified or consumed later, so an empty id fails
            // like a missing one.
            if (!id || id->empty()) {
                report(p.fail, QVErrorResp(ErrorCodes::MissingMember, "order reply lacks order_id"));
                return;
            }
            if (p.success) p.success(QVCreateOrderResp{*id});
        }, p.fail);
    }, p.fail);
}

// No member is required here: missing ones become empty text, 0 or false, and the order still
// counts as answered.
QVVerifyOrderResp TaviGameServerIAP::readVerifiedOrder(const Json& d) {
    QVVerifyOrderResp r;
    r.orderId = engine::net::memberText(d, "order_id").value_or("");
    r.productId = engine::net::memberText(d, "product_id").value_or("");
    r.payAmount = engine::net::memberDouble(d, "pay_amount").value_or(0);
    r.isTest = engine::net::memberInt64(d, "is_test").value_or(0) == 1;
    return r;
}

void TaviGameServerIAP::verifyOrder(const QVVerifyOrderParam& p) {
    if (!gate("verifyOrder", p.fail)) return;
    // The match is exact. Any other text, an empty one included, takes the iOS path with payload
    // and transaction_id.
    const bool android = p.platform == "android";
    auto call = orderCall("verifyOrder", android ? "/api/v2.payment/verifyOrder" : "/api/v2.payment/verifyOrderIOS");
    call.params["order_id"] = p.orderId;
    if (android) {
        call.params["data_json"] = p.dataJson;
        call.params["sign"] = p.sign;
    } else {
        call.params["payload"] = p.payload;
        call.params["transaction_id"] = p.transactionId;
    }
    // Only the callbacks go into the handler, which keeps the receipt texts out of it.
    auto success = p.success;
    auto fail = p.fail;
    sendSigned(call, [success, fail](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReply(reply, keys, [&](const Json& d) {
            const QVVerifyOrderResp r = readVerifiedOrder(d);
            if (success) success(r);
        }, fail);
    }, fail);
}

void TaviGameServerIAP::consume(const QVConsumeOrderParam& p) {
    if (!gate("consume", p.fail)) return;
    auto call = orderCall("consume", "/api/v2.payment/cost");
    call.params["order_id"] = p.orderId;
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys&) {
        readStatusReply(reply, [&] {
            if (p.success) p.success();
        }, p.fail);
    }, p.fail);
}

void TaviGameServerIAP::queryOrder(const QVQueryOrderParam& p) {
    if (!gate("queryOrder", p.fail)) return;
    auto call = orderCall("queryOrder", "/api/v2.payment/queryOrder");
    sendSigned(call, [p](const QVNetData& reply, const TaviRequestKeys& keys) {
        readSignedReplyValue(reply, keys, [&](const Json& d) {
            // The value is handed on as compact JSON text; its structure is left to the caller.
            if (p.success) p.success(QVQueryOrderResp{engine::net::writeCompact(d)});
        }, p.fail);
    }, p.fail);
}

void TaviGameServerIAP::failOrderEvent(const QVFailOrderEventParam& p) {
    if (!gate("failOrderEvent", nullptr)) return;
    auto call = orderCall("failOrderEvent", "/api/v2.payment/failOrder");
    call.params["status"] = p.status;
    call.params["order_id"] = p.orderId;
    call.params["fail_msg"] = p.failMsg;
    // A delivered reply of any status counts as delivered; only the transport can fail it.
    sendSigned(call, [](const QVNetData& reply, const TaviRequestKeys&) {
        TaviLogUtil::logI("TaviGameServerIAP failOrderEvent success:", reply.result);
    }, nullptr);
}

void TaviGameServerIAP::saveLocalOrders(const std::string& orderId, const std::string& str1, const std::string& str2) {
    auto entries = localOrders();
    // Duplicates aren't filtered: saving the same order twice makes two entries, and
    // deleteListOrder removes one per call.
    entries.push_back(entryText(orderId, str1, str2));
    writeJournal(entries);
}

void TaviGameServerIAP::deleteListOrder(const std::string& orderId, const std::string& str1, const std::string& str2) {
    if (!engine::prefs::hasKey(order_key) || blank(engine::prefs::getString(order_key))) return;
    auto entries = localOrders();
    auto it = std::find(entries.begin(), entries.end(), entryText(orderId, str1, str2));
    // With no exact match of id and both strings, the journal is left unwritten.
    if (it == entries.end()) return;
    entries.erase(it);
    writeJournal(entries);
}

void TaviGameServerIAP::checkLocalOrders() {
    if (!engine::prefs::hasKey(order_key)) {
        TaviLogUtil::logI("TaviIAP", "checkLocalOrders: no local orders");
        return;
    }
    auto entries = localOrders();
    // The journal holds receipts: only their number and order ids are logged.
    TaviLogUtil::logI("TaviIAP", "checkLocalOrders local_orders: " + std::to_string(entries.size()) + " entries");
    // The loop runs over its own copy of the journal. Deletions read and write the stored text, so
    // they can't disturb the iteration.
    for (const auto& text : entries) {
        auto e = engine::net::parseJson(text);
        if (!e || !e->is_object()) continue;
        std::string orderId = engine::net::memberText(*e, "orderId").value_or("");
        std::string str1 = engine::net::memberText(*e, "str1").value_or("");
        std::string str2 = engine::net::memberText(*e, "str2").value_or("");
        TaviLogUtil::logI("TaviIAP", "checkLocalOrders order_id: " + orderId);
        QVVerifyOrderParam v;
        // str1 and str2 have a meaning per platform: data and signature on Android, payload and
        // transaction id on iOS. Whoever saves an entry must keep to that order. On other
        // platforms entries are skipped and stay stored.
        if (Platforms::isAndroid()) {
            v.platform = "android";
            v.dataJson = str1;
            v.sign = str2;
        } else if (Platforms::isIos()) {
            v.platform = "ios";
            v.payload = str1;
            v.transactionId = str2;
        } else {
            continue;
        }
        v.orderId = orderId;
        // The entry goes once the service confirms the order and the returned id with both strings
        // rebuilds its text. No fail callback is set, so an entry whose check fails stays for the
        // next run.
        v.success = [str1, str2](const QVVerifyOrderResp& r) { deleteListOrder(r.orderId, str1, str2); };
        verifyOrder(v);
    }
}

} // namespace TaviGameSDK_Core
