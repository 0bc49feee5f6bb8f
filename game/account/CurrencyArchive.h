#pragma once
// The amounts of one scope instance (the account, one sim level or one country), keyed by currency id.
#include "game/record/OrderedCollections.h"
#include "record/RecordsFwd.h"

#include <cstdint>

namespace AppLogic {

class CurrencyArchive {
public:
    CurrencyArchive() = default;
    // Copies of the record's maps and set; a missing one gives an empty one. Fractional amounts are not kept.
    explicit CurrencyArchive(const Nerith::Framework::RecordHelper::CurrencyRecord &record);

    // Currencies of value type Int and Long.
    Nerith::Framework::RecordHelper::OrderedMap<std::int32_t, std::int32_t> Int32CurrencyMap;
    Nerith::Framework::RecordHelper::OrderedMap<std::int32_t, std::int64_t> Int64CurrencyMap;
    // Currency ids whose default amount this scope instance already got.
    Nerith::Framework::RecordHelper::OrderedSet<std::int32_t> DefaultValueAppliedCurrencySet;

    // New copies for a save; the fractional map is written empty.
    Nerith::Framework::RecordHelper::CurrencyRecord ToRecord() const;
};

} // namespace AppLogic
