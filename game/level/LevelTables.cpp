/*
 * Copies the world map's rows out of the table set and finds them by id. The three lookups share
 * one helper that builds a map from id to row when first needed and again when the number of rows
 * has changed. The maps are mutable, so even a const lookup may rewrite them. They hold bare
 * pointers, while the vectors keep the rows alive.
 */
#include "game/level/LevelTables.h"

#include "cfg/Tables.h"
#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbInvestmentBuild.h"
#include "cfg/TbInvestmentBuildConfig.h"
#include "cfg/TbSimLevel.h"

namespace AppLogic {

namespace {
// The first row of each id wins, as a table lookup finds it.
template <class Row, class Index>
const Row *find(const std::vector<std::shared_ptr<const Row>> &rows, Index &index, std::size_t &indexed,
                std::int32_t id) {
    // The row count tells whether the map is current: with 3 rows indexed, adding a fourth makes 3
    // differ from 4 and forces a rebuild. Swapping a row for another keeps the count, so that
    // needs Reindex.
    if (indexed != rows.size()) {
        index.clear();
        for (const auto &r : rows)
            if (r)
                index.try_emplace(r->Id, r.get());
        indexed = rows.size();
    }
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}
} // namespace

const cfg::Hearthold::CountryDataInfo *LevelTables::Country(std::int32_t id) const {
    return find(Countries, countryIndex_, indexed_[0], id);
}
const cfg::Hearthold::SimLevelInfo *LevelTables::SimLevel(std::int32_t id) const {
    return find(SimLevels, levelIndex_, indexed_[1], id);
}
const cfg::Hearthold::InvestmentBuildInfo *LevelTables::Investment(std::int32_t id) const {
    return find(Investments, investIndex_, indexed_[2], id);
}
// No vector reaches this size, so the next lookup in each table rebuilds its map.
void LevelTables::Reindex() const {
    indexed_[0] = indexed_[1] = indexed_[2] = static_cast<std::size_t>(-1);
}

// The rows are shared with the config tables rather than copied, and the vectors keep them alive.
std::shared_ptr<const LevelTables> LevelTables::FromConfig(const cfg::Tables &tables) {
    auto t = std::make_shared<LevelTables>();
    for (const auto &row : tables.TbCountryDataInfo().DataList())
        t->Countries.push_back(row);
    for (const auto &row : tables.TbSimLevel().DataList())
        t->SimLevels.push_back(row);
    for (const auto &row : tables.TbInvestmentBuild().DataList())
        t->Investments.push_back(row);
    t->IconPathPrefix = tables.TbInvestmentBuildConfig().Data().IconPathPrefix.str();
    t->LevelSystemMapEntryUnlockLevel = tables.TbGlobalSystemConfig().Data().LevelSystemMapEntryUnlockLevel;
    return t;
}

} // namespace AppLogic
