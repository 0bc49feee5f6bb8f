#pragma once
// A map that keeps its entries in insertion order: a row's map field reads back in the file's order, which
// weighted picks and the text form depend on. Row maps are small, so lookups walk the entries.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "game/config/bytes/List.h"

namespace cfg {

template <class K, class V> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = value_type *;
    using const_iterator = const value_type *;

    OrderedMap() = default;
    // Takes entries as they stand: for a reader that checked the keys itself.
    explicit OrderedMap(List<value_type> entries) : entries_(std::move(entries)) {}
    // Later entries with a key given before are dropped, as std::map would.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto &e : entries)
            emplace(e.first, e.second);
    }

    // Appends; false, and nothing added, when the key is present already.
    template <class KK, class VV> bool emplace(KK &&key, VV &&value) {
        if (find(key) != end())
            return false;
        entries_.emplace_back(std::forward<KK>(key), std::forward<VV>(value));
        return true;
    }
    // Appends without looking for the key: for a reader that checked the keys itself.
    void append(K key, V value) { entries_.emplace_back(std::move(key), std::move(value)); }
    void reserve(std::size_t n) { entries_.reserve(n); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Any key the map's key compares with: a text-keyed map is searched by string or view as it stands.
    template <class Q = K> iterator find(const Q &key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key)
                return it;
        return entries_.end();
    }
    template <class Q = K> const_iterator find(const Q &key) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key)
                return it;
        return entries_.end();
    }
    template <class Q = K> bool contains(const Q &key) const { return find(key) != end(); }
    template <class Q = K> std::size_t count(const Q &key) const { return contains(key) ? 1 : 0; }
    template <class Q = K> const V &at(const Q &key) const {
        auto it = find(key);
        if (it == end())
            throw std::out_of_range("no such key in the map");
        return it->second;
    }

    friend bool operator==(const OrderedMap &a, const OrderedMap &b) { return a.entries_ == b.entries_; }

private:
    List<value_type> entries_;
};

} // namespace cfg
