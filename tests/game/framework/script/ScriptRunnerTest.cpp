// The input script on a small UI: taps go through the real raycast, lines name their errors, features'
// refusals are not errors, and a run that ends early cuts the script short.
#include "game/framework/script/ScriptRunner.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using namespace engine;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

// Bundles an engine, two output streams and a runner. Member order matters: the runner is built
// last because its callback uses h, frames and limit through this, and it is handed out and err by
// reference. Each callback steps one frame, counts it, then says whether the run goes on. With
// limit 10 the tenth call still steps its frame and then returns false.
struct Script {
    Harness h;
    std::ostringstream out, err;
    int frames = 0;
    // Tests may set this after construction, since the callback reads it afresh on each frame.
    int limit = 0; // 0: no end
    ScriptRunner runner{[this] {
                            h.step();
                            ++frames;
                            return limit == 0 || frames < limit;
                        },
                        out, err};
    // The screen size is fixed before a test builds its canvas, so positions do not depend on the
    // machine. The event system's return value is dropped; the call is made only for its effect.
    Script() {
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
    }
};

// Adds a button that counts its clicks. No position is set, so siblings made here share the same
// centre and the one added later covers the earlier. The listener keeps a reference to the
// counter, which must therefore live as long as the button can be clicked.
Button *button(GameObject *parent, const std::string &name, vec2 size, int &clicks) {
    GameObject *g = world().createUiObject(name, &parent->transform());
    g->rectTransform()->sizeDelta = size;
    g->addComponent<Image>();
    auto *b = g->addComponent<Button>();
    b->onClick.addListener([&clicks] { ++clicks; });
    return b;
}

TEST(ScriptRunner, TapsShownObjectsThroughTheRaycast) {
    Script s;
    GameObject *root = world().createUiObject("Root");
    root->addComponent<Canvas>();
    root->addComponent<GraphicRaycaster>();
    int under = 0, over = 0, hidden = 0;
    button(root, "Under Button", {400, 400}, under);
    button(root, "Cover", {200, 200}, over); // drawn later, on top of the middle of Under Button
    // An inactive object still exists in the tree, which lets the test tell "not shown" from "not
    // there".
    button(root, "Hidden", {100, 100}, hidden)->gameObject().setActive(false);

    s.runner.run("tap Root/Under Button\ntap Cover\ntap Hidden\ntap Nowhere/Cover\n");
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 2);
    EXPECT_EQ(hidden, 0);
    // The transcript echoes the command after "> ", then reports what was really hit, so a covered
    // target shows up in the output even though the line is no error.
    EXPECT_NE(s.out.str().find("> tap Root/Under Button\nhit Root/Cover, clicked Root/Cover\n"), std::string::npos)
        << s.out.str();
    EXPECT_EQ(s.runner.errors(), 2);
    EXPECT_NE(s.err.str().find("script line 3 \"tap Hidden\": nothing shown at 'Hidden'"), std::string::npos);
    EXPECT_NE(s.err.str().find("script line 4 \"tap Nowhere/Cover\""), std::string::npos);
}

// The canvas gets no GraphicRaycaster here: a field is found by its name and by being shown, not
// by a press landing on it.
TEST(ScriptRunner, TypedTextReachesAShownFieldAsTyping) {
    Script s;
    GameObject *root = world().createUiObject("Root");
    root->addComponent<Canvas>();
    auto *field = world().createUiObject("inputField", &root->transform())->addComponent<InputField>();
    std::string seen;
    field->onValueChanged.addListener([&seen](std::string t) { seen = t; });
    auto *hidden = world().createUiObject("hiddenField", &root->transform());
    hidden->addComponent<InputField>();
    hidden->setActive(false);

    // The text to type is everything after the field's name, inner spaces included, so three words
    // arrive as one value. The second line names an inactive field and the third gives no text;
    // each counts as one error.
    s.runner.run("type inputField Rex the Second\ntype hiddenField Rex\ntype inputField\n");
    EXPECT_EQ(field->text(), "Rex the Second");
    EXPECT_EQ(seen, "Rex the Second") << "the change is announced";
    EXPECT_NE(s.out.str().find("type inputField: ok"), std::string::npos) << s.out.str();
    EXPECT_EQ(s.runner.errors(), 2);
    EXPECT_NE(s.err.str().find("no input field shown as 'hiddenField'"), std::string::npos) << s.err.str();
}

// Counts the frames a press stays down on it.
struct Pad : Behaviour, PointerDownHandler, PointerUpHandler {
    bool down = false;
    int downs = 0, heldFrames = 0, ups = 0;
    void onPointerDown(PointerEventData &) override {
        down = true;
        ++downs;
    }
    void onPointerUp(PointerEventData &) override {
        down = false;
        ++ups;
    }
    // Adds one for each update that runs while the press is down, which turns the length of a hold
    // into a number the test can compare.
    void update() override { heldFrames += down ? 1 : 0; }
};

TEST(ScriptRunner, AHoldKeepsOnePressDownForItsSecondsThenLetsGo) {
    Script s;
    GameObject *root = world().createUiObject("Root");
    root->addComponent<Canvas>();
    root->addComponent<GraphicRaycaster>();
    GameObject *g = world().createUiObject("Pad", &root->transform());
    g->rectTransform()->sizeDelta = {300, 300};
    g->addComponent<Image>();
    auto *pad = g->addComponent<Pad>();

    // Only the first line is a complete hold: 0.5 seconds at 60 frames a second is 30 frames. The
    // second lacks its seconds and the third names nothing shown. Neither may press anything, so
    // downs and ups both stay at 1.
    s.runner.run("hold Pad 0.5\nhold Pad\nhold Nowhere 1\n");
    EXPECT_EQ(pad->downs, 1);
    EXPECT_EQ(pad->ups, 1);
    // The margin of two frames allows for the press and the release falling before or after the
    // pad's own update in their frame.
    EXPECT_NEAR(pad->heldFrames, 30, 2) << "half a second at 60 frames a second";
    EXPECT_NE(s.out.str().find("hold Pad: ok"), std::string::npos) << s.out.str();
    EXPECT_EQ(s.runner.errors(), 2);
    EXPECT_NE(s.err.str().find("script line 2 \"hold Pad\": hold needs"), std::string::npos) << s.err.str();
    EXPECT_NE(s.err.str().find("nothing shown at 'Nowhere'"), std::string::npos);
}

TEST(ScriptRunner, FeatureLinesRefuseWithoutFailingAndBadLinesAreNamed) {
    Script s;
    std::vector<std::string> seen;
    // words holds the command itself at index 0, so at(1) is the first argument, while rest() is
    // the raw text after the command. "sim build" is refused and any other first argument is done,
    // which exercises both answers with one handler.
    s.runner.registerScriptCommand("sim", [&](ScriptRunner &, const ScriptLine &line) {
        seen.push_back(line.rest());
        return line.words.at(1) == "build" ? ScriptAnswer::Refused("not enough cash") : ScriptAnswer::Done("built");
    });
    // An exception from a handler becomes an error carrying its message, and the script goes on
    // with the next line.
    s.runner.registerScriptCommand("boom", [](ScriptRunner &, const ScriptLine &) -> ScriptAnswer {
        throw std::runtime_error("no such zone");
    });
    // The runner already handles "frames", so registering that name throws instead of replacing
    // the command.
    EXPECT_THROW(s.runner.registerScriptCommand("frames", {}), std::logic_error);

    s.runner.run("  # setup\n\nsim build  3 \njump 4\nsim upgrade 1\nboom\nframes -2\nwait soon\nkey space\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"build  3", "upgrade 1"}));
    EXPECT_NE(s.out.str().find("> sim build  3\nrefused (not enough cash)\n"), std::string::npos) << s.out.str();
    EXPECT_NE(s.out.str().find("> sim upgrade 1\nbuilt\n"), std::string::npos);
    EXPECT_EQ(s.runner.errors(), 5);
    for (const char *named : {"script line 4 \"jump 4\": unknown command", "script line 6 \"boom\": no such zone",
                              "script line 7 \"frames -2\"", "script line 8 \"wait soon\"", "script line 9 \"key space\""})
        EXPECT_NE(s.err.str().find(named), std::string::npos) << named << "\n" << s.err.str();
    EXPECT_FALSE(s.runner.cutShort());
    // Neither the feature commands nor the rejected frames, wait and key lines step the game.
    EXPECT_EQ(s.frames, 0);

    // Lines of blanks only, form feeds and vertical tabs included, are skipped like empty ones.
    s.out.str({});
    // The last line shows that a comment is still recognised after a leading form feed. The error
    // count carries over from one run to the next, so it stays at the 5 of the first script.
    s.runner.run("\f\r\n \v\t\n\f# x\n");
    EXPECT_EQ(s.out.str(), "");
    EXPECT_EQ(s.runner.errors(), 5);
}

TEST(ScriptRunner, FramesAndWaitsStepTheGameUntilTheRunEnds) {
    struct Case {
        int limit;
        int frames;
        const char *said; // empty: the whole script ran
    } cases[] = {
        {0, 10 + 30 + 2, ""},
        {10, 10, "script cut short: the run ended before line 2 \"wait 0.5\""},
        {25, 25, "script cut short: the run ended during line 2 \"wait 0.5\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        Script s;
        s.limit = c.limit;
        bool escape = false;
        // The flag is latched with |= because the key counts as newly down for a moment only; a
        // plain assignment would lose it on a later frame.
        auto watch = s.h.engine().addSystem(FramePoint::EndOfFrame, "escape", [&] { escape |= input::keyDown(Key::Escape); });
        s.runner.run("frames 10\nwait 0.5\nkey escape\n");
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_EQ(s.runner.cutShort(), *c.said != 0);
        EXPECT_NE(s.out.str().find(c.said), std::string::npos) << s.out.str();
        // Both limits end the run before the third command, so the key is pressed only in the
        // unlimited case.
        EXPECT_EQ(escape, c.limit == 0);
        // Being cut short is told through cutShort() and the output, and does not count as an
        // error.
        EXPECT_EQ(s.runner.errors(), 0);
    }
}

} // namespace
