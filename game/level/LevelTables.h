#pragma once
// The rows the world map reads, kept in file order: the countries with their areas, the levels, the
// investment buildings and the two settings. Built from the table set, or by hand in tests.
#include "cfg/Fwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cfg {
class Tables;
}

namespace AppLogic {

struct LevelTables {
    std::vector<std::shared_ptr<const cfg::Hearthold::CountryDataInfo>> Countries;       // file order
    std::vector<std::shared_ptr<const cfg::Hearthold::SimLevelInfo>> SimLevels;          // file order
    std::vector<std::shared_ptr<const cfg::Hearthold::InvestmentBuildInfo>> Investments; // file order
    std::string IconPathPrefix;                                                          // TbInvestmentBuildConfig
    std::int32_t LevelSystemMapEntryUnlockLevel = 0;                                     // TbGlobalSystemConfig

    // Each row, or null when there is none. Lookups by id go through maps made on the first call.
    const cfg::Hearthold::CountryDataInfo *Country(std::int32_t id) const;
    const cfg::Hearthold::SimLevelInfo *SimLevel(std::int32_t id) const;
    const cfg::Hearthold::InvestmentBuildInfo *Investment(std::int32_t id) const;
    // Rows added after a lookup are found too.
    void Reindex() const;

    static std::shared_ptr<const LevelTables> FromConfig(const cfg::Tables &tables);

private:
    mutable std::unordered_map<std::int32_t, const cfg::Hearthold::CountryDataInfo *> countryIndex_;
    mutable std::unordered_map<std::int32_t, const cfg::Hearthold::SimLevelInfo *> levelIndex_;
    mutable std::unordered_map<std::int32_t, const cfg::Hearthold::InvestmentBuildInfo *> investIndex_;
    mutable std::size_t indexed_[3] = {0, 0, 0};
};

} // namespace AppLogic
