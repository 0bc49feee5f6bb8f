/*
 * Checks the electricity meter's reading, from needle angle to percent text, against a table of
 * generation and consumption that includes both cases without generation.
 */
#include "game/sim/operate/ElectricityMeter.h"
#include "tests/game/sim/operate/OperateFixture.h"

#include <cmath>

namespace {

using OperateRequirementLine = operatetest::OperatePageTest;

TEST_F(OperateRequirementLine, TheMeterReadsTheConsumedShare) {
    struct Case {
        long long generation, consumption;
        float angle;
        bool redLine;
        int mark;
        const char *percent;
    };
    // The angle falls evenly from 140 at 0% to -40 at 100%, so 19% gives 140 - 0.19 * 180 = 105.8.
    // The marks fit fifths of the scale: 40% is mark 2, and 100% stays on the last mark, 4.
    const Case cases[] = {
        {100, 80, -4.f, true, 4, "80%"},
        {100, 19, 105.8f, false, 0, "19%"},
        {100, 0, 140.f, false, 0, "0%"},
        {100, 100, -40.f, true, 4, "100%"},
        {100, 40, 68.f, false, 2, "40%"},
        {0, 0, 140.f, false, 0, "0%"},  // nothing built yet
        {0, 12, -40.f, true, 4, "100%"}, // consumption without any generation reads full
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.generation) + "/" + std::to_string(c.consumption));
        const auto r = AppLogic::ReadElectricityMeter(c.generation, c.consumption);
        // A plain division of zero by zero would give NaN here.
        EXPECT_FALSE(std::isnan(r.PointerAngle));
        EXPECT_NEAR(r.PointerAngle, c.angle, 1e-3);
        EXPECT_EQ(r.RedLine, c.redLine);
        EXPECT_EQ(r.ScaleMark, c.mark);
        EXPECT_EQ(r.PercentText, c.percent);
    }
}

} // namespace
