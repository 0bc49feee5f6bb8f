#pragma once
// The store as goods use it: buy one store product, read its price. The game fills it with the platform's
// store; tests script their own.
#include "cfg/Enums.h"

#include <functional>
#include <optional>
#include <string>

namespace AppLogic {

class IGoodsStore {
public:
    virtual ~IGoodsStore() = default;
    // Answers each call exactly once: onSuccess with the product and order the service verified (the product
    // may differ from the one asked for), or onFail (also for an id without a TbIAP row, then before returning).
    virtual void Purchase(cfg::Hearthold::IAPID iapId,
                          std::function<void(const std::string &productId, const std::string &orderId)> onSuccess,
                          std::function<void()> onFail, const std::string &showType) = 0;
    // The store's localised price text; empty while the store has not answered.
    virtual std::string GetPriceStr(cfg::Hearthold::IAPID iapId) = 0;
    // The store product id of that TbIAP row; none when the row is missing.
    virtual std::optional<std::string> ProductId(cfg::Hearthold::IAPID iapId) = 0;
};

} // namespace AppLogic
