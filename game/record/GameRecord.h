#pragma once
// The root save record and every sub-record (generated from schema/records), and the save file's bytes.
#include "record/Records.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Nerith::Framework::RecordHelper {

// The bytes of "SaveData.sav", of every backup and (Base64-encoded) of the cloud copy.
std::vector<std::uint8_t> SerializeGameRecord(const GameRecord& record);
// No record when the root is marked absent (first byte 255). Throws RecordFormatError on malformed bytes.
std::optional<GameRecord> DeserializeGameRecord(std::span<const std::uint8_t> bytes);

} // namespace Nerith::Framework::RecordHelper
