/*
 * Turns normalised time into progress with one closed formula per ease, and converts eases to and
 * from their authored names. The formulas run strictly between 0 and 1, since the ends are settled
 * before the switch. The name table is indexed by the enum's value, so the two must change
 * together.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, each shifted to its own low point. At t = 1 / 2.75 the first arc
// reaches 1, and the second begins there at 0.25 + 0.75 = 1, so they join without a jump.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Must keep the order of the Ease enumerators: both lookups below cast between index and enum.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
} // namespace

float evaluate(Ease ease, float t) {
    // Pins the ends, which some formulas miss: InExpo at 0 would give 2^-10, about 0.001. Time
    // outside the range is held too.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // Two mirrored halves that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint: return std::pow(t, 5.f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    // Dips below 0 before rising, about -0.088 at t = 0.5, so callers can't assume progress stays
    // in [0, 1].
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.f) + kBack * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::string_view easeName(Ease ease) {
    // A negative value becomes a huge index here, so the one bound check covers both ends.
    auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
    // An exact match, case included: "outcubic" finds nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
