#include "game/record/GameRecord.h"

#include <algorithm>
#include <atomic>

namespace Nerith::Framework::RecordHelper {

namespace {

// A save is about as large as the one before it: sizing the buffer from that, with a little room to grow,
// makes one allocation per write where doubling from a small start made several copies.
std::atomic<std::size_t> lastSaveSize{0};

} // namespace

std::vector<std::uint8_t> SerializeGameRecord(const GameRecord& record) {
    std::vector<std::uint8_t> out;
    const std::size_t last = lastSaveSize.load(std::memory_order_relaxed);
    out.reserve(std::max<std::size_t>(4096, last + last / 16));
    RecordWriter w(out);
    WriteMember(w, record);
    lastSaveSize.store(out.size(), std::memory_order_relaxed);
    return out;
}

std::optional<GameRecord> DeserializeGameRecord(std::span<const std::uint8_t> bytes) {
    RecordReader r(bytes);
    RecordRef<GameRecord> record;
    ReadMember(r, record);
    return record;
}

} // namespace Nerith::Framework::RecordHelper
