#include "game/config/bytes/RowArena.h"

#include <algorithm>
#include <cstdlib>

namespace cfg {

namespace {

// Hands out the shared count's block with the arena's room behind it, and says where that room starts.
template <class T> struct WithRoom {
    using value_type = T;
    std::size_t room;
    char **roomAt;

    WithRoom(std::size_t n, char **at) : room(n), roomAt(at) {}
    template <class U> WithRoom(const WithRoom<U> &o) : room(o.room), roomAt(o.roomAt) {}

    static constexpr std::size_t Head(std::size_t n) {
        return (sizeof(T) * n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    }
    T *allocate(std::size_t n) {
        char *p = static_cast<char *>(::operator new(Head(n) + room));
        *roomAt = p + Head(n);
        return reinterpret_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t) { ::operator delete(static_cast<void *>(p)); }
    template <class U> bool operator==(const WithRoom<U> &o) const { return room == o.room; }
};

} // namespace

// An estimate from a file padded with junk is no reason to take a large block before anything is read.
std::size_t RowArena::Capped(std::size_t expected) { return std::clamp<std::size_t>(expected, 256, 1u << 20); }

RowArena::RowArena(std::size_t expected) : nextBlock_(Capped(expected)) {}

std::shared_ptr<RowArena> RowArena::MakeShared(std::size_t room) {
    room = Capped(room);
    char *at = nullptr;
    // Past an estimate that fell short, the rest is likely a small part of it.
    std::shared_ptr<RowArena> arena = std::allocate_shared<RowArena>(WithRoom<RowArena>(room, &at), room / 4);
    arena->cur_ = at;
    arena->end_ = at + room;
    return arena;
}

void RowArena::Expect(std::shared_ptr<RowArena> &arena, std::size_t expected) {
    if (!arena)
        arena = MakeShared(expected);
    else if (!arena->blocks_ && !arena->cur_)
        arena->nextBlock_ = Capped(expected);
}

RowArena::~RowArena() {
    // Last made first, so nothing is destroyed before what was made after it.
    for (Cleanup *c = cleanups_; c; c = c->next)
        c->destroy(c->objects, c->count);
    for (Block *b = blocks_; b;) {
        Block *next = b->next;
        ::operator delete(static_cast<void *>(b));
        b = next;
    }
}

void *RowArena::AllocateInNewBlock(std::size_t n, std::size_t align) {
    const std::size_t header = (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    const std::size_t size = std::max(nextBlock_, header + n + align);
    Block *b = static_cast<Block *>(::operator new(size));
    b->next = blocks_;
    blocks_ = b;
    cur_ = reinterpret_cast<char *>(b) + header;
    end_ = reinterpret_cast<char *>(b) + size;
    nextBlock_ = size * 2; // a table that outgrew its estimate grows in few steps
    return Allocate(n, align);
}

} // namespace cfg
