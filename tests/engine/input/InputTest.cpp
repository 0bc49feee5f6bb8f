/*
 * Feeds scripted key, mouse, wheel and touch events to the test driver and checks what the polling
 * functions and the tap gesture report frame by frame. An event given to the driver is read back
 * after the next step, so the tests feed, step and then look.
 */
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Member order matters: the harness is built before the driver is fetched from the input system.
struct InputTest : ::testing::Test {
    Harness h;
    TestInputDriver& d = *inputSystem().testDriver();
};

TEST_F(InputTest, EdgesHoldForExactlyOneFrame) {
    d.keyDown(Key::Space);
    d.mouseButton(0, true);
    h.step();
    EXPECT_TRUE(input::keyDown(Key::Space));
    EXPECT_TRUE(input::key(Key::Space));
    EXPECT_TRUE(input::mouseButtonDown(0));
    EXPECT_TRUE(input::anyKeyDown());
    // Nothing new is fed here: the edge is gone after one frame while the held state stays true.
    h.step();
    EXPECT_FALSE(input::keyDown(Key::Space));
    EXPECT_TRUE(input::key(Key::Space));
    EXPECT_FALSE(input::mouseButtonDown(0));
    d.keyUp(Key::Space);
    d.mouseButton(0, false);
    h.step();
    EXPECT_TRUE(input::keyUp(Key::Space));
    EXPECT_TRUE(input::mouseButtonUp(0));
    h.step();
    EXPECT_FALSE(input::keyUp(Key::Space));
}

TEST_F(InputTest, EscapePressIsTheBackButtonForOneFrame) {
    d.keyPress(Key::Escape);
    h.step();
    EXPECT_TRUE(input::backPressed());
    h.step();
    EXPECT_FALSE(input::backPressed());
    // Press and release were fed together, yet the release shows a frame after the press, so a
    // quick press is not lost.
    EXPECT_TRUE(input::keyUp(Key::Escape));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheWheelIsAnAxis) {
    d.touchDown(3, {10, 10});
    h.step();
    ASSERT_EQ(input::touchCount(), 1);
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input::touch(0).fingerId, 3);
    d.touchMove(3, {15, 10});
    h.step();
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the frame before: 15 - 10 = 5. Index 0 is the place in the touch
    // list, 3 the finger's id.
    EXPECT_EQ(input::touch(0).deltaPosition, vec2(5, 0));
    h.step();
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Stationary);
    d.touchUp(3);
    h.step();
    // A lifted finger stays listed for its Ended frame and leaves on the next step.
    ASSERT_EQ(input::touchCount(), 1);
    EXPECT_EQ(input::touch(0).phase, TouchPhase::Ended);
    h.step();
    EXPECT_EQ(input::touchCount(), 0);

    d.scroll(0.5f);
    h.step();
    EXPECT_FLOAT_EQ(input::axis("Mouse ScrollWheel"), 0.5f);
    h.step();
    EXPECT_FLOAT_EQ(input::axis("Mouse ScrollWheel"), 0);
}

// A tap is a quick press and release that stayed within the tap radius the whole time; a drag that comes
// back near where it started is no tap.
TEST_F(InputTest, ATapIsAPressThatNeverLeftTheTapRadius) {
    int taps = 0;
    int handler = gestures::onFingerTap([&](Finger &) { ++taps; });
    struct Case {
        const char *what;
        std::vector<vec2> path; // positions while pressed, after the press point
        int taps;
    } cases[] = {
        {"still", {}, 1},
        {"a small wobble", {{110, 110}, {95, 100}}, 1},
        {"a drag that came back", {{300, 100}, {105, 100}}, 0},
        {"a drag that stayed away", {{300, 100}}, 0},
    };
    for (const Case &c : cases) {
        taps = 0;
        d.touchDown(1, {100, 100});
        h.step();
        // Each position gets its own frame. The wobble strays about 14 units from the press and
        // still taps; the returning drag goes 200 away and ends 5 away, and must not.
        for (vec2 p : c.path) {
            d.touchMove(1, p);
            h.step();
        }
        d.touchUp(1);
        h.step(2);
        EXPECT_EQ(taps, c.taps) << c.what;
    }
    // The handler holds a reference to the local counter, so it has to go before the function
    // returns.
    gestures::removeHandler(handler);
}

} // namespace
