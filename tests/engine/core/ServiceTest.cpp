/*
 * Checks that engine services are kept apart by their exact type and by engine. thisFileState()
 * and otherFileState() reach two State types that share only a name.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

// ServiceOtherFile.cpp has a State of its own under the same name.
namespace hh::servicetest {
namespace {
struct State {
    int value = 1;
};
} // namespace
int otherFileState();
// Returns a reference into the engine's service, so a test can assign through it.
int& thisFileState() { return engine::service<State>().value; }
} // namespace hh::servicetest

TEST(Service, SameNamedPrivateTypesOfTwoFilesAreTwoServices) {
    engine::EngineConfig c;
    c.clock = std::make_shared<engine::FakeClock>();
    engine::Engine e(c);
    hh::servicetest::thisFileState() = 5;
    EXPECT_EQ(hh::servicetest::otherFileState(), 42);
    EXPECT_EQ(hh::servicetest::thisFileState(), 5);
}

namespace hh::servicetest {
namespace {
struct NeverMade {};
} // namespace
} // namespace hh::servicetest

TEST(Service, OnlyMadeServicesAreFoundAndEachEngineMakesItsOwn) {
    using hh::servicetest::NeverMade;
    engine::EngineConfig c;
    c.clock = std::make_shared<engine::FakeClock>();
    {
        engine::Engine e(c);
        hh::servicetest::thisFileState() = 5;
        // Looking a service up must not create it.
        EXPECT_EQ(e.findService<NeverMade>(), nullptr);
        EXPECT_EQ(hh::servicetest::thisFileState(), 5);
    }
    engine::Engine e(c);
    EXPECT_EQ(e.findService<NeverMade>(), nullptr);
    // Back to the initial 1: the 5 went away with the first engine.
    EXPECT_EQ(hh::servicetest::thisFileState(), 1);
}
