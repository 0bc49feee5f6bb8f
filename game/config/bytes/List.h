#pragma once
// A row's list field and the entries of its map fields: a vector's interface over storage that is either its
// own or, for rows read into a table's arena, a stretch of that arena, so reading a table makes no heap block
// per list or map. Turns into a std::vector (a copy) wherever one is asked for. Either way
// the list destroys its elements; only its own storage is freed. A change that needs more room moves the
// elements to storage of its own.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace cfg {

template <class T> class List {
public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T &;
    using const_reference = const T &;
    using iterator = T *;
    using const_iterator = const T *;

    List() = default;
    List(std::initializer_list<T> init) { Append(init.begin(), init.end(), init.size()); }
    // Explicit, so `cond ? row.Items : std::vector<T>{}` has one type to meet in; assignment takes a vector.
    explicit List(const std::vector<T> &v) { Append(v.begin(), v.end(), v.size()); }
    List(const List &o) { Append(o.begin(), o.end(), o.size()); }
    List(List &&o) noexcept : data_(o.data_), size_(o.size_), cap_(o.cap_), own_(o.own_) { o.Forget(); }
    ~List() { Release(); }

    List &operator=(const List &o) {
        if (this != &o) {
            List copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    List &operator=(List &&o) noexcept {
        if (this != &o) {
            Release();
            data_ = o.data_, size_ = o.size_, cap_ = o.cap_, own_ = o.own_;
            o.Forget();
        }
        return *this;
    }
    List &operator=(std::initializer_list<T> init) { return *this = List(init); }
    List &operator=(const std::vector<T> &v) { return *this = List(v); }

    // Storage for n elements that outlives the list (a table's arena); the reader constructs them with
    // EmplaceInPlace, in order.
    static List OnStorage(void *storage, std::size_t n) {
        List l;
        l.data_ = static_cast<T *>(storage);
        l.cap_ = n;
        return l;
    }
    // The same for a list that is empty and holds no storage.
    void TakeStorage(void *storage, std::size_t n) {
        data_ = static_cast<T *>(storage);
        cap_ = n;
    }
    // The same holding n elements already made there, in order: the list destroys them and frees nothing.
    void TakeFilled(void *storage, std::size_t n) {
        data_ = static_cast<T *>(storage);
        size_ = cap_ = n;
    }
    template <class... A> void EmplaceInPlace(A &&...args) {
        ::new (static_cast<void *>(data_ + size_)) T(std::forward<A>(args)...);
        ++size_;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return cap_; }
    T *data() { return data_; }
    const T *data() const { return data_; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    const_iterator cbegin() const { return data_; }
    const_iterator cend() const { return data_ + size_; }
    T &operator[](std::size_t i) { return data_[i]; }
    const T &operator[](std::size_t i) const { return data_[i]; }
    T &at(std::size_t i) {
        if (i >= size_)
            throw std::out_of_range("List::at: index past the end");
        return data_[i];
    }
    const T &at(std::size_t i) const { return const_cast<List *>(this)->at(i); }
    T &front() { return data_[0]; }
    const T &front() const { return data_[0]; }
    T &back() { return data_[size_ - 1]; }
    const T &back() const { return data_[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n > cap_)
            MoveTo(n);
    }
    void clear() {
        for (std::size_t i = 0; i < size_; ++i)
            data_[i].~T();
        size_ = 0;
    }
    void pop_back() { data_[--size_].~T(); }
    template <class... A> T &emplace_back(A &&...args) {
        if (size_ == cap_) {
            // The new element may be one of ours: make it before the elements move.
            T value(std::forward<A>(args)...);
            MoveTo(cap_ ? 2 * cap_ : 4);
            EmplaceInPlace(std::move(value));
        } else {
            EmplaceInPlace(std::forward<A>(args)...);
        }
        return back();
    }
    void push_back(const T &v) { emplace_back(v); }
    void push_back(T &&v) { emplace_back(std::move(v)); }

    // A copy, for code that keeps or hands on a vector.
    template <class U>
        requires std::is_constructible_v<U, const T &>
    operator std::vector<U>() const {
        return std::vector<U>(begin(), end());
    }

    friend bool operator==(const List &a, const std::vector<T> &b) {
        if (a.size_ != b.size())
            return false;
        for (std::size_t i = 0; i < a.size_; ++i)
            if (!(a.data_[i] == b[i]))
                return false;
        return true;
    }
    friend bool operator==(const List &a, const List &b) {
        if (a.size_ != b.size_)
            return false;
        for (std::size_t i = 0; i < a.size_; ++i)
            if (!(a.data_[i] == b.data_[i]))
                return false;
        return true;
    }

private:
    template <class It> void Append(It first, It last, std::size_t n) {
        reserve(size_ + n);
        for (; first != last; ++first)
            EmplaceInPlace(*first);
    }
    void MoveTo(std::size_t cap) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "plain operator new must align T");
        T *fresh = static_cast<T *>(::operator new(sizeof(T) * cap));
        for (std::size_t i = 0; i < size_; ++i) {
            ::new (static_cast<void *>(fresh + i)) T(std::move(data_[i]));
            data_[i].~T();
        }
        if (own_)
            ::operator delete(static_cast<void *>(data_));
        data_ = fresh, cap_ = cap, own_ = true;
    }
    void Release() {
        clear();
        if (own_)
            ::operator delete(static_cast<void *>(data_));
        Forget();
    }
    void Forget() {
        data_ = nullptr;
        size_ = cap_ = 0;
        own_ = false;
    }

    T *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t cap_ = 0;
    bool own_ = false; // false: empty, or storage of an arena
};

} // namespace cfg
