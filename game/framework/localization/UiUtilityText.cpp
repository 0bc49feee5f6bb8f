/*
 * Looks a key up in the shared string config and passes the text to the formatter only when the
 * placeholders are there; both argument overloads start from the plain lookup and share one helper
 * that logs a failed format and still hands back a text to show.
 */
#include "game/framework/localization/UiUtilityText.h"

#include "engine/core/Log.h"
#include "game/framework/localization/LocalizationConfig.h"

#include <array>

namespace Nerith::Framework::UiUtility {
namespace {
std::string formatted(const std::string &idt, const std::string &text, std::span<const engine::textfmt::Arg> args) {
    auto r = engine::textfmt::format(text, args);
    if (!r.ok)
        engine::logError("[Localization] 文本格式错误 '" + idt + "': " + r.error);
    return r.text; // the text unchanged when it could not be filled
}
} // namespace

std::string GetText(const std::string &idt) {
    return LocalizationStringConfig::Instance()->GetCurrentText(idt, {});
}

std::string GetText(const std::string &idt, const engine::textfmt::Arg &format1) {
    std::string text = GetText(idt);
    if (text.find("{0}") == std::string::npos)
        return text;
    std::array<engine::textfmt::Arg, 1> args{format1};
    return formatted(idt, text, args);
}

std::string GetText(const std::string &idt, const engine::textfmt::Arg &format1, const engine::textfmt::Arg &format2) {
    std::string text = GetText(idt);
    // One missing placeholder is enough to skip formatting: a text holding "{0}" but not "{1}"
    // comes back with its "{0}" still in place, not half filled.
    if (text.find("{0}") == std::string::npos || text.find("{1}") == std::string::npos)
        return text;
    std::array<engine::textfmt::Arg, 2> args{format1, format2};
    return formatted(idt, text, args);
}

} // namespace Nerith::Framework::UiUtility
