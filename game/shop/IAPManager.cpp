/*
 * Carries a purchase from the caller to the store SDK and back, and works undiscounted prices out
 * of store price texts. Purchase packs the caller's two actions into one shared Running, raises
 * the waiting page and the pending count, and gives the SDK a success and a failure callback;
 * whichever answers first lowers both again and marks the Running answered. The price getters do
 * not touch that state: they read the product's row and ask the SDK for its price text, which the
 * original-price ones then parse, divide by each discount's factor and format.
 */
#include "game/shop/IAPManager.h"

#include "cfg/TbGameGoods.h"
#include "cfg/TbIAP.h"
#include "cfg/Tables.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/IapLookups.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"
#include "game/shop/ShopEvents.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::IAPID;

// One purchase's own actions: its answer runs them, once, however late it comes.
struct IAPManager::Running {
    IAPManager::SuccessAction onSuccess;
    std::function<void()> onFail;
    std::string sku;
    // Both callbacks share this flag, so a failure that follows a success is dropped too and the
    // pending count falls once per purchase.
    bool answered = false;
};

namespace {

// Hands back a reference, so the price getters have no null to test; Purchase and
// GetGoodItemsByIapId, which allow for an id without a row, use GetOrDefault instead.
const cfg::Hearthold::IAPItemInfo &row(IAPID iapId) { return cfg::TableManager::Tables().TbIAP().Get(iapId); }

} // namespace

void IAPManager::Init() {
    SdkAppManager::InitIAP([] { /* the store restores undelivered orders on its own */ });
}

void IAPManager::Purchase(IAPID iapId, SuccessAction onSuccess, std::function<void()> onFail,
                          const std::string &showType) {
    const auto *info = cfg::TableManager::Tables().TbIAP().GetOrDefault(iapId);
    if (!info) {
        engine::logError("IAPManager: no store row for product " + std::to_string(static_cast<int>(iapId)));
        // Neither the waiting page nor the count has been touched yet, so this path has nothing to
        // undo.
        if (onFail) onFail();
        return;
    }
    PlatformPorts().OpenNetWorkWaitingPage(kWaitingSeconds);
    auto running = std::make_shared<Running>(Running{std::move(onSuccess), std::move(onFail), info->Sku()});
    ++pending_;
    // The page and the count are set first, so an answer that arrives inside this call finds them
    // in place. The lambdas keep the Running alive through the shared pointer but hold the manager
    // as a bare this, so the manager must outlive the store's answer.
    SdkAppManager::PurchaseInApp(
        running->sku,
        [this, running](const std::string &sku, const std::string &orderId) { OnPurchaseSucc(*running, sku, orderId); },
        [this, running](const std::string &stateStr) { OnPurchaseFailed(*running, stateStr); }, showType);
}

void IAPManager::OnPurchaseSucc(Running &running, const std::string &sku, const std::string &orderId) {
    if (running.answered) {
        engine::logWarning("IAPManager: a second answer for the purchase of " + running.sku + " is dropped");
        return;
    }
    // Marked before the action runs, so a further answer that comes while the action is working is
    // already dropped.
    running.answered = true;
    --pending_;
    engine::logInfo(" IAPManager OnPurchaseSucc : " + sku + " ");
    PlatformPorts().CloseNetWorkWaitingPage();
    // The goods grant records the product and saves; the announcement follows it.
    auto action = std::move(running.onSuccess);
    // The action that can no longer run is released here, with whatever it captured.
    running.onFail = nullptr;
    if (action) action(sku, orderId);
    Nerith::Framework::EventBus::Global().Publish(IApPurchaseSuccessEvent{});
}

void IAPManager::OnPurchaseFailed(Running &running, const std::string &stateStr) {
    if (running.answered) {
        engine::logWarning("IAPManager: a second answer for the purchase of " + running.sku + " is dropped");
        return;
    }
    running.answered = true;
    --pending_;
    engine::logInfo(" IAPManager OnPurchaseFailed : " + stateStr + " ");
    PlatformPorts().CloseNetWorkWaitingPage();
    auto action = std::move(running.onFail);
    running.onSuccess = nullptr;
    // The caller's action finishes before the dialog opens. The store's state text goes to the
    // log; the dialog's wording does not depend on it.
    if (action) action();
    MessageDialogInfo info;
    info.TitleType = TitleIconType::None;
    info.Title = Nerith::Framework::UiUtility::GetText("Purchase_Order_Tips");
    info.Content = Nerith::Framework::UiUtility::GetText("Purchase_Order_Result");
    PlatformPorts().OpenMessageDialogPage(info);
}

std::string IAPManager::GetPriceStr(IAPID iapId) const { return SdkAppManager::GetPriceById(row(iapId).Sku()); }

std::string IAPManager::GetOriginalPriceStr(IAPID iapId, float discount) const {
    const std::string sku = row(iapId).Sku();
    return GetOriginalPriceInternal(sku, SdkAppManager::GetPriceById(sku), {discount});
}

std::string IAPManager::GetOriginalPriceStrByTwoDiscount(IAPID iapId, float discount, float discount2) const {
    const std::string sku = row(iapId).Sku();
    return GetOriginalPriceInternal(sku, SdkAppManager::GetPriceById(sku), {discount, discount2});
}

std::string IAPManager::GetOriginalPriceInternal(const std::string &sku, const std::string &price,
                                                 std::initializer_list<float> discounts) {
    if (price.empty()) {
        engine::logWarning("GetOriginalPriceInternal Price string not found for SKU: " + sku);
        return "...";
    }
    auto [prefix, amount] = ParsePrice(price);
    // Also catches the ("", 0) that ParsePrice returns for a text it cannot read.
    if (amount <= 0) {
        engine::logWarning("GetOriginalPriceInternal sku " + sku + ", Parsed amount invalid: " +
                           FormatUtility::FormatPrice("", amount));
        return "...";
    }
    // Discounts are undone one after another, with rounding after each. Leaving rounding aside, a
    // price of 4.00 with discounts 50 and 20 gives 4 / 0.5 = 8, then 8 / 0.8 = 10. A discount of
    // 100 would make the factor zero, hence the strict upper bound; 0 gives a factor of 1.
    for (const float discount : discounts) {
        if (discount >= 100.0f || discount < 0.0f) {
            engine::logWarning("GetOriginalPriceInternal sku " + sku + ", Invalid discount: " + std::to_string(discount) +
                               ". Must be between 0 and 100.");
            return "...";
        }
        // The factor is kept in single precision, as the advertised discounts are.
        const float factor = 1.0f + discount / -100.0f;
        amount = FormatUtility::RoundPrice(amount / static_cast<double>(factor));
    }
    return FormatUtility::FormatPrice(prefix, amount);
}

std::pair<std::string, double> IAPManager::ParsePrice(const std::string &price) {
    // A prefix of non-digits, then digits, at most one ".", more digits, and nothing after.
    std::size_t i = 0;
    while (i < price.size() && !std::isdigit(static_cast<unsigned char>(price[i]))) ++i;
    // A text that starts with a digit is refused as well: "$4.99" splits into "$" and 4.99, but
    // "4.99 EUR" gives ("", 0).
    if (i == 0 || i == price.size()) return {"", 0.0};
    const std::size_t start = i;
    while (i < price.size() && std::isdigit(static_cast<unsigned char>(price[i]))) ++i;
    if (i < price.size() && price[i] == '.') ++i;
    while (i < price.size() && std::isdigit(static_cast<unsigned char>(price[i]))) ++i;
    // Leftover characters refuse the whole text, so "$1,234.50", where the scan stops at the
    // comma, is not read as 1.
    if (i != price.size()) return {"", 0.0};
    const std::string number = price.substr(start);
    char *end = nullptr;
    const double amount = std::strtod(number.c_str(), &end);
    // strtod follows the C locale's decimal point; if it stops early, the text is refused rather
    // than cut short.
    if (end != number.c_str() + number.size()) return {"", 0.0};
    return {price.substr(0, start), amount};
}

std::string IAPManager::GetSKUByPlatform(const cfg::Hearthold::IAPItemInfo &info) { return info.Sku(); }

const cfg::Hearthold::IAPItemInfo *IAPManager::GetIapInfoBySku(const std::string &sku) {
    return IapLookups::GetIapInfoBySku(sku);
}

const cfg::Hearthold::GoodsItemInfo *IAPManager::GetGoodItemsByIapId(IAPID iapId) {
    const auto *info = cfg::TableManager::Tables().TbIAP().GetOrDefault(iapId);
    return info ? IapLookups::GetGoodItemsByIapId(*info) : nullptr;
}

} // namespace AppLogic
