/*
 * Reads a text script line by line and turns each command line into a call of the handler
 * registered under its first word. run() trims and splits the line, runLine() finds and calls the
 * handler, and handlers that need the game to move queue input on the test driver and call frame()
 * so that the game processes it. A handler reports through out() or the ScriptAnswer it returns,
 * which runLine() prints or counts as an error. The flags over_ and starved_, set only in frame(),
 * tell whether the game's run ended between two lines or in the middle of one.
 */
#include "game/framework/script/ScriptRunner.h"

#include "game/framework/clock/AppTimeUtil.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiQuery.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Nerith::Framework {

// The end pointer must reach the end of the word, so "12x" gives nullopt, and a number too large
// for int is caught through ec. from_chars skips no leading blanks and takes no '+'.
std::optional<int> WholeNumber(std::string_view word) {
    int v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || ec != std::errc() || p != word.data() + word.size())
        return std::nullopt;
    return v;
}

namespace {

// The blanks the words are split at, form feeds and vertical tabs included.
constexpr const char *kBlanks = " \t\n\v\f\r";

std::string trimmed(const std::string &s) {
    auto begin = s.find_first_not_of(kBlanks);
    // Empty or all-blank input leaves here, so the search from the back below is sure to find a
    // character.
    if (begin == std::string::npos)
        return {};
    auto end = s.find_last_not_of(kBlanks);
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> split(const std::string &s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        words.push_back(std::move(w));
    return words;
}

// A path names one object from a root; a bare name is looked up among the objects shown.
engine::GameObject *findShown(const std::string &target) {
    if (target.find('/') != std::string::npos) {
        auto *g = engine::ui::findPath(target);
        return g && engine::ui::visible(*g) ? g : nullptr;
    }
    engine::GameObject *found = nullptr;
    engine::world().forEachObject(
        [&](engine::GameObject &g) {
            // The callback cannot end the walk, so testing found keeps the first visible match and
            // passes over later objects of the same name.
            if (!found && g.name == target && engine::ui::visible(g))
                found = &g;
        },
        false);
    return found;
}

ScriptAnswer frames(ScriptRunner &r, const ScriptLine &line) {
    int n = 0;
    const std::string *w = line.words.size() == 2 ? &line.words[1] : nullptr;
    // An overflowing number such as 99999999999 still moves the pointer to the end of the word but
    // leaves n at 0, so the n <= 0 test refuses it.
    if (!w || std::from_chars(w->data(), w->data() + w->size(), n).ptr != w->data() + w->size() || n <= 0)
        return ScriptAnswer::Failed("frames needs a positive whole number");
    // i < n is tested before frame() is called: one request beyond the last wanted frame could
    // mark a finished line as cut short.
    for (int i = 0; i < n && r.frame(); ++i) {
    }
    return ScriptAnswer::Done();
}

ScriptAnswer wait(ScriptRunner &r, const ScriptLine &line) {
    double seconds = -1;
    if (line.words.size() == 2) {
        const std::string &w = line.words[1];
        if (std::from_chars(w.data(), w.data() + w.size(), seconds).ptr != w.data() + w.size())
            seconds = -1;
    }
    // The negated comparison also refuses NaN, which from_chars reads from "nan"; isfinite refuses
    // "inf". A word that did not parse has left seconds at -1.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        return ScriptAnswer::Failed("wait needs a number of seconds");
    double until = AppTimeUtil::GetNow() + seconds;
    // The clock is read between frames, so the wait ends at the first frame boundary at or past
    // the deadline. `wait 0` runs no frame.
    while (AppTimeUtil::GetNow() < until && r.frame()) {
    }
    return ScriptAnswer::Done();
}

// Where the player sees the target: a UI object at its rect, a scene object at its collider (else its
// position) as the camera the scene's taps are cast from shows it.
engine::vec2 aimAt(const engine::GameObject &g) {
    if (g.rectTransform())
        return engine::ui::screenCenter(g);
    // The first active selector that has a camera decides. Its own camera reference comes before a
    // camera on the same object, and without any such selector the UI centre below is used.
    for (auto *select : engine::world().findObjectsOfType<engine::SelectByFinger>()) {
        engine::Camera *camera = select->camera.get();
        if (!camera)
            camera = select->gameObject().getComponent<engine::Camera>();
        if (!camera || !select->isActiveAndEnabled())
            continue;
        const auto *collider = g.getComponentInChildren<engine::BoxCollider>();
        const engine::vec3 at =
            camera->worldToScreenPoint(collider ? collider->bounds().center : g.transform().position());
        return {at.x, at.y};
    }
    return engine::ui::screenCenter(g);
}

ScriptAnswer tap(ScriptRunner &r, const ScriptLine &line) {
    if (line.words.size() < 2)
        return ScriptAnswer::Failed("tap needs a UI path or an object name");
    const std::string target = line.rest(); // names may hold blanks ("Normal Layer")
    auto *g = findShown(target);
    if (!g) {
        r.out() << "tap " << target << ": missed\n";
        return ScriptAnswer::Failed("nothing shown at '" + target + "'");
    }
    // Read before the tap, because tapScreen steps frames through the callback and a selection
    // made in them has to show up as a difference.
    const std::uint64_t selections = engine::SelectByFinger::sceneSelections();
    auto result = engine::ui::tapScreen(aimAt(*g), [&r] { r.frame(); });
    // Landing on nothing is what a player's tap on an empty spot does; only a target not shown is an error.
    // A tap the scene took (an object selected there) is answered as taken, as the player sees it act.
    const bool selected = !result.clicked && engine::SelectByFinger::sceneSelections() != selections;
    std::string note = result.hit ? "hit " + result.hit->path() : std::string("hit nothing");
    if (result.clicked && result.clickedObject)
        note += ", clicked " + result.clickedObject->path();
    if (selected)
        note += ", selected in the scene";
    note += "\ntap " + target + (result.clicked || selected ? ": ok" : ": missed");
    return ScriptAnswer::Done(note);
}

// A press held through the input path for game-clock seconds, then released: what a long press does.
ScriptAnswer hold(ScriptRunner &r, const ScriptLine &line) {
    double seconds = -1;
    if (line.words.size() >= 3) {
        const std::string &w = line.words.back();
        if (std::from_chars(w.data(), w.data() + w.size(), seconds).ptr != w.data() + w.size())
            seconds = -1;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds))
        return ScriptAnswer::Failed("hold needs a UI path or an object name and a number of seconds");
    const std::string rest = line.rest();
    // rest has no blanks at its end, so its last blank stands before the seconds. For `hold Normal
    // Layer 1.5` rest is "Normal Layer 1.5", the last blank is at index 12, and the target is
    // "Normal Layer".
    const std::string target = trimmed(rest.substr(0, rest.find_last_of(kBlanks)));
    auto *g = findShown(target);
    if (!g) {
        r.out() << "hold " << target << ": missed\n";
        return ScriptAnswer::Failed("nothing shown at '" + target + "'");
    }
    auto *driver = engine::inputSystem().testDriver();
    if (!driver)
        return ScriptAnswer::Failed("the input driver takes no scripted touches");
    const engine::vec2 at = engine::ui::screenCenter(*g);
    // Cast before the finger goes down, so the answer names what lay under the point at the start,
    // even if the press changes the screen.
    engine::GameObject *hit = engine::EventSystem::current().raycast(at).gameObject;
    driver->touchDown(0, at);
    int frames = 0;
    const double until = AppTimeUtil::GetNow() + seconds;
    // The body runs before the time is tested, so `hold 0` still presses for one frame. With 0.5
    // seconds and a clock step of 0.2 the finger stays down for three frames (0.2, 0.4, 0.6).
    do {
        if (!r.frame())
            break;
        ++frames;
    } while (AppTimeUtil::GetNow() < until);
    // Also reached through the break above, so the touch does not stay down when the run ends. The
    // frame that follows lets the game process the release.
    driver->touchUp(0);
    r.frame();
    return ScriptAnswer::Done(std::string(hit ? "hit " + hit->path() : "hit nothing") + "\nhold " + target + ": ok, " +
                              std::to_string(frames) + " frames");
}

ScriptAnswer key(ScriptRunner &r, const ScriptLine &line) {
    if (line.words.size() != 2 || line.words[1] != "escape")
        return ScriptAnswer::Failed("the keys a script can press: escape");
    auto *driver = engine::inputSystem().testDriver();
    if (!driver)
        return ScriptAnswer::Failed("the input driver takes no scripted keys");
    driver->keyPress(engine::Key::Escape);
    // Down in the next frame, up in the one after.
    r.frame();
    r.frame();
    return ScriptAnswer::Done();
}

// The float counterpart of WholeNumber: the whole word must parse, and infinity and NaN are
// refused, so neither can become a coordinate or a wheel delta.
std::optional<float> Number(const std::string &w) {
    float v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// drag X0 Y0 X1 Y1 FRAMES: one finger down at the first screen point, moved evenly to the second over the
// frames, then lifted.
ScriptAnswer drag(ScriptRunner &r, const ScriptLine &line) {
    const char *usage = "drag needs X0 Y0 X1 Y1 in screen pixels and a positive number of frames";
    if (line.words.size() != 6)
        return ScriptAnswer::Failed(usage);
    float v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = Number(line.words[static_cast<std::size_t>(i) + 1]);
        if (!n)
            return ScriptAnswer::Failed(usage);
        v[i] = *n;
    }
    // All arguments are checked before the driver is touched, so a malformed line never leaves a
    // finger down halfway.
    auto frames = WholeNumber(line.words[5]);
    if (!frames || *frames <= 0)
        return ScriptAnswer::Failed(usage);
    auto *driver = engine::inputSystem().testDriver();
    if (!driver)
        return ScriptAnswer::Failed("the input driver takes no scripted fingers");
    const engine::vec2 from{v[0], v[1]}, to{v[2], v[3]};
    driver->touchDown(0, from);
    // The finger rests on the start point for one frame before it moves. A drag therefore asks for
    // FRAMES + 2 frames: this one, the moves and the release.
    r.frame();
    // Counting from 1 makes the last fraction exactly 1, which lands on the end point. From x =
    // 100 to 300 in 4 frames the finger is at 150, 200, 250 and 300.
    for (int i = 1; i <= *frames; ++i) {
        driver->touchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(*frames)));
        r.frame();
    }
    driver->touchUp(0);
    r.frame();
    return ScriptAnswer::Done();
}

// wheel DELTA [X Y]: the mouse wheel turned by DELTA (a notch is 0.1; positive zooms in) with the pointer at
// the screen point, the screen centre by default.
ScriptAnswer wheel(ScriptRunner &r, const ScriptLine &line) {
    const char *usage = "wheel needs a number, then optionally X Y in screen pixels";
    if (line.words.size() != 2 && line.words.size() != 4)
        return ScriptAnswer::Failed(usage);
    auto delta = Number(line.words[1]);
    if (!delta)
        return ScriptAnswer::Failed(usage);
    engine::vec2 at = engine::ui::screenSize() * 0.5f;
    if (line.words.size() == 4) {
        auto x = Number(line.words[2]), y = Number(line.words[3]);
        if (!x || !y)
            return ScriptAnswer::Failed(usage);
        at = {*x, *y};
    }
    auto *driver = engine::inputSystem().testDriver();
    if (!driver)
        return ScriptAnswer::Failed("the input driver takes no scripted wheel");
    // The pointer is placed before the wheel turns, so both reach the game in the same frame with
    // the pointer already at the point.
    driver->mouseMove(at);
    driver->scroll(*delta);
    r.frame();
    return ScriptAnswer::Done();
}

// type NAME TEXT: the text goes into the shown input field named so, announced as typing it would be.
ScriptAnswer type(ScriptRunner &, const ScriptLine &line) {
    if (line.words.size() < 3)
        return ScriptAnswer::Failed("type needs an input field's name and a text");
    const std::string &name = line.words[1];
    std::string rest = line.rest();
    // rest begins with the name, so find() returns 0 and the text is what follows it. Blanks
    // inside the text survive, which joining words again would lose: `type Nick Bob  Ross` enters
    // "Bob  Ross" with both blanks.
    std::string text = trimmed(rest.substr(rest.find(name) + name.size()));
    auto *g = findShown(name);
    auto *field = g ? g->getComponent<engine::InputField>() : nullptr;
    // setText bypasses touch input, so a field the player could not edit has to be refused here.
    if (!field || !field->interactable())
        return ScriptAnswer::Failed("no input field shown as '" + name + "'");
    field->setText(std::move(text));
    return ScriptAnswer::Done("type " + name + ": ok");
}

ScriptAnswer dumpUi(ScriptRunner &r, const ScriptLine &) {
    r.out() << engine::ui::dumpAll(false);
    return ScriptAnswer::Done();
}

} // namespace

// Cuts at the first blank after the command: "tap Normal Layer" gives "Normal Layer", and a
// command with no arguments gives an empty string.
std::string ScriptLine::rest() const {
    auto at = text.find_first_of(" \t");
    return at == std::string::npos ? std::string{} : trimmed(text.substr(at));
}

// The two streams are held by reference and must outlive the runner. The built-in names are taken
// from here on, so a feature that registers one of them gets the logic_error.
ScriptRunner::ScriptRunner(std::function<bool()> stepFrame, std::ostream &out, std::ostream &err)
    : stepFrame_(std::move(stepFrame)), out_(out), err_(err) {
    registerScriptCommand("frames", frames);
    registerScriptCommand("wait", wait);
    registerScriptCommand("tap", tap);
    registerScriptCommand("hold", hold);
    registerScriptCommand("key", key);
    registerScriptCommand("drag", drag);
    registerScriptCommand("wheel", wheel);
    registerScriptCommand("type", type);
    registerScriptCommand("dump-ui", dumpUi);
}

void ScriptRunner::registerScriptCommand(std::string name, ScriptHandler handler) {
    // The name is copied into the map, not moved, because the message below still needs it. When
    // the name is taken, the earlier handler stays in place.
    if (!commands_.emplace(name, std::move(handler)).second)
        throw std::logic_error("script command '" + name + "' registered twice");
}

// The frame that ends the run still returns true, since it did run; only a request after it sets
// starved_. If ten frames are left, `frames 10` completes and `frames 11` is cut short.
bool ScriptRunner::frame() {
    if (over_) {
        starved_ = true;
        return false;
    }
    if (!stepFrame_())
        over_ = true;
    return true;
}

void ScriptRunner::run(const std::string &script) {
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments count too, so the number in a message matches the line in the
        // script text.
        ++number;
        ScriptLine line{number, trimmed(raw), {}};
        if (line.text.empty() || line.text[0] == '#')
            continue;
        // Once the run is over no further command starts, not even one that needs no frame.
        // Trailing blank lines and comments were skipped above and do not make the script count as
        // cut short.
        if (over_ && !starved_) {
            cutShort_ = true;
            out_ << "script cut short: the run ended before line " << number << " \"" << line.text << "\"\n";
            break;
        }
        line.words = split(line.text);
        runLine(line);
        if (starved_) {
            cutShort_ = true;
            out_ << "script cut short: the run ended during line " << number << " \"" << line.text << "\"\n";
            break;
        }
    }
    out_.flush();
}

// Needs at least one word in line.words; run() ensures it by skipping lines whose trimmed text is
// empty.
void ScriptRunner::runLine(const ScriptLine &line) {
    out_ << "> " << line.text << '\n';
    auto it = commands_.find(line.words[0]);
    ScriptAnswer answer;
    if (it == commands_.end()) {
        answer = ScriptAnswer::Failed("unknown command");
    } else {
        // A handler that throws a std::exception costs only its own line: the message becomes a
        // Failed answer and the script goes on.
        try {
            answer = it->second(*this, line);
        } catch (const std::exception &e) {
            answer = ScriptAnswer::Failed(e.what());
        }
    }
    switch (answer.kind) {
    case ScriptAnswer::Kind::Done:
        if (!answer.text.empty())
            out_ << answer.text << '\n';
        break;
    case ScriptAnswer::Kind::Refused:
        out_ << "refused (" << answer.text << ")\n";
        break;
    case ScriptAnswer::Kind::Failed:
        ++errors_;
        // Output is flushed before the error is written, so the echoed command comes first when
        // both streams end up in the same place.
        out_.flush();
        err_ << "script line " << line.number << " \"" << line.text << "\": " << answer.text << std::endl;
        break;
    }
}

} // namespace Nerith::Framework
