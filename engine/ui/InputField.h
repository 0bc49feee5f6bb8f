#pragma once
// A one-line text entry. Headless there is no keyboard: the text is set by a driver or a test, and every
// change is announced as a typed character would be.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

class InputField : public Selectable {
public:
    Ref<Text> textComponent, placeholder;
    int characterLimit = 0;   // 0: no limit; counts UTF-16 units
    EventList<std::string> onValueChanged, onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; onValueChanged runs when the text changed and notify is set.
    void setText(std::string text, bool notify = true);
    void setTextWithoutNotify(std::string text) { setText(std::move(text), false); }
    // The end of an edit, as the keyboard's done key.
    void endEdit() { onEndEdit.invoke(text_); }

    void awake() override;
    static void describe(data::Describe<InputField>& d) {
        d.base<Selectable>().field("text", &InputField::text_).field("textComponent", &InputField::textComponent)
            .field("placeholder", &InputField::placeholder).field("characterLimit", &InputField::characterLimit)
            .field("onValueChanged", &InputField::onValueChanged).field("onEndEdit", &InputField::onEndEdit);
    }

private:
    void showText();
    std::string text_;
};

} // namespace engine
