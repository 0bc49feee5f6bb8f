#include "game/config/bytes/RowArena.h"

#include <algorithm>
#include <cstdlib>

namespace cfg {

// An estimate from a file padded with junk is no reason to take a large block before anything is read.
RowArena::RowArena(std::size_t expected)
    : cur_(own_), end_(own_ + kOwnRoom), nextBlock_(std::clamp<std::size_t>(expected, 256, 1u << 20)) {}

void RowArena::Expect(std::shared_ptr<RowArena> &arena, std::size_t expected) {
    if (!arena) {
        arena = std::make_shared<RowArena>(expected);
        return;
    }
    if (!arena->blocks_)
        arena->nextBlock_ = std::clamp<std::size_t>(expected, 256, 1u << 20);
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
