#pragma once
// The base of everything the engine names and hands out by reference: scene objects, components and
// assets. A Ref<T> is a weak handle: once the object is destroyed or unloaded it reads dead (null), never
// freed memory. A destroyed scene object is dead at once but its memory stays until the world's next safe
// point, so code that holds a raw pointer within one call may still test isAlive(). Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

enum class HideFlags : std::uint32_t { None = 0, HideInHierarchy = 1, DontSave = 2 };

class Object;
class World;

// An object's name: a string that stamps each write with a number from one counter, so a reader of many
// names each frame (the draw lists' paths) learns that none was written since it looked without reading
// them. Its element access is read-only: a write goes through an assignment or a member below.
class ObjectName : public std::string {
public:
    ObjectName() = default;
    // So that `named ? o->name : ""` still reads as a string.
    ObjectName(const char* s) : std::string(s) {}
    // A copy is a free value, no object's name: it takes no stamp.
    ObjectName(const ObjectName& other) : std::string(other) {}
    ObjectName& operator=(const ObjectName& other) { return set(other); }
    ObjectName& operator=(ObjectName&& other) { return set(std::move(static_cast<std::string&>(other))); }
    template <class T>
        requires std::is_assignable_v<std::string&, T&&>
    ObjectName& operator=(T&& value) { return set(std::forward<T>(value)); }
    template <class T> ObjectName& operator+=(T&& value) {
        std::string::operator+=(std::forward<T>(value));
        touch();
        return *this;
    }
    template <class... A> ObjectName& assign(A&&... a) {
        std::string::assign(std::forward<A>(a)...);
        touch();
        return *this;
    }
    template <class... A> ObjectName& append(A&&... a) {
        std::string::append(std::forward<A>(a)...);
        touch();
        return *this;
    }
    template <class... A> ObjectName& insert(A&&... a) {
        std::string::insert(std::forward<A>(a)...);
        touch();
        return *this;
    }
    template <class... A> ObjectName& erase(A&&... a) {
        std::string::erase(std::forward<A>(a)...);
        touch();
        return *this;
    }
    template <class... A> ObjectName& replace(A&&... a) {
        std::string::replace(std::forward<A>(a)...);
        touch();
        return *this;
    }
    template <class... A> void resize(A&&... a) {
        std::string::resize(std::forward<A>(a)...);
        touch();
    }
    void push_back(char c) {
        std::string::push_back(c);
        touch();
    }
    void pop_back() {
        std::string::pop_back();
        touch();
    }
    void swap(std::string& other) {
        std::string::swap(other);
        touch();
    }
    void clear() {
        std::string::clear();
        touch();
    }
    // Reads only: a letter written in place would pass no stamp.
    const char& operator[](size_type i) const { return std::string::operator[](i); }
    const char& at(size_type i) const { return std::string::at(i); }
    const char& front() const { return std::string::front(); }
    const char& back() const { return std::string::back(); }
    const char* data() const { return std::string::data(); }
    const_iterator begin() const { return std::string::begin(); }
    const_iterator end() const { return std::string::end(); }
    const_reverse_iterator rbegin() const { return std::string::rbegin(); }
    const_reverse_iterator rend() const { return std::string::rend(); }

    // The stamp of the last write (0: never written).
    std::uint64_t stamp() const { return stamp_; }
    // The stamp the next write of any name will pass: a name whose stamp is below a number read from here
    // was not written since.
    static std::uint64_t writes();

private:
    template <class T> ObjectName& set(T&& value) {
        std::string::operator=(std::forward<T>(value));
        touch();
        return *this;
    }
    void touch();
    std::uint64_t stamp_ = 0;
};

namespace detail {
struct ObjectControl {
    Object* object = nullptr;
};
// Slabs by size for objects made with new: heap 0 for objects, heap 1 for transforms (see Object.cpp).
void* slabAllocate(int heap, std::size_t size);
void slabFree(int heap, void* p, std::size_t size) noexcept;
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects made with new come from slabs by size, so the objects a crowd is made of sit together instead of
    // wherever the heap had a hole.
    static void* operator new(std::size_t size) { return detail::slabAllocate(0, size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::slabFree(0, p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    int instanceId() const { return instanceId_; }
    ObjectName name;
    HideFlags hideFlags = HideFlags::None;

    const std::shared_ptr<detail::ObjectControl>& control() const { return control_; }
    // False once destroyed (even while the memory is still held for callers up the stack).
    bool isAlive() const { return control_->object == this; }

private:
    friend class World;
    void markDead() { control_->object = nullptr; }

    int instanceId_;
    std::shared_ptr<detail::ObjectControl> control_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) control_ = static_cast<const Object*>(object)->control();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : control_(other.control()) {}

    // Null once the object is gone.
    T* get() const {
        if (!control_ || !control_->object) return nullptr;
        return static_cast<T*>(control_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when this handle ever named an object (dead or alive).
    bool assigned() const { return control_ != nullptr; }

    // A checked down-cast: an empty Ref when the object is not a U.
    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    const std::shared_ptr<detail::ObjectControl>& control() const { return control_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<detail::ObjectControl> control_;
};

// Alive test that also accepts plain pointers to objects that may already be gone via a Ref.
template <class T> bool alive(const Ref<T>& r) { return static_cast<bool>(r); }

} // namespace engine
