#pragma once
// A number text that rolls to a new value: the top bar's counters and other amounts that change in view.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace AppLogic {

class NumberRoller : public engine::Behaviour {
public:
    enum class Format : std::int32_t { Cash = 0, Diamond = 1, NoFormat = 2 };

    Format format = Format::Cash;
    engine::Ref<engine::Text> valueText;
    std::int64_t _currValue = -1;   // the last target; -1 before the first value

    // Writes the value at once, or rolls to it over 1 s of real time from the last target. A roll still
    // running keeps running beside the new one.
    void SetTargetValue(std::int64_t value, bool showEffect);
    void UpdateText(std::int64_t value);

private:
    // What the last write put in which text: a roll asks every frame, and a small difference keeps one
    // value for many frames. Written again when anything of it moved, the text's own string included.
    const engine::Text* _shownIn = nullptr;
    Format _shownFormat = Format::Cash;
    std::int64_t _shownValue = 0;
    std::string _shownText;

public:

    static void describe(engine::data::Describe<NumberRoller>& d) {
        d.base<engine::Behaviour>().field("format", &NumberRoller::format).field("valueText", &NumberRoller::valueText);
    }
};

} // namespace AppLogic
