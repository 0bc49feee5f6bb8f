#include "game/app/StandIns.h"

#include <gtest/gtest.h>

namespace {

using NxGame::GameApp::StandIns;

// A feature that builds its owner takes the owner's name off the list in the same change.
TEST(StandIns, NoneStandsInForAnOwnerThatIsBuilt) {
    for (const auto &s : StandIns())
        EXPECT_FALSE(s.ownerBuilt) << s.name << " is built: take its stand-in (" << s.standsIn << ") off the list";
}

} // namespace
