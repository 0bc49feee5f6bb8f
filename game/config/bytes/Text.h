#pragma once
// A row's text field: immutable, NUL-terminated, and for rows read into a table's arena a stretch of that
// arena, so reading a table makes no heap block per text. Reads like a const std::string and turns into
// one (or a view) wherever one is asked for. A text set from outside, or copied, owns its characters, so a
// copy never points into a table that may go first.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cfg {

class RowArena;

class Text {
public:
    using value_type = char;
    using size_type = std::size_t;
    using const_iterator = const char *;
    using iterator = const char *;
    static constexpr std::size_t npos = std::string_view::npos;

    // One 16-byte store of a constant, where the members' own defaults made two stores a text: a row of many
    // texts starts with half the stores.
    Text() noexcept { std::memcpy(static_cast<void *>(this), &kBlank, sizeof kBlank); }
    // Explicit from strings, so `cond ? row.Name : std::string()` has one type to meet in; assignment takes them.
    explicit Text(std::string_view s) { Own(s); }
    explicit Text(const std::string &s) { Own(s); }
    Text(const char *s) { Own(std::string_view(s)); }
    Text(const Text &o) {
        if (o.n_)
            Own(o.view());
    }
    Text(Text &&o) noexcept : p_(o.p_), n_(o.n_), own_(o.own_) { o.Forget(); }
    ~Text() { Release(); }

    Text &operator=(const Text &o) {
        if (this != &o)
            *this = Text(o);
        return *this;
    }
    Text &operator=(Text &&o) noexcept {
        if (this != &o) {
            Release();
            p_ = o.p_, n_ = o.n_, own_ = o.own_;
            o.Forget();
        }
        return *this;
    }
    Text &operator=(std::string_view s) { return *this = Text(s); }
    Text &operator=(const std::string &s) { return *this = Text(s); }
    Text &operator=(const char *s) { return *this = Text(s); }

    // `s` copied into the arena: lives as long as the arena, which frees it.
    static Text InArena(RowArena &arena, const char *s, std::size_t n);
    // Characters that outlive the text and end in a NUL at p[n] (an arena's): neither copied nor freed.
    static Text Borrowed(const char *p, std::uint32_t n) {
        Text t;
        t.p_ = p, t.n_ = n;
        return t;
    }

    void clear() { *this = Text(); }

    const char *c_str() const { return p_; }
    const char *data() const { return p_; }
    std::size_t size() const { return n_; }
    std::size_t length() const { return n_; }
    bool empty() const { return n_ == 0; }
    const char *begin() const { return p_; }
    const char *end() const { return p_ + n_; }
    char operator[](std::size_t i) const { return p_[i]; }
    char front() const { return p_[0]; }
    char back() const { return p_[n_ - 1]; }
    std::string_view view() const { return {p_, n_}; }
    std::string str() const { return std::string(p_, n_); }

    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    // The read-only parts of std::string's interface that rows are read with.
    std::size_t find(std::string_view s, std::size_t pos = 0) const { return view().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const { return view().find(c, pos); }
    std::size_t rfind(std::string_view s, std::size_t pos = npos) const { return view().rfind(s, pos); }
    std::size_t rfind(char c, std::size_t pos = npos) const { return view().rfind(c, pos); }
    std::string substr(std::size_t pos = 0, std::size_t n = npos) const { return std::string(view().substr(pos, n)); }
    bool starts_with(std::string_view s) const { return view().starts_with(s); }
    bool starts_with(char c) const { return view().starts_with(c); }
    bool ends_with(std::string_view s) const { return view().ends_with(s); }
    bool ends_with(char c) const { return view().ends_with(c); }
    int compare(std::string_view s) const { return view().compare(s); }

    friend bool operator==(const Text &a, const Text &b) { return a.view() == b.view(); }
    friend bool operator==(const Text &a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Text &a, const std::string &b) { return a.view() == std::string_view(b); }
    friend bool operator==(const Text &a, const char *b) { return a.view() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const Text &a, const Text &b) { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const Text &a, std::string_view b) { return a.view() <=> b; }
    friend std::strong_ordering operator<=>(const Text &a, const std::string &b) {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const Text &a, const char *b) { return a.view() <=> std::string_view(b); }

    friend std::string operator+(const Text &a, const Text &b) { return Join(a.view(), b.view()); }
    friend std::string operator+(const Text &a, std::string_view b) { return Join(a.view(), b); }
    friend std::string operator+(std::string_view a, const Text &b) { return Join(a, b.view()); }
    friend std::string operator+(const Text &a, const std::string &b) { return Join(a.view(), b); }
    friend std::string operator+(const std::string &a, const Text &b) { return Join(a, b.view()); }
    friend std::string operator+(std::string &&a, const Text &b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const Text &a, const char *b) { return Join(a.view(), b); }
    friend std::string operator+(const char *a, const Text &b) { return Join(a, b.view()); }
    friend std::string operator+(const Text &a, char b) { return Join(a.view(), std::string_view(&b, 1)); }
    friend std::string operator+(char a, const Text &b) { return Join(std::string_view(&a, 1), b.view()); }

    friend std::ostream &operator<<(std::ostream &os, const Text &t);

private:
    friend class ByteBuf;
    // For a reader filling a text not yet set: nothing to release.
    void SetBorrowed(const char *p, std::uint32_t n) { p_ = p, n_ = n; }
    static std::string Join(std::string_view a, std::string_view b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a).append(b);
        return s;
    }
    void Own(std::string_view s);
    void Release() {
        if (own_)
            delete[] p_;
    }
    void Forget() {
        p_ = "";
        n_ = 0;
        own_ = 0;
    }

    struct Blank {
        const char *p;
        std::uint32_t n, own;
    };
    static constexpr Blank kBlank{"", 0, 0};

    const char *p_ = "";
    std::uint32_t n_ = 0;
    // 0: empty, or characters of an arena. A word beside the size, so a text is set empty in two stores.
    std::uint32_t own_ = 0;
};

static_assert(sizeof(Text) == 16, "a blank text is stored as one 16-byte constant");

} // namespace cfg

template <> struct std::hash<cfg::Text> {
    // The same as the hash of the equal std::string or view, so either finds a text-keyed row.
    std::size_t operator()(const cfg::Text &t) const noexcept { return std::hash<std::string_view>{}(t.view()); }
};
