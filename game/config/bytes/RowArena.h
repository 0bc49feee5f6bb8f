#pragma once
// One table's rows and the rows nested in them, in a few large blocks instead of one heap block each. The
// arena destroys what it made when it goes; a table's top-level rows keep it alive through their shared
// pointers, and the rows nested in them live exactly as long as it does. A table's arena is made with room for
// what the table is expected to need in the same heap block as the arena itself, so a table whose estimate
// holds takes one heap block in all.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace cfg {

class RowArena {
public:
    // `expected`: the size of the first block, taken on the first allocation.
    explicit RowArena(std::size_t expected);
    ~RowArena();
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;
    // A shared arena whose first `room` bytes come in the one heap block that holds the arena and its count.
    // The room is capped, so an estimate from a file padded with junk takes no large block up front.
    static std::shared_ptr<RowArena> MakeShared(std::size_t room);
    // Makes `arena` with room for `expected` when it is null; an arena that has no room yet takes its first
    // block of that size.
    static void Expect(std::shared_ptr<RowArena> &arena, std::size_t expected);

    // A T made from `args`, destroyed with the arena; a constructor that throws leaves nothing behind.
    template <class T, class... A> T *New(A &&...args) {
        T *p = ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
        Adopt(p, 1);
        return p;
    }
    // n T made in order from the same `args` (a reader they read from in turn), destroyed with the arena;
    // when one throws, those made before it are destroyed and the arena keeps none.
    template <class T, class... A> T *NewRows(std::size_t n, A &&...args) {
        T *first = static_cast<T *>(Allocate(sizeof(T) * n, alignof(T)));
        std::size_t made = 0;
        try {
            for (; made < n; ++made)
                ::new (static_cast<void *>(first + made)) T(args...);
        } catch (...) {
            while (made > 0)
                first[--made].~T();
            throw;
        }
        Adopt(first, n);
        return first;
    }

    // Raw bytes that live as long as the arena; whatever is built in them destroys itself.
    void *Allocate(std::size_t n, std::size_t align) {
        std::size_t at = (reinterpret_cast<std::size_t>(cur_) + align - 1) & ~(align - 1);
        if (cur_ && at + n <= reinterpret_cast<std::size_t>(end_)) {
            cur_ = reinterpret_cast<char *>(at + n);
            return reinterpret_cast<void *>(at);
        }
        return AllocateInNewBlock(n, align);
    }

private:
    template <class T> void Adopt(T *first, std::size_t n) {
        if constexpr (!std::is_trivially_destructible_v<T>)
            AddCleanup(first, n, [](void *p, std::size_t count) {
                for (std::size_t i = 0; i < count; ++i)
                    static_cast<T *>(p)[i].~T();
            });
    }

    struct Block {
        Block *next;
    };
    struct Cleanup {
        Cleanup *next;
        void *objects;
        std::size_t count;
        void (*destroy)(void *, std::size_t);
    };

    void *AllocateInNewBlock(std::size_t n, std::size_t align);
    void AddCleanup(void *objects, std::size_t count, void (*destroy)(void *, std::size_t)) {
        Cleanup *c = static_cast<Cleanup *>(Allocate(sizeof(Cleanup), alignof(Cleanup)));
        *c = Cleanup{cleanups_, objects, count, destroy};
        cleanups_ = c;
    }

    static std::size_t Capped(std::size_t expected);

    Block *blocks_ = nullptr;
    Cleanup *cleanups_ = nullptr;
    char *cur_ = nullptr;
    char *end_ = nullptr;
    std::size_t nextBlock_;
};

} // namespace cfg
