#pragma once
// Easing functions: map normalised time [0, 1] to progress. Every ease gives exactly 0 at 0 and 1 at 1.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets unless it is given one.
constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);

// Names as authored data writes them ("OutCubic"); unknown names give nothing.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine
