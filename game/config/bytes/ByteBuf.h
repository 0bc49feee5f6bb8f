#pragma once
// Read cursor over the whole content of one table file. Every read first checks that the bytes it needs are
// still unread and only then advances, so a failed read leaves the position where it was.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/config/bytes/OrderedMap.h"
#include "game/config/bytes/TableFormatError.h"

namespace cfg {

class ByteBuf {
public:
    ByteBuf() = default;
    explicit ByteBuf(std::vector<std::uint8_t> bytes);

    bool ReadBool();
    std::uint32_t ReadCompactUint32();
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadCompactUint32()); }
    std::uint64_t ReadCompactUint64();
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadCompactUint64()); }
    float ReadFloat();
    std::int32_t ReadSize() { return ReadInt(); }
    std::string ReadString();

    // Bytes not yet read.
    std::int32_t Size() const { return end_ - pos_; }
    std::int32_t Position() const { return pos_; }

    // A list or map count: clamped to the bytes left (each element takes at least one), never negative.
    std::int32_t ReadCount();

private:
    void Need(std::int32_t n) const;

    std::vector<std::uint8_t> bytes_;
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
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
