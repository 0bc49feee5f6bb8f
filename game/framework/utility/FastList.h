#pragma once
// A growable array for per-actor state lists that are filled and emptied every frame: removal swaps the last
// element into the gap (order is not kept) and clearing keeps the storage unless asked to drop it. The owner
// keeps it in a field and calls it in place; it cannot be copied.
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace Nerith::Framework {

template <class T> class FastList {
public:
    FastList() = default;
    FastList(const FastList &) = delete;
    FastList &operator=(const FastList &) = delete;
    FastList(FastList &&o) noexcept
        : array_(std::move(o.array_)), capacity_(std::exchange(o.capacity_, 0)),
          tailIndex_(std::exchange(o.tailIndex_, 0)) {}
    FastList &operator=(FastList &&o) noexcept {
        array_ = std::move(o.array_);
        capacity_ = std::exchange(o.capacity_, 0);
        tailIndex_ = std::exchange(o.tailIndex_, 0);
        return *this;
    }

    int Length() const { return tailIndex_; }
    // Slots held, in use or not; 0 before the first Add.
    int Capacity() const { return capacity_; }

    void Add(T element) {
        if (!array_)
            Reallocate(kFirstCapacity);
        else if (tailIndex_ == capacity_)
            Reallocate(tailIndex_ * 2);
        array_[static_cast<std::size_t>(tailIndex_)] = std::move(element);
        ++tailIndex_;
    }

    // The last element takes the removed one's place.
    void RemoveAtSwapback(int index) {
        CheckIndex(index);
        const auto last = static_cast<std::size_t>(tailIndex_ - 1);
        if (static_cast<std::size_t>(index) != last)
            array_[static_cast<std::size_t>(index)] = std::move(array_[last]);
        array_[last] = T{};
        --tailIndex_;
    }

    // Resets every slot; with removeArray the storage goes too, and the next Add starts small again.
    void Clear(bool removeArray) {
        if (!array_)
            return;
        for (int i = 0; i < capacity_; ++i)
            array_[static_cast<std::size_t>(i)] = T{};
        tailIndex_ = 0;
        if (removeArray) {
            array_.reset();
            capacity_ = 0;
        }
    }

    // A copy of the element.
    T operator[](int index) const {
        CheckIndex(index);
        return array_[static_cast<std::size_t>(index)];
    }

    // The elements in use; writes through it change the list.
    std::span<T> AsSpan() {
        if (!array_)
            return {};
        return std::span<T>(array_.get(), static_cast<std::size_t>(tailIndex_));
    }

    // Throws std::out_of_range unless index names an element in use.
    void CheckIndex(int index) const {
        if (!array_ || index < 0 || index >= tailIndex_)
            throw std::out_of_range("FastList index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(tailIndex_));
    }

private:
    static constexpr int kFirstCapacity = 8;

    void Reallocate(int capacity) {
        auto grown = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
        for (int i = 0; i < tailIndex_; ++i)
            grown[static_cast<std::size_t>(i)] = std::move(array_[static_cast<std::size_t>(i)]);
        array_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<T[]> array_;
    int capacity_ = 0;
    int tailIndex_ = 0;
};

} // namespace Nerith::Framework
