/*
 * Pins down the text formatter's output character by character: numeric formats, the syntax of
 * composite patterns, refusal of malformed ones, and dates. format() hands back a result with ok,
 * text and error, so a bad pattern is reported in the result and the caller still has text to
 * show. dateTime() takes UTC seconds, an offset in seconds and a pattern, and returns the text
 * directly.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace engine;
using textfmt::Arg;

namespace {

struct Case {
    const char *pattern;
    Arg arg;
    const char *expected;
};

TEST(TextFormat, NumbersInTheInvariantCulture) {
    // Commas after the last digit place each divide by 1000, so 123456789 under "0,," gives 123,
    // and % multiplies by 100 first: 0.256 becomes 25.6, then 26. A negative section supplies its
    // own sign, hence (5.0) for -5. Without a format, a double turns to exponent form at 1E+15, a
    // float already at 1E+07, and small values below 0.0001. Digits beyond the places given are
    // kept, as in 12345 under "000".
    const Case cases[] = {
        {"{0:N2}M", Arg(1.234567), "1.23M"},
        {"{0:N2}M", Arg(1234.56789), "1,234.57M"},
        {"{0:N2}M", Arg(1.0), "1.00M"},
        {"{0:N0}", Arg(std::int64_t{999999}), "999,999"},
        {"{0:N0}", Arg(std::int64_t{-2000000}), "-2,000,000"},
        {"{0:N0}", Arg(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        {"{0:N0}", Arg(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615"},
        {"{0:N0}", Arg(0.5), "1"}, // half away from zero
        {"{0:N0}", Arg(-0.5), "-1"},
        {"{0:N0}", Arg(2.5), "3"},         // not banker's rounding
        {"{0:F3}", Arg(1.0005), "1.001"},  // rounds the shortest decimal text, not the binary value
        {"{0:F3}", Arg(-0.0004), "0.000"}, // a negative that rounds to zero shows no sign
        {"{0:F2}", Arg(2.675f), "2.68"},   // a float is reduced to its shortest single-precision text first
        {"{0:F0}", Arg(std::int64_t{42}), "42"},
        {"{0:D5}", Arg(-42), "-00042"},
        {"{0}", Arg(0.1f), "0.1"},
        {"{0}", Arg(1e15), "1E+15"},
        {"{0}", Arg(123456789012345.0), "123456789012345"},
        {"{0}", Arg(0.00001), "1E-05"},
        {"{0}", Arg(0.0001), "0.0001"},
        {"{0}", Arg(1e7f), "1E+07"},
        {"{0}", Arg(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {"{0:G3}", Arg(1234.5), "1.23E+03"},
        {"{0}", Arg(true), "True"},
        {"{0}%", Arg(45), "45%"},
        {"{0:0.0}", Arg(12.0), "12.0"},
        {"{0:#,##0.0}", Arg(1234567.89), "1,234,567.9"},
        {"{0:+#,##0.0;-#,##0.0}", Arg(1234.56), "+1,234.6"},
        {"{0:+#,##0.0;-#,##0.0}", Arg(-1234.56), "-1,234.6"},
        {"{0:+0.0;-0.0}", Arg(0.04), "+0.0"},
        {"{0:+0.0;-0.0}", Arg(-0.04), "+0.0"}, // a negative that rounds to zero takes the first section
        {"{0:0.0;(0.0);zero}", Arg(0.0), "zero"},
        {"{0:0.0;(0.0);zero}", Arg(-5.0), "(5.0)"},
        {"{0:0.##}", Arg(1.0), "1"},
        {"{0:0.##}", Arg(1.5), "1.5"},
        {"{0:#.##}", Arg(0.5), ".5"},
        {"{0:00-00}", Arg(1234), "12-34"},
        {"{0:000}", Arg(12345), "12345"},
        {"{0:0%}", Arg(0.256), "26%"},
        {"{0:0,,}M", Arg(123456789), "123M"},
        {"{0:0 'pts'}", Arg(7), "7 pts"},
        {"{0:.00}", Arg(12.5), "12.50"},
        {"{0:0,000}", Arg(5), "0,005"},
    };
    // ok is checked as well as the text, and the error is printed, because several cases share a
    // pattern.
    for (const auto &c : cases) {
        auto r = textfmt::format(c.pattern, {c.arg});
        EXPECT_TRUE(r.ok) << c.pattern << ": " << r.error;
        EXPECT_EQ(r.text, c.expected) << c.pattern;
    }
}

TEST(TextFormat, CompositeSyntax) {
    EXPECT_EQ(textfmt::format("{0} of {1}", {3, "ten"}).text, "3 of ten");
    EXPECT_EQ(textfmt::format("{1}{0}{1}", {"a", "b"}).text, "bab");
    // Read from the left: {{ is a literal brace, {0} the item, and the last }} a literal brace
    // again.
    EXPECT_EQ(textfmt::format("{{{0}}}", {5}).text, "{5}");
    // The width is a minimum: positive pads on the left, negative on the right.
    EXPECT_EQ(textfmt::format("[{0,4}|{0,-4}]", {7}).text, "[   7|7   ]");
    EXPECT_EQ(textfmt::format("no items", {}).text, "no items");
    EXPECT_EQ(textfmt::format("{0:N1}", {"text ignores formats"}).text, "text ignores formats");
}

TEST(TextFormat, MalformedPatternsReportAndKeepThePattern) {
    // With two arguments, {2} is one past the last index. {0:D} meets the fraction 1.5 here,
    // whereas D5 accepts the integer -42 above.
    const char *bad[] = {"{2}", "a { b", "a } b", "{x}", "{0", "{0,z}", "{0:X4}", "{0:D}"};
    for (const char *p : bad) {
        auto r = textfmt::format(p, {1.5, 2});
        EXPECT_FALSE(r.ok) << p;
        // The whole pattern comes back, with no half-formatted output.
        EXPECT_EQ(r.text, p);
        EXPECT_FALSE(r.error.empty()) << p;
    }
}

TEST(TextFormat, DatesWithCustomPatterns) {
    // 2026-01-02 03:04:05 UTC
    const std::int64_t t = 1767322800 + 4 * 60 + 5;
    EXPECT_EQ(textfmt::dateTime(t, 0, "yyyy-MM-dd HH:mm:ss"), "2026-01-02 03:04:05");
    EXPECT_EQ(textfmt::dateTime(t, 0, "G"), "01/02/2026 03:04:05");
    // The offset is applied before the date is split up: 03:04 less four hours is 23:04 on the day
    // before.
    EXPECT_EQ(textfmt::dateTime(t, -4 * 3600, "yyyy/MM/dd HH"), "2026/01/01 23");
    EXPECT_EQ(textfmt::dateTime(t, 0, "HH:mm:ss.fff 'UTC'", 7), "03:04:05.007 UTC");
    // Times before 1970 must round down to the earlier day; rounding toward zero would put -1 in
    // the wrong one.
    EXPECT_EQ(textfmt::dateTime(-1, 0, "yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
}

} // namespace
