/*
 * Decodes the numbers, texts and counts that the inline readers in the header pass on, and manages
 * which bytes a buffer reads. ReadIntAt and ReadLongAt take a position and return the value with
 * the position after it; their callers store that position, so a throw leaves the cursor on the
 * number's first byte. Texts go through ReadTextSize, which proves the bytes are present before
 * MakeText touches them. KeepTexts chooses the writable bytes that later texts point into, so it
 * has to run before those texts are read.
 */
#include "game/config/bytes/ByteBuf.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace cfg {

ByteBuf::ByteBuf(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)), data_(bytes_.data()) {
    // Positions are signed 32-bit, so a larger size would not survive the cast into end_.
    if (bytes_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw TableFormatError("file too large");
    end_ = static_cast<std::int32_t>(bytes_.size());
}

ByteBuf ByteBuf::Borrow(const std::uint8_t *data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw TableFormatError("file too large");
    ByteBuf buf;
    buf.data_ = data;
    buf.end_ = static_cast<std::int32_t>(size);
    return buf;
}

// A moved vector keeps its heap block, so data_ stays valid; only the borrowed case carries the pointer over.
ByteBuf::ByteBuf(ByteBuf &&other) noexcept
    : bytes_(std::move(other.bytes_)), data_(bytes_.empty() ? other.data_ : bytes_.data()), pos_(other.pos_),
      end_(other.end_), arena_(other.arena_), own_(other.own_), texts_(other.texts_), textsFrom_(other.textsFrom_) {
    // With pos_ equal to end_, a later read of the moved-from buffer fails its bounds check before
    // it reaches the null data_.
    other.data_ = nullptr;
    other.pos_ = other.end_ = 0;
}

// After KeepTexts has handed the bytes to an arena, bytes_ is empty, so a copy shares the arena's
// block and must not outlive it.
ByteBuf::ByteBuf(const ByteBuf &other)
    : bytes_(other.bytes_), data_(other.bytes_.empty() ? other.data_ : bytes_.data()), pos_(other.pos_),
      end_(other.end_), arena_(other.arena_), own_(other.own_), texts_(other.texts_), textsFrom_(other.textsFrom_) {}

ByteBuf &ByteBuf::operator=(const ByteBuf &other) {
    if (this != &other) {
        bytes_ = other.bytes_;
        // Taken after bytes_ is assigned, because that assignment may move the storage.
        data_ = other.bytes_.empty() ? other.data_ : bytes_.data();
        pos_ = other.pos_;
        end_ = other.end_;
        arena_ = other.arena_;
        own_ = other.own_;
        texts_ = other.texts_;
        textsFrom_ = other.textsFrom_;
    }
    return *this;
}

ByteBuf &ByteBuf::operator=(ByteBuf &&other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        data_ = bytes_.empty() ? other.data_ : bytes_.data();
        pos_ = other.pos_;
        end_ = other.end_;
        arena_ = other.arena_;
        own_ = other.own_;
        texts_ = other.texts_;
        textsFrom_ = other.textsFrom_;
        other.data_ = nullptr;
        other.pos_ = other.end_ = 0;
    }
    return *this;
}

void ByteBuf::FailEnd() {
    throw TableFormatError("unexpected end of data");
}

// The leading bits of the first byte give the length, and its remaining bits are the top of the
// value: 0x81 0x02 gives (1 << 8) | 2 = 258 and moves two bytes. A form with too few bytes left
// falls through to the failure at the end.
ByteBuf::At<std::uint32_t> ByteBuf::ReadIntAt(ByteBuf &buf, std::int32_t pos) {
    const std::uint8_t *b = buf.data_ + pos;
    const std::int32_t left = buf.end_ - pos;
    if (left >= 1) {
        const std::uint32_t b0 = b[0];
        if (b0 < 0x80)
            return {b0, pos + 1};
        if (b0 < 0xC0) {
            if (left >= 2)
                return {((b0 & 0x3Fu) << 8) | b[1], pos + 2};
        } else if (b0 < 0xE0) {
            if (left >= 3)
                return {((b0 & 0x1Fu) << 16) | (std::uint32_t{b[1]} << 8) | b[2], pos + 3};
        } else if (b0 < 0xF0) {
            if (left >= 4)
                return {((b0 & 0x0Fu) << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3],
                        pos + 4};
        } else if (left >= 5) {
            // The five-byte form takes all 32 bits from the four bytes that follow; the low bits
            // of b0 are ignored.
            return {(std::uint32_t{b[1]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 8) | b[4],
                    pos + 5};
        }
    }
    buf.pos_ = pos;
    FailEnd();
}

ByteBuf::At<std::uint64_t> ByteBuf::ReadLongAt(ByteBuf &buf, std::int32_t pos) {
    const std::uint8_t *b = buf.data_ + pos;
    const std::int32_t left = buf.end_ - pos;
    if (left >= 1) {
        const std::uint64_t b0 = b[0];
        if (b0 < 0x80)
            return {b0, pos + 1};
        // Length and the bits of b0 that belong to the value, by the range b0 falls in.
        int len;
        std::uint64_t v;
        // For example, F1 00 00 01 00 has length 5 and starts with v = 1; shifting in the other
        // four bytes gives 2^32 + 256.
        if (b0 < 0xC0)
            len = 2, v = b0 & 0x3F;
        else if (b0 < 0xE0)
            len = 3, v = b0 & 0x1F;
        else if (b0 < 0xF0)
            len = 4, v = b0 & 0x0F;
        else if (b0 < 0xF8)
            len = 5, v = b0 & 0x07;
        else if (b0 < 0xFC)
            len = 6, v = b0 & 0x03;
        else if (b0 < 0xFE)
            len = 7, v = b0 & 0x01;
        else
            len = b0 == 0xFE ? 8 : 9, v = 0;
        if (left >= len) {
            for (int i = 1; i < len; ++i)
                v = (v << 8) | b[i];
            return {v, pos + len};
        }
    }
    buf.pos_ = pos;
    FailEnd();
}

std::uint32_t ByteBuf::ReadCompactUint32Long() {
    const At<std::uint32_t> r = ReadIntAt(*this, pos_);
    pos_ = r.pos;
    return r.value;
}

std::uint64_t ByteBuf::ReadCompactUint64Long() {
    const At<std::uint64_t> r = ReadLongAt(*this, pos_);
    pos_ = r.pos;
    return r.value;
}

std::int32_t ByteBuf::ReadTextSize() {
    const std::int32_t start = pos_;
    const std::int32_t n = ReadSize();
    // A length with the top bit set turns negative in the cast and counts as empty, with only its
    // length bytes consumed.
    if (n < 1)
        return 0;
    if (end_ - pos_ < n) {
        // ReadSize has already moved past the length, so the cursor is put back on it before the
        // throw.
        pos_ = start;
        throw TableFormatError("unexpected end of data");
    }
    return n;
}

std::string ByteBuf::ReadStringLong() {
    const std::int32_t n = ReadTextSize();
    if (n == 0)
        return {};
    std::string s(reinterpret_cast<const char *>(data_ + pos_), static_cast<std::size_t>(n));
    pos_ += n;
    return s;
}

Text ByteBuf::ReadTextLong() {
    const std::int32_t start = pos_;
    const std::int32_t n = ReadTextSize();
    if (n == 0)
        return {};
    // Among kept texts, this overwrites the length bytes. A 200-byte text whose two length bytes
    // start at 10 moves from 12 to 10, its NUL lands at 210, and reading resumes at 212.
    Text t = MakeText(start, pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return t;
}

void ByteBuf::KeepTexts(RowArena &arena) {
    if (!own_ && !bytes_.empty()) {
        // Moved, the vector keeps its block, so data_ stays put; the arena frees it with the rows.
        own_ = bytes_.data();
        arena.New<std::vector<std::uint8_t>>(std::move(bytes_));
    }
    // A buffer that gave its bytes away earlier comes here too and reuses them; the offset is 0
    // because the whole file is there.
    if (own_) {
        texts_ = reinterpret_cast<char *>(own_);
        textsFrom_ = 0;
        return;
    }
    // Only unread bytes are copied, so textsFrom_ records the shift: with pos_ at 100, file byte
    // 100 is texts_[0].
    const std::size_t n = static_cast<std::size_t>(end_ - pos_);
    char *copy = static_cast<char *>(arena.Allocate(n, 1));
    std::memcpy(copy, data_ + pos_, n);
    texts_ = copy;
    textsFrom_ = pos_;
}

std::int32_t ByteBuf::Fields::ReadTextAt(ByteBuf &buf, std::int32_t pos, Text &into) {
    buf.pos_ = pos;
    into = buf.ReadText();
    return buf.pos_;
}

void ByteBuf::Fields::ReadTexts(Text *const *into, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        ReadText(*into[i]);
}

void FailRepeatedMapKey() {
    throw TableFormatError("duplicate key in a map field");
}

std::int32_t ByteBuf::PeekCount() const {
    // The count is read through a temporary cursor over the unread bytes, so this buffer's
    // position stays put and the clamp comes out the same.
    ByteBuf rest = Borrow(data_ + pos_, static_cast<std::size_t>(end_ - pos_));
    try {
        return rest.ReadCount();
    } catch (const TableFormatError &) {
        return 0;
    }
}

std::int32_t ByteBuf::ReadCountLong() {
    const std::int32_t n = ReadSize();
    if (n < 0)
        throw TableFormatError("negative count " + std::to_string(n));
    // The clamp bounds what callers reserve: a count of 1000 with 12 bytes left becomes 12.
    return std::min(n, Size());
}

} // namespace cfg
