#pragma once
// A table's rows by one key field, in one flat open-addressing array of row pointers in the table's arena:
// no node per row, and the key is read from the row itself, so nothing is copied to index it. `K` is what a
// lookup takes and `F` the row's key field (a text field is looked up by view).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/config/bytes/RowArena.h"

namespace cfg {

// The arena bytes an index over n rows takes.
constexpr std::size_t RowIndexBytes(std::size_t n) { return sizeof(void *) * std::bit_ceil(n < 4 ? std::size_t{8} : 2 * n); }

template <class K, class Row, class F = K> class RowIndex {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // Indexes rows[0..n) by their `key`; the position of the first row whose key came before, or n.
    std::size_t Build(const std::shared_ptr<Row> *rows, std::size_t n, F Row::*key, RowArena &arena) {
        key_ = key;
        count_ = 0;
        size_ = RowIndexBytes(n) / sizeof(const Row *);
        slots_ = static_cast<const Row **>(arena.Allocate(sizeof(const Row *) * size_, alignof(const Row *)));
        for (std::size_t i = 0; i < size_; ++i)
            slots_[i] = nullptr;
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(size_));
        const std::size_t mask = size_ - 1;
        for (std::size_t r = 0; r < n; ++r) {
            const Row *row = rows[r].get();
            for (std::size_t i = Slot(static_cast<const K &>(row->*key_));; i = (i + 1) & mask) {
                if (!slots_[i]) {
                    slots_[i] = row;
                    break;
                }
                if (slots_[i]->*key_ == row->*key_)
                    return r;
            }
            ++count_;
        }
        return n;
    }

    // The row with this key, or nullptr.
    const Row *Find(const K &key) const {
        if (size_ == 0)
            return nullptr;
        const std::size_t mask = size_ - 1;
        for (std::size_t i = Slot(key);; i = (i + 1) & mask) {
            const Row *row = slots_[i];
            if (!row || row->*key_ == key)
                return row;
        }
    }
    bool contains(const K &key) const { return Find(key) != nullptr; }
    std::size_t count(const K &key) const { return contains(key) ? 1 : 0; }

private:
    static_assert(sizeof(std::size_t) == 8, "the slot comes from the top bits of a 64-bit hash");
    std::size_t Slot(const K &key) const {
        return (static_cast<std::size_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull) >> shift_;
    }

    const Row **slots_ = nullptr; // the arena's, which the table holds as long as this index
    std::size_t size_ = 0;
    F Row::*key_ = nullptr;
    unsigned shift_ = 63;
    std::size_t count_ = 0;
};

} // namespace cfg
