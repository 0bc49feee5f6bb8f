#pragma once
// An authored dictionary: entries kept in the order the data lists them (the order lookups that "take the
// first" rely on), read from and written as [[key, value], …]. Keys may be object references: each entry
// has its own place before any reference resolves, so a key filled in later lands in its entry.
#include "engine/data/Codec.h"

#include <utility>
#include <vector>

namespace engine::data {

template <class K, class V> struct Dictionary {
    std::vector<std::pair<K, V>> entries;

    V* find(const K& key) {
        for (auto& e : entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<Dictionary*>(this)->find(key); }
    // Adds the key at the end unless it is there; the entry's value either way.
    V& getOrAdd(const K& key) {
        if (V* v = find(key)) return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
};

template <class K, class V> struct Codec<Dictionary<K, V>> {
    static void read(const Json& j, Dictionary<K, V>& v, ReadContext& ctx) {
        v.entries.clear();
        if (detail::isNull(j)) return;
        const std::size_t n = detail::size(j);
        v.entries.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Json& pair = detail::element(j, i);
            readValue(detail::at(pair, 0), v.entries[i].first, ctx);
            readValue(detail::at(pair, 1), v.entries[i].second, ctx);
        }
    }
    static void write(const Dictionary<K, V>& v, Json& out, WriteContext& ctx) {
        detail::setArray(out);
        for (const auto& e : v.entries) {
            Json& pair = detail::append(out);
            detail::setArray(pair);
            writeValueInto(e.first, detail::append(pair), ctx);
            writeValueInto(e.second, detail::append(pair), ctx);
        }
    }
};

} // namespace engine::data
