/*
 * Runs each whole-save operation as a sequence of per-part calls, in part order.
 */
#include "record/GameRecords.h"
#include "tests/game/record/fill/RecordFillParts.h"

#include <tuple>
#include <utility>

namespace recordtest {

namespace {
template <class Fn> void eachPart(Fn&& fn) {
    [&]<std::size_t... P>(std::index_sequence<P...>) {
        (fn(std::integral_constant<std::size_t, P>{}), ...);
    }(std::make_index_sequence<parts::kCount>{});
}
} // namespace

void Filler::fill(GameRecord& v) {
    eachPart([&](auto p) { parts::fillPart<p>(*this, v); });
}

void writeFewer(RecordWriter& w, const GameRecord& v) {
    // The parts write no header, so the count must go out first: 36 members give a byte of 35,
    // matching the one member that the last part leaves off.
    constexpr std::size_t m = std::tuple_size_v<decltype(RecordTraits<GameRecord>::members())>;
    w.u8(static_cast<std::uint8_t>(m - 1));
    eachPart([&](auto p) { parts::writeFewerPart<p>(w, v); });
}

void dropLast(GameRecord& v) {
    eachPart([&](auto p) { parts::dropLastPart<p>(v); });
}

} // namespace recordtest
