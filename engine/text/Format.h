#pragma once
// Composite and numeric formatting with the invariant culture: "," groups, "." decimals, "-" sign,
// whatever the device's language. Every number the game shows goes through here.
//   textfmt::format("{0:N2}M", {textfmt::Arg(1.234567)})  ->  {ok, "1.23M"}
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::textfmt {

// One argument of a composite pattern. Integers keep their full 64-bit value; a float argument is
// formatted from its shortest single-precision text, a double from its shortest double text.
struct Arg {
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;
    Value value;

    Arg(int v) : value(static_cast<std::int64_t>(v)) {}
    Arg(long v) : value(static_cast<std::int64_t>(v)) {}
    Arg(long long v) : value(static_cast<std::int64_t>(v)) {}
    Arg(unsigned v) : value(static_cast<std::uint64_t>(v)) {}
    Arg(unsigned long v) : value(static_cast<std::uint64_t>(v)) {}
    Arg(unsigned long long v) : value(static_cast<std::uint64_t>(v)) {}
    Arg(float v) : value(v) {}
    Arg(double v) : value(v) {}
    Arg(bool v) : value(v) {}
    Arg(std::string v) : value(std::move(v)) {}
    Arg(std::string_view v) : value(std::string(v)) {}
    Arg(const char *v) : value(std::string(v ? v : "")) {}
};

struct FormatResult {
    bool ok = true;
    std::string text;  // the pattern unchanged when !ok
    std::string error; // why, when !ok
};

// {index[,alignment][:format]} with "{{" and "}}" escapes. Never throws: a missing index, an unpaired
// brace or a format the argument cannot take gives ok == false and the pattern unchanged.
FormatResult format(std::string_view pattern, std::span<const Arg> args);
inline FormatResult format(std::string_view pattern, std::initializer_list<Arg> args) {
    return format(pattern, std::span<const Arg>(args.begin(), args.size()));
}

enum class NumberKind { Double, Float };

// A single value with a standard (D, F, N, G, R, with optional precision) or custom pattern
// ("0", "#", ".", ",", "%", ";" sections, quoted literals). Returns false in ok on a bad pattern.
FormatResult number(double value, std::string_view pattern, NumberKind kind = NumberKind::Double);
FormatResult number(std::int64_t value, std::string_view pattern);
FormatResult number(std::uint64_t value, std::string_view pattern);

// Unix seconds at a UTC offset with a custom pattern (yyyy MM dd HH mm ss fff, quoted literals);
// "G" is "MM/dd/yyyy HH:mm:ss"; "fff" prints millis.
std::string dateTime(std::int64_t unixSeconds, std::int32_t offsetSeconds, std::string_view pattern, int millis = 0);

} // namespace engine::textfmt
