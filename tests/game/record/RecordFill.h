/*
 * Builds and reshapes records by walking the member lists in RecordTraits, so a new member is
 * covered without changes here. Filler sets members from one running counter. writeFewer encodes a
 * value with each versioned record one member short, while dropLast applies the same loss in
 * memory. A test can therefore decode the short bytes and compare them with the dropped value. The
 * two walks must treat each kind of type alike, or that comparison fails for reasons unrelated to
 * the reader.
 */
#pragma once
// Test and benchmark helpers over any record type: fill every member with a non-default value, and write
// a record with its last member left off (as an older build would) together with what reading that gives.
#include "game/record/RecordFormat.h"
#include "record/RecordsFwd.h"

#include <string>

namespace recordtest {

using namespace Nerith::Framework::RecordHelper;
using namespace Nerith::Framework::RecordHelper::detail;

struct Filler {
    int seed = 1;
    std::size_t collectionSize = 2;
    int next() { return seed++; }

    // The whole save: made once in tests/game/record/fill, in parts, so no includer instantiates it all.
    void fill(GameRecord& v);

    template <class T> void fill(T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v = true;
        } else if constexpr (std::is_enum_v<T>) {
            // Gives 1 to 3 and never the zero value: a counter of 1 gives 1 % 3 + 1 = 2, the next
            // gives 3, then 1.
            v = static_cast<T>(next() % 3 + 1);
        } else if constexpr (std::is_arithmetic_v<T>) {
            v = static_cast<T>(next());
        } else if constexpr (Record<T>) {
            // The comma fold visits members in listed order, so equal starting seeds give equal
            // records.
            std::apply([&](const auto&... m) { (fill(v.*(m.ptr)), ...); }, RecordTraits<T>::members());
        } else if constexpr (std::is_same_v<T, RecordString>) {
            // Tested before IsOptional because a RecordString is itself optional and would
            // otherwise reach the collection branches.
            v = "文本 " + std::to_string(next());
        } else if constexpr (IsOptional<T>::value) {
            using I = typename IsOptional<T>::inner;
            v.emplace();
            if constexpr (Record<I>) {
                fill(*v);
            } else if constexpr (IsMap<I>::value) {
                // The rising counter keeps integer keys distinct, so the map really reaches
                // collectionSize entries.
                for (std::size_t i = 0; i < collectionSize; ++i) {
                    typename IsMap<I>::key k{};
                    typename IsMap<I>::mapped val{};
                    fill(k);
                    fill(val);
                    v->insert_or_assign(k, std::move(val));
                }
            } else if constexpr (IsSet<I>::value) {
                for (std::size_t i = 0; i < collectionSize; ++i) {
                    typename IsSet<I>::elem e{};
                    fill(e);
                    v->insert(e);
                }
            } else {
                v->resize(collectionSize);
                for (auto& e : *v) fill(e);
            }
        }
    }
};

// Writes every value or reference record with its last member left off, recursively.
template <class T> void writeFewer(RecordWriter& w, const T& v);
void writeFewer(RecordWriter& w, const GameRecord& v);   // made in tests/game/record/fill

template <class T> void writeFewerBody(RecordWriter& w, const T& v) {
    constexpr std::size_t m = std::tuple_size_v<decltype(RecordTraits<T>::members())>;
    // The header counts the members that follow. With m = 5 it says 4, and the fold writes indexes
    // 0 to 3.
    w.u8(static_cast<std::uint8_t>(m - 1));
    std::size_t i = 0;
    std::apply([&](const auto&... mem) { ((i++ < m - 1 ? writeFewer(w, v.*(mem.ptr)) : void()), ...); },
               RecordTraits<T>::members());
}

template <class T> void writeFewer(RecordWriter& w, const T& v) {
    if constexpr (Record<T>) {
        // Raw images have no member count, so a shorter form could not be recognised and they are
        // written whole.
        if constexpr (RecordTraits<T>::kind == RecordKind::Unmanaged) WriteMember(w, v);
        else writeFewerBody(w, v);
    } else if constexpr (IsOptional<T>::value && !std::is_same_v<T, RecordString>) {
        using I = typename IsOptional<T>::inner;
        if constexpr (Record<I>) {
            if (!v) w.u8(255);
            else writeFewerBody(w, *v);
        } else if constexpr (IsMap<I>::value) {
            // Raw pairs go out as one image with padding between key and value; writing the halves
            // separately would lose it.
            if constexpr (isRaw<typename IsMap<I>::key>() && isRaw<typename IsMap<I>::mapped>()) {
                WriteMember(w, v);
            } else {
                if (!v) return w.i32(-1);
                w.i32(static_cast<std::int32_t>(v->size()));
                for (const auto& [k, val] : *v) {
                    writeFewer(w, k);
                    writeFewer(w, val);
                }
            }
        } else if constexpr (IsVector<I>::value) {
            if constexpr (isRaw<typename IsVector<I>::elem>()) {
                WriteMember(w, v);
            } else {
                if (!v) return w.i32(-1);
                w.i32(static_cast<std::int32_t>(v->size()));
                for (const auto& e : *v) writeFewer(w, e);
            }
        } else {
            // Sets end up here and are written complete, which is why dropLast leaves their
            // elements alone.
            WriteMember(w, v);
        }
    } else {
        WriteMember(w, v);
    }
}

// What reading writeFewer's bytes must give: the last member of every record at its default.
void dropLast(GameRecord& v);   // made in tests/game/record/fill
template <class T> void dropLast(T& v) {
    if constexpr (Record<T>) {
        if constexpr (RecordTraits<T>::kind != RecordKind::Unmanaged) {
            constexpr std::size_t m = std::tuple_size_v<decltype(RecordTraits<T>::members())>;
            std::size_t i = 0;
            // The counter is raised before the test, so with m = 5 members one to four recurse and
            // the fifth is reset.
            std::apply(
                [&](const auto&... mem) {
                    ((++i < m ? dropLast(v.*(mem.ptr)) : void(v.*(mem.ptr) = std::decay_t<decltype(v.*(mem.ptr))>{})), ...);
                },
                RecordTraits<T>::members());
        }
    } else if constexpr (IsOptional<T>::value && !std::is_same_v<T, RecordString>) {
        using I = typename IsOptional<T>::inner;
        if (!v) return;
        if constexpr (Record<I>) {
            dropLast(*v);
        } else if constexpr (IsMap<I>::value) {
            // Map keys are const, so the loss is applied to the values alone.
            for (auto& kv : *v) dropLast(kv.second);
        } else if constexpr (IsVector<I>::value) {
            for (auto& e : *v) dropLast(e);
        }
    }
}

} // namespace recordtest
