#pragma once
// A plain field the UI reads every frame and game code writes in place (group flags, canvas sorting).
// It reads and assigns as the value it holds; an assignment that changes it moves one counter shared by
// every field of its kind, so a frame in which the counter kept still reads none of them.
#include "engine/data/Codec.h"

#include <cstdint>

namespace engine::ui {

// Kinds of watched fields, each with its own counter of changing writes (main thread only, like the UI).
struct GroupFlagWrites {
    static inline std::uint64_t count = 0;
};
struct SortingWrites {
    static inline std::uint64_t count = 0;
};

template <class Kind, class T> class Watched {
public:
    constexpr Watched(T v = T{}) : value_(v) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    Watched& operator=(T v) {
        if (v != value_) {
            value_ = v;
            ++Kind::count;
        }
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_;
};

} // namespace engine::ui

namespace engine::data {
// Read and written as the value itself: files do not change.
template <class Kind, class T> struct Codec<ui::Watched<Kind, T>> {
    static void read(const Json& j, ui::Watched<Kind, T>& v, ReadContext& ctx) {
        T value = v;
        readValue(j, value, ctx);
        v = value;
    }
    static void write(const ui::Watched<Kind, T>& v, Json& out, WriteContext& ctx) { writeValueInto(static_cast<T>(v), out, ctx); }
};
} // namespace engine::data
