#include "game/record/GameRecord.h"

namespace Nerith::Framework::RecordHelper {

std::vector<std::uint8_t> SerializeGameRecord(const GameRecord& record) {
    std::vector<std::uint8_t> out;
    out.reserve(4096);
    RecordWriter w(out);
    WriteMember(w, record);
    return out;
}

std::optional<GameRecord> DeserializeGameRecord(std::span<const std::uint8_t> bytes) {
    RecordReader r(bytes);
    RecordRef<GameRecord> record;
    ReadMember(r, record);
    return record;
}

} // namespace Nerith::Framework::RecordHelper
