#pragma once
// The bytes of a localization table with the given keys, for the config tests that build one.
#include "game/config/bytes/ByteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace configtest {

// Long enough that a std::string would not keep it inline, so a copy shows.
inline const std::string kLongText = "a text well past the length a std::string keeps inline";

// Each row: the key, then its fifteen languages, of which only English ("English of <key> <long text>") is filled.
inline std::vector<std::uint8_t> LocalizationBytes(const std::vector<std::string>& ids) {
    cfg::ByteWriter w;
    w.WriteSize(static_cast<std::int32_t>(ids.size()));
    for (const std::string& id : ids) {
        w.WriteString(id);
        for (int i = 0; i < 15; ++i) w.WriteString(i == 2 ? "English of " + id + " " + kLongText : "");
    }
    return w.take();
}

} // namespace configtest
