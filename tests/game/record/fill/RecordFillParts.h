#pragma once
// The save's helpers are split by the root record's members into parts, one source file each, so no file
// instantiates the helpers for every record. Parts are contiguous member ranges run in order, so a fill
// hands out the same numbers as one walk over the whole record would.
#include "tests/game/record/RecordFill.h"

#include <cstddef>

namespace recordtest::parts {

inline constexpr std::size_t kCount = 6;

template <std::size_t P> void fillPart(Filler& f, GameRecord& v);
// Writes the part's members, leaving off the root's last member.
template <std::size_t P> void writeFewerPart(RecordWriter& w, const GameRecord& v);
// dropLast on the part's members, the root's last member set to its default.
template <std::size_t P> void dropLastPart(GameRecord& v);

} // namespace recordtest::parts
