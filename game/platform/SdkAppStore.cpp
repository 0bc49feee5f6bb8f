// The store side of the store app handler: the product map, purchases with their analytics, prices and the
// restore of orders the service still holds unconsumed.
#include "game/platform/SdkAppHandlers.h"

#include "cfg/TbIAP.h"
#include "cfg/Tables.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/IapLookups.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/VerifiedSale.h"
#include "game/publisher/adapters/TaviIAP.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace AppLogic {

using namespace TaviGameSDK_Core;
using TaviGameSDK_IAP::TaviIAP;

namespace {

// One unconsumed order of the restore answer.
struct IapItem {
    std::string order_id, product_id;
};

std::vector<std::string> delivered() { return SdkAppGooglePlayHandler::DeliveredOrders(); }

void setDelivered(const std::vector<std::string>& ids) {
    engine::prefs::setString(SdkAppGooglePlayHandler::kDeliveredOrdersKey, nlohmann::json(ids).dump());
    engine::prefs::save();
}

bool listed(const std::string& orderId) {
    auto ids = delivered();
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

void list(const std::string& orderId) {
    auto ids = delivered();
    if (std::find(ids.begin(), ids.end(), orderId) != ids.end()) return;
    ids.push_back(orderId);
    setDelivered(ids);
}

void unlist(const std::string& orderId) {
    auto ids = delivered();
    if (std::erase(ids, orderId)) setDelivered(ids);
}

// The orders of a restore answer; none unless it is a JSON array of objects with text ids.
std::optional<std::vector<IapItem>> readOrders(const std::string& data) {
    auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    std::vector<IapItem> out;
    for (const auto& e : j) {
        if (!e.is_object()) return std::nullopt;
        auto o = e.find("order_id");
        auto p = e.find("product_id");
        if (o == e.end() || p == e.end() || !o->is_string() || !p->is_string()) return std::nullopt;
        out.push_back({o->get<std::string>(), p->get<std::string>()});
    }
    return out;
}

std::string purchaseDate() {
    auto t = static_cast<std::time_t>(Nerith::Framework::AppTimeUtil::GetNowSecond());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace

void SdkAppGooglePlayHandler::BuildProductMap() {
    _productInfo.clear();
    productIds_.clear();
    for (const auto& row : cfg::TableManager::Tables().TbIAP().DataList()) {
        if (!row || !row->IsEnable) continue;
        _productInfo[row->NameIdt] = row->Sku();
        productIds_.emplace_back(row->NameIdt, row->Sku());
    }
    for (const auto& [name, id] : productIds_) engine::logWarning("内购初始化 道具名称" + name + "道具id--->" + id);
}

void SdkAppGooglePlayHandler::InitIAP(std::function<void()> callback) {
    engine::logWarning("开始内购初始化");
    BuildProductMap();
    TaviIAP::QVPurchaseInitParam p;
    p.productIds = productIds_;
    engine::Ref<SdkAppGooglePlayHandler> self(this);
    p.success = [self, callback](const TaviIAP::QVPurchaseInitResp& r) {
        auto* h = self.get();
        if (!h) return;
        engine::logWarning("内购初始化成功");
        h->_productInfo = r.productInfo;
        if (callback) callback();
        h->QueryAndProcessOrders();
    };
    p.fail = [](const QVErrorResp& e) { engine::logWarning("内购初始化失败: " + e.errMsg + " (" + e.errCode + ")"); };
    // A deferred purchase that the store hands over later, verified by the service: granted like a restore.
    p.restored = [self](const TaviIAP::QVPurchaseResp& r) {
        WhenReadyToGrant([self, r] {
            if (auto* h = self.get()) h->OnOrderHandedOver(r.orderId, r.productId);
        });
    };
    TaviIAP::instance().initSDK(p);
}

void SdkAppGooglePlayHandler::OnOrderHandedOver(const std::string& orderId, const std::string& productId) {
    const auto* row = IapLookups::GetIapInfoBySku(productId);
    const auto* goods = row ? IapLookups::GetGoodItemsByIapId(*row) : nullptr;
    if (!goods) {
        engine::logWarning("SdkAppGooglePlayHandler: handed-over order " + orderId + " sells no goods item");
        return;
    }
    const int goodsId = goods->Id;
    if (grantedOrders_.count(orderId)) {
        engine::logWarning("SdkAppGooglePlayHandler: order " + orderId +
                           " was delivered already; nothing is granted");
        ConsumeOrder(orderId, [id = orderId] { unlist(id); });
        return;
    }
    grantedOrders_.insert(orderId);
    DeliverOrder(orderId, productId, [goodsId] { PlatformPorts().ApplyGoodsItem(goodsId, false); });
}

namespace {
// Per engine: a test's next game starts with nothing held.
struct HeldDeliveries {
    std::vector<std::function<void()>> list;
};
std::vector<std::function<void()>>& heldDeliveries() { return engine::service<HeldDeliveries>().list; }
} // namespace

void SdkAppGooglePlayHandler::WhenReadyToGrant(std::function<void()> delivery) {
    if (PlatformPorts().IsReadyToGrant()) {
        delivery();
        return;
    }
    engine::logInfo("SdkAppGooglePlayHandler: a restored order waits for the game to finish starting");
    heldDeliveries().push_back(std::move(delivery));
}

void SdkAppGooglePlayHandler::DeliverHeldOrders() {
    auto held = std::move(heldDeliveries());
    heldDeliveries().clear();
    for (auto& delivery : held) delivery();
}

void SdkAppGooglePlayHandler::DeliverOrder(const std::string& orderId, const std::string&, std::function<void()> grant) {
    if (listed(orderId)) {
        ConsumeOrder(orderId, [orderId] { unlist(orderId); });
        return;
    }
    list(orderId);
    if (grant) grant();
    ConsumeOrder(orderId, [orderId] { unlist(orderId); });
}

void SdkAppGooglePlayHandler::QueryAndProcessOrders() {
    engine::logWarning("开始内购补单");
    QVQueryOrderParam p;
    engine::Ref<SdkAppGooglePlayHandler> self(this);
    p.success = [self](const QVQueryOrderResp& r) {
        WhenReadyToGrant([self, r] {
            if (auto* h = self.get()) h->OnQueryOrderSuccess(r);
        });
    };
    p.fail = [](const QVErrorResp& e) { engine::logWarning("补单查询失败: " + e.errMsg + " (" + e.errCode + ")"); };
    TaviIAP::instance().queryOrder(p);
}

void SdkAppGooglePlayHandler::OnQueryOrderSuccess(const QVQueryOrderResp& result) {
    auto orders = readOrders(result.data);
    if (!orders) {
        // The reply text is the service's: never logged, and nothing is granted from it.
        engine::logWarning("SdkAppGooglePlayHandler: the unconsumed order list is no JSON array of orders");
        return;
    }
    for (const auto& order : *orders) {
        engine::logError("补单详细信息" + order.order_id + " " + order.product_id);
        if (listed(order.order_id)) {
            // Granted already; only the consume was lost.
            const std::string id = order.order_id;
            ConsumeOrder(id, [id] { unlist(id); });
            continue;
        }
        const auto* row = IapLookups::GetIapInfoBySku(order.product_id);
        const auto* goods = row ? IapLookups::GetGoodItemsByIapId(*row) : nullptr;
        if (!goods) {
            engine::logWarning("SdkAppGooglePlayHandler: unconsumed order " + order.order_id + " of product " +
                               order.product_id + " matches no goods item; left unconsumed");
            continue;
        }
        engine::logError("补单详细信息goodsItemInfo  " + std::to_string(goods->Id));
        const int goodsId = goods->Id;
        engine::Ref<SdkAppGooglePlayHandler> self(this);
        ConsumeOrder(order.order_id, [self, goodsId] {
            PlatformPorts().ApplyGoodsItem(goodsId, false);
            if (auto* h = self.get()) h->ShowReshipmentTip();
        });
    }
}

void SdkAppGooglePlayHandler::ConsumeOrder(const std::string& orderId, std::function<void()> onConsumed) {
    QVConsumeOrderParam p;
    p.orderId = orderId;
    p.success = [onConsumed] {
        if (onConsumed) onConsumed();
    };
    p.fail = [](const QVErrorResp& e) { engine::logWarning("消耗订单失败: " + e.errMsg + " (" + e.errCode + ")"); };
    TaviIAP::instance().consume(p);
}

void SdkAppGooglePlayHandler::ShowReshipmentTip() {
    MessageDialogInfo info;
    info.TitleType = TitleIconType::None;
    info.Content = Nerith::Framework::UiUtility::GetText("PurchaseOrder_Tips_Reshipment");
    PlatformPorts().OpenMessageDialogPage(info);
}

void SdkAppGooglePlayHandler::PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                                            std::function<void(const std::string&)> failCallback,
                                            const std::string& showType) {
    engine::logInfo("AppGooglePlayHandler.PurchaseInApp " + skuId);
    const auto* row = IapLookups::GetIapInfoBySku(skuId);
    TaviIAP::QVPurchaseParam p;
    p.productId = skuId;
    p.price = row ? IapLookups::PriceText(row->PriceEAS) : "0";
    engine::Ref<SdkAppGooglePlayHandler> self(this);
    // Each purchase keeps its own callbacks: a second purchase never takes the first one's answer.
    p.success = [self, skuId, showType, succCallback, failCallback](const TaviIAP::QVPurchaseResp& r) {
        auto* h = self.get();
        if (!h) return;
        // What the service verified is what was paid for; the product asked for only names the request.
        const auto sale = JudgeVerifiedSale(
            r.orderId, r.productId, [](const std::string &p) { return IapLookups::GetIapInfoBySku(p) != nullptr; },
            [h](const std::string &o) { return listed(o) || h->grantedOrders_.count(o) > 0; });
        if (sale == VerifiedSale::NotOurs) {
            // Left unlisted and unconsumed: the restore at the next start asks the service again.
            engine::logWarning("SdkAppGooglePlayHandler: the verified purchase of " + skuId + " names " +
                               (r.orderId.empty() ? std::string("no order") : "no product of ours") +
                               "; nothing is granted");
            if (failCallback) failCallback("verified purchase names no order or product of ours");
            return;
        }
        if (sale == VerifiedSale::Delivered) {
            engine::logWarning("SdkAppGooglePlayHandler: order " + r.orderId +
                               " was delivered already; nothing is granted");
            h->ConsumeOrder(r.orderId, [id = r.orderId] { unlist(id); });
            if (failCallback) failCallback("order delivered already");
            return;
        }
        // Listed before the grant, so a restore after a lost consume does not grant it again.
        list(r.orderId);
        h->grantedOrders_.insert(r.orderId);
        if (r.productId != skuId)
            engine::logWarning("SdkAppGooglePlayHandler: asked for " + skuId + ", the service verified " + r.productId);
        if (succCallback) succCallback(r.productId, r.orderId);
        h->HandlePurchaseSuccess(r.productId, r.orderId, showType);
    };
    p.fail = [self, skuId, showType, failCallback](const QVErrorResp& e) {
        if (failCallback) failCallback(e.errCode + e.errMsg);
        if (auto* h = self.get()) h->HandlePurchaseFailure(skuId, e, showType);
    };
    TaviIAP::instance().pay(p);
}

void SdkAppGooglePlayHandler::HandlePurchaseSuccess(const std::string& skuId, const std::string& orderId,
                                                    const std::string& showType) {
    ConsumeOrder(orderId, [orderId] { unlist(orderId); });
    const auto* row = IapLookups::GetIapInfoBySku(skuId);
    const std::string priceText = GetPriceById(skuId);
    const float price = row ? row->PriceEAS : 0.f;
    const std::string desc = row ? row->DescEAS : std::string();
    AnalyticsManager::OnShopPurchase(showType, skuId, priceText, orderId, price, desc);
    AnalyticsManager::OnAFCustomEvent("af_" + (row ? row->NameIdt : std::string()));
    const std::string date = purchaseDate();
    auto& ports = PlatformPorts();
    const int level = ports.GlobalPlayerLevel();
    AnalyticsManager::ShuShuUserSetOnce(AnalyticsParams{{"first_shop_purcharse_date", date},
                                                        {"first_purcharse_level", std::int64_t{level}},
                                                        {"first_purcharse_dollar", IapLookups::PriceValue(price)},
                                                        {"first_purcharse_id", skuId},
                                                        {"first_purcharse_map", std::int64_t{ports.TargetLevelId()}},
                                                        {"first_purcharse_name", desc}});
    AnalyticsManager::ShuShuUserAdd("total_iap_revenue", price);
    AnalyticsManager::ShuShuUserSet(AnalyticsParams{{"last_shop_purchase_date", date},
                                                    {"last_purchase_rank", std::int64_t{level}}});
}

void SdkAppGooglePlayHandler::HandlePurchaseFailure(const std::string& skuId, const QVErrorResp& error,
                                                    const std::string& showType) {
    const auto* row = IapLookups::GetIapInfoBySku(skuId);
    const std::string desc = row ? row->DescEAS : std::string();
    AnalyticsManager::OnPurchaseError(showType, skuId, error.errCode, error.errMsg, desc);
    AnalyticsManager::OnAFPurchaseErrorEvent(skuId, desc, error.errCode, error.errMsg);
}

std::string SdkAppGooglePlayHandler::GetPriceById(const std::string& skuId) {
    auto it = _productInfo.find(skuId);
    return it == _productInfo.end() ? std::string("loading") : it->second;
}

} // namespace AppLogic
