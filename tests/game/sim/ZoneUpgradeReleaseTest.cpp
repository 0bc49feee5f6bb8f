// Outside debug builds the debug upgrade mode cannot be switched on, whatever the console setting says.
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/sim/SimManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneUpgrade, TheDebugUpgradeModeStaysOffOutsideDebugBuilds) {
#ifdef HH_DEBUG_BUILD
    GTEST_SKIP() << "a debug build";
#else
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    AppLogic::SimManager sim;
    sim.SetDebugUpgradeMode(true);
    EXPECT_FALSE(sim.DebugUpgradeMode());
#endif
}

} // namespace
