#pragma once
// Sets and maps that iterate in insertion order. The save format writes a set or a dictionary in its own
// iteration order, so a record read from a file must write back the same bytes: these keep that order.
//
// Entries live in one vector in their order. A collection of a few entries is searched by walking it; past
// kLinearMax entries a flat open-addressing index of positions (one array, no node per entry) finds keys.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace Nerith::Framework::RecordHelper {

namespace detail {

// Up to this many entries a walk is quicker than hashing, and the collection holds only its entry vector.
inline constexpr std::size_t kLinearMax = 8;
inline constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

static_assert(sizeof(std::size_t) == 8, "the index takes its slot from the top bits of a 64-bit hash");

// Fibonacci hashing spreads the identity hash of small integer keys over the top bits.
template <class K> std::size_t spreadHash(const K& key) {
    return static_cast<std::size_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull;
}

// Slots hold an entry's position + 1 (0 is empty), probed linearly; at most half of them are used.
class FlatIndex {
public:
    bool active() const { return !slots_.empty(); }
    // Entries it holds before it must grow.
    std::size_t capacity() const { return slots_.size() / 2; }
    void clear() { slots_.clear(); }

    template <class Matches> std::size_t find(std::size_t hash, Matches&& matches) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash >> shift_;; i = (i + 1) & mask) {
            const std::uint32_t s = slots_[i];
            if (s == 0) return kNoPosition;
            if (matches(s - 1)) return s - 1;
        }
    }
    // Adds position unless an entry matches; one probe for both. The index must have room (capacity()).
    template <class Matches> bool addIfAbsent(std::size_t hash, std::size_t position, Matches&& matches) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash >> shift_;; i = (i + 1) & mask) {
            const std::uint32_t s = slots_[i];
            if (s == 0) {
                slots_[i] = static_cast<std::uint32_t>(position + 1);
                return true;
            }
            if (matches(s - 1)) return false;
        }
    }
    [[gnu::always_inline]] void add(std::size_t hash, std::size_t position) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash >> shift_;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(position + 1);
    }
    // Indexes entries 0..count-1 anew, with room for at least `room` entries.
    template <class HashAt> void rebuild(std::size_t count, std::size_t room, HashAt&& hashAt) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * room));
        // Emptied and then grown: the zeros are a constant, so the fill is one memset, where assign's fill by
        // value stored the slots one at a time.
        slots_.clear();
        slots_.resize(size);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
        for (std::size_t i = 0; i < count; ++i) add(hashAt(i), i);
    }

private:
    std::vector<std::uint32_t> slots_;
    unsigned shift_ = 63;
};

// The index's bytes per entry at most: two slots per entry, doubled by the power-of-two rounding.
template <class K> constexpr std::size_t flatIndexEntrySize() { return 4 * sizeof(std::uint32_t); }

} // namespace detail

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
        if (n > detail::kLinearMax && n > index_.capacity()) reindex(n);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

    bool contains(const K& key) const { return position(key) != detail::kNoPosition; }
    const V* find(const K& key) const {
        std::size_t at = position(key);
        return at == detail::kNoPosition ? nullptr : &items_[at].second;
    }
    V* find(const K& key) {
        std::size_t at = position(key);
        return at == detail::kNoPosition ? nullptr : &items_[at].second;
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
    // A new entry holding V's default, or nullptr (and nothing changed) when the key is already there.
    V* try_append(const K& key) {
        const std::size_t at = items_.size();
        if (index_.active() && at < index_.capacity()) {
            // Built in place, then indexed: a repeated key takes it back out.
            items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
            const K& k = items_.back().first;   // key may have been an entry's, moved by the growth
            if (!index_.addIfAbsent(detail::spreadHash(k), at, [&](std::size_t p) { return items_[p].first == k; })) {
                items_.pop_back();
                return nullptr;
            }
            return &items_.back().second;
        }
        if (contains(key)) return nullptr;
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        indexLast();
        return &items_.back().second;
    }
    // Room for n entries, the index left for later: a reader appends keys it knows are new with
    // append_absent and then calls reserve(n), which indexes them all at once. Until then lookups walk the
    // entries, as in a small map.
    void reserve_unindexed(std::size_t n) { items_.reserve(n); }
    // A key the caller knows is not there (a reader whose keys have only risen): appended holding V's
    // default without comparing it to any entry. An index there already takes it; none is built here.
    V& append_absent(const K& key) {
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        if (index_.active()) indexLast();
        return items_.back().second;
    }
    bool erase(const K& key) {
        std::size_t at = position(key);
        if (at == detail::kNoPosition) return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        // Later entries moved down one place.
        if (index_.active()) reindex(index_.capacity());
        return true;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }

    // Same entries in the same order: what writes the same bytes.
    bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

private:
    std::size_t position(const K& key) const {
        if (!index_.active()) {
            for (std::size_t i = 0; i < items_.size(); ++i)
                if (items_[i].first == key) return i;
            return detail::kNoPosition;
        }
        return index_.find(detail::spreadHash(key), [&](std::size_t at) { return items_[at].first == key; });
    }
    V& append(const K& key, V value) {
        items_.emplace_back(key, std::move(value));
        indexLast();
        return items_.back().second;
    }
    void indexLast() {
        const std::size_t n = items_.size();
        if (index_.active() && n <= index_.capacity()) index_.add(detail::spreadHash(items_.back().first), n - 1);
        else if (n > detail::kLinearMax) reindex(2 * n);
    }
    void reindex(std::size_t room) {
        index_.rebuild(items_.size(), room, [&](std::size_t i) { return detail::spreadHash(items_[i].first); });
    }

    std::vector<value_type> items_;
    detail::FlatIndex index_;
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
        if (n > detail::kLinearMax && n > index_.capacity()) reindex(n);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    bool contains(const T& v) const { return position(v) != detail::kNoPosition; }
    // False when the value is already there, like a hash set's add.
    bool insert(const T& v) {
        const std::size_t at = items_.size();
        if (index_.active() && at < index_.capacity()) {
            items_.push_back(v);
            const T& e = items_.back();
            if (!index_.addIfAbsent(detail::spreadHash(e), at, [&](std::size_t p) { return items_[p] == e; })) {
                items_.pop_back();
                return false;
            }
            return true;
        }
        if (contains(v)) return false;
        items_.push_back(v);
        const std::size_t n = items_.size();
        if (index_.active() && n <= index_.capacity()) index_.add(detail::spreadHash(v), n - 1);
        else if (n > detail::kLinearMax) reindex(2 * n);
        return true;
    }
    // As OrderedMap's: room with the index left for later, and values known to be new appended unsearched.
    void reserve_unindexed(std::size_t n) { items_.reserve(n); }
    void append_absent(const T& v) {
        items_.push_back(v);
        if (!index_.active()) return;
        const std::size_t n = items_.size();
        if (n <= index_.capacity()) index_.add(detail::spreadHash(items_.back()), n - 1);
        else reindex(2 * n);
    }
    bool erase(const T& v) {
        std::size_t at = position(v);
        if (at == detail::kNoPosition) return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        if (index_.active()) reindex(index_.capacity());
        return true;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& values() const { return items_; }

    bool operator==(const OrderedSet& o) const { return items_ == o.items_; }

private:
    std::size_t position(const T& v) const {
        if (!index_.active()) {
            for (std::size_t i = 0; i < items_.size(); ++i)
                if (items_[i] == v) return i;
            return detail::kNoPosition;
        }
        return index_.find(detail::spreadHash(v), [&](std::size_t at) { return items_[at] == v; });
    }
    void reindex(std::size_t room) {
        index_.rebuild(items_.size(), room, [&](std::size_t i) { return detail::spreadHash(items_[i]); });
    }

    std::vector<T> items_;
    detail::FlatIndex index_;
};

} // namespace Nerith::Framework::RecordHelper
