#pragma once
// The icon beside a message dialog's title; the platform layer and the message service share it.
namespace AppLogic {

enum class TitleIconType { None = 0, CheckMark = 1, ExclamationMark = 2 };

} // namespace AppLogic
