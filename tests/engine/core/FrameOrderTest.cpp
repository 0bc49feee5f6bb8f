#include "engine/core/Engine.h"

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
