#pragma once
// A table's rows by one key field, in one flat open-addressing array of row pointers in the table's arena:
// no node per row, and the key is read from the row itself, so nothing is copied to index it. `K` is what a
// lookup takes and `F` the row's key field (a text field is looked up by view).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/math/SameBits.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/Text.h"

namespace cfg {

namespace detail {

inline std::uint64_t Load64(const char *p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline std::uint64_t Load32(const char *p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

// A text key's hash, a word at a time and inline: keys are short, and the general string hash is an out-of-line
// byte loop that took a good part of building a large text-keyed table. Reads only within the key.
[[gnu::always_inline]] inline std::uint64_t TextKeyHash(std::string_view key) {
    constexpr std::uint64_t k1 = 0xA0761D6478BD642Full, k2 = 0xE7037ED1A0B428DBull;
    const char *p = key.data();
    std::size_t n = key.size();
    std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ n;
    std::uint64_t a = 0, b = 0;
    if (n <= 16) {
        if (n >= 8) {
            a = Load64(p);
            b = Load64(p + n - 8);
        } else if (n >= 4) {
            a = Load32(p);
            b = Load32(p + n - 4);
        } else if (n > 0) {
            a = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) | static_cast<unsigned char>(p[n - 1]);
        }
    } else {
        const char *start = p;
        while (n > 16) {
            seed = Mix(Load64(p) ^ k1, Load64(p + 8) ^ seed);
            p += 16;
            n -= 16;
        }
        // The last 16 bytes of the key, overlapping what the loop read when fewer are left.
        a = Load64(start + key.size() - 16);
        b = Load64(start + key.size() - 8);
    }
    return Mix(a ^ k2, b ^ seed);
}

// Whether two text keys are equal, compared in line: the general compare is a call, and rows of a large
// text-keyed table that share a slot are compared often.
inline bool SameTextKey(const Text &x, const Text &y) {
    return x.size() == y.size() && engine::sameBytes(x.data(), y.data(), x.size());
}

} // namespace detail

// The arena bytes an index over n rows takes.
constexpr std::size_t RowIndexBytes(std::size_t n) { return sizeof(void *) * std::bit_ceil(n < 4 ? std::size_t{8} : 2 * n); }

// A row index with its key type left out: the slots, where the key lies in a row and what kind it is. A
// table's rows are indexed through this, so indexing code is made once for each kind of key, not for each
// table.
class RowIndexCore {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // Room for n rows, added in turn with Add; the key's place and kind were set by the typed index.
    void Reserve(std::size_t n, RowArena &arena);
    // False, and the row left out, when a row added before has its key. At most the n rows reserved.
    bool Add(const void *row);
    // The n rows `stride` bytes apart from `first`, added in turn; the position of the first whose key came
    // before, or n, when the rest are left out.
    std::size_t AddRows(const void *first, std::size_t stride, std::size_t n);

protected:
    static_assert(sizeof(std::size_t) == 8, "the slot comes from the top bits of a 64-bit hash");
    // The three kinds of key a table has.
    enum class KeyKind : std::uint8_t { Int32, Int64, Text };
    template <class V> bool AddAs(const void *row);
    template <class V> std::size_t AddRowsAs(const char *first, std::size_t stride, std::size_t n);
    // The same from slot `taken` on, which another row holds.
    template <class V> [[gnu::noinline]] bool AddPast(const void *row, std::size_t taken);

    template <class F> const F &KeyOf(const void *row) const {
        return *reinterpret_cast<const F *>(static_cast<const char *>(row) + keyAt_);
    }
    template <class K> std::size_t Slot(const K &key) const {
        std::size_t h;
        if constexpr (std::is_same_v<K, std::string_view>)
            h = detail::TextKeyHash(key);
        else
            h = std::hash<K>{}(key);
        return (h * 0x9E3779B97F4A7C15ull) >> shift_;
    }

    const void **slots_ = nullptr; // the arena's, which the table holds as long as this index
    std::size_t size_ = 0;
    std::size_t keyAt_ = 0; // the key's offset in a row
    KeyKind kind_ = KeyKind::Int32;
    unsigned shift_ = 63;
    std::size_t count_ = 0;
};

// V is the key as a lookup hashes it: a text key by view, so a row lands where Find looks for its key.
// Most rows land in an empty slot: that path makes no call and saves no registers, and the probe past a
// taken slot is out of line.
template <class V> bool RowIndexCore::AddAs(const void *row) {
    using Stored = std::conditional_t<std::is_same_v<V, std::string_view>, Text, V>;
    const std::size_t i = Slot(static_cast<const V &>(KeyOf<Stored>(row)));
    if (!slots_[i]) [[likely]] {
        slots_[i] = row;
        ++count_;
        return true;
    }
    return AddPast<V>(row, i);
}

template <class V> std::size_t RowIndexCore::AddRowsAs(const char *first, std::size_t stride, std::size_t n) {
    using Stored = std::conditional_t<std::is_same_v<V, std::string_view>, Text, V>;
    constexpr std::size_t kBatch = 16;
    std::size_t at[kBatch];
    for (std::size_t from = 0; from < n; from += kBatch) {
        const std::size_t m = n - from < kBatch ? n - from : kBatch;
        const char *rows = first + from * stride;
        for (std::size_t j = 0; j < m; ++j) {
            at[j] = Slot(static_cast<const V &>(KeyOf<Stored>(rows + j * stride)));
            __builtin_prefetch(slots_ + at[j], 1);
        }
        for (std::size_t j = 0; j < m; ++j) {
            const void *row = rows + j * stride;
            if (!slots_[at[j]]) [[likely]] {
                slots_[at[j]] = row;
                ++count_;
            } else if (!AddPast<V>(row, at[j])) {
                return from + j;
            }
        }
    }
    return n;
}

template <class V> bool RowIndexCore::AddPast(const void *row, std::size_t taken) {
    using Stored = std::conditional_t<std::is_same_v<V, std::string_view>, Text, V>;
    const Stored &key = KeyOf<Stored>(row);
    const std::size_t mask = size_ - 1;
    for (std::size_t i = taken;; i = (i + 1) & mask) {
        if (!slots_[i]) {
            slots_[i] = row;
            ++count_;
            return true;
        }
        if constexpr (std::is_same_v<Stored, Text>) {
            if (detail::SameTextKey(KeyOf<Text>(slots_[i]), key))
                return false;
        } else if (KeyOf<Stored>(slots_[i]) == key) {
            return false;
        }
    }
}

template <class K, class Row, class F = K> class RowIndex : public RowIndexCore {
    // The key as a row stores it: an enum by its number.
    using Stored = typename std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>::type;

public:
    // Sets the key a table's rows are indexed by, before the rows are reserved and added.
    void KeyBy(F Row::*key) {
        // A data member pointer is the member's offset (the Itanium C++ ABI).
        static_assert(sizeof(key) == sizeof(std::ptrdiff_t));
        keyAt_ = static_cast<std::size_t>(std::bit_cast<std::ptrdiff_t>(key));
        if constexpr (std::is_same_v<Stored, Text>)
            kind_ = KeyKind::Text;
        else if constexpr (std::is_same_v<Stored, std::int64_t>)
            kind_ = KeyKind::Int64;
        else {
            static_assert(std::is_same_v<Stored, std::int32_t>, "a key is a text or a 32- or 64-bit number");
            kind_ = KeyKind::Int32;
        }
    }

    // Indexes rows[0..n) by their `key`; the position of the first row whose key came before, or n.
    std::size_t Build(const std::shared_ptr<Row> *rows, std::size_t n, F Row::*key, RowArena &arena) {
        Reserve(n, key, arena);
        for (std::size_t r = 0; r < n; ++r)
            if (!Add(rows[r].get()))
                return r;
        return n;
    }

    // Room for n rows by their `key`, added in turn with Add: a table indexes each row as it is read, while
    // the row and its key are still in cache.
    void Reserve(std::size_t n, F Row::*key, RowArena &arena) {
        KeyBy(key);
        RowIndexCore::Reserve(n, arena);
    }
    // In line, for a table's own row loop.
    bool Add(const Row *row) {
        return AddAs<std::conditional_t<std::is_same_v<Stored, Text>, std::string_view, Stored>>(row);
    }

    // The row with this key, or nullptr.
    const Row *Find(const K &key) const {
        if (size_ == 0)
            return nullptr;
        const std::size_t mask = size_ - 1;
        for (std::size_t i = Slot(key);; i = (i + 1) & mask) {
            const void *row = slots_[i];
            if (!row || KeyOf<F>(row) == key)
                return static_cast<const Row *>(row);
        }
    }
    bool contains(const K &key) const { return Find(key) != nullptr; }
    std::size_t count(const K &key) const { return contains(key) ? 1 : 0; }
};

} // namespace cfg
