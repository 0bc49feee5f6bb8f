/*
 * Converts between the saved currency record and the in-memory maps by copying, so later changes
 * to either side do not reach the other.
 */
#include "game/account/CurrencyArchive.h"

#include "record/AccountRecords.h"

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;

CurrencyArchive::CurrencyArchive(const CurrencyRecord &record) {
    if (record.Int32CurrencyRecord)
        Int32CurrencyMap = *record.Int32CurrencyRecord;
    if (record.Int64CurrencyRecord)
        Int64CurrencyMap = *record.Int64CurrencyRecord;
    if (record.DefaultValueAppliedCurrencySet)
        DefaultValueAppliedCurrencySet = *record.DefaultValueAppliedCurrencySet;
}

CurrencyRecord CurrencyArchive::ToRecord() const {
    CurrencyRecord r;
    r.Int32CurrencyRecord = Int32CurrencyMap;
    r.Int64CurrencyRecord = Int64CurrencyMap;
    // Set explicitly, so fractional amounts from a loaded record do not survive the next save.
    r.DoubleCurrencyRecord = std::nullopt;
    r.DefaultValueAppliedCurrencySet = DefaultValueAppliedCurrencySet;
    return r;
}

} // namespace AppLogic
