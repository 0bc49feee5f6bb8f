#pragma once
// How the store takes a verified purchase answer: the verified product and order decide, not what was asked.
#include <functional>
#include <string>

namespace AppLogic {

enum class VerifiedSale {
    Grant,     // a product of ours under an order not granted yet
    Delivered, // an order granted already: nothing is granted again
    NotOurs,   // no order, or a product that sells nothing of ours: left to the restore
};

inline VerifiedSale JudgeVerifiedSale(const std::string &orderId, const std::string &productId,
                                      const std::function<bool(const std::string &)> &isOurProduct,
                                      const std::function<bool(const std::string &)> &isDelivered) {
    if (orderId.empty() || !isOurProduct(productId))
        return VerifiedSale::NotOurs;
    if (isDelivered(orderId))
        return VerifiedSale::Delivered;
    return VerifiedSale::Grant;
}

} // namespace AppLogic
