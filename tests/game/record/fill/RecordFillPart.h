/*
 * Splits the root record's member list into contiguous index ranges and applies one operation to
 * each member of a range. All three part helpers go through eachMember, which hands them the
 * member and its index as a compile-time constant. The macro then instantiates the three for one
 * part number.
 */
#pragma once
// The parts' bodies: included only by the files that make one part each.
#include "record/Records.h"
#include "tests/game/record/fill/RecordFillParts.h"

#include <tuple>
#include <utility>

namespace recordtest::parts {

inline constexpr std::size_t kMembers = std::tuple_size_v<decltype(RecordTraits<GameRecord>::members())>;
static_assert(RecordTraits<GameRecord>::kind != RecordKind::Unmanaged);

// Integer division leaves no gap or overlap, because a part ends where the next begins: with 36
// members and 6 parts, part 2 covers 12 to 17.
constexpr std::size_t partBegin(std::size_t p) { return kMembers * p / kCount; }

// fn(member, index) for each of the part's members, in order.
template <std::size_t P, class R, class Fn> void eachMember(R& v, Fn&& fn) {
    constexpr std::size_t b = partBegin(P);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(v.*(std::get<b + I>(detail::kMembers<GameRecord>).ptr), std::integral_constant<std::size_t, b + I>{}), ...);
    }(std::make_index_sequence<partBegin(P + 1) - b>{});
}

template <std::size_t P> void fillPart(Filler& f, GameRecord& v) {
    eachMember<P>(v, [&](auto& m, auto) { f.fill(m); });
}

template <std::size_t P> void writeFewerPart(RecordWriter& w, const GameRecord& v) {
    eachMember<P>(v, [&](const auto& m, auto i) {
        if constexpr (i + 1 < kMembers) writeFewer(w, m);
    });
}

// Members before the root's last are trimmed recursively; the last is reset whole, as a reader
// would default it.
template <std::size_t P> void dropLastPart(GameRecord& v) {
    eachMember<P>(v, [&](auto& m, auto i) {
        if constexpr (i + 1 < kMembers) dropLast(m);
        else m = std::decay_t<decltype(m)>{};
    });
}

} // namespace recordtest::parts

// Inside namespace recordtest::parts.
#define HH_RECORD_FILL_PART(P)                                                                             \
    template void fillPart<P>(Filler&, GameRecord&);                                                     \
    template void writeFewerPart<P>(RecordWriter&, const GameRecord&);                                   \
    template void dropLastPart<P>(GameRecord&);
