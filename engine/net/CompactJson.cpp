/*
 * Turns JSON values into compact ASCII text, and reads JSON text and single members back as
 * optional values. writeCompact walks a value through write(), which sends strings and keys to
 * appendJsonString and other scalars to the library's dump(). parseJson runs jsonDepth over the
 * raw text first, so nesting is bounded before the parser builds anything. The member readers work
 * on a parsed object and answer nothing for a missing member or one of the wrong kind.
 */
#include "engine/net/CompactJson.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace engine::net {
namespace {

// The mask holds the output to four hex digits: six characters and the closing zero, which fit the
// buffer of eight.
void appendU(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", unit & 0xFFFF);
    out += buf;
}

// Decodes one UTF-8 sequence at s[i]; a malformed one reads as U+FFFD and consumes one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = b(i);
    // The lead byte's high bits give the length. A stray continuation byte such as 0x80 matches no
    // pattern and gets 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 1) {
        ++i;
        return c;
    }
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned cc = b(i + k);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, so it is refused as overlong; each of its bytes then reads as U+FFFD. Surrogates and
    // values past 0x10FFFF are refused too.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

void writeScalar(std::string& out, const Json& v) {
    if (v.is_string()) appendJsonString(out, v.get_ref<const std::string&>());
    else out += v.dump();   // numbers, booleans, null
}

// Depth-first with an explicit stack: one frame per open array or object.
void write(std::string& out, const Json& root) {
    // Frames point into the caller's value, which must stay unchanged during the walk.
    struct Frame {
        const Json* container;
        Json::const_iterator next;
    };
    std::vector<Frame> stack;
    auto open = [&](const Json& v) {
        // Scalars are written at once and push no frame, so a scalar root leaves the stack empty
        // and the loop never runs.
        if (!v.is_structured()) return writeScalar(out, v);
        out += v.is_object() ? '{' : '[';
        stack.push_back({&v, v.cbegin()});
    };
    open(root);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.container->cend()) {
            out += f.container->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        // The frame moves on before the child is opened, so it resumes at the next member once the
        // child's frame is popped.
        auto it = f.next++;
        if (it != f.container->cbegin()) out += ',';
        if (f.container->is_object()) {
            appendJsonString(out, it.key());
            out += ':';
        }
        open(*it);   // may grow the stack: f is not used after this
    }
}

// The whole text must be one number in range: "-12" reads, while "12 ", "12.5" and an overflowing
// value give nothing.
std::optional<std::int64_t> parseInt(std::string_view t) {
    std::int64_t v = 0;
    if (t.empty()) return std::nullopt;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

} // namespace

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = nextCodePoint(s, i);
        switch (cp) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            appendU(out, static_cast<unsigned>(cp));
        } else {
            // Above U+FFFF a surrogate pair is written: U+1F600 leaves 0xF600, whose upper bits
            // give D83D and lower ten bits DE00.
            cp -= 0x10000;
            appendU(out, 0xD800 + static_cast<unsigned>(cp >> 10));
            appendU(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
        }
    }
    out += '"';
}

std::string writeCompact(const Json& value) {
    std::string out;
    write(out, value);
    return out;
}

// Counts brackets without checking that they match: [{"a":"]"}] gives 2, since the bracket in the
// string is skipped.
int jsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::optional<Json> parseJson(std::string_view text, JsonReadError* why) {
    auto fail = [why](JsonReadError e) -> std::optional<Json> {
        if (why) *why = e;
        return std::nullopt;
    };
    // Exact for valid JSON; for invalid text the parser stops at its first error, within what was counted.
    if (jsonDepth(text) > kMaxJsonDepth) return fail(JsonReadError::TooDeep);
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail(JsonReadError::NotJson);
    if (why) *why = JsonReadError::None;
    return j;
}

std::optional<std::string> memberText(const Json& o, std::string_view key) {
    if (!o.is_object()) return std::nullopt;
    auto it = o.find(key);
    if (it == o.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The number is formatted anew, not copied from the source text: 1.50 comes back as "1.5".
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

// A fractional number type gives nothing even when its value is whole, so 3.0 is refused both as a
// number and as text.
std::optional<std::int64_t> memberInt64(const Json& o, std::string_view key) {
    if (!o.is_object()) return std::nullopt;
    auto it = o.find(key);
    if (it == o.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (it->is_string()) return parseInt(it->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> memberDouble(const Json& o, std::string_view key) {
    if (!o.is_object()) return std::nullopt;
    auto it = o.find(key);
    if (it == o.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const auto& t = it->get_ref<const std::string&>();
        double v = 0;
        // from_chars ignores the locale, and the end check demands the whole text: "1e3" reads as
        // 1000, "1,5" gives nothing.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

} // namespace engine::net
