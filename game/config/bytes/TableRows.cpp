#include "game/config/bytes/TableRows.h"

#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/RowIndex.h"
#include "game/config/bytes/TableFormatError.h"

namespace cfg {

TableRows ReadTableRows(ByteBuf &buf, std::shared_ptr<RowArena> &arena, const RowShape &shape,
                        RowIndexCore *const *indexes, std::size_t indexCount) {
    const std::int32_t count = buf.ReadCount();
    // Counted against the bytes left before the rows are made, so a damaged count costs no memory.
    if (count > buf.Size() / shape.least)
        throw TableFormatError("unexpected end of data");
    const std::size_t n = static_cast<std::size_t>(count);
    // A set's shared arena has its room already: the table's own estimate is not looked at.
    if (RowArena::WantsEstimate(arena))
        RowArena::Expect(arena, shape.room(n, static_cast<std::size_t>(buf.Size())));
    RowArena &a = *arena;
    ByteBuf::UseArena use(buf, &a, shape.texts);
    TableRows out{};
    out.n = n;
    out.list = a.Allocate(sizeof(std::shared_ptr<void>) * n, alignof(std::shared_ptr<void>));
    for (std::size_t k = 0; k < indexCount; ++k) {
        indexes[k]->Reserve(n, a);
        out.repeat[k] = n;
    }
    const std::size_t bytes = shape.size * n;
    char *const first = static_cast<char *>(a.AllocateObjects(bytes, shape.align, shape.destroy != nullptr));
    std::size_t made = 0;
    char *entry = static_cast<char *>(out.list);
    try {
        for (char *row = first; made < n; ++made, row += shape.size, entry += sizeof(std::shared_ptr<void>)) {
            shape.read(row, entry, buf, arena);
            // Indexed as soon as it is read, while it and its key are in cache; a repeated key is reported
            // once every row is read.
            for (std::size_t k = 0; k < indexCount; ++k)
                if (out.repeat[k] == n && !indexes[k]->Add(row))
                    out.repeat[k] = made;
        }
    } catch (...) {
        // The entries first: each holds the arena the rows lie in.
        shape.unlist(out.list, made);
        if (shape.destroy)
            shape.destroy(first, made);
        throw;
    }
    if (shape.destroy)
        a.LinkObjects(first, bytes, n, shape.destroy);
    out.rows = first;
    return out;
}

void *PlaceTable(ByteBuf *in, const std::shared_ptr<RowArena> *set, const TablePlace &place) {
    std::shared_ptr<RowArena> arena = set ? *set : RowArena::MakeShared(place.size + place.align + place.room(*in));
    const std::shared_ptr<RowArena> keep = arena; // past a throw, which drops the table's room
    void *at = arena->Allocate(place.size, place.align);
    place.make(at, in, arena);
    return at;
}

} // namespace cfg
