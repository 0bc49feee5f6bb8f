#pragma once
// The languages the game knows by tag: validity, the normalised name and the two-letter language code.
//   culture::get("zh-hans") -> {name "zh-Hans", twoLetter "zh", parent "zh"}
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CultureInfo {
    std::string name;      // normalised tag: "en", "en-US", "zh-Hans"
    std::string twoLetter; // primary language: "zh" for both Chinese scripts
    std::string parent;    // the tag one step less specific; "" for a bare language

    friend bool operator==(const CultureInfo &a, const CultureInfo &b) { return a.name == b.name; }
};

namespace culture {
// Letter case and "_" for "-" are accepted; an unknown language, script or region yields nothing.
std::optional<CultureInfo> get(std::string_view tag);
// The text of the error for a tag that get() refuses.
std::string notFoundMessage(std::string_view tag);
} // namespace culture

} // namespace engine
