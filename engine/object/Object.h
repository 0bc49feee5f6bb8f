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

namespace engine {

enum class HideFlags : std::uint32_t { None = 0, HideInHierarchy = 1, DontSave = 2 };

class Object;
class World;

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
    std::string name;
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
