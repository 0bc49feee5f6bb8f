#pragma once
// An owning pointer that is cheap to compile: std::unique_ptr's class costs every file that names it a few
// milliseconds and about a megabyte of compiler memory per pointee type, which adds up in a header holding
// dozens of them. `Delete` runs where the owner's destructor is compiled, so T may stay incomplete here.

namespace engine {

template <class T, class Delete> class Owned {
public:
    Owned() = default;
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
    ~Owned() {
        if (p_) Delete{}(p_);
    }
    void reset(T *p = nullptr) {
        T *old = p_;
        p_ = p;
        if (old) Delete{}(old);
    }
    T *get() const { return p_; }
    T *operator->() const { return p_; }
    T &operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T *p_ = nullptr;
};

} // namespace engine
