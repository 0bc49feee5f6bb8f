#pragma once
// Read cursor over the whole content of one table file. Every read first checks that the bytes it needs are
// still unread and only then advances, so a failed read leaves the position where it was.
// A text is its length and its bytes. A row's text kept in a table's arena is a stretch of writable bytes that
// live as long as the arena (the buffer's own, or one copy of them): moved back over its length and ended by a
// NUL written where its last byte was, so it is terminated without a copy of its own and without touching the
// bytes still to be read.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/config/bytes/List.h"
#include "game/config/bytes/OrderedMap.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/TableFormatError.h"
#include "game/config/bytes/Text.h"

namespace cfg {

class RowArena;

class ByteBuf {
public:
    ByteBuf() = default;
    explicit ByteBuf(std::vector<std::uint8_t> bytes);
    // Reads bytes it does not own: the caller keeps them alive and unchanged while the buffer is read. Rows
    // copy what they keep, so a built table never points into them.
    static ByteBuf Borrow(const std::uint8_t *data, std::size_t size);
    static ByteBuf Borrow(const std::vector<std::uint8_t> &bytes) { return Borrow(bytes.data(), bytes.size()); }
    static ByteBuf Borrow(std::vector<std::uint8_t> &&) = delete; // would read a vector that is gone
    ByteBuf(ByteBuf &&other) noexcept;
    ByteBuf &operator=(ByteBuf &&other) noexcept;
    // A copy owns its bytes when the original does, and borrows the same bytes otherwise.
    ByteBuf(const ByteBuf &other);
    ByteBuf &operator=(const ByteBuf &other);

    bool ReadBool() {
        if (pos_ < end_)
            return data_[pos_++] != 0;
        FailEnd();
    }
    // One-byte numbers and short texts, most of a table file, are read here; the rest out of line.
    std::uint32_t ReadCompactUint32() {
        if (pos_ < end_ && data_[pos_] < 0x80)
            return data_[pos_++];
        return ReadCompactUint32Long();
    }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadCompactUint32()); }
    // A kind's type id: a 32-bit hash, so nearly always the five-byte form, which is read here in line.
    std::int32_t ReadTypeId() {
        if (end_ - pos_ >= 5 && data_[pos_] >= 0xF0) {
            const std::uint8_t *b = data_ + pos_ + 1;
            pos_ += 5;
            return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                             (std::uint32_t{b[2]} << 8) | b[3]);
        }
        return ReadInt();
    }
    std::uint64_t ReadCompactUint64() {
        if (pos_ < end_ && data_[pos_] < 0x80)
            return data_[pos_++];
        return ReadCompactUint64Long();
    }
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadCompactUint64()); }
    // A little-endian float at b, wherever it lies.
    static float FloatAt(const std::uint8_t *b) {
        const std::uint32_t bits = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                                   (std::uint32_t{b[3]} << 24);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    float ReadFloat() {
        if (end_ - pos_ < 4)
            FailEnd();
        const float f = FloatAt(data_ + pos_);
        pos_ += 4;
        return f;
    }
    std::int32_t ReadSize() { return ReadInt(); }
    std::string ReadString() {
        if (pos_ < end_) {
            const std::int32_t n = data_[pos_];
            if (ShortTextAt(pos_, n)) {
                const char *text = reinterpret_cast<const char *>(data_ + pos_ + 1);
                pos_ += 1 + n;
                return std::string(text, static_cast<std::size_t>(n));
            }
        }
        return ReadStringLong();
    }
    // The same into a field.
    void ReadString(std::string &into) {
        if (pos_ < end_) {
            const std::int32_t n = data_[pos_];
            if (ShortTextAt(pos_, n)) {
                // Made and moved in: for a short text this stays inline, where assign() would not.
                into = std::string(reinterpret_cast<const char *>(data_ + pos_ + 1), static_cast<std::size_t>(n));
                pos_ += 1 + n;
                return;
            }
        }
        into = ReadStringLong();
    }
    // A text field: in the arena of the table being read, else owning its characters.
    Text ReadText() {
        if (pos_ < end_) {
            const std::int32_t n = data_[pos_];
            if (ShortTextAt(pos_, n)) {
                const std::int32_t start = pos_;
                pos_ = start + 1 + n;
                return MakeText(start, start + 1, static_cast<std::size_t>(n));
            }
        }
        return ReadTextLong();
    }

    // Bytes not yet read.
    std::int32_t Size() const { return end_ - pos_; }
    std::int32_t Position() const { return pos_; }

    // A list or map count: clamped to the bytes left (each element takes at least one), never negative.
    // PeekCount: the same without moving, or 0 where it would fail.
    std::int32_t PeekCount() const;
    [[gnu::always_inline]] std::int32_t ReadCount() {
        // A one-byte count is never negative and needs only the clamp.
        if (pos_ < end_ && data_[pos_] < 0x80) {
            const std::int32_t n = data_[pos_++];
            return n < end_ - pos_ ? n : end_ - pos_;
        }
        return ReadCountLong();
    }

    // Where rows read from this buffer are made: a table's arena while the table reads, else each its own.
    RowArena *Arena() const { return arena_; }
    // With `texts`, each text read after is a stretch of bytes that live as long as the arena: no allocation or
    // copy per text. Those are the buffer's own bytes (a buffer that owns its bytes hands them to the arena),
    // else one copy in the arena of the bytes left.
    class UseArena {
    public:
        UseArena(ByteBuf &buf, RowArena *arena, bool texts = false)
            : buf_(buf), before_(buf.arena_), textsBefore_(buf.texts_), textsFromBefore_(buf.textsFrom_) {
            buf.arena_ = arena;
            buf.texts_ = nullptr;
            if (texts && arena)
                buf.KeepTexts(*arena);
        }
        ~UseArena() {
            buf_.arena_ = before_;
            buf_.texts_ = textsBefore_;
            buf_.textsFrom_ = textsFromBefore_;
        }
        UseArena(const UseArena &) = delete;
        UseArena &operator=(const UseArena &) = delete;

    private:
        ByteBuf &buf_;
        RowArena *before_;
        char *textsBefore_;
        std::int32_t textsFromBefore_;
    };

    // A row's plain fields (numbers, bools, texts) read in turn with the cursor held in locals. Read through
    // the buffer, each field's store may alias the cursor, so every read waits on the one before; here an
    // empty text or a one-byte number moves the cursor without waiting on the byte it reads. Buf() hands
    // the buffer, current, to a read of its own (a list, a nested row); Resume() takes the cursor back from
    // it. The position goes back to the buffer at Done(), or at the field that failed when a read throws.
    class Fields {
    public:
        // The cursor as pointers: a field's read neither widens an index nor adds it to the base.
        explicit Fields(ByteBuf &buf)
            : buf_(buf), data_(buf.data_), at_(buf.data_ + buf.pos_), end_(buf.data_ + buf.end_),
              textsEnd_(buf.texts_ ? end_ : data_),
              textsShift_(reinterpret_cast<std::uintptr_t>(buf.texts_) -
                          reinterpret_cast<std::uintptr_t>(buf.data_ + buf.textsFrom_)) {}
        Fields(const Fields &) = delete;
        Fields &operator=(const Fields &) = delete;

        ByteBuf &Buf() {
            buf_.pos_ = Pos();
            return buf_;
        }
        void Resume() { at_ = data_ + buf_.pos_; }
        void Done() { buf_.pos_ = Pos(); }

        // The one- and two-byte forms in line: counts, ids and amounts below 16384 take no call.
        [[gnu::always_inline]] std::int32_t Int() {
            if (at_ < end_ && *at_ < 0x80)
                return *at_++;
            if (end_ - at_ >= 2 && *at_ < 0xC0) {
                const std::uint32_t v = ((std::uint32_t{*at_} & 0x3Fu) << 8) | at_[1];
                at_ += 2;
                return static_cast<std::int32_t>(v);
            }
            const At<std::uint32_t> r = ReadIntAt(buf_, Pos());
            at_ = data_ + r.pos;
            return static_cast<std::int32_t>(r.value);
        }
        [[gnu::always_inline]] std::int64_t Long() {
            if (at_ < end_ && *at_ < 0x80)
                return *at_++;
            if (end_ - at_ >= 2 && *at_ < 0xC0) {
                const std::uint64_t v = ((std::uint64_t{*at_} & 0x3Fu) << 8) | at_[1];
                at_ += 2;
                return static_cast<std::int64_t>(v);
            }
            const At<std::uint64_t> r = ReadLongAt(buf_, Pos());
            at_ = data_ + r.pos;
            return static_cast<std::int64_t>(r.value);
        }
        [[gnu::always_inline]] bool Bool() {
            if (at_ < end_)
                return *at_++ != 0;
            Fail();
        }
        [[gnu::always_inline]] float Float() {
            if (end_ - at_ < 4)
                Fail();
            const float f = FloatAt(at_);
            at_ += 4;
            return f;
        }
        // Into a text field not yet set (a row's, as it is read). Inlined at every field, so each field's
        // empty-or-not branch is predicted on its own.
        [[gnu::always_inline]] void ReadText(Text &into) {
            if (at_ < end_) {
                const std::uint32_t n = *at_;
                if (n == 0) {
                    ++at_;
                    return;
                }
                // One bound covers both the text lying in the bytes and there being texts to borrow.
                if (n < 0x80 && at_ + n < textsEnd_) {
                    char *const p = reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(at_) + textsShift_);
                    std::memmove(p, p + 1, n);
                    p[n] = '\0';
                    into.SetBorrowed(p, n);
                    at_ += 1 + n;
                    return;
                }
            }
            at_ = data_ + ReadTextAt(buf_, Pos(), into);
        }

        // Into each of n text fields not yet set, in turn: shared code for a row read off its table's loop.
        void ReadTexts(Text *const *into, std::size_t n);

        // Past the next N fields when every one is an empty text (a zero byte each), in one test: the long
        // tail of texts a row leaves unset, such as languages a text has no translation in, is skipped whole.
        template <int N> [[gnu::always_inline]] bool SkipEmptyTexts() {
            static_assert(N == 4 || N == 8);
            if (end_ - at_ < N)
                return false;
            std::conditional_t<N == 8, std::uint64_t, std::uint32_t> w;
            std::memcpy(&w, at_, sizeof w);
            if (w != 0)
                return false;
            at_ += N;
            return true;
        }

    private:
        std::int32_t Pos() const { return static_cast<std::int32_t>(at_ - data_); }
        [[noreturn]] void Fail() {
            buf_.pos_ = Pos();
            FailEnd();
        }
        // Out of line and given the cursor by value, so the cursor never leaves its registers.
        static std::int32_t ReadTextAt(ByteBuf &buf, std::int32_t pos, Text &into);

        ByteBuf &buf_;
        const std::uint8_t *data_;
        const std::uint8_t *at_;
        const std::uint8_t *end_;
        // end_ when texts are borrowed, else data_, which no text's NUL lies before.
        const std::uint8_t *textsEnd_;
        // From a byte of data_ to its copy among the texts; wraps where the copy lies below.
        std::uintptr_t textsShift_;
    };

private:
    [[noreturn]] static void FailEnd();
    // The compact numbers' longer forms, decoded at pos and handed back with the position past them, so a
    // field cursor's position stays in its registers; a number cut short leaves the buffer at its first byte.
    template <class V> struct At {
        V value;
        std::int32_t pos;
    };
    static At<std::uint32_t> ReadIntAt(ByteBuf &buf, std::int32_t pos);
    static At<std::uint64_t> ReadLongAt(ByteBuf &buf, std::int32_t pos);
    std::uint64_t ReadCompactUint64Long();
    std::int32_t ReadCountLong();
    std::uint32_t ReadCompactUint32Long();
    std::string ReadStringLong();
    Text ReadTextLong();
    // A text's length past its length bytes, checked to have its bytes; 0 for an empty text.
    std::int32_t ReadTextSize();
    void KeepTexts(RowArena &arena);
    // Whether the text whose length byte is at `at` is in its short form (under 128 bytes) and whole: its
    // bytes lie within the buffer.
    bool ShortTextAt(std::int32_t at, std::int32_t n) const { return n < 0x80 && end_ - at - 1 >= n; }
    // The text of n bytes at `at`, its length starting at `start`, which the caller checked lie within the
    // bytes; n is below 2^31: a file is never larger. Among the kept texts it moves back over its length.
    Text MakeText(std::int32_t start, std::int32_t at, std::size_t n) const {
        if (n == 0)
            return {};
        if (texts_) {
            char *const p = texts_ + (start - textsFrom_);
            std::memmove(p, texts_ + (at - textsFrom_), n);
            p[n] = '\0';
            return Text::Borrowed(p, static_cast<std::uint32_t>(n));
        }
        const char *text = reinterpret_cast<const char *>(data_ + at);
        if (!arena_)
            return Text(std::string_view(text, n));
        char *p = static_cast<char *>(arena_->Allocate(n + 1, 1));
        std::memcpy(p, text, n);
        p[n] = '\0';
        return Text::Borrowed(p, static_cast<std::uint32_t>(n));
    }

    std::vector<std::uint8_t> bytes_;
    const std::uint8_t *data_ = nullptr; // bytes_ or the borrowed bytes
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
    RowArena *arena_ = nullptr;
    // The buffer's own bytes once handed to an arena, which writes kept texts into them; else null.
    std::uint8_t *own_ = nullptr;
    // Writable bytes that hold the buffer's from textsFrom_ on and live as long as the arena, that texts
    // point into; or null.
    char *texts_ = nullptr;
    std::int32_t textsFrom_ = 0;
};

template <class T, class ReadOne> std::vector<T> ReadList(ByteBuf &buf, ReadOne &&readOne) {
    const std::int32_t n = buf.ReadCount();
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        list.push_back(readOne());
    return list;
}

// A list field, or a map field's entries, read into `list` (empty and holding no storage): in the arena of
// the table being read, else in storage of its own. Filled where it lies, so no list is made to be moved in.
namespace detail {
// The `count` entries of a list whose count was read, one readOne() each.
template <class T, class ReadOne> void FillRowList(List<T> &list, ByteBuf &buf, std::size_t count, ReadOne &&readOne) {
    if (RowArena *arena = buf.Arena())
        list.TakeStorage(arena->Allocate(sizeof(T) * count, alignof(T)), count);
    else
        list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.EmplaceInPlace(readOne());
}
} // namespace detail

template <class T, class ReadOne> void ReadRowListInto(List<T> &list, ByteBuf &buf, ReadOne &&readOne) {
    const std::int32_t n = buf.ReadCount();
    if (n != 0)
        detail::FillRowList(list, buf, static_cast<std::size_t>(n), readOne);
}

template <class T, class ReadOne> List<T> ReadRowList(ByteBuf &buf, ReadOne &&readOne) {
    List<T> list;
    ReadRowListInto(list, buf, readOne);
    return list;
}

namespace detail {
template <class Row> void DestroyRows(void *rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        static_cast<Row *>(rows)[i].~Row();
}
} // namespace detail

// A list field of rows of one final class, read into `list` (empty and holding no storage). In the arena of
// the table being read the rows lie side by side in one block with one cleanup record, as a table's own rows
// do, where each made on its own took a call, an allocation and a record; each entry points at its row and,
// as an entry of a row the arena made alone, counts no owner: the table keeps the arena. `make` builds a row
// from the next bytes at a place; `readOne` reads one row as a shared pointer, for rows read with no arena and
// for a count the bytes left cannot hold (`kLeast`: the fewest bytes a row takes), so a damaged count takes no
// large block and fails where it did. `kDestroyed`: a row's destruction frees something.
template <class Row, std::size_t kLeast, bool kDestroyed, class Make, class ReadOne>
void ReadRowsInto(List<std::shared_ptr<Row>> &list, ByteBuf &buf, Make &&make, ReadOne &&readOne) {
    static_assert(kLeast > 0);
    const std::int32_t n = buf.ReadCount();
    if (n == 0)
        return;
    const std::size_t count = static_cast<std::size_t>(n);
    RowArena *arena = buf.Arena();
    if (!arena || count > static_cast<std::size_t>(buf.Size()) / kLeast)
        return detail::FillRowList(list, buf, count, readOne);
    list.TakeStorage(arena->Allocate(sizeof(std::shared_ptr<Row>) * count, alignof(std::shared_ptr<Row>)), count);
    const std::size_t bytes = sizeof(Row) * count;
    Row *const rows = static_cast<Row *>(arena->AllocateObjects(bytes, alignof(Row), kDestroyed));
    std::size_t made = 0;
    try {
        for (; made < count; ++made)
            list.EmplaceInPlace(std::shared_ptr<void>(), static_cast<Row *>(make(static_cast<void *>(rows + made))));
    } catch (...) {
        // The entries first, then the rows made before the one that failed; the arena keeps no record of them.
        list.clear();
        if constexpr (kDestroyed)
            detail::DestroyRows<Row>(rows, made);
        throw;
    }
    if constexpr (kDestroyed)
        arena->LinkObjects(rows, bytes, count, &detail::DestroyRows<Row>);
}

template <class Row, std::size_t kLeast, bool kDestroyed, class Make, class ReadOne>
List<std::shared_ptr<Row>> ReadRows(ByteBuf &buf, Make &&make, ReadOne &&readOne) {
    List<std::shared_ptr<Row>> list;
    ReadRowsInto<Row, kLeast, kDestroyed>(list, buf, make, readOne);
    return list;
}

[[noreturn]] void FailRepeatedMapKey();

// Entries stay in the file's order; a key given twice is a format error.
template <class K, class V, class ReadKey, class ReadValue>
OrderedMap<K, V> ReadMap(ByteBuf &buf, ReadKey &&readKey, ReadValue &&readValue) {
    using Entry = std::pair<K, V>;
    List<Entry> entries = ReadRowList<Entry>(buf, [&] {
        K key = readKey(); // the key comes first in the file
        return Entry(std::move(key), readValue());
    });
    // Row maps are small: a walk finds a repeat without building anything; large ones go through a hash set
    // of positions, so a damaged file cannot make the check quadratic.
    const std::size_t n = entries.size();
    if (n <= 32) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (entries[j].first == entries[i].first)
                    FailRepeatedMapKey();
    } else {
        std::size_t slots = 64;
        while (slots < 2 * n)
            slots *= 2;
        std::vector<std::uint32_t> seen(slots, 0);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t at = std::hash<K>{}(entries[i].first) * 0x9E3779B97F4A7C15ull & (slots - 1);
            for (; seen[at]; at = (at + 1) & (slots - 1))
                if (entries[seen[at] - 1].first == entries[i].first)
                    FailRepeatedMapKey();
            seen[at] = static_cast<std::uint32_t>(i + 1);
        }
    }
    return OrderedMap<K, V>(std::move(entries));
}

} // namespace cfg
