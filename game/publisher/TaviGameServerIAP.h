#pragma once
// Payment orders at the service, and the local order journal: a receipt is journalled before it is sent for
// verification and removed only when the service verified it, so a receipt is never lost to a failed call.
#include "game/publisher/TaviTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace TaviGameSDK_Core {

class TaviGameServerIAP {
public:
    static constexpr const char* order_key = "tavi_local_orders";

    static void createOrder(const QVCreateOrderParam& param);
    static void verifyOrder(const QVVerifyOrderParam& param);
    // The members of a verify reply's data: the order and the product the service says were paid for.
    static QVVerifyOrderResp readVerifiedOrder(const nlohmann::ordered_json& data);
    static void consume(const QVConsumeOrderParam& param);
    static void queryOrder(const QVQueryOrderParam& param);
    // Reports to nobody.
    static void failOrderEvent(const QVFailOrderEventParam& param);

    static void saveLocalOrders(const std::string& orderId, const std::string& str1, const std::string& str2);
    static void deleteListOrder(const std::string& orderId, const std::string& str1, const std::string& str2);
    // Verifies every journalled order again; grants nothing.
    static void checkLocalOrders();

    // The journal's entry texts, in order.
    static std::vector<std::string> localOrders();
    static std::string entryText(const std::string& orderId, const std::string& str1, const std::string& str2);
};

} // namespace TaviGameSDK_Core
