#pragma once
// Fields the UI's per-frame checks read and game code writes in place (a text's string and sizes, a
// graphic's colour, a rect's anchors, pivot and size). They read and assign like the plain value; a write
// that changes one notes the field's address, so the checks compare only the objects written since they
// last looked instead of visiting every live one. Channel writes (.x = w, .a = x) note too.
#include "engine/data/Codec.h"
#include "engine/math/Math.h"
#include "engine/math/MathData.h"
#include "engine/object/Object.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::marks {

// The addresses written with a change, kept until every reader has taken them (main thread only, like the
// UI). Each of the UI's checks reads the list through a Reader of its own, so one check taking its share
// leaves the others theirs. Past the cap the list stops growing and counts what it lost: a reader that had
// not taken everything when a note was lost compares everything.
class Reader;
struct Writes {
    static inline std::vector<const void*> at;
    static inline std::size_t base = 0;      // notes dropped from the front of at, every reader past them
    static inline std::uint64_t lost = 0;    // notes that found the list full
    static inline std::vector<Reader*> readers;
    static constexpr std::size_t cap = 4096;
    static std::size_t end() { return base + at.size(); }
    // Empties the list once every reader has taken all of it.
    static inline void trim();
};
inline void note(const void* p) {
    if (Writes::at.size() < Writes::cap) Writes::at.push_back(p);
    else ++Writes::lost;
}

class Reader {
public:
    Reader() : next_(Writes::end()), lost_(Writes::lost) { Writes::readers.push_back(this); }
    ~Reader() {
        std::erase(Writes::readers, this);
        Writes::trim();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // Notes were lost since this reader last compared everything.
    bool overflowed() const { return Writes::lost != lost_; }
    // The addresses noted since this reader last took them.
    std::span<const void* const> fresh() const {
        return {Writes::at.data() + (next_ - Writes::base), Writes::at.data() + Writes::at.size()};
    }
    bool caughtUp() const { return next_ == Writes::end(); }
    // Everything noted so far is read.
    void take() {
        next_ = Writes::end();
        Writes::trim();
    }
    // The same, after comparing everything: what was lost is made good too.
    void takeAll() {
        lost_ = Writes::lost;
        take();
    }

private:
    friend struct Writes;
    std::size_t next_;
    std::uint64_t lost_;
};

inline void Writes::trim() {
    for (const Reader* r : readers)
        if (!r->caughtUp()) return;
    base += at.size();
    at.clear();
}

// A plain number, flag or enum.
template <class T> class Marked {
public:
    constexpr Marked() : value_{} {}
    // Explicit, so that a choice between a field and a plain value takes the plain type.
    constexpr explicit Marked(T v) : value_(v) {}
    Marked(const Marked&) = default;
    Marked& operator=(const Marked& o) { return *this = o.value_; }
    Marked& operator=(T v) {
        if (!(v == value_)) {
            value_ = v;
            note(this);
        }
        return *this;
    }
    operator T() const { return value_; }
    // An enum's number, as static_cast gives it of the enum.
    template <class U>
        requires(std::is_enum_v<T> && std::is_arithmetic_v<U>)
    explicit operator U() const {
        return static_cast<U>(value_);
    }
    T get() const { return value_; }
    template <class U> Marked& operator+=(U v) { return *this = static_cast<T>(value_ + v); }
    template <class U> Marked& operator-=(U v) { return *this = static_cast<T>(value_ - v); }
    template <class U> Marked& operator*=(U v) { return *this = static_cast<T>(value_ * v); }
    template <class U> Marked& operator/=(U v) { return *this = static_cast<T>(value_ / v); }
    Marked& operator++() { return *this = static_cast<T>(value_ + 1); }
    Marked& operator--() { return *this = static_cast<T>(value_ - 1); }

private:
    T value_;
};

// A vec2 as two marked channels, laid out as the vec2 itself.
class MarkedVec2 {
public:
    Marked<float> x, y;
    constexpr MarkedVec2() : x(0.f), y(0.f) {}
    constexpr explicit MarkedVec2(vec2 v) : x(v.x), y(v.y) {}
    MarkedVec2(const MarkedVec2&) = default;
    MarkedVec2& operator=(const MarkedVec2& o) { return *this = vec2(o); }
    MarkedVec2& operator=(vec2 v) {
        x = v.x;
        y = v.y;
        return *this;
    }
    operator vec2() const { return {x.get(), y.get()}; }
    static constexpr int length() { return 2; }
    Marked<float>& operator[](int i) { return i ? y : x; }
    float operator[](int i) const { return i ? y.get() : x.get(); }
    MarkedVec2& operator+=(vec2 v) { return *this = vec2(*this) + v; }
    MarkedVec2& operator-=(vec2 v) { return *this = vec2(*this) - v; }
    MarkedVec2& operator*=(float s) { return *this = vec2(*this) * s; }
    MarkedVec2& operator/=(float s) { return *this = vec2(*this) / s; }
    friend bool operator==(const MarkedVec2& a, vec2 b) { return vec2(a) == b; }
    friend vec2 operator+(vec2 a, vec2 b) { return a + b; }
    friend vec2 operator-(vec2 a, vec2 b) { return a - b; }
    friend vec2 operator*(vec2 a, vec2 b) { return a * b; }
    friend vec2 operator/(vec2 a, vec2 b) { return a / b; }
    friend vec2 operator*(const MarkedVec2& a, float s) { return vec2(a) * s; }
    friend vec2 operator*(float s, const MarkedVec2& a) { return s * vec2(a); }
    friend vec2 operator/(const MarkedVec2& a, float s) { return vec2(a) / s; }
    friend vec2 operator-(const MarkedVec2& a) { return -vec2(a); }
};

// A colour as four marked channels, laid out as the colour itself.
class MarkedColor {
public:
    Marked<float> r, g, b, a;
    constexpr MarkedColor() : MarkedColor(Color{}) {}
    constexpr explicit MarkedColor(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    MarkedColor(const MarkedColor&) = default;
    MarkedColor& operator=(const MarkedColor& o) { return *this = Color(o); }
    MarkedColor& operator=(Color c) {
        r = c.r;
        g = c.g;
        b = c.b;
        a = c.a;
        return *this;
    }
    operator Color() const { return {r.get(), g.get(), b.get(), a.get()}; }
    friend bool operator==(const MarkedColor& x, const Color& y) { return Color(x) == y; }
};

// A rect as four marked channels, laid out as the rect itself.
class MarkedRect {
public:
    Marked<float> x, y, width, height;
    constexpr MarkedRect() : MarkedRect(Rect{}) {}
    constexpr explicit MarkedRect(Rect r) : x(r.x), y(r.y), width(r.width), height(r.height) {}
    MarkedRect(const MarkedRect&) = default;
    MarkedRect& operator=(const MarkedRect& o) { return *this = Rect(o); }
    MarkedRect& operator=(Rect r) {
        x = r.x;
        y = r.y;
        width = r.width;
        height = r.height;
        return *this;
    }
    operator Rect() const { return {x.get(), y.get(), width.get(), height.get()}; }
    friend bool operator==(const MarkedRect& a, const Rect& b) { return Rect(a) == b; }
};
static_assert(sizeof(MarkedRect) == sizeof(Rect));

// A string that hands out its bytes read-only; every change goes through an assignment or an append.
// It holds the string itself and nothing more, so its bytes lie where a plain string's would.
class MarkedString {
    std::string s_;
    template <class F> MarkedString& change(F&& edit) {
        std::string next = s_;
        edit(next);
        return *this = std::move(next);
    }

public:
    static constexpr std::size_t npos = std::string::npos;
    using size_type = std::string::size_type;
    MarkedString() = default;
    explicit MarkedString(std::string s) : s_(std::move(s)) {}
    // Implicit, so that a choice between a field and a literal compiles as it does for a plain string.
    MarkedString(const char* s) : s_(s) {}
    MarkedString(const MarkedString&) = default;
    MarkedString& operator=(const MarkedString& o) { return *this = o.s_; }
    MarkedString& operator=(const std::string& s) {
        if (s_ != s) {
            s_ = s;
            note(this);
        }
        return *this;
    }
    MarkedString& operator=(std::string&& s) {
        if (s_ != s) {
            s_ = std::move(s);
            note(this);
        }
        return *this;
    }
    MarkedString& operator=(const char* s) { return *this = std::string_view(s); }
    MarkedString& operator=(std::string_view s) {
        if (std::string_view(s_) != s) {
            s_.assign(s);
            note(this);
        }
        return *this;
    }
    template <class V> MarkedString& operator+=(const V& v) {
        return change([&v](std::string& s) { s += v; });
    }
    void clear() { *this = std::string_view(); }
    template <class... A> MarkedString& append(A&&... a) {
        return change([&](std::string& s) { s.append(std::forward<A>(a)...); });
    }
    template <class... A> MarkedString& assign(A&&... a) {
        return change([&](std::string& s) { s.assign(std::forward<A>(a)...); });
    }

    const std::string& str() const { return s_; }
    operator const std::string&() const { return s_; }
    operator std::string_view() const { return s_; }
    const char* c_str() const { return s_.c_str(); }
    const char* data() const { return s_.data(); }
    bool empty() const { return s_.empty(); }
    size_type size() const { return s_.size(); }
    size_type length() const { return s_.size(); }
    auto begin() const { return s_.cbegin(); }
    auto end() const { return s_.cend(); }
    char operator[](size_type i) const { return s_[i]; }
    // One letter written in place notes like the whole string.
    class Letter {
    public:
        Letter(MarkedString& s, size_type i) : s_(s), i_(i) {}
        operator char() const { return s_.s_[i_]; }
        Letter& operator=(char c) {
            if (s_.s_[i_] != c) {
                s_.s_[i_] = c;
                note(&s_);
            }
            return *this;
        }

    private:
        MarkedString& s_;
        size_type i_;
    };
    Letter operator[](size_type i) { return {*this, i}; }
    char front() const { return s_.front(); }
    char back() const { return s_.back(); }
    template <class... A> auto find(A&&... a) const { return s_.find(std::forward<A>(a)...); }
    template <class... A> auto rfind(A&&... a) const { return s_.rfind(std::forward<A>(a)...); }
    template <class... A> auto substr(A&&... a) const { return s_.substr(std::forward<A>(a)...); }
    template <class... A> auto compare(A&&... a) const { return s_.compare(std::forward<A>(a)...); }
    template <class V> bool starts_with(const V& v) const { return s_.starts_with(v); }
    template <class V> bool ends_with(const V& v) const { return s_.ends_with(v); }

    friend bool operator==(const MarkedString& a, std::string_view b) { return std::string_view(a.s_) == b; }
    friend bool operator==(const MarkedString& a, const std::string& b) { return a.s_ == b; }
    friend bool operator==(const MarkedString& a, const char* b) { return std::string_view(a.s_) == b; }
    friend bool operator==(const MarkedString& a, const MarkedString& b) { return a.s_ == b.s_; }
    friend auto operator<=>(const MarkedString& a, const MarkedString& b) { return a.s_ <=> b.s_; }
    friend std::string operator+(const MarkedString& a, const std::string& b) { return a.s_ + b; }
    friend std::string operator+(const std::string& a, const MarkedString& b) { return a + b.s_; }
    friend std::string operator+(const MarkedString& a, const char* b) { return a.s_ + b; }
    friend std::string operator+(const char* a, const MarkedString& b) { return a + b.s_; }
    friend std::string operator+(const MarkedString& a, char b) { return a.s_ + b; }
    friend std::string operator+(char a, const MarkedString& b) { return a + b.s_; }
    friend std::string operator+(const MarkedString& a, const MarkedString& b) { return a.s_ + b.s_; }
    template <class OS> friend OS& operator<<(OS& os, const MarkedString& s) {
        os << s.s_;
        return os;
    }
};

// A handle to an object; reassigning it to another notes.
template <class T> class MarkedRef {
public:
    MarkedRef() = default;
    explicit MarkedRef(Ref<T> r) : ref_(std::move(r)) {}
    MarkedRef(const MarkedRef&) = default;
    MarkedRef& operator=(const MarkedRef& o) { return *this = o.ref_; }
    MarkedRef& operator=(Ref<T> r) {
        if (r.control() != ref_.control()) {
            ref_ = std::move(r);
            note(this);
        }
        return *this;
    }
    MarkedRef& operator=(T* object) { return *this = Ref<T>(object); }
    MarkedRef& operator=(std::nullptr_t) { return *this = Ref<T>(); }
    operator const Ref<T>&() const { return ref_; }
    // A handle of a base class; the same class converts through the reference above alone, so an assignment
    // of one to a Ref<T> is not ambiguous between its copy and move.
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T> && std::is_convertible_v<T*, U*>>>
    operator Ref<U>() const { return ref_; }
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    T& operator*() const { return *ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool assigned() const { return ref_.assigned(); }
    template <class U> Ref<U> as() const { return ref_.template as<U>(); }
    const std::shared_ptr<detail::ObjectControl>& control() const { return ref_.control(); }
    friend bool operator==(const MarkedRef& a, const MarkedRef& b) { return a.get() == b.get(); }
    friend bool operator==(const MarkedRef& a, const Ref<T>& b) { return a.get() == b.get(); }
    friend bool operator==(const MarkedRef& a, const T* b) { return a.get() == b; }

private:
    Ref<T> ref_;
};

static_assert(sizeof(MarkedVec2) == sizeof(vec2) && sizeof(MarkedColor) == sizeof(Color) &&
              sizeof(MarkedString) == sizeof(std::string) && sizeof(Marked<float>) == sizeof(float));

} // namespace engine::marks

namespace engine {
// Bit for bit, as for the plain vec2.
inline bool sameBits(const marks::MarkedVec2& a, vec2 b) {
    const vec2 v = a;
    return std::memcmp(&v, &b, sizeof v) == 0;
}
} // namespace engine

namespace engine::data {
// Read and written as the value itself: files do not change.
template <class W, class Plain> struct PlainValueCodec {
    static void read(const Json& j, W& v, ReadContext& ctx) {
        Plain value = v;
        readValue(j, value, ctx);
        v = value;
    }
    static void write(const W& v, Json& out, WriteContext& ctx) { writeValueInto(static_cast<Plain>(v), out, ctx); }
};
template <class T> struct Codec<marks::Marked<T>> : PlainValueCodec<marks::Marked<T>, T> {};
template <> struct Codec<marks::MarkedVec2> : PlainValueCodec<marks::MarkedVec2, vec2> {};
template <> struct Codec<marks::MarkedColor> : PlainValueCodec<marks::MarkedColor, Color> {};
template <> struct Codec<marks::MarkedRect> : PlainValueCodec<marks::MarkedRect, Rect> {};
template <> struct Codec<marks::MarkedString> {
    static void read(const Json& j, marks::MarkedString& v, ReadContext& ctx) {
        std::string value = v.str();
        readValue(j, value, ctx);
        v = std::move(value);
    }
    static void write(const marks::MarkedString& v, Json& out, WriteContext& ctx) {
        writeValueInto(v.str(), out, ctx);
    }
};
// A reference resolved later is assigned through the wrapper, so it notes like any other write.
template <class T> struct Codec<marks::MarkedRef<T>> {
    static void read(const Json& j, marks::MarkedRef<T>& v, ReadContext& ctx) {
        std::int64_t id = 0;
        if (!detail::isNull(j) && detail::refId(j, id)) {
            v = nullptr;
            detail::deferObjectRef(ctx, id, &v, [](void* slot, Object* target) {
                T* t = dynamic_cast<T*>(target);
                if (t) *static_cast<marks::MarkedRef<T>*>(slot) = t;
                return t != nullptr;
            });
            return;
        }
        Ref<T> value;
        readValue(j, value, ctx);
        v = std::move(value);
    }
    static void write(const marks::MarkedRef<T>& v, Json& out, WriteContext& ctx) {
        writeValueInto(static_cast<const Ref<T>&>(v), out, ctx);
    }
};
} // namespace engine::data
