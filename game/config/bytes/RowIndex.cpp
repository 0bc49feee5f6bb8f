/*
 * Builds a hash table of row pointers in arena memory, with the key type picked at run time from
 * kind_.
 */
#include "game/config/bytes/RowIndex.h"

namespace cfg {

void RowIndexCore::Reserve(std::size_t n, RowArena &arena) {
    count_ = 0;
    size_ = RowIndexBytes(n) / sizeof(const void *);
    slots_ = static_cast<const void **>(arena.Allocate(sizeof(const void *) * size_, alignof(const void *)));
    // Arena bytes come uninitialized, and a null slot is what ends a probe.
    std::memset(static_cast<void *>(slots_), 0, sizeof(const void *) * size_);
    // The slot count is a power of two, indexed by the hash's top bits: 5 rows give 16 slots and a
    // shift of 60.
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size_));
}

bool RowIndexCore::Add(const void *row) {
    switch (kind_) {
    case KeyKind::Int32:
        return AddAs<std::int32_t>(row);
    case KeyKind::Int64:
        return AddAs<std::int64_t>(row);
    case KeyKind::Text:
        break;
    }
    return AddAs<std::string_view>(row);
}

// On a duplicate key, the rows before the returned position stay indexed.
std::size_t RowIndexCore::AddRows(const void *first, std::size_t stride, std::size_t n) {
    const char *rows = static_cast<const char *>(first);
    switch (kind_) {
    case KeyKind::Int32:
        return AddRowsAs<std::int32_t>(rows, stride, n);
    case KeyKind::Int64:
        return AddRowsAs<std::int64_t>(rows, stride, n);
    case KeyKind::Text:
        break;
    }
    return AddRowsAs<std::string_view>(rows, stride, n);
}

} // namespace cfg
