#pragma once
// The localised-text entry every feature uses: the text of a key in the current language (the key itself
// when it has no text), with "{0}" / "{1}" filled only when the text holds them.
#include "engine/text/Format.h"

#include <string>

namespace Nerith::Framework::UiUtility {

std::string GetText(const std::string &idt);
// Formats only when the text holds "{0}". A text the argument cannot fill ("{2}", an unpaired brace) is
// logged as an error and returned unformatted.
std::string GetText(const std::string &idt, const engine::textfmt::Arg &format1);
// Formats only when the text holds both "{0}" and "{1}".
std::string GetText(const std::string &idt, const engine::textfmt::Arg &format1, const engine::textfmt::Arg &format2);

} // namespace Nerith::Framework::UiUtility
