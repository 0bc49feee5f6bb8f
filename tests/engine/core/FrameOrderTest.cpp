#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <stdexcept>

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameOrder, AnchorsRunNewestFirstInPhaseOrder) {
    auto clock = std::make_shared<FakeClock>();
    Engine eng({.clock = clock});
    std::vector<std::string> seen;
    auto rec = [&](std::string n) { return [&seen, n] { seen.push_back(n); }; };
    auto a = eng.insertStep(Anchor::AfterUpdate, "A", rec("after-update A"));
    auto b = eng.insertStep(Anchor::AfterUpdate, "B", rec("after-update B"));
    auto late = eng.insertStep(Anchor::AfterLateUpdate, "L", rec("after-late"));
    auto s1 = eng.addSystem(FramePoint::FrameStart, "start", rec("frame start"));
    auto s2 = eng.addSystem(FramePoint::Behaviours, "update", rec("update"));
    auto s3 = eng.addSystem(FramePoint::LateBehaviours, "late", rec("late update"));
    auto s4 = eng.addSystem(FramePoint::EndOfFrame, "end", rec("end of frame"));
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"frame start", "update", "after-update B", "after-update A",
                                              "late update", "after-late", "end of frame"}));
    EXPECT_EQ(eng.stepNames(Anchor::AfterUpdate), (std::vector<std::string>{"B", "A"}));
    b.reset();
    EXPECT_EQ(eng.stepNames(Anchor::AfterUpdate), (std::vector<std::string>{"A"}));
}

TEST(FrameOrder, AThrowingStepThatAddsStepsIsLoggedByNameAndStays) {
    auto clock = std::make_shared<FakeClock>();
    Engine eng({.clock = clock});
    LogCapture log;
    std::vector<StepHandle> added;
    auto grower = eng.insertStep(Anchor::AfterUpdate, "grower", [&] {
        for (int i = 0; i < 64; ++i) added.push_back(eng.insertStep(Anchor::AfterUpdate, "x", [] {}));
        throw std::runtime_error("boom");
    });
    eng.step();
    EXPECT_TRUE(log.contains(LogLevel::Exception, "step 'grower' threw: boom"));
    EXPECT_EQ(eng.stepNames(Anchor::AfterUpdate).back(), "grower");
}

// Steps change their own list while it runs: a removed step (even the running one) does not run again, a
// step inserted in front of the running one waits for the next frame, and the rest run exactly once.
TEST(FrameOrder, StepsAddedOrRemovedWhileTheirListRunsTakeEffectInOrder) {
    auto clock = std::make_shared<FakeClock>();
    Engine eng({.clock = clock});
    std::vector<std::string> seen;
    StepHandle first, self, victim, added;
    first = eng.insertStep(Anchor::InUpdate, "first", [&] { seen.push_back("first"); });
    victim = eng.insertStep(Anchor::InUpdate, "victim", [&] { seen.push_back("victim"); });
    self = eng.insertStep(Anchor::InUpdate, "self", [&] {
        seen.push_back("self");
        added = eng.insertStep(Anchor::InUpdate, "added", [&] { seen.push_back("added"); });
        victim.reset();
        self.reset();   // the running step removes itself
    });
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "first"}));
    seen.clear();
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"added", "first"}));
    EXPECT_EQ(eng.stepNames(Anchor::InUpdate), (std::vector<std::string>{"added", "first"}));
}

// A system with a wake flag is called only while the flag is up, checked when its turn comes: one raised
// by an earlier system of the same point runs in that frame, in its place among the others.
TEST(FrameOrder, ASystemWithAWakeFlagRunsOnlyWhileItIsUp) {
    auto clock = std::make_shared<FakeClock>();
    Engine eng({.clock = clock});
    std::vector<std::string> seen;
    bool wake = false, raiseEarly = false;
    auto before = eng.addSystem(FramePoint::Behaviours, "before", [&] {
        seen.push_back("before");
        if (raiseEarly) wake = true;
    });
    auto sleeper = eng.addSystem(FramePoint::Behaviours, "sleeper", [&] {
        seen.push_back("sleeper");
        wake = false;   // its work done, it lowers the flag itself
    }, &wake);
    auto after = eng.addSystem(FramePoint::Behaviours, "after", [&] { seen.push_back("after"); });
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after"}));
    seen.clear();
    raiseEarly = true;
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "sleeper", "after"}));
    seen.clear();
    raiseEarly = false;
    eng.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after"}));
}
