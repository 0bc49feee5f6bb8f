/*
 * Checks a cloud copy in steps, each of which fills refusal and returns early, so record is set
 * only when all of them pass.
 */
#include "game/record/CloudCopy.h"

#include <exception>

namespace Nerith::Framework::RecordHelper {

CloudCopy ReadCloudCopy(std::span<const std::uint8_t> bytes) {
    CloudCopy out;
    std::optional<GameRecord> record;
    try {
        record = DeserializeGameRecord(bytes);
    } catch (const std::exception &e) {
        out.refusal = e.what();
        return out;
    }
    if (!record) {
        out.refusal = "no record";
        return out;
    }
    // The second test catches a record that holds other data but a default account.
    if (*record == GameRecord{} || record->AccountSystemRecord == AccountSystemRecord{}) {
        out.refusal = kEmptyCloudCopy;
        out.empty = true;
        return out;
    }
    out.record = std::move(record);
    return out;
}

} // namespace Nerith::Framework::RecordHelper
