#pragma once
// The one front every store sale goes through: it covers the screen while the store works, runs the actions
// of the purchase an answer belongs to (once), shows the failure dialog, announces a success, and prices
// offers, with the undiscounted price worked back from advertised discounts.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace AppLogic {

class IAPManager final {
public:
    // The product and order the store verified, which pick the purchase they pay for.
    using SuccessAction = std::function<void(const std::string &productId, const std::string &orderId)>;
    static constexpr float kWaitingSeconds = 25.0f;

    // Starts the store; it restores undelivered orders by itself once it is ready.
    void Init();
    // Starts the store purchase of one TbIAP row. A row that is missing fails at once, showing nothing.
    void Purchase(cfg::Hearthold::IAPID iapId, SuccessAction onSuccess, std::function<void()> onFail,
                  const std::string &showType);
    // Purchases asked for whose store answer has not come yet.
    int PendingPurchases() const { return pending_; }

    std::string GetPriceStr(cfg::Hearthold::IAPID iapId) const;
    std::string GetOriginalPriceStr(cfg::Hearthold::IAPID iapId, float discount) const;
    std::string GetOriginalPriceStrByTwoDiscount(cfg::Hearthold::IAPID iapId, float discount, float discount2) const;
    // The undiscounted price of a store price text, "..." when the text or a discount is unusable.
    static std::string GetOriginalPriceInternal(const std::string &sku, const std::string &price,
                                                std::initializer_list<float> discounts);
    // (currency prefix, amount); ("", 0) unless the text is a non-digit prefix followed by a plain number.
    static std::pair<std::string, double> ParsePrice(const std::string &price);

    static std::string GetSKUByPlatform(const cfg::Hearthold::IAPItemInfo &row);
    static const cfg::Hearthold::IAPItemInfo *GetIapInfoBySku(const std::string &sku);
    static const cfg::Hearthold::GoodsItemInfo *GetGoodItemsByIapId(cfg::Hearthold::IAPID iapId);

private:
    struct Running;
    void OnPurchaseSucc(Running &running, const std::string &sku, const std::string &orderId);
    void OnPurchaseFailed(Running &running, const std::string &stateStr);

    int pending_ = 0;
};

} // namespace AppLogic
