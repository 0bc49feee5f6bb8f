#pragma once
// Checks of the shop's tables at load. A failing table logs one content error naming the table and the row,
// and the feature that reads it stays off; nothing throws.
#include "cfg/Fwd.h"

#include <vector>

namespace AppLogic::ShopTables {

// Grade ids 1..N in table order, each target id grade × 10,000 + its place (1, 2, ...).
bool CheckGrowthFundGrades(const std::vector<const cfg::Hearthold::GrowthFundInfo *> &grades);
// No two goods rows sold through one store product.
bool CheckGoodsStoreProducts(const std::vector<const cfg::Hearthold::GoodsItemInfo *> &goods);

} // namespace AppLogic::ShopTables
