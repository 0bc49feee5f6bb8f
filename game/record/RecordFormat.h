#pragma once
// The save object format: one generic reader and writer that walk each record's declared member list
// (generated from schema/records into record/Records.h). Little-endian numbers, a one-byte member-count
// header per record, signed collection counts with -1 for absent, texts in the UTF-8 form, and raw
// memory images for records made only of numbers.
//
// The reader is bounded: save files and cloud payloads are outside input, so every count and text length
// is checked against the bytes that remain before anything is allocated, and what the read builds in memory
// is counted against a budget set by the input's size (one byte of a file can stand for a record of
// hundreds of bytes).
#include "game/record/OrderedCollections.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the save format is little-endian; add byte swaps");

namespace Nerith::Framework::RecordHelper {

class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordKind { Reference, Value, Unmanaged };

// Vocabulary of the record members.
using RecordString = std::optional<std::string>;                             // string (absent = null)
template <class T> using RecordArray = std::optional<std::vector<T>>;         // T[] and List<T>
template <class T> using RecordSet = std::optional<OrderedSet<T>>;            // HashSet<T>
template <class K, class V> using RecordMap = std::optional<OrderedMap<K, V>>; // Dictionary<K,V>
template <class T> using RecordRef = std::optional<T>;                        // a reference record

template <class T, class M> struct RecordMember {
    std::string_view name;
    M T::*ptr;
    std::size_t offset;   // within the raw image; unmanaged records only
};
template <class T, class M> constexpr RecordMember<T, M> member(std::string_view name, M T::*ptr, std::size_t offset = 0) {
    return {name, ptr, offset};
}

template <class... Records> struct RecordTypeList {};

// Specialised for every record by the generator: kind, fullName, size and align (unmanaged), members().
template <class T> struct RecordTraits;
// Specialised for every enum by the generator: values (number and name pairs).
template <class E> struct EnumTraits;

template <class E> std::string_view EnumName(E e) {
    for (const auto& [v, n] : EnumTraits<E>::values)
        if (v == static_cast<std::int32_t>(e)) return n;
    return {};
}
// The name, or the number when the value has none.
template <class E> std::string EnumText(E e) {
    auto n = EnumName(e);
    return n.empty() ? std::to_string(static_cast<std::int32_t>(e)) : std::string(n);
}

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
    using inner = T;
};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {
    using elem = T;
};
template <class T> struct IsSet : std::false_type {};
template <class T> struct IsSet<OrderedSet<T>> : std::true_type {
    using elem = T;
};
template <class T> struct IsMap : std::false_type {};
template <class K, class V> struct IsMap<OrderedMap<K, V>> : std::true_type {
    using key = K;
    using mapped = V;
};

template <class T> concept Record = requires { RecordTraits<T>::kind; };
template <class T> concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T> constexpr bool isRaw() {
    if constexpr (Scalar<T>) return true;
    else if constexpr (Record<T>) return RecordTraits<T>::kind == RecordKind::Unmanaged;
    else return false;
}
template <class T> constexpr std::size_t rawSize() {
    if constexpr (Scalar<T>) return sizeof(T);
    else return RecordTraits<T>::size;
}
template <class T> constexpr std::size_t rawAlign() {
    if constexpr (Scalar<T>) return sizeof(T);
    else return RecordTraits<T>::align;
}
constexpr std::size_t alignUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

// A key-value pair of raw types is itself a raw image: key at 0, value at its alignment, rounded up.
template <class K, class V> constexpr std::size_t pairValueOffset() { return alignUp(rawSize<K>(), rawAlign<V>()); }
template <class K, class V> constexpr std::size_t pairSize() {
    return alignUp(pairValueOffset<K, V>() + rawSize<V>(), std::max(rawAlign<K>(), rawAlign<V>()));
}

// memcpy of n bytes, with the few bytes most texts and lists hold copied in place of a library call.
[[gnu::always_inline]] inline void copyBytes(std::uint8_t* dst, const void* from, std::size_t n) {
    const auto* src = static_cast<const std::uint8_t*>(from);
    if (n >= 8 && n <= 16) {
        // Two words that overlap in the middle.
        std::uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 4, &b, 4);
    } else if (n > 16) {
        std::memcpy(dst, src, n);
    } else if (n) {
        dst[0] = src[0];
        dst[n / 2] = src[n / 2];
        dst[n - 1] = src[n - 1];
    }
}

} // namespace detail

// Writes through a cursor. While a write is open (any WriteMember under way) the vector runs ahead of the
// bytes written, doubling when full, so a field costs a bounds check and a copy; when the outermost write
// ends the vector is cut back to exactly the bytes written. Single calls outside a write append exactly.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    ~RecordWriter() {
        if (open_) close();
    }

    void bytes(const void* p, std::size_t n) {
        std::uint8_t* dst = grow(n);
        if (n) std::memcpy(dst, p, n);
    }
    // n bytes to fill, zero until written: padding stays zero.
    [[gnu::always_inline]] std::uint8_t* grow(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) [[unlikely]]
            return growSlow(n);
        std::uint8_t* p = cur_;
        cur_ += n;
        return p;
    }
    void u8(std::uint8_t v) { *grow(1) = v; }
    void i32(std::int32_t v) { std::memcpy(grow(4), &v, 4); }
    void text(const RecordString& s) { set(text(at(), s)); }

    // The cursor as a value. A record's write hands it from call to call in registers: kept in the writer,
    // every store to the bytes made the next step reload it from memory and wait for it.
    struct At {
        std::uint8_t* p;
        std::uint8_t* end;
    };
    At at() const { return {cur_, end_}; }
    // A closed writer keeps no cursor: between its writes the bytes are the vector's.
    void set(At a) {
        if (open_) cur_ = a.p, end_ = a.end;
    }
    // n bytes to fill at `a`, which moves past them.
    [[gnu::always_inline]] std::uint8_t* grow(At& a, std::size_t n) {
        if (static_cast<std::size_t>(a.end - a.p) < n) [[unlikely]]
            a = growSlow(a, n);
        std::uint8_t* p = a.p;
        a.p += n;
        return p;
    }
    [[gnu::always_inline]] void u8(At& a, std::uint8_t v) { *grow(a, 1) = v; }
    [[gnu::always_inline]] void i32(At& a, std::int32_t v) { std::memcpy(grow(a, 4), &v, 4); }
    At text(At a, const RecordString& s);

    // Keeps the write open for its lifetime; only the outermost one closes it.
    class Scope {
    public:
        explicit Scope(RecordWriter& w) : w_(w), outer_(!w.open_) {
            if (outer_) w.open_ = true;
        }
        ~Scope() {
            if (outer_) w_.close();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RecordWriter& w_;
        bool outer_;
    };

private:
    [[gnu::noinline]] std::uint8_t* growSlow(std::size_t n);
    // Room for n bytes at `a`: the cursor at the same place in the bytes, however they moved.
    [[gnu::noinline]] At growSlow(At a, std::size_t n);
    void close();

    std::vector<std::uint8_t>& out_;
    // The cursor within out_ while a write is open and has room; both null otherwise.
    std::uint8_t* cur_ = nullptr;
    std::uint8_t* end_ = nullptr;
    bool open_ = false;
};

// What reading n bytes may build: kReadMemoryPerByte * n + kReadMemoryBase bytes of collections and texts,
// and never more than kReadMemoryCeiling, whatever the size (a file near the size cap would otherwise be
// allowed about a gigabyte). Records the game writes stay far below it (tests check every element type).
constexpr std::size_t kReadMemoryPerByte = 32;
constexpr std::size_t kReadMemoryBase = std::size_t{1} << 20;
constexpr std::size_t kReadMemoryCeiling = std::size_t{256} << 20;
constexpr std::size_t readMemoryBudget(std::size_t inputBytes) {
    const std::size_t ratio = inputBytes > (kReadMemoryCeiling - kReadMemoryBase) / kReadMemoryPerByte
                                  ? kReadMemoryCeiling
                                  : kReadMemoryPerByte * inputBytes + kReadMemoryBase;
    return ratio < kReadMemoryCeiling ? ratio : kReadMemoryCeiling;
}

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> in)
        : p_(in.data()), end_(in.data() + in.size()), budget_(readMemoryBudget(in.size())) {}
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }
    // Counts memory about to be built; throws once the read would pass its budget.
    void charge(std::size_t bytes) {
        if (bytes > budget_) [[unlikely]]
            failBudget(bytes);
        budget_ -= bytes;
    }
    std::size_t budgetLeft() const { return budget_; }
    [[gnu::always_inline]] const std::uint8_t* take(std::size_t n) {
        if (n > remaining()) [[unlikely]]
            failEnd(n);
        const std::uint8_t* at = p_;
        p_ += n;
        return at;
    }
    std::uint8_t u8() { return *take(1); }
    std::int32_t i32() {
        std::int32_t v;
        std::memcpy(&v, take(4), 4);
        return v;
    }
    // A collection count: -1 is absent (nullopt); others must fit the bytes left at minElementSize each.
    [[gnu::always_inline]] std::optional<std::size_t> count(std::size_t minElementSize) {
        std::int32_t n = i32();
        if (n == -1) return std::nullopt;
        std::size_t size = static_cast<std::size_t>(n);
        if (n < 0 || (minElementSize > 0 && size > remaining() / minElementSize)) [[unlikely]]
            failCount(n);
        return size;
    }
    // Into out, reusing what it holds.
    [[gnu::always_inline]] void text(RecordString& out) {
        const std::int32_t h = i32();
        if (h == -1) return out.reset();   // most texts of a save are absent: no call for those
        textAfterHeader(out, h);
    }

private:
    void textAfterHeader(RecordString& out, std::int32_t h);
    [[noreturn]] void failEnd(std::size_t wanted) const;
    [[noreturn]] void failCount(std::int32_t n) const;
    [[noreturn]] void failBudget(std::size_t bytes) const;

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::size_t budget_;
};

// The length in UTF-16 code units of UTF-8 text (a stray byte counts as one unit, as its replacement would).
std::size_t Utf16Length(std::string_view utf8);
std::string Utf16ToUtf8(const std::uint8_t* unitsLe, std::size_t count);

template <class T> void WriteMember(RecordWriter& w, const T& v);
namespace detail {
// WriteMember's work inside a write already open, from the cursor `a`; returns the cursor after it.
template <class T> RecordWriter::At writeValue(RecordWriter& w, RecordWriter::At a, const T& v);
} // namespace detail
template <class T> void ReadMember(RecordReader& r, T& v);

namespace detail {

// The member list as a constant, so walking it costs nothing at run time.
template <class T> inline constexpr auto kMembers = RecordTraits<T>::members();

template <class T> [[gnu::always_inline]] inline void writeRaw(std::uint8_t* dst, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        *dst = v ? 1 : 0;
    } else if constexpr (Scalar<T>) {
        std::memcpy(dst, &v, sizeof(T));
    } else {
        std::apply([&](const auto&... m) { (writeRaw(dst + m.offset, v.*(m.ptr)), ...); }, kMembers<T>);
    }
}
template <class T> [[gnu::always_inline]] inline void readRaw(const std::uint8_t* src, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        v = *src != 0;
    } else if constexpr (Scalar<T>) {
        std::memcpy(&v, src, sizeof(T));
    } else {
        std::apply([&](const auto&... m) { (readRaw(src + m.offset, v.*(m.ptr)), ...); }, kMembers<T>);
    }
}

// The fewest bytes one element can take, so a count can be checked before anything is allocated.
template <class T> constexpr std::size_t minSize() {
    if constexpr (isRaw<T>()) return rawSize<T>();
    else if constexpr (Record<T>) return 1;
    else if constexpr (IsOptional<T>::value) {
        using I = typename IsOptional<T>::inner;
        if constexpr (Record<I>) return 1;
        else return 4;
    } else return 1;
}

// A set's or map's index cost per entry.
template <class K> constexpr std::size_t indexEntrySize() { return flatIndexEntrySize<K>(); }

template <class K, class V> constexpr std::size_t mapEntryMinSize() {
    if constexpr (isRaw<K>() && isRaw<V>()) return pairSize<K, V>();
    else return minSize<K>() + minSize<V>();
}

// Numbers at any alignment in the input, read as a random-access range.
template <class E> struct UnalignedNumbers {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = const E*;
    using reference = E;
    const std::uint8_t* p;
    E operator*() const {
        E e;
        std::memcpy(&e, p, sizeof(E));
        return e;
    }
    E operator[](difference_type i) const { return *(*this + i); }
    UnalignedNumbers& operator++() {
        p += sizeof(E);
        return *this;
    }
    UnalignedNumbers operator++(int) {
        auto was = *this;
        ++*this;
        return was;
    }
    UnalignedNumbers& operator--() {
        p -= sizeof(E);
        return *this;
    }
    UnalignedNumbers& operator+=(difference_type d) {
        p += d * static_cast<difference_type>(sizeof(E));
        return *this;
    }
    UnalignedNumbers operator+(difference_type d) const { return UnalignedNumbers{*this} += d; }
    difference_type operator-(const UnalignedNumbers& o) const { return (p - o.p) / static_cast<difference_type>(sizeof(E)); }
    bool operator==(const UnalignedNumbers& o) const { return p == o.p; }
};

// A member of a record read in part (an older save): numbers in place, the rest through ReadMember.
template <class M> [[gnu::always_inline]] inline void readField(RecordReader& r, M& v) {
    if constexpr (Scalar<M>) readRaw(r.take(sizeof(M)), v);
    else ReadMember(r, v);
}

template <class X> struct MemberTypeOf;
template <class T, class M> struct MemberTypeOf<RecordMember<T, M>> {
    using type = M;
};
template <class T> inline constexpr std::size_t kMemberCount = std::tuple_size_v<decltype(RecordTraits<T>::members())>;
// Each member's size when it is a number, else 0.
template <class T, std::size_t I> constexpr std::size_t scalarSizeAt() {
    using M = typename MemberTypeOf<std::remove_cvref_t<decltype(std::get<I>(kMembers<T>))>>::type;
    if constexpr (Scalar<M>) return sizeof(M);
    else return 0;
}
// The end of the run of numbers starting at I, and the bytes the members I..J-1 take.
template <class T, std::size_t I> constexpr std::size_t scalarRunEnd() {
    if constexpr (I < kMemberCount<T>) {
        if constexpr (scalarSizeAt<T, I>() != 0) return scalarRunEnd<T, I + 1>();
        else return I;
    } else {
        return I;
    }
}
template <class T, std::size_t I, std::size_t J> constexpr std::size_t scalarRunBytes() {
    if constexpr (I < J) return scalarSizeAt<T, I>() + scalarRunBytes<T, I + 1, J>();
    else return 0;
}

template <class T, std::size_t I, std::size_t J>
[[gnu::always_inline]] inline void writeScalarRun(std::uint8_t* p, const T& v) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        (writeRaw(p + scalarRunBytes<T, I, I + K>(), v.*(std::get<I + K>(kMembers<T>).ptr)), ...);
    }(std::make_index_sequence<J - I>{});
}

// Members from I on. A run of numbers is one bounds check and then plain stores: checked one by one, every
// store through the byte cursor made the compiler reload the cursor.
template <class T, std::size_t I>
[[gnu::always_inline]] inline void writeMembersFrom(RecordWriter& w, RecordWriter::At& a, const T& v) {
    if constexpr (I < kMemberCount<T>) {
        if constexpr (scalarSizeAt<T, I>() == 0) {
            a = writeValue(w, a, v.*(std::get<I>(kMembers<T>).ptr));
            writeMembersFrom<T, I + 1>(w, a, v);
        } else {
            constexpr std::size_t J = scalarRunEnd<T, I>();
            writeScalarRun<T, I, J>(w.grow(a, scalarRunBytes<T, I, J>()), v);
            writeMembersFrom<T, J>(w, a, v);
        }
    }
}
template <class T, std::size_t I> [[gnu::always_inline]] inline void readMembersFrom(RecordReader& r, T& v) {
    if constexpr (I < kMemberCount<T>) {
        if constexpr (scalarSizeAt<T, I>() == 0) {
            auto& m = v.*(std::get<I>(kMembers<T>).ptr);
            // A text's header in line: most are absent.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, RecordString>) r.text(m);
            else ReadMember(r, m);
            readMembersFrom<T, I + 1>(r, v);
        } else {
            constexpr std::size_t J = scalarRunEnd<T, I>();
            const std::uint8_t* p = r.take(scalarRunBytes<T, I, J>());
            [&]<std::size_t... K>(std::index_sequence<K...>) {
                (readRaw(p + scalarRunBytes<T, I, I + K>(), v.*(std::get<I + K>(kMembers<T>).ptr)), ...);
            }(std::make_index_sequence<J - I>{});
            readMembersFrom<T, J>(r, v);
        }
    }
}

template <class T> RecordWriter::At writeRecordBody(RecordWriter& w, RecordWriter::At a, const T& v) {
    constexpr std::size_t m = kMemberCount<T>;
    static_assert(m < 250, "a record has at most 249 members");
    if constexpr (m > 0 && scalarSizeAt<T, 0>() != 0) {
        // The member count goes with the numbers the record starts with.
        constexpr std::size_t j = scalarRunEnd<T, 0>();
        std::uint8_t* p = w.grow(a, 1 + scalarRunBytes<T, 0, j>());
        *p = static_cast<std::uint8_t>(m);
        writeScalarRun<T, 0, j>(p + 1, v);
        writeMembersFrom<T, j>(w, a, v);
    } else {
        w.u8(a, static_cast<std::uint8_t>(m));
        writeMembersFrom<T, 0>(w, a, v);
    }
    return a;
}

[[noreturn]] void failMemberCount(std::string_view fullName, std::size_t members, std::size_t header);

// A record of an older save, its header c below the member count: the first c members, the rest defaults.
template <class T> [[gnu::noinline]] void readRecordBodyInPart(RecordReader& r, T& v, std::size_t c) {
    constexpr std::size_t m = std::tuple_size_v<decltype(RecordTraits<T>::members())>;
    if (c > m) failMemberCount(RecordTraits<T>::fullName, m, c);
    std::size_t i = 0;
    std::apply([&](const auto&... mem) { ((i++ < c ? readField(r, v.*(mem.ptr)) : void()), ...); }, kMembers<T>);
}

// Reads members after the header byte c (not 255): fewer read with defaults, more fail. A whole record is
// read in line where it is held (an entry of a dictionary), the older forms out of line.
template <class T> [[gnu::always_inline]] inline void readRecordBody(RecordReader& r, T& v, std::size_t c) {
    constexpr std::size_t m = std::tuple_size_v<decltype(RecordTraits<T>::members())>;
    if (c == m) [[likely]] {
        readMembersFrom<T, 0>(r, v);
        return;
    }
    readRecordBodyInPart(r, v, c);
}

template <class T>
[[gnu::always_inline]] inline RecordWriter::At writeCollectionElement(RecordWriter& w, RecordWriter::At a, const T& e) {
    if constexpr (isRaw<T>()) writeRaw(w.grow(a, rawSize<T>()), e);
    else a = writeValue(w, a, e);
    return a;
}
template <class T> void readCollectionElement(RecordReader& r, T& e) {
    if constexpr (isRaw<T>()) readRaw(r.take(rawSize<T>()), e);
    else ReadMember(r, e);
}

// Reads into a value that holds its defaults already.
template <class T> void readFreshElement(RecordReader& r, T& e) {
    if constexpr (Record<T>) {
        if constexpr (RecordTraits<T>::kind != RecordKind::Unmanaged) {
            std::size_t c = r.u8();
            if (c != 255) readRecordBody(r, e, c);
            return;
        }
    }
    readCollectionElement(r, e);
}

[[noreturn]] void failRepeatedKey();

// The game writes most dictionaries and sets with their keys rising (ids in the order they were made). While
// every key read so far has risen, the last is the largest, so a larger one is new: no search for it.
template <class K> class RisingKeys {
public:
    // True when k is known to be absent from what was read before it.
    [[gnu::always_inline]] bool rises(const K& k) {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
            if (rising_ && (first_ || last_ < k)) {
                first_ = false;
                last_ = k;
                return true;
            }
            rising_ = false;
        }
        return false;
    }

private:
    std::conditional_t<std::is_integral_v<K> || std::is_enum_v<K>, K, char> last_{};
    bool first_ = true;
    bool rising_ = true;
};

template <class C>
RecordWriter::At writeSequence(RecordWriter& w, RecordWriter::At a, const std::optional<C>& c) {
    if (!c) {
        w.i32(a, -1);
        return a;
    }
    using E = std::decay_t<decltype(*c->begin())>;
    const auto n = static_cast<std::int32_t>(c->size());
    if constexpr (isRaw<E>() && std::is_same_v<C, std::vector<E>> && !std::is_same_v<E, bool> && Scalar<E>) {
        // Count and numbers in one piece.
        const std::size_t bytes = c->size() * sizeof(E);
        std::uint8_t* p = w.grow(a, 4 + bytes);
        std::memcpy(p, &n, 4);
        copyBytes(p + 4, c->data(), bytes);
    } else if constexpr (isRaw<E>()) {
        // Elements of a fixed size: the whole sequence under one bounds check.
        std::uint8_t* p = w.grow(a, 4 + c->size() * rawSize<E>());
        std::memcpy(p, &n, 4);
        p += 4;
        for (const auto& e : *c) {
            writeRaw(p, e);
            p += rawSize<E>();
        }
    } else {
        w.i32(a, n);
        for (const auto& e : *c) a = writeCollectionElement(w, a, e);
    }
    return a;
}

} // namespace detail

template <class T> void WriteMember(RecordWriter& w, const T& v) {
    RecordWriter::Scope open(w);
    w.set(detail::writeValue(w, w.at(), v));
}

template <class T> RecordWriter::At detail::writeValue(RecordWriter& w, RecordWriter::At a, const T& v) {
    if constexpr (Scalar<T>) {
        writeRaw(w.grow(a, sizeof(T)), v);
    } else if constexpr (Record<T>) {
        if constexpr (RecordTraits<T>::kind == RecordKind::Unmanaged) writeRaw(w.grow(a, RecordTraits<T>::size), v);
        else a = writeRecordBody(w, a, v);
    } else if constexpr (std::is_same_v<T, RecordString>) {
        if (!v) w.i32(a, -1);   // most texts of a save are absent: no call for those
        else a = w.text(a, v);
    } else if constexpr (IsOptional<T>::value) {
        using I = typename IsOptional<T>::inner;
        if constexpr (Record<I>) {
            static_assert(RecordTraits<I>::kind == RecordKind::Reference, "only reference records may be absent");
            if (!v) w.u8(a, 255);
            else a = writeRecordBody(w, a, *v);
        } else if constexpr (IsMap<I>::value) {
            using K = typename IsMap<I>::key;
            using V = typename IsMap<I>::mapped;
            if (!v) {
                w.i32(a, -1);
                return a;
            }
            const auto n = static_cast<std::int32_t>(v->size());
            if constexpr (isRaw<K>() && isRaw<V>()) {
                // Pairs of a fixed size: the whole map under one bounds check.
                std::uint8_t* p = w.grow(a, 4 + v->size() * pairSize<K, V>());
                std::memcpy(p, &n, 4);
                p += 4;
                for (const auto& [k, val] : *v) {
                    writeRaw(p, k);
                    writeRaw(p + pairValueOffset<K, V>(), val);
                    p += pairSize<K, V>();
                }
            } else {
                w.i32(a, n);
                for (const auto& [k, val] : *v) {
                    a = writeCollectionElement(w, a, k);
                    a = writeCollectionElement(w, a, val);
                }
            }
        } else {
            a = writeSequence(w, a, v);
        }
    } else {
        static_assert(sizeof(T) == 0, "type outside the record vocabulary");
    }
    return a;
}

template <class T> void ReadMember(RecordReader& r, T& v) {
    using namespace detail;
    if constexpr (Scalar<T>) {
        readRaw(r.take(sizeof(T)), v);
    } else if constexpr (Record<T>) {
        if constexpr (RecordTraits<T>::kind == RecordKind::Unmanaged) {
            readRaw(r.take(RecordTraits<T>::size), v);
        } else {
            v = T{};
            std::size_t c = r.u8();
            if (c != 255) readRecordBody(r, v, c);   // 255 in place of a value record: all defaults
        }
    } else if constexpr (std::is_same_v<T, RecordString>) {
        r.text(v);
    } else if constexpr (IsOptional<T>::value) {
        using I = typename IsOptional<T>::inner;
        if constexpr (Record<I>) {
            std::size_t c = r.u8();
            if (c == 255) {
                v.reset();
            } else {
                v.emplace();
                readRecordBody(r, *v, c);
            }
        } else if constexpr (IsMap<I>::value) {
            using K = typename IsMap<I>::key;
            using V = typename IsMap<I>::mapped;
            auto n = r.count(mapEntryMinSize<K, V>());
            if (!n) return v.reset();
            r.charge(*n * (sizeof(typename I::value_type) + indexEntrySize<K>()));
            v.emplace();
            // Indexed once after the last entry while the keys rise; from the first that does not, every
            // key is searched for, the index (room for all n) built over those before it.
            v->reserve_unindexed(*n);
            // Pairs of a fixed size: all their bytes under one bounds check.
            const std::uint8_t* p = nullptr;
            if constexpr (isRaw<K>() && isRaw<V>()) p = r.take(*n * pairSize<K, V>());
            RisingKeys<K> keys;
            auto append = [&](const K& k) {
                if (keys.rises(k)) return &v->append_absent(k);
                v->reserve(*n);
                V* val = v->try_append(k);
                if (!val) failRepeatedKey();
                return val;
            };
            for (std::size_t i = 0; i < *n; ++i) {
                K k{};
                if constexpr (isRaw<K>() && isRaw<V>()) {
                    readRaw(p, k);
                    readRaw(p + pairValueOffset<K, V>(), *append(k));
                    p += pairSize<K, V>();
                } else {
                    readCollectionElement(r, k);
                    // Read in place: the entry is the value's default until its bytes are read.
                    readFreshElement(r, *append(k));
                }
            }
            v->reserve(*n);
        } else if constexpr (IsSet<I>::value) {
            using E = typename IsSet<I>::elem;
            auto n = r.count(minSize<E>());
            if (!n) return v.reset();
            r.charge(*n * (sizeof(E) + indexEntrySize<E>()));
            v.emplace();
            v->reserve_unindexed(*n);   // indexed as a dictionary is
            RisingKeys<E> values;
            auto add = [&](const E& e) {
                if (values.rises(e)) return v->append_absent(e);
                v->reserve(*n);
                v->insert(e);   // a repeated value is dropped, as a hash set's add does
            };
            if constexpr (isRaw<E>()) {
                const std::uint8_t* p = r.take(*n * rawSize<E>());
                for (std::size_t i = 0; i < *n; ++i, p += rawSize<E>()) {
                    E e{};
                    readRaw(p, e);
                    add(e);
                }
            } else {
                for (std::size_t i = 0; i < *n; ++i) {
                    E e{};
                    readCollectionElement(r, e);
                    add(e);
                }
            }
            v->reserve(*n);
        } else {
            using E = typename IsVector<I>::elem;
            auto n = r.count(minSize<E>());
            if (!n) return v.reset();
            r.charge(*n * sizeof(E));
            if constexpr (Scalar<E> && !std::is_same_v<E, bool>) {
                // Straight from the bytes: no zero fill first, and no library call for a few numbers.
                const UnalignedNumbers<E> first{r.take(*n * sizeof(E))};
                if (v) v->assign(first, first + static_cast<std::ptrdiff_t>(*n));
                else v.emplace(first, first + static_cast<std::ptrdiff_t>(*n));
            } else {
                v.emplace(*n);
                if constexpr (isRaw<E>()) {
                    const std::uint8_t* p = r.take(*n * rawSize<E>());
                    for (auto& e : *v) {
                        readRaw(p, e);
                        p += rawSize<E>();
                    }
                } else {
                    for (auto& e : *v) readCollectionElement(r, e);
                }
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "type outside the record vocabulary");
    }
}

// Whole records to bytes and back, for any record type (the save file's root is a GameRecord).
template <class T> std::vector<std::uint8_t> WriteRecord(const T& v) {
    std::vector<std::uint8_t> out;
    RecordWriter w(out);
    WriteMember(w, v);
    return out;
}
// Bytes after the record are ignored. Throws RecordFormatError on malformed input.
template <class T> T ReadRecord(std::span<const std::uint8_t> bytes) {
    RecordReader r(bytes);
    T v{};
    ReadMember(r, v);
    return v;
}

} // namespace Nerith::Framework::RecordHelper
