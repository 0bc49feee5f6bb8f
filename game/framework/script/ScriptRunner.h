#pragma once
// The input script of the executable: one command a line, run on the live game through the same input path
// the player's fingers take. Built in: `frames <n>`, `wait <seconds>` (game clock), `tap <UI path or bare
// object name>`, `key escape`, `dump-ui`; `#` starts a comment and blank lines are skipped. Features add
// their own lines with registerScriptCommand (the executable registers them all in one place, next to its
// `print-ui`). An unknown line, or a tap on something not shown, prints an
// error naming the line and the run goes on; errors() tells the caller to fail at the end. A feature that
// answers "refused (...)" has said no as the game would to a player: printed, not an error.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::Framework {

struct ScriptLine {
    int number = 0;                  // 1-based, in the file
    std::string text;                // as written, without surrounding blanks
    std::vector<std::string> words;  // split at blanks; words[0] is the command
    // What follows the command word, as written (for arguments that may hold blanks).
    std::string rest() const;
};

struct ScriptAnswer {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    std::string text;  // Done: an optional note; Refused: the reason; Failed: the error

    static ScriptAnswer Done(std::string note = {}) { return {Kind::Done, std::move(note)}; }
    static ScriptAnswer Refused(std::string reason) { return {Kind::Refused, std::move(reason)}; }
    static ScriptAnswer Failed(std::string error) { return {Kind::Failed, std::move(error)}; }
};

// A word that is wholly a decimal number (no sign other than '-', no trailing text), else nullopt.
std::optional<int> WholeNumber(std::string_view word);

class ScriptRunner;
using ScriptHandler = std::function<ScriptAnswer(ScriptRunner &, const ScriptLine &)>;

class ScriptRunner {
public:
    // stepFrame runs one frame of the game and answers false once the run is over (its frame count is
    // reached, or it quit). Output lines go to out, errors to err.
    ScriptRunner(std::function<bool()> stepFrame, std::ostream &out, std::ostream &err);

    // Throws std::logic_error when the name is taken.
    void registerScriptCommand(std::string name, ScriptHandler handler);

    // Runs every line of the text, in order, until the last or until the run is over.
    void run(const std::string &script);

    // Runs one frame; false when none could run any more because the run is over (a handler should then
    // stop: its line counts as cut short).
    bool frame();
    bool over() const { return over_; }

    int errors() const { return errors_; }
    // The run ended before the script's last line.
    bool cutShort() const { return cutShort_; }
    std::ostream &out() { return out_; }

private:
    void runLine(const ScriptLine &line);

    std::function<bool()> stepFrame_;
    std::ostream &out_;
    std::ostream &err_;
    std::map<std::string, ScriptHandler, std::less<>> commands_;
    bool over_ = false;
    bool starved_ = false;
    bool cutShort_ = false;
    int errors_ = 0;
};

} // namespace Nerith::Framework
