#pragma once
// A set that keeps its members in first-insertion order, for unions gathered from several lists, and a pool
// of them so a query reuses one set and allocates nothing once warm. Open addressing over indexes into the
// member list; clearing keeps both arrays' capacity. Main thread only.
//   auto set = OrderedSetPool<Point*>::get(); set->insert(p); for (Point* q : set->items()) ...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>> class OrderedSet {
public:
    // False when an equal member is already in.
    bool insert(const T &value) {
        if ((items_.size() + 1) * 2 > slots_.size())
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = mix(Hash{}(value)) & mask;; i = (i + 1) & mask) {
            const std::uint32_t s = slots_[i];
            if (s == kEmpty) {
                slots_[i] = static_cast<std::uint32_t>(items_.size());
                items_.push_back(value);
                return true;
            }
            if (Eq{}(items_[s], value))
                return false;
        }
    }
    bool contains(const T &value) const {
        if (slots_.empty())
            return false;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = mix(Hash{}(value)) & mask;; i = (i + 1) & mask) {
            const std::uint32_t s = slots_[i];
            if (s == kEmpty)
                return false;
            if (Eq{}(items_[s], value))
                return true;
        }
    }
    void clear() {
        if (items_.empty())
            return;
        items_.clear();
        std::fill(slots_.begin(), slots_.end(), kEmpty);
    }
    const std::vector<T> &items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    // Pointer hashes are aligned; spread the bits before masking.
    static std::size_t mix(std::size_t h) {
        std::uint64_t x = static_cast<std::uint64_t>(h) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(x ^ (x >> 29));
    }
    void grow() {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, kEmpty);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint32_t k = 0; k < items_.size(); ++k) {
            std::size_t i = mix(Hash{}(items_[k])) & mask;
            while (slots_[i] != kEmpty)
                i = (i + 1) & mask;
            slots_[i] = k;
        }
    }
    std::vector<T> items_;
    std::vector<std::uint32_t> slots_;
};

// Sets handed out empty and taken back cleared, one pool per set type. A free list of its own (no
// bookkeeping set), so taking and returning a warm set allocates nothing.
template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>> class OrderedSetPool {
public:
    using Set = OrderedSet<T, Hash, Eq>;
    class Handle {
    public:
        explicit Handle(Set *s) : set_(s) {}
        Handle(const Handle &) = delete;
        Handle &operator=(const Handle &) = delete;
        ~Handle() { OrderedSetPool::giveBack(set_); }
        Set &operator*() const { return *set_; }
        Set *operator->() const { return set_; }

    private:
        Set *set_;
    };
    static Handle get() {
        auto &s = state();
        if (s.free.empty()) {
            s.all.push_back(std::make_unique<Set>());
            return Handle(s.all.back().get());
        }
        Set *set = s.free.back();
        s.free.pop_back();
        return Handle(set);
    }

private:
    struct State {
        std::vector<std::unique_ptr<Set>> all;
        std::vector<Set *> free;
    };
    static State &state() {
        static State s;
        return s;
    }
    static void giveBack(Set *set) {
        set->clear();
        state().free.push_back(set);
    }
};

} // namespace engine
