/*
 * Scans the config tables row by row for store items and goods, and turns float prices into
 * decimals; the returned rows stay owned by the tables.
 */
#include "game/platform/IapLookups.h"

#include "cfg/TbGameGoods.h"
#include "cfg/TbIAP.h"
#include "cfg/Tables.h"
#include "game/config/TableManager.h"

#include <charconv>

namespace AppLogic::IapLookups {

const cfg::Hearthold::IAPItemInfo* GetIapInfoBySku(const std::string& sku) {
    for (const auto& row : cfg::TableManager::Tables().TbIAP().DataList())
        if (row && row->Sku() == sku) return row.get();
    return nullptr;
}

const cfg::Hearthold::GoodsItemInfo* GetGoodItemsByIapId(const cfg::Hearthold::IAPItemInfo& iap) {
    // IAPId may be unset, so it is tested before being dereferenced.
    for (const auto& row : cfg::TableManager::Tables().TbGameGoods().DataList())
        if (row && row->IAPId && *row->IAPId == iap.Id) return row.get();
    return nullptr;
}

std::string PriceText(float price) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, price);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

double PriceValue(float price) {
    // Widening the float directly would keep its rounding error; parsing the text gives the double
    // nearest the decimal.
    const std::string text = PriceText(price);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace AppLogic::IapLookups
