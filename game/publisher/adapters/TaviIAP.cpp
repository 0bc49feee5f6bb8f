/*
 * Takes a purchase from order creation through the store to receipt verification, and matches
 * purchases the store hands over later to the orders they belong to. pay creates the order and
 * starts the store purchase; processPurchase then verifies the receipt, and succeed or failWith
 * gives the caller its answer. m_Busy covers that whole span, while m_PurchaseInProgress covers
 * the part in which a store callback may answer the running order. Purchases that do not answer it
 * go to restore, which looks for their order in two prefs entries, one for the running order and
 * one for deferred ones.
 */
#include "game/publisher/adapters/TaviIAP.h"

#include "game/publisher/TaviEnvironment.h"
#include "game/publisher/TaviGameServerIAP.h"
#include "game/publisher/TaviHttpParams.h"
#include "game/publisher/TaviLogUtil.h"

#include "engine/core/Engine.h"
#include "engine/net/CompactJson.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace TaviGameSDK_IAP {

using namespace TaviGameSDK_Core;
using engine::sdk::PurchaseFailureReason;

namespace {
constexpr const char* kTag = "TaviIAP";
const char* kUnavailable = "设备未安装相关服务或系统不支持内购功能，或未登录账号";
const char* kNoProduct = "开发平台没有配置可供购买的产品";
const char* kCancelled = "取消支付";
std::string otherText(PurchaseFailureReason r) { return std::string("支付或网络请求出错 ") + engine::sdk::reasonName(r); }
const char* kNotPurchasable = "FAIL. Not purchasing product, either is not found or is not available for purchase";
const char* kPending = "支付待确认，完成后自动到账";

// Store callbacks name a product but no order, so this pair is what leads from a handed-over
// purchase back to the order created for it.
struct OrderRef {
    std::string orderId, productId;
};

// An entry without an order id, with an empty one, or without a product id is treated as no order
// at all.
std::optional<OrderRef> readOrder(const Json& j) {
    auto id = engine::net::memberText(j, "orderId");
    auto product = engine::net::memberText(j, "productId");
    if (!id || id->empty() || !product) return std::nullopt;
    return OrderRef{*id, *product};
}

Json orderJson(const OrderRef& o) {
    Json j = Json::object();
    j["orderId"] = o.orderId;
    j["productId"] = o.productId;
    return j;
}

// Missing or malformed text gives an empty list, and unreadable elements are skipped. A skipped
// element is gone for good once writeDeferred stores the list again.
std::vector<OrderRef> readDeferred() {
    std::vector<OrderRef> out;
    auto j = engine::net::parseJson(engine::prefs::getString(TaviIAP::kDeferredOrdersKey));
    if (!j || !j->is_array()) return out;
    for (auto& e : *j)
        if (auto o = readOrder(e)) out.push_back(*o);
    return out;
}

// Replaces the whole stored list, so callers read it, change it and write it back. An empty list
// removes the key.
void writeDeferred(const std::vector<OrderRef>& orders) {
    if (orders.empty()) {
        engine::prefs::deleteKey(TaviIAP::kDeferredOrdersKey);
    } else {
        Json arr = Json::array();
        for (auto& o : orders) arr.push_back(orderJson(o));
        engine::prefs::setString(TaviIAP::kDeferredOrdersKey, engine::net::writeCompact(arr));
    }
    engine::prefs::save();
}

std::optional<OrderRef> readPending() {
    auto j = engine::net::parseJson(engine::prefs::getString(TaviIAP::kPendingOrderKey));
    return j ? readOrder(*j) : std::nullopt;
}
} // namespace

TaviIAP& TaviIAP::instance() { return engine::service<TaviIAP>(); }

void TaviIAP::initSDK(const QVPurchaseInitParam& param) {
    try {
        engine::sdk::store().initServices(environment);
    } catch (...) {
        // The store can start without the online services.
    }
    // Both members are filled before StartStore, which reads the ids and whose outcome is reported
    // through the stored callbacks.
    mProductIds = param.productIds;
    mQVPurchaseInitParam = param;
    TaviGameServerIAP::checkLocalOrders();
    StartStore();
}

// Does nothing without products or once the store has started. After a failed start m_StoreStarted
// is still false, so it can be called again, as pay does.
void TaviIAP::StartStore() {
    if (mProductIds.empty() || m_StoreStarted) return;
    std::vector<std::string> ids;
    for (auto& [name, id] : mProductIds) {
        TaviLogUtil::logI(kTag, "add product: " + id);
        ids.push_back(id);
    }
    engine::sdk::store().start(ids, this);
}

void TaviIAP::onInitialized() {
    TaviLogUtil::logI(kTag, "SDK OnInitialized Succ !");
    // Set before the success callback, so that a pay made from inside it is not turned away as
    // uninitialised.
    m_StoreStarted = true;
    QVPurchaseInitResp r;
    for (auto& p : engine::sdk::store().products()) r.productInfo[p.id] = p.localizedPrice;
    if (mQVPurchaseInitParam.success) mQVPurchaseInitParam.success(r);
}

// m_StoreStarted stays false here, so a later pay is answered with 40001 and triggers another
// start.
void TaviIAP::onInitializeFailed(engine::sdk::InitFailureReason reason, const std::string& message) {
    TaviLogUtil::logE(kTag, "SDK OnInitializeFailed: " + message);
    QVErrorResp e;
    switch (reason) {
    case engine::sdk::InitFailureReason::PurchasingUnavailable:
        TaviLogUtil::logE(kTag, "OnInitializeFailed: Billing disabled! Ask the user if billing is disabled in device settings.");
        e = {"40001", kUnavailable};
        break;
    case engine::sdk::InitFailureReason::NoProductsAvailable:
        TaviLogUtil::logE(kTag, "OnInitializeFailed: No products available for purchase! Developer configuration error; check product metadata!");
        e = {"40002", kNoProduct};
        break;
    case engine::sdk::InitFailureReason::AppNotKnown:
        TaviLogUtil::logE(kTag, "OnInitializeFailed: Is your App correctly uploaded on the relevant publisher console?");
        e = {"40001", kUnavailable};
        break;
    default: break;
    }
    if (mQVPurchaseInitParam.fail) mQVPurchaseInitParam.fail(e);
}

// Answers through the callbacks in param, possibly before it returns. Once the busy check has
// passed, the product, price and callbacks sit in members that the later store and service
// callbacks read; m_Busy keeps another pay from overwriting them.
void TaviIAP::pay(const QVPurchaseParam& param) {
    if (m_Busy) {
        // Refused, not dropped: the caller is told, and the purchase in progress keeps its own callbacks.
        if (param.fail) param.fail(QVErrorResp("40004", otherText(PurchaseFailureReason::ExistingPurchasePending)));
        return;
    }
    // Nothing here sets this back, so it means that pay was accepted at least once in this run.
    // isRunningOrder does the finer test.
    isClickPay = true;
    mProductId = param.productId;
    mPrice = param.price;
    mQVPurchaseParam = param;
    if (!IsInitialized()) {
        TaviLogUtil::logE(kTag, "SDK Not initialized");
        m_Busy = true;
        failWith("40001", kUnavailable);
        // The caller has already been told that this attempt failed. The start is for the next
        // one, and this purchase is not resumed when the store opens.
        StartStore();
        return;
    }
    // Taken before the order is requested, so a second pay is refused while the service is still
    // creating it.
    m_Busy = true;
    QVCreateOrderParam order;
    order.productId = mProductId;
    order.price = mPrice;
    order.extra_info = param.extra_info;
    order.notify_url = param.notify_url;
    order.success = [this](const QVCreateOrderResp& r) {
        mOrderId = r.orderId;
        auto product = engine::sdk::store().product(mProductId);
        if (!product || !product->availableToPurchase) {
            TaviLogUtil::logE(kTag, kNotPurchasable);
            // Reported before failWith, whose callback may start a new purchase and so replace
            // mOrderId.
            TaviGameServerIAP::failOrderEvent({4, mOrderId, kNotPurchasable});
            failWith("40002", kNoProduct);
            return;
        }
        TaviLogUtil::logI(kTag, "Purchasing product asychronously: " + product->id);
        Json pending = Json::object();
        pending["orderId"] = mOrderId;
        pending["productId"] = product->id;
        // Saved before the store purchase starts. If the run ends in between, the next one can
        // still find the order through readPending when the store hands the purchase over.
        engine::prefs::setString(kPendingOrderKey, engine::net::writeCompact(pending));
        engine::prefs::save();
        m_PurchaseInProgress = true;   // before the call: a store may answer inside it
        engine::sdk::store().initiatePurchase(product->id);
    };
    // The service's own error is not passed on: the caller gets 40004 with the text for an unknown
    // reason.
    order.fail = [this](const QVErrorResp&) { failReason(PurchaseFailureReason::Unknown); };
    TaviGameServerIAP::createOrder(order);
}

// Confirms at most once per running purchase, since it clears the flag it tests. From then on
// isRunningOrder is false, while m_Busy still refuses a new pay until the answer is given.
bool TaviIAP::tryConfirmPending(const std::string& productId) {
    auto product = engine::sdk::store().product(productId);
    if (!product || !product->availableToPurchase || !m_PurchaseInProgress) return false;
    engine::sdk::store().confirmPendingPurchase(productId);
    m_PurchaseInProgress = false;
    TaviLogUtil::logI(kTag, "DoConfirmPendingPurchase OK");
    return true;
}

// The result tells only whether the platform has a verification form, not whether the receipt
// could be read: missing or malformed parts become empty strings. store is filled on every
// platform, so callers can test it even when the result is false.
bool TaviIAP::receiptTexts(const engine::sdk::StoreProduct& purchase, std::string& str1, std::string& str2, std::string& store) {
    auto receipt = engine::net::parseJson(purchase.receipt);
    store = receipt ? engine::net::memberText(*receipt, "Store").value_or("") : "";
    std::string payload = receipt ? engine::net::memberText(*receipt, "Payload").value_or("") : "";
    if (Platforms::isAndroid()) {
        // On Android the payload is itself JSON text inside the receipt, holding the signed data
        // and its signature, so it is parsed a second time.
        auto inner = engine::net::parseJson(payload);
        str1 = inner ? engine::net::memberText(*inner, "json").value_or("") : "";
        str2 = inner ? engine::net::memberText(*inner, "signature").value_or("") : "";
        return true;
    }
    if (Platforms::isIos()) {
        str1 = payload;
        str2 = purchase.transactionId;
        return true;
    }
    return false;
}

// The product must match as well: while a purchase of product A runs, a handed-over purchase of
// product B gives false and goes to restore.
bool TaviIAP::isRunningOrder(const std::string& productId) const {
    return m_Busy && m_PurchaseInProgress && productId == mProductId;
}

engine::sdk::ProcessingResult TaviIAP::restore(const engine::sdk::StoreProduct& purchase) {
    // Its order: one whose purchase was deferred, or the one an earlier run left running. While a purchase of
    // ours runs, its order is not a candidate: a purchase of another product never answers it.
    std::optional<OrderRef> order;
    bool deferred = false;
    // The list is oldest first, so with two deferred orders for the same product the older one is
    // taken.
    for (auto& o : readDeferred())
        if (o.productId == purchase.id) {
            order = o;
            deferred = true;
            break;
        }
    // While pay is busy, the pending entry may be that of the running order, so it is read only
    // when the adapter is free.
    if (!order && !m_Busy)
        if (auto p = readPending(); p && p->productId == purchase.id) order = p;
    std::string str1, str2, store;
    // receiptTexts runs inside the condition, after an order has been found, and fills the strings
    // used below.
    if (!order || !receiptTexts(purchase, str1, str2, store) || store == "fake") {
        // Nothing of ours to tie it to: the store finishes it; the service's order list restores what it knows.
        return engine::sdk::ProcessingResult::Complete;
    }
    const std::string orderId = order->orderId;
    // Journalled before the service is asked, so the receipt is on record if the run ends before
    // the answer.
    TaviGameServerIAP::saveLocalOrders(orderId, str1, str2);
    QVVerifyOrderParam v;
    v.platform = Platforms::isAndroid() ? "android" : "ios";
    v.orderId = orderId;
    v.productId = purchase.id;
    v.dataJson = v.sign = v.payload = v.transactionId = "";
    if (Platforms::isAndroid()) v.dataJson = str1, v.sign = str2;
    else v.payload = str1, v.transactionId = str2;
    // The answer can come after this method has returned, so the texts and ids are captured as
    // copies.
    v.success = [this, str1, str2, id = purchase.id, orderId, deferred](const QVVerifyOrderResp& r) {
        TaviGameServerIAP::deleteListOrder(r.orderId, str1, str2);
        if (deferred) {
            auto list = readDeferred();
            // The list is read afresh because it may have changed since the request. Matching by
            // order id, not product, keeps another deferred order for the same product.
            std::erase_if(list, [&](const OrderRef& o) { return o.orderId == orderId; });
            writeDeferred(list);
        } else if (auto p = readPending(); p && p->orderId == orderId) {
            engine::prefs::deleteKey(kPendingOrderKey);   // only this order's entry: a new purchase may run by now
            engine::prefs::save();
        }
        engine::sdk::store().confirmPendingPurchase(id);
        if (mQVPurchaseInitParam.restored) mQVPurchaseInitParam.restored({r.productId, r.orderId, r.payAmount, r.isTest});
    };
    // A failed verification is reported, but neither the stored order nor the store purchase is
    // closed here, so the purchase can still be matched if it is handed over again.
    v.fail = [orderId](const QVErrorResp& e) { TaviGameServerIAP::failOrderEvent({7, orderId, e.errMsg}); };
    TaviGameServerIAP::verifyOrder(v);
    // Pending keeps the purchase open at the store until the success callback confirms it.
    return engine::sdk::ProcessingResult::Pending;
}

// Tells the store whether the purchase is finished. Complete closes it now; Pending leaves that to
// a separate confirmation.
engine::sdk::ProcessingResult TaviIAP::processPurchase(const engine::sdk::StoreProduct& purchase) {
    // Handed over without a purchase of ours running, or a purchase of another product than the running one
    // (an older or deferred one): never credited to the running order, which waits for its own product.
    if (!isClickPay || !isRunningOrder(purchase.id)) return restore(purchase);
    std::string str1, str2, store;
    bool verifiable = receiptTexts(purchase, str1, str2, store);
    if (store == "fake") {
        // The simulated store's receipt proves nothing: granted only in debug builds with debugging on.
#ifdef HH_DEBUG_BUILD
        if (TaviLogUtil::isDebug()) {
            TaviLogUtil::logI(kTag, "simulated store: receipt granted unverified");
            // There is no verified order to quote, so the current Unix time stands in as the order
            // id, with amount 0 and the test flag set.
            succeed({purchase.id, std::to_string(nowUnixSeconds()), 0, true});
            return engine::sdk::ProcessingResult::Complete;
        }
#endif
        // In all other cases a simulated receipt fails the purchase, yet the store is told
        // Complete so that it does not keep the purchase open.
        failReason(PurchaseFailureReason::SignatureInvalid);
        return engine::sdk::ProcessingResult::Complete;
    }
    tryConfirmPending(purchase.id);
    if (!verifiable) {
        // No verification road on this platform: say so rather than leave the buyer waiting.
        failReason(PurchaseFailureReason::Unknown);
        return engine::sdk::ProcessingResult::Pending;
    }
    QVVerifyOrderParam v;
    v.orderId = mOrderId;
    v.productId = purchase.id;
    if (Platforms::isAndroid()) {
        v.platform = "android";
        v.dataJson = str1;
        v.sign = str2;
    } else {
        v.platform = "ios";
        v.payload = str1;
        v.transactionId = str2;
    }
    // Written before verifyOrder, because the success callback removes this same entry and may run
    // inside that call.
    TaviGameServerIAP::saveLocalOrders(mOrderId, str1, str2);
    v.success = [this, str1, str2](const QVVerifyOrderResp& r) {
        TaviGameServerIAP::deleteListOrder(r.orderId, str1, str2);
        succeed({r.productId, r.orderId, r.payAmount, r.isTest});
    };
    // The journal entry is not deleted on this path, unlike on success. The order is reported
    // first because failReason runs the caller's callback, which may start another purchase.
    v.fail = [this](const QVErrorResp& e) {
        TaviGameServerIAP::failOrderEvent({7, mOrderId, e.errMsg});
        failReason(PurchaseFailureReason::Unknown);
    };
    TaviGameServerIAP::verifyOrder(v);
    return engine::sdk::ProcessingResult::Pending;
}

// Either the running purchase failed, and the caller of pay is answered, or an earlier deferred
// one was declined, and just its stored order is closed. With several deferred orders for one
// product, the oldest is taken.
void TaviIAP::onPurchaseFailed(const std::string& productId, PurchaseFailureReason reason, const std::optional<std::string>& message) {
    std::string text = std::string("reason: ") + engine::sdk::reasonName(reason);
    if (message) text += " ,message: " + *message;
    TaviLogUtil::logE(kTag, productId + " " + text);
    if (!isRunningOrder(productId)) {
        // A deferred purchase that was declined: its order is reported and forgotten; a running one is not touched.
        auto list = readDeferred();
        auto it = std::find_if(list.begin(), list.end(), [&](const OrderRef& o) { return o.productId == productId; });
        if (it == list.end()) return;   // not a purchase of ours
        TaviGameServerIAP::failOrderEvent({4, it->orderId, text});
        list.erase(it);
        writeDeferred(list);
        return;
    }
    TaviGameServerIAP::failOrderEvent({4, mOrderId, text});
    failReason(reason);
}

void TaviIAP::onPurchaseDeferred(const std::string& productId) {
    if (!isRunningOrder(productId)) return;
    TaviLogUtil::logI(kTag, "purchase deferred: " + productId);
    // The order joins the deferred list before failWith deletes the pending entry. The other way
    // round, an interruption between the two could leave the order in neither place.
    auto list = readDeferred();
    list.push_back({mOrderId, productId});
    writeDeferred(list);
    // The buyer is told now and may buy something else; the goods follow when the store hands the purchase over.
    failWith(kPendingCode, kPending);
}

// Both calls go straight to the service and do not look at m_Busy, so they work during a purchase
// too.
void TaviIAP::consume(const QVConsumeOrderParam& param) { TaviGameServerIAP::consume(param); }
void TaviIAP::queryOrder(const QVQueryOrderParam& param) { TaviGameServerIAP::queryOrder(param); }

// Three reasons have their own code. The rest share 40004, and the reason name in the text tells
// them apart.
void TaviIAP::failReason(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return failWith("40001", kUnavailable);
    case PurchaseFailureReason::ProductUnavailable: return failWith("40002", kNoProduct);
    case PurchaseFailureReason::UserCancelled: return failWith("40003", kCancelled);
    default: return failWith("40004", otherText(reason));
    }
}

// The state is cleared before the callback, so the caller may start the next purchase from inside
// it. The callback is copied first because that new pay overwrites mQVPurchaseParam while it is
// still running.
void TaviIAP::succeed(const QVPurchaseResp& r) {
    m_Busy = false;
    m_PurchaseInProgress = false;
    engine::prefs::deleteKey(kPendingOrderKey);
    auto cb = mQVPurchaseParam.success;
    if (cb) cb(r);
}

// Frees the adapter before answering, and copies the callback, for the same reasons as succeed.
// Deferred purchases end here too, with kPendingCode, so a call to fail does not always mean that
// the purchase is lost.
void TaviIAP::failWith(const char* code, const std::string& text) {
    m_Busy = false;
    m_PurchaseInProgress = false;
    engine::prefs::deleteKey(kPendingOrderKey);
    auto cb = mQVPurchaseParam.fail;
    if (cb) cb(QVErrorResp(code, text));
}

} // namespace TaviGameSDK_IAP
