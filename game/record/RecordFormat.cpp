#include "game/record/RecordFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Nerith::Framework::RecordHelper {

namespace {

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

namespace {

// In line in the text writer: a save holds thousands of short texts.
[[gnu::always_inline]] inline std::size_t utf16Units(std::string_view s) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
    const std::uint8_t* const end = p + s.size();
    std::size_t units = 0;
    auto cont = [](const std::uint8_t* q) { return (*q & 0xC0) == 0x80; };
    if constexpr (std::endian::native == std::endian::little) {
        // A word at a time: ASCII runs in one step, a letter by one mask over its bytes.
        while (end - p >= 4) {
            if (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if (!(word & 0x8080808080808080ull)) {
                    units += 8;
                    p += 8;
                    continue;
                }
            }
            std::uint32_t w;
            std::memcpy(&w, p, 4);
            if (!(w & 0x80)) {
                // ASCII up to the first high byte.
                const std::uint32_t high = w & 0x80808080u;
                const unsigned ascii = high ? static_cast<unsigned>(std::countr_zero(high)) >> 3 : 4;
                units += ascii;
                p += ascii;
                continue;
            }
            // Branches, not a table: a text's letters are mostly of one length, so they predict well and
            // the next step need not wait for a look-up. A broken sequence counts its lead alone, as one unit.
            const std::uint32_t b = w & 0xFF;
            if (b >= 0xE0) {
                if (b <= 0xEF && (w & 0xC0C000u) == 0x808000u) {
                    ++units;
                    p += 3;
                    continue;
                }
                if (b >= 0xF0 && b <= 0xF4 && (w & 0xC0C0C000u) == 0x80808000u) {
                    units += 2;   // a surrogate pair
                    p += 4;
                    continue;
                }
            } else if (b >= 0xC2 && (w & 0xC000u) == 0x8000u) {
                ++units;
                p += 2;
                continue;
            }
            ++units;
            ++p;
        }
    }
    while (p != end) {
        const std::uint8_t b = *p;
        const std::ptrdiff_t left = end - p;
        ++units;
        // A stray byte, or a sequence cut short or broken, counts one unit and moves on by one byte.
        if (b < 0xC2) {
            ++p;
        } else if (b <= 0xDF) {
            p += left >= 2 && cont(p + 1) ? 2 : 1;
        } else if (b <= 0xEF) {
            p += left >= 3 && cont(p + 1) && cont(p + 2) ? 3 : 1;
        } else if (b <= 0xF4 && left >= 4 && cont(p + 1) && cont(p + 2) && cont(p + 3)) {
            ++units;   // a surrogate pair
            p += 4;
        } else {
            ++p;
        }
    }
    return units;
}

} // namespace

std::size_t Utf16Length(std::string_view s) { return utf16Units(s); }

std::string Utf16ToUtf8(const std::uint8_t* p, std::size_t count) {
    std::string out;
    out.reserve(count);
    auto unit = [&](std::size_t i) { return static_cast<std::uint32_t>(p[2 * i] | (p[2 * i + 1] << 8)); };
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);   // a lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

RecordWriter::At RecordWriter::text(At a, const RecordString& s) {
    if (!s || s->empty()) {
        i32(a, s ? 0 : -1);
        return a;
    }
    // Header and bytes under one bounds check.
    const std::size_t n = s->size();
    const std::int32_t header[2] = {~static_cast<std::int32_t>(n), static_cast<std::int32_t>(utf16Units(*s))};
    std::uint8_t* p = grow(a, sizeof header + n);
    std::memcpy(p, header, sizeof header);
    detail::copyBytes(p + sizeof header, s->data(), n);
    return a;
}

std::uint8_t* RecordWriter::growSlow(std::size_t n) {
    // Closed, or the first write since opening: the bytes written so far are the vector's.
    std::size_t at = cur_ ? static_cast<std::size_t>(cur_ - out_.data()) : out_.size();
    if (!open_) {
        out_.resize(at + n);
        return out_.data() + at;
    }
    // Doubling keeps the growth to a few copies however large the record.
    out_.resize(std::max({at + n, 2 * out_.size(), out_.capacity(), std::size_t{256}}));
    cur_ = out_.data() + at + n;
    end_ = out_.data() + out_.size();
    return out_.data() + at;
}

RecordWriter::At RecordWriter::growSlow(At a, std::size_t n) {
    if (open_) set(a);
    std::uint8_t* p = growSlow(n);
    // Open, the room runs to the end of the bytes made; closed, there is no cursor past this write.
    return {p, open_ ? end_ : p + n};
}

void RecordWriter::close() {
    if (cur_) out_.resize(static_cast<std::size_t>(cur_ - out_.data()));
    cur_ = end_ = nullptr;
    open_ = false;
}

void RecordReader::failEnd(std::size_t wanted) const {
    throw RecordFormatError("save data ends early: " + std::to_string(wanted) + " bytes wanted, " +
                            std::to_string(remaining()) + " left");
}

void RecordReader::failBudget(std::size_t bytes) const {
    throw RecordFormatError("save data would build more than " + std::to_string(bytes - budget_) +
                            " bytes beyond what its size allows");
}

void RecordReader::failCount(std::int32_t n) const {
    if (n < 0) throw RecordFormatError("save data holds a collection count of " + std::to_string(n));
    throw RecordFormatError("save data holds a collection of " + std::to_string(n) + " elements in " +
                            std::to_string(remaining()) + " bytes");
}

void RecordReader::textAfterHeader(RecordString& out, std::int32_t h) {
    if (h == 0) {
        if (!out) out.emplace();
        return out->clear();
    }
    if (h > 0) {
        std::size_t units = static_cast<std::size_t>(h);
        if (units > remaining() / 2)
            throw RecordFormatError("save data holds a text of " + std::to_string(h) + " code units past its end");
        charge(units * 3);   // the longest UTF-8 form of that many units
        out = Utf16ToUtf8(take(units * 2), units);
        return;
    }
    std::size_t n = static_cast<std::size_t>(-(static_cast<std::int64_t>(h) + 1));
    std::int32_t units = i32();
    if (units < 0 || static_cast<std::size_t>(units) > remaining() || n > remaining())
        throw RecordFormatError("save data holds a text of " + std::to_string(n) + " bytes past its end");
    const std::uint8_t* p = take(n);
    charge(n);
    // Most texts fit the string's own buffer: a copy of its whole size when the input has that many bytes
    // left, then cut to length, costs no library call (a copy of n bytes calls memmove for a dozen). A new
    // string, or one in its own buffer, is made with those bytes; one with a larger buffer keeps it.
    constexpr std::size_t kInline = 15;
    if (n <= kInline && static_cast<std::size_t>(end_ - p) >= kInline) {
        if (!out || out->capacity() == kInline) {
            out.emplace(reinterpret_cast<const char*>(p), kInline);
            out->erase(n);
            return;
        }
        out->assign(kInline, '\0');
        std::memcpy(out->data(), p, kInline);
        out->resize(n);
        return;
    }
    if (!out) out.emplace();
    out->assign(reinterpret_cast<const char*>(p), n);
}

namespace detail {

void failRepeatedKey() {
    throw RecordFormatError("save data holds a dictionary key twice");
}

void failMemberCount(std::string_view fullName, std::size_t members, std::size_t header) {
    throw RecordFormatError(std::string(fullName) + " property count is " + std::to_string(members) +
                            " but binary's header maked as " + std::to_string(header) +
                            ", can't deserialize about versioning.");
}

} // namespace detail

} // namespace Nerith::Framework::RecordHelper
