/*
 * Validates two shop tables before the features that read them are used. Both checks walk the rows
 * in order, log the first bad row and return false at once, so a later fault shows up once the
 * earlier one is cured. An empty table passes.
 */
#include "game/shop/ShopTables.h"

#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GrowthFundInfo.h"
#include "engine/core/Log.h"

#include <map>
#include <string>

namespace AppLogic::ShopTables {

bool CheckGrowthFundGrades(const std::vector<const cfg::Hearthold::GrowthFundInfo *> &grades) {
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const auto &grade = *grades[i];
        if (grade.Id != static_cast<int>(i) + 1) {
            engine::logError("content: TbGrowthFundGrade row " + std::to_string(grade.Id) + " stands at place " +
                             std::to_string(i + 1) +
                             "; grade ids run 1, 2, ... in table order; the growth fund is off");
            return false;
        }
        for (std::size_t n = 0; n < grade.TargetList.size(); ++n) {
            // Place n counts from 0, so the third target of grade 2 must be 2 * 10000 + 2 + 1 =
            // 20003, and the first of grade 1 is 10001.
            const int expected = grade.Id * 10000 + static_cast<int>(n) + 1;
            if (grade.TargetList[n]->Id != expected) {
                engine::logError("content: TbGrowthFundGrade row " + std::to_string(grade.Id) + " target " +
                                 std::to_string(grade.TargetList[n]->Id) + " should be " + std::to_string(expected) +
                                 "; the growth fund is off");
                return false;
            }
        }
    }
    return true;
}

bool CheckGoodsStoreProducts(const std::vector<const cfg::Hearthold::GoodsItemInfo *> &goods) {
    std::map<int, int> firstByProduct;
    for (const auto *row : goods) {
        if (!row->IAPId)
            continue;
        // emplace leaves an existing entry untouched, so on a repeat the iterator still points at
        // the earlier row, whose id goes into the log.
        auto [it, fresh] = firstByProduct.emplace(static_cast<int>(*row->IAPId), row->Id);
        if (!fresh) {
            engine::logError("content: TbGameGoods row " + std::to_string(row->Id) +
                             " is sold through the store product of row " + std::to_string(it->second) +
                             "; a restored order could only ever deliver the first");
            return false;
        }
    }
    return true;
}

} // namespace AppLogic::ShopTables
