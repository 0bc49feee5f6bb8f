#pragma once
// The store adapter: one purchase at a time. An order is created at the publisher's service first, then the
// store purchase runs; its receipt is journalled and verified, and only a verified purchase is a success.
#include "game/publisher/TaviTypes.h"

#include "engine/sdk/Sdk.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TaviGameSDK_IAP {

using TaviGameSDK_Core::QVErrorResp;

class TaviIAP final : public engine::sdk::StoreListener {
public:
    struct QVPurchaseResp {
        std::string productId, orderId;
        double payAmount = 0;
        bool isTest = false;
    };
    struct QVPurchaseInitResp {
        std::map<std::string, std::string> productInfo;   // store product id -> localised price
    };
    struct QVPurchaseInitParam {
        std::vector<std::pair<std::string, std::string>> productIds;   // product name -> store product id
        std::function<void(const QVPurchaseInitResp&)> success;
        TaviGameSDK_Core::FailCallback fail;
        // A purchase of an earlier run that the store hands over at its start, once the service verified it.
        std::function<void(const QVPurchaseResp&)> restored;
    };
    // The order whose store purchase is running, kept across runs so a purchase the store hands over after a
    // crash can still be verified against it.
    static constexpr const char* kPendingOrderKey = "tavi_pending_order";
    // Orders whose store purchase was deferred: [{"orderId":…,"productId":…}, …], oldest first. Each is verified
    // and handed to `restored` when the store hands its purchase over, in this run or a later one.
    static constexpr const char* kDeferredOrdersKey = "tavi_deferred_orders";
    // The pay answer of a deferred purchase: the adapter is free again, and the goods come through `restored`.
    static constexpr const char* kPendingCode = "40005";
    struct QVPurchaseParam {
        std::string productId, price, extra_info, notify_url;
        std::function<void(const QVPurchaseResp&)> success;
        TaviGameSDK_Core::FailCallback fail;
    };

    static TaviIAP& instance();

    void initSDK(const QVPurchaseInitParam& param);
    bool IsInitialized() const { return m_StoreStarted; }
    void StartStore();
    void pay(const QVPurchaseParam& param);
    void consume(const TaviGameSDK_Core::QVConsumeOrderParam& param);
    void queryOrder(const TaviGameSDK_Core::QVQueryOrderParam& param);

    // Store listener.
    void onInitialized() override;
    void onInitializeFailed(engine::sdk::InitFailureReason reason, const std::string& message) override;
    engine::sdk::ProcessingResult processPurchase(const engine::sdk::StoreProduct& purchase) override;
    void onPurchaseFailed(const std::string& productId, engine::sdk::PurchaseFailureReason reason,
                          const std::optional<std::string>& message) override;
    void onPurchaseDeferred(const std::string& productId) override;

    bool m_PurchaseInProgress = false;
    std::vector<std::pair<std::string, std::string>> mProductIds;
    QVPurchaseInitParam mQVPurchaseInitParam;
    std::string environment = "production";
    std::string mProductId;
    std::string mPrice = "0";
    std::string mOrderId;
    bool isClickPay = false;
    QVPurchaseParam mQVPurchaseParam;

private:
    void succeed(const QVPurchaseResp& r);
    void failWith(const char* code, const std::string& text);
    void failReason(engine::sdk::PurchaseFailureReason reason);
    bool tryConfirmPending(const std::string& productId);
    // The receipt texts the journal keeps: Android's purchase data and signature, iOS's payload and transaction.
    bool receiptTexts(const engine::sdk::StoreProduct& purchase, std::string& str1, std::string& str2, std::string& store);
    engine::sdk::ProcessingResult restore(const engine::sdk::StoreProduct& purchase);
    // Whether a store callback about productId answers the purchase that pay started.
    bool isRunningOrder(const std::string& productId) const;

    bool m_StoreStarted = false;
    bool m_Busy = false;   // from pay until its one answer: a second purchase is refused meanwhile
};

} // namespace TaviGameSDK_IAP
