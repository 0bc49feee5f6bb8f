#pragma once
// A choice among text options; the caption shows the chosen option's text. There is no pop-up list: code selects
// by index, and a tap steps to the next option (the last wraps to the first), so a player can still choose.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

class Dropdown : public Selectable, public PointerClickHandler {
public:
    Ref<Text> captionText;
    EventList<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void clearOptions();
    void addOptions(const std::vector<std::string>& texts);
    int value() const { return value_; }
    // Clamped to the options; onValueChanged runs when the index changed and notify is set.
    void setValue(int index, bool notify = true);
    void setValueWithoutNotify(int index) { setValue(index, false); }

    void awake() override;
    void onPointerClick(PointerEventData& d) override;
    static void describe(data::Describe<Dropdown>& d) {
        d.base<Selectable>().field("value", &Dropdown::value_).field("captionText", &Dropdown::captionText)
            .field("options", &Dropdown::options_).field("onValueChanged", &Dropdown::onValueChanged);
    }

private:
    void showCaption();
    std::vector<std::string> options_;
    int value_ = 0;
};

} // namespace engine
