#include "engine/ui/Text.h"

#include "engine/math/SameBits.h"
#include "engine/scene/Marked.h"
#include "engine/ui/WriteSpans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

std::uint64_t g_meshBuilds = 0;   // main thread only, like the UI

// One code point from UTF-8; invalid bytes read as themselves so nothing is lost.
char32_t decode(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 9;
    if (n == 0 || n == 9 || i + n >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = b & (0x3f >> n);
    for (std::size_t k = 1; k <= n; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xc0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (cb & 0x3f);
    }
    i += n + 1;
    return c;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string o(s);
    for (auto& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

struct Tag {
    bool closing = false;
    std::string name;
    std::string value;
    std::size_t end = 0;   // index after '>'
};

bool readTag(const std::string& s, std::size_t at, Tag& tag) {
    std::size_t close = s.find('>', at);
    if (close == std::string::npos) return false;
    std::string_view body(s.data() + at + 1, close - at - 1);
    if (body.empty()) return false;
    tag.closing = body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    auto eq = body.find('=');
    tag.name = lower(body.substr(0, eq));
    tag.value = eq == std::string_view::npos ? "" : std::string(unquote(body.substr(eq + 1)));
    tag.end = close + 1;
    return true;
}

} // namespace

namespace richtext {

bool parseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8 && v.size() != 3 && v.size() != 4) return false;
        bool shortForm = v.size() <= 4;
        float comp[4] = {1, 1, 1, 1};
        std::size_t n = shortForm ? v.size() : v.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            int value;
            if (shortForm) {
                int d = hexDigit(v[k]);
                if (d < 0) return false;
                value = d * 17;
            } else {
                int hi = hexDigit(v[2 * k]), lo = hexDigit(v[2 * k + 1]);
                if (hi < 0 || lo < 0) return false;
                value = hi * 16 + lo;
            }
            comp[k] = static_cast<float>(value) / 255.f;
        }
        out = {comp[0], comp[1], comp[2], comp[3]};
        return true;
    }
    static const std::pair<const char*, Color> named[] = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    std::string l = lower(v);
    for (auto& [name, c] : named)
        if (l == name) {
            out = c;
            return true;
        }
    return false;
}

std::vector<Run> parse(const std::string& s, bool rich, float baseSize, Color baseColor) {
    std::vector<Run> out;
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    int bold = 0, italic = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            Tag tag;
            if (readTag(s, i, tag)) {
                bool known = true;
                if (tag.name == "b") {
                    bold = std::max(0, bold + (tag.closing ? -1 : 1));
                } else if (tag.name == "i") {
                    italic = std::max(0, italic + (tag.closing ? -1 : 1));
                } else if (tag.name == "color") {
                    Color c;
                    if (tag.closing) {
                        if (colors.size() > 1) colors.pop_back();
                    } else if (parseColor(tag.value, c)) {
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (tag.name == "size") {
                    if (tag.closing) {
                        if (sizes.size() > 1) sizes.pop_back();
                    } else {
                        char* end = nullptr;
                        float v = std::strtof(tag.value.c_str(), &end);
                        if (end == tag.value.c_str()) {
                            known = false;
                        } else if (*end == '%') {
                            sizes.push_back(baseSize * v / 100.f);
                        } else {
                            sizes.push_back(v);
                        }
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = tag.end;
                    continue;
                }
            }
        }
        int at = static_cast<int>(i);
        char32_t c = decode(s, i);
        out.push_back({c, at, sizes.back(), colors.back(), bold > 0, italic > 0});
    }
    return out;
}

std::string strip(const std::string& s) {
    std::string out;
    for (auto& r : parse(s, true, 1, Color::white())) {
        char32_t c = r.code;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

} // namespace richtext

Text::Key Text::currentKey() const {
    const RectTransform* rt = gameObject().rectTransform();
    vec2 r = rt ? rt->rectSize() : vec2{0};
    vec2 p = rt ? rt->pivot : vec2{0};
    return {text, richText, font.get(), fontSize, fontSizeMin, fontSizeMax, autoSize, wrap, maxVisibleCharacters, alignment, r, p, color};
}

// Inline: only this file calls it, and the layout step calls it for every live text every frame.
[[gnu::always_inline]] inline bool Text::matches(const Key& k) const {
    const RectTransform* rt = gameObject().rectTransform();
    vec2 r = rt ? rt->rectSize() : vec2{0};
    vec2 p = rt ? rt->pivot : vec2{0};
    return k.text == text && k.rich == richText && k.font == font.get() && k.size == fontSize && k.min == fontSizeMin &&
           k.max == fontSizeMax && k.autoSize == autoSize && k.wrap == wrap && k.maxVisible == maxVisibleCharacters &&
           k.align == alignment && k.rect == r && k.pivot == p && k.color == color;
}

namespace {
using Reads = ui::UiSystem::TextReads;
using Check = ui::UiSystem::TextCheck;
static_assert(sizeof(Reads) == 16 + 72 + 8 + 32 + 16 + 8 && sizeof(Check) == 192 && alignof(Check) == 16);

// What the mesh reads of the text itself, but its colour, lies in one block: the string's own bytes, the font
// handle and the plain fields, which end with overflow. Equal bytes there mean equal fields, but for a string
// kept outside the object and a font that died, which the check compares apart.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t blockStart = offsetof(Text, text);
static_assert(offsetof(Text, overflow) + 1 - blockStart == sizeof(Reads::fields) && offsetof(Text, font) > blockStart &&
              offsetof(Text, fontSize) > blockStart && offsetof(Text, fontSizeMin) > blockStart &&
              offsetof(Text, fontSizeMax) > blockStart && offsetof(Text, maxVisibleCharacters) > blockStart &&
              offsetof(Text, alignment) > blockStart && offsetof(Text, richText) > blockStart && offsetof(Text, autoSize) > blockStart &&
              offsetof(Text, wrap) > blockStart);
// The saved blocks lie on 16 bytes.
static_assert(offsetof(Reads, fields) % 16 == 0 && offsetof(Reads, anchorMin) % 16 == 0 && offsetof(Reads, pivot) % 16 == 0 &&
              offsetof(Check, reads) == 0);
// A rect's anchors, and its pivot and anchored position, lie side by side.
static_assert(offsetof(RectTransform, anchorMax) == offsetof(RectTransform, anchorMin) + 8 &&
              offsetof(RectTransform, pivot) == offsetof(RectTransform, anchorMin) + 16 &&
              offsetof(RectTransform, anchoredPosition) == offsetof(RectTransform, anchorMin) + 24 && sizeof(vec2) == 8);
#pragma GCC diagnostic pop

inline const std::uint8_t* blockOf(const Text& t) { return reinterpret_cast<const std::uint8_t*>(&t.text); }
inline bool inlineString(const std::string& s) {
    auto* p = reinterpret_cast<const char*>(&s);
    return s.data() >= p && s.data() < p + sizeof s;
}

inline std::uint64_t load64(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline std::uint64_t word(vec2 v) { return std::bit_cast<std::uint64_t>(v); }
inline std::uint64_t word(const void* p) { return std::bit_cast<std::uint64_t>(p); }
} // namespace

// The mesh's key follows from these bytes: the text's fields, its rect's size (its own fields, and with the
// anchors apart the parent's rect, which its pivot and size give) and pivot. Equal bytes mean an equal key,
// so the frame compares them, block by block, and asks the key only when they moved.
inline ui::UiSystem::TextReads Text::readsOf(const Text& t, const RectTransform* rt, const RectTransform* parent) {
    Reads r{};
    r.color = t.color;
    std::memcpy(r.fields, blockOf(t), sizeof r.fields);
    r.font = t.font.get();
    r.heapString = !inlineString(t.text);
    if (rt) {
        r.anchorMin = rt->anchorMin;
        r.anchorMax = rt->anchorMax;
        r.pivot = rt->pivot;
        r.sizeDelta = rt->sizeDelta;
        if (parent && r.anchorMin != r.anchorMax) {
            r.readsParent = 1;
            r.parentPivot = parent->pivot;
            r.parentSize = parent->rectSize();
        }
    }
    return r;
}

// readsOf(t, rt, parent) == s but for a string kept outside, read straight from the objects: the differences
// ORed together, in blocks of 16 bytes, with no branch until the end but the rect's and the parent's.
inline bool Text::sameReads(const Text& t, const RectTransform* rt, const RectTransform* parent, const Reads& s) {
    const std::uint8_t* b = blockOf(t);
    std::uint64_t d = (load64(b + 64) ^ load64(s.fields + 64)) | (word(t.font.get()) ^ word(s.font));
#if defined(__SSE2__)
    auto at = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto own = [](const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); };
    __m128i v = _mm_xor_si128(at(&t.color), own(&s.color));
#pragma GCC unroll 4
    for (int k = 0; k < 64; k += 16) v = _mm_or_si128(v, _mm_xor_si128(at(b + k), own(s.fields + k)));
    if (rt) {
        // The anchored position shares a block with the pivot, and does not count.
        const __m128i pivotOnly = _mm_set_epi64x(0, -1);
        v = _mm_or_si128(v, _mm_xor_si128(at(&rt->anchorMin), own(&s.anchorMin)));
        v = _mm_or_si128(v, _mm_and_si128(_mm_xor_si128(at(&rt->pivot), own(&s.pivot)), pivotOnly));
        d |= word(rt->sizeDelta) ^ word(s.sizeDelta);
    }
    d |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) ^ 0xffff);
#else
    d |= (std::memcmp(b, s.fields, 64) != 0) | (std::memcmp(&t.color, &s.color, sizeof s.color) != 0);
    if (rt)
        d |= (word(rt->anchorMin) ^ word(s.anchorMin)) | (word(rt->anchorMax) ^ word(s.anchorMax)) |
             (word(rt->pivot) ^ word(s.pivot)) | (word(rt->sizeDelta) ^ word(s.sizeDelta));
#endif
    // The parent counts while the anchors are apart, as readsOf took it (an anchor change differs above).
    if (s.readsParent) d |= (word(parent->pivot) ^ word(s.parentPivot)) | (word(parent->rectSize()) ^ word(s.parentSize));
    return d == 0;
}

// sameReads for a plain check: the same differences, with no test of what it does not read.
[[gnu::always_inline]] static inline bool samePlainReads(const Text& t, const RectTransform& rt, const Reads& s) {
    const std::uint8_t* b = blockOf(t);
    std::uint64_t d = (load64(b + 64) ^ load64(s.fields + 64)) | (word(t.font.get()) ^ word(s.font)) |
                      (word(rt.sizeDelta) ^ word(s.sizeDelta));
#if defined(__SSE2__)
    auto at = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto own = [](const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); };
    const __m128i pivotOnly = _mm_set_epi64x(0, -1);
    __m128i v = _mm_xor_si128(at(&t.color), own(&s.color));
#pragma GCC unroll 4
    for (int k = 0; k < 64; k += 16) v = _mm_or_si128(v, _mm_xor_si128(at(b + k), own(s.fields + k)));
    v = _mm_or_si128(v, _mm_xor_si128(at(&rt.anchorMin), own(&s.anchorMin)));
    v = _mm_or_si128(v, _mm_and_si128(_mm_xor_si128(at(&rt.pivot), own(&s.pivot)), pivotOnly));
    return (d | static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) ^ 0xffff)) == 0;
#else
    d |= (std::memcmp(b, s.fields, 64) != 0) | (std::memcmp(&t.color, &s.color, sizeof s.color) != 0);
    d |= (word(rt.anchorMin) ^ word(s.anchorMin)) | (word(rt.anchorMax) ^ word(s.anchorMax)) | (word(rt.pivot) ^ word(s.pivot));
    return d == 0;
#endif
}

void Text::capture(ui::UiSystem::TextCheck& c) const {
    c.rect = gameObject().rectTransform();
    c.parent = c.rect ? c.rect->parentRect() : nullptr;
    c.stale = !built_ || !matches(key_);
    c.plain = false;
    if (c.stale) return;
    c.reads = readsOf(*this, c.rect, c.parent);
    c.plain = c.rect && !c.reads.readsParent && !c.reads.heapString;
    if (!c.reads.heapString) return;
    if (c.string) *c.string = text;
    else c.string = std::make_unique<std::string>(text);
}

namespace {
// A font a text names now, kept with the object it holds, so that its death is seen.
void watchFont(ui::UiSystem& ui, const Text& t) {
    const auto& control = t.font.control();
    if (control && std::none_of(ui.textFonts.begin(), ui.textFonts.end(), [&control](const auto& f) { return f.first == control; }))
        ui.textFonts.emplace_back(control, control->object);
}

// Which texts lie in a live canvas's subtree: under one, every move of a text or of an object above it moves
// the tree version. Holds the canvases' transforms and the ones found under them, so that texts sharing
// parents walk only up to the first one seen. Full, it keeps what it has: a walk then goes further up.
class LiveCanvasSubtrees {
    static constexpr std::size_t slots = 256;
    std::array<const Transform*, slots> set_{};
    std::size_t size_ = 0;
    static std::size_t slotOf(const Transform* t) { return (reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9e3779b97f4a7c15ull >> 56; }
    bool has(const Transform* t) const {
        for (std::size_t i = slotOf(t);; i = (i + 1) % slots) {
            if (set_[i] == t) return true;
            if (!set_[i]) return false;
        }
    }
    void add(const Transform* t) {
        if (size_ >= slots / 2) return;
        std::size_t i = slotOf(t);
        while (set_[i] && set_[i] != t) i = (i + 1) % slots;
        if (!set_[i]) set_[i] = t, ++size_;
    }

public:
    explicit LiveCanvasSubtrees(const std::vector<Canvas*>& canvases) {
        // More live canvases than the set holds: no text is taken to lie under one.
        if (canvases.size() > slots / 2) return;
        for (const Canvas* c : canvases) add(&c->transform());
    }
    bool holds(const Transform& t) {
        const Transform* p = &t;
        while (p && !has(p)) p = p->parent();
        if (!p) return false;
        for (const Transform* q = &t; q != p; q = q->parent()) add(q);
        return true;
    }
};

// The spans a marked write is looked up in, and the fonts the checks watch, for the registry and the
// hierarchy now. Every rect above a text's counts: its size may follow the parents' sizes. A check whose
// text and rects are the ones the last look took keeps its spans, renumbered in place; only the others are
// sorted and merged in, so a pop-up that comes or goes costs its own texts and one pass over the rest.
void collectSpans(ui::UiSystem& ui) {
    using Span = ui::UiSystem::WriteSpan;
    ui.textFonts.clear();
    ui.textsOutside = false;
    LiveCanvasSubtrees live(ui.canvases);
    const auto& checks = ui.textChecks;
    const auto& oldOwners = ui.textChainOwners;
    const auto& oldStarts = ui.textChainStarts;
    const Span* oldChain = ui.textChainSpans.data();
    // With the registry as the last look left it every check keeps its index, and most frames that get here
    // moved only objects with no text under them: the spans stand when every text's rects are the ones taken.
    const bool sameRegistry = ui.textSpansEpoch == ui.textsEpoch && oldOwners.size() == checks.size();
    constexpr std::uint32_t gone = ~std::uint32_t{0};
    std::vector<std::uint32_t> keptAs(oldOwners.size(), gone);   // an old check's new index, when its spans stand
    bool allKept = sameRegistry;
    // Texts join at the end and leave without reordering the rest: a text kept from the last look lies
    // there after the one kept before it.
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < checks.size(); ++i) {
        const Text& t = *checks[i].owner;
        watchFont(ui, t);
        if (!ui.textsOutside && !live.holds(t.transform())) ui.textsOutside = true;
        std::size_t j = next;
        while (j < oldOwners.size() && oldOwners[j] != &t) ++j;
        if (j == oldOwners.size()) {
            allKept = false;
            continue;
        }
        next = j + 1;
        // The same text, its rect and the rects above it, in order.
        const Span* s = oldChain + oldStarts[j];
        const Span* const end = oldChain + oldStarts[j + 1];
        bool same = s != end && s->begin == reinterpret_cast<std::uintptr_t>(&t);
        ++s;
        for (const RectTransform* r = t.gameObject().rectTransform(); same && r; r = r->parentRect(), ++s)
            same = s != end && s->begin == reinterpret_cast<std::uintptr_t>(r);
        if (same && s == end) keptAs[j] = i;
        else allKept = false;
    }
    if (allKept) return;
    std::vector<Span> chain, fresh;
    std::vector<const Text*> owners;
    std::vector<std::uint32_t> starts;
    owners.reserve(checks.size());
    starts.reserve(checks.size() + 1);
    for (std::uint32_t i = 0; i < checks.size(); ++i) {
        const Text& t = *checks[i].owner;
        const std::size_t begin = chain.size();
        starts.push_back(static_cast<std::uint32_t>(begin));
        owners.push_back(&t);
        auto add = [&chain, i](const void* p, std::size_t size) {
            auto b = reinterpret_cast<std::uintptr_t>(p);
            chain.push_back({b, b + size, i});
        };
        add(&t, sizeof(Text));
        for (const RectTransform* r = t.gameObject().rectTransform(); r; r = r->parentRect()) add(r, sizeof(RectTransform));
    }
    starts.push_back(static_cast<std::uint32_t>(chain.size()));
    std::vector<std::uint8_t> taken(checks.size(), 0);
    for (std::uint32_t k : keptAs)
        if (k != gone) taken[k] = 1;
    for (std::uint32_t i = 0; i < checks.size(); ++i)
        if (!taken[i]) fresh.insert(fresh.end(), chain.begin() + starts[i], chain.begin() + starts[i + 1]);
    // The kept spans stay sorted as they are renumbered.
    auto& spans = ui.textSpans;
    std::size_t kept = 0;
    for (const Span& s : spans)
        if (keptAs[s.check] != gone) spans[kept++] = {s.begin, s.end, keptAs[s.check]};
    spans.resize(kept);
    ui.textChainSpans = std::move(chain);
    ui.textChainOwners = std::move(owners);
    ui.textChainStarts = std::move(starts);
    if (fresh.empty()) return;
    sortSpans(fresh);
    std::vector<Span> merged;
    merged.reserve(spans.size() + fresh.size());
    std::merge(spans.begin(), spans.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
               [](const Span& a, const Span& b) { return a.begin < b.begin; });
    spans.swap(merged);
}

bool fontDied(const ui::UiSystem& ui) {
    for (const auto& [control, object] : ui.textFonts)
        if (static_cast<const detail::ObjectControl*>(control.get())->object != object) return true;
    return false;
}

void pend(ui::UiSystem& ui, std::uint32_t i) {
    if (ui.textPending[i]) return;
    ui.textPending[i] = 1;
    ++ui.textPendingCount;
}

// Marks the checks the written addresses lie in.
void takeWrites(ui::UiSystem& ui) {
    ui::pendWrittenSpans(ui.textSpans, ui.textWrites.fresh(), [&ui](std::uint32_t check) { pend(ui, check); });
    ui.textWrites.take();
}

// A hierarchy change that may have moved what a text's mesh reads.
inline bool hierarchyMoved(const ui::UiSystem& ui, const World& w) {
    return ui.treeVersion != ui.textTree || (ui.textsOutside && w.structureVersion() != ui.textStructure);
}

// Every check compares: after a hierarchy or registry change, a lost write or a font that died. A text
// given another rect, or whose rect has another parent, is stale.
void pendAll(ui::UiSystem& ui, const World& w) {
    if (hierarchyMoved(ui, w)) {
        ui.textTree = ui.treeVersion;
        ui.textStructure = w.structureVersion();
        for (auto& c : ui.textChecks) {
            const RectTransform* rt = c.owner->gameObject().rectTransform();
            if (rt != c.rect || (rt ? rt->parentRect() : nullptr) != c.parent) c.stale = true, c.plain = false;
        }
    }
    collectSpans(ui);
    ui.textSpansEpoch = ui.textsEpoch;
    ui.textPending.assign(ui.textChecks.size(), 1);
    ui.textPendingCount = ui.textChecks.size();
    ui.textWrites.takeAll();
}
} // namespace

bool Text::updateLiveMeshes(ui::UiSystem& ui, const World& w) {
    auto& checks = ui.textChecks;
    auto changed = [&ui, &w] {
        return ui.textWrites.overflowed() || hierarchyMoved(ui, w) || ui.textsEpoch != ui.textSpansEpoch;
    };
    // The idle frame: no marked field written, nothing left to compare, the hierarchy, the registry and
    // the fonts as they were.
    const bool full = changed() || fontDied(ui);
    if (!full && ui.textWrites.caughtUp() && ui.textPendingCount == 0) return true;
    if (full) pendAll(ui, w);
    else takeWrites(ui);
    bool recomputed = false;
    for (std::size_t i = 0;; ++i) {
        // The idle path: nothing here writes, so the array stays put.
        const ui::UiSystem::TextCheck* all = checks.data();
        const std::uint8_t* pending = ui.textPending.data();
        const std::size_t n = checks.size();
        for (; i < n; ++i) {
            if (!pending[i]) continue;
            const ui::UiSystem::TextCheck& c = all[i];
            const Text& t = *c.owner;
            if (c.plain) {
                if (!samePlainReads(t, *c.rect, c.reads)) break;
            } else if (c.stale || !sameReads(t, c.rect, c.parent, c.reads) ||
                       (c.reads.heapString && !sameBytes(t.text.data(), c.string->data(), t.text.size()))) {
                // Equal blocks mean an equal string object: its size, and where its bytes lie, inline or not.
                break;
            }
            ui.textPending[i] = 0;
            --ui.textPendingCount;
        }
        if (i >= n) break;
        Text& t = *checks[i].owner;
        const std::uint64_t epoch = ui.textsEpoch, version = t.meshVersion_;
        t.updateMeshIfDirty();
        recomputed = recomputed || t.meshVersion_ != version;
        if (ui.textsEpoch == epoch) {
            t.capture(checks[i]);
            if (!checks[i].stale) ui.textPending[i] = 0, --ui.textPendingCount;
            watchFont(ui, t);
        } else {
            // The listeners changed the registry: go on after the text where it is now, or from its place
            // when it left.
            auto at = std::find_if(checks.begin(), checks.end(), [&t](const auto& other) { return other.owner == &t; });
            if (at != checks.end()) {
                t.capture(*at);
                i = static_cast<std::size_t>(at - checks.begin());
            } else {
                --i;
            }
        }
        // What the listeners wrote, or the hierarchy they moved, is compared from here on; what lies before
        // it waits for the next frame.
        if (changed()) pendAll(ui, w);
        else takeWrites(ui);
    }
    return !recomputed;
}

bool Text::fontsDied(const ui::UiSystem& ui) { return fontDied(ui); }

std::uint64_t Text::layoutInputsHash() const {
    if (!isActiveAndEnabled()) return 0;
    // The string's version rather than its hash: a compare with the last one is far cheaper every frame.
    if (text != layoutText_) {
        layoutText_ = text;
        ++layoutTextVersion_;
    }
    std::uint64_t h = layoutTextVersion_;
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::bit_cast<std::uint32_t>(fontSize.get()));
    mix(std::bit_cast<std::uint32_t>(fontSizeMin.get()) ^ (std::uint64_t{std::bit_cast<std::uint32_t>(fontSizeMax.get())} << 1));
    mix(reinterpret_cast<std::uintptr_t>(font.get()));
    mix((autoSize ? 1u : 0u) | (wrap ? 2u : 0u) | (richText ? 4u : 0u));
    return h;
}

void Text::liveChanged(bool live) {
    Graphic::liveChanged(live);
    if (live) {
        ui::UiSystem& s = ui::system();
        s.texts.push_back(this);
        s.textChecks.emplace_back().owner = this;
        ++s.textsEpoch;
    } else if (auto* s = ui::findSystem()) {
        std::erase(s->texts, this);
        std::erase_if(s->textChecks, [this](const ui::UiSystem::TextCheck& c) { return c.owner == this; });
        ++s->textsEpoch;
    }
}

static bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000; }

TextInfo Text::layout(float size, float wrapWidth) const {
    const FontMetrics& m = font ? font->metrics() : defaultFontMetrics();
    TextInfo info;
    auto runs = richtext::parse(text, richText, size, color);
    info.characters.reserve(runs.size());
    for (auto& r : runs) {
        CharInfo c;
        c.code = r.code;
        c.sourceIndex = r.sourceIndex;
        c.size = r.size;
        c.color = r.color;
        c.bold = r.bold;
        c.italic = r.italic;
        info.characters.push_back(c);
    }
    // Break into lines: at '\n', and when wrapping at the last space that keeps the line inside the width.
    std::vector<std::pair<int, int>> lines;   // [first, last]
    int n = static_cast<int>(info.characters.size());
    int start = 0;
    float x = 0;
    int lastSpace = -1;
    for (int i = 0; i < n; ++i) {
        CharInfo& c = info.characters[static_cast<std::size_t>(i)];
        if (c.code == '\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        float adv = m.advance(c.code) * c.size;
        if (wrap && wrapWidth > 0 && x + adv > wrapWidth + 1e-3f && i > start && !isSpace(c.code)) {
            if (lastSpace >= start) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i - 1});
                start = i;
            }
            x = 0;
            for (int j = start; j < i; ++j) x += m.advance(info.characters[static_cast<std::size_t>(j)].code) *
                                                   info.characters[static_cast<std::size_t>(j)].size;
            lastSpace = -1;
        }
        if (isSpace(c.code)) lastSpace = i;
        x += adv;
    }
    lines.push_back({start, n - 1});

    float y = 0;
    int visibleSeen = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto [first, last] = lines[li];
        LineInfo line;
        line.firstChar = first;
        line.lastChar = last;
        float maxSize = 0, lx = 0;
        for (int i = first; i <= last; ++i) {
            auto& c = info.characters[static_cast<std::size_t>(i)];
            maxSize = std::max(maxSize, c.size);
            if (c.code != '\n') lx += m.advance(c.code) * c.size;
        }
        // Trailing spaces do not count towards the width.
        float trimmed = lx;
        for (int i = last; i >= first; --i) {
            auto& c = info.characters[static_cast<std::size_t>(i)];
            if (!isSpace(c.code)) break;
            if (c.code != '\n') trimmed -= m.advance(c.code) * c.size;
        }
        if (maxSize == 0) maxSize = size;
        line.width = trimmed;
        line.height = maxSize * m.lineHeight();
        float cx = 0;
        for (int i = first; i <= last; ++i) {
            auto& c = info.characters[static_cast<std::size_t>(i)];
            float adv = c.code == '\n' ? 0 : m.advance(c.code) * c.size;
            c.line = static_cast<int>(li);
            c.bottomLeft = {cx, -(y + line.height)};
            c.topRight = {cx + adv, -y};
            c.visible = !isSpace(c.code);
            if (c.visible) {
                if (visibleSeen >= maxVisibleCharacters) c.visible = false;
                ++visibleSeen;
            }
            cx += adv;
        }
        y += line.height;
        info.size.x = std::max(info.size.x, line.width);
        info.lines.push_back(line);
    }
    info.size.y = y;
    info.characterCount = n;
    info.lineCount = text.empty() ? 0 : static_cast<int>(info.lines.size());
    for (auto& c : info.characters)
        if (c.visible) ++info.visibleCharacterCount;
    return info;
}

void Text::rebuild() {
    key_ = currentKey();
    built_ = true;
    float width = key_.rect.x;
    float size = fontSize;
    if (autoSize) {
        // The largest whole size that fits both ways.
        int lo = static_cast<int>(std::ceil(fontSizeMin)), hi = static_cast<int>(std::floor(fontSizeMax));
        size = static_cast<float>(lo);
        for (int s = hi; s >= lo; --s) {
            TextInfo t = layout(static_cast<float>(s), width);
            if (t.size.x <= key_.rect.x + 1e-3f && t.size.y <= key_.rect.y + 1e-3f) {
                size = static_cast<float>(s);
                break;
            }
        }
    }
    applied_ = size;
    prefValid_ = 0;
    info_ = layout(size, width);
    // Place the block by alignment inside the rect.
    if (auto* rt = gameObject().rectTransform()) {
        Rect r = rt->rect();
        int a = static_cast<int>(alignment);
        float ay = a / 3 == 0 ? 0.f : a / 3 == 1 ? 0.5f : 1.f;
        float ax = (a % 3) * 0.5f;
        float top = r.yMax() - (r.height - info_.size.y) * ay;
        for (auto& line : info_.lines) {
            float left = r.x + (r.width - line.width) * ax;
            for (int i = line.firstChar; i <= line.lastChar; ++i) {
                auto& c = info_.characters[static_cast<std::size_t>(i)];
                c.bottomLeft += vec2(left, top);
                c.topRight += vec2(left, top);
            }
        }
    }
    for (auto* m : std::vector(modifiers_)) m->modifyMesh(*this, info_);
    ++meshVersion_;
    ++g_meshBuilds;
    meshChanged.invoke(*this);
}

std::uint64_t Text::meshBuilds() { return g_meshBuilds; }

const TextInfo& Text::textInfo() {
    if (!built_ || !matches(key_)) rebuild();
    return info_;
}

float Text::appliedFontSize() {
    textInfo();
    return applied_;
}

float Text::preferredWidth() {
    float size = autoSize ? appliedFontSize() : fontSize;
    if (prefValid_ && !matches(prefKey_)) prefValid_ = 0;
    if (!(prefValid_ & 1)) {
        if (!prefValid_) prefKey_ = currentKey();
        prefWidth_ = layout(size, 0).size.x;
        prefValid_ |= 1;
    }
    return prefWidth_;
}

float Text::preferredHeight() {
    float size = autoSize ? appliedFontSize() : fontSize;
    if (prefValid_ && !matches(prefKey_)) prefValid_ = 0;
    if (!(prefValid_ & 2)) {
        if (!prefValid_) prefKey_ = currentKey();
        float width = 0;
        if (auto* rt = gameObject().rectTransform()) width = rt->rect().width;
        prefHeight_ = layout(size, width).size.y;
        prefValid_ |= 2;
    }
    return prefHeight_;
}

void Text::forceMeshUpdate() { rebuild(); }

void Text::updateMeshIfDirty() {
    if (built_ && matches(key_)) return;
    rebuild();
}

void Text::addMeshModifier(MeshModifier* m) {
    if (m && std::find(modifiers_.begin(), modifiers_.end(), m) == modifiers_.end()) modifiers_.push_back(m);
}

void Text::removeMeshModifier(MeshModifier* m) {
    modifiers_.erase(std::remove(modifiers_.begin(), modifiers_.end(), m), modifiers_.end());
}

} // namespace engine
