#include "engine/object/Object.h"

#include "engine/object/Deaths.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace engine {
namespace {
int g_nextInstanceId = 1;
// Assets are named on loading threads too.
std::atomic<std::uint64_t> g_nameWrites{0};

// Fixed-size slots carved from chunks in order, freed slots reused first: what is made one after another
// sits side by side, whatever the rest of the heap looks like. Chunks live for the process.
class Slab {
public:
    void* take(std::size_t slot, std::size_t chunk) {
        if (free_) {
            Slot* s = free_;
            free_ = s->next;
            return s;
        }
        if (next_ + slot > end_) {
            next_ = static_cast<std::byte*>(::operator new(chunk, std::align_val_t(64)));
            end_ = next_ + chunk;
        }
        void* p = next_;
        next_ += slot;
        return p;
    }
    void giveBack(void* p) {
        auto* s = static_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
    }

private:
    struct Slot {
        Slot* next;
    };
    Slot* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

// Sizes by 16 bytes up to 1 KB; larger objects take the ordinary heap.
constexpr std::size_t kStep = 16, kLargest = 1024, kChunk = 32 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlabs = false;   // the sanitizer watches each object's own block
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSlabs = false;
#else
constexpr bool kSlabs = true;
#endif
#else
constexpr bool kSlabs = true;
#endif

// Objects are made on the main thread, but a task resumed on a worker may make or drop one: the slabs take turns.
class SlabLock {
public:
    SlabLock() {
        while (busy().test_and_set(std::memory_order_acquire)) {
        }
    }
    ~SlabLock() { busy().clear(std::memory_order_release); }

private:
    static std::atomic_flag& busy() {
        static std::atomic_flag flag = ATOMIC_FLAG_INIT;
        return flag;
    }
};

std::array<Slab, kLargest / kStep>& heap(int which) {
    // Never freed: objects and control blocks may be released during static destruction.
    static auto* heaps = new std::array<std::array<Slab, kLargest / kStep>, 2>();
    return (*heaps)[static_cast<std::size_t>(which)];
}

// The control blocks have a slab of their own: a pass over many objects' handles reads them side by side.
Slab& controls() {
    static Slab* slab = new Slab;
    return *slab;
}
constexpr std::size_t kControlSlot = 32;

template <class T> struct ControlAllocator {
    using value_type = T;
    ControlAllocator() = default;
    template <class U> ControlAllocator(const ControlAllocator<U>&) {}
    T* allocate(std::size_t n) {
        static_assert(sizeof(T) <= kControlSlot && alignof(T) <= kControlSlot);
        if (!kSlabs || n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        SlabLock lock;
        return static_cast<T*>(controls().take(kControlSlot, kChunk));
    }
    void deallocate(T* p, std::size_t n) {
        if (!kSlabs || n != 1) {
            ::operator delete(p);
            return;
        }
        SlabLock lock;
        controls().giveBack(p);
    }
    template <class U> bool operator==(const ControlAllocator<U>&) const { return true; }
};
} // namespace

void* detail::slabAllocate(int which, std::size_t size) {
    if (!kSlabs || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = (size + kStep - 1) / kStep;
    SlabLock lock;
    return heap(which)[cls - 1].take(cls * kStep, kChunk);
}

void detail::slabFree(int which, void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kSlabs || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    SlabLock lock;
    heap(which)[(size + kStep - 1) / kStep - 1].giveBack(p);
}

Object::Object()
    : instanceId_(g_nextInstanceId++),
      control_(std::allocate_shared<detail::ObjectControl>(ControlAllocator<detail::ObjectControl>())) {
    control_->object = this;
}

namespace {
std::atomic<std::uint64_t> g_deaths{0};
}

Object::~Object() {
    control_->object = nullptr;
    g_deaths.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t objectDeaths() { return g_deaths.load(std::memory_order_relaxed); }

void ObjectName::touch() { stamp_ = g_nameWrites.fetch_add(1, std::memory_order_relaxed) + 1; }
std::uint64_t ObjectName::writes() { return g_nameWrites.load(std::memory_order_relaxed) + 1; }

} // namespace engine
