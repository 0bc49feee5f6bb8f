#include "game/ui/widgets/NumberRoller.h"

#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "game/framework/format/FormatUtility.h"

#include <string>

namespace AppLogic {

void NumberRoller::SetTargetValue(std::int64_t value, bool showEffect) {
    if (!showEffect) {
        UpdateText(value);
    } else {
        const std::int64_t start = _currValue;
        const std::int64_t difference = value - start;
        engine::tw::componentTween<float>(
            *this, [](NumberRoller&) { return 0.f; },
            [start, difference, value](NumberRoller& roller, float p) {
                // The last step lands exactly on the target, whatever the float rounding.
                roller.UpdateText(p >= 1 ? value
                                         : start + static_cast<std::int64_t>(static_cast<double>(difference) * p));
            },
            1.f, 1.f)
            .ease(engine::Ease::OutCubic)
            .unscaled();
    }
    _currValue = value;
}

void NumberRoller::UpdateText(std::int64_t value) {
    engine::Text* text = valueText.get();
    if (!text) return;
    if (text == _shownIn && format == _shownFormat && value == _shownValue && text->text == _shownText) return;
    switch (format) {
    case Format::Cash: text->text = FormatUtility::FormatMoney(value); break;
    case Format::Diamond: text->text = FormatUtility::FormatDiamond(value); break;
    case Format::NoFormat: text->text = std::to_string(value); break;
    }
    _shownIn = text;
    _shownFormat = format;
    _shownValue = value;
    _shownText = text->text;
}

} // namespace AppLogic
