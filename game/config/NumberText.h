#pragma once
// Display texts of amounts, as the account's formatting helpers define them. They live here, below the
// account layer, because GameCurrencyNum::FormatValue needs them and the tables must not depend upward.
#include <cstdint>
#include <optional>
#include <string>

namespace cfg::numbertext {

// Above 999,999: millions with two decimals and group separators, then "M" ("1,234.57M"); otherwise the
// grouped whole number ("-12,345").
std::string FormatMoney(std::int64_t amount);
// One decimal ("#,##0.0" with separators, "0.0" without), an optional "+" for positive values, and every
// ".0" dropped so whole numbers show without decimals. No value gives no text.
std::optional<std::string> FormatNumber(std::optional<double> value, bool separators, bool plusSign);

} // namespace cfg::numbertext
