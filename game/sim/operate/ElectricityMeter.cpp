/*
 * Converts two electricity totals into everything the meter displays, with no state kept between
 * calls.
 */
#include "game/sim/operate/ElectricityMeter.h"

#include <cmath>

namespace AppLogic {

ElectricityMeterReading ReadElectricityMeter(long long generation, long long consumption) {
    ElectricityMeterReading r;
    if (generation > 0)
        r.Share = static_cast<float>(consumption) / static_cast<float>(generation);
    else
        r.Share = consumption > 0 ? 1.f : 0.f;
    // Consuming 50 of 200 gives a share of 0.25: angle 95, scale mark 1, no red line and "25%".
    r.PointerAngle = 140.f - 180.f * r.Share;
    r.RedLine = r.Share >= 0.8f;
    r.ScaleMark = r.Share >= 0.8f ? 4 : r.Share >= 0.6f ? 3 : r.Share >= 0.4f ? 2 : r.Share >= 0.2f ? 1 : 0;
    r.PercentText = std::to_string(static_cast<long long>(std::lround(r.Share * 100.f))) + "%";
    return r;
}

} // namespace AppLogic
