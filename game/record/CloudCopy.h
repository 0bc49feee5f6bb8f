#pragma once
// A cloud copy as the account-choice page may offer it. The copy's bytes are outside input: zero bytes read
// as a root record with no members, which would replace the player's save with a new game, so a record that
// is empty or names no account is refused like one that does not read. Bytes after a good record are ignored.
#include "game/record/GameRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Nerith::Framework::RecordHelper {

inline constexpr const char *kEmptyCloudCopy = "the cloud save is empty";

struct CloudCopy {
    std::optional<GameRecord> record; // set when it may be offered
    std::string refusal;              // else why not: the reader's error, or kEmptyCloudCopy
    bool empty = false;               // refused as empty (it read as a record)
};

CloudCopy ReadCloudCopy(std::span<const std::uint8_t> bytes);

} // namespace Nerith::Framework::RecordHelper
