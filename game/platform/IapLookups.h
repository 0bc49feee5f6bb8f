#pragma once
// The two store-row lookups the store handler needs, kept here until the store manager takes them over.
#include "cfg/Fwd.h"

#include <string>

namespace AppLogic::IapLookups {

// The first TbIAP row whose store product id for this build is sku, or null.
const cfg::Hearthold::IAPItemInfo* GetIapInfoBySku(const std::string& sku);
// The first TbGameGoods row sold for that TbIAP row, or null.
const cfg::Hearthold::GoodsItemInfo* GetGoodItemsByIapId(const cfg::Hearthold::IAPItemInfo& iap);
// A price as the shortest decimal text that reads back as the same value ("1.99").
std::string PriceText(float price);
// The same price as the double that text reads as (1.99, not 1.9900000095367432).
double PriceValue(float price);

} // namespace AppLogic::IapLookups
