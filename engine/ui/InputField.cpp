#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Bytes of the first `limit` UTF-16 units of a UTF-8 string (a character beyond the BMP takes two).
std::size_t utf16Cut(const std::string& s, int limit) {
    std::size_t i = 0;
    int units = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int need = len == 4 ? 2 : 1;
        if (units + need > limit) break;
        units += need;
        i += len;
    }
    return i < s.size() ? i : s.size();
}

} // namespace

void InputField::awake() {
    Selectable::awake();
    showText();
}

void InputField::setText(std::string text, bool notify) {
    if (characterLimit > 0) text.resize(utf16Cut(text, characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    showText();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::showText() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->gameObject().setActive(text_.empty());
}

} // namespace engine
