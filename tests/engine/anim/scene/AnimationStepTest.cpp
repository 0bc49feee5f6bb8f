#include "engine/anim/scene/AnimationStep.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A player that writes its name when stepped and runs `onStep` once, from inside the step.
struct Player : Behaviour, Animated {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStep;
    void onEnable() override { animstep::add(*this, *this); }
    void onDisable() override { animstep::remove(*this); }
    void animationStep(float, float) override {
        log->push_back(gameObject().name);
        if (auto f = std::move(onStep)) f();
    }
};

struct AnimationStepTest : ::testing::Test {
    Harness h;
    std::vector<std::string> log;
    Player& make(const char* name) {
        auto* p = world().createObject(name)->addComponent<Player>();
        p->log = &log;
        return *p;
    }
};

// What a step changes in the list it is walking: a player turned off is not stepped, one turned off and on
// again keeps its turn, one added waits for the next frame, and the players after them all keep theirs.
TEST_F(AnimationStepTest, PlayersChangedDuringTheStepKeepTheOrderOfTheFrame) {
    Player& a = make("a");
    Player& b = make("b");
    Player& c = make("c");
    make("d");
    a.onStep = [&] {
        b.setEnabled(false);
        c.setEnabled(false);
        c.setEnabled(true);
        make("e");
    };
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    log.clear();
    b.setEnabled(true);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "c", "e", "b"}));
}

// An idle player is passed over until woken; one woken by an earlier player's step steps in that same step.
TEST_F(AnimationStepTest, APlayerWokenDuringTheStepStepsInIt) {
    Player& a = make("a");
    Player& b = make("b");
    make("c");
    b.onStep = [&] { animstep::setIdle(b, true); };
    h.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    log.clear();
    a.onStep = [&] { animstep::setIdle(b, false); };
    h.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(AnimationStepTest, AThrowingPlayerIsLoggedWithItsPathAndTheOthersStep) {
    Player& a = make("a");
    make("b");
    a.onStep = [] { throw std::runtime_error("boom"); };
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "animation step of 'a' threw: boom"));
}

TEST_F(AnimationStepTest, ADestroyedPlayerIsNotSteppedAgain) {
    Player& a = make("a");
    Player& b = make("b");
    a.onStep = [&] { world().destroyImmediate(&b.gameObject()); };
    h.step();
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

} // namespace
