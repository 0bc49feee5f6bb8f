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
    if (!valueText) return;
    switch (format) {
    case Format::Cash: valueText->text = FormatUtility::FormatMoney(value); break;
    case Format::Diamond: valueText->text = FormatUtility::FormatDiamond(value); break;
    case Format::NoFormat: valueText->text = std::to_string(value); break;
    }
}

} // namespace AppLogic
