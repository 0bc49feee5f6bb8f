#pragma once
// Read cursor over the whole content of one table file. Every read first checks that the bytes it needs are
// still unread and only then advances, so a failed read leaves the position where it was.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/config/bytes/OrderedMap.h"
#include "game/config/bytes/TableFormatError.h"

namespace cfg {

class RowArena;

class ByteBuf {
public:
    ByteBuf() = default;
    explicit ByteBuf(std::vector<std::uint8_t> bytes);
    // Reads bytes it does not own: the caller keeps them alive and unchanged while the buffer is read. Rows
    // copy what they keep, so a built table never points into them.
    static ByteBuf Borrow(std::span<const std::uint8_t> bytes);
    ByteBuf(ByteBuf &&other) noexcept;
    ByteBuf &operator=(ByteBuf &&other) noexcept;
    // A copy owns its bytes when the original does, and borrows the same bytes otherwise.
    ByteBuf(const ByteBuf &other);
    ByteBuf &operator=(const ByteBuf &other);

    bool ReadBool();
    // One-byte numbers and short texts, most of a table file, are read here; the rest out of line.
    std::uint32_t ReadCompactUint32() {
        if (pos_ < end_ && data_[pos_] < 0x80)
            return data_[pos_++];
        return ReadCompactUint32Long();
    }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadCompactUint32()); }
    std::uint64_t ReadCompactUint64();
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadCompactUint64()); }
    float ReadFloat();
    std::int32_t ReadSize() { return ReadInt(); }
    std::string ReadString() {
        if (pos_ < end_) {
            const std::int32_t n = data_[pos_];
            if (n < 0x80 && end_ - pos_ - 1 >= n) {
                const char *text = reinterpret_cast<const char *>(data_ + pos_ + 1);
                pos_ += 1 + n;
                return std::string(text, static_cast<std::size_t>(n));
            }
        }
        return ReadStringLong();
    }

    // Bytes not yet read.
    std::int32_t Size() const { return end_ - pos_; }
    std::int32_t Position() const { return pos_; }

    // A list or map count: clamped to the bytes left (each element takes at least one), never negative.
    std::int32_t ReadCount();

    // Where rows read from this buffer are made: a table's arena while the table reads, else each its own.
    RowArena *Arena() const { return arena_; }
    class UseArena {
    public:
        UseArena(ByteBuf &buf, RowArena *arena) : buf_(buf), before_(buf.arena_) { buf.arena_ = arena; }
        ~UseArena() { buf_.arena_ = before_; }
        UseArena(const UseArena &) = delete;
        UseArena &operator=(const UseArena &) = delete;

    private:
        ByteBuf &buf_;
        RowArena *before_;
    };

private:
    void Need(std::int32_t n) const;
    std::uint32_t ReadCompactUint32Long();
    std::string ReadStringLong();

    std::vector<std::uint8_t> bytes_;
    const std::uint8_t *data_ = nullptr; // bytes_ or the borrowed bytes
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
    RowArena *arena_ = nullptr;
};

template <class T, class ReadOne> std::vector<T> ReadList(ByteBuf &buf, ReadOne &&readOne) {
    const std::int32_t n = buf.ReadCount();
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        list.push_back(readOne());
    return list;
}

// Entries stay in the file's order; a key given twice is a format error.
template <class K, class V, class ReadKey, class ReadValue>
OrderedMap<K, V> ReadMap(ByteBuf &buf, ReadKey &&readKey, ReadValue &&readValue) {
    const std::int32_t n = buf.ReadCount();
    OrderedMap<K, V> map;
    map.reserve(static_cast<std::size_t>(n));
    std::set<K> seen;
    for (std::int32_t i = 0; i < n; ++i) {
        K key = readKey();
        V value = readValue();
        if (!seen.insert(key).second)
            throw TableFormatError("duplicate key in a map field");
        map.append(std::move(key), std::move(value));
    }
    return map;
}

} // namespace cfg
