#pragma once
// Sets and maps that iterate in insertion order. The save format writes a set or a dictionary in its own
// iteration order, so a record read from a file must write back the same bytes: these keep that order.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Nerith::Framework::RecordHelper {

template <class K, class V> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& kv : init) insert_or_assign(kv.first, kv.second);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V& at(const K& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }

    // A new key goes last; an existing key keeps its place.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return append(key, V{});
    }
    V& insert_or_assign(const K& key, V value) {
        if (V* v = find(key)) return *v = std::move(value);
        return append(key, std::move(value));
    }
    // False (and nothing changed) when the key is already there.
    bool try_insert(const K& key, V value) {
        if (contains(key)) return false;
        append(key, std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t at = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < items_.size(); ++i) index_[items_[i].first] = i;
        return true;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }

    // Same entries in the same order: what writes the same bytes.
    bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

private:
    V& append(const K& key, V value) {
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
        return items_.back().second;
    }

    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t> index_;
};

template <class T> class OrderedSet {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> init) {
        for (const auto& v : init) insert(v);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    bool contains(const T& v) const { return index_.count(v) != 0; }
    // False when the value is already there, like a hash set's add.
    bool insert(const T& v) {
        if (!index_.emplace(v, items_.size()).second) return false;
        items_.push_back(v);
        return true;
    }
    bool erase(const T& v) {
        auto it = index_.find(v);
        if (it == index_.end()) return false;
        std::size_t at = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < items_.size(); ++i) index_[items_[i]] = i;
        return true;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& values() const { return items_; }

    bool operator==(const OrderedSet& o) const { return items_ == o.items_; }

private:
    std::vector<T> items_;
    std::unordered_map<T, std::size_t> index_;
};

} // namespace Nerith::Framework::RecordHelper
