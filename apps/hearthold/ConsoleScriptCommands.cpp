/*
 * In debug builds this adds the command console, which drives the debug console's window from a
 * script, and builds the console's status text. The window is opened by a simulated touch, while
 * its controls are worked by label through DebugGui. After each input the command runs frames so
 * that the interface can react, and then answers with the fresh status line. Other builds get
 * empty versions of both public functions.
 */
#include "ConsoleScriptCommands.h"

#ifdef HH_DEBUG_BUILD
#include "engine/core/Screen.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/GameConsoleWindow.h"
#include "game/framework/script/ScriptRunner.h"

namespace {
using Nerith::Framework::GameConsole;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

std::string statusLine() {
    auto *console = GameConsole::Instance();
    if (!console)
        return "console: none";
    const auto &current = console->CurrentCategoryName();
    // The text starts as a std::string so that the following pieces are joined as strings and not
    // added as pointers.
    return std::string("console: ") + (console->IsOpenWindow() ? "open" : "closed") + ", " +
           std::to_string(GameConsole::Categories().size()) + " categories, current " +
           (current.empty() ? "none" : current) + ", log " + std::to_string(console->InfoLogCount()) + " info " +
           std::to_string(console->WarningLogCount()) + " warning " + std::to_string(console->ErrorLogCount()) +
           " error " + std::to_string(console->FatalLogCount()) + " fatal";
}

// Two passes: the first takes the press or the value, the second shows what followed.
bool passes(ScriptRunner &r) { return r.frame() && r.frame(); }
} // namespace

// Ends with its own line break, and is empty without a console, so a caller prints it as it is and
// adds none.
std::string consoleLines() {
    if (!GameConsole::Instance())
        return {};
    std::string names;
    for (const auto &c : GameConsole::Categories())
        names += (names.empty() ? "" : ", ") + c.Name;
    return statusLine() + "\nconsole categories: " + names + "\n";
}

void registerConsoleScriptCommands(ScriptRunner &runner) {
    // console [entry | category NAME | press LABEL | set LABEL VALUE]
    runner.registerScriptCommand("console", [](ScriptRunner &r, const ScriptLine &line) {
        auto *console = GameConsole::Instance();
        if (!console)
            return ScriptAnswer::Failed("the console is off (GameConsoleConfig.IsDebug)");
        const std::string verb = line.words.size() > 1 ? line.words[1] : "";
        auto &gui = engine::debug::DebugGui::instance();
        if (verb.empty())
            return ScriptAnswer::Done(statusLine());
        if (verb == "entry") {
            // A tap on the entry area through the input path, as a finger would.
            auto *driver = engine::inputSystem().testDriver();
            if (!driver)
                return ScriptAnswer::Failed("the input driver takes no scripted touches");
            const auto rect = console->EntryScreenRect();
            // The rectangle counts y from the top and the touch from the bottom, so y is flipped.
            // With a screen height of 1000, a rectangle at y 20 and 60 high has its centre at 50,
            // which becomes 950.
            const engine::vec2 at{rect.x + rect.width / 2, engine::screen().height - (rect.y + rect.height / 2)};
            driver->touchDown(0, at);
            // A frame runs between press and release, so that the game sees the finger down before
            // it goes up.
            r.frame();
            driver->touchUp(0);
            if (!passes(r))
                return ScriptAnswer::Failed("the run ended");
            return ScriptAnswer::Done(statusLine());
        }
        const std::string rest = line.rest();
        // Cuts the argument from the raw text so that labels keep their spaces. For "press Add
        // Cash" the verb ends at 5 and the text from 6 on, "Add Cash", is the argument.
        const auto afterVerb = rest.find(verb) + verb.size();
        std::string arg = afterVerb < rest.size() ? rest.substr(afterVerb + 1) : "";
        if (verb == "category" || verb == "press") {
            if (arg.empty())
                return ScriptAnswer::Failed("console " + verb + " needs a name");
            if (!console->IsOpenWindow())
                return ScriptAnswer::Failed("the console window is closed (console entry opens it)");
            if (verb == "category" && !GameConsole::Find(arg))
                return ScriptAnswer::Failed("no category '" + arg + "'");
            gui.press(arg);
            if (!passes(r))
                return ScriptAnswer::Failed("the run ended");
            // Whether a label exists is known only once the interface has drawn, so a press is
            // judged after the frames, while a category is looked up beforehand.
            if (verb == "press" && !gui.shown("button", arg) && !gui.shown("toggle", arg))
                return ScriptAnswer::Failed("nothing shown as '" + arg + "'");
            return ScriptAnswer::Done(statusLine());
        }
        if (verb == "set") {
            // Splits at the last space, so the label may contain spaces but the value may not:
            // "Add Cash 500" sets Add Cash to 500.
            const auto space = arg.rfind(' ');
            if (space == std::string::npos)
                return ScriptAnswer::Failed("console set needs a label and a value");
            gui.set(arg.substr(0, space), arg.substr(space + 1));
            if (!passes(r))
                return ScriptAnswer::Failed("the run ended");
            return ScriptAnswer::Done(statusLine());
        }
        return ScriptAnswer::Failed("console knows: entry, category NAME, press LABEL, set LABEL VALUE");
    });
}
#else
// Callers can call both functions in either build without a condition of their own.
void registerConsoleScriptCommands(Nerith::Framework::ScriptRunner &) {}
std::string consoleLines() { return {}; }
#endif
