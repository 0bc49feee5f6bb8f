/*
 * Turns arguments and numbers into text by format patterns, and Unix seconds into dates. format()
 * walks its pattern and hands each {index,align:spec} item to formatArg(), which number() calls
 * directly. Numeric values become a Decimal, which standard() tries as a letter format before
 * custom() reads the spec as a picture of digits. Rounding is done on the Decimal's digits, not on
 * the binary value. A failure returns the pattern itself as text with a reason; dateTime() is
 * separate and has no failure result.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace engine::textfmt {
namespace {

// A decimal value as text: digits without leading or trailing zeros and the count of digits before
// the decimal point (value = 0.d1d2d3... x 10^point). Zero has no digits. Working on text keeps every
// 64-bit amount exact and rounding free of binary surprises.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 is digits "125" with point 2, and 0.05 is digits "5" with point -1.
    int point = 0;
    bool integral = false; // came from an integer argument
    // Lowers the exponent limit in general() from 15 to 7.
    bool isFloat = false;

    bool zero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on, where empty digits mean zero. Leading zeros move
// the point, trailing ones do not: "0012" with point 4 becomes "12" with point 2, while "1200"
// with point 4 becomes "12" with point 4.
void trim(Decimal &d) {
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

Decimal fromUnsigned(std::uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.integral = true;
    d.digits = std::to_string(v);
    d.point = static_cast<int>(d.digits.size());
    trim(d);
    if (d.zero())
        d.negative = false;
    return d;
}

// Unsigned subtraction wraps by definition: -5 converts to 2^64 - 5, and taking that from 0 gives
// 5.
Decimal fromSigned(std::int64_t v) {
    // The magnitude of INT64_MIN does not fit a signed value; take it unsigned.
    std::uint64_t mag = v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return fromUnsigned(mag, v < 0);
}

template <class F> std::optional<Decimal> fromFloating(F v) {
    if (std::isnan(v) || std::isinf(v))
        return std::nullopt;
    Decimal d;
    d.isFloat = std::is_same_v<F, float>;
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same value,
    // so 0.1 arrives as 1e-01 and not as its long binary expansion.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    if (!s.empty() && s[0] == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    auto e = s.find('e');
    std::string mant(s.substr(0, e));
    int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    d.digits = mant;
    // Scientific form has one digit before its point, so the exponent plus one counts the integer
    // digits: 1.25e+01 gives "125" with point 2.
    d.point = exp + 1;
    trim(d);
    if (d.zero())
        d.negative = false;
    return d;
}

std::string nonFinite(double v) {
    // NaN has to be tested first, because v < 0 is false for it and it would come out as Infinity.
    if (std::isnan(v))
        return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Rounds half away from zero to `decimals` digits after the point.
void roundTo(Decimal &d, int decimals) {
    if (d.zero())
        return;
    // keep is how many digits survive. 12.345 to 2 decimals has point 2, so keep is 4; the digit
    // at index 4 is 5, and "1234" goes up to "1235", which is 12.35.
    long keep = static_cast<long>(d.point) + decimals;
    // The first digit lies beyond the rounding digit, so the value is under half a unit: 0.004 to
    // 1 decimal has keep -1 and becomes zero. A keep of 0 goes on, since 0.06 must still round up
    // to 0.1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran off the front, or no digit was kept. 9.99 to 1 decimal turns "99" into
        // "00", then "100" with point 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    trim(d);
}

// Rounds to `significant` digits in total.
void roundSignificant(Decimal &d, int significant) {
    if (d.zero() || significant <= 0)
        return;
    // The decimal count may be negative: 12345 to 2 digits asks for -3 decimals, keeps "12" and
    // leaves point 5, which reads as 12000.
    roundTo(d, significant - d.point);
}

std::string integerDigits(const Decimal &d) {
    if (d.point <= 0)
        return "0";
    std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
    // Puts back the zeros that trim() removed: "12" with point 4 gives "1200".
    s.append(static_cast<std::size_t>(d.point) - s.size(), '0');
    return s;
}

// Exactly `count` digits after the point (padded with zeros).
std::string fractionDigits(const Decimal &d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // An index below 0 stands for a zero between the point and the first digit. 0.05 has point
        // -1, so two places read index -1 as '0' and index 0 as '5'.
        long idx = static_cast<long>(d.point) + i;
        s.push_back(idx >= 0 && idx < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)]
                                                                         : '0');
    }
    return s;
}

std::string group(const std::string &digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when a multiple of three digits remains, itself included; i
        // > 0 keeps "123" from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::string fixed(Decimal d, int decimals, bool grouped) {
    roundTo(d, decimals);
    std::string ip = integerDigits(d);
    // The sign is chosen after rounding, so -0.001 to 2 decimals prints 0.00 and not -0.00.
    std::string out = d.negative && !d.zero() ? "-" : "";
    out += grouped ? group(ip) : ip;
    if (decimals > 0)
        out += "." + fractionDigits(d, decimals);
    return out;
}

std::string general(Decimal d, std::optional<int> precision) {
    // The exponent from which E notation is used. It does not cut digits: without a precision, the
    // value keeps all it has, and an integer stays in plain notation.
    int threshold = precision ? *precision : (d.integral ? std::numeric_limits<int>::max() : d.isFloat ? 7 : 15);
    if (precision && *precision > 0)
        roundSignificant(d, *precision);
    if (d.zero())
        return "0";
    std::string sign = d.negative ? "-" : "";
    // Taken after rounding, since a carry can raise it: 99.9 at precision 2 becomes 100 with
    // exponent 2, which reaches the threshold and prints 1E+02.
    int exp = d.point - 1;
    // On the small side, 0.0001 has exponent -4 and stays plain, while 0.00001 prints as 1E-05.
    if (exp >= threshold || exp <= -5) {
        std::string out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        return out + buf;
    }
    std::string out = sign + integerDigits(d);
    // Zero or negative when no digits lie past the point: 1200 is "12" with point 4, giving -2, so
    // no point is printed.
    int frac = static_cast<int>(d.digits.size()) - d.point;
    if (frac > 0)
        out += "." + fractionDigits(d, frac);
    return out;
}

// Standard formats: a letter and an optional precision of up to two digits.
std::optional<std::optional<std::string>> standard(const Decimal &d, std::string_view fmt) {
    // The two optionals mean different things: an empty outer one says this is no letter format
    // and custom() should try, an empty inner one says the letter is recognised as standard but
    // cannot be applied.
    if (fmt.empty())
        return std::optional<std::string>(general(d, std::nullopt));
    char c = fmt[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return std::nullopt;
    std::string_view rest = fmt.substr(1);
    if (rest.size() > 2 || !std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt; // a custom pattern that starts with a letter
    std::optional<int> prec;
    if (!rest.empty())
        prec = std::atoi(std::string(rest).c_str());
    switch (c) {
    case 'D':
    case 'd': {
        if (!d.integral)
            return std::optional<std::string>(); // D takes integers only
        std::string ip = integerDigits(d);
        // The precision is a minimum digit count without the sign: D5 turns -42 into -00042.
        if (prec && static_cast<int>(ip.size()) < *prec)
            ip.insert(0, static_cast<std::size_t>(*prec) - ip.size(), '0');
        return std::optional<std::string>((d.negative ? "-" : "") + ip);
    }
    case 'F':
    case 'f':
        return std::optional<std::string>(fixed(d, prec.value_or(2), false));
    case 'N':
    case 'n':
        return std::optional<std::string>(fixed(d, prec.value_or(2), true));
    case 'G':
    case 'g':
        return std::optional<std::string>(general(d, prec && *prec > 0 ? prec : std::nullopt));
    case 'R':
    case 'r':
        // No rounding is needed for a round trip, because fromFloating() already holds the
        // shortest digits that identify the value.
        return std::optional<std::string>(general(d, std::nullopt));
    default:
        return std::optional<std::string>(); // a standard letter we do not offer
    }
}

// One section of a custom pattern.
struct Section {
    std::string_view text;
};

// Splits at ';' outside quotes and escapes. There is at least one section, and a trailing ';' adds
// an empty one. The sections are views into fmt and must not outlive it.
std::vector<Section> splitSections(std::string_view fmt) {
    std::vector<Section> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back({fmt.substr(start, i - start)});
            start = i + 1;
        }
    }
    out.push_back({fmt.substr(start)});
    return out;
}

// What a first pass over a section must know before a digit can be printed: how many places there
// are, which of them force zeros, and how the value is scaled.
struct Layout {
    int intPlaceholders = 0;
    int firstIntZero = -1; // index among integer placeholders of the first '0'
    int fracPlaceholders = 0;
    int lastFracZero = -1; // index among fraction placeholders of the last '0'
    bool grouping = false;
    int scale = 0; // powers of ten applied to the value (% is +2, a scaling comma -3)
    bool hasPoint = false;
};

// Gives nullopt for an unclosed quote or a trailing backslash. The printing loop in custom()
// depends on this check, as it steps over quotes and escapes without testing for the end.
std::optional<Layout> scan(std::string_view s) {
    Layout l;
    bool inFrac = false;
    bool afterDigit = false; // the last thing in the integer part was a digit placeholder (or commas after one)
    // Commas after a digit are undecided until something follows. Another placeholder makes them
    // grouping, as in "#,##0"; a point, a plain literal or the end makes each divide by 1000, so
    // "0,," scales by 10^-6.
    int pendingCommas = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size())
                return std::nullopt;
            ++i;
            afterDigit = false;
            continue;
        }
        if (c == '\'' || c == '"') {
            auto end = s.find(c, i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            i = end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (inFrac) {
                if (c == '0')
                    l.lastFracZero = l.fracPlaceholders;
                ++l.fracPlaceholders;
            } else {
                if (pendingCommas > 0)
                    l.grouping = true;
                pendingCommas = 0;
                if (c == '0' && l.firstIntZero < 0)
                    l.firstIntZero = l.intPlaceholders;
                ++l.intPlaceholders;
                afterDigit = true;
            }
        } else if (c == '.' && !inFrac) {
            l.scale -= 3 * pendingCommas;
            pendingCommas = 0;
            inFrac = true;
            l.hasPoint = true;
        } else if (c == ',' && !inFrac) {
            if (afterDigit)
                ++pendingCommas;
        } else if (c == '%') {
            // Counts on either side of the point and inside no quotes, since quoted text has been
            // skipped above.
            l.scale += 2;
        } else if (!inFrac) {
            afterDigit = false;
            l.scale -= 3 * pendingCommas;
            pendingCommas = 0;
        }
    }
    if (!inFrac)
        l.scale -= 3 * pendingCommas;
    return l;
}

// Works in two passes: pick a section, scan it, scale and round the value, then print the section
// with the digits filled in. The section may be picked again after rounding, so the order matters.
std::optional<std::string> custom(Decimal d, std::string_view fmt) {
    auto sections = splitSections(fmt);
    if (sections.size() > 3)
        return std::nullopt;
    auto pick = [&](std::size_t i) { return i < sections.size() ? sections[i].text : sections[0].text; };
    bool negative = d.negative;
    std::string_view sec = sections[0].text;
    bool explicitNegative = false;
    // A negative section supplies its own sign: "0;(0)" prints -5 as (5). If that section is
    // empty, the first one is used with a '-' in front.
    if (negative && sections.size() >= 2 && !sections[1].text.empty()) {
        sec = sections[1].text;
        explicitNegative = true;
    }
    auto layout = scan(sec);
    if (!layout)
        return std::nullopt;
    Decimal r = d;
    // Scaling only moves the point, so it is exact: 0.256 under "0%" has point 0, then 2, and
    // rounds from 25.6 to 26.
    if (!r.zero())
        r.point += layout->scale;
    roundTo(r, layout->fracPlaceholders);
    if (r.zero()) {
        // A value that rounds to zero takes the zero section, else the first one, without a sign.
        if (sections.size() >= 3 && !sections[2].text.empty())
            sec = pick(2);
        else
            sec = sections[0].text;
        explicitNegative = false;
        negative = false;
        // The earlier layout may belong to another section, and placeholder counts must match the
        // one that is printed.
        auto zl = scan(sec);
        if (!zl)
            return std::nullopt;
        layout = zl;
    }
    const Layout &l = *layout;

    // A value below one has no integer digits here, so "#.##" prints 0.5 as .5; a '0' placeholder
    // brings the zero back through minInt.
    std::string intDigits = r.zero() || r.point <= 0 ? "" : integerDigits(r);
    std::string fracAll = fractionDigits(r, l.fracPlaceholders);
    int fracShown = static_cast<int>(fracAll.size());
    while (fracShown > 0 && fracAll[static_cast<std::size_t>(fracShown) - 1] == '0')
        --fracShown;
    // Trailing zeros are dropped only down to the last '0' placeholder: 1.5 prints as 1.5 under
    // "0.0##" and as 1.50 under "0.00#".
    fracShown = std::max(fracShown, l.lastFracZero + 1);

    // Integer digits padded to the placeholders from the first '0' onwards.
    int minInt = l.firstIntZero < 0 ? 0 : l.intPlaceholders - l.firstIntZero;
    // "#000" requires three digits, so 7 becomes 007.
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');
    int n = static_cast<int>(intDigits.size());
    int extra = std::max(0, n - l.intPlaceholders); // digits beyond the placeholders go at the first one

    std::string out = negative && !explicitNegative ? "-" : "";
    int intIndex = 0, fracIndex = 0;
    bool inFrac = false;
    auto emitInt = [&](int digitPos) { // digitPos: index into intDigits
        out.push_back(intDigits[static_cast<std::size_t>(digitPos)]);
        // Counted over all integer digits, extra ones included, so grouping does not depend on how
        // many placeholders the pattern has.
        int right = n - 1 - digitPos;
        if (l.grouping && right > 0 && right % 3 == 0)
            out.push_back(',');
    };
    for (std::size_t i = 0; i < sec.size(); ++i) {
        char c = sec[i];
        if (c == '\\') {
            // In range because scan() refused a section ending in a backslash; the same goes for
            // the closing quote searched for below.
            out.push_back(sec[++i]);
        } else if (c == '\'' || c == '"') {
            auto end = sec.find(c, i + 1);
            out.append(sec.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (inFrac) {
                if (fracIndex < fracShown)
                    out.push_back(fracAll[static_cast<std::size_t>(fracIndex)]);
                ++fracIndex;
            } else {
                // 1234 under "0" has n 4 and extra 3: the first placeholder prints 1, 2 and 3
                // here, then pos is 3 and prints the 4.
                if (intIndex == 0)
                    for (int k = 0; k < extra; ++k)
                        emitInt(k);
                int pos = intIndex + n - l.intPlaceholders; // placeholders align to the right end
                // With fewer digits than placeholders, pos is negative at the leading ones and
                // they print nothing: 42 under "####" has pos -2, -1, 0, 1.
                if (pos >= extra && pos < n)
                    emitInt(pos);
                ++intIndex;
            }
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            if (l.intPlaceholders == 0)
                out += intDigits; // ".00": the integer part still shows
            // The point is left out when no fraction digit follows, so "0.##" prints 3 as 3.
            if (fracShown > 0)
                out.push_back('.');
        } else if (c == ',' && !inFrac) {
            // grouping or scaling: never printed
        } else {
            // '%' prints as itself here, its scaling already done, and so do a second '.' and a
            // comma after the point.
            out.push_back(c);
        }
    }
    return out;
}

FormatResult formatDecimal(const Decimal &d, std::string_view fmt) {
    if (auto s = standard(d, fmt)) {
        if (!*s)
            return {false, std::string(fmt), "format '" + std::string(fmt) + "' does not apply to this value"};
        return {true, **s, {}};
    }
    if (auto s = custom(d, fmt))
        return {true, *s, {}};
    return {false, std::string(fmt), "malformed number format '" + std::string(fmt) + "'"};
}

FormatResult formatArg(const Arg &a, std::string_view fmt) {
    // Booleans and strings ignore the format spec. Infinities and NaN do too, as they have no
    // digits to lay out.
    return std::visit(
        [&](const auto &v) -> FormatResult {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return {true, v ? "True" : "False", {}};
            } else if constexpr (std::is_same_v<V, std::string>) {
                return {true, v, {}};
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return formatDecimal(fromSigned(v), fmt);
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                return formatDecimal(fromUnsigned(v, false), fmt);
            } else {
                auto d = fromFloating(v);
                if (!d)
                    return {true, nonFinite(static_cast<double>(v)), {}};
                return formatDecimal(*d, fmt);
            }
        },
        a.value);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once and alignment pads by characters instead of bytes.
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

FormatResult fail(std::string_view pattern, std::string why) {
    return {false, std::string(pattern), std::move(why)};
}

} // namespace

// Stops at the first error and drops the output built so far; the result then carries the whole
// pattern as text.
FormatResult format(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return fail(pattern, "unpaired '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // An item ends at the first '}', so a format spec cannot contain one, not even doubled.
        auto close = pattern.find('}', i + 1);
        if (close == std::string_view::npos)
            return fail(pattern, "unpaired '{' at " + std::to_string(i));
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        if (item.find('{') != std::string_view::npos)
            return fail(pattern, "unpaired '{' at " + std::to_string(i));
        std::string_view formatSpec;
        // The colon is looked for before the comma: in "{0:#,##0}" the comma belongs to the spec
        // and must not be taken for an alignment.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            formatSpec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int align = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ')
                a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ')
                a.remove_suffix(1);
            auto r = std::from_chars(a.data(), a.data() + a.size(), align);
            // The pointer check demands that the whole text was read, so "5x" is refused although
            // from_chars would accept its 5.
            if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size())
                return fail(pattern, "bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        // An unsigned type makes from_chars refuse "-1" by itself.
        std::size_t index = 0;
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
            return fail(pattern, "bad format item '{" + std::string(item) + "}'");
        if (index >= args.size())
            return fail(pattern, "index " + std::to_string(index) + " has no argument (" + std::to_string(args.size()) +
                                     " given)");
        FormatResult one = formatArg(args[index], formatSpec);
        if (!one.ok)
            return fail(pattern, one.error);
        // The sign of the alignment picks the side: "{0,5}" puts three spaces before 42 and
        // "{0,-5}" puts them after. Text longer than the width is not cut.
        int width = std::abs(align);
        int len = codePoints(one.text);
        if (len < width && align > 0)
            out.append(static_cast<std::size_t>(width - len), ' ');
        out += one.text;
        if (len < width && align < 0)
            out.append(static_cast<std::size_t>(width - len), ' ');
        // Moves to the closing brace, and the loop's own step then passes it.
        i = close;
    }
    return {true, std::move(out), {}};
}

FormatResult number(double value, std::string_view pattern, NumberKind kind) {
    // Narrowing first lets fromFloating() find the short digits of a float: 0.1f gives 0.1, where
    // its double value would give 0.10000000149011612.
    if (kind == NumberKind::Float)
        return formatArg(Arg(static_cast<float>(value)), pattern);
    return formatArg(Arg(value), pattern);
}
FormatResult number(std::int64_t value, std::string_view pattern) {
    return formatArg(Arg(value), pattern);
}
FormatResult number(std::uint64_t value, std::string_view pattern) {
    return formatArg(Arg(value), pattern);
}

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil(std::int64_t days, std::int64_t &y, int &m, int &d) {
    // Shifts day zero to 1 March of year 0, so that a leap day falls at the end of a year. Day 0
    // becomes 719468, which gives era 4, year 1969 and day of year 306, and comes out as 1 January
    // 1970.
    days += 719468;
    // An era is 400 years, or 146097 days. The subtraction for negative days makes the truncating
    // division round down, so doe stays within 0 to 146096.
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    if (m <= 2)
        ++y;
}

std::string padded(std::int64_t v, int width) {
    std::string s = std::to_string(v);
    // The width is a minimum; a longer number is kept whole.
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}
} // namespace

std::string dateTime(std::int64_t unixSeconds, std::int32_t offsetSeconds, std::string_view pattern, int millis) {
    if (pattern == "G")
        pattern = "MM/dd/yyyy HH:mm:ss";
    std::int64_t local = unixSeconds + offsetSeconds;
    // Division must round down for times before 1970: local -1 gives day -1 and 86399 seconds,
    // which is 23:59:59 of the day before.
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    std::int64_t secs = local - days * 86400;
    std::int64_t year;
    int month, day;
    civil(days, year, month, day);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t run = 1;
        // The length of a run of equal letters sets the width, so "H" prints 7 and "HH" prints 07.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        int w = static_cast<int>(run);
        switch (c) {
        case 'y':
            // One or two letters take the year within its century: 2024 is 24 under "yy" and 2024
            // under "yyyy".
            out += w <= 2 ? padded(year % 100, w) : padded(year, w);
            break;
        case 'M':
            out += padded(month, std::min(w, 2));
            break;
        case 'd':
            out += padded(day, std::min(w, 2));
            break;
        case 'H':
            out += padded(secs / 3600, std::min(w, 2));
            break;
        case 'm':
            out += padded(secs / 60 % 60, std::min(w, 2));
            break;
        case 's':
            out += padded(secs % 60, std::min(w, 2));
            break;
        case 'f': {
            std::string f = padded(std::clamp(millis, 0, 999), 3);
            // Takes leading digits without rounding: 45 ms is "045", so "f" prints 0 and "ff"
            // prints 04. A run longer than three still prints three.
            out += f.substr(0, std::min<std::size_t>(run, 3));
            break;
        }
        case '\'':
        case '"': {
            auto end = pattern.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern, where scan() would refuse it.
            if (end == std::string_view::npos)
                end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = std::min(end + 1, pattern.size());
            continue;
        }
        case '\\':
            if (i + 1 < pattern.size())
                out.push_back(pattern[i + 1]);
            // The escaped character is consumed together with the backslash, and continue skips
            // the run step below. A lone backslash at the end prints nothing.
            i += 2;
            continue;
        default:
            // Separators such as ':' and '/' are copied as they stand.
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace engine::textfmt
