#pragma once
// The reading of a table that is the same for every table: its place in the arena and, for many rows, the
// count, the room in the arena, the texts' copy of the file, the row loop and the key indexes. Made once, where
// made for each table it was most of the code a set's build runs, fetched again for every table; a table hands
// in a constant description of itself, and only its own construction and row reader are made for each table.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace cfg {

class ByteBuf;
class RowArena;
class RowIndexCore;

struct RowShape {
    std::size_t size;
    std::size_t align;
    std::int32_t least;                                   // the fewest bytes a row takes in a file
    bool texts;                                           // rows hold texts: they read from a copy in the arena
    std::size_t (*room)(std::size_t rows, std::size_t bytes); // the arena a table of this many rows needs
    // Makes one row at `at` from the next bytes and its list entry at `entry`, a pointer that shares `arena`:
    // the entry is made beside the row, so a table runs no list loop of its own.
    void (*read)(void *at, void *entry, ByteBuf &buf, const std::shared_ptr<RowArena> &arena);
    void (*destroy)(void *rows, std::size_t n);           // null: a row frees nothing
    void (*unlist)(void *entries, std::size_t n);         // ends the entries made before a row that fails
};

struct TableRows {
    static constexpr std::size_t kMaxIndexes = 2;
    void *rows;  // n rows of the shape, made
    void *list;  // n row pointers, each sharing the arena, made
    std::size_t n;
    // For each index, the first row whose key came before, or n.
    std::size_t repeat[kMaxIndexes];
};

// Reads the row count and the rows into `arena` (made when null), each added to `indexes` (at most
// kMaxIndexes, their keys set) as it is read. A row that fails destroys those made before it.
TableRows ReadTableRows(ByteBuf &buf, std::shared_ptr<RowArena> &arena, const RowShape &shape,
                        RowIndexCore *const *indexes, std::size_t indexCount);

// How a table is placed in the arena it reads into: its size, the room a table read alone takes, and its
// construction at a place in the arena, which takes the arena over.
struct TablePlace {
    std::size_t size;
    std::size_t align;
    std::size_t (*room)(ByteBuf &buf);
    void (*make)(void *at, ByteBuf *in, std::shared_ptr<RowArena> &arena);
};

// The table made in `set` when given, else in an arena of its own; `in` null: an empty table. Where the
// table lies: the arena's, which it holds.
void *PlaceTable(ByteBuf *in, const std::shared_ptr<RowArena> *set, const TablePlace &place);

} // namespace cfg
