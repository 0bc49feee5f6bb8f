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
    // Whether Expect would use an estimate: the arena is null or has no room yet. An estimate that takes work
    // to make is made only then.
    static bool WantsEstimate(const std::shared_ptr<RowArena> &arena) { return !arena || (!arena->blocks_ && !arena->cur_); }

    // A T made from `args`, destroyed with the arena; a constructor that throws leaves nothing behind.
    template <class T, class... A> T *New(A &&...args) {
        if constexpr (std::is_trivially_destructible_v<T>) {
            return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
        } else {
            // The object and its cleanup record in one stretch; the record is linked once the object is made.
            void *at = Allocate(WithCleanup<T>(1), alignof(T) > alignof(Cleanup) ? alignof(T) : alignof(Cleanup));
            T *p = ::new (at) T(std::forward<A>(args)...);
            LinkCleanup<T>(p, 1);
            return p;
        }
    }
    // A T whose destruction frees nothing (a row of numbers behind a virtual destructor): the arena keeps no
    // record to destroy it, and its bytes go with the arena's.
    template <class T, class... A> T *NewPlain(A &&...args) {
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
    }
    // n T made in order from the same `args` (a reader they read from in turn), destroyed with the arena;
    // when one throws, those made before it are destroyed and the arena keeps none.
    template <class T, class... A> T *NewRows(std::size_t n, A &&...args) {
        return NewRowsEach<T>(n, [](T &) {}, std::forward<A>(args)...);
    }
    // The same, handing each to `made` as soon as it is made; when `made` throws, the rows go as well.
    template <class T, class Made, class... A> T *NewRowsEach(std::size_t n, Made &&made, A &&...args) {
        constexpr bool kClean = !std::is_trivially_destructible_v<T>;
        constexpr std::size_t kAlign = kClean && alignof(Cleanup) > alignof(T) ? alignof(Cleanup) : alignof(T);
        T *first = static_cast<T *>(Allocate(kClean ? WithCleanup<T>(n) : sizeof(T) * n, kAlign));
        std::size_t count = 0;
        try {
            while (count < n) {
                T *row = ::new (static_cast<void *>(first + count)) T(args...);
                ++count;
                made(*row);
            }
        } catch (...) {
            while (count > 0)
                first[--count].~T();
            throw;
        }
        if constexpr (kClean)
            LinkCleanup<T>(first, n);
        return first;
    }

    // Room for `bytes` of objects and, when `destroy` is given, the record that destroys them: for code that
    // makes rows of a class it does not know. Link them once they are all made.
    [[gnu::always_inline]] void *AllocateObjects(std::size_t bytes, std::size_t align, bool destroyed) {
        if (!destroyed)
            return Allocate(bytes, align);
        return Allocate(RecordAtBytes(bytes) + sizeof(Cleanup), align > alignof(Cleanup) ? align : alignof(Cleanup));
    }
    void LinkObjects(void *first, std::size_t bytes, std::size_t count, void (*destroy)(void *, std::size_t)) {
        auto *c = reinterpret_cast<Cleanup *>(static_cast<char *>(first) + RecordAtBytes(bytes));
        *c = Cleanup{cleanups_, first, count, destroy};
        cleanups_ = c;
    }

    // Raw bytes that live as long as the arena; whatever is built in them destroys itself.
    [[gnu::always_inline]] void *Allocate(std::size_t n, std::size_t align) {
        std::size_t at = (reinterpret_cast<std::size_t>(cur_) + align - 1) & ~(align - 1);
        if (cur_ && at + n <= reinterpret_cast<std::size_t>(end_)) {
            cur_ = reinterpret_cast<char *>(at + n);
            return reinterpret_cast<void *>(at);
        }
        return AllocateInNewBlock(n, align);
    }

private:
    struct Block {
        Block *next;
    };
    struct Cleanup {
        Cleanup *next;
        void *objects;
        std::size_t count;
        void (*destroy)(void *, std::size_t);
    };

    static constexpr std::size_t RecordAtBytes(std::size_t bytes) {
        return (bytes + alignof(Cleanup) - 1) & ~(alignof(Cleanup) - 1);
    }
    // Bytes for n T followed by their cleanup record.
    template <class T> static constexpr std::size_t RecordAt(std::size_t n) {
        return (sizeof(T) * n + alignof(Cleanup) - 1) & ~(alignof(Cleanup) - 1);
    }
    template <class T> static constexpr std::size_t WithCleanup(std::size_t n) {
        return RecordAt<T>(n) + sizeof(Cleanup);
    }
    // Links the record that follows the n T at `first`, so the arena destroys them.
    template <class T> void LinkCleanup(T *first, std::size_t n) {
        auto *c = reinterpret_cast<Cleanup *>(reinterpret_cast<char *>(first) + RecordAt<T>(n));
        *c = Cleanup{cleanups_, first, n, [](void *p, std::size_t count) {
                         for (std::size_t i = 0; i < count; ++i)
                             static_cast<T *>(p)[i].~T();
                     }};
        cleanups_ = c;
    }

    void *AllocateInNewBlock(std::size_t n, std::size_t align);

    static std::size_t Capped(std::size_t expected);

    Block *blocks_ = nullptr;
    Cleanup *cleanups_ = nullptr;
    char *cur_ = nullptr;
    char *end_ = nullptr;
    std::size_t nextBlock_;
};

} // namespace cfg
