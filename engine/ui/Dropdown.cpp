/*
 * Keeps the caption in step with the options and the chosen index, while listeners hear only of
 * changes made through setValue.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void Dropdown::awake() {
    Selectable::awake();
    showCaption();
}

void Dropdown::onPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable() || options_.empty()) return;
    // At index 2 of 3, (2 + 1) % 3 gives 0; the empty check above prevents a modulo by zero.
    setValue((value_ + 1) % static_cast<int>(options_.size()));
}

void Dropdown::clearOptions() {
    options_.clear();
    // Written directly, so onValueChanged stays silent.
    value_ = 0;
    showCaption();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    options_.insert(options_.end(), texts.begin(), texts.end());
    showCaption();
}

void Dropdown::setValue(int index, bool notify) {
    // With no options top is 0, not -1, keeping the clamp's bounds ordered.
    const int top = std::max(0, static_cast<int>(options_.size()) - 1);
    index = std::clamp(index, 0, top);
    if (index == value_) return;
    value_ = index;
    showCaption();
    if (notify) onValueChanged.invoke(value_);
}

void Dropdown::showCaption() {
    if (Text* t = captionText.get())
        t->text = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string();
}

} // namespace engine
